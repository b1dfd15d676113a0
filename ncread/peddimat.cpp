// Peddimat reader: metric numbers in centimetres, inch numbers in inches, a legal-letter set
// with a GE variant, program numbers with R labels, and the pen shifted by the process's X offset.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

peddimatcall& pc = ncread.peddimat.call;

bool ended() { return ncread.ncr.endofblock != 0; }

void peddimatnextchar() {
    if (ncread.ncr.endofblock) return;
    readblockchar(nullptr);
}

void pbuild() {
    if (ncread.ncr.nestpartmode == 1 && ncread.ncr.translating) buildfromread(3);
}

// Warnings of this dialect are only listed during the scaling pass, and then count.
void warning(const std::string& text) {
    if (!gfx.plotsuppress) return;
    uis.strreg2 = msg(102, 6, "? Warning ") + text;
    reportncerror();
}

// The next letter; false at the end, on a comment or after a fault (reported).
bool peddimatletter() {
    ncread.ncr.wordletter.clear();
    for (;;) {
        peddimatnextchar();
        if (ended()) return false;
        const int c = ncread.ncr.curchar;
        if (c == '/') {
            if (nctools.slashskip) {
                ncread.ncr.endofblock = 1;
                return false;
            }
            continue;
        }
        if (c == '(' || c == '%') {
            ncread.ncr.endofblock = 1;
            return false;
        }
        if (c == ':') {
            ncread.ncr.wordletter = ":";
            return true;
        }
        if (!(c >= 'A' && c <= 'Z') || !ncread.ncr.legalletters[static_cast<size_t>(c - 64)]) {
            ncerror(msg(95, 10, "Address ?"));
            return false;
        }
        ncread.ncr.wordletter = static_cast<char>(c);
        int16_t& first = ncread.ncr.letterpos[static_cast<size_t>(c - 64)];
        if (c != 'G' && first != 0 && first != ncread.ncr.instrpos) {
            ncerror("REPEAT OF " + ncread.ncr.wordletter + " ADDRESS ");
            return false;
        }
        if (first == 0) first = ncread.ncr.instrpos;
        return true;
    }
}

int16_t peddimatinteger(int16_t width) {
    const int64_t v = readncinteger(width);
    return static_cast<int16_t>(std::llabs(v) > 32766 ? 0 : v);
}

// Five-digit integer: four characters, then one more digit at ten times the first part.
int32_t fivedigits() {
    const int16_t first = peddimatinteger(4);
    peddimatnextchar();
    if (ended()) return first;
    if (!std::isdigit(ncread.ncr.curchar)) {
        stepbackchar();
        return first;
    }
    if (first > 3200) {
        ncerror(msg(102, 7, "Integer > 32000."));
        return 0;
    }
    return first * 10 + (ncread.ncr.curchar - '0');
}

// A metric program counts lengths in centimetres and an inch program in inches, as the
// builder writes them (the machine's output unit is 10 mm in metric and the inch in inch).
// A dwell (`seconds`) keeps the metric scale in both, so that it reads as the seconds written.
bool real(bool seconds = false) {
    const numberread n = readncnumber();
    if (!n.ok) return false;
    double v = n.value;
    if (!n.point) v /= readerresolution();
    v *= ncread.modals[6] && !seconds ? settings.inchfactor : 10.0;
    ncread.ncr.wordreal = static_cast<float>(v);
    return true;
}

// X and Y (Z counts as Y) words until another letter.
bool peddimatcoordinates() {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        if (!peddimatletter()) return core.statusflag == 0;
        const char c = ncread.ncr.wordletter[0];
        if (c != 'X' && c != 'Y' && c != 'Z') {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        (c == 'X' ? ncread.ncr.wordX : ncread.ncr.wordY) = ncread.ncr.wordreal;
    }
}

bool centre() {
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    for (;;) {
        if (!peddimatletter()) return core.statusflag == 0;
        const char c = ncread.ncr.wordletter[0];
        if (c != 'I' && c != 'J' && c != 'K') {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        const float v = ncread.ncr.wordreal;
        const bool isi = c == 'I';
        if (ncread.ncr.axisturn == 0) (isi ? ncread.ncr.wordI : ncread.ncr.wordJ) = v;
        else if (ncread.ncr.axisturn == 1) (isi ? ncread.ncr.wordJ : ncread.ncr.wordI) = isi ? -v : v;
        else (isi ? ncread.ncr.wordJ : ncread.ncr.wordI) = isi ? v : -v;
        pc.centreseen = true;
    }
}

bool radius() {
    if (!peddimatletter()) return core.statusflag == 0;
    if (ncread.ncr.wordletter != "U") {
        stepbackchar();
        return true;
    }
    if (!real()) return false;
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
        takeread({.movekind = 2});
        pbuild();
        core.LT = ltstraight;
    } else {
        ncread.ncr.Gcode = static_cast<int16_t>(ncread.modals[1] == 2 ? 2 : 3);
        vector2 q{ncread.ncr.centreI, ncread.ncr.centreJ};
        if (turn && !pc.radiusgiven) q = {gfx.partmatrix.m11 * q.x + gfx.partmatrix.m12 * q.y, gfx.partmatrix.m21 * q.x + gfx.partmatrix.m22 * q.y};
        core.qreg = q;
        takeread({.movekind = 5});
        pbuild();
        core.LT = ltarc;
    }
    if (drawing) draw();
    else addincrement();
}

bool straight() {
    stepbackchar();
    if (!peddimatcoordinates()) return false;
    runmove(false);
    return core.statusflag == 0;
}

bool arc(bool atletter) {
    if (atletter) stepbackchar();
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    pc.centreseen = pc.radiusgiven = false;
    if (!peddimatcoordinates() || !centre()) return false;
    if (!pc.centreseen && !radius()) return false;
    ncread.ncr.arcflag = 1;
    runmove(true);
    return core.statusflag == 0;
}

bool dwell() {
    ncread.modals[1] = 4;
    if (!peddimatletter() || ncread.ncr.wordletter != "X") {
        if (!core.statusflag) ncerror("X EXPECTED");
        return false;
    }
    if (!real(true)) return false;
    const float t = ncread.ncr.wordreal / (10 * readerresolution());
    takeread({.dwell = t});
    if (t > 120) warning("LONG DELAY " + strsingle(t) + " SECONDS");
    else if (t < 0) {
        ncerror("NEGATIVE DELAY.");
        return false;
    }
    return core.statusflag == 0;
}

bool compensation() {
    if (!peddimatletter()) {
        if (core.statusflag) return false;
    }
    if (ncread.ncr.wordletter == "D") {
        if (!real()) return false;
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

bool peddimatgword() {
    const int16_t g = peddimatinteger(2);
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
            return arc(false);
        case 4: pc.wordgroup = 10; return dwell();
        case 40:
            ncread.modals[5] = 0;
            pc.wordgroup = 7;
            return true;
        case 41:
        case 42:
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            pc.pendingcomp = g;
            pc.wordgroup = 7;
            return compensation();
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
            if (!peddimatcoordinates()) return false;
            ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
            ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
            ncread.modals[14] = 1;
            return true;
        default: ncerror(msg(102, 4, "Unknown G Code ") + numbertext(g)); return false;
    }
}

void peddimatmword() {
    const int16_t m = peddimatinteger(2);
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
            core.qntext = msg(95, 9, "Illegal M ") + numbertext(m);
            qn(5);
            core.qntext = kept;
        }
    }
    ncread.ncr.wordletter = "M";
    ncread.ncr.wordint = m;
    pbuild();
}

// D word outside G41 and G42: a cutter offset number.
bool offsetword() {
    if (pc.pendingcomp == 0) ncerror("G40 OR G42 REQUIRED");
    const int16_t d = peddimatinteger(2);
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
bool peddimatdispatch() {
    const char c = ncread.ncr.wordletter[0];
    switch (c) {
        case 'G': return peddimatgword();
        case 'X':
        case 'Y':
        case 'Z':
            if (c == 'Z' && !settings.gecontroller) break;
            if (ncread.modals[1] == 4) {
                stepbackchar();
                return dwell();
            }
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return arc(true);
            return straight();
        case 'T':
            if (!settings.gecontroller) break;
            ncread.peddimat.wordT = peddimatinteger(4);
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
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return arc(true);
            ncerror(msg(102, 3, "Unexpected address"));
            return false;
        case 'F':
            takeread({.feed = static_cast<float>(fivedigits())});
            ncread.ncr.wordletter = "F";
            pbuild();
            pc.direct = true;
            return core.statusflag == 0;
        case 'M': peddimatmword(); return true;
        case 'D': return offsetword();
        default: break;
    }
    ncerror(msg(102, 2, "Unknown Address"));
    return false;
}

// The label after a program number: R and one digit.
bool peddimatlabel() {
    if (!peddimatletter() || ncread.ncr.wordletter != "R") {
        if (!core.statusflag) ncerror("MISSING R LABEL");
        return false;
    }
    const int16_t r = peddimatinteger(1);
    // A signed label has no entry: the table starts at R0.
    if (r < 0 || r > 9) {
        ncerror("R LABEL OUT OF RANGE");
        return false;
    }
    int32_t& entry = ncread.ncr.sublines[static_cast<size_t>(r + 1)];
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

void peddimatwords() {
    for (int guard = 0; guard < 4; ++guard) {
        for (;;) {
            ncread.ncr.Gcode = -99;
            pc.wordgroup = 0;
            pc.direct = false;
            if (!peddimatletter()) break;
            if (ncread.ncr.skipstate) break;
            if (!peddimatdispatch()) break;
            afterword();
        }
        if (!peddimatendofblock()) return;
    }
}

void peddimatblock() {
    for (;;) {
        if (pointlikeprocess(nc.currentprocess)) {
            takeread({.process = 0});
            ncread.ncr.selprocess = 0;
        }
        ncread.ncr.instrpos = 0;
        core.statusflag = 0;
        ncread.ncr.endofblock = 0;
        ncread.ncr.arcflag = 0;
        ncread.ncr.pointseen = 0;
        ncread.ncr.mword = 0;
        takeread({.dwell = 0});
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
    if (!peddimatletter()) {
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
    const std::string first = ncread.ncr.wordletter;
    if (first == "N" || first == "O" || first == ":") {
        const int16_t n = peddimatinteger(4);
        if (core.statusflag || ended()) return;
        if (first == "N") {
            ncread.ncr.skipstate = 0;
        } else {
            ncread.ncr.progno = n;
            if (!peddimatlabel()) {
                peddimatendofblock();
                return;
            }
        }
        peddimatwords();
        return;
    }
    pc.direct = false;
    if (peddimatdispatch()) {
        afterword();
        peddimatwords();
        return;
    }
    peddimatendofblock();
}

void peddimatnewprogram() {
    takeread({.process = 0});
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
        takeread({.movekind = kind});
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
const interpentry peddimatentry = {peddimatblock, nullptr, peddimatnewprogram, [](int16_t inf) { return "INTERP" + numbertext(inf); }, true};

}  // namespace

void interppeddimat(int16_t inf) { runinterp(peddimatentry, inf); }

}  // namespace cnc
