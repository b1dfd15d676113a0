#include "config/inivalues.h"

#include <strings.h>

#include "core/filenames.h"

namespace cnc {

namespace {

std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool samename(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string withoutbreaks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

std::vector<std::string> filelines(const std::string& file) {
    std::vector<std::string> lines;
    std::string content;
    if (!readwholefile(file, content)) return lines;
    // Editors that save UTF-8 put a byte-order mark before the first section.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The section name of a "[name]" line; false for any other line.
bool sectionline(const std::string& line, std::string& name) {
    std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[') return false;
    std::size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trimmed(t.substr(1, close - 1));
    return true;
}

bool keyline(const std::string& line, std::string& key, std::string& value) {
    std::string t = trimmed(line);
    if (t.empty() || t.front() == ';') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trimmed(t.substr(0, eq));
    value = trimmed(t.substr(eq + 1));
    return true;
}

// Finds the key's line in the section; `found` tells whether the section exists.
bool findvalue(const std::string& section, const std::string& key, const std::string& file, std::string& value) {
    bool insection = false;
    for (const auto& line : filelines(file)) {
        std::string name, k, v;
        if (sectionline(line, name)) {
            insection = samename(name, section);
            continue;
        }
        if (insection && keyline(line, k, v) && samename(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string readinivalue(const std::string& section, const std::string& key, const std::string& file) {
    std::string value;
    if (!findvalue(section, key, file, value)) return std::string();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.size() > inivaluemax) value.resize(inivaluemax);
    return value;
}

bool inikeyexists(const std::string& section, const std::string& key, const std::string& file) {
    std::string value;
    return findvalue(section, key, file, value);
}

std::vector<std::string> readinisectionlines(const std::string& section, const std::string& file) {
    std::vector<std::string> out;
    bool insection = false;
    for (const auto& line : filelines(file)) {
        std::string name;
        if (sectionline(line, name)) {
            insection = samename(name, section);
            continue;
        }
        std::string t = trimmed(line);
        if (insection && !t.empty() && t.front() != ';') out.push_back(t);
    }
    return out;
}

int16_t writeinivalue(const std::string& section, const std::string& key, const std::string& value, const std::string& file) {
    const std::string sec = withoutbreaks(section), k = withoutbreaks(key), v = withoutbreaks(value);
    if (sec.empty() || k.empty()) return 0;
    std::vector<std::string> lines = filelines(file);
    const std::string newline = k + "=" + v;
    bool insection = false, done = false;
    std::size_t sectionend = std::string::npos;  // line after the last line of the wanted section
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, lk, lv;
        if (sectionline(lines[i], name)) {
            if (insection) break;
            insection = samename(name, sec);
            if (insection) sectionend = i + 1;
            continue;
        }
        if (!insection) continue;
        if (keyline(lines[i], lk, lv) && samename(lk, k)) {
            lines[i] = newline;
            done = true;
        } else if (!trimmed(lines[i]).empty()) {
            sectionend = i + 1;
        }
    }
    if (!done) {
        if (sectionend == std::string::npos) {
            lines.push_back("[" + sec + "]");
            lines.push_back(newline);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionend), newline);
        }
    }
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    return writefileatomic(file, content) ? 1 : 0;
}

}  // namespace cnc
