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

enum class compupathstep { next, end, error };

bool& compupathscanended = ncread.compupath.scanended;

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

bool compupathreal() {
    const numberread n = readncnumber(compupathnumbers);
    ncread.ncr.wordreal = 0;
    if (!n.ok) return false;
    ncread.ncr.wordreal = scaledncnumber(n, ncread.modals[6] != 0);
    return true;
}

bool compupathinteger(int16_t width) {
    readblockchar(nullptr);
    const bool variable = !ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W');
    stepbackchar();
    if (ncread.ncr.endofblock) {
        ncread.ncr.wordint = 0;
        return true;
    }
    if (variable) {
        ncread.ncr.wordint = 0;
        return compupathreal();
    }
    const int64_t v = readncinteger(width);
    ncread.ncr.wordint = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    // A variable anywhere in the digits is handed to the real reader, which refuses it.
    readblockchar(nullptr);
    const bool late = !ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W');
    stepbackchar();
    if (late) {
        ncread.ncr.wordint = 0;
        return compupathreal();
    }
    return true;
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
    takeread({.dwell = t});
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
    if (!compupathinteger(2) || core.statusflag) return compupathstep::error;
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
        default: ncerror("UNKNOWN G CODE " + numbertext(g)); return compupathstep::error;
    }
}

compupathstep compupathmword() {
    if (!compupathinteger(2) || core.statusflag) return compupathstep::end;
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
        default: ncerror(msg(95, 9, "Illegal M ") + numbertext(m)); break;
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

compupathstep compupathdispatch() {
    const std::string w = ncread.ncr.wordletter;
    if (w == "G") return compupathgword();
    if (ncread.modals[15] || ncread.ncr.skipstate) return compupathstep::end;
    if (w == "M") return compupathmword();
    if (w == "X" || w == "Y") return compupathmotionword();
    if (w == "I" || w == "J") {
        if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
            stepbackchar();
            return compupatharc();
        }
        addresserror(2);
        reportncerror();
        return compupathstep::error;
    }
    if (w == "%") {
        if (ncread.modals[17]) ncread.ncr.endofblock = 1;
        return ncread.modals[17] ? compupathstep::end : compupathstep::next;
    }
    static const char* const invalid[] = {"AL", "AR", "C", "HL", "HR", "KL", "KC", "KR", "L", "S", "E", "R", "T", "Q"};
    for (const char* v : invalid)
        if (w == v) {
            addresserror(1);
            reportncerror();
            return compupathstep::error;
        }
    if (w == "F") {
        if (!compupathreal()) return compupathstep::end;
        takeread({.feed = ncread.ncr.wordreal});
        builderstep();
        return compupathstep::next;
    }
    static const char* const unexpected[] = {"B", "O", "P", "U", "V", "W", "Z"};
    for (const char* v : unexpected)
        if (w == v) {
            addresserror(2);
            reportncerror();
            return compupathstep::error;
        }
    addresserror(0);
    reportncerror();
    return compupathstep::error;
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
    bool fault = false;
    if (!address(fault)) {
        if (fault) copyrest(compupathblock);
        return;
    }
    if (ncread.ncr.wordletter == "N") {
        compupathinteger(4);
        if (core.statusflag || ncread.ncr.endofblock) return;
    } else {
        compupathstep s = compupathdispatch();
        if (s == compupathstep::error) return compupathcopyblock(compupathblock);
        if (s == compupathstep::end) goto end;
    }
    for (;;) {
        if (ncread.ncr.endofblock || core.statusflag) break;
        if (ncread.ncr.translating) takeread({.movekind = 0});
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
                                    [](int16_t inf) { return msg(98, 1, "Error in call to interp. INF=") + numbertext(inf); }};

}  // namespace

void interpcompupath(int16_t inf) { runinterp(compupathentry, inf); }

}  // namespace cnc
