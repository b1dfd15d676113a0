// Service language texts: the language file is chosen per request from the stored choice,
// the locale's language or English, and read into the text table.
#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "config/inivalues.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "platform/ui.h"
#include "serviceemail/englishtexts.h"
#include "serviceemail/service.h"

namespace cnc {

namespace {

constexpr const char* languageprefix = "KORVANE_SERVICE_";
constexpr const char* choicefilename = "KORVANE_SERVICE_LANGUAGE.CFG";

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const std::string& text, const std::string& part) { return upper(text).find(upper(part)) != std::string::npos; }

// "KORVANE_SERVICE_German.txt" -> "German".
std::string languageof(const std::string& file) {
    const std::size_t prefix = std::char_traits<char>::length(languageprefix);
    if (file.size() < prefix + 4) return std::string();
    return file.substr(prefix, file.size() - prefix - 4);
}

std::string choicefile() { return service.userfolder.empty() ? std::string() : service.userfolder + "/" + choicefilename; }

std::string readchoice() {
    std::string path = choicefile(), content;
    if (path.empty() || !readwholefile(path, content)) return std::string();
    std::size_t end = content.find_first_of("\r\n");
    std::string line = content.substr(0, end);
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return std::string();
    line = line.substr(start);
    if (line.front() == '"') {
        std::size_t close = line.find('"', 1);
        return line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return line.substr(0, line.find(','));
}

std::size_t cellof(int column, int item) { return static_cast<std::size_t>(column * serviceitems + item); }

}  // namespace

std::vector<std::string> listlanguagefiles() {
    std::vector<std::string> files;
    DIR* dir = service.systemfolder.empty() ? nullptr : ::opendir(service.systemfolder.c_str());
    if (!dir) return files;
    const std::size_t prefix = std::char_traits<char>::length(languageprefix);
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() <= prefix + 4) continue;
        if (::strncasecmp(name.c_str(), languageprefix, prefix) != 0) continue;
        if (::strcasecmp(name.c_str() + name.size() - 4, ".TXT") != 0) continue;
        files.push_back(name);
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return files;
}

std::string englishtext(int column, int item) {
    for (const auto& row : englishtexts)
        if (row.column == column && row.item == item) return row.text;
    return std::string();
}

std::string servicetext(int column, int item) {
    if (column < 0 || column >= servicecolumns || item < 0 || item >= serviceitems) return std::string();
    const std::size_t cell = cellof(column, item);
    if (cell < service.servicetexts.size() && !service.servicetexts[cell].empty()) return service.servicetexts[cell];
    return englishtext(column, item);
}

void selectservicelanguage() {
    const std::vector<std::string> files = listlanguagefiles();
    std::string wanted = readchoice();
    int16_t choice = -1;
    if (!wanted.empty()) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (contains(languageof(files[i]), wanted)) {
                choice = static_cast<int16_t>(i);
                service.lastmatched = choice;
                break;
            }
        }
    }
    if (choice < 0) {
        wanted = "ENGLISH";
        const std::string locale = service.localelanguage;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string language = languageof(files[i]);
            // An unknown locale language matches no file rather than every file.
            if (!locale.empty() && contains(language, locale)) {
                choice = static_cast<int16_t>(i);
                service.lastmatched = choice;
                wanted = language;
                break;
            }
            if (contains(language, "ENGLISH")) service.lastmatched = static_cast<int16_t>(i);
        }
        if (choice < 0) choice = service.lastmatched;
    }
    if (choice != service.languagechoice) {
        std::string path = choicefile();
        if (!path.empty()) writefileatomic(path, "\"" + wanted + "\"\r\n");
    }
    service.languagechoice = choice;
}

void loadservicelanguage() {
    const std::vector<std::string> files = listlanguagefiles();
    std::string path;
    bool found = false;
    if (service.languagechoice >= 0 && static_cast<std::size_t>(service.languagechoice) < files.size()) {
        path = service.systemfolder + "/" + files[static_cast<std::size_t>(service.languagechoice)];
        found = fileexists(path);
    }
    for (std::size_t i = 0; !found && i < files.size(); ++i) {
        path = service.systemfolder + "/" + files[i];
        found = fileexists(path);
    }
    if (!found) {
        ui().messagebox("Language File cannot be found!.\n" + service.systemfolder + "/" + "KORVANE_SERVICE_English.txt" +
                            "\n\nA re-install of the software may fix the problem.",
                        16, "Missing Language File...");
        service.servicetextsloaded = false;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (bool first = true; readtextline(in, line); first = false) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        std::size_t comma1 = line.find(',');
        if (comma1 == std::string::npos) continue;
        std::size_t comma2 = line.find(',', comma1 + 1);
        if (comma2 == std::string::npos) continue;
        std::size_t quote1 = line.find('"', comma1 + 1);
        if (quote1 == std::string::npos) continue;
        std::size_t quote2 = line.find('"', quote1 + 1);
        if (quote2 == std::string::npos) continue;
        const double column = val(line.substr(0, comma1));
        const double item = val(line.substr(comma1 + 1, comma2 - comma1 - 1));
        // Entries outside the table are not ours to store.
        if (!(column >= 0 && column < servicecolumns && item >= 0 && item < serviceitems)) continue;
        const int c = static_cast<int>(column), n = static_cast<int>(item);
        if (c != column || n != item) continue;
        service.servicetexts[cellof(c, n)] = line.substr(quote1 + 1, quote2 - quote1 - 1);
    }
    service.servicetextsloaded = true;
}

void setupservicetexts() {
    service.servicetexts.assign(static_cast<std::size_t>(servicecolumns * serviceitems), std::string());
    service.servicetextsloaded = false;
    std::string locale = service.localelanguage;
    while (!locale.empty() && locale.back() == ' ') locale.pop_back();
    service.localelanguage = locale;
    selectservicelanguage();
    loadservicelanguage();
}

}  // namespace cnc
