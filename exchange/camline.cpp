// Line reading and comma splitting of the CAM reader.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/filenames.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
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
    if (!strreg.empty() && strreg.back() == '\r') strreg.pop_back();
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
    camsplit(line, count);
    for (int16_t k = 1; k <= count && k <= lparsemax; ++k) lparsefields[static_cast<std::size_t>(k)].assign(camvalue(k, count));
}

namespace {

// Values of the last line camsplit cut: views of the line, or of the copy kept aside for a
// quoted value that lost quotes inside it.
std::vector<std::string_view> camviews;
std::vector<std::string> camquoted;

}  // namespace

void camsplit(std::string_view line, int16_t& count) {
    const std::size_t room = static_cast<std::size_t>(lparsemax < 0 ? 0 : lparsemax) + 1;
    if (camviews.size() != room) {
        camviews.assign(room, std::string_view());
        camquoted.resize(room);
    }
    count = 0;
    int found = 0;
    const std::size_t n = line.size();
    const char* text = line.data();
    std::size_t p = 0;
    bool reported = false;
    while (p < n) {
        const std::size_t s = p;
        // A quote moves the end to the first comma after its partner.
        std::size_t c = std::string_view::npos;
        bool quoted = false;
        for (std::size_t i = s; i < n; ++i) {
            if (text[i] == ',') {
                c = i;
                break;
            }
            if (text[i] == '"') {
                quoted = true;
                const std::size_t q2 = line.find('"', i + 1);
                c = line.find(',', q2 != std::string_view::npos ? q2 : i + 1);
                break;
            }
        }
        const std::size_t end = c == std::string_view::npos ? n : c;
        p = c == std::string_view::npos ? n : c + 1;
        ++found;
        count = static_cast<int16_t>(found > 32767 ? 32767 : found);
        if (found > lparsemax) {
            if (!reported) {
                reported = true;
                qntext = msg(20, 3, "Too many arguments in lparse.") + std::string(line);
                qn(7);
            }
            continue;
        }
        std::string_view v = line.substr(s, end - s);
        if (quoted) {
            while (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            if (v.find('"') != std::string_view::npos) {
                std::string& w = camquoted[static_cast<std::size_t>(found)];
                w.assign(v);
                for (std::size_t qpos; (qpos = w.find('"')) != std::string::npos;) {
                    if (w.size() == 2) {
                        w.clear();
                        break;
                    }
                    w.erase(qpos, 1);
                }
                v = w;
            }
        }
        camviews[static_cast<std::size_t>(found)] = v;
    }
}

std::string_view camvalue(int16_t k, int16_t count) {
    if (k < 1 || k > count || k > lparsemax || k >= static_cast<int>(camviews.size())) return {};
    return camviews[static_cast<std::size_t>(k)];
}

}  // namespace cnc
