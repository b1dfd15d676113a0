// Autopath and Vision 1000 reader: 60-character blocks, one- and two-letter words, numbered
// subprograms called by Q3 words, marked text and value words kept for the builder.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "ncread/blockscan.h"
#include "ncread/ncblock.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "ui/listwindow.h"
#include "ui/numtext.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class autopathstep { next, end, error, done };

autopathcall& ac = ncread.autopathread.call;

bool autopathisletter(int c) { return (c >= 'A' && c <= 'Z') || c == '%'; }

// Reading a block. A word's address is one or two letters; the value after it is read by the
// row of its first letter. The scan takes the characters exactly as carrying the block out
// reads its addresses, so that each value is found where that step looks for it.
struct autopathscan {
    dialectscanpos pos;
    // The coordinate words being read: an address of two letters after them is read again from
    // its last letter, as many times as the runs of coordinates that meet it step back (two
    // after the end point of an arc, whose centre is looked for next).
    int backs = 0;
    int motion = 0;  // the motion code, from the blocks before until a G word sets it
};

enum class autopathaddress { word, none, fault };

autopathaddress autopathscanaddress(autopathscan& s, std::string& a) {
    a.clear();
    for (int k = 0; k < 2; ++k) {
        const int c = s.pos.next();
        if (s.pos.eob) break;
        if (c == '(') {
            s.pos.eob = true;
            break;
        }
        if (!autopathisletter(c)) {
            s.pos.back();
            return a.empty() ? autopathaddress::fault : autopathaddress::word;
        }
        a += static_cast<char>(c);
    }
    return a.empty() ? autopathaddress::none : autopathaddress::word;
}


// The next word of the block, its address read; false at the end or at a fault.
bool autopathscanword(autopathscan& s, ncblock& b, std::string& a) {
    return scanaddressword(s, b, a, [&s](std::string& read) { return autopathscanaddress(s, read) == autopathaddress::word; });
}

bool autopathscanreal(autopathscan& s, ncblock& b) {
    dialectscanreal(s.pos, numberrules{}, b.words.back());
    return b.words.back().fault.empty();
}

int32_t autopathscaninteger(autopathscan& s, ncword& w, int16_t width) {
    const int64_t v = dialectscaninteger(s.pos, width, w);
    w.integer = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    return w.integer;
}

// Reads the value of the block's last word; false ends the scan (the block ends there, or
// carrying it out stops at that word).
using autopathwordreader = bool (*)(autopathscan&, ncblock&);

template <int16_t width>
bool autopathscancode(autopathscan& s, ncblock& b) {
    autopathscaninteger(s, b.words.back(), width);
    return true;
}

// E, R and T: a digit or a sign must follow, else the word is a fault and the scan goes on
// from there.
template <int16_t width>
bool autopathscanvalue(autopathscan& s, ncblock& b) {
    const int c = s.pos.next();
    const bool empty = s.pos.eob || !((c >= '0' && c <= '9') || c == '+' || c == '-');
    s.pos.back();
    ncword& w = b.words.back();
    if (empty) {
        w.end = static_cast<int16_t>(s.pos.p);
        w.fault = msg(95, 12, "number expected");
        return true;
    }
    autopathscaninteger(s, w, width);
    return true;
}

bool autopathscancoordinate(autopathscan& s, ncblock& b) {
    const char c = b.words.back().letter;
    if (!autopathscanreal(s, b)) return false;
    s.backs = c == 'I' || c == 'J' ? 1 : s.motion == 2 || s.motion == 3 ? 2 : 1;
    return true;
}

// The word `letter` that must follow, and its real value.
bool autopathscanletter(autopathscan& s, ncblock& b, const char* letter) {
    std::string a;
    if (!autopathscanword(s, b, a) || a != letter) return false;
    return autopathscanreal(s, b);
}

// A G word takes the words its code reads: a dwell's time, the D after G41 and G42 (any other
// word there is read again from its last letter), a text's height or angle, and the
// coordinates of an arc or a preset.
bool autopathscanG(autopathscan& s, ncblock& b) {
    int32_t g = autopathscaninteger(s, b.words.back(), 3);
    if (g > 100) g -= 100;
    if (g >= 0 && g <= 4) s.motion = g;
    switch (g) {
        case 2:
        case 3: s.backs = 2; return true;
        case 92:
        case 98: s.backs = 1; return true;
        case 4: return autopathscanletter(s, b, "F");
        case 81:
        case 82: return autopathscanletter(s, b, "D");
        case 41:
        case 42: {
            std::string a;
            const int at = s.pos.p;
            if (autopathscanaddress(s, a) != autopathaddress::word) return false;
            if (a == "D") {
                pushaddressword(b, a, at, s.pos.p);
                return autopathscanreal(s, b);
            }
            if (s.pos.eob) return false;
            s.pos.back();
            return true;
        }
        default: return true;
    }
}

// Q3, the subprogram's number and the count of runs: the two fields after the first are words
// without a letter. The call ends the block.
bool autopathscanQ(autopathscan& s, ncblock& b) {
    if (autopathscaninteger(s, b.words.back(), 1) != 3) return false;
    for (const int16_t width : {3, 2}) {
        ncword w;
        w.at = static_cast<int16_t>(s.pos.p);
        autopathscaninteger(s, w, width);
        b.words.push_back(w);
    }
    return false;
}

bool autopathscanvaluereal(autopathscan& s, ncblock& b) {
    autopathscanreal(s, b);
    return b.words.back().fault.empty();
}

constexpr lettertable<autopathwordreader> autopathletters = [] {
    lettertable<autopathwordreader> t;
    t.set("G", autopathscanG);
    t.set("M", autopathscancode<2>);
    t.set("XYAIJ", autopathscancoordinate);
    t.set("FCHKLS", autopathscanvaluereal);
    t.set("E", autopathscanvalue<3>);
    t.set("R", autopathscanvalue<4>);
    t.set("T", autopathscanvalue<2>);
    t.set("Q", autopathscanQ);
    return t;
}();

// The value words of two letters: angles and heights kept for the builder.
bool autopathpairword(const std::string& a) {
    static const char* const pairs[] = {"AL", "AR", "HL", "HR", "KL", "KC", "KR"};
    for (const char* v : pairs)
        if (a == v) return true;
    return false;
}

// The block (its blanks taken out) as words; `motion`: the motion code of the blocks before.
void autopathreadblock(ncblock& b, const std::string& line, int limit, int motion) {
    b.clear();
    b.line = line;
    autopathscan s;
    s.pos.text = b.line;
    s.pos.limit = limit;
    s.motion = motion;
    std::string a;
    if (!autopathscanword(s, b, a)) return;
    // A block number only as the first word.
    if (a == "N") {
        autopathscaninteger(s, b.words.back(), 4);
        if (s.pos.eob || !autopathscanword(s, b, a)) return;
    }
    for (;;) {
        autopathwordreader r = nullptr;
        if (a.size() == 1) r = autopathletters[static_cast<unsigned char>(a[0])];
        else if (autopathpairword(a)) r = autopathscanvaluereal;
        if (!r || !r(s, b) || s.pos.eob) return;
        if (!autopathscanword(s, b, a)) return;
    }
}

ncblock autopathreadblock(const std::string& line, int limit, int motion) {
    ncblock b;
    autopathreadblock(b, line, limit, motion);
    return b;
}

// Carrying a block out: the addresses are read where they stand, so each message points
// where it always has, and each value is the block's word there.

// The scan position after a word's value, or at the fault that stopped it. A value read after
// an address the end of the block cut short ("G(") leaves the end flag as it found it.
void autopathafter(const ncword& w, bool keepend = true) {
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    ncread.ncr.instrpos = w.end;
    ncread.ncr.endofblock = static_cast<int16_t>(w.end > limit || (keepend && ncread.ncr.endofblock) ? 1 : 0);
    ncread.ncr.curchar = w.end > limit || w.end < 1 ? 0 : static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(w.end - 1)]);
}

const ncword& autopathmissing() {
    static const ncword missing = [] {
        ncword w;
        w.fault = msg(95, 12, "number expected");
        return w;
    }();
    return missing;
}

// The word whose address was read last.
const ncword& autopathword() {
    for (const ncword& w : ncread.autopathread.read.words)
        if (w.letter && w.at == ncread.autopathread.wordat) return w;
    return autopathmissing();
}

// The `k`th field after the word whose address was read last.
const ncword& autopathfield(int k) {
    const auto& words = ncread.autopathread.read.words;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].letter && words[i].at == ncread.autopathread.wordat)
            return i + static_cast<std::size_t>(k) < words.size() ? words[i + static_cast<std::size_t>(k)] : autopathmissing();
    return autopathmissing();
}

// Reads a word of up to two letters; false at the end of the block or on a fault (reported).
bool autopathreadword() {
    ncread.autopathread.wordat = ncread.ncr.instrpos;
    ncread.ncr.wordletter.clear();
    for (int k = 0; k < 2; ++k) {
        readblockchar(nullptr);
        if (ncread.ncr.endofblock) return !ncread.ncr.wordletter.empty();
        if (ncread.ncr.curchar == '(') {
            ncread.ncr.endofblock = 1;
            return !ncread.ncr.wordletter.empty();
        }
        if (!autopathisletter(ncread.ncr.curchar)) {
            stepbackchar();
            if (ncread.ncr.wordletter.empty()) {
                ac.scannererror = true;
                ncerror(msg(95, 10, "Address ?"));
                return false;
            }
            return true;
        }
        ncread.ncr.wordletter += static_cast<char>(ncread.ncr.curchar);
    }
    return true;
}

void giveback() { stepbackchar(); }

bool autopathrealnumber(bool inch = true) {
    const ncword& w = autopathword();
    autopathafter(w);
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

// An integer field of the word: the value after its address (0), or a further field.
int16_t autopathinteger(int field = 0) {
    const ncword& w = field ? autopathfield(field) : autopathword();
    autopathafter(w);
    ncread.ncr.maxdigits = 0;
    ncread.ncr.wordint = w.integer;
    return static_cast<int16_t>(ncread.ncr.wordint);
}

// The letter value: the word must be `letter`, then a real number.
bool lettervalue(const char* letter, bool inch = true) {
    if (!autopathreadword() || ncread.ncr.wordletter != letter) {
        if (!core.statusflag) ncerror(std::string(letter) + msg(95, 14, " expected "));
        return false;
    }
    return autopathrealnumber(inch);
}


// A run of X and Y (A counts as Y) words; the word that ends it is given back.
bool xyrun() {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        if (!autopathreadword()) return !core.statusflag;
        const std::string w = ncread.ncr.wordletter;
        if (w != "X" && w != "Y" && w != "A") {
            giveback();
            return true;
        }
        if (!autopathrealnumber()) return false;
        placeaxis(w == "X", ncread.ncr.wordreal, ncread.ncr.wordX, ncread.ncr.wordY);
    }
}

bool ijrun() {
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    for (;;) {
        if (!autopathreadword()) return !core.statusflag;
        const std::string w = ncread.ncr.wordletter;
        if (w != "I" && w != "J") {
            giveback();
            return true;
        }
        if (!autopathrealnumber()) return false;
        placeaxis(w == "I", ncread.ncr.wordreal, ncread.ncr.wordI, ncread.ncr.wordJ);
    }
}

autopathstep autopathmove(bool arc) {
    if (arc) core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!xyrun()) return autopathstep::error;
    if (arc) {
        if (!ijrun()) return autopathstep::error;
        ncread.ncr.arcflag = 1;
    }
    ac.motion = true;
    dialectmove m = wordsmove(arc);
    m.centreorigin = true;
    m.centreabsolute = true;
    if (!handdialectmove(m) && !ncread.ncr.pendingreport) return autopathstep::error;
    return autopathstep::next;
}

void drawlabel() {
    if (!ac.labelpending) return;
    ac.labelpending = false;
    core.enttext = ac.label;
    gio(4);
    ac.label.clear();
}

void selecttextprocess() {
    if (processclassof(nc.currentprocess) == 6) return;
    for (int16_t p = 1; p <= processtablesize; ++p) {
        if (processclassof(p) == 6) {
            takeread(&readhandover::process, p);
            ncread.ncr.selprocess = p;
            return;
        }
    }
}

void autopathgbuild() {
    ncread.ncr.wordletter = "G";
    buildfromread(3);
}

void autopathunitchange(int16_t inch) {
    ncread.modals[6] = inch;
    ncread.modals[14] = 0;
    setncunits();
    if (ncread.ncr.INF == 1 && !gfx.plotsuppress) handoff(ltpen);
}

autopathstep preset() {
    if (!xyrun()) return autopathstep::error;
    presetorigin({ncread.ncr.wordX, ncread.ncr.wordY});
    if (ncread.modals[5] != 0) ncerror(msg(95, 13, "Position Preset while Kerf ON"));
    return autopathstep::next;
}

autopathstep autopathgword() {
    if (ac.motion) {
        ncerror(msg(95, 4, "G scan ended"));
        return autopathstep::error;
    }
    int16_t g = autopathinteger();
    if (g > 100) g = static_cast<int16_t>(g - 100);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    switch (g) {
        case 0:
        case 1:
            ncread.modals[1] = g;
            ac.motion = true;
            return autopathstep::next;
        case 2:
        case 3:
            ncread.modals[1] = g;
            return autopathmove(true);
        case 4: {
            ncread.modals[1] = 4;
            ac.motion = true;
            if (!lettervalue("F", false)) return autopathstep::error;
            takeread(&readhandover::dwell, ncread.ncr.wordreal);
            autopathgbuild();
            return autopathstep::next;
        }
        case 40:
            ncread.modals[5] = 0;
            autopathgbuild();
            return autopathstep::next;
        case 41:
        case 42:
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            if (autopathreadword() && ncread.ncr.wordletter == "D") {
                if (!autopathrealnumber()) return autopathstep::error;
                ncread.ncr.kerfvalue = ncread.ncr.wordreal / 2;
            } else {
                if (core.statusflag) return autopathstep::error;
                ncread.ncr.kerfvalue = 0;
                if (!ncread.ncr.endofblock) giveback();
            }
            autopathgbuild();
            return autopathstep::next;
        case 70: autopathunitchange(1); return autopathstep::next;
        case 71: autopathunitchange(0); return autopathstep::next;
        case 80:
            selecttextprocess();
            ncread.autopathread.textmode = 1;
            autopathgbuild();
            return autopathstep::next;
        case 81:
            selecttextprocess();
            if (!lettervalue("D")) return autopathstep::error;
            ncread.autopathread.textheight = ncread.ncr.wordreal > core.tolerance ? ncread.ncr.wordreal : 0;
            autopathgbuild();
            return autopathstep::next;
        case 82: {
            selecttextprocess();
            if (!lettervalue("D", false)) return autopathstep::error;
            float a = ncread.ncr.wordreal * core.degree;
            if (ncread.ncr.translating && ncread.ncr.nestpartmode) {
                core.anglereg = a + gfx.plotangle * core.degree;
                calcangle(5);
                a = core.anglereg;
            }
            ncread.autopathread.textangle = a;
            autopathgbuild();
            return autopathstep::next;
        }
        case 90: ncread.modals[7] = 1; return autopathstep::next;
        case 91: ncread.modals[7] = 0; return autopathstep::next;
        case 92:
        case 98: return preset();
        case 99: ncread.modals[14] = 0; return autopathstep::next;
        default: ncerror(msg(95, 5, "Unknown G ") + strwhole(g)); return autopathstep::error;
    }
}

// Jumps to `jumpline`; false (reported) beyond the program.
bool autopathjump() {
    if (ncread.ncr.linesource != 1) {
        jumptoline();
        return core.statusflag == 0;
    }
    const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
    if (ncread.ncr.jumpline < 1 || ncread.ncr.jumpline > limit + 1) {
        ncerror(msg(15, 6, "Line ") + strwhole(ncread.ncr.jumpline) + msg(33, 109, " not found"));
        return false;
    }
    ncread.ncr.NL = ncread.ncr.jumpline;
    return true;
}

int32_t startline(int16_t sub) {
    for (int k = 1; k <= ncread.ncr.subcount && k <= 20; ++k)
        if (ncread.autopathread.subnumbers[static_cast<size_t>(k)] == sub) return ncread.ncr.sublines[static_cast<size_t>(k)];
    return 0;
}

// After a call or a repeat, characters left in the block are an error.
autopathstep aftercall() {
    readblockchar(nullptr);
    if (!ncread.ncr.endofblock) stepbackchar();
    return autopathstep::end;
}

autopathstep autopathsubcall() {
    if (autopathinteger() != 3) {
        ncerror(msg(95, 22, "Q3 expected"));
        return autopathstep::error;
    }
    const int16_t sub = autopathinteger(1);
    int16_t runs = autopathinteger(2);
    if (runs == 0) runs = 1;
    ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth + 1);
    if (ncread.ncr.subdepth > 4) {
        ncread.ncr.subdepth = 4;
        ncread.ncr.programend = 1;
        ncerror(msg(95, 21, "Stack overflow"));
        return autopathstep::error;
    }
    ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
    f.returnline = ncread.ncr.NL;
    f.repeats = ncread.ncr.repeatcount;
    f.sub = ncread.ncr.cursub;
    ncread.ncr.cursub = sub;
    ncread.ncr.repeatcount = runs;
    ncread.ncr.jumpline = startline(sub);
    if (ncread.ncr.jumpline == 0) {
        // The level is not entered: a later M2 must not return to it.
        ncread.ncr.cursub = f.sub;
        ncread.ncr.repeatcount = f.repeats;
        ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth - 1);
        ncerror(msg(95, 23, "Subroutine undef"));
        return autopathstep::error;
    }
    if (!autopathjump()) return autopathstep::error;
    return aftercall();
}

// M2 inside a subprogram: repeat the body or return after the call.
autopathstep endbody() {
    ncread.ncr.repeatcount = static_cast<int16_t>(ncread.ncr.repeatcount - 1);
    if (ncread.ncr.repeatcount > 0) {
        if (!autopathjump()) return autopathstep::error;
        return aftercall();
    }
    for (int guard = 0; guard < 5; ++guard) {
        if (ncread.ncr.subdepth <= 0) {
            ncerror(msg(95, 18, "M2 needs 3 digit program number"));
            return autopathstep::error;
        }
        const ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
        ncread.ncr.jumpline = f.returnline;
        ncread.ncr.repeatcount = f.repeats;
        ncread.ncr.cursub = f.sub;
        ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth - 1);
        if (!(ncread.ncr.cursub != 0 && ncread.ncr.repeatcount == 0)) break;
    }
    const bool ok = autopathjump();
    if (ncread.ncr.cursub != 0) {
        ncread.ncr.jumpline = startline(ncread.ncr.cursub);
        if (ncread.ncr.jumpline == 0) {
            core.qntext = msg(95, 19, "No subroutine ") + strwhole(ncread.ncr.cursub);
            qn(7);
        }
    }
    return ok ? autopathstep::done : autopathstep::error;
}

autopathstep autopathmword() {
    const int16_t m = autopathinteger();
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.checkword = "M";
    checkncword();
    auto build = [&] {
        ncread.ncr.wordletter = "M";
        ncread.ncr.wordint = m;
        builderstep();
    };
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
        build();
        return autopathstep::next;
    }
    const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
    switch (m) {
        case 0:
        case 1:
            countncerror(ncread.ncr.stopcount);
            if (!gfx.plotsuppress) {
                gfx.markerkind = 9;
                gio(21);
            }
            break;
        case 2:
            if (ncread.ncr.subdepth > 0) return endbody();
            if (ncread.ncr.nestpartmode) return autopathstep::next;
            ncread.ncr.programend = 1;
            break;
        case 9: ncread.modals[9] = 0; break;
        case 10:
        case 11:
        case 12:
        case 13:
            if (!marked) {
                if (m == 10) ncread.modals[11] = 1;
                else if (m == 11) ncread.modals[12] = 1;
                else if (m == 12) ncread.modals[10] = 1;
                else ncread.modals[10] = ncread.modals[11] = ncread.modals[12] = 0;
            }
            return autopathstep::next;
        case 17:
        case 18: ncread.modals[17] = static_cast<int16_t>(m == 17 ? 1 : 0); break;
        default:
            if (!((m >= 1 && m <= 86) || (m >= 96 && m <= 99))) ncerror(msg(95, 9, "Illegal M ") + strwhole(m));
            break;
    }
    build();
    return autopathstep::next;
}

// Value words: stored for the builder.
autopathstep valueword(const std::string& w) {
    if (w == "E" || w == "R" || w == "T") {
        const ncword& word = autopathword();
        int16_t v = 0;
        if (!word.fault.empty()) {
            // The look for a digit has stepped back: the end flag is clear.
            autopathafter(word, false);
            ncread.ncr.endofblock = 0;
            ncerror(word.fault);
        } else {
            v = autopathinteger();
        }
        (w == "E" ? ncread.autopathread.wordE : w == "R" ? ncread.autopathread.wordR : ncread.autopathread.wordT) = v;
        if (w == "T") {
            ncread.ncr.wordint = v;
            ncread.ncr.checkword = "T";
            checkncword();
        }
        ncread.ncr.wordletter = w;
        builderstep();
        return autopathstep::next;
    }
    // Where each value word is kept; angles are never converted from inches, and an angle or a
    // height is shown by the part.
    struct valuerow {
        const char* address;
        float autopathstate::*kept;
        bool angle, shown;
    };
    static constexpr valuerow rows[] = {
        {"F", nullptr, false, false},
        {"C", &autopathstate::wordC, true, false},
        {"AL", &autopathstate::wordAL, true, true},
        {"AR", &autopathstate::wordAR, true, true},
        {"HL", &autopathstate::wordHL, false, true},
        {"HR", &autopathstate::wordHR, false, true},
        {"KL", &autopathstate::wordKL, false, false},
        {"KC", &autopathstate::wordKC, false, false},
        {"KR", &autopathstate::wordKR, false, false},
        {"S", &autopathstate::wordS, false, false},
        {"L", &autopathstate::wordL, false, false},
    };
    const valuerow* row = &rows[std::size(rows) - 1];
    for (const valuerow& r : rows)
        if (w == r.address) row = &r;
    if (!autopathrealnumber(!row->angle)) return autopathstep::error;
    float v = ncread.ncr.wordreal;
    if (!row->kept) {
        takeread(&readhandover::feed, v);
    } else if (row->kept == &autopathstate::wordC) {
        if (ncread.ncr.translating && ncread.ncr.nestpartmode) v += gfx.plotangle;
        if (v > 360) v -= 360;
        else if (v < -360) v += 360;
        ncread.autopathread.wordC = v;
    } else {
        ncread.autopathread.*(row->kept) = v;
    }
    if (!gfx.plotsuppress && row->shown) {
        core.realreg = v;
        realtostr(3);
        ac.label = w + core.strreg;
        trimspaces(ac.label);
        ac.labelpending = true;
    }
    ncread.ncr.wordletter = w;
    ncread.ncr.wordreal = v;
    builderstep();
    return autopathstep::next;
}

autopathstep autopathrefused(int16_t kind) {
    addresserror(kind);
    reportncerror();
    return autopathstep::error;
}

autopathstep autopathmainnumber() {
    if (core.qntext.size() != 10) {
        ncerror(msg(95, 8, "Main program must be 9 digits"));
        return autopathstep::error;
    }
    return autopathstep::done;
}

// An X or Y word: a dwell's time (which must be an F), else a move.
autopathstep autopathXY() {
    giveback();
    if (ncread.modals[1] == 4) {
        ac.motion = true;
        if (!lettervalue("F", false)) return autopathstep::error;
        takeread(&readhandover::dwell, ncread.ncr.wordreal);
        autopathgbuild();
        return autopathstep::next;
    }
    return autopathmove(ncread.modals[1] == 2 || ncread.modals[1] == 3);
}

autopathstep autopathIJ() {
    if (ncread.modals[1] != 2 && ncread.modals[1] != 3) return autopathrefused(2);
    giveback();
    return autopathmove(true);
}

autopathstep autopathhandle() {
    const std::string w = ncread.ncr.wordletter;
    if (w.size() != 1) return autopathpairword(w) ? valueword(w) : autopathrefused(0);
    switch (w[0]) {
        case 'G': return autopathgword();
        case '%': return autopathmainnumber();
        case 'M': return autopathmword();
        case 'X':
        case 'Y': return autopathXY();
        case 'I':
        case 'J': return autopathIJ();
        case 'F':
        case 'C':
        case 'L':
        case 'S':
        case 'E':
        case 'R':
        case 'T': return valueword(w);
        case 'Q': return autopathsubcall();
        case 'B':
        case 'O':
        case 'P':
        case 'U':
        case 'V':
        case 'W':
        case 'Z': return autopathrefused(3);
        default: return autopathrefused(0);
    }
}

void autopathcopyblock(const std::string& autopathblock) { copyfaultyblock(autopathblock, ac.scannererror); }

// A block of digits only: a subprogram definition (3 digits) or a program number (9).
void programnumberline() {
    const std::size_t n = core.qntext.size();
    if (n == 9) return;
    if (n != 3) {
        ncerror(core.qntext + msg(95, 15, " must be 3 or 9 digits for subprogram"));
        return;
    }
    int16_t sub = static_cast<int16_t>(val(core.qntext));
    if (sub == 0) sub = 1;
    if (ncread.ncr.subcount >= 20) {
        core.qntext = msg(95, 16, "Maximum 20 subroutines");
        qn(7);
        return;
    }
    const bool used = startline(sub) != 0;
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount + 1);
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = ncread.ncr.NL;
    ncread.autopathread.subnumbers[static_cast<size_t>(ncread.ncr.subcount)] = sub;
    ncread.ncr.skipstate = 1;
    if (used) ncerror(msg(95, 17, "Sub number used"));
}

void marktext() {
    const std::string autopathblock = core.qntext;
    ncread.autopathread.textmode = 0;
    if (autopathblock.empty() || processclassof(ncread.ncr.selprocess) != 6) return;
    std::string text = autopathblock;
    bool both = false;
    if (ansilength(text) > 1 && text.front() == '(') {
        text.erase(0, 1);
        if (ansilength(text) > 1 && text.back() == ')') {
            text.pop_back();
            both = true;
        }
    }
    if (!both && gfx.plotsuppress) ncwarning(msg(95, 3, "String needs brackets"));
    const int16_t colour = nc.processcolour[static_cast<size_t>(ncread.ncr.selprocess)];
    if (colour != 0) ncread.autopathread.textcolour = colour;
    if (ncread.autopathread.textcolour == 0) ncread.autopathread.textcolour = 2;
    if (ncread.ncr.nestpartmode == 0 || ncread.ncr.translating) {
        core.enttext = text;
        core.textheight = ncread.autopathread.textheight;
        core.textangle = ncread.autopathread.textangle;
        settings.strokecolour = ncread.autopathread.textcolour;
        core.LT = lttext;
        plotncmove();
    }
    if (ncread.ncr.translating || (core.cadmode == 0 && nctools.converting)) {
        core.qntext = text;
        buildfromread(2);
    }
    core.statusflag = 0;
}

void autopathblock() {
    for (;;) {
        if (pointlikeprocess(nc.currentprocess)) takeread(&readhandover::process, 0);
        if (ncread.ncr.skipstate == 1) {
            if (holds(core.qntext, "M2") || holds(core.qntext, "M02")) ncread.ncr.skipstate = 0;
            return;
        }
        clearblockstate();
        ncread.ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32000));
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 60) {
            ncerror(msg(95, 2, ">60 Chars."));
            core.qntext.resize(60);
            continue;
        }
        break;
    }
    ac = autopathcall{};
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    if (ncread.autopathread.textmode) return marktext();
    bool digits = true;
    for (char c : core.qntext) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (digits) return programnumberline();
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    std::string& autopathblock = ncread.autopathread.block;
    autopathblock = core.qntext;
    autopathreadblock(ncread.autopathread.read, core.qntext, std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size())), ncread.modals[1]);
    autopathstep s = autopathstep::next;
    bool first = true;
    for (;;) {
        if (!first && ncread.ncr.translating) takeread(&readhandover::movekind, 0);
        if (!autopathreadword()) {
            if (core.statusflag && ac.scannererror) return autopathcopyblock(autopathblock);
            if (first) return;
            break;
        }
        if (first && ncread.ncr.endofblock && ncread.ncr.wordletter.size() == core.qntext.size()) return;
        if (!first && core.statusflag) return;
        if (first && ncread.ncr.wordletter == "N") {
            first = false;
            autopathinteger();
            if (ncread.ncr.endofblock) return;
            continue;
        }
        first = false;
        const std::string w = ncread.ncr.wordletter;
        if (!(w == "G" || w == "X" || w == "Y" || w == "I" || w == "J")) drawlabel();
        s = autopathhandle();
        if (s == autopathstep::error) {
            if (ac.scannererror || core.statusflag) autopathcopyblock(autopathblock);
            return;
        }
        if (s == autopathstep::done) return;
        if (s == autopathstep::end) break;
        const std::string last = ncread.ncr.wordletter;
        if (!last.empty() && (last.back() == 'X' || last.back() == 'Y' || last.back() == 'I' || last.back() == 'J')) drawlabel();
        if (ncread.ncr.endofblock) break;
    }
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(95, 6, "Characters after end"));
}

void autopathnewprogram() {
    resetdialectprogram();
    setncunits();
    for (int k = 1; k <= 20; ++k) {
        ncread.ncr.sublines[static_cast<size_t>(k)] = 0;
        ncread.autopathread.subnumbers[static_cast<size_t>(k)] = 0;
    }
    ncread.ncr.subcount = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void autopathstartvalues() { ncread.autopathread.clearvalues(); }

const interpentry autopathentry = {autopathblock, autopathstartvalues, autopathnewprogram,
                                   [](int16_t inf) { return msg(95, 1, "Interp") + inttext(inf); }};

}  // namespace

ncblock readautopathblock(const std::string& line, int16_t motion) {
    return autopathreadblock(line, static_cast<int>(std::min<std::size_t>(line.size(), 32000)), motion);
}

void interpautopath(int16_t inf) { runinterp(autopathentry, inf); }

}  // namespace cnc
