// Compupath reader: 60-character blocks, one- and two-letter addresses, a small G and M set,
// and unreadable blocks copied unchanged into a translated program.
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
#include "config/settings.h"

namespace cnc {

namespace {

enum class step { next, end, error };

bool& scanended = ncread.compupath.scanended;

const numberrules compupathnumbers{false, true, false};

// Reads an address of up to two letters; false at the end of the block or on a fault.
bool address(bool& fault) {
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
        if (!((c >= 'A' && c <= 'Z') || c == '%')) {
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

bool real() {
    const numberread n = readncnumber(compupathnumbers);
    ncread.ncr.wordreal = 0;
    if (!n.ok) return false;
    ncread.ncr.wordreal = scaledncnumber(n, ncread.ncmodal[6] != 0);
    return true;
}

bool integer(int16_t width) {
    readblockchar(nullptr);
    const bool variable = !ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W');
    stepbackchar();
    if (ncread.ncr.endofblock) {
        ncread.ncr.wordint = 0;
        return true;
    }
    if (variable) {
        ncread.ncr.wordint = 0;
        return real();
    }
    const int64_t v = readncinteger(width);
    ncread.ncr.wordint = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    // A variable anywhere in the digits is handed to the real reader, which refuses it.
    readblockchar(nullptr);
    const bool late = !ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W');
    stepbackchar();
    if (late) {
        ncread.ncr.wordint = 0;
        return real();
    }
    return true;
}


// X and Y (or I and J) words until another address, which is put back.
bool words(char a, char b, float& x, float& y) {
    for (;;) {
        bool fault = false;
        if (!address(fault)) return !fault;
        const std::string w = ncread.ncr.wordletter;
        if (w.size() != 1 || (w[0] != a && w[0] != b)) {
            stepbackchar();
            return true;
        }
        if (!real()) return false;
        placeaxis(w[0] == a, ncread.ncr.wordreal, x, y);
    }
}

bool endpoint() {
    if (ncread.ncmodal[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    return words('X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY);
}

step move(bool arc) {
    dialectmove m;
    m.arc = arc;
    m.target = {ncread.ncr.wordX, ncread.ncr.wordY};
    m.centre = {ncread.ncr.wordI, ncread.ncr.wordJ};
    m.rotatecentre = ncread.ncr.centreform != 2;
    scanended = true;
    if (!handdialectmove(m)) return step::error;
    return step::next;
}

step arc() {
    core.ic = static_cast<int16_t>(ncread.ncmodal[1] == 2 ? -1 : 1);
    if (!endpoint()) return step::error;
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    if (!words('I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ)) return step::error;
    ncread.ncr.arcflag = 1;
    return move(true);
}

// Dwell time: an X word (inch conversion undone), any other address gives 0.
step dwell() {
    bool fault = false;
    float t = 0;
    if (address(fault) && ncread.ncr.wordletter == "X") {
        if (real()) t = ncread.ncmodal[6] ? ncread.ncr.wordreal / settings.inchfactor : ncread.ncr.wordreal;
    } else if (!ncread.ncr.wordletter.empty()) {
        stepbackchar();
    }
    nc.dwelltime = t;
    ncread.ncr.wordletter = "G";
    ncread.ncr.Gcode = 4;
    buildnc(3);
    return step::next;
}

step kerf(int16_t side) {
    ncread.ncmodal[5] = side;
    bool fault = false;
    if (address(fault) && ncread.ncr.wordletter == "D") {
        if (!real()) return step::error;
        ncread.ncr.kerfvalue = ncread.ncr.wordreal / 2;
        ncread.ncr.blockendflag = 0;
    } else {
        ncread.ncr.kerfvalue = 0;
        if (!ncread.ncr.wordletter.empty()) stepbackchar();
    }
    ncread.ncr.wordletter = "G";
    buildnc(3);
    return step::next;
}

void units(int16_t inch) {
    ncread.ncmodal[6] = inch;
    setncunits();
    if (!gfx.plotsuppress && ncread.ncr.INF == 1) handoff(ltpen);
}

step gword() {
    if (scanended) {
        ncerror(msg(95, 4, "G scan ended"));
        return step::error;
    }
    if (!integer(2) || core.statusflag) return step::error;
    const int16_t g = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    if (g == 57 && ncread.ncr.skipstate) {
        ncerror("ILLEGAL NESTED DEFN");
        return step::error;
    }
    if ((ncread.ncr.skipstate && g != 58) || (ncread.ncmodal[15] && g != 62)) return step::end;
    switch (g) {
        case 0:
        case 1:
            ncread.ncmodal[1] = g;
            scanended = true;
            return step::next;
        case 2:
        case 3: ncread.ncmodal[1] = g; return arc();
        case 4: ncread.ncmodal[1] = 4; return dwell();
        case 20:
        case 70: units(1); return step::next;
        case 21:
        case 71: units(0); return step::next;
        case 40:
            ncread.ncmodal[5] = 0;
            ncread.ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 41: return kerf(-1);
        case 42: return kerf(1);
        case 90: ncread.ncmodal[7] = 1; return step::next;
        case 91: ncread.ncmodal[7] = 0; return step::next;
        case 92: {
            if (!endpoint()) return step::error;
            ncread.ncr.arcflag = 0;
            presetorigin({ncread.ncr.wordX, ncread.ncr.wordY});
            return step::next;
        }
        default: ncerror("UNKNOWN G CODE " + numbertext(g)); return step::error;
    }
}

step mword() {
    if (!integer(2) || core.statusflag) return step::end;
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
        case 65: return step::next;
        case 7: case 8: case 11: case 12: case 15: case 16: case 31: break;
        case 9: ncread.ncmodal[9] = 1; break;
        case 10: ncread.ncmodal[9] = 0; break;
        default: ncerror(msg(95, 9, "Illegal M ") + numbertext(m)); break;
    }
    ncread.ncr.wordletter = "M";
    ncread.ncr.wordint = m;
    builderstep();
    return step::next;
}

step motionword() {
    const char letter = ncread.ncr.wordletter[0];
    stepbackchar();
    if (ncread.ncmodal[1] == 4) {
        // Only X carries a dwell time: a Y here would be handed back to the dwell for ever.
        if (letter != 'X') {
            ++ncread.ncr.instrpos;
            addresserror(2);
            reportncerror();
            return step::error;
        }
        return dwell();
    }
    if (ncread.ncmodal[1] == 2 || ncread.ncmodal[1] == 3) return arc();
    if (!endpoint()) return step::error;
    return move(false);
}

step dispatch() {
    const std::string w = ncread.ncr.wordletter;
    if (w == "G") return gword();
    if (ncread.ncmodal[15] || ncread.ncr.skipstate) return step::end;
    if (w == "M") return mword();
    if (w == "X" || w == "Y") return motionword();
    if (w == "I" || w == "J") {
        if (ncread.ncmodal[1] == 2 || ncread.ncmodal[1] == 3) {
            stepbackchar();
            return arc();
        }
        addresserror(2);
        reportncerror();
        return step::error;
    }
    if (w == "%") {
        if (ncread.ncmodal[17]) ncread.ncr.endofblock = 1;
        return ncread.ncmodal[17] ? step::end : step::next;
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
        nc.feedrate = ncread.ncr.wordreal;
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
    std::string& block = ncread.compupath.block;
    block = core.qntext;
    bool fault = false;
    if (!address(fault)) {
        if (fault) copyrest(block);
        return;
    }
    if (ncread.ncr.wordletter == "N") {
        integer(4);
        if (core.statusflag || ncread.ncr.endofblock) return;
    } else {
        step s = dispatch();
        if (s == step::error) return copyblock(block);
        if (s == step::end) goto end;
    }
    for (;;) {
        if (ncread.ncr.endofblock || core.statusflag) break;
        if (ncread.ncr.translating) nc.movekind = 0;
        if (!address(fault)) {
            if (fault) copyrest(block);
            break;
        }
        step s = dispatch();
        if (s == step::error) return copyblock(block);
        if (s == step::end) break;
    }
end:
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate || ncread.ncmodal[15]) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(96, 11, "Unexpected characters after end"));
    ncread.ncr.blockendflag = 0;
}

void newprogram() {
    // The units follow the modes of the program before.
    setncunits();
    resetdialectprogram();
    if (alwaysabsolute()) ncread.ncmodal[7] = 1;
}

void startvalues() { ncread.autopathread.clearvalues(); }

const interpentry compupathentry = {block, startvalues, newprogram,
                                    [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + numbertext(inf); }};

}  // namespace

void interpcompupath(int16_t inf) { runinterp(compupathentry, inf); }

}  // namespace cnc
