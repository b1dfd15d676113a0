// BURNY reader: word-address blocks whose motion starts as a feed line in every block, arcs
// taken up again by I and J words, comment blocks handed to the header reader, and three
// controller options (Q words, dwell under P, absolute-only).
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class burnystep { next, end, error };

burnycall& bc = ncread.burny.call;

bool wordchar(int c) { return (c >= 'A' && c <= 'Z') || c == '%' || c == '='; }

// Reads a word of up to four letters (so Q=P is one word); false at the end or on a fault.
bool burnyreadword() {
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
    const numberread n = readncnumber();
    if (!n.ok) return false;
    ncread.ncr.wordreal = scaledncnumber(n, inch && ncread.modals[6] != 0);
    return true;
}

// An integer of `width` characters; a V or W reads as a real number, which fails.
bool burnyinteger(int16_t width, int64_t& value) {
    value = 0;
    readblockchar(nullptr);
    const bool variable = !ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W');
    stepbackchar();
    if (variable) {
        ncerror(msg(95, 12, "number expected"));
        return false;
    }
    value = readncinteger(width);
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

burnystep burnygword() {
    if (bc.motion && !cfg.absoluteoption) {
        ncerror(msg(95, 4, "G scan ended"));
        return burnystep::error;
    }
    int64_t v = 0;
    if (!burnyinteger(2, v)) return burnystep::error;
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
            const char* letter = cfg.absoluteoption ? "I" : settings.dwellPoption ? "P" : "F";
            if (!burnyreadword() || ncread.ncr.wordletter != letter) {
                if (!core.statusflag) ncerror(std::string(letter) + msg(95, 14, " expected "));
                return burnystep::error;
            }
            if (!burnyrealnumber(false)) return burnystep::error;
            takeread({.dwell = ncread.ncr.wordreal});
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
        default: ncerror(msg(97, 3, "Unknown G code ") + numbertext(g)); return burnystep::error;
    }
}

burnystep code(const std::string& letter) {
    int64_t v = 0;
    if (!burnyinteger(3, v)) return burnystep::error;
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
                    ncerror(msg(95, 9, "Illegal M ") + numbertext(m));
                break;
        }
    }
    ncread.ncr.wordletter = letter;
    ncread.ncr.wordint = m;
    builderstep();
    return burnystep::next;
}

burnystep tword(const std::string& letter, int16_t width) {
    int64_t v = 0;
    if (!burnyinteger(width, v)) core.statusflag = 1;
    if (letter == "P") ncread.burny.wordP = static_cast<int32_t>(std::llabs(v) < 2147483647 ? v : 0);
    ncread.ncr.checkword = letter;
    checkncword();
    ncread.ncr.wordletter = letter;
    builderstep();
    return burnystep::next;
}

burnystep burnyhandle() {
    const std::string w = ncread.ncr.wordletter;
    if (w == "M") return code(w);
    if (w == "Q" || w == "Q=P") {
        if (settings.qwordoption) return code(w);
        addresserror(1);
        reportncerror();
        return burnystep::error;
    }
    if (w == "X" || w == "Y") {
        stepbackchar();
        if ((holds(core.qntext, "I") || holds(core.qntext, "J")) && (ncread.modals[1] == 0 || ncread.modals[1] == 1)) ncread.modals[1] = ncread.burny.lastarcG;
        if (ncread.modals[1] == 4) {
            const char* letter = cfg.absoluteoption ? "I" : settings.dwellPoption ? "P" : "F";
            ncerror(std::string(letter) + msg(95, 14, " expected "));
            return burnystep::error;
        }
        return burnymove(ncread.modals[1] == 2 || ncread.modals[1] == 3);
    }
    if (w == "I" || w == "J") {
        if (ncread.modals[1] != 2 && ncread.modals[1] != 3) {
            if (ncread.burny.lastarcG != 2 && ncread.burny.lastarcG != 3) {
                addresserror(2);
                reportncerror();
                return burnystep::error;
            }
            ncread.modals[1] = ncread.burny.lastarcG;
        }
        stepbackchar();
        return burnymove(true);
    }
    if (w == "%") {
        if (cfg.absoluteoption || ncread.modals[17]) {
            ncread.ncr.endofblock = cfg.absoluteoption ? 1 : ncread.ncr.endofblock;
            return burnystep::end;
        }
        return burnystep::next;
    }
    if (w == "!") {
        ncread.ncr.endofblock = 1;
        ncread.ncr.programend = 1;
        return burnystep::end;
    }
    if (w == "P") {
        if (cfg.absoluteoption) {
            int64_t v = 0;
            if (!burnyinteger(3, v)) return burnystep::error;
            ncread.ncr.checkword = "P";
            checkncword();
            return burnystep::next;
        }
        return tword("P", 8);
    }
    if (w == "F") {
        if (!burnyrealnumber()) return burnystep::error;
        takeread({.feed = ncread.ncr.wordreal});
        ncread.ncr.wordletter = "F";
        buildfromread(3);
        return burnystep::next;
    }
    if (w == "T") return tword("T", 2);
    addresserror(0);
    reportncerror();
    return burnystep::error;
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
            if (ncread.ncr.translating) takeread({.movekind = 0});
            if (!burnyreadword()) {
                if (bc.scannererror) return burnycopyblock(burnyblock);
                break;
            }
            if (core.statusflag) return;
        } else if (ncread.ncr.wordletter == "N") {
            first = false;
            int64_t v = 0;
            burnyinteger(5, v);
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

void interpburny(int16_t inf) {
    runinterp(burnyentry, inf);
    ncread.burny.lastpoint = core.penpos;
}

}  // namespace cnc
