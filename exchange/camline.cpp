// Line reading and comma splitting of the CAM reader.
#include <algorithm>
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
    const std::size_t n = d.size();
    const std::size_t i = file3.pos;
    std::size_t lf = d.find('\n', i);
    // With no LF left, as in files that end their lines with CR alone, a CR ends the line.
    if (lf == std::string::npos) lf = d.find('\r', i);
    const std::size_t end = lf == std::string::npos ? n : lf;
    strreg.assign(d, i, end - i);
    // CR is dropped wherever it stands; most lines end in the one before LF.
    if (strreg.find('\r') != std::string::npos) strreg.erase(std::remove(strreg.begin(), strreg.end(), '\r'), strreg.end());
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
    const char* text = line.data();
    while (p < n) {
        std::size_t s = p;
        // The value ends at the first comma, or, when a quote comes first, at the first comma
        // after the quote that closes it (a comma inside a quoted part does not end it).
        std::size_t c = std::string::npos;
        bool quoted = false;
        for (std::size_t i = s; i < n; ++i) {
            if (text[i] == ',') {
                c = i;
                break;
            }
            if (text[i] == '"') {
                quoted = true;
                const std::size_t q2 = line.find('"', i + 1);
                c = line.find(',', q2 != std::string::npos ? q2 : i + 1);
                break;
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
        std::string& v = lparsefields[static_cast<std::size_t>(found)];
        v.assign(line, s, end - s);
        if (!quoted) continue;
        while (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        for (std::size_t qpos; (qpos = v.find('"')) != std::string::npos;) {
            if (v.size() == 2) {
                v.clear();
                break;
            }
            v.erase(qpos, 1);
        }
    }
}

}  // namespace cnc
