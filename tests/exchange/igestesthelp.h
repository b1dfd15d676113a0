#pragma once
// IGES files built the way other producers write them: directory and parameter sections with
// back pointers, entries wrapped at commas, chosen line ends, short or padded lines.

#include <string>
#include <vector>

#include "core/numbers.h"
#include "tests/exchange/dxftesthelp.h"

namespace cnc {

struct igesentity {
    int type = 0;
    std::string params;  // the whole entry without its delimiter: "110,0,0,0,10,0,0"
    int matrix = 0;      // 1-based index of the matrix entity in the list, 0 none
};

struct igesshape {
    std::string eol = "\r\n";
    bool shortlines = false;   // no sequence numbers and no trailing blanks: 73-column lines
    int wrap = 64;             // parameter text per line
    bool reversed = false;     // parameter entries in the reverse order of their directory entries
};

inline std::string igesline(const std::string& text, char letter, long long sequence) {
    std::string s = text.substr(0, 72);
    s.append(72 - s.size(), ' ');
    s += letter;
    std::string n = inttext(sequence);
    s.append(7 - n.size(), ' ');
    return s + n;
}

// A global section of 24 parameters; `name` and `system` are Hollerith texts of any content.
inline std::string igesglobal(int unitflag, const std::string& name = "PART", const std::string& system = "CAD 9") {
    auto h = [](const std::string& t) { return inttext(static_cast<long long>(t.size())) + "H" + t; };
    return "1H,,1H;," + h(name) + "," + h(name + ".IGS") + "," + h(system) + "," + h("PRE 2.1") +
           ",32,38,6,308,15," + h(name) + ",1.0," + inttext(unitflag) + "," + h(unitflag == 1 ? "INCH" : "MM") +
           ",1,0.01," + h("20261217.101500") + ",1.0E-4,1000.0," + h("A. N. Author") + "," + h("Works, Ltd (2)") +
           ",11,0;";
}

inline std::string igesfile(const std::vector<igesentity>& entities, const std::string& global, const igesshape& shape = {}) {
    std::vector<std::string> out;
    auto put = [&](const std::string& text, char letter, long long seq) {
        std::string line = igesline(text, letter, seq);
        if (shape.shortlines) {
            line.resize(73);
            while (!line.empty() && line.back() == ' ') line.pop_back();
        }
        out.push_back(line);
    };
    put("Made by a test producer", 'S', 1);
    long long g = 0;
    for (std::size_t i = 0; i < global.size(); i += 72) put(global.substr(i, 72), 'G', ++g);
    // Parameter entries as lines of at most `wrap` characters, broken after commas.
    std::vector<std::vector<std::string>> plines(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const std::string entry = entities[i].params + ";";
        std::string line;
        std::size_t p = 0;
        while (p < entry.size()) {
            std::size_t c = entry.find_first_of(",;", p);
            std::string token = entry.substr(p, c - p + 1);
            if (line.size() + token.size() > static_cast<std::size_t>(shape.wrap) && !line.empty()) {
                plines[i].push_back(line);
                line.clear();
            }
            line += token;
            p = c + 1;
        }
        plines[i].push_back(line);
    }
    std::vector<std::size_t> order(entities.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = shape.reversed ? order.size() - 1 - i : i;
    std::vector<long long> pointer(entities.size()), count(entities.size());
    long long next = 1;
    for (std::size_t i : order) {
        pointer[i] = next;
        count[i] = static_cast<long long>(plines[i].size());
        next += count[i];
    }
    auto field = [](long long v) {
        std::string s = inttext(v);
        return std::string(8 - s.size(), ' ') + s;
    };
    long long d = 0;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const long long matrix = entities[i].matrix ? 2LL * entities[i].matrix - 1 : 0;
        put(field(entities[i].type) + field(pointer[i]) + field(0) + field(1) + field(0) + field(0) + field(matrix) +
                field(0) + field(0),
            'D', ++d);
        put(field(entities[i].type) + field(0) + field(0) + field(count[i]) + field(0) + field(0) + field(0) +
                field(0) + field(0),
            'D', ++d);
    }
    long long p = 0;
    for (std::size_t i : order)
        for (const std::string& l : plines[i]) {
            std::string text = l;
            text.append(64 - text.size(), ' ');
            text += field(2 * static_cast<long long>(i) + 1);  // back pointer, columns 65-72
            put(text, 'P', ++p);
        }
    put("S      1G" + field(g).substr(1) + "D" + field(d).substr(1) + "P" + field(p).substr(1), 'T', 1);
    std::string s;
    for (const std::string& l : out) s += l + shape.eol;
    return s;
}

}  // namespace cnc
