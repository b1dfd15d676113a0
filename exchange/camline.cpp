// Line reading and comma splitting of the CAM reader.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/filenames.h"
#include "core/numberread.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/camreader.h"
#include "graphics/screen.h"
#include "nesting/plates/camplate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Input file 3, read a piece at a time into room that is kept from file to file: lines are cut
// from the room as views of it, and the piece read last is still in the cache when it is cut.
// The text is followed by plainslack NUL bytes, so a number reader may load past a line's end.
// The room grows by doubling and a line end is looked for only in the text not yet searched, so
// a long line costs its length once; no line may pass camlinelimit, so the room stays bounded.
struct inputfile {
    static constexpr std::size_t piece = std::size_t{1} << 17;
    std::unique_ptr<char[]> room;
    std::size_t roomsize = 0;
    std::size_t size = 0;  // of the text in the room, without the slack
    std::size_t pos = 0;
    // The last LF in the room, or npos: the text up to it holds whole lines only.
    std::size_t lastlf = std::string_view::npos;
    // The text from `pos` up to here holds no line end (searched already); at most `size`.
    std::size_t scanned = 0;
    // Once no LF is left after `pos` in the whole file, CR ends the lines; remembered so that a
    // file whose lines end in CR alone is not searched to its end for every line. A stretch
    // longer than any line without an LF but with a CR is taken the same way.
    bool nolf = false;
    // A line longer than camlinelimit was met: the reading stops there.
    bool overlong = false;
    bool open = false;
    bool ended = true;  // the whole file has been read into the room
    std::FILE* source = nullptr;

    const char* data() const { return room.get(); }
    // Room for n bytes, the text in it kept.
    void reserve(std::size_t n) {
        if (n <= roomsize) return;
        // Doubling, but never past the room the longest line needs: the line and the piece
        // read beyond it, with a piece's text left over from before.
        n = std::max(n, std::min(roomsize * 2, camlinelimit + 2 * piece + static_cast<std::size_t>(plainslack)));
        std::unique_ptr<char[]> more(new char[n]);
        if (size) std::memcpy(more.get(), room.get(), size);
        room = std::move(more);
        roomsize = n;
    }
    // The next piece of the file after the text not yet taken, which is moved to the front of
    // the room: views of the text taken before are no longer valid. False at the end of the
    // file (or at a failed read, which ends the text there).
    bool more() {
        if (ended) return false;
        if (pos > 0) {
            std::memmove(room.get(), room.get() + pos, size - pos);
            size -= pos;
            lastlf = lastlf != std::string_view::npos && lastlf >= pos ? lastlf - pos : std::string_view::npos;
            scanned = scanned > pos ? scanned - pos : 0;
            pos = 0;
        }
        reserve(size + piece + static_cast<std::size_t>(plainslack));
        const std::size_t got = std::fread(room.get() + size, 1, piece, source);
        if (got < piece) ended = true;
        if (const void* lf = got ? memrchr(room.get() + size, '\n', got) : nullptr)
            lastlf = static_cast<std::size_t>(static_cast<const char*>(lf) - room.get());
        size += got;
        std::memset(room.get() + size, 0, static_cast<std::size_t>(plainslack));
        return got > 0;
    }
};
inputfile file3;

// The line last cut when it had to be copied: a CR inside it taken out, or a memory line.
// Slack follows it as it follows the file text.
paddedtext linecopy(static_cast<std::size_t>(plainslack));

// The first CR or LF of n bytes, or null.
const char* camlineend(const char* from, std::size_t n) {
    const void* cr = std::memchr(from, '\r', n);
    const std::size_t upto = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : n;
    const void* lf = std::memchr(from, '\n', upto);
    return static_cast<const char*>(lf ? lf : cr);
}

// The next line of file 3 as a view of the file text, or of `linecopy` when a CR stood inside it.
// Empty, with `overlong` set, at a line longer than camlinelimit.
paddedview fileline() {
    if (!file3.open || file3.overlong) return {};
    const char* found = nullptr;
    for (;;) {
        if (file3.pos >= file3.size && !file3.more()) {
            file3.pos = file3.size;
            return {};
        }
        const char* base = file3.data();
        const std::size_t from = std::max(file3.pos, std::min(file3.scanned, file3.size));
        if (from < file3.size) {
            found = file3.nolf ? camlineend(base + from, file3.size - from)
                               : static_cast<const char*>(std::memchr(base + from, '\n', file3.size - from));
            if (found) break;
        }
        file3.scanned = file3.size;
        if (file3.ended) break;
        if (file3.size - file3.pos > camlinelimit) {
            // No LF within the longest line: lines that end in CR alone, or no line at all.
            if (!file3.nolf && std::memchr(base + file3.pos, '\r', camlinelimit)) {
                file3.nolf = true;
                file3.scanned = file3.pos;
                continue;
            }
            break;
        }
        // The line goes on in the next piece.
        file3.more();
    }
    const char* text = file3.data();
    const std::size_t n = file3.size;
    const std::size_t i = file3.pos;
    // With no LF left, as in files that end their lines with CR alone, a CR ends the line.
    if (!found && file3.ended && !file3.nolf) {
        file3.nolf = true;
        file3.scanned = i;
        found = static_cast<const char*>(std::memchr(text + i, '\r', n - i));
    }
    const std::size_t end = found ? static_cast<std::size_t>(found - text) : n;
    if (end - i > camlinelimit) {
        // Nothing after it is read: the file's end is not looked for through gigabytes.
        file3.overlong = true;
        file3.pos = file3.size = 0;
        file3.scanned = 0;
        file3.lastlf = std::string_view::npos;
        file3.ended = true;
        return {};
    }
    file3.pos = found ? end + 1 : n;
    std::string_view line(text + i, end - i);
    // CR is dropped wherever it stands; most lines end in the one before LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') == std::string_view::npos)
        return paddedview::inbuffer(line.data(), line.size(), n + static_cast<std::size_t>(plainslack) - i);
    std::string& copy = linecopy.open();
    copy.assign(line);
    copy.erase(std::remove(copy.begin(), copy.end(), '\r'), copy.end());
    linecopy.seal();
    return linecopy.view();
}

}  // namespace

bool openinputfile3(const std::string& name) {
    closeinputfile3();
    std::FILE* f = openfile(name, "rb");
    if (!f) return false;
    file3.source = f;
    file3.ended = false;
    // The first piece is read at once, so that a file that cannot be read fails here.
    file3.more();
    if (std::ferror(f)) {
        closeinputfile3();
        return false;
    }
    file3.open = true;
    return true;
}

void closeinputfile3() {
    if (file3.source) std::fclose(file3.source);
    file3.source = nullptr;
    // The room is kept for the next file unless a long line made it large.
    if (file3.roomsize > (std::size_t{16} << 20)) {
        file3.room.reset();
        file3.roomsize = 0;
    }
    file3.size = 0;
    file3.pos = 0;
    file3.lastlf = std::string_view::npos;
    file3.scanned = 0;
    file3.nolf = false;
    file3.overlong = false;
    file3.open = false;
    file3.ended = true;
}

bool inputfile3eof() { return !file3.open || (file3.pos >= file3.size && !file3.more()); }

bool inputfile3overlong() { return file3.open && file3.overlong; }

void readfileline() { core.strreg.assign(fileline().text()); }

bool nextcamview(paddedview& text) {
    for (;;) {
        core.statusflag = 0;
        if (exch.camtomemory) {
            nextlistitem(linecopy.open());
            linecopy.seal();
            text = linecopy.view();
            return core.statusflag == 0;
        }
        if (inputfile3eof()) {
            core.statusflag = 1;
            return false;
        }
        const paddedview line = fileline();
        if (file3.overlong) {
            core.qntext = msg(22, 20, "Line too long") + ": " + core.filenamereg;
            qn(7);
            core.statusflag = 1;
            return false;
        }
        if (line.empty()) continue;
        text = line;
        // A preview the user has clicked away stops reading.
        if (uis.previewbusy && gfx.clickflag) core.statusflag = 1;
        return core.statusflag == 0;
    }
}

paddedview camfileahead() {
    if (exch.camtomemory || uis.previewbusy || !file3.open || file3.nolf) return {};
    // Whole lines only, unless the file ends within the room: a line cut at the end of the
    // room must not read as a line that ends there. A line past the limit is the general
    // reader's, which refuses it.
    while (!file3.ended && (file3.lastlf == std::string_view::npos || file3.lastlf < file3.pos)) {
        if (file3.size - file3.pos > camlinelimit) return {};
        file3.more();
    }
    if (file3.pos >= file3.size) return {};
    const std::size_t end = file3.ended ? file3.size : file3.lastlf + 1;
    return paddedview::inbuffer(file3.data() + file3.pos, end - file3.pos,
                                file3.size + static_cast<std::size_t>(plainslack) - file3.pos);
}

void camfileskip(std::size_t n) { file3.pos = std::min(file3.pos + n, file3.size); }

void nextcamline(std::string& text) {
    if (exch.camtomemory) {
        core.statusflag = 0;
        nextlistitem(text);
        return;
    }
    paddedview line;
    nextcamview(line);
    if (!line.empty()) text.assign(line.text());
}

void lparse(const std::string& line, int16_t& count) {
    if (static_cast<int>(exch.lparsefields.size()) != exch.lparsemax + 1) exch.lparsefields.resize(static_cast<std::size_t>(exch.lparsemax) + 1);
    for (auto& f : exch.lparsefields) f.clear();
    camsplit(line, count);
    for (int16_t k = 1; k <= count && k <= exch.lparsemax; ++k) exch.lparsefields[static_cast<std::size_t>(k)].assign(camvalue(k, count));
}

namespace {

// Values of the last line camsplit cut: views of the line, or of the copy kept aside for a
// quoted value that lost quotes inside it.
std::vector<std::string_view>& camviews = exch.camviews;
std::vector<std::string>& camquoted = exch.camquoted;

}  // namespace

void camsplit(std::string_view line, int16_t& count) {
    const std::size_t room = static_cast<std::size_t>(exch.lparsemax < 0 ? 0 : exch.lparsemax) + 1;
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
        if (found > exch.lparsemax) {
            if (!reported) {
                reported = true;
                core.qntext = msg(20, 3, "Too many arguments in lparse.") + std::string(line);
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
    if (k < 1 || k > count || k > exch.lparsemax || k >= static_cast<int>(camviews.size())) return {};
    return camviews[static_cast<std::size_t>(k)];
}

}  // namespace cnc
