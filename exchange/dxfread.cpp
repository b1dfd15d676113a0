// DXF reader frame: lines and group pairs, the group buffer, the section walk, the block
// definitions and the checks that run after the last entity.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "config/drilltap.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/bytescan.h"
#include "core/numberchars.h"
#include "core/numberread.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/dxfinternal.h"
#include "exchange/exchangehelpers.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {

namespace {

dxfinput& file3 = exch.dxffile;

bool& reported = exch.dxfreported;
bool& stopped = exch.dxfstopped;
bool& boxshown = exch.dxfboxshown;
std::string& lastreport = exch.dxflastreport;

// The DXF text is read a window at a time; a line may not pass this, so the window stays
// bounded whatever the file holds (the format's own texts are a few thousand characters).
constexpr std::size_t dxflinelimit = std::size_t{1} << 20;
constexpr std::size_t dxfpiece = std::size_t{1} << 20;

// Drops the text before `from` (which becomes 0, with `pos` beside it) and reads the next piece
// of the file after what is left; false when the file has nothing more. Views of the text
// taken before are no longer valid.
bool dxfmore(std::size_t& from) {
    if (!file3.source) return false;
    file3.data.erase(0, from);
    file3.pos = file3.pos > from ? file3.pos - from : 0;
    from = 0;
    const std::size_t had = file3.data.size();
    file3.data.resize(had + dxfpiece);
    const std::size_t got = std::fread(file3.data.data() + had, 1, dxfpiece, file3.source);
    file3.data.resize(had + got);
    if (got < dxfpiece) {
        // A file that cannot be read (a folder) fails as a missing one; later, the text ends.
        if (std::ferror(file3.source) && !file3.open) file3.readerror = true;
        std::fclose(file3.source);
        file3.source = nullptr;
    }
    return got > 0;
}

bool atend() {
    if (!file3.open || file3.overlong) return true;
    std::size_t from = file3.pos;
    while (file3.pos >= file3.data.size())
        if (!dxfmore(from)) return true;
    return false;
}

// Code of the last complete character of `s` when it is UTF-8; a byte otherwise.
unsigned lastcharcode(std::string_view s) {
    if (s.empty()) return 0;
    std::size_t i = s.size() - 1;
    int back = 0;
    while (i > 0 && back < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    if (back == 0 || lead < 0xC0) return static_cast<unsigned char>(s.back());
    unsigned code = back == 1 ? (lead & 0x1F) : back == 2 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = i + 1; k < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return code;
}

// Position of the first NUL, CR, LF or "?" from k on (size when none), the bytes that end a
// line or need a second look. Most lines take one step of the scan.
inline std::size_t firstspecial(const char* base, std::size_t k, std::size_t size) {
    return bytescan::find<'\0', '\r', '\n', '?'>(base, k, size);
}

// The careful way through a line: the terminator not known yet, or bytes to leave out, or the
// line going on past the window.
[[gnu::noinline]] bool nextlineslow(std::string_view& out, std::string& scratch, std::size_t p, std::size_t k) {
    const char* base = file3.data.data();
    std::size_t size = file3.data.size();
    // The first CR or LF of the file decides the terminator; after that the other one and NUL
    // bytes are left out, and a "?" after a double-byte character stands for the lost line end.
    scratch.assign(base + p, k - p);
    // Nothing after a line too long is read: the file's end is not looked for through gigabytes.
    const auto overlong = [&] {
        if (scratch.size() <= dxflinelimit) return false;
        file3.overlong = true;
        file3.data.clear();
        file3.pos = 0;
        return true;
    };
    for (;; ++k) {
        if (k >= size) {
            if (overlong()) return false;
            if (!dxfmore(k)) break;
            base = file3.data.data();
            size = file3.data.size();
        }
        const char c = base[k];
        if (c == '\0') {
            // A run of zero bytes (a sparse or damaged file) is passed over a word at a time.
            std::size_t j = k + 1;
            for (std::uint64_t w; j + 8 <= size; j += 8) {
                std::memcpy(&w, base + j, 8);
                if (w != 0) break;
            }
            while (j < size && base[j] == '\0') ++j;
            k = j - 1;
            continue;
        }
        if (exch.dxfterminator == 0 && (c == '\r' || c == '\n')) exch.dxfterminator = c == '\r' ? 13 : 10;
        const char term = exch.dxfterminator == 13 ? '\r' : '\n';
        const char other = exch.dxfterminator == 13 ? '\n' : '\r';
        if (exch.dxfterminator != 0 && c == term) {
            if (overlong()) return false;
            out = scratch;
            file3.pos = k + 1;
            ++exch.dxflinecount;
            return true;
        }
        if (exch.dxfterminator != 0 && c == other) continue;
        if (c == '?' && exch.dxfterminator != 0 && core.plotmode == 0 && lastcharcode(scratch) > 512) {
            if (overlong()) return false;
            out = scratch;
            file3.pos = k + 1;
            ++exch.dxflinecount;
            return true;
        }
        scratch += c;
    }
    file3.pos = size;
    return false;
}

// One line of file 3. The view points into the file's window, or into `scratch` when bytes had
// to be left out of it or it went on past the window; it holds until the next line is read.
// False at the end of the file; a last line without its terminator is lost.
inline bool nextline(std::string_view& out, std::string& scratch) {
    out = {};
    if (atend()) return false;
    const char* base = file3.data.data();
    const std::size_t size = file3.data.size();
    std::size_t k = file3.pos;
    // The LF of a CR LF pair would be left out of the line anyway: passed over here, so the
    // usual file keeps to the short way.
    if (exch.dxfterminator == 13 && base[k] == '\n') ++k;
    const std::size_t p = k;
    if (exch.dxfterminator != 0) {
        k = firstspecial(base, k, size);
        if (k < size && base[k] == (exch.dxfterminator == 13 ? '\r' : '\n')) {
            out = std::string_view(base + p, k - p);
            file3.pos = k + 1;
            ++exch.dxflinecount;
            return true;
        }
    }
    return nextlineslow(out, scratch, p, k);
}

std::string& codescratch = exch.dxfcodescratch;
std::string& valuescratch = exch.dxfvaluescratch;

// Both lines of a group pair where they lie, when neither needs the careful way: the terminator
// known, no NUL, stray CR or LF or "?" in either line, and a code line too short to name a
// binary file. The pair is taken exactly as two nextline calls would take it; false leaves the
// file as it was, for readpairview. One sixteen-byte look usually covers both lines.
inline bool quickpair(std::string_view& code, std::string_view& value) {
    if (exch.dxfterminator == 0 || exch.previewabort != 0 || !file3.open) return false;
    const char* base = file3.data.data();
    const std::size_t size = file3.data.size();
    const bool crlf = exch.dxfterminator == 13;
    const char term = crlf ? '\r' : '\n';
    std::size_t p = file3.pos;
    if (p >= size) return false;
    if (crlf && base[p] == '\n') ++p;
    // Bytes p..scanned-1 were looked at: their special ones are the bits of `mask`.
    std::size_t scanned = p;
    unsigned mask = 0;
    if (p + 16 <= size) {
        mask = bytescan::mask16<'\0', '\r', '\n', '?'>(base + p);
        scanned = p + 16;
    }
    auto next = [&](std::size_t from) {
        if (from < scanned) {
            if (const unsigned m = mask >> (from - p)) return from + static_cast<std::size_t>(std::countr_zero(m));
            from = scanned;
        }
        return firstspecial(base, from, size);
    };
    const std::size_t a = next(p);
    if (a >= size || base[a] != term || a - p >= 10) return false;
    std::size_t s = a + 1;
    if (s >= size) return false;
    if (crlf && base[s] == '\n') ++s;
    const std::size_t b = next(s);
    if (b >= size || base[b] != term) return false;
    code = std::string_view(base + p, a - p);
    value = std::string_view(base + s, b - s);
    file3.pos = b + 1;
    exch.dxflinecount += 2;
    return true;
}

bool isbinary(std::string_view code);

// 1 at the end of the file; 2, said once, when a line too long stopped the reading.
int overlongline() {
    if (!file3.overlong) return 1;
    if (!stopped) {
        core.qntext = msg(22, 20, "Line too long") + ": " + core.filenamereg + msg(171, 20, " at line") + strdouble(exch.dxflinecount + 1);
        dxffailure();
    }
    return 2;
}

// One group pair as views; nothing is copied. 0 read, 1 end of the file, 2 stopped (a binary
// file or a preview interrupted).
int readpairview(std::string_view& code, std::string_view& value) {
    if (!nextline(code, codescratch)) return overlongline();
    if (exch.previewabort) return 2;
    if (code.size() >= 10 && isbinary(code)) {
        core.qntext = msg(21, 22, "Cannot read ") + uppertext(code);
        dxffailure();
        return 2;
    }
    // Reading the value may move the window: the code line is kept aside first.
    if (code.data() != codescratch.data()) {
        codescratch.assign(code);
        code = codescratch;
    }
    if (!nextline(value, valuescratch)) return overlongline();
    return 0;
}

bool isbinary(std::string_view code) {
    constexpr std::string_view word = "BINARY DXF";
    auto it = std::search(code.begin(), code.end(), word.begin(), word.end(), [](char a, char b) {
        return upperletter(a) == b;
    });
    return it != code.end();
}

// Group code of a code line: a whole number below 32000 in magnitude, else 0.
int16_t groupcode(std::string_view s) {
    if (int v; fieldread::blankedsmall(s, v)) return static_cast<int16_t>(std::abs(v) >= 32000 ? 0 : v);
    const double d = val(s);
    if (!(std::fabs(d) < 32000)) return 0;
    return cint16(d);
}

// groupcode of the usual code line, one to three digits after any blanks, read here; any other
// line (a sign, blanks after the digits, more digits, no digits) goes to groupcode.
inline int16_t quickcode(std::string_view s) {
    if (int16_t v; fieldread::shortcode(s, v)) return v;
    return groupcode(s);
}

void closefile3() {
    if (file3.source) std::fclose(file3.source);
    file3.source = nullptr;
    file3.overlong = false;
    file3.readerror = false;
    // The buffer is kept for the next file unless it is a big one.
    file3.data.clear();
    if (file3.data.capacity() > (std::size_t{16} << 20)) file3.data.shrink_to_fit();
    file3.pos = 0;
    file3.open = false;
}

// The end of the file before the ENDSEC or EOF that should follow is a failed read; the end
// of the file after the last section, or at an ENDSEC or EOF group, ends the walk.
bool endsnormally() { return atend() && (exch.dxfname == "ENDSEC" || exch.dxfname == "EOF"); }

// A value of a numeric group that the number reader would take as 0 or 1: a word ("nan",
// "inf"), a "1.#QNAN" of another system, or a number beyond every range.
bool nonumber(std::string_view v, double d) {
    if (!std::isfinite(d)) return true;
    std::size_t i = v.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (v[i] == '+' || v[i] == '-') ++i;
    if (i >= v.size()) return false;
    const char c = static_cast<char>(v[i] | 0x20);
    return (c >= 'a' && c <= 'z') || v.find('#') != std::string_view::npos;
}

// Far beyond any drawing, and near what a coordinate field can hold at all.
constexpr double hugedxfnumber = 1e30;

std::string trimmedtext(std::string_view v) {
    const std::size_t a = v.find_first_not_of(" \t");
    if (a == std::string_view::npos) return std::string();
    const std::size_t b = v.find_last_not_of(" \t");
    // A whole line of a binary file would flood the message.
    return std::string(v.substr(a, std::min<std::size_t>(b - a + 1, 40)));
}

// $INSUNITS: the code after the variable's name.
void readunits() {
    readdxfpair();
    if (core.statusflag) return;
    bool ok = false;
    const int16_t units = cint16(val(exch.dxfvalue), &ok);
    if (ok) exch.dxfheaderunits = units;
}

// Millimetres of one unit of $INSUNITS; 0 for no unit and for codes without a length.
double insunitsmm(int16_t units) {
    static constexpr double mm[] = {0,       25.4,   304.8, 1609344, 1,     10,   1000, 1e6,    25.4e-6, 0.0254, 914.4,
                                    1e-7,    1e-6,   1e-3,  100,     1e4,   1e5,  1e12, 1.495978707e14,
                                    9.4607304725808e18, 3.0856775814913673e19, 1200.0 / 3937 * 1000};
    if (units < 0 || units >= static_cast<int16_t>(std::size(mm))) return 0;
    return mm[units];
}

void readheader() {
    readdxfpair();
    if (core.statusflag) return;
    if (exch.dxfvalue == "$INSUNITS") {
        readunits();
        return;
    }
    if (exch.dxfvalue.find("ACADVER") == std::string::npos) return;
    readdxfpair();
    if (core.statusflag) return;
    if (exch.dxfvalue.size() > 4) {
        const double version = val(exch.dxfvalue.substr(exch.dxfvalue.size() - 4)) / 100;
        // Releases after the AC1009 format are named.
        if (version > 10.09 + 1e-9) {
            core.qntext = msg(21, 5, "DXF version ") + strsingle(static_cast<float>(version));
            qn(5);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- messages

void dxfreport(int16_t kind) {
    if (kind >= 6) {
        reported = true;
        lastreport = core.qntext;
    }
    qn(kind);
}

void dxffailure() {
    reported = true;
    stopped = true;
    lastreport = core.qntext;
}

void dxfmessagebox(const std::string& text) {
    reported = true;
    boxshown = true;
    ui().showcause(text);
    ui().messagebox(text, MB_OK);
}

namespace {

// Entities named one by one; past these they are counted and the count is said at the end.
constexpr int32_t namedleftout = 200;

// Where the current entity lies: its name and the line of its name.
std::string dxfentityplace() {
    return " (" + exch.dxfname + msg(171, 20, " at line") + strdouble(exch.dxfentityline) + ")";
}

void leftout(const std::string& text) {
    if (core.partproblems < INT16_MAX) ++core.partproblems;
    if (++exch.dxfleftout > namedleftout) return;
    core.qntext = text;
    qncause();
}

}  // namespace

void dxfrefused(const std::string& value) {
    leftout(msg(20, 23, "Entity ") + strdouble(exch.dxfentitynumber) + msg(20, 24, " refused: ") + value +
            msg(20, 25, " is not a number") + dxfentityplace());
}

void dxfnotread(const std::string& reason) {
    leftout(msg(20, 23, "Entity ") + strdouble(exch.dxfentitynumber) + msg(21, 44, " not read: ") + reason + dxfentityplace());
}

void dxfruntimeerror(int number, const std::string& description) {
    core.statusflag = 1;
    dxfmessagebox(strsingle(static_cast<float>(number)) + " " + description);
}

// ---------------------------------------------------------------- lines and pairs

void readdxfline() {
    core.statusflag = 0;
    std::string_view line;
    const bool ok = nextline(line, codescratch);
    core.qntext.assign(line);
    if (!ok) core.statusflag = 1;
}

void readdxfpair() {
    core.statusflag = 0;
    std::string_view code, value;
    const int r = readpairview(code, value);
    if (r == 2) {
        core.statusflag = 1;
        return;
    }
    core.qntext.assign(code);
    exch.dxfvalue.assign(value);
    if (r != 0) {
        core.statusflag = 1;
        return;
    }
    showentitycount();
}

void nextdxfentity() {
    for (;;) {
        readdxfpair();
        if (core.statusflag) return;
        if (core.qntext.find('0') != std::string::npos && val(core.qntext) == 0) break;
    }
    exch.dxfname = exch.dxfvalue;
}

void readdxfgroups() {
    core.statusflag = 0;
    const int capacity = std::min({static_cast<int>(core.workarraycapacity), core.workarrays.workint.capacity(), core.workarrays.workreal.capacity(),
                                   core.workarrays.worktext.capacity()});
    // Rows are marked as written one by one, so a fresh start clears only those.
    int16_t* codes = core.workarrays.workint.data(0);
    double* values = core.workarrays.workreal.data(0);
    std::string* texts = core.workarrays.worktext.data(0);
    // Only the rows the last entity used hold anything.
    for (int i = 1; i <= exch.dxfgroupcount && i <= capacity; ++i) {
        values[i] = 0;
        texts[i].clear();
    }
    exch.dxfgroupcount = 0;
    exch.dxfnonumber.clear();
    exch.dxfhugenumber.clear();
    // The pairs are looked at where they lie in the file, not copied through qntext and dxfvalue.
    std::string_view code, value;
    for (;;) {
        const int r = quickpair(code, value) ? 0 : readpairview(code, value);
        // The window may have moved while the pair was read.
        const auto filebegin = reinterpret_cast<std::uintptr_t>(file3.data.data());
        const auto fileend = filebegin + file3.data.size();
        if (r != 0) {
            if (r == 1) {
                core.qntext.assign(code);
                exch.dxfvalue.assign(value);
            }
            core.statusflag = 1;
            return;
        }
        const int16_t c = quickcode(code);
        ++exch.dxfgroupcount;
        if (exch.dxfgroupcount >= capacity) {
            core.qntext = msg(21, 23, "Maximum groups ") + strsingle(static_cast<float>(capacity)) +
                     msg(21, 24, " reached in DXF line at entity ") + strdouble(exch.dxflinecount);
            dxffailure();
            core.statusflag = 1;
            return;
        }
        const int n = exch.dxfgroupcount;
        core.workarrays.workint.touch(n);
        core.workarrays.workreal.touch(n);
        core.workarrays.worktext.touch(n);
        codes[n] = c;
        if (c == 0) {
            exch.dxfnextname.assign(value);
            showentitycount();
            return;
        }
        if (c >= 1 && c <= 9) {
            texts[n].assign(value);
        } else if ((c >= 10 && c <= 100) || (c >= 210 && c <= 230)) {
            // A plain number is read where it lies; the number family's ways for anything else.
            // A value in the file may be read on to the file's end, one copied aside only to its own.
            const char* p = value.data();
            const char* const e = p + value.size();
            const auto at = reinterpret_cast<std::uintptr_t>(p);
            const char* const readable = at >= filebegin && at <= fileend ? file3.data.data() + file3.data.size() : e;
            double d;
            if (!plaindecimal(p, e, readable, d) || p != e) {
                if (!fastdecimal(value, d)) d = fulldecimal(value);
                // Group 100 names a subclass: text in the numeric range.
                if (c != 100 && exch.dxfnonumber.empty() && nonumber(value, d)) exch.dxfnonumber = trimmedtext(value);
            }
            if (!(std::fabs(d) <= hugedxfnumber) && c != 100 && exch.dxfhugenumber.empty()) exch.dxfhugenumber = trimmedtext(value);
            values[n] = d;
        }
    }
}

namespace {

// The X of a circle's or arc's centre, mirrored when its extrusion (group 230) is -1. Kept out
// of the lookup, which most entities pass through many times without it.
[[gnu::noinline]] double extrudedcentre(double v, const int16_t* codes, const double* values, int n) {
    if (exch.dxfname != "CIRCLE" && exch.dxfname != "ARC") return v;
    for (int i = 1; i <= n; ++i) {
        if (codes[i] != 230) continue;
        bool ok = false;
        if (cint16(values[i], &ok) == -1 && ok) v = -v;
        break;
    }
    return v;
}

}  // namespace

double dxfgroupvalue(int16_t code) {
    double v = 0;
    const int n = exch.dxfgroupcount;
    // Only the rows of the current entity are read.
    const int16_t* codes = std::as_const(core.workarrays.workint).data(n);
    const double* values = std::as_const(core.workarrays.workreal).data(n);
    const int rows = std::min(core.workarrays.workint.capacity(), core.workarrays.workreal.capacity());
    if (const int row = firstgroup(codes, n, rows, code)) v = values[row];
    if (exch.dxfscale < core.tolerance) exch.dxfscale = 1;
    if (code >= 10 && code <= 40) v *= exch.dxfscale;
    if (exch.extrusionflip == 1 && (code == 10 || code == 11)) v = extrudedcentre(v, codes, values, n);
    return v;
}

const std::string& dxfgrouptext(int16_t code) {
    static const std::string none;
    const int n = exch.dxfgroupcount;
    const int16_t* codes = std::as_const(core.workarrays.workint).data(n);
    const std::string* texts = std::as_const(core.workarrays.worktext).data(n);
    const int row = firstgroup(codes, n, std::min(core.workarrays.workint.capacity(), core.workarrays.worktext.capacity()), code);
    if (row == 0) return none;
    const std::string& t = texts[row];
    if (code == 8 && t.size() == 1 && t[0] == '0') return none;
    return t;
}

// ---------------------------------------------------------------- sections and blocks

namespace {

void readblockdefinitions() {
    nextdxfentity();
    if (core.statusflag || exch.dxfname == "ENDSEC") return;
    for (;;) {
        readdxfgroups();
        if (core.statusflag) return;
        if (exch.dxfname == "ENDSEC") {
            exch.dxfname = exch.dxfnextname;
            return;
        }
        if (exch.dxfname != "BLOCK") return;
        if (core.DWG1.blockcount >= core.DWG1.blocks.capacity()) {
            core.qntext = msg(21, 7, "Number of blocks exceeds ") + strsingle(static_cast<float>(core.DWG1.blocks.capacity()));
            qn(5);
            return;
        }
        const int16_t block = static_cast<int16_t>(core.DWG1.blockcount + 1);
        core.DWG1.blockcount = block;
        {
            blockrecord& b = core.DWG1.blocks[block];
            b = blockrecord{};
            b.firstentity = static_cast<int16_t>(core.DWG1.NLS + 1);
            b.blockname = dxfgrouptext(2);
            b.labelx = static_cast<float>(dxfgroupvalue(10));
            b.labely = static_cast<float>(dxfgroupvalue(20));
        }
        exch.dxfname = exch.dxfnextname;
        const int16_t before = core.DWG1.NLS;
        exch.dxfblockreading = block;
        readdxfentities();
        exch.dxfblockreading = 0;
        const int16_t added = static_cast<int16_t>(core.DWG1.NLS - before);
        core.DWG1.blocks[block].entitycount = added;
        for (int i = before + 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].block = block;
        if (core.statusflag) return;
        if (exch.dxfname != "BLOCK") return;
    }
}

}  // namespace

void readdxfblocks() {
    exch.dxfdeferred.clear();
    readblockdefinitions();
    exch.dxfblockreading = 0;
    if (core.statusflag == 0 && !exch.dxfdeferred.empty()) {
        // The file's status stays as the section left it: placing copies reads no more of it.
        placedeferredinserts();
    }
    exch.dxfdeferred.clear();
}

void checktextprocesses() {
    if (nc.processcount <= 0 || nc.dxflayercount <= 0) return;
    bool textprocess = false;
    for (int p = 1; p <= nc.processcount && p <= processcapacity; ++p)
        if (nc.processclass[static_cast<std::size_t>(p)] == 6) textprocess = true;
    if (!textprocess) return;
    const int rows = std::min<int>(nc.dxflayercount, dxflayercapacity);
    for (int r = 1; r <= rows; ++r) {
        const std::string& name = nc.dxflayertable[r].name;
        if (!name.empty() && settings.markinglayer.find(name) != std::string::npos) {
            exch.markprocess = nc.dxflayertable[r].process;
            break;
        }
    }
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.kind != 3) continue;
        const std::string layer = uppertext(e.layer);
        int found = 0;
        for (int r = 1; r <= rows && found == 0; ++r) {
            const std::string name = uppertext(nc.dxflayertable[r].name);
            if (!name.empty() && layer.find(name) != std::string::npos) found = r;
        }
        if (found == 0) continue;
        const int16_t p = nc.dxflayertable[found].process;
        if (processexists(p) && nc.processclass[static_cast<std::size_t>(p)] == 6) continue;
        core.qntext = layer + msg(21, 6, " Illegal line process used for text entity.  Ignored");
        qn(5);
        e.layer.clear();
    }
}

void applylayerbevels() {
    if (nc.dxflayercount <= 0) return;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        weldjointrecord weld;
        if (core.DWG1.thickness < core.tolerance) {
            core.DWG1.thickness = core.jobthickness;
            core.DWG1.material = core.jobmaterial;
            core.DWG1.grade = core.jobgrade;
        }
        core.strreg = core.DWG1.entities[i].layer;
        loaddxflayerprocs();
        const int row = nc.layerrow;
        if (row < 1 || row > nc.dxflayercount || row > dxflayercapacity) continue;
        const float a = nc.dxflayertable[row].value;
        if (std::fabs(a) >= core.tolerance) {
            if (-a > 0) {
                weld.ImpOpt = 1;
                weld.a1 = -a;
            } else {
                weld.ImpOpt = 4;
                weld.a3 = -a;
            }
            weld.z3 = core.DWG1.thickness;
        }
        weld.d = 90;
        core.DWG1.entities[i].weldjoint = weld;
    }
}

void readdxf() {
    reported = false;
    stopped = false;
    boxshown = false;
    lastreport.clear();
    exch.dxfdroppedcount = 0;
    exch.dxfdeferred.clear();
    exch.dxfblockreading = 0;
    exch.dxfentitynumber = 0;
    exch.dxfentityline = 0;
    exch.dxfsections = 0;
    exch.dxfleftout = 0;
    exch.dxfheaderunits = -1;
    findprocess();
    exch.dxfterminator = 0;
    exch.dxflinecount = 0;
    exch.ellipsetoleranceset = 0;
    bool failed = false;
    bool cancelled = false;  // no name, or a cancel before the file was opened
    const std::string name = core.filenamereg;
    // The messages of one drawing's read do not stop for a key.
    const int16_t keptquiet = uis.quietmessages;
    uis.quietmessages = 1;

    auto walk = [&]() {
        if (name.empty()) {
            core.cancelflag = 1;
            cancelled = true;
            return;
        }
        const std::string upper = uppertext(name);
        if (upper.size() < 2 || upper.find(".DXF", 1) == std::string::npos) {
            core.qntext = msg(21, 3, "Illegal DXF file name") + name;
            dxffailure();
            core.statusflag = 1;
            failed = true;
            return;
        }
        if (exch.dxfscale < core.tolerance) exch.dxfscale = settings.inchinput != 0 ? 25.4f : 1.0f;
        if (core.cancelflag) {
            cancelled = true;
            return;
        }
        resetpolyline();
        qn(2);
        initjobdefaults();
        core.statusflag = 0;
        core.strreg = name;
        splitfilename();
        core.fullpathreg = name;
        core.qntext = msg(21, 4, "Opening DXF file ") + uis.namepart;
        qn(5);

        closefile3();
        // The file is read a window at a time; the first piece at once, so that a file that
        // cannot be read fails here.
        file3.source = openfile(name, "rb");
        std::size_t start = 0;
        if (file3.source) dxfmore(start);
        if (!file3.open && (file3.readerror || (file3.data.empty() && !fileexists(name)))) {
            // Said as every reader says it: the run-time error's number means nothing to a user.
            core.statusflag = 1;
            dxfmessagebox(msg(22, 7, "File ") + name + msg(33, 109, " not found"));
            closefile3();
            failed = true;
            return;
        }
        file3.open = true;
        core.qntext.clear();
        exch.dxfvalue.clear();

        for (;;) {
            nextdxfentity();
            if (core.statusflag) {
                // The end of the file between sections ends the walk.
                if (atend() && !reported) core.statusflag = 0;
                return;
            }
            bool inheader = false;
            if (exch.dxfname.find("SECTION") != std::string::npos) ++exch.dxfsections;
            while (exch.dxfname.find("SECTION") != std::string::npos) {
                readdxfpair();
                if (core.statusflag) {
                    failed = !atend() || reported;
                    return;
                }
                const std::string section = exch.dxfvalue;
                if (inheader && section == "$INSUNITS") {
                    readunits();
                    if (core.statusflag) {
                        failed = !atend() || reported;
                        return;
                    }
                    continue;
                }
                if (section == "ENTITIES") {
                    exch.dxfname.clear();
                    readdxfentities();
                    if (core.statusflag) {
                        failed = stopped || !endsnormally();
                        if (!failed) core.statusflag = 0;
                        return;
                    }
                } else if (section == "BLOCKS") {
                    readdxfblocks();
                    if (core.statusflag) {
                        failed = stopped || !endsnormally();
                        if (!failed) core.statusflag = 0;
                        return;
                    }
                } else if (section == "HEADER") {
                    inheader = true;
                    readheader();
                    if (core.statusflag) {
                        failed = !atend() || reported;
                        return;
                    }
                } else if (section == "ENDSEC") {
                    break;
                } else if (section == "EOF") {
                    return;
                }
                if (exch.dxfname == "EOF") return;
            }
        }
    };
    walk();
    if (core.statusflag && !cancelled) failed = true;
    if (!failed && !cancelled && exch.dxfsections == 0) {
        // Pairs without a single section: text of some other kind under a DXF name.
        core.qntext = msg(21, 43, "Not a DXF file ") + name;
        dxffailure();
        failed = true;
    }

    // Closing steps run whatever happened; their status messages must not turn a failed read
    // into a successful one.
    const int16_t keptcancel = core.cancelflag;
    checktextprocesses();
    if (settings.weldprepmode != 0) applylayerbevels();
    closefile3();
    if (exch.dxfdroppedcount > 0) {
        core.qntext = strsingle(static_cast<float>(exch.dxfdroppedcount)) + msg(21, 42, " arcs and circles too small to keep");
        qn(5);
    }
    if (exch.dxfleftout > namedleftout) {
        core.qntext = strdouble(exch.dxfleftout - namedleftout) + msg(21, 50, " more entities refused or not read");
        qncause();
    }
    if (!failed) {
        // The chosen units stand, but a drawing the file says is in other units is said so.
        const double unit = insunitsmm(exch.dxfheaderunits);
        if (unit > 0 && std::fabs(unit - exch.dxfscale) > 1e-6 * unit) {
            core.qntext = msg(21, 47, "Units of the file's header") + " ($INSUNITS" + strsingle(exch.dxfheaderunits) + ")" +
                          msg(21, 48, " are") + strdouble(unit) + msg(21, 49, " mm; the drawing is read with the factor") +
                          strsingle(exch.dxfscale);
            qncause();
            if (core.partproblems < INT16_MAX) ++core.partproblems;
        }
    }
    if (exch.coordwarning) {
        dxfmessagebox("零件坐标值过大，请检查零件精度，可能需要移动原图至坐标原点附近。");
        exch.coordwarning = 0;
    }
    // A failed read ends with one message the user acknowledges: the one that stopped it, or
    // where the file gave out.
    uis.quietmessages = keptquiet;
    if (failed && !boxshown && !name.empty() && exch.previewabort == 0) {
        if (!stopped || lastreport.empty())
            core.qntext = msg(21, 22, "Cannot read ") + name + msg(171, 20, " at line") + strdouble(exch.dxflinecount);
        else
            core.qntext = lastreport;
        dxfreport(7);
    }
    core.cancelflag = keptcancel;
    core.statusflag = failed ? 1 : 0;
}

void resetpolyline() {
    exch.prevvertex = {};
    exch.curvertex = {};
    exch.firstvertex = {};
    exch.bulgereg = 0;
    exch.vertexcount = 0;
    exch.polyclosed = 0;
    exch.polymesh = 0;
}

}  // namespace cnc
