// Allen Bradley reader: inch programs with single-letter addresses, bracketed statements that
// define and call subroutines, a loop mark (E) re-run by M2 and a label jump (H).
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

enum class step { next, end, ret };

bool scanended = false;

const numberrules abnumbers{false, true, false};

void nextchar() { readblockchar(nullptr); }

bool real() {
    ncr.wordreal = 0;
    const numberread n = readncnumber(abnumbers);
    if (!n.ok) return false;
    ncr.wordreal = scaledncnumber(n, ncmodal[6] != 0);
    return true;
}

int32_t integer(int16_t width) {
    if (ncr.endofblock) return ncr.wordint = 0;
    const int64_t v = readncinteger(width);
    ncr.wordint = static_cast<int32_t>(std::llabs(v) > 99999 ? 0 : v);
    return ncr.wordint;
}

// True when `line` holds `label` not followed by a digit.
bool holdslabel(const std::string& line, const std::string& label) {
    if (label.empty()) return false;
    const std::size_t p = line.find(label);
    if (p == std::string::npos) return false;
    const std::size_t after = p + label.size();
    return after >= line.size() || !std::isdigit(static_cast<unsigned char>(line[after]));
}


// Words of the two letters until another letter, which is put back.
bool words(char a, char b, float& x, float& y) {
    for (;;) {
        nextchar();
        if (ncr.endofblock) return true;
        const int c = ncr.curchar;
        if (c != a && c != b) {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        placeaxis(c == a, ncr.wordreal, x, y);
    }
}

bool endpoint() {
    if (ncmodal[7] == 0) ncr.wordX = ncr.wordY = 0;
    return words('X', 'Y', ncr.wordX, ncr.wordY);
}

step move(bool arc) {
    dialectmove m = positionmove(arc);
    // End-point-relative centres in absolute mode.
    if (arc && ncmodal[7] && ncmodal[19] == 0) {
        m.centre.x += m.target.x;
        m.centre.y += m.target.y;
    }
    scanended = true;
    if (!handdialectmove(m)) return step::end;
    return step::next;
}

step arc() {
    ic = static_cast<int16_t>(ncmodal[1] == 2 ? -1 : 1);
    if (!endpoint()) return step::end;
    if (ncmodal[7] == 0) ncr.wordI = ncr.wordJ = 0;
    if (!words('I', 'J', ncr.wordI, ncr.wordJ)) return step::end;
    ncr.arcflag = 1;
    return move(true);
}

step motionword() {
    stepbackchar();
    if (ncmodal[1] == 2 || ncmodal[1] == 3) return arc();
    if (!endpoint()) return step::end;
    if (ncmodal[1] == 1 && holds(qntext, "R")) ncmodal[1] = 0;
    return move(false);
}

void gbuild() {
    ncr.wordletter = "G";
    builderstep();
}

// The origin becomes the pen position less the words (and the part offset in a nest).
void origin(bool lessoffset) {
    ncr.originX = penpos.x - ncr.wordX;
    ncr.originY = penpos.y - ncr.wordY;
    if (lessoffset && ncr.nestpartmode) {
        ncr.originX -= ncr.partoffsetX;
        ncr.originY -= ncr.partoffsetY;
    }
    ncmodal[14] = 1;
}

void units(int16_t inch) {
    ncmodal[6] = inch;
    setncunits();
    if (!scanpass && ncr.INF == 1) handoff(ltpen);
}

step gword() {
    if (scanended) {
        ncerror(msg(95, 4, "G scan ended"));
        return step::end;
    }
    const int16_t g = static_cast<int16_t>(integer(2));
    if (statusflag) return step::end;
    ncr.Gcode = g;
    ncr.checkword = "G";
    checkncword();
    if (ncr.skipstate == 1) {
        if (g == 92) ncerror("ILLEGAL NESTED DEFN");
        if (g != 93) return step::end;
    }
    switch (g) {
        case 0:
            ncmodal[1] = 0;
            scanended = true;
            return step::next;
        case 1:
        case 21:
            ncmodal[1] = 1;
            ncr.Gcode = 1;
            scanended = true;
            return step::next;
        case 2:
        case 22:
        case 3:
        case 23:
            ncmodal[1] = static_cast<int16_t>(g % 10);
            ncr.Gcode = ncmodal[1];
            return arc();
        case 4: {
            ncmodal[1] = 4;
            nextchar();
            if (ncr.endofblock || ncr.curchar != 'F') {
                ncerror("F EXPECTED");
                return step::end;
            }
            if (!real()) return step::end;
            dwelltime = ncmodal[6] ? ncr.wordreal / inchfactor : ncr.wordreal;
            gbuild();
            scanended = true;
            return step::next;
        }
        case 13:
        case 14:
        case 17:
        case 46:
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 40:
            ncmodal[5] = 0;
            if (ncr.translating) buildnc(3);
            return step::next;
        case 41:
        case 42: {
            ncmodal[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            nextchar();
            if (!ncr.endofblock && ncr.curchar == 'D') {
                ncr.kerfvalue = static_cast<float>(integer(2)) / 2;
                if (statusflag) return step::ret;
            } else if (!ncr.endofblock) {
                stepbackchar();
            }
            ncr.wordletter = "G";
            if (ncr.translating) buildnc(3);
            return step::next;
        }
        case 70: units(1); return step::next;
        case 71: units(0); return step::next;
        case 74:
            ncmodal[19] = 2;
            ncerror(msg(98, 4, "Quadrant programming not supported"));
            return step::end;
        case 75: ncmodal[19] = 1; return step::next;
        case 76:
            ncmodal[19] = 0;
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 90: ncmodal[7] = 1; return step::next;
        case 91: ncmodal[7] = 0; return step::next;
        case 92:
            if (!endpoint()) return step::end;
            origin(false);
            ncr.originZ = ncr.penZ;
            scanended = true;
            return step::next;
        case 93: return step::next;
        case 94:
            ncmodal[16] = 0;
            scanended = true;
            return step::next;
        case 98:
            ncmodal[7] = 0;
            if (!endpoint()) return step::end;
            origin(true);
            ncr.wordX = ncr.wordY = 0;
            return step::next;
        case 99:
            ncr.wordX = ncr.wordY = 0;
            origin(true);
            return step::next;
        default: ncerror("UNKNOWN G CODE " + numbertext(g)); return step::end;
    }
}

// The end of the program for the reading loop.
void programend() {
    if (ncr.lastline > 0) ncr.NL = ncr.lastline;
    else if (ncr.linesource == 1) ncr.NL = nctools.nlines;
    else ncr.programend = 1;
}

step mword() {
    const int16_t m = static_cast<int16_t>(integer(2));
    if (statusflag) return step::end;
    ncr.mword = m;
    ncr.checkword = "M";
    checkncword();
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncmodal[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
        builderstep();
        return step::next;
    }
    if (m == 0 || m == 30) {
        programend();
        return step::ret;
    }
    if (m == 2) {
        if (allenbradley.E != 0 && allenbradley.emarkline > 1 && nctools.nlines > 0) {
            ncr.NL = allenbradley.emarkline;
            allenbradley.E = 0;
        }
        return step::ret;
    }
    const bool accepted = m == 1 || (m >= 3 && m <= 11) || (m >= 13 && m <= 27) || (m >= 31 && m <= 57) ||
                          (m >= 60 && m <= 63) || (m >= 75 && m <= 95) || m == 99;
    if (accepted) {
        ncr.wordletter = "M";
        ncr.wordint = m;
        builderstep();
        return step::next;
    }
    const bool marked = m >= 1 && m <= mcodecapacity && legalMcodes[static_cast<size_t>(m)] != 0;
    if (!marked) ncerror(msg(95, 9, "Illegal M ") + numbertext(m));
    programend();
    return step::ret;
}

// Jump of a call to line k; false (reported) when the line is not there.
bool jumpto(int32_t k) {
    const auto notfound = [&] {
        ncerror(msg(15, 6, "Line ") + numbertext(k) + msg(22, 8, " Not found"));
        return false;
    };
    if (ncr.linesource == 1) {
        const int32_t limit = ncr.storelimit > 0 ? ncr.storelimit : nctools.nlines;
        if (k < 1 || k > limit) return notfound();
        ncr.NL = k;
        return true;
    }
    if (k == ncr.NL) return notfound();
    ncr.jumpline = k;
    const int32_t kept = ncr.NL;
    jumptoline();
    if (statusflag) {
        ncr.NL = kept;
        return false;
    }
    return true;
}

step statement() {
    splitbrackettext();
    ncr.endofblock = 1;
    if (statusflag) return step::end;
    std::string keyword = strreg2;
    trimspaces(keyword);
    const std::string argument = fieldcount >= 2 ? field(2) : std::string();
    if (keyword == "DM") {
        if (ncr.nestpartmode) {
            ncerror(msg(98, 2, "Cannot nest subroutined programs"));
            return step::end;
        }
        for (int k = 1; k <= ncr.subcount && k <= 20; ++k)
            if (ncr.subnames[static_cast<size_t>(k)] == argument)
                ncwarning(msg(98, 11, "Subroutine name ") + argument + msg(98, 12, "already used"));
        if (ncr.subcount >= 20) {
            ncerror(msg(98, 13, "Maximum of 20 subroutines defined"));
            return step::end;
        }
        ncr.subcount = static_cast<int16_t>(ncr.subcount + 1);
        ncr.sublines[static_cast<size_t>(ncr.subcount)] = ncr.NL;
        ncr.subnames[static_cast<size_t>(ncr.subcount)] = argument;
        if (!statusflag) ncr.skipstate = 1;
        return step::end;
    }
    if (keyword == "CM") {
        if (ncr.nestpartmode) {
            ncerror(msg(98, 2, "Cannot nest subroutined programs"));
            return step::end;
        }
        int found = 0;
        for (int k = 1; k <= ncr.subcount && k <= 20 && !found; ++k)
            if (ncr.subnames[static_cast<size_t>(k)] == argument) found = k;
        if (!found) {
            ncerror(msg(96, 27, "Subroutine ") + argument + msg(98, 16, " undef"));
            return step::end;
        }
        // One return line: a call from inside a running subroutine would overwrite it and
        // the outer return would never come.
        if (allenbradley.calldepth > 0) {
            ncerror("ILLEGAL NESTED CALL");
            return step::end;
        }
        const int32_t from = ncr.NL;
        if (!jumpto(ncr.sublines[static_cast<size_t>(found)])) return step::ret;
        allenbradley.returnlines[1] = from;
        allenbradley.calldepth = 1;
        return step::ret;
    }
    if (keyword == "EM") {
        if (ncr.nestpartmode) return step::end;
        if (ncr.skipstate != 0) {
            ncr.skipstate = 0;
            return step::end;
        }
        // Only a running call returns: an EM met without one would go back to a stale line.
        if (allenbradley.calldepth == 0) return step::end;
        const int32_t back = allenbradley.returnlines[1];
        allenbradley.calldepth = 0;
        if (ncr.linesource == 1) {
            ncr.NL = back;
        } else if (back > ncr.NL) {
            jumpto(back);
        }
        return step::ret;
    }
    if (keyword == "AP" || keyword == "IFT" || keyword == "GTO") {
        ncerror(msg(98, 3, "Not supported"));
        return step::end;
    }
    return step::end;
}

step labeljump() {
    const int32_t h = integer(5);
    allenbradley.H = static_cast<int16_t>(h);
    if (ncr.linesource != 1 || h == 0) return step::next;
    if (nctools.nlines <= 0) {
        ncerror(msg(98, 6, "No NC program stored"));
        builderstep();
        return step::next;
    }
    const std::string label = "N" + inttext(h);
    std::string line;
    for (int32_t k = 1; k <= nctools.nlines; ++k) {
        int16_t n = static_cast<int16_t>(k), mm = 0, status = 0;
        storeline(2, line, n, mm, status);
        if (status == 0 && holdslabel(line, label)) {
            if (k > 1 && k <= ncr.NL && ++allenbradley.backjumps > abbackjumplimit) {
                ncerror("H JUMP LIMIT" + numbertext(abbackjumplimit));
            } else if (k > 1) {
                ncr.NL = k - 1;
            }
            break;
        }
    }
    builderstep();
    return step::next;
}

step loopmark() {
    const int32_t e = integer(5);
    allenbradley.emarklabel.clear();
    if (e == 0) {
        allenbradley.E = -1;
    } else {
        allenbradley.E = static_cast<int16_t>(e);
        if (e > 0) allenbradley.emarklabel = "N" + inttext(e);
    }
    allenbradley.emarkline = ncr.blockstartline;
    builderstep();
    return step::next;
}

step dispatch(int c) {
    switch (c) {
        case 'X':
        case 'Y': return motionword();
        case 'I':
        case 'J':
            if (ncmodal[1] == 2 || ncmodal[1] == 3) {
                stepbackchar();
                return arc();
            }
            addresserror(2);
            reportncerror();
            return step::end;
        case 'A':
        case 'B':
        case 'C':
        case 'V':
        case 'W': {
            real();
            (c == 'A' ? allenbradley.A : c == 'B' ? allenbradley.B : c == 'C' ? allenbradley.C : c == 'V' ? allenbradley.V : allenbradley.W) =
                ncr.wordreal;
            ncr.wordletter = static_cast<char>(c);
            builderstep();
            return step::next;
        }
        case 'D':
            ncr.kerfvalue = static_cast<float>(integer(2));
            builderstep();
            return step::next;
        case 'E': return loopmark();
        case 'F':
            if (ncmodal[6]) real();
            else ncr.wordreal = static_cast<float>(integer(5));
            feedrate = ncr.wordreal;
            ncr.wordletter = "F";
            builderstep();
            return step::next;
        case 'H': return labeljump();
        case 'K':
            real();
            builderstep();
            return step::next;
        case 'O':
        case 'P': builderstep(); return step::next;
        case 'Q':
        case 'R':
        case 'S': {
            const int16_t v = static_cast<int16_t>(integer(3));
            (c == 'Q' ? allenbradley.Q : c == 'R' ? allenbradley.R : allenbradley.S) = v;
            builderstep();
            return step::next;
        }
        case 'T': {
            allenbradley.T = static_cast<int16_t>(integer(1));
            if (statusflag) return step::end;
            ncr.checkword = "T";
            checkncword();
            builderstep();
            builderstep();
            return step::next;
        }
        case 'M': return mword();
        case '(': return statement();
        case ';': ncr.endofblock = 1; return step::end;
        case 'U':
        case 'Z':
            addresserror(3);
            reportncerror();
            return step::end;
        case '%':
            if (ncmodal[17]) return step::end;
            return step::next;
        default: return step::next;
    }
}

void block() {
    for (;;) {
        clearblockstate();
        ncr.blockstartline = ncr.NL;
        ncmodal[2] = 0;
        scanended = false;
        allenbradley.H = 0;
        if (qntext.empty()) return;
        if (allenbradley.E > 0 && allenbradley.emarkline > 0 && holdslabel(qntext, allenbradley.emarklabel)) return;
        if (qntext.size() > 64) {
            ncerror("BLOCK EXCEEDS 64 CHARACTERS. USE FIRST 64");
            qntext.resize(64);
            continue;
        }
        break;
    }
    if (qntext.find(' ') != std::string::npos) removespaces();
    ncr.blocklen = static_cast<int16_t>(qntext.size());
    if (qntext.empty()) return;
    if (ncr.skipstate == 2 && qntext[0] != 'L') return;
    nextchar();
    if (ncr.curchar == 'N') {
        integer(4);
        if (ncr.endofblock || statusflag) return;
    } else if (ncr.curchar == ';') {
        ncr.endofblock = 1;
        return;
    } else {
        stepbackchar();
    }
    const bool em = holds(qntext, "EM");
    for (;;) {
        if (ncr.translating) movekind = 0;
        nextchar();
        if (ncr.endofblock || statusflag) break;
        const int c = ncr.curchar;
        if (c == 'L') {
            integer(4);
            if (statusflag) return;
            if (ncr.endofblock) ncwarning(msg(98, 5, "No L address"));
            return;
        }
        if (ncr.skipstate == 2) return;
        step s;
        if (c == 'G') s = gword();
        else if (em) s = statement();
        else if (ncmodal[15] || ncr.skipstate) break;
        else s = dispatch(c);
        if (s == step::ret) return;
        if (s == step::end) break;
    }
    if (statusflag || ncr.endofblock || ncmodal[15] || ncr.skipstate == 1) return;
    if (ncr.INF == 1) handoff(ltpen);
    ncerror(msg(96, 11, "Unexpected characters after end"));
    builderstep();
}

void newprogram() {
    resetdialectprogram();
    ncmodal[19] = 1;
    ncmodal[6] = 1;
    setncunits();
    ncr.subcount = 0;
    allenbradley.emarklabel.clear();
    allenbradley.emarkline = 0;
    allenbradley.E = 0;
    allenbradley.calldepth = 0;
    allenbradley.backjumps = 0;
    if (alwaysabsolute()) ncmodal[7] = 1;
}

}  // namespace

void splitbrackettext() {
    const std::string block = qntext;
    strreg2.clear();
    const std::size_t close = block.find(')');
    if (close == std::string::npos) {
        ncerror(msg(98, 18, "Missing )"));
        strreg2 = msg(98, 18, "Missing )");
        return;
    }
    const std::size_t from = static_cast<std::size_t>(std::max<int16_t>(ncr.instrpos, 0));
    if (close <= from) return;
    qntext = block.substr(from, close - from);
    analyse();
    strreg2 = fieldcount >= 1 ? field(1) : std::string();
    qntext = block;
}

void interpallenbradley(int16_t inf) {
    switch (inf) {
        case 1:
        case 4: block(); return;
        case 2: {
            setcontrol();
            const abstate kept = allenbradley;
            allenbradley = abstate{};
            allenbradley.H = kept.H;
            allenbradley.emarklabel = kept.emarklabel;
            allenbradley.emarkline = kept.emarkline;
            return;
        }
        case 3: newprogram(); return;
        default:
            qntext = msg(98, 1, "Error in call to interp. INF=") + numbertext(inf);
            qn(7);
            return;
    }
}

}  // namespace cnc
