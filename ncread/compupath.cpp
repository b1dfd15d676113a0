// Compupath reader: 60-character blocks, one- and two-letter addresses, a small G and M set,
// and unreadable blocks copied unchanged into a translated program.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"

namespace cnc {

namespace {

enum class step { next, end, error };

bool scanended = false;  // the block has produced its motion

const numberrules compupathnumbers{false, true, false};

// Reads an address of up to two letters; false at the end of the block or on a fault.
bool address(bool& fault) {
    fault = false;
    ncr.wordletter.clear();
    for (int k = 0; k < 2; ++k) {
        readblockchar(nullptr);
        if (ncr.endofblock) break;
        if (ncr.curchar == '(') {
            ncr.endofblock = 1;
            break;
        }
        const int c = ncr.curchar;
        if (!((c >= 'A' && c <= 'Z') || c == '%')) {
            stepbackchar();
            break;
        }
        ncr.wordletter += static_cast<char>(c);
    }
    if (!ncr.wordletter.empty()) return true;
    if (ncr.endofblock) return false;
    ncerror(msg(95, 10, "Address ?"));
    fault = true;
    return false;
}

bool real() {
    const numberread n = readncnumber(compupathnumbers);
    ncr.wordreal = 0;
    if (!n.ok) return false;
    ncr.wordreal = scaledncnumber(n, ncmodal[6] != 0);
    return true;
}

bool integer(int16_t width) {
    readblockchar(nullptr);
    const bool variable = !ncr.endofblock && (ncr.curchar == 'V' || ncr.curchar == 'W');
    stepbackchar();
    if (ncr.endofblock) {
        ncr.wordint = 0;
        return true;
    }
    if (variable) {
        ncr.wordint = 0;
        return real();
    }
    const int64_t v = readncinteger(width);
    ncr.wordint = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    // A variable anywhere in the digits is handed to the real reader, which refuses it.
    readblockchar(nullptr);
    const bool late = !ncr.endofblock && (ncr.curchar == 'V' || ncr.curchar == 'W');
    stepbackchar();
    if (late) {
        ncr.wordint = 0;
        return real();
    }
    return true;
}


// X and Y (or I and J) words until another address, which is put back.
bool words(char a, char b, float& x, float& y) {
    for (;;) {
        bool fault = false;
        if (!address(fault)) return !fault;
        const std::string w = ncr.wordletter;
        if (w.size() != 1 || (w[0] != a && w[0] != b)) {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        placeaxis(w[0] == a, ncr.wordreal, x, y);
    }
}

bool endpoint() {
    if (ncmodal[7] == 0) ncr.wordX = ncr.wordY = 0;
    return words('X', 'Y', ncr.wordX, ncr.wordY);
}

step move(bool arc) {
    dialectmove m;
    m.arc = arc;
    m.target = {ncr.wordX, ncr.wordY};
    m.centre = {ncr.wordI, ncr.wordJ};
    m.rotatecentre = ncr.centreform != 2;
    scanended = true;
    if (!handdialectmove(m)) return step::error;
    return step::next;
}

step arc() {
    ic = static_cast<int16_t>(ncmodal[1] == 2 ? -1 : 1);
    if (!endpoint()) return step::error;
    ncr.wordI = ncr.wordJ = 0;
    if (!words('I', 'J', ncr.wordI, ncr.wordJ)) return step::error;
    ncr.arcflag = 1;
    return move(true);
}

// Dwell time: an X word (inch conversion undone), any other address gives 0.
step dwell() {
    bool fault = false;
    float t = 0;
    if (address(fault) && ncr.wordletter == "X") {
        if (real()) t = ncmodal[6] ? ncr.wordreal / inchfactor : ncr.wordreal;
    } else if (!ncr.wordletter.empty()) {
        stepbackchar();
    }
    dwelltime = t;
    ncr.wordletter = "G";
    ncr.Gcode = 4;
    buildnc(3);
    return step::next;
}

step kerf(int16_t side) {
    ncmodal[5] = side;
    bool fault = false;
    if (address(fault) && ncr.wordletter == "D") {
        if (!real()) return step::error;
        ncr.kerfvalue = ncr.wordreal / 2;
        ncr.blockendflag = 0;
    } else {
        ncr.kerfvalue = 0;
        if (!ncr.wordletter.empty()) stepbackchar();
    }
    ncr.wordletter = "G";
    buildnc(3);
    return step::next;
}

void units(int16_t inch) {
    ncmodal[6] = inch;
    setncunits();
    if (!scanpass && ncr.INF == 1) handoff(ltpen);
}

step gword() {
    if (scanended) {
        ncerror(msg(95, 4, "G scan ended"));
        return step::error;
    }
    if (!integer(2) || statusflag) return step::error;
    const int16_t g = static_cast<int16_t>(ncr.wordint);
    ncr.Gcode = g;
    ncr.checkword = "G";
    checkncword();
    if (g == 57 && ncr.skipstate) {
        ncerror("ILLEGAL NESTED DEFN");
        return step::error;
    }
    if ((ncr.skipstate && g != 58) || (ncmodal[15] && g != 62)) return step::end;
    switch (g) {
        case 0:
        case 1:
            ncmodal[1] = g;
            scanended = true;
            return step::next;
        case 2:
        case 3: ncmodal[1] = g; return arc();
        case 4: ncmodal[1] = 4; return dwell();
        case 20:
        case 70: units(1); return step::next;
        case 21:
        case 71: units(0); return step::next;
        case 40:
            ncmodal[5] = 0;
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 41: return kerf(-1);
        case 42: return kerf(1);
        case 90: ncmodal[7] = 1; return step::next;
        case 91: ncmodal[7] = 0; return step::next;
        case 92: {
            if (!endpoint()) return step::error;
            ncr.arcflag = 0;
            presetorigin({ncr.wordX, ncr.wordY});
            return step::next;
        }
        default: ncerror("UNKNOWN G CODE " + numbertext(g)); return step::error;
    }
}

step mword() {
    if (!integer(2) || statusflag) return step::end;
    const int16_t m = static_cast<int16_t>(ncr.wordint);
    ncr.mword = m;
    ncr.checkword = "M";
    checkncword();
    switch (m) {
        case 0:
        case 1:
            ncr.programend = 1;
            countncerror(ncr.stopcount);
            break;
        case 2:
        case 30:
        case 65: return step::next;
        case 7: case 8: case 11: case 12: case 15: case 16: case 31: break;
        case 9: ncmodal[9] = 1; break;
        case 10: ncmodal[9] = 0; break;
        default: ncerror(msg(95, 9, "Illegal M ") + numbertext(m)); break;
    }
    ncr.wordletter = "M";
    ncr.wordint = m;
    builderstep();
    return step::next;
}

step motionword() {
    const char letter = ncr.wordletter[0];
    stepbackchar();
    if (ncmodal[1] == 4) {
        // Only X carries a dwell time: a Y here would be handed back to the dwell for ever.
        if (letter != 'X') {
            ++ncr.instrpos;
            addresserror(2);
            reportncerror();
            return step::error;
        }
        return dwell();
    }
    if (ncmodal[1] == 2 || ncmodal[1] == 3) return arc();
    if (!endpoint()) return step::error;
    return move(false);
}

step dispatch() {
    const std::string w = ncr.wordletter;
    if (w == "G") return gword();
    if (ncmodal[15] || ncr.skipstate) return step::end;
    if (w == "M") return mword();
    if (w == "X" || w == "Y") return motionword();
    if (w == "I" || w == "J") {
        if (ncmodal[1] == 2 || ncmodal[1] == 3) {
            stepbackchar();
            return arc();
        }
        addresserror(2);
        reportncerror();
        return step::error;
    }
    if (w == "%") {
        if (ncmodal[17]) ncr.endofblock = 1;
        return ncmodal[17] ? step::end : step::next;
    }
    static const char* const invalid[] = {"AL", "AR", "C", "HL", "HR", "KL", "KC", "KR", "L", "S", "E", "R", "T", "Q"};
    for (const char* v : invalid)
        if (w == v) {
            addresserror(1);
            reportncerror();
            return step::error;
        }
    if (w == "F") {
        if (!real()) return step::end;
        feedrate = ncr.wordreal;
        builderstep();
        return step::next;
    }
    static const char* const unexpected[] = {"B", "O", "P", "U", "V", "W", "Z"};
    for (const char* v : unexpected)
        if (w == v) {
            addresserror(2);
            reportncerror();
            return step::error;
        }
    addresserror(0);
    reportncerror();
    return step::error;
}

void copyblock(const std::string& block) { copyfaultyblock(block, false); }
void copyrest(const std::string& block) { copyfaultyblock(block, true); }

void block() {
    for (;;) {
        clearblockstate();
        scanended = false;
        if (qntext.empty()) return;
        if (qntext.size() > 60) {
            ncerror("BLOCK EXCEEDS 60 CHARACTERS. USE FIRST 60");
            qntext.resize(60);
            continue;
        }
        break;
    }
    if (ncr.NL == 1 && ncr.gototarget) ncr.skipstate = 1;
    removespaces();
    ncr.blocklen = static_cast<int16_t>(qntext.size());
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    static std::string block;
    block = qntext;
    bool fault = false;
    if (!address(fault)) {
        if (fault) copyrest(block);
        return;
    }
    if (ncr.wordletter == "N") {
        integer(4);
        if (statusflag || ncr.endofblock) return;
    } else {
        step s = dispatch();
        if (s == step::error) return copyblock(block);
        if (s == step::end) goto end;
    }
    for (;;) {
        if (ncr.endofblock || statusflag) break;
        if (ncr.translating) movekind = 0;
        if (!address(fault)) {
            if (fault) copyrest(block);
            break;
        }
        step s = dispatch();
        if (s == step::error) return copyblock(block);
        if (s == step::end) break;
    }
end:
    if (statusflag || ncr.endofblock || ncr.skipstate || ncmodal[15]) return;
    if (ncr.INF == 1) handoff(ltpen);
    ncerror(msg(96, 11, "Unexpected characters after end"));
    ncr.blockendflag = 0;
}

void newprogram() {
    // The units follow the modes of the program before.
    setncunits();
    resetdialectprogram();
    if (alwaysabsolute()) ncmodal[7] = 1;
}

}  // namespace

void interpcompupath(int16_t inf) {
    switch (inf) {
        case 1:
        case 4: block(); return;
        case 2:
            setcontrol();
            autopathread.clearvalues();
            return;
        case 3: newprogram(); return;
        default:
            qntext = msg(98, 1, "Error in call to interp. INF=") + numbertext(inf);
            qn(7);
            return;
    }
}

}  // namespace cnc
