// Line reading and comma splitting of the CAM reader.
#include <string>

#include "core/filenames.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "graphics/screen.h"
#include "nesting/camplate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Input file 3, read whole when opened: lines are then cut from memory.
struct inputfile {
    std::string data;
    std::size_t pos = 0;
    bool open = false;
};
inputfile file3;

}  // namespace

bool openinputfile3(const std::string& name) {
    closeinputfile3();
    if (!readwholefile(name, file3.data)) {
        file3.data.clear();
        return false;
    }
    file3.open = true;
    return true;
}

void closeinputfile3() {
    file3.data.clear();
    file3.data.shrink_to_fit();
    file3.pos = 0;
    file3.open = false;
}

bool inputfile3eof() { return !file3.open || file3.pos >= file3.data.size(); }

void readfileline() {
    strreg.clear();
    if (!file3.open) return;
    const std::string& d = file3.data;
    std::size_t n = d.size();
    std::size_t i = file3.pos;
    std::size_t lf = d.find('\n', i);
    std::size_t end = lf == std::string::npos ? n : lf;
    strreg.reserve(end - i);
    for (std::size_t k = i; k < end; ++k)
        if (d[k] != '\r') strreg.push_back(d[k]);
    file3.pos = lf == std::string::npos ? n : lf + 1;
}

void nextcamline(std::string& text) {
    for (;;) {
        statusflag = 0;
        if (camtomemory) {
            nextlistitem(text);
            return;
        }
        if (inputfile3eof()) {
            statusflag = 1;
            return;
        }
        readfileline();
        if (strreg.empty()) continue;
        text = strreg;
        // A preview the user has clicked away stops reading.
        if (previewmode && clickflag) statusflag = 1;
        return;
    }
}

void lparse(const std::string& line, int16_t& count) {
    if (static_cast<int>(lparsefields.size()) != lparsemax + 1) lparsefields.resize(static_cast<std::size_t>(lparsemax) + 1);
    for (auto& f : lparsefields) f.clear();
    count = 0;
    int found = 0;
    const std::size_t n = line.size();
    std::size_t p = 0;  // start of the next value
    bool reported = false;
    while (p < n) {
        std::size_t s = p;
        std::size_t c = line.find(',', s);
        // A comma inside a quoted part does not end the value.
        if (c != std::string::npos && c > 0) {
            std::size_t q = line.find('"', s);
            if (q != std::string::npos && q < c) {
                std::size_t q2 = line.find('"', q + 1);
                if (q2 != std::string::npos) c = line.find(',', q2);
            }
        }
        std::size_t end = c == std::string::npos ? n : c;
        p = c == std::string::npos ? n : c + 1;
        ++found;
        count = static_cast<int16_t>(found > 32767 ? 32767 : found);
        if (found > lparsemax) {
            // One message per line: a corrupt line of hundreds of commas must not bury the user.
            if (!reported) {
                reported = true;
                qntext = msg(20, 3, "Too many arguments in lparse.") + line;
                qn(7);
            }
            continue;
        }
        std::string v = line.substr(s, end - s);
        while (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        for (std::size_t qpos; (qpos = v.find('"')) != std::string::npos;) {
            if (v.size() == 2) {
                v.clear();
                break;
            }
            v.erase(qpos, 1);
        }
        lparsefields[static_cast<std::size_t>(found)] = std::move(v);
    }
}

}  // namespace cnc
