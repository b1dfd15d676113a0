#include "cad/shell/selectionlist.h"

#include <fstream>

#include "core/numbers.h"
#include "core/filenames.h"

namespace cnc {

std::string unquotedfield(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

std::vector<selectionrecord> readselectionlist(const std::string& path) {
    std::vector<selectionrecord> records;
    std::ifstream in(resolvefilename(path), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        selectionrecord r;
        r.number = static_cast<int16_t>(val(line.substr(0, comma)));
        r.name = unquotedfield(line.substr(comma + 1));
        if (!r.name.empty()) records.push_back(r);
    }
    return records;
}

}  // namespace cnc
