// Compupath reader: 60-character blocks, one- and two-letter addresses, a small G and M set,
// and unreadable blocks copied unchanged into a translated program.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "ncread/blockscan.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class compupathstep { next, end, error };

bool& compupathscanended = ncread.compupath.scanended;

const numberrules compupathnumbers{false, true, false};

// Reading a block. An address is one or two letters; the value after it is read by the row of
// its letter. The scan takes the characters exactly as carrying the block out reads its
// addresses, so that each value is found where that step looks for it.
struct compupathscan {
    dialectscanpos pos;
    // The coordinate words being read: an address of two letters after them is read again from
    // its last letter, as many times as the runs of coordinates that meet it step back (two
    // after the end point of an arc, whose centre is looked for next).
    int backs = 0;
    int motion = 0;  // the motion code, from the blocks before until a G word sets it
};

enum class compupathaddress { word, none, fault };

bool compupathletter(int c) { return (c >= 'A' && c <= 'Z') || c == '%'; }

compupathaddress compupathscanaddress(compupathscan& s, std::string& a) {
    a.clear();
    for (int k = 0; k < 2; ++k) {
        const int c = s.pos.next();
        if (s.pos.eob) break;
        if (c == '(') {
            s.pos.eob = true;
            break;
        }
        if (!compupathletter(c)) {
            s.pos.back();
            break;
        }
        a += static_cast<char>(c);
    }
    if (!a.empty()) return compupathaddress::word;
    return s.pos.eob ? compupathaddress::none : compupathaddress::fault;
}

// The next word of the block, its address read; false at the end or at a fault.
bool compupathscanword(compupathscan& s, ncblock& b, std::string& a) {
    return scanaddressword(s, b, a, [&s](std::string& read) { return compupathscanaddress(s, read) == compupathaddress::word; });
}

bool compupathscanreal(compupathscan& s, ncblock& b) {
    dialectscanreal(s.pos, compupathnumbers, b.words.back());
    return b.words.back().fault.empty();
}

// An integer of `width` characters; a V or W at its start or just after it is a real number,
// which is a fault.
bool compupathscaninteger(compupathscan& s, ncword& w, int16_t width) {
    const auto variable = [&] {
        const int c = s.pos.next();
        const bool v = !s.pos.eob && (c == 'V' || c == 'W');
        s.pos.back();
        return v;
    };
    if (!variable()) {
        const int64_t v = dialectscaninteger(s.pos, width, w);
        w.integer = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
        if (!variable()) return true;
    }
    w.integer = 0;
    dialectscanreal(s.pos, compupathnumbers, w);
    return false;
}

// Reads the value of the block's last word; false ends the scan (the block ends there, or
// carrying it out stops at that word).
using compupathwordreader = bool (*)(compupathscan&, ncblock&);

bool compupathscancode(compupathscan& s, ncblock& b) { return compupathscaninteger(s, b.words.back(), 2); }

bool compupathscancoordinate(compupathscan& s, ncblock& b) {
    const char c = b.words.back().letter;
    if (!compupathscanreal(s, b)) return false;
    // In a dwell an X is its time, read alone.
    if (c == 'X' || c == 'Y') s.backs = s.motion == 4 ? 0 : s.motion == 2 || s.motion == 3 ? 2 : 1;
    else s.backs = 1;
    return true;
}

bool compupathscanpercent(compupathscan&, ncblock&) { return true; }

// The word after a dwell (X) or a kerf code (D): any other address is read again from its last
// letter.
bool compupathscanfollower(compupathscan& s, ncblock& b, const char* letter) {
    std::string a;
    const int at = s.pos.p;
    if (compupathscanaddress(s, a) != compupathaddress::word) return false;
    if (a == letter) {
        ncword w;
        w.letter = a[0];
        w.at = static_cast<int16_t>(at);
        w.end = static_cast<int16_t>(s.pos.p);
        b.words.push_back(w);
        return compupathscanreal(s, b);
    }
    s.pos.back();
    return true;
}

// A G word takes the words its code reads: a dwell's time, the D after G41 and G42, and the
// coordinates of an arc or a preset.
bool compupathscanG(compupathscan& s, ncblock& b) {
    if (!compupathscaninteger(s, b.words.back(), 2)) return false;
    const int32_t g = b.words.back().integer;
    if (g >= 0 && g <= 4) s.motion = g;
    switch (g) {
        case 2:
        case 3: s.backs = 2; return true;
        case 92: s.backs = 1; return true;
        case 4: return compupathscanfollower(s, b, "X");
        case 41:
        case 42: return compupathscanfollower(s, b, "D");
        default: return true;
    }
}

constexpr lettertable<compupathwordreader> compupathletters = [] {
    lettertable<compupathwordreader> t;
    t.set("G", compupathscanG);
    t.set("M", compupathscancode);
    t.set("XYIJ", compupathscancoordinate);
    t.set("F", compupathscanreal);
    t.set("%", compupathscanpercent);
    return t;
}();

// The block (its blanks taken out) as words; `motion`: the motion code of the blocks before.
void compupathreadblock(ncblock& b, const std::string& line, int limit, int motion) {
    b.clear();
    b.line = line;
    compupathscan s;
    s.pos.text = b.line;
    s.pos.limit = limit;
    s.motion = motion;
    std::string a;
    if (!compupathscanword(s, b, a)) return;
    // A block number only as the first word.
    if (a == "N") {
        if (!compupathscaninteger(s, b.words.back(), 4) || s.pos.eob || !compupathscanword(s, b, a)) return;
    }
    for (;;) {
        const compupathwordreader r = a.size() == 1 ? compupathletters[static_cast<unsigned char>(a[0])] : nullptr;
        if (!r || !r(s, b) || s.pos.eob) return;
        if (!compupathscanword(s, b, a)) return;
    }
}

ncblock compupathreadblock(const std::string& line, int limit, int motion) {
    ncblock b;
    compupathreadblock(b, line, limit, motion);
    return b;
}

// Carrying a block out: the addresses are read where they stand, so each message points
// where it always has, and each value is the block's word there.

// The scan position after a word's value, or at the fault that stopped it. A real number read
// after an address the end of the block cut short ("F(") leaves the end flag as it found it;
// an integer is followed by a look at the next character, which clears it.
enum class compupathend { byposition, kept, cleared };
void compupathafter(const ncword& w, compupathend rule) {
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    ncread.ncr.instrpos = w.end;
    const bool end = rule == compupathend::cleared ? false : w.end > limit || (rule == compupathend::kept && ncread.ncr.endofblock);
    ncread.ncr.endofblock = static_cast<int16_t>(end ? 1 : 0);
    ncread.ncr.curchar = w.end > limit || w.end < 1 ? 0 : static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(w.end - 1)]);
}

// The word whose address was read last.
const ncword& compupathword() {
    static const ncword missing = [] {
        ncword w;
        w.fault = msg(95, 12, "number expected");
        return w;
    }();
    for (const ncword& w : ncread.compupath.read.words)
        if (w.at == ncread.compupath.wordat) return w;
    return missing;
}

// Reads an address of up to two letters; false at the end of the block or on a fault.
bool address(bool& fault) {
    ncread.compupath.wordat = ncread.ncr.instrpos;
    fault = false;
    ncread.ncr.wordletter.clear();
    for (int k = 0; k < 2; ++k) {
        readblockchar(nullptr);
        if (ncread.ncr.endofblock) break;
        if (ncread.ncr.curchar == '(') {
            ncread.ncr.endofblock = 1;
            break;
        }
        const int c = ncread.ncr.curchar;
        if (!compupathletter(c)) {
            stepbackchar();
            break;
        }
        ncread.ncr.wordletter += static_cast<char>(c);
    }
    if (!ncread.ncr.wordletter.empty()) return true;
    if (ncread.ncr.endofblock) return false;
    ncerror(msg(95, 10, "Address ?"));
    fault = true;
    return false;
}

bool compupathreal() {
    const ncword& w = compupathword();
    compupathafter(w, compupathend::kept);
    ncread.ncr.wordreal = 0;
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    numberread n;
    n.point = w.point;
    n.value = w.number;
    ncread.ncr.wordreal = scaledncnumber(n, ncread.modals[6] != 0);
    return true;
}

bool compupathinteger() {
    const ncword& w = compupathword();
    compupathafter(w, compupathend::cleared);
    ncread.ncr.maxdigits = 0;
    ncread.ncr.wordint = w.integer;
    if (w.fault.empty()) return true;
    ncread.ncr.wordreal = 0;
    ncerror(w.fault);
    return false;
}


// X and Y (or I and J) words until another address, which is put back.
bool compupathwords(char a, char b, float& x, float& y) {
    for (;;) {
        bool fault = false;
        if (!address(fault)) return !fault;
        const std::string w = ncread.ncr.wordletter;
        if (w.size() != 1 || (w[0] != a && w[0] != b)) {
            stepbackchar();
            return true;
        }
        if (!compupathreal()) return false;
        placeaxis(w[0] == a, ncread.ncr.wordreal, x, y);
    }
}

bool compupathendpoint() {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    return compupathwords('X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY);
}

compupathstep compupathmove(bool compupatharc) {
    dialectmove m;
    m.arc = compupatharc;
    m.target = {ncread.ncr.wordX, ncread.ncr.wordY};
    m.centre = {ncread.ncr.wordI, ncread.ncr.wordJ};
    m.rotatecentre = ncread.ncr.centreform != 2;
    compupathscanended = true;
    if (!handdialectmove(m)) return compupathstep::error;
    return compupathstep::next;
}

compupathstep compupatharc() {
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!compupathendpoint()) return compupathstep::error;
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    if (!compupathwords('I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ)) return compupathstep::error;
    ncread.ncr.arcflag = 1;
    return compupathmove(true);
}

// Dwell time: an X word (inch conversion undone), any other address gives 0.
compupathstep dwell() {
    bool fault = false;
    float t = 0;
    if (address(fault) && ncread.ncr.wordletter == "X") {
        if (compupathreal()) t = ncread.modals[6] ? ncread.ncr.wordreal / settings.inchfactor : ncread.ncr.wordreal;
    } else if (!ncread.ncr.wordletter.empty()) {
        stepbackchar();
    }
    takeread(&readhandover::dwell, t);
    ncread.ncr.wordletter = "G";
    ncread.ncr.Gcode = 4;
    buildfromread(3);
    return compupathstep::next;
}

compupathstep kerf(int16_t side) {
    ncread.modals[5] = side;
    bool fault = false;
    if (address(fault) && ncread.ncr.wordletter == "D") {
        if (!compupathreal()) return compupathstep::error;
        ncread.ncr.kerfvalue = ncread.ncr.wordreal / 2;
        ncread.ncr.blockendflag = 0;
    } else {
        ncread.ncr.kerfvalue = 0;
        if (!ncread.ncr.wordletter.empty()) stepbackchar();
    }
    ncread.ncr.wordletter = "G";
    buildfromread(3);
    return compupathstep::next;
}

void compupathunits(int16_t inch) {
    ncread.modals[6] = inch;
    setncunits();
    if (!gfx.plotsuppress && ncread.ncr.INF == 1) handoff(ltpen);
}

compupathstep compupathgword() {
    if (compupathscanended) {
        ncerror(msg(95, 4, "G scan ended"));
        return compupathstep::error;
    }
    if (!compupathinteger() || core.statusflag) return compupathstep::error;
    const int16_t g = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (g == 57 && ncread.ncr.skipstate) {
        ncerror("ILLEGAL NESTED DEFN");
        return compupathstep::error;
    }
    if ((ncread.ncr.skipstate && g != 58) || (ncread.modals[15] && g != 62)) return compupathstep::end;
    switch (g) {
        case 0:
        case 1:
            ncread.modals[1] = g;
            compupathscanended = true;
            return compupathstep::next;
        case 2:
        case 3: ncread.modals[1] = g; return compupatharc();
        case 4: ncread.modals[1] = 4; return dwell();
        case 20:
        case 70: compupathunits(1); return compupathstep::next;
        case 21:
        case 71: compupathunits(0); return compupathstep::next;
        case 40:
            ncread.modals[5] = 0;
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return compupathstep::next;
        case 41: return kerf(-1);
        case 42: return kerf(1);
        case 90: ncread.modals[7] = 1; return compupathstep::next;
        case 91: ncread.modals[7] = 0; return compupathstep::next;
        case 92: {
            if (!compupathendpoint()) return compupathstep::error;
            ncread.ncr.arcflag = 0;
            presetorigin({ncread.ncr.wordX, ncread.ncr.wordY});
            return compupathstep::next;
        }
        default: ncerror("UNKNOWN G CODE " + strwhole(g)); return compupathstep::error;
    }
}

compupathstep compupathmword() {
    if (!compupathinteger() || core.statusflag) return compupathstep::end;
    const int16_t m = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.mword = m;
    ncread.ncr.checkword = "M";
    checkncword();
    switch (m) {
        case 0:
        case 1:
            ncread.ncr.programend = 1;
            countncerror(ncread.ncr.stopcount);
            break;
        case 2:
        case 30:
        case 65: return compupathstep::next;
        case 7: case 8: case 11: case 12: case 15: case 16: case 31: break;
        case 9: ncread.modals[9] = 1; break;
        case 10: ncread.modals[9] = 0; break;
        default: ncerror(msg(95, 9, "Illegal M ") + strwhole(m)); break;
    }
    ncread.ncr.wordletter = "M";
    ncread.ncr.wordint = m;
    builderstep();
    return compupathstep::next;
}

compupathstep compupathmotionword() {
    const char letter = ncread.ncr.wordletter[0];
    stepbackchar();
    if (ncread.modals[1] == 4) {
        // Only X carries a dwell time: a Y here would be handed back to the dwell for ever.
        if (letter != 'X') {
            ++ncread.ncr.instrpos;
            addresserror(2);
            reportncerror();
            return compupathstep::error;
        }
        return dwell();
    }
    if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return compupatharc();
    if (!compupathendpoint()) return compupathstep::error;
    return compupathmove(false);
}

compupathstep compupathrefused(int16_t kind) {
    addresserror(kind);
    reportncerror();
    return compupathstep::error;
}

compupathstep compupathcentre() {
    if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
        stepbackchar();
        return compupatharc();
    }
    return compupathrefused(2);
}

compupathstep compupathpercent() {
    if (ncread.modals[17]) ncread.ncr.endofblock = 1;
    return ncread.modals[17] ? compupathstep::end : compupathstep::next;
}

compupathstep compupathfeed() {
    if (!compupathreal()) return compupathstep::end;
    takeread(&readhandover::feed, ncread.ncr.wordreal);
    builderstep();
    return compupathstep::next;
}

// Words of other dialects of the family: two-letter addresses, and single letters this one
// lacks.
compupathstep compupathforeign(const std::string& w) {
    static const char* const invalid[] = {"AL", "AR", "HL", "HR", "KL", "KC", "KR"};
    for (const char* v : invalid)
        if (w == v) return compupathrefused(1);
    return compupathrefused(0);
}

compupathstep compupathdispatch() {
    const std::string w = ncread.ncr.wordletter;
    if (w == "G") return compupathgword();
    if (ncread.modals[15] || ncread.ncr.skipstate) return compupathstep::end;
    if (w.size() != 1) return compupathforeign(w);
    switch (w[0]) {
        case 'M': return compupathmword();
        case 'X':
        case 'Y': return compupathmotionword();
        case 'I':
        case 'J': return compupathcentre();
        case '%': return compupathpercent();
        case 'C':
        case 'L':
        case 'S':
        case 'E':
        case 'R':
        case 'T':
        case 'Q': return compupathrefused(1);
        case 'F': return compupathfeed();
        case 'B':
        case 'O':
        case 'P':
        case 'U':
        case 'V':
        case 'W':
        case 'Z': return compupathrefused(2);
        default: return compupathrefused(0);
    }
}

void compupathcopyblock(const std::string& compupathblock) { copyfaultyblock(compupathblock, false); }
void copyrest(const std::string& compupathblock) { copyfaultyblock(compupathblock, true); }

void compupathblock() {
    for (;;) {
        clearblockstate();
        compupathscanended = false;
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 60) {
            ncerror("BLOCK EXCEEDS 60 CHARACTERS. USE FIRST 60");
            core.qntext.resize(60);
            continue;
        }
        break;
    }
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    std::string& compupathblock = ncread.compupath.block;
    compupathblock = core.qntext;
    compupathreadblock(ncread.compupath.read, core.qntext, std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size())), ncread.modals[1]);
    bool fault = false;
    if (!address(fault)) {
        if (fault) copyrest(compupathblock);
        return;
    }
    if (ncread.ncr.wordletter == "N") {
        compupathinteger();
        if (core.statusflag || ncread.ncr.endofblock) return;
    } else {
        compupathstep s = compupathdispatch();
        if (s == compupathstep::error) return compupathcopyblock(compupathblock);
        if (s == compupathstep::end) goto end;
    }
    for (;;) {
        if (ncread.ncr.endofblock || core.statusflag) break;
        if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
        if (!address(fault)) {
            if (fault) copyrest(compupathblock);
            break;
        }
        compupathstep s = compupathdispatch();
        if (s == compupathstep::error) return compupathcopyblock(compupathblock);
        if (s == compupathstep::end) break;
    }
end:
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate || ncread.modals[15]) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(96, 11, "Unexpected characters after end"));
    ncread.ncr.blockendflag = 0;
}

void compupathnewprogram() {
    // The units follow the modes of the program before.
    setncunits();
    resetdialectprogram();
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void compupathstartvalues() { ncread.autopathread.clearvalues(); }

const interpentry compupathentry = {compupathblock, compupathstartvalues, compupathnewprogram,
                                    [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + strwhole(inf); }};

}  // namespace

ncblock readcompupathblock(const std::string& line, int16_t motion) {
    return compupathreadblock(line, static_cast<int>(std::min<std::size_t>(line.size(), 32000)), motion);
}

void interpcompupath(int16_t inf) { runinterp(compupathentry, inf); }

}  // namespace cnc
