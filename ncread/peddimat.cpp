// Peddimat reader: metric numbers in centimetres, inch numbers in inches, a legal-letter set
// with a GE variant, program numbers with R labels, and the pen shifted by the process's X offset.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

struct peddimatcall {
    int16_t pendingcomp = 0;
    int16_t wordgroup = 0;
    bool centreseen = false;
    bool radiusgiven = false;
    bool direct = false;      // the word did its own builder step
    bool labelreturn = false; // the label step comes back to the word loop once
};
peddimatcall pc;

bool ended() { return ncr.endofblock != 0; }

void nextchar() {
    if (ncr.endofblock) return;
    readblockchar(nullptr);
}

void pbuild() {
    if (ncr.nestpartmode == 1 && ncr.translating) buildnc(3);
}

// Warnings of this dialect are only listed during the scaling pass, and then count.
void warning(const std::string& text) {
    if (!scanpass) return;
    strreg2 = msg(102, 6, "? Warning ") + text;
    reportncerror();
}

// The next letter; false at the end, on a comment or after a fault (reported).
bool letter() {
    ncr.wordletter.clear();
    for (;;) {
        nextchar();
        if (ended()) return false;
        const int c = ncr.curchar;
        if (c == '/') {
            if (nctools.slashskip) {
                ncr.endofblock = 1;
                return false;
            }
            continue;
        }
        if (c == '(' || c == '%') {
            ncr.endofblock = 1;
            return false;
        }
        if (c == ':') {
            ncr.wordletter = ":";
            return true;
        }
        if (!(c >= 'A' && c <= 'Z') || !ncr.legalletters[static_cast<size_t>(c - 64)]) {
            ncerror(msg(95, 10, "Address ?"));
            return false;
        }
        ncr.wordletter = static_cast<char>(c);
        int16_t& first = ncr.letterpos[static_cast<size_t>(c - 64)];
        if (c != 'G' && first != 0 && first != ncr.instrpos) {
            ncerror("REPEAT OF " + ncr.wordletter + " ADDRESS ");
            return false;
        }
        if (first == 0) first = ncr.instrpos;
        return true;
    }
}

int16_t integer(int16_t width) {
    const int64_t v = readncinteger(width);
    return static_cast<int16_t>(std::llabs(v) > 32766 ? 0 : v);
}

// Five-digit integer: four characters, then one more digit at ten times the first part.
int32_t fivedigits() {
    const int16_t first = integer(4);
    nextchar();
    if (ended()) return first;
    if (!std::isdigit(ncr.curchar)) {
        stepbackchar();
        return first;
    }
    if (first > 3200) {
        ncerror(msg(102, 7, "Integer > 32000."));
        return 0;
    }
    return first * 10 + (ncr.curchar - '0');
}

// A metric program counts lengths in centimetres and an inch program in inches, as the
// builder writes them (the machine's output unit is 10 mm in metric and the inch in inch).
// A dwell (`seconds`) keeps the metric scale in both, so that it reads as the seconds written.
bool real(bool seconds = false) {
    const numberread n = readncnumber();
    if (!n.ok) return false;
    double v = n.value;
    if (!n.point) v /= readerresolution();
    v *= ncmodal[6] && !seconds ? inchfactor : 10.0;
    ncr.wordreal = static_cast<float>(v);
    return true;
}

// X and Y (Z counts as Y) words until another letter.
bool coordinates() {
    if (ncmodal[7] == 0) ncr.wordX = ncr.wordY = 0;
    for (;;) {
        if (!letter()) return statusflag == 0;
        const char c = ncr.wordletter[0];
        if (c != 'X' && c != 'Y' && c != 'Z') {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        (c == 'X' ? ncr.wordX : ncr.wordY) = ncr.wordreal;
    }
}

bool centre() {
    ncr.wordI = ncr.wordJ = 0;
    for (;;) {
        if (!letter()) return statusflag == 0;
        const char c = ncr.wordletter[0];
        if (c != 'I' && c != 'J' && c != 'K') {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        const float v = ncr.wordreal;
        const bool isi = c == 'I';
        if (ncr.axisturn == 0) (isi ? ncr.wordI : ncr.wordJ) = v;
        else if (ncr.axisturn == 1) (isi ? ncr.wordJ : ncr.wordI) = isi ? -v : v;
        else (isi ? ncr.wordJ : ncr.wordI) = isi ? v : -v;
        pc.centreseen = true;
    }
}

bool radius() {
    if (!letter()) return statusflag == 0;
    if (ncr.wordletter != "U") {
        stepbackchar();
        return true;
    }
    if (!real()) return false;
    peddimat.arcradius = ncr.wordreal;
    pc.radiusgiven = true;
    return true;
}

void draw() {
    const bool shifted = LT == ltstraight || LT == ltarc;
    const int16_t kind = LT;
    if (shifted) shiftprocesspen(0);
    LT = kind;
    plotncmove();
    if (shifted) shiftprocesspen(1);
    if (ncr.pendingreport == 2) {
        ncr.pendingreport = 0;
        reportncerror();
    } else if (ncr.pendingreport) {
        ncr.pendingreport = 0;
        warning(strreg2);
    }
}

void runmove(bool arc) {
    // Reading without drawing still advances the position: a program loaded as a part keeps
    // its geometry.
    const bool drawing = ncr.INF == 1;
    ncr.targetX = ncr.wordX;
    ncr.targetY = ncr.wordY;
    if (drawing) {
        LT = ltpen;
        draw();
    }
    ncr.centreI = ncr.wordI;
    ncr.centreJ = ncr.wordJ;
    const bool absolute = ncmodal[7] != 0;
    vector2 p{ncr.targetX, ncr.targetY};
    if (absolute && ncmodal[14]) {
        p.x += ncr.originX;
        p.y += ncr.originY;
    }
    const bool turn = rotationon && ncr.nestpartmode;
    if (turn) p = {partmatrix.m11 * p.x + partmatrix.m12 * p.y, partmatrix.m21 * p.x + partmatrix.m22 * p.y};
    if (absolute) {
        if (ncr.nestpartmode) {
            p.x += ncr.partoffsetX;
            p.y += ncr.partoffsetY;
        }
        p.x -= penpos.x;
        p.y -= penpos.y;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e9f || std::fabs(p.y) > 1e9f) {
        ncerror("Number out of range");
        return;
    }
    preg = p;
    ncr.wordletter = "G";
    if (!arc) {
        ncr.Gcode = static_cast<int16_t>(ncmodal[1] == 0 ? 0 : 1);
        movekind = 2;
        pbuild();
        LT = ltstraight;
    } else {
        ncr.Gcode = static_cast<int16_t>(ncmodal[1] == 2 ? 2 : 3);
        vector2 q{ncr.centreI, ncr.centreJ};
        if (turn && !pc.radiusgiven) q = {partmatrix.m11 * q.x + partmatrix.m12 * q.y, partmatrix.m21 * q.x + partmatrix.m22 * q.y};
        qreg = q;
        movekind = 5;
        pbuild();
        LT = ltarc;
    }
    if (drawing) draw();
    else addincrement();
}

bool straight() {
    stepbackchar();
    if (!coordinates()) return false;
    runmove(false);
    return statusflag == 0;
}

bool arc(bool atletter) {
    if (atletter) stepbackchar();
    ic = static_cast<int16_t>(ncmodal[1] == 2 ? -1 : 1);
    pc.centreseen = pc.radiusgiven = false;
    if (!coordinates() || !centre()) return false;
    if (!pc.centreseen && !radius()) return false;
    ncr.arcflag = 1;
    runmove(true);
    return statusflag == 0;
}

bool dwell() {
    ncmodal[1] = 4;
    if (!letter() || ncr.wordletter != "X") {
        if (!statusflag) ncerror("X EXPECTED");
        return false;
    }
    if (!real(true)) return false;
    const float t = ncr.wordreal / (10 * readerresolution());
    dwelltime = t;
    if (t > 120) warning("LONG DELAY " + strsingle(t) + " SECONDS");
    else if (t < 0) {
        ncerror("NEGATIVE DELAY.");
        return false;
    }
    return statusflag == 0;
}

bool compensation() {
    if (!letter()) {
        if (statusflag) return false;
    }
    if (ncr.wordletter == "D") {
        if (!real()) return false;
        ncr.kerfvalue = ncr.wordreal;
        ncr.blockendflag = 0;
        ncr.wordletter = "G";
        buildnc(3);
        pc.direct = true;
        return true;
    }
    ncr.kerfvalue = 0;
    ncr.wordletter = "G";
    buildnc(3);
    ncr.endofblock = 1;
    pc.direct = true;
    return true;
}

bool gword() {
    const int16_t g = integer(2);
    ncr.Gcode = g;
    ncr.checkword = "G";
    checkncword();
    switch (g) {
        case 0:
        case 1:
            ncmodal[1] = g;
            ic = 0;
            pc.wordgroup = 1;
            return true;
        case 2:
        case 3:
            ncmodal[1] = g;
            pc.wordgroup = 1;
            return arc(false);
        case 4: pc.wordgroup = 10; return dwell();
        case 40:
            ncmodal[5] = 0;
            pc.wordgroup = 7;
            return true;
        case 41:
        case 42:
            ncmodal[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            pc.pendingcomp = g;
            pc.wordgroup = 7;
            return compensation();
        case 64: return true;
        case 70:
        case 71:
            ncmodal[6] = static_cast<int16_t>(g == 70 ? 1 : 0);
            setncunits();
            return true;
        case 90:
        case 91:
            ncmodal[7] = static_cast<int16_t>(g == 90 ? 1 : 0);
            pc.wordgroup = 3;
            return true;
        // The builder writes its origin preset as G50: the same preset as G92.
        case 50:
        case 92:
            pc.wordgroup = 10;
            if (!coordinates()) return false;
            ncr.originX = penpos.x - ncr.wordX;
            ncr.originY = penpos.y - ncr.wordY;
            ncmodal[14] = 1;
            return true;
        default: ncerror(msg(102, 4, "Unknown G Code ") + numbertext(g)); return false;
    }
}

void mword() {
    const int16_t m = integer(2);
    ncr.mword = m;
    ncr.wordint = m;
    ncr.checkword = "M";
    checkncword();
    pc.direct = true;
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncmodal[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else {
        const bool accepted = m == 0 || m == 2 || (m >= 22 && m <= 25) || m == 30 || (m >= 51 && m <= 53) || m == 55 ||
                              m == 56 || m == 58 || m == 59 || (m >= 80 && m <= 83) || (m >= 90 && m <= 92);
        const bool marked = m >= 1 && m <= mcodecapacity && legalMcodes[static_cast<size_t>(m)] != 0;
        if (!accepted && !marked) {
            const std::string kept = qntext;
            qntext = msg(95, 9, "Illegal M ") + numbertext(m);
            qn(5);
            qntext = kept;
        }
    }
    ncr.wordletter = "M";
    ncr.wordint = m;
    pbuild();
}

// D word outside G41 and G42: a cutter offset number.
bool offsetword() {
    if (pc.pendingcomp == 0) ncerror("G40 OR G42 REQUIRED");
    const int16_t d = integer(2);
    if (d > 32) {
        ncerror("OFFSET # >32");
        pc.direct = true;
        return false;
    }
    peddimat.offsetno = d;
    ncr.Gcode = pc.pendingcomp;
    ncr.wordletter = "G";
    pc.wordgroup = 7;
    return statusflag == 0;
}

// One word; false ends the block.
bool dispatch() {
    const char c = ncr.wordletter[0];
    switch (c) {
        case 'G': return gword();
        case 'X':
        case 'Y':
        case 'Z':
            if (c == 'Z' && !gecontroller) break;
            if (ncmodal[1] == 4) {
                stepbackchar();
                return dwell();
            }
            if (ncmodal[1] == 2 || ncmodal[1] == 3) return arc(true);
            return straight();
        case 'T':
            if (!gecontroller) break;
            peddimat.wordT = integer(4);
            ncr.wordint = peddimat.wordT;
            ncr.wordletter = "T";
            ncr.checkword = "T";
            checkncword();
            builderstep();
            pc.direct = true;
            return true;
        case 'I':
        case 'J':
        case 'U':
        case 'K':
            if (ncmodal[1] == 2 || ncmodal[1] == 3) return arc(true);
            ncerror(msg(102, 3, "Unexpected address"));
            return false;
        case 'F':
            feedrate = static_cast<float>(fivedigits());
            ncr.wordletter = "F";
            pbuild();
            pc.direct = true;
            return statusflag == 0;
        case 'M': mword(); return true;
        case 'D': return offsetword();
        default: break;
    }
    ncerror(msg(102, 2, "Unknown Address"));
    return false;
}

// The label after a program number: R and one digit.
bool label() {
    if (!letter() || ncr.wordletter != "R") {
        if (!statusflag) ncerror("MISSING R LABEL");
        return false;
    }
    const int16_t r = integer(1);
    // A signed label has no entry: the table starts at R0.
    if (r < 0 || r > 9) {
        ncerror("R LABEL OUT OF RANGE");
        return false;
    }
    int32_t& entry = ncr.sublines[static_cast<size_t>(r + 1)];
    if (entry != 0) warning(msg(102, 9, "subroutine name already used"));
    entry = ncr.NL;
    ncr.skipstate = 1;
    pc.labelreturn = true;
    return true;
}

// The end of the block; true when the label step takes the reading back to the words.
bool endofblock() {
    if (statusflag || ncr.skipstate || ncmodal[15]) {
        if (pc.labelreturn && !statusflag) {
            pc.labelreturn = false;
            ncr.skipstate = 0;
            return true;
        }
        return false;
    }
    if (ncr.INF == 1) {
        LT = ltpen;
        draw();
    }
    if (!ncr.endofblock) ncerror(msg(95, 6, "Characters after end"));
    else pbuild();
    if (pc.labelreturn) {
        pc.labelreturn = false;
        ncr.skipstate = 0;
        return true;
    }
    return false;
}

// The builder step after a word that did not take its own; modes and presets take none.
void afterword() {
    if (pc.direct || pc.wordgroup == 1) return;
    const int16_t g = ncr.Gcode;
    if (g == 50 || g == 90 || g == 91 || g == 92) return;
    ncr.wordletter = "G";
    pbuild();
}

void words() {
    for (int guard = 0; guard < 4; ++guard) {
        for (;;) {
            ncr.Gcode = -99;
            pc.wordgroup = 0;
            pc.direct = false;
            if (!letter()) break;
            if (ncr.skipstate) break;
            if (!dispatch()) break;
            afterword();
        }
        if (!endofblock()) return;
    }
}

void block() {
    for (;;) {
        if (pointlikeprocess(currentprocess)) {
            currentprocess = 0;
            ncr.selprocess = 0;
        }
        ncr.instrpos = 0;
        statusflag = 0;
        ncr.endofblock = 0;
        ncr.arcflag = 0;
        ncr.pointseen = 0;
        ncr.mword = 0;
        dwelltime = 0;
        peddimat.offsetno = 0;
        strreg2.clear();
        ncr.letterpos.fill(0);
        pc = peddimatcall{};
        if (qntext.empty()) return;
        if (qntext.size() > 64) {
            ncerror(msg(102, 1, "> 64 Chars"));
            qntext.resize(64);
            continue;
        }
        break;
    }
    std::string clean;
    const std::size_t comment = qntext.find('(');
    for (std::size_t k = 0; k < qntext.size(); ++k) {
        if (k == comment) {
            clean += qntext.substr(k);
            break;
        }
        const unsigned char c = static_cast<unsigned char>(qntext[k]);
        if (c != 8 && c != 9 && c != 32 && c != 127) clean += static_cast<char>(c);
    }
    qntext = clean;
    ncr.blocklen = static_cast<int16_t>(qntext.size());
    if (!letter()) {
        if (statusflag) return;
        if (ncr.translating && ncr.instrpos < ncr.blocklen) {
            const std::string kept = qntext;
            qntext = kept.substr(static_cast<std::size_t>(std::max<int16_t>(ncr.instrpos, 0)));
            if (ncr.nestpartmode == 1) buildnc(2);
            qntext = kept;
        }
        endofblock();
        return;
    }
    const std::string first = ncr.wordletter;
    if (first == "N" || first == "O" || first == ":") {
        const int16_t n = integer(4);
        if (statusflag || ended()) return;
        if (first == "N") {
            ncr.skipstate = 0;
        } else {
            ncr.progno = n;
            if (!label()) {
                endofblock();
                return;
            }
        }
        words();
        return;
    }
    pc.direct = false;
    if (dispatch()) {
        afterword();
        words();
        return;
    }
    endofblock();
}

void newprogram() {
    currentprocess = 0;
    ncr.selprocess = 0;
    ncr.skipstate = 0;
    ncr.subdepth = 0;
    for (int k = 1; k <= modalcount; ++k) ncmodal[k] = 0;
    setncunits();
    ncr.wordX = ncr.wordY = ncr.originX = ncr.originY = 0;
    ncr.cursub = 0;
    ncr.NL = 0;
    for (int k = 1; k <= 10; ++k) ncr.sublines[static_cast<size_t>(k)] = 0;
    ncr.progno = 0;
    if (alwaysabsolute()) ncmodal[7] = 1;
}

}  // namespace

void shiftprocesspen(int16_t direction) {
    const int16_t p = currentprocess;
    if (p == 0 || !processexists(p)) return;
    const float offset = processdialectvalue[static_cast<size_t>(p)];
    if (std::fabs(offset) < tolerance) return;
    if (direction == 0) {
        penpos.x -= offset;
        const vector2 p1 = preg, q1 = qreg;
        const int16_t dir = ic, kind = movekind, lt = LT;
        LT = ltmovepen;
        plotncmove();
        preg = p1;
        qreg = q1;
        ic = dir;
        movekind = kind;
        LT = lt;
        setmovepen();
        return;
    }
    penpos.x += offset;
    LT = ltmovepen;
    plotncmove();
    setmovepen();
}

void interppeddimat(int16_t inf) {
    switch (inf) {
        case 0: return;
        case 1:
        case 4: block(); return;
        case 2: setcontrol(); return;
        case 3: newprogram(); return;
        default:
            qntext = "INTERP" + numbertext(inf);
            qn(7);
            return;
    }
}

}  // namespace cnc
