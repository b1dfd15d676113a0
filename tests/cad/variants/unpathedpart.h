#pragma once
// A CAM part without its paths and leads, as a user draws it before the path tool runs: the
// tests write such parts from the demo's and the corpus's pathed ones.
#include <sstream>
#include <string>
#include <vector>

namespace cnc::camtest {

inline std::string unpathedpart(const std::string& text) {
    std::stringstream s(text), out;
    std::string line;
    enum { head, entities, paths, kerfs, tail } at = head;
    while (std::getline(s, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "ENTITIES") at = entities;
        else if (line == "PATHS") at = paths;
        else if (line == "KERF AND OPERATION") at = kerfs;
        else if (line == "BLOCKS") at = tail;
        else if (at == entities) {
            std::vector<std::string> f;
            std::stringstream fs(line);
            std::string v;
            while (std::getline(fs, v, ',')) f.push_back(v);
            if (f.size() < 17 || f[15] != "0") continue;
            f[8] = f[9] = f[10] = f[16] = "0";
            f[13] = "\"\"";
            line.clear();
            for (std::size_t k = 0; k < f.size(); ++k) line += (k ? "," : "") + f[k];
        } else if (at == paths) {
            line = "0,0";
        } else if (at == kerfs) {
            continue;
        }
        out << line << "\r\n";
    }
    return out.str();
}

}  // namespace cnc::camtest
