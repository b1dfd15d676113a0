// Line reading and comma splitting of the CAM reader.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <string>
#include <string_view>
#include <vector>

#include "core/filenames.h"
#include "core/numberchars.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "graphics/screen.h"
#include "nesting/camplate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Input file 3, read whole when opened: lines are then cut from memory as views of it. The
// text is followed by plainslack NUL bytes, so a number reader may load past a line's end. The
// room is raw memory, read into without being cleared first.
struct inputfile {
    std::unique_ptr<char[]> room;
    std::size_t roomsize = 0;
    std::size_t size = 0;  // of the file text, without the slack
    std::size_t pos = 0;
    // Once no LF is left after `pos`, CR ends the lines; remembered so that a file whose
    // lines end in CR alone is not searched to its end for every line.
    bool nolf = false;
    bool open = false;

    const char* data() const { return room.get(); }
    // Room for n bytes, the text read so far kept.
    void reserve(std::size_t n) {
        if (n <= roomsize) return;
        std::unique_ptr<char[]> more(new char[n]);
        if (size) std::memcpy(more.get(), room.get(), size);
        room = std::move(more);
        roomsize = n;
    }
};
inputfile file3;

// The line last cut when it had to be copied: a CR inside it taken out, or a memory line.
// Slack follows it as it follows the file text.
std::string linecopy;

std::string_view slackcopy() {
    const std::size_t n = linecopy.size();
    linecopy.append(static_cast<std::size_t>(plainslack), '\0');
    return std::string_view(linecopy.data(), n);
}

// The next line of file 3 as a view of the file text, or of `linecopy` when a CR stood inside it.
std::string_view fileline() {
    const std::size_t n = file3.size;
    const std::size_t i = file3.pos;
    if (!file3.open || i >= n) {
        file3.pos = n;
        return {};
    }
    const char* text = file3.data();
    const void* lf = file3.nolf ? nullptr : std::memchr(text + i, '\n', n - i);
    // With no LF left, as in files that end their lines with CR alone, a CR ends the line.
    if (!lf) {
        file3.nolf = true;
        lf = std::memchr(text + i, '\r', n - i);
    }
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) : n;
    file3.pos = lf ? end + 1 : n;
    std::string_view line(text + i, end - i);
    // CR is dropped wherever it stands; most lines end in the one before LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') == std::string_view::npos) return line;
    linecopy.assign(line);
    linecopy.erase(std::remove(linecopy.begin(), linecopy.end(), '\r'), linecopy.end());
    return slackcopy();
}

}  // namespace

bool openinputfile3(const std::string& name) {
    closeinputfile3();
    std::FILE* f = openfile(name, "rb");
    if (!f) return false;
    // A plain file is read in one piece; whatever follows (a file that grew meanwhile, or a
    // pipe) is read on in blocks.
    constexpr std::size_t block = 65536;
    const std::size_t slack = static_cast<std::size_t>(plainslack);
    struct stat st;
    std::size_t want = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : block;
    for (;;) {
        file3.reserve(file3.size + want + slack);
        const std::size_t got = std::fread(file3.room.get() + file3.size, 1, want, f);
        file3.size += got;
        if (got < want) break;
        want = block;
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        file3.size = 0;
        return false;
    }
    std::memset(file3.room.get() + file3.size, 0, slack);
    file3.open = true;
    return true;
}

void closeinputfile3() {
    // The room is kept for the next file unless it is large.
    if (file3.roomsize > (std::size_t{16} << 20)) {
        file3.room.reset();
        file3.roomsize = 0;
    }
    file3.size = 0;
    file3.pos = 0;
    file3.nolf = false;
    file3.open = false;
}

bool inputfile3eof() { return !file3.open || file3.pos >= file3.size; }

void readfileline() { strreg.assign(fileline()); }

bool nextcamview(std::string_view& text) {
    for (;;) {
        statusflag = 0;
        if (camtomemory) {
            nextlistitem(linecopy);
            text = slackcopy();
            return statusflag == 0;
        }
        if (inputfile3eof()) {
            statusflag = 1;
            return false;
        }
        std::string_view line = fileline();
        if (line.empty()) continue;
        text = line;
        // A preview the user has clicked away stops reading.
        if (previewmode && clickflag) statusflag = 1;
        return statusflag == 0;
    }
}

std::string_view camfileahead() {
    if (camtomemory || previewmode || !file3.open || file3.pos >= file3.size) return {};
    return std::string_view(file3.data() + file3.pos, file3.size - file3.pos);
}

void camfileskip(std::size_t n) { file3.pos = std::min(file3.pos + n, file3.size); }

void nextcamline(std::string& text) {
    if (camtomemory) {
        statusflag = 0;
        nextlistitem(text);
        return;
    }
    std::string_view line;
    nextcamview(line);
    if (!line.empty()) text.assign(line);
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
