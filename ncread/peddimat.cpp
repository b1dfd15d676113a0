// Peddimat reader: metric numbers in centimetres, inch numbers in inches, a legal-letter set
// with a GE variant, program numbers with R labels, and the pen shifted by the process's X offset.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/blockrun.h"
#include "ncread/blockscan.h"
#include "ncread/dialectblocks.h"
#include "ncread/dialectreaders.h"
#include "ncread/dialectscan.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

peddimatcall& pc = ncread.peddimat.call;

// Reading a block: a word at each letter, its value read by the letter's row of the table
// below. The scan stops at a word whose fault or whose code always ends the block.

// Where the scan of a block stands, the letters legal in the program and whether "/" skips
// the rest of the block (both set before the block), and where each letter was first met.
struct peddimatscan {
    dialectscanpos pos;
    const std::array<int16_t, 27>* legal = nullptr;
    bool slashskip = false;
    std::array<int16_t, 27> first{};
};

// A word that ends the letters of the block: a comment, a "%" or a "/" that skips the rest.
bool peddimatendmark(const ncword& w) { return w.letter == '(' || w.letter == '%' || w.letter == '/'; }

// The next letter as a word of the block (a "/" before it passed over); false at the end of the
// block, on an end mark or a letter that cannot be read.
bool peddimatscanletter(peddimatscan& s, ncblock& b) {
    for (;;) {
        if (s.pos.eob) return false;
        const int at = s.pos.p;
        const int c = s.pos.next();
        if (s.pos.eob) return false;
        if (c == '/' && !s.slashskip) continue;
        ncword w;
        w.at = static_cast<int16_t>(at);
        w.letter = static_cast<char>(c);
        w.end = static_cast<int16_t>(s.pos.p);
        if (c == '/' || c == '(' || c == '%') {
            b.words.push_back(w);
            return false;
        }
        // A letter that cannot be read is the block's fault, met at its last word.
        if (c != ':') {
            if (!(c >= 'A' && c <= 'Z') || !(*s.legal)[static_cast<size_t>(c - 64)]) {
                b.fault = msg(95, 10, "Address ?");
            } else {
                int16_t& first = s.first[static_cast<size_t>(c - 64)];
                if (c != 'G' && first != 0 && first != s.pos.p) b.fault = "REPEAT OF " + std::string(1, static_cast<char>(c)) + " ADDRESS ";
                if (first == 0) first = static_cast<int16_t>(s.pos.p);
            }
        }
        b.words.push_back(w);
        return b.fault.empty();
    }
}

// Reads the value after the letter of the block's last word; false stops the scan.
using peddimatwordreader = bool (*)(peddimatscan&, ncblock&);

// A length or a dwell as written: its scale is the program's unit when carried out.
bool peddimatreadreal(peddimatscan& s, ncblock& b) {
    ncword& w = b.words.back();
    dialectscanreal(s.pos, numberrules{}, w);
    return w.fault.empty();
}

template <int16_t width>
bool peddimatreadinteger(peddimatscan& s, ncblock& b) {
    scanwholeword(s.pos, b.words.back(), width);
    return true;
}

// Five-digit integer: four characters, then one more digit at ten times the first part.
bool peddimatreadfive(peddimatscan& s, ncblock& b) {
    ncword& w = b.words.back();
    scanwholeword(s.pos, w, 4);
    if (s.pos.eob) return true;
    const int c = s.pos.next();
    if (s.pos.eob) {
        w.end = static_cast<int16_t>(s.pos.p);
        return true;
    }
    if (!std::isdigit(c)) {
        s.pos.back();
        w.end = static_cast<int16_t>(s.pos.p);
        return true;
    }
    w.end = static_cast<int16_t>(s.pos.p);
    if (w.integer > 3200) {
        w.integer = 0;
        w.fault = msg(102, 7, "Integer > 32000.");
        return false;
    }
    w.integer = w.integer * 10 + (c - '0');
    return true;
}

// G41 and G42 take the next word: an offset D (a length), or anything else ends the block.
bool peddimatreadG(peddimatscan& s, ncblock& b) {
    scanwholeword(s.pos, b.words.back(), 2);
    const int32_t g = b.words.back().integer;
    if (g != 41 && g != 42) return true;
    if (!peddimatscanletter(s, b) || b.words.back().letter != 'D') return false;
    return peddimatreadreal(s, b);
}

constexpr lettertable<peddimatwordreader> peddimatletters = [] {
    lettertable<peddimatwordreader> t;
    t.set("XYZIJKU", peddimatreadreal);
    t.set("G", peddimatreadG);
    t.set("NOT:", peddimatreadinteger<4>);
    t.set("R", peddimatreadinteger<1>);
    t.set("MD", peddimatreadinteger<2>);
    t.set("F", peddimatreadfive);
    return t;
}();

// The next word and its value; false stops the scan.
bool peddimatscanword(peddimatscan& s, ncblock& b) {
    if (!peddimatscanletter(s, b)) return false;
    const peddimatwordreader r = peddimatletters[static_cast<unsigned char>(b.words.back().letter)];
    return !r || r(s, b);
}

// The block (its blanks taken out before any comment) as words.
void peddimatreadblock(ncblock& b, const std::string& line, int limit, const std::array<int16_t, 27>& legal, bool slashskip) {
    b.clear();
    b.line = line;
    peddimatscan s;
    s.pos.text = line;
    s.pos.limit = limit;
    s.legal = &legal;
    s.slashskip = slashskip;
    if (!peddimatscanword(s, b)) return;
    const char first = b.words.back().letter;
    if ((first == 'O' || first == ':') && !s.pos.eob) {
        // A program number and its label: the word after the label is passed over, its value
        // read as the next words.
        if (!peddimatscanletter(s, b) || b.words.back().letter != 'R') return;
        scanwholeword(s.pos, b.words.back(), 1);
        const int32_t r = b.words.back().integer;
        if (r < 0 || r > 9) return;
        if (!peddimatscanletter(s, b)) return;
    }
    while (peddimatscanword(s, b)) {
    }
}

ncblock peddimatreadblock(const std::string& line, int limit, const std::array<int16_t, 27>& legal, bool slashskip) {
    ncblock b;
    peddimatreadblock(b, line, limit, legal, slashskip);
    return b;
}

// Carrying a block out: the words in order, the scan position kept where reading them left
// it, so that each message points where it always has.
struct peddimatrun : blockrun {
    // The next letter; null at the end, on a comment or after a fault (reported).
    const ncword* letter() {
        ncread.ncr.wordletter.clear();
        took = false;
        if (ncread.ncr.endofblock) return nullptr;
        if (k >= b.words.size()) {
            ncread.ncr.instrpos = static_cast<int16_t>(std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size())) + 1);
            ncread.ncr.curchar = 0;
            ncread.ncr.endofblock = 1;
            return nullptr;
        }
        const ncword& w = take();
        took = true;
        if (peddimatendmark(w)) {
            ncread.ncr.endofblock = 1;
            return nullptr;
        }
        if (w.letter == ':') {
            ncread.ncr.wordletter = ":";
            return &w;
        }
        const bool legal = w.letter >= 'A' && w.letter <= 'Z' && ncread.ncr.legalletters[static_cast<size_t>(w.letter - 64)];
        if (legal) ncread.ncr.wordletter = w.letter;
        if (k == b.words.size() && !b.fault.empty()) {
            ncerror(b.fault);
            return nullptr;
        }
        // Where the letter was first met, which a repeat of it is told by.
        int16_t& first = ncread.ncr.letterpos[static_cast<size_t>(w.letter - 64)];
        if (first == 0) first = ncread.ncr.instrpos;
        return &w;
    }
};

bool ended() { return ncread.ncr.endofblock != 0; }

void pbuild() {
    if (ncread.ncr.nestpartmode == 1 && ncread.ncr.translating) buildfromread(3);
}

// Warnings of this dialect are only listed during the scaling pass, and then count.
void warning(const std::string& text) {
    if (!gfx.plotsuppress) return;
    uis.strreg2 = msg(102, 6, "? Warning ") + text;
    reportncerror();
}

int16_t peddimatinteger(const ncword& w) {
    scanafterword(w);
    ncread.ncr.maxdigits = 0;
    return static_cast<int16_t>(w.integer);
}

int32_t fivedigits(const ncword& w) {
    scanafterword(w);
    ncread.ncr.maxdigits = 0;
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return 0;
    }
    return w.integer;
}

// A metric program counts lengths in centimetres and an inch program in inches, as the
// builder writes them (the machine's output unit is 10 mm in metric and the inch in inch).
// A dwell (`seconds`) keeps the metric scale in both, so that it reads as the seconds written.
bool peddimatreal(const ncword& w, bool seconds = false) {
    scanafterword(w);
    if (!w.fault.empty()) {
        ncerror(w.fault);
        return false;
    }
    double v = w.number;
    if (!w.point) v /= readerresolution();
    v *= ncread.modals[6] && !seconds ? settings.inchfactor : 10.0;
    ncread.ncr.wordreal = static_cast<float>(v);
    return true;
}

// X and Y (Z counts as Y) words until another letter.
bool peddimatcoordinates(peddimatrun& r) {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        const ncword* w = r.letter();
        if (!w) return core.statusflag == 0;
        const char c = ncread.ncr.wordletter[0];
        if (c != 'X' && c != 'Y' && c != 'Z') {
            r.back();
            return true;
        }
        if (!peddimatreal(*w)) return false;
        (c == 'X' ? ncread.ncr.wordX : ncread.ncr.wordY) = ncread.ncr.wordreal;
    }
}

bool centre(peddimatrun& r) {
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    for (;;) {
        const ncword* w = r.letter();
        if (!w) return core.statusflag == 0;
        const char c = ncread.ncr.wordletter[0];
        if (c != 'I' && c != 'J' && c != 'K') {
            r.back();
            return true;
        }
        if (!peddimatreal(*w)) return false;
        const float v = ncread.ncr.wordreal;
        const bool isi = c == 'I';
        if (ncread.ncr.axisturn == 0) (isi ? ncread.ncr.wordI : ncread.ncr.wordJ) = v;
        else if (ncread.ncr.axisturn == 1) (isi ? ncread.ncr.wordJ : ncread.ncr.wordI) = isi ? -v : v;
        else (isi ? ncread.ncr.wordJ : ncread.ncr.wordI) = isi ? v : -v;
        pc.centreseen = true;
    }
}

bool radius(peddimatrun& r) {
    const ncword* w = r.letter();
    if (!w) return core.statusflag == 0;
    if (ncread.ncr.wordletter != "U") {
        r.back();
        return true;
    }
    if (!peddimatreal(*w)) return false;
    ncread.peddimat.arcradius = ncread.ncr.wordreal;
    pc.radiusgiven = true;
    return true;
}

void draw() {
    const bool shifted = core.LT == ltstraight || core.LT == ltarc;
    const int16_t kind = core.LT;
    if (shifted) shiftprocesspen(0);
    core.LT = kind;
    plotncmove();
    if (shifted) shiftprocesspen(1);
    if (ncread.ncr.pendingreport == 2) {
        ncread.ncr.pendingreport = 0;
        reportncerror();
    } else if (ncread.ncr.pendingreport) {
        ncread.ncr.pendingreport = 0;
        warning(uis.strreg2);
    }
}

void runmove(bool arc) {
    // Reading without drawing still advances the position: a program loaded as a part keeps
    // its geometry.
    const bool drawing = ncread.ncr.INF == 1;
    ncread.ncr.targetX = ncread.ncr.wordX;
    ncread.ncr.targetY = ncread.ncr.wordY;
    if (drawing) {
        core.LT = ltpen;
        draw();
    }
    ncread.ncr.centreI = ncread.ncr.wordI;
    ncread.ncr.centreJ = ncread.ncr.wordJ;
    const bool absolute = ncread.modals[7] != 0;
    vector2 p{ncread.ncr.targetX, ncread.ncr.targetY};
    if (absolute && ncread.modals[14]) {
        p.x += ncread.ncr.originX;
        p.y += ncread.ncr.originY;
    }
    const bool turn = gfx.rotationon && ncread.ncr.nestpartmode;
    if (turn) p = {gfx.partmatrix.m11 * p.x + gfx.partmatrix.m12 * p.y, gfx.partmatrix.m21 * p.x + gfx.partmatrix.m22 * p.y};
    if (absolute) {
        if (ncread.ncr.nestpartmode) {
            p.x += ncread.ncr.partoffsetX;
            p.y += ncread.ncr.partoffsetY;
        }
        p.x -= core.penpos.x;
        p.y -= core.penpos.y;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9f || std::fabs(p.y) > 1e9f) {
        ncerror("Number out of range");
        return;
    }
    core.preg = p;
    ncread.ncr.wordletter = "G";
    if (!arc) {
        ncread.ncr.Gcode = static_cast<int16_t>(ncread.modals[1] == 0 ? 0 : 1);
        takeread(&readhandover::movekind, 2);
        pbuild();
        core.LT = ltstraight;
    } else {
        ncread.ncr.Gcode = static_cast<int16_t>(ncread.modals[1] == 2 ? 2 : 3);
        vector2 q{ncread.ncr.centreI, ncread.ncr.centreJ};
        if (turn && !pc.radiusgiven) q = {gfx.partmatrix.m11 * q.x + gfx.partmatrix.m12 * q.y, gfx.partmatrix.m21 * q.x + gfx.partmatrix.m22 * q.y};
        core.qreg = q;
        takeread(&readhandover::movekind, 5);
        pbuild();
        core.LT = ltarc;
    }
    if (drawing) draw();
    else addincrement();
}

bool straight(peddimatrun& r) {
    r.back();
    if (!peddimatcoordinates(r)) return false;
    runmove(false);
    return core.statusflag == 0;
}

bool arc(peddimatrun& r, bool atletter) {
    if (atletter) r.back();
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    pc.centreseen = pc.radiusgiven = false;
    if (!peddimatcoordinates(r) || !centre(r)) return false;
    if (!pc.centreseen && !radius(r)) return false;
    ncread.ncr.arcflag = 1;
    runmove(true);
    return core.statusflag == 0;
}

bool dwell(peddimatrun& r) {
    ncread.modals[1] = 4;
    const ncword* w = r.letter();
    if (!w || ncread.ncr.wordletter != "X") {
        if (!core.statusflag) ncerror("X EXPECTED");
        return false;
    }
    if (!peddimatreal(*w, true)) return false;
    const float t = ncread.ncr.wordreal / (10 * readerresolution());
    takeread(&readhandover::dwell, t);
    if (t > 120) warning("LONG DELAY " + strsingle(t) + " SECONDS");
    else if (t < 0) {
        ncerror("NEGATIVE DELAY.");
        return false;
    }
    return core.statusflag == 0;
}

bool compensation(peddimatrun& r) {
    const ncword* w = r.letter();
    if (!w) {
        if (core.statusflag) return false;
    }
    if (ncread.ncr.wordletter == "D") {
        if (!peddimatreal(*w)) return false;
        ncread.ncr.kerfvalue = ncread.ncr.wordreal;
        ncread.ncr.blockendflag = 0;
        ncread.ncr.wordletter = "G";
        buildfromread(3);
        pc.direct = true;
        return true;
    }
    ncread.ncr.kerfvalue = 0;
    ncread.ncr.wordletter = "G";
    buildfromread(3);
    ncread.ncr.endofblock = 1;
    pc.direct = true;
    return true;
}

bool peddimatgword(peddimatrun& r, const ncword& w) {
    const int16_t g = peddimatinteger(w);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    switch (g) {
        case 0:
        case 1:
            ncread.modals[1] = g;
            core.ic = 0;
            pc.wordgroup = 1;
            return true;
        case 2:
        case 3:
            ncread.modals[1] = g;
            pc.wordgroup = 1;
            return arc(r, false);
        case 4: pc.wordgroup = 10; return dwell(r);
        case 40:
            ncread.modals[5] = 0;
            pc.wordgroup = 7;
            return true;
        case 41:
        case 42:
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            pc.pendingcomp = g;
            pc.wordgroup = 7;
            return compensation(r);
        case 64: return true;
        case 70:
        case 71:
            ncread.modals[6] = static_cast<int16_t>(g == 70 ? 1 : 0);
            setncunits();
            return true;
        case 90:
        case 91:
            ncread.modals[7] = static_cast<int16_t>(g == 90 ? 1 : 0);
            pc.wordgroup = 3;
            return true;
        // The builder writes its origin preset as G50: the same preset as G92.
        case 50:
        case 92:
            pc.wordgroup = 10;
            if (!peddimatcoordinates(r)) return false;
            ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
            ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
            ncread.modals[14] = 1;
            return true;
        default: ncerror(msg(102, 4, "Unknown G Code ") + strwhole(g)); return false;
    }
}

void peddimatmword(const ncword& w) {
    const int16_t m = peddimatinteger(w);
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.checkword = "M";
    checkncword();
    pc.direct = true;
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else {
        const bool accepted = m == 0 || m == 2 || (m >= 22 && m <= 25) || m == 30 || (m >= 51 && m <= 53) || m == 55 ||
                              m == 56 || m == 58 || m == 59 || (m >= 80 && m <= 83) || (m >= 90 && m <= 92);
        const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
        if (!accepted && !marked) {
            const std::string kept = core.qntext;
            core.qntext = msg(95, 9, "Illegal M ") + strwhole(m);
            qn(5);
            core.qntext = kept;
        }
    }
    ncread.ncr.wordletter = "M";
    ncread.ncr.wordint = m;
    pbuild();
}

// D word outside G41 and G42: a cutter offset number.
bool offsetword(const ncword& w) {
    if (pc.pendingcomp == 0) ncerror("G40 OR G42 REQUIRED");
    const int16_t d = peddimatinteger(w);
    if (d > 32) {
        ncerror("OFFSET # >32");
        pc.direct = true;
        return false;
    }
    ncread.peddimat.offsetno = d;
    ncread.ncr.Gcode = pc.pendingcomp;
    ncread.ncr.wordletter = "G";
    pc.wordgroup = 7;
    return core.statusflag == 0;
}

// One word; false ends the block.
bool peddimatdispatch(peddimatrun& r, const ncword& w) {
    const char c = ncread.ncr.wordletter[0];
    switch (c) {
        case 'G': return peddimatgword(r, w);
        case 'X':
        case 'Y':
        case 'Z':
            if (c == 'Z' && !settings.gecontroller) break;
            if (ncread.modals[1] == 4) {
                r.back();
                return dwell(r);
            }
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return arc(r, true);
            return straight(r);
        case 'T':
            if (!settings.gecontroller) break;
            ncread.peddimat.wordT = peddimatinteger(w);
            ncread.ncr.wordint = ncread.peddimat.wordT;
            ncread.ncr.wordletter = "T";
            ncread.ncr.checkword = "T";
            checkncword();
            builderstep();
            pc.direct = true;
            return true;
        case 'I':
        case 'J':
        case 'U':
        case 'K':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return arc(r, true);
            ncerror(msg(102, 3, "Unexpected address"));
            return false;
        case 'F': {
            const int32_t f = fivedigits(w);
            takeread(&readhandover::feed, static_cast<float>(f));
            ncread.ncr.wordletter = "F";
            pbuild();
            pc.direct = true;
            return core.statusflag == 0;
        }
        case 'M': peddimatmword(w); return true;
        case 'D': return offsetword(w);
        default: break;
    }
    ncerror(msg(102, 2, "Unknown Address"));
    return false;
}

// The label after a program number: R and one digit.
bool peddimatlabel(peddimatrun& r) {
    const ncword* w = r.letter();
    if (!w || ncread.ncr.wordletter != "R") {
        if (!core.statusflag) ncerror("MISSING R LABEL");
        return false;
    }
    const int16_t label = peddimatinteger(*w);
    // A signed label has no entry: the table starts at R0.
    if (label < 0 || label > 9) {
        ncerror("R LABEL OUT OF RANGE");
        return false;
    }
    int32_t& entry = ncread.ncr.sublines[static_cast<size_t>(label + 1)];
    if (entry != 0) warning(msg(102, 9, "subroutine name already used"));
    entry = ncread.ncr.NL;
    ncread.ncr.skipstate = 1;
    pc.labelreturn = true;
    return true;
}

// The end of the block; true when the label step takes the reading back to the words.
bool peddimatendofblock() {
    if (core.statusflag || ncread.ncr.skipstate || ncread.modals[15]) {
        if (pc.labelreturn && !core.statusflag) {
            pc.labelreturn = false;
            ncread.ncr.skipstate = 0;
            return true;
        }
        return false;
    }
    if (ncread.ncr.INF == 1) {
        core.LT = ltpen;
        draw();
    }
    if (!ncread.ncr.endofblock) ncerror(msg(95, 6, "Characters after end"));
    else pbuild();
    if (pc.labelreturn) {
        pc.labelreturn = false;
        ncread.ncr.skipstate = 0;
        return true;
    }
    return false;
}

// The builder step after a word that did not take its own; modes and presets take none.
void afterword() {
    if (pc.direct || pc.wordgroup == 1) return;
    const int16_t g = ncread.ncr.Gcode;
    if (g == 50 || g == 90 || g == 91 || g == 92) return;
    ncread.ncr.wordletter = "G";
    pbuild();
}

void peddimatwords(peddimatrun& r) {
    for (int guard = 0; guard < 4; ++guard) {
        for (;;) {
            ncread.ncr.Gcode = -99;
            pc.wordgroup = 0;
            pc.direct = false;
            const ncword* w = r.letter();
            if (!w) break;
            if (ncread.ncr.skipstate) break;
            if (!peddimatdispatch(r, *w)) break;
            afterword();
        }
        if (!peddimatendofblock()) return;
    }
}

// The words of a block carried out in order.
void peddimatexecute(const ncblock& b) {
    peddimatrun r{b};
    const ncword* first = r.letter();
    if (!first) {
        if (core.statusflag) return;
        if (ncread.ncr.translating && ncread.ncr.instrpos < ncread.ncr.blocklen) {
            const std::string kept = core.qntext;
            core.qntext = kept.substr(static_cast<std::size_t>(std::max<int16_t>(ncread.ncr.instrpos, 0)));
            if (ncread.ncr.nestpartmode == 1) buildfromread(2);
            core.qntext = kept;
        }
        peddimatendofblock();
        return;
    }
    const std::string letter = ncread.ncr.wordletter;
    if (letter == "N" || letter == "O" || letter == ":") {
        const int16_t n = peddimatinteger(*first);
        if (core.statusflag || ended()) return;
        if (letter == "N") {
            ncread.ncr.skipstate = 0;
        } else {
            ncread.ncr.progno = n;
            if (!peddimatlabel(r)) {
                peddimatendofblock();
                return;
            }
        }
        peddimatwords(r);
        return;
    }
    pc.direct = false;
    if (peddimatdispatch(r, *first)) {
        afterword();
        peddimatwords(r);
        return;
    }
    peddimatendofblock();
}

void peddimatblock() {
    for (;;) {
        if (pointlikeprocess(nc.currentprocess)) {
            takeread(&readhandover::process, 0);
            ncread.ncr.selprocess = 0;
        }
        ncread.ncr.instrpos = 0;
        core.statusflag = 0;
        ncread.ncr.endofblock = 0;
        ncread.ncr.arcflag = 0;
        ncread.ncr.pointseen = 0;
        ncread.ncr.mword = 0;
        takeread(&readhandover::dwell, 0);
        ncread.peddimat.offsetno = 0;
        uis.strreg2.clear();
        ncread.ncr.letterpos.fill(0);
        pc = peddimatcall{};
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 64) {
            ncerror(msg(102, 1, "> 64 Chars"));
            core.qntext.resize(64);
            continue;
        }
        break;
    }
    std::string clean;
    const std::size_t comment = core.qntext.find('(');
    for (std::size_t k = 0; k < core.qntext.size(); ++k) {
        if (k == comment) {
            clean += core.qntext.substr(k);
            break;
        }
        const unsigned char c = static_cast<unsigned char>(core.qntext[k]);
        if (c != 8 && c != 9 && c != 32 && c != 127) clean += static_cast<char>(c);
    }
    core.qntext = clean;
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    const std::string& line = core.qntext;  // reading changes nothing; the block keeps its own copy
    ncblocklease room(ncread.blockroom);
    peddimatreadblock(room.block(), line, std::min<int>(ncread.ncr.blocklen, static_cast<int>(line.size())), ncread.ncr.legalletters,
                      nctools.slashskip != 0);
    peddimatexecute(room.block());
}

void peddimatnewprogram() {
    takeread(&readhandover::process, 0);
    ncread.ncr.selprocess = 0;
    ncread.ncr.skipstate = 0;
    ncread.ncr.subdepth = 0;
    for (int k = 1; k <= modalcount; ++k) ncread.modals[k] = 0;
    setncunits();
    ncread.ncr.wordX = ncread.ncr.wordY = ncread.ncr.originX = ncread.ncr.originY = 0;
    ncread.ncr.cursub = 0;
    ncread.ncr.NL = 0;
    for (int k = 1; k <= 10; ++k) ncread.ncr.sublines[static_cast<size_t>(k)] = 0;
    ncread.ncr.progno = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

}  // namespace

void shiftprocesspen(int16_t direction) {
    const int16_t p = nc.currentprocess;
    if (p == 0 || !processexists(p)) return;
    const float offset = nc.processdialectvalue[static_cast<size_t>(p)];
    if (std::fabs(offset) < core.tolerance) return;
    if (direction == 0) {
        core.penpos.x -= offset;
        const vector2 p1 = core.preg, q1 = core.qreg;
        const int16_t dir = core.ic, kind = nc.movekind, lt = core.LT;
        core.LT = ltmovepen;
        plotncmove();
        core.preg = p1;
        core.qreg = q1;
        core.ic = dir;
        takeread(&readhandover::movekind, kind);
        core.LT = lt;
        setmovepen();
        return;
    }
    core.penpos.x += offset;
    core.LT = ltmovepen;
    plotncmove();
    setmovepen();
}

namespace {

// A call with 0 is taken quietly.
const interpentry peddimatentry = {peddimatblock, nullptr, peddimatnewprogram, [](int16_t inf) { return "INTERP" + strwhole(inf); }, true};

}  // namespace

ncblock readpeddimatblock(const std::string& line, const std::array<int16_t, 27>& legal, bool slashskip) {
    return peddimatreadblock(line, static_cast<int>(line.size()), legal, slashskip);
}

void interppeddimat(int16_t inf) { runinterp(peddimatentry, inf); }

}  // namespace cnc
