// CM56/CM100 reader: variables set by G4 and read back inside numbers, short expressions with
// sine and cosine terms, named part programs called as subroutines, a header section between
// L3 and L4, and mirroring by M codes.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class cmfamilystep { next, end };

cmblock& cb = ncread.cm.block;

void cmfamilynextchar() {
    // Past the end, where every block's last reads are, without the call the common reader makes.
    const int p = ncread.ncr.instrpos;
    if (p >= 0 && (p >= ncread.ncr.blocklen || static_cast<std::size_t>(p) >= core.qntext.size())) {
        ncread.ncr.instrpos = static_cast<int16_t>(p + 1);
        ncread.ncr.curchar = 0;
        ncread.ncr.endofblock = 1;
        return;
    }
    readblockchar(nullptr);
}

// The next character of the block when the next read would return it as it stands, else -1;
// nothing moves. Lets a scanner look ahead without a read and a step back.
int peekchar() {
    const int p = ncread.ncr.instrpos;
    if (ncread.ncr.endofblock || p < 0 || p >= ncread.ncr.blocklen || static_cast<std::size_t>(p) >= core.qntext.size()) return -1;
    const unsigned char c = static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(p)]);
    return c == ' ' ? -1 : c;
}

bool notletter(int c);

[[gnu::noinline]] void setwordletter(int c) { ncread.ncr.wordletter.assign(1, static_cast<char>(c)); }

// Next letter: false at the end, on a comment or after "Address ?" (reported).
bool letter() {
    cmfamilynextchar();
    const int c = ncread.ncr.curchar;
    if (!ncread.ncr.endofblock && ((c >= 'A' && c <= 'Z') || c == '%')) {
        // Most words: the one-letter register takes the letter in place.
        if (ncread.ncr.wordletter.size() == 1) ncread.ncr.wordletter[0] = static_cast<char>(c);
        else setwordletter(c);
        return true;
    }
    return notletter(c);
}

// The end of the block, a comment, or a character that is no address.
[[gnu::noinline]] bool notletter(int c) {
    ncread.ncr.wordletter.clear();
    if (ncread.ncr.endofblock) return false;
    if (c == '(') {
        ncread.ncr.endofblock = 1;
        return false;
    }
    ncerror(msg(95, 10, "Address ?"));
    return false;
}

int16_t cmfamilyinteger(int16_t width) {
    const int64_t v = readncinteger(width);
    ncread.ncr.wordint = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    return static_cast<int16_t>(ncread.ncr.wordint);
}

// The number scale of the dialect.
double scaled(double v, bool point) {
    if (!point) {
        const float r = readerresolution();
        if (r != 1.0f) v /= r;
        if (cb.finestep) v /= 10;
        v *= ncread.cm.cmstepfactor;
    }
    if (ncread.modals[6]) v *= settings.inchfactor;
    return v;
}

// A number term: a number, or a signed V reference to the variable table.
// `ahead` is the character the expression saw next, or -1 when it has not looked.
bool term(double& value, int ahead) {
    // A term that starts with a digit or point is a number: no sign and V to look for.
    if (ahead < 0) ahead = peekchar();
    if (ahead < 0 || ahead == '+' || ahead == '-') {
        cmfamilynextchar();
        if (!ncread.ncr.endofblock && (ncread.ncr.curchar == '+' || ncread.ncr.curchar == '-')) {
            const bool minus = ncread.ncr.curchar == '-';
            cmfamilynextchar();
            if (!ncread.ncr.endofblock && ncread.ncr.curchar == 'V') {
                cmfamilynextchar();
                if (ncread.ncr.endofblock || !std::isdigit(ncread.ncr.curchar)) {
                    ncerror(msg(95, 12, "number expected"));
                    return false;
                }
                const int d = ncread.ncr.curchar - '0';
                value = scaled(ncread.ncr.cmvariables[static_cast<size_t>(d + 1)], false);
                if (minus && value > 0) value = -value;
                return true;
            }
            stepbackchar();
        }
        stepbackchar();
    }
    const numberread n = readncnumber();
    if (!n.ok) return false;
    value = scaled(n.value, n.point);
    return true;
}

// The value of a finished expression into `wordreal`; false (reported) when no move could hold it.
bool settle(double sum, double last) {
    if (!std::isfinite(sum) || std::fabs(sum) > 1e9) {
        ncerror("Number out of range");
        return false;
    }
    ncread.ncr.wordreal = static_cast<float>(std::fabs(sum) > core.tolerance ? sum : last);
    return true;
}

// True for a letter after a term that ends the expression: an address, not an operator.
bool endsexpression(int c) { return c >= 'B' && c <= 'Z' && c != 'S' && c != 'D' && c != 'H'; }

// Expression: terms joined by A (add), S (subtract), D (double), H (halve) and *C, *S terms.
// Goes on from `sum` and `last`; `afterterm`: a term was just read.
[[gnu::noinline]] bool expressionfrom(double sum, double last, bool afterterm) {
    double multiplier = 1;
    enum { add, cosine, sine } mode = add;
    for (;;) {
        int c;
        if (afterterm) {
            afterterm = false;
            // A letter that is no operator ends the expression; the next word reads it.
            if (endsexpression(peekchar())) break;
            cmfamilynextchar();
            if (ncread.ncr.endofblock) break;
            c = ncread.ncr.curchar;
        } else {
            const int ahead = peekchar();
            c = ahead;
            if (ahead < 0 || (ahead >= 'A' && ahead <= 'Z') || ahead == '*') {
                cmfamilynextchar();
                if (ncread.ncr.endofblock) break;
                c = ncread.ncr.curchar;
            }
            if (!(c >= 'A' && c <= 'Z') && c != '*') {
                if (ahead < 0) stepbackchar();
                double t = 0;
                if (!term(t, ahead)) return false;
                last = t;
                if (mode == add) sum += t * multiplier;
                else if (mode == cosine) sum *= std::cos(t * core.degree);
                else sum *= std::sin(t * core.degree);
                mode = add;
                afterterm = true;
                continue;
            }
        }
        if (c == '*') {
            cmfamilynextchar();
            if (!ncread.ncr.endofblock && (ncread.ncr.curchar == 'C' || ncread.ncr.curchar == 'S')) {
                mode = ncread.ncr.curchar == 'C' ? cosine : sine;
                continue;
            }
            ncerror(msg(103, 5, "C or S expected"));
            return false;
        }
        if (c == 'A') multiplier = 1;
        else if (c == 'S') multiplier = -1;
        else if (c == 'D') multiplier *= 2;
        else if (c == 'H') multiplier /= 2;
        else {
            stepbackchar();
            break;
        }
        // A run of doublings must not carry the value past what a move can hold.
        if (std::fabs(multiplier) > 1e6) {
            ncerror("Number out of range");
            return false;
        }
    }
    return settle(sum, last);
}

// Most words hold one number followed by the next address or the end of the block: that
// form is settled here, every other goes on through the whole grammar.
bool expression() {
    const int ahead = peekchar();
    if (!((ahead >= '0' && ahead <= '9') || ahead == '.')) return expressionfrom(0, 0, false);
    double t = 0;
    if (!term(t, ahead)) return false;
    // The sum of the one term as the whole grammar adds it (a negative zero sums to zero).
    const double sum = 0.0 + t;
    const int after = peekchar();
    if (endsexpression(after)) return settle(sum, t);
    if (after < 0 && ncread.ncr.endofblock) {
        cmfamilynextchar();
        return settle(sum, t);
    }
    return expressionfrom(sum, t, true);
}

// Words of the two letters until another letter, which is put back. `atletter`: the first
// letter is read already (it is in `wordletter`).
bool cmfamilywords(char a, char b, float& x, float& y, bool atletter) {
    for (;;) {
        if (!atletter && !letter()) return !core.statusflag;
        atletter = false;
        const char c = ncread.ncr.wordletter[0];
        if (c != a && c != b) {
            stepbackchar();
            return true;
        }
        if (!expression()) return false;
        placeaxis(c == a, ncread.ncr.wordreal, x, y);
    }
}

bool cmfamilycoordinates(bool atletter) {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    return cmfamilywords('X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY, atletter);
}

cmfamilystep runmove(bool cmfamilyarc) {
    dialectmove m = positionmove(cmfamilyarc);
    cb.motiondone = true;
    if (!handdialectmove(m)) return cmfamilystep::end;
    return cmfamilystep::next;
}

cmfamilystep cmfamilyarc(bool atletter) {
    core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!cmfamilycoordinates(atletter)) return cmfamilystep::end;
    if (ncread.modals[7] == 0) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    if (!cmfamilywords('I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ, false)) return cmfamilystep::end;
    ncread.ncr.arcflag = 1;
    if (holds(core.qntext, "P")) ncread.modals[2] = 1;
    return runmove(true);
}

cmfamilystep straight() {
    // Only a motion code carries the motion on: another G number would turn lines into arcs.
    if (ncread.modals[1] == 0 && ncread.ncr.Gcode >= 1 && ncread.ncr.Gcode <= 3) ncread.modals[1] = ncread.ncr.Gcode;
    if (ncread.modals[1] > 1 && ncread.modals[1] <= 3) return cmfamilyarc(true);
    if (!cmfamilycoordinates(true)) return cmfamilystep::end;
    if (ncread.modals[1] == 1 && holds(core.qntext, "R")) ncread.modals[1] = 0;
    return runmove(false);
}

// The end step after a "%" word or a variable out of range.
void endstep() {
    core.LT = ltpen;
    if (ncread.ncr.INF == 1) plotncmove();
    else if (ncread.ncr.INF == 4) addincrement();
    reportpendingmove();
    ncerror(msg(95, 6, "Characters after end"));
    ncread.ncr.blockendflag = 0;
    buildfromread(3);
}

// Reads "B2-" and the name; false after a fault (reported) or without a B word.
bool partname() {
    ncread.cm.partprogname.clear();
    if (!letter()) return false;
    if (ncread.ncr.wordletter != "B") {
        ncerror(msg(103, 6, "B expected"));
        return false;
    }
    cmfamilynextchar();
    if (ncread.ncr.endofblock || ncread.ncr.curchar != '2') {
        ncerror(msg(103, 7, "B2 DRAM expected"));
        return false;
    }
    cmfamilynextchar();
    if (ncread.ncr.endofblock || ncread.ncr.curchar != '-') {
        ncerror(msg(98, 9, "Missing - after B2"));
        return false;
    }
    const std::size_t from = static_cast<std::size_t>(ncread.ncr.instrpos);
    if (from >= core.qntext.size()) {
        ncerror(msg(98, 10, "No part program name"));
        return false;
    }
    ncread.cm.partprogname = core.qntext.substr(from);
    ncread.ncr.instrpos = ncread.ncr.blocklen;
    return true;
}

int findpart(const std::string& name) {
    for (int k = 1; k <= ncread.ncr.subcount && k <= 20; ++k)
        if (ncread.ncr.subnames[static_cast<size_t>(k)] == name) return k;
    return 0;
}

// The reading goes on at `jumpline`; false (reported) when the line cannot be reached.
bool cmfamilyjump() {
    if (ncread.ncr.linesource == 1) {
        const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
        if (ncread.ncr.jumpline >= 1 && ncread.ncr.jumpline <= limit) {
            ncread.ncr.NL = ncread.ncr.jumpline;
            return true;
        }
    } else {
        // The file reader reports a line it cannot reach itself.
        jumptoline();
        return core.statusflag == 0;
    }
    ncerror(msg(12, 11, "Block") + numbertext(ncread.ncr.jumpline) + msg(22, 8, " Not found"));
    return false;
}

cmfamilystep define() {
    if (!partname()) {
        if (!core.statusflag) ncerror(msg(103, 6, "B expected"));
        return cmfamilystep::end;
    }
    const std::string& name = ncread.cm.partprogname;
    if (findpart(name)) ncwarning(msg(96, 27, "Subroutine ") + name + msg(98, 12, "already used"));
    if (ncread.ncr.subcount >= 20) {
        ncerror(msg(103, 8, "Maximum 20 subs defined"));
        return cmfamilystep::end;
    }
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount + 1);
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = ncread.ncr.NL;
    ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)] = name;
    ncread.ncr.skipstate = 1;
    cb.motiondone = true;
    return cmfamilystep::next;
}

cmfamilystep enddefinition() {
    if (ncread.ncr.skipstate) {
        ncread.ncr.skipstate = 0;
        return cmfamilystep::next;
    }
    // The end of a called body returns after the calling block.
    if (ncread.cm.returnline > 0) {
        ncread.ncr.jumpline = ncread.cm.returnline;
        ncread.cm.returnline = 0;
        cmfamilyjump();
        return cmfamilystep::end;
    }
    ncerror(msg(98, 14, "G93 without G92"));
    return cmfamilystep::end;
}

cmfamilystep deleteparts() {
    if (!partname()) {
        if (core.statusflag) return cmfamilystep::end;
        if (ncread.ncr.subcount > 0) {
            ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)].clear();
            ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = 0;
        }
        ncread.ncr.subcount = 0;
        return cmfamilystep::next;
    }
    const int k = findpart(ncread.cm.partprogname);
    if (!k) {
        ncerror(msg(26, 12, "Part name ") + ncread.cm.partprogname + msg(33, 109, " not found"));
        return cmfamilystep::end;
    }
    for (int j = k; j < ncread.ncr.subcount; ++j) {
        ncread.ncr.subnames[static_cast<size_t>(j)] = ncread.ncr.subnames[static_cast<size_t>(j + 1)];
        ncread.ncr.sublines[static_cast<size_t>(j)] = ncread.ncr.sublines[static_cast<size_t>(j + 1)];
    }
    ncread.ncr.subnames[static_cast<size_t>(ncread.ncr.subcount)].clear();
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = 0;
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount - 1);
    return cmfamilystep::next;
}

cmfamilystep cmfamilycall() {
    stepbackchar();
    if (!partname()) return cmfamilystep::end;
    const int k = findpart(ncread.cm.partprogname);
    if (!k) {
        ncerror(msg(96, 27, "Subroutine ") + ncread.cm.partprogname + msg(98, 16, " undef"));
        return cmfamilystep::end;
    }
    // One return point: a call from a called body would never come back.
    if (ncread.cm.returnline > 0) {
        ncerror("ILLEGAL NESTED CALL");
        return cmfamilystep::end;
    }
    const int32_t from = ncread.ncr.NL;
    ncread.ncr.jumpline = ncread.ncr.sublines[static_cast<size_t>(k)];
    if (cmfamilyjump()) ncread.cm.returnline = from;
    return cmfamilystep::end;
}

// G4: V and a three-digit variable number, then its value.
cmfamilystep assign() {
    if (!letter()) return cmfamilystep::next;
    if (ncread.ncr.wordletter != "V") {
        ncerror(msg(103, 1, "V expected"));
        stepbackchar();
        return cmfamilystep::next;
    }
    const int16_t n = cmfamilyinteger(3);
    core.statusflag = 0;
    // The table holds entries 1 to 120: entry 0 would be written outside it.
    if (n < 1 || n > cmvariablecount) {
        ncwarning(msg(103, 2, "Variable ") + numbertext(n) + msg(103, 3, " outside 0-120"));
        if (gfx.plotsuppress) {
            endstep();
            return cmfamilystep::end;
        }
        return cmfamilystep::next;
    }
    if (!expression()) return cmfamilystep::next;
    ncread.ncr.cmvariables[static_cast<size_t>(n)] = ncread.ncr.wordreal;
    if (n == 43) ncread.modals[6] = static_cast<int16_t>(std::fabs(ncread.ncr.wordreal) > 0.1f ? 0 : 1);
    return cmfamilystep::next;
}

cmfamilystep cmfamilygword() {
    if (cb.motiondone) {
        ncerror(msg(95, 4, "G scan ended"));
        return cmfamilystep::end;
    }
    const int16_t g = cmfamilyinteger(2);
    if (core.statusflag) return cmfamilystep::end;
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (ncread.ncr.skipstate == 1) {
        if (g == 92) {
            ncerror("ILLEGAL NESTED DEFN");
            return cmfamilystep::end;
        }
        if (g != 93) return cmfamilystep::end;
    }
    cb.finestep = false;
    int16_t motion = -1;
    switch (g) {
        case 0:
            ncread.modals[1] = 0;
            cb.motiondone = true;
            ncread.ncr.Gcode = 0;
            return cmfamilystep::next;
        case 1:
        case 2:
        case 3: ncread.modals[7] = 0; motion = g; break;
        case 6: motion = 1; break;
        case 26: ncread.modals[7] = 1; motion = 1; break;
        case 11:
        case 12:
        case 13:
            cb.finestep = true;
            ncread.modals[7] = 0;
            motion = static_cast<int16_t>(g - 10);
            break;
        case 21:
        case 22:
        case 23: ncread.modals[7] = 1; motion = static_cast<int16_t>(g - 20); break;
        case 31:
        case 32:
        case 33:
            ncread.modals[7] = 1;
            cb.finestep = true;
            motion = static_cast<int16_t>(g - 30);
            break;
        case 4: {
            ncread.ncr.Gcode = 4;
            const std::string kept = core.qntext;
            buildfromread(2);
            core.qntext = kept;
            const cmfamilystep s = assign();
            ncread.modals[2] = 1;
            return s;
        }
        case 5:
            ncread.ncr.Gcode = 5;
            ncread.modals[7] = 0;
            if (!cmfamilycoordinates(false)) return cmfamilystep::end;
            ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
            ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
            if (ncread.ncr.nestpartmode) {
                ncread.ncr.originX -= ncread.ncr.partoffsetX;
                ncread.ncr.originY -= ncread.ncr.partoffsetY;
            }
            ncread.modals[14] = 1;
            ncread.ncr.wordX = ncread.ncr.wordY = 0;
            return cmfamilystep::next;
        case 40:
        case 41:
        case 42:
            ncread.ncr.wordletter = "G";
            buildfromread(3);
            ncread.modals[5] = static_cast<int16_t>(g == 40 ? 0 : g == 41 ? -1 : 1);
            return cmfamilystep::next;
        case 71:
            ncread.modals[6] = 0;
            ncread.cm.cmstepfactor = 1.0f;
            return cmfamilystep::next;
        case 92: return define();
        case 93: return enddefinition();
        case 94: return deleteparts();
        default: ncerror("UNKNOWN G " + numbertext(g)); return cmfamilystep::end;
    }
    ncread.ncr.Gcode = motion;
    ncread.modals[1] = motion;
    if (motion == 1) {
        cb.motiondone = true;
        return cmfamilystep::next;
    }
    return cmfamilyarc(false);
}

cmfamilystep cmfamilymword() {
    int16_t m = cmfamilyinteger(2);
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.checkword = "M";
    checkncword();
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else if (m == 2 || m == 67) {
        m = 67;
        ncread.modals[5] = -1;
    } else if (m == 3 || m == 68) {
        m = 68;
        ncread.modals[5] = 1;
    } else if (m == 4 || m == 69) {
        m = 69;
        ncread.modals[5] = 0;
    } else if (m == 21) {
        ncread.modals[10] = ncread.modals[11] = 1;
    } else if (m == 22) {
        ncread.modals[12] = 1;
    } else {
        const bool accepted = (m >= 23 && m <= 28) || m == 0 || m == 5 || (m >= 6 && m <= 20) || m < 0 || m == 60 ||
                              m == 65 || m == 66 || (m >= 70 && m <= 75) || (m >= 77 && m <= 79) || m == 81 || m == 82 ||
                              m == 88 || m == 89 || (m >= 91 && m <= 99);
        const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
        if (!accepted && !marked) {
            ncerror(msg(95, 9, "Illegal M ") + numbertext(m));
            ncread.ncr.mword = m;
            ncread.ncr.wordletter = "M";
            ncread.ncr.blockendflag = 0;
            buildfromread(3);
            core.statusflag = 1;
            return cmfamilystep::end;
        }
    }
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.wordletter = "M";
    ncread.ncr.blockendflag = 0;
    buildfromread(3);
    return cmfamilystep::next;
}

void lword() {
    cmfamilynextchar();
    if (ncread.ncr.endofblock) {
        ncwarning(msg(103, 4, "No L "));
        return;
    }
    stepbackchar();
    const int16_t l = cmfamilyinteger(1);
    if (l == 3) ncread.ncr.skipstate = 2;
    else if (l == 4) ncread.ncr.skipstate = 0;
}

cmfamilystep cmfamilydispatch() {
    const char c = ncread.ncr.wordletter[0];
    if (c == 'L') {
        lword();
        return cmfamilystep::end;
    }
    if (ncread.ncr.skipstate == 2) return cmfamilystep::end;
    if (c == 'G') return cmfamilygword();
    if (ncread.ncr.skipstate == 1 || ncread.modals[15]) return cmfamilystep::end;
    switch (c) {
        case 'X':
        case 'Y': return straight();
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return cmfamilyarc(true);
            addresserror(2);
            reportncerror();
            return cmfamilystep::end;
        case 'B': return cmfamilycall();
        case 'K':
            if (expression()) ncread.ncr.kerfvalue = ncread.ncr.wordreal;
            return cmfamilystep::end;
        case 'F': {
            if (!expression()) return cmfamilystep::end;
            takeread({.feed = ncread.ncr.wordreal});
            ncread.ncr.wordletter = "F";
            ncread.ncr.blockendflag = 0;
            buildfromread(3);
            if (ncread.ncr.cmvariables[45] > 1.0f) takeread({.feed = ncread.ncr.wordreal * ncread.ncr.cmvariables[45] / 100});
            return cmfamilystep::next;
        }
        case 'M': return cmfamilymword();
        case 'R':
            ncread.modals[1] = 0;
            ncread.ncr.Gcode = 1;
            return cmfamilystep::next;
        case 'P': ncread.modals[2] = 1; return cmfamilystep::next;
        case 'V':
            addresserror(2);
            reportncerror();
            return cmfamilystep::end;
        case '%':
            if (ncread.modals[17]) {
                endstep();
                return cmfamilystep::end;
            }
            return cmfamilystep::next;
        default: return cmfamilystep::next;
    }
}

void cmfamilyblock() {
    for (;;) {
        clearblockstate();
        ncread.modals[2] = 0;
        cb = cmblock{};
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 64) {
            ncerror(">64 CHARACTERS");
            core.qntext.resize(64);
            continue;
        }
        break;
    }
    if (core.qntext.find(' ') != std::string::npos) removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (core.qntext.empty()) return;
    if (ncread.ncr.skipstate == 2) {
        const std::size_t l = core.qntext.find('L');
        if (l != std::string::npos) {
            ncread.ncr.instrpos = static_cast<int16_t>(l + 1);
            lword();
            return;
        }
        const std::string kept = core.qntext;
        readncheader();
        core.qntext = kept;
    }
    if (!letter()) return;
    if (ncread.ncr.wordletter == "N") {
        cmfamilyinteger(4);
        if (core.statusflag || ncread.ncr.endofblock) return;
        readblockchar(nullptr);
        if (ncread.ncr.endofblock) return;
        stepbackchar();
    } else if (cmfamilydispatch() == cmfamilystep::end) {
        return;
    }
    // Each word reads at least one character, so the loop ends with the block.
    for (;;) {
        if (ncread.ncr.translating) takeread({.movekind = 0});
        if (!letter() || core.statusflag) return;
        if (cmfamilydispatch() == cmfamilystep::end) return;
    }
}

void cmfamilynewprogram() {
    resetdialectprogram();
    // The program starts in the units of the setup that wrote it; G71 and variable 43 change them.
    ncread.modals[6] = static_cast<int16_t>(settings.inchoutput ? 1 : 0);
    // The motion of the last program read must not turn this one's first move into an arc.
    ncread.ncr.Gcode = 0;
    setncunits();
    ncread.ncr.subcount = 0;
    ncread.cm.returnline = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void cmfamilystartvalues() { ncread.cm.cmstepfactor = 0.01f; }

const interpentry cmentry = {cmfamilyblock, cmfamilystartvalues, cmfamilynewprogram, [](int16_t inf) { return msg(95, 1, "Interp") + numbertext(inf); }};

}  // namespace

void interpcm(int16_t inf) { runinterp(cmentry, inf); }

}  // namespace cnc
