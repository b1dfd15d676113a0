// BURNY reader: word-address blocks whose motion starts as a feed line in every block, arcs
// taken up again by I and J words, comment blocks handed to the header reader, and three
// controller options (Q words, dwell under P, absolute-only).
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
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class burnystep { next, end, error };

burnycall& bc = ncread.burny.call;

bool wordchar(int c) { return (c >= 'A' && c <= 'Z') || c == '%' || c == '='; }

// Reading a block. A word's address is up to four letters (so Q=P is one word); the value after
// it is read by the row of its first letter. The scan takes the characters exactly as carrying
// the block out reads its addresses, so that each value is found where that step looks for it.
struct burnyscan {
    dialectscanpos pos;
    bool absolute = false;   // the absolute-only option: "<" ends the block, "%" and "!" stand alone
    char dwell = 'F';        // the letter of a dwell's time
    // The coordinate words being read: an address of several letters after them is read again
    // from its last letter, as many times as the runs of coordinates that meet it step back
    // (two after the end point of an arc, whose centre is looked for next).
    int backs = 0;
    // The motion code, which decides whether X and Y words are an arc's: a block starts as a
    // feed line, and the last arc code comes from the blocks before.
    int motion = 1;
    int lastarc = 0;
    bool centres = false;    // the block holds an I or a J
};

enum class burnyaddress { word, none, fault };

// The address at the scan position into `a`: none at the end of the block, a fault at a
// character that starts no word.
burnyaddress burnyscanaddress(burnyscan& s, std::string& a) {
    a.clear();
    for (int k = 0; k < 4; ++k) {
        const int c = s.pos.next();
        if (s.pos.eob) break;
        if (c == '(' || (s.absolute && c == '<')) {
            s.pos.eob = true;
            break;
        }
        if (s.absolute && (c == '%' || c == '!')) {
            if (a.empty()) a = static_cast<char>(c);
            else s.pos.back();
            return burnyaddress::word;
        }
        if (!wordchar(c)) {
            s.pos.back();
            break;
        }
        a += static_cast<char>(c);
    }
    if (!a.empty()) return burnyaddress::word;
    return s.pos.eob ? burnyaddress::none : burnyaddress::fault;
}

// The next word of the block, its address read; false at the end or at a fault.
bool burnyscanword(burnyscan& s, ncblock& b, std::string& a) {
    return scanaddressword(s, b, a, [&s](std::string& read) { return burnyscanaddress(s, read) == burnyaddress::word; });
}

bool burnyscanreal(burnyscan& s, ncblock& b) {
    dialectscanreal(s.pos, numberrules{}, b.words.back());
    return b.words.back().fault.empty();
}

// An integer of `width` characters; a V or W there is a real number, which this cannot take.
bool burnyscaninteger(burnyscan& s, ncword& w, int16_t width) {
    const int c = s.pos.next();
    const bool variable = !s.pos.eob && (c == 'V' || c == 'W');
    s.pos.back();
    if (variable) {
        w.end = static_cast<int16_t>(s.pos.p);
        w.fault = msg(95, 12, "number expected");
        return false;
    }
    const int64_t v = dialectscaninteger(s.pos, width, w);
    w.integer = static_cast<int32_t>(std::llabs(v) < 2147483647 ? v : 0);
    return true;
}

// Reads the value of the block's last word; false ends the scan (the block ends there, or
// carrying it out stops at or just after that word).
using burnywordreader = bool (*)(burnyscan&, ncblock&);

template <int16_t width>
bool burnyscancode(burnyscan& s, ncblock& b) {
    return burnyscaninteger(s, b.words.back(), width);
}

bool burnyscancoordinate(burnyscan& s, ncblock& b) {
    const char c = b.words.back().letter;
    if (c == 'X' || c == 'Y') {
        if (s.centres && (s.motion == 0 || s.motion == 1)) s.motion = s.lastarc;
    } else if (s.motion != 2 && s.motion != 3 && (s.lastarc == 2 || s.lastarc == 3)) {
        s.motion = s.lastarc;
    }
    if (!burnyscanreal(s, b)) return false;
    s.backs = (c == 'X' || c == 'Y') && (s.motion == 2 || s.motion == 3) ? 2 : 1;
    return true;
}

bool burnyscanP(burnyscan& s, ncblock& b) { return burnyscaninteger(s, b.words.back(), s.absolute ? 3 : 8); }

bool burnyscanpercent(burnyscan& s, ncblock&) { return !s.absolute; }

// A G word takes the words its code reads: a dwell's time, the K after G41 and G42 (any other
// word there is read again from its last letter), and the coordinates of an arc or a preset.
bool burnyscanG(burnyscan& s, ncblock& b) {
    if (!burnyscaninteger(s, b.words.back(), 2)) return false;
    const int32_t v = b.words.back().integer;
    const int32_t g = v < 32767 && v > -32767 ? v : 0;
    std::string a;
    if (g >= 0 && g <= 4) s.motion = g;
    if (g == 2 || g == 3) s.lastarc = g;
    switch (g) {
        case 2:
        case 3: s.backs = 2; return true;
        case 92: s.backs = 1; return true;
        case 4:
            if (!burnyscanword(s, b, a) || a.size() != 1 || a[0] != s.dwell) return false;
            return burnyscanreal(s, b);
        case 41:
        case 42: {
            const int at = s.pos.p;
            const burnyaddress r = burnyscanaddress(s, a);
            if (r != burnyaddress::word) return false;
            if (a == "K") {
                ncword w;
                w.letter = 'K';
                w.at = static_cast<int16_t>(at);
                w.end = static_cast<int16_t>(s.pos.p);
                b.words.push_back(w);
                return burnyscanreal(s, b);
            }
            s.pos.back();
            return true;
        }
        default: return true;
    }
}

constexpr lettertable<burnywordreader> burnyletters = [] {
    lettertable<burnywordreader> t;
    t.set("G", burnyscanG);
    t.set("MQ", burnyscancode<3>);
    t.set("XYIJ", burnyscancoordinate);
    t.set("FK", burnyscanreal);
    t.set("P", burnyscanP);
    t.set("T", burnyscancode<2>);
    t.set("%", burnyscanpercent);
    return t;
}();

// The block (its blanks taken out) as words. `absolute` and `dwell`: the controller options;
// `lastarc`: the last arc code of the blocks before.
void burnyreadblock(ncblock& b, const std::string& line, int limit, bool absolute, char dwell, int lastarc) {
    b.clear();
    b.line = line;
    burnyscan s;
    s.pos.text = b.line;
    s.pos.limit = limit;
    s.absolute = absolute;
    s.dwell = dwell;
    s.lastarc = lastarc;
    s.centres = holds(line, "I") || holds(line, "J");
    std::string a;
    if (!burnyscanword(s, b, a)) return;
    // A block number only as the first word.
    if (a == "N") {
        burnyscaninteger(s, b.words.back(), 5);
        if (s.pos.eob) return;
        if (!burnyscanword(s, b, a)) return;
    }
    for (;;) {
        const burnywordreader r = a.size() == 1 || a == "Q=P" ? burnyletters[static_cast<unsigned char>(a[0])] : nullptr;
        if (!r || !r(s, b) || s.pos.eob) return;
        if (!burnyscanword(s, b, a)) return;
    }
}

ncblock burnyreadblock(const std::string& line, int limit, bool absolute, char dwell, int lastarc) {
    ncblock b;
    burnyreadblock(b, line, limit, absolute, dwell, lastarc);
    return b;
}

// Carrying a block out: the addresses are read where they stand, so each message points
// where it always has, and each value is the block's word there.

// The scan position after a word's value, or at the fault that stopped it. A real number read
// after an address the end of the block cut short ("X(") leaves the end flag as it found it.
void burnyafter(const ncword& w, bool keepend) {
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    ncread.ncr.instrpos = w.end;
    ncread.ncr.endofblock = static_cast<int16_t>(w.end > limit || (keepend && ncread.ncr.endofblock) ? 1 : 0);
    ncread.ncr.curchar = w.end > limit || w.end < 1 ? 0 : static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(w.end - 1)]);
}

// The word whose address was read last.
const ncword& burnyword() {
    static const ncword missing = [] {
        ncword w;
        w.fault = msg(95, 12, "number expected");
        return w;
    }();
    for (const ncword& w : ncread.burny.read.words)
        if (w.at == ncread.burny.wordat) return w;
    return missing;
}

// Reads a word of up to four letters (so Q=P is one word); false at the end or on a fault.
bool burnyreadword() {
    ncread.burny.wordat = ncread.ncr.instrpos;
    ncread.ncr.wordletter.clear();
    for (int k = 0; k < 4; ++k) {
        readblockchar(nullptr);
        if (ncread.ncr.endofblock) break;
        const int c = ncread.ncr.curchar;
        if (c == '(' || (cfg.absoluteoption && c == '<')) {
            ncread.ncr.endofblock = 1;
            break;
        }
        if (cfg.absoluteoption && (c == '%' || c == '!')) {
            if (ncread.ncr.wordletter.empty()) ncread.ncr.wordletter = static_cast<char>(c);
            else stepbackchar();
            return true;
        }
        if (!wordchar(c)) {
            stepbackchar();
            break;
        }
        ncread.ncr.wordletter += static_cast<char>(c);
    }
    if (!ncread.ncr.wordletter.empty()) return true;
    if (ncread.ncr.endofblock) return false;
    bc.scannererror = true;
    ncerror(msg(95, 10, "Address ?"));
    return false;
}

bool burnyrealnumber(bool inch = true) {
    const ncword& w = burnyword();
    burnyafter(w, true);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    numberread n;
    n.point = w.point;
    n.value = w.number;
    ncread.ncr.wordreal = scaledncnumber(n, inch && ncread.modals[6] != 0);
    return true;
}

// An integer of `width` characters; a V or W reads as a real number, which fails.
bool burnyinteger(int64_t& value) {
    value = 0;
    const ncword& w = burnyword();
    burnyafter(w, false);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    ncread.ncr.maxdigits = 0;
    value = w.integer;
    ncread.ncr.wordint = static_cast<int32_t>(value < 32767 && value > -32767 ? value : 0);
    return true;
}


bool run(const char* a, const char* b, float& x, float& y) {
    for (;;) {
        if (!burnyreadword()) return !core.statusflag;
        const std::string w = ncread.ncr.wordletter;
        if (w != a && w != b) {
            stepbackchar();
            return true;
        }
        if (!burnyrealnumber()) return false;
        placeaxis(w == a, ncread.ncr.wordreal, x, y);
    }
}

burnystep burnymove(bool arc) {
    if (ncread.modals[7] == 0) ncread.burny.xyword = {};
    if (arc) core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!run("X", "Y", ncread.burny.xyword.x, ncread.burny.xyword.y)) return burnystep::error;
    if (arc) {
        ncread.ncr.wordI = ncread.ncr.wordJ = 0;
        if (!run("I", "J", ncread.ncr.wordI, ncread.ncr.wordJ)) return burnystep::error;
        ncread.ncr.arcflag = 1;
        if (ncread.modals[7] && cfg.absoluteoption) {
            if (!holds(core.qntext, "I")) ncread.ncr.wordI = ncread.burny.lastpoint.x;
            if (!holds(core.qntext, "J")) ncread.ncr.wordJ = ncread.burny.lastpoint.y;
        }
        if (ncread.modals[7] && absolutecentres()) {
            ncread.ncr.wordI -= ncread.burny.lastpoint.x;
            ncread.ncr.wordJ -= ncread.burny.lastpoint.y;
        }
    }
    bc.motion = true;
    // A feed line without a process is only a traverse.
    if (ncread.modals[1] == 1 && ncread.ncr.selprocess == 0) ncread.modals[1] = 0;
    dialectmove m;
    m.arc = arc;
    m.target = ncread.burny.xyword;
    m.centre = {ncread.ncr.wordI, ncread.ncr.wordJ};
    m.start = &ncread.burny.lastpoint;
    if (!handdialectmove(m)) return burnystep::error;
    return burnystep::next;
}

const char* burnydwellletter() { return cfg.absoluteoption ? "I" : settings.dwellPoption ? "P" : "F"; }

burnystep burnygword() {
    if (bc.motion && !cfg.absoluteoption) {
        ncerror(msg(95, 4, "G scan ended"));
        return burnystep::error;
    }
    int64_t v = 0;
    if (!burnyinteger(v)) return burnystep::error;
    const int16_t g = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (ncread.ncr.skipstate) {
        if (g == 57) {
            ncerror(msg(97, 2, "Illegal nested defn."));
            return burnystep::error;
        }
        if (g != 58) return burnystep::end;
    }
    if (ncread.modals[15] && g != 62) return burnystep::end;
    switch (g) {
        case 0:
        case 1:
            ncread.modals[1] = g;
            bc.motion = true;
            return burnystep::next;
        case 2:
        case 3:
            ncread.modals[1] = g;
            ncread.burny.lastarcG = g;
            return burnymove(true);
        case 4: {
            ncread.modals[1] = 4;
            bc.motion = true;
            const char* letter = burnydwellletter();
            if (!burnyreadword() || ncread.ncr.wordletter != letter) {
                if (!core.statusflag) ncerror(std::string(letter) + msg(95, 14, " expected "));
                return burnystep::error;
            }
            if (!burnyrealnumber(false)) return burnystep::error;
            takeread(&readhandover::dwell, ncread.ncr.wordreal);
            ncread.ncr.blockendflag = 0;
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return burnystep::next;
        }
        case 20:
            if (nc.controlsettings.switchvalues[13] != 0) {
                ncread.modals[6] = 1;
                setncunits();
                if (ncread.ncr.INF == 1 && !gfx.plotsuppress) handoff(ltpen);
            }
            return burnystep::next;
        case 36:
        case 64:
        case 97:
        case 98: return burnystep::next;
        case 40:
            ncread.modals[5] = 0;
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return burnystep::next;
        case 41:
        case 42:
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            if (burnyreadword() && ncread.ncr.wordletter == "K") {
                if (!burnyrealnumber()) return burnystep::error;
                ncread.ncr.kerfvalue = ncread.ncr.wordreal;
            } else {
                if (core.statusflag) return burnystep::error;
                if (!ncread.ncr.wordletter.empty()) stepbackchar();
            }
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return burnystep::next;
        case 45:
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            return burnystep::next;
        case 70:
        case 71:
            ncread.modals[6] = static_cast<int16_t>(g == 70 ? 1 : 0);
            setncunits();
            if (ncread.ncr.INF == 1 && !gfx.plotsuppress) handoff(ltpen);
            return burnystep::next;
        case 90:
        case 91: ncread.modals[7] = static_cast<int16_t>(g == 90 ? 1 : 0); return burnystep::next;
        case 92: {
            if (ncread.modals[7] == 0) ncread.burny.xyword = {};
            if (!run("X", "Y", ncread.burny.xyword.x, ncread.burny.xyword.y)) return burnystep::error;
            presetorigin(ncread.burny.xyword);
            return burnystep::next;
        }
        default: ncerror(msg(97, 3, "Unknown G code ") + strwhole(g)); return burnystep::error;
    }
}

burnystep code(const std::string& letter) {
    int64_t v = 0;
    if (!burnyinteger(v)) return burnystep::error;
    const int16_t m = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.mword = m;
    ncread.ncr.checkword = settings.qwordoption && letter != "M" ? letter : "M";
    checkncword();
    if (m == 2 || m == 30) return burnystep::next;
    if (settings.qwordoption) {
        switch (m) {
            case 0:
                ncread.ncr.programend = 1;
                countncerror(ncread.ncr.stopcount);
                break;
            case 7:
            case 9: ncread.modals[9] = 0; break;
            case 8:
            case 10: ncread.modals[9] = 1; break;
            default: break;
        }
    } else if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else {
        const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
        switch (m) {
            case 0: countncerror(ncread.ncr.stopcount); break;
            case 3: case 20: case 4: case 21: break;
            case 7:
            case 8: ncread.modals[9] = static_cast<int16_t>(m == 7 ? 1 : 0); break;
            case 9:
            case 10: ncread.modals[17] = static_cast<int16_t>(m == 9 ? 1 : 0); break;
            default:
                if (!((m >= 70 && m <= 73) || (m >= 274 && m <= 277) || (m >= 300 && m <= 320) || marked))
                    ncerror(msg(95, 9, "Illegal M ") + strwhole(m));
                break;
        }
    }
    ncread.ncr.wordletter = letter;
    ncread.ncr.wordint = m;
    builderstep();
    return burnystep::next;
}

burnystep tword(const std::string& letter) {
    int64_t v = 0;
    if (!burnyinteger(v)) core.statusflag = 1;
    if (letter == "P") ncread.burny.wordP = static_cast<int32_t>(std::llabs(v) < 2147483647 ? v : 0);
    ncread.ncr.checkword = letter;
    checkncword();
    ncread.ncr.wordletter = letter;
    builderstep();
    return burnystep::next;
}

burnystep burnyunknown(int16_t kind) {
    addresserror(kind);
    reportncerror();
    return burnystep::error;
}

burnystep burnyQ(const std::string& w) { return settings.qwordoption ? code(w) : burnyunknown(1); }

// An X or Y word starts a move, an arc when the block holds a centre or the last code was one.
burnystep burnyXY() {
    stepbackchar();
    if ((holds(core.qntext, "I") || holds(core.qntext, "J")) && (ncread.modals[1] == 0 || ncread.modals[1] == 1)) ncread.modals[1] = ncread.burny.lastarcG;
    if (ncread.modals[1] == 4) {
        ncerror(std::string(burnydwellletter()) + msg(95, 14, " expected "));
        return burnystep::error;
    }
    return burnymove(ncread.modals[1] == 2 || ncread.modals[1] == 3);
}

// An I or J word takes the last arc up again.
burnystep burnyIJ() {
    if (ncread.modals[1] != 2 && ncread.modals[1] != 3) {
        if (ncread.burny.lastarcG != 2 && ncread.burny.lastarcG != 3) return burnyunknown(2);
        ncread.modals[1] = ncread.burny.lastarcG;
    }
    stepbackchar();
    return burnymove(true);
}

burnystep burnypercent() {
    if (cfg.absoluteoption || ncread.modals[17]) {
        ncread.ncr.endofblock = cfg.absoluteoption ? 1 : ncread.ncr.endofblock;
        return burnystep::end;
    }
    return burnystep::next;
}

burnystep burnyend() {
    ncread.ncr.endofblock = 1;
    ncread.ncr.programend = 1;
    return burnystep::end;
}

burnystep burnyP() {
    if (!cfg.absoluteoption) return tword("P");
    int64_t v = 0;
    if (!burnyinteger(v)) return burnystep::error;
    ncread.ncr.checkword = "P";
    checkncword();
    return burnystep::next;
}

burnystep burnyF() {
    if (!burnyrealnumber()) return burnystep::error;
    takeread(&readhandover::feed, ncread.ncr.wordreal);
    ncread.ncr.wordletter = "F";
    buildfromread(3);
    return burnystep::next;
}

burnystep burnyhandle() {
    const std::string w = ncread.ncr.wordletter;
    if (w.size() != 1) return w == "Q=P" ? burnyQ(w) : burnyunknown(0);
    switch (w[0]) {
        case 'M': return code(w);
        case 'Q': return burnyQ(w);
        case 'X':
        case 'Y': return burnyXY();
        case 'I':
        case 'J': return burnyIJ();
        case '%': return burnypercent();
        case '!': return burnyend();
        case 'P': return burnyP();
        case 'F': return burnyF();
        case 'T': return tword("T");
        default: return burnyunknown(0);
    }
}

void burnycopyblock(const std::string& burnyblock) { copyfaultyblock(burnyblock, bc.scannererror); }

void commentblock(const std::string& asread) {
    if (!cfg.absoluteoption) {
        core.qntext = asread;
        readncheader();
        return;
    }
    std::string text = asread;
    const std::size_t lt = text.find('<');
    if (lt != std::string::npos) text.resize(lt);
    const std::size_t gt = text.find('>');
    if (gt != std::string::npos) text.resize(gt);
    core.qntext = text;
    readncheader();
    core.qntext = asread;
}

void burnyblock() {
    clearblockstate();
    bc = burnycall{};
    ncread.modals[1] = 1;
    if (core.qntext.empty()) return;
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    std::string& asread = ncread.burny.asread;
    asread = core.qntext;
    removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32000));
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    std::string& burnyblock = ncread.burny.block;
    burnyblock = core.qntext;
    burnyreadblock(ncread.burny.read, core.qntext, std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size())), cfg.absoluteoption != 0,
                                       *burnydwellletter(), ncread.burny.lastarcG);
    if (!burnyreadword()) {
        if (bc.scannererror) return burnycopyblock(burnyblock);
        return commentblock(asread);
    }
    if (ncread.ncr.endofblock) {
        bool letters = true;
        for (char c : burnyblock) letters = letters && wordchar(static_cast<unsigned char>(c));
        if (letters) return commentblock(asread);
    }
    bool first = true;
    for (;;) {
        if (!first) {
            if (ncread.ncr.translating) takeread(&readhandover::movekind, 0);
            if (!burnyreadword()) {
                if (bc.scannererror) return burnycopyblock(burnyblock);
                break;
            }
            if (core.statusflag) return;
        } else if (ncread.ncr.wordletter == "N") {
            first = false;
            int64_t v = 0;
            burnyinteger(v);
            if (ncread.ncr.endofblock) return;
            continue;
        }
        first = false;
        burnystep s;
        if (ncread.ncr.wordletter == "G") s = burnygword();
        else if (ncread.modals[15] || ncread.ncr.skipstate) break;
        else s = burnyhandle();
        if (s == burnystep::error) return burnycopyblock(burnyblock);
        if (s == burnystep::end) break;
        if (ncread.ncr.endofblock) break;
    }
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate || ncread.modals[15]) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(95, 6, "Characters after end"));
}

void burnynewprogram() {
    resetdialectprogram();
    setncunits();
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void burnystartvalues() { ncread.burny.lastarcG = 0; }

const interpentry burnyentry = {burnyblock, burnystartvalues, burnynewprogram,
                                [](int16_t inf) { return msg(97, 1, "Interp. ") + inttext(inf); }};

}  // namespace

ncblock readburnyblock(const std::string& line, int16_t lastarc) {
    return burnyreadblock(line, static_cast<int>(std::min<std::size_t>(line.size(), 32000)), cfg.absoluteoption != 0, *burnydwellletter(), lastarc);
}

void interpburny(int16_t inf) {
    runinterp(burnyentry, inf);
    ncread.burny.lastpoint = core.penpos;
}

}  // namespace cnc
