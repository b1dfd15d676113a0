// DYNAPATH reader: conversational blocks of a block number, a mode in brackets, address words
// and a "$" terminator; values closed by "/" are incremental.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

enum class dynapathstep { next, end, stop };

const numberrules dynapathnumbers{false, false, true};

int16_t& mode = ncread.dynapath.mode;

void dynapathnextchar() { readblockchar(nullptr); }

// An integer of up to `digits` digits (a sign does not count); false after a V or W.
bool dynapathinteger(int16_t digits, int32_t& value) {
    value = 0;
    dynapathnextchar();
    if (!ncread.ncr.endofblock && (ncread.ncr.curchar == 'V' || ncread.ncr.curchar == 'W')) {
        ncerror(msg(95, 12, "number expected"));
        return false;
    }
    stepbackchar();
    if (ncread.ncr.endofblock) return true;
    dynapathnextchar();
    const bool signed_ = !ncread.ncr.endofblock && (ncread.ncr.curchar == '+' || ncread.ncr.curchar == '-');
    stepbackchar();
    const int64_t v = readncinteger(static_cast<int16_t>(digits + (signed_ ? 1 : 0)));
    value = static_cast<int32_t>(std::llabs(v) >= 32767 ? 0 : v);
    ncread.ncr.wordint = value;
    return true;
}

bool number(float& value, bool& slash) {
    const numberread n = readncnumber(dynapathnumbers);
    if (!n.ok) return false;
    value = scaledncnumber(n, ncread.modals[6] != 0);
    slash = n.slash;
    return true;
}

// X or Y (I or J) value placed by the axis rule; a "/" value is measured from the pen.
void place(bool first, float v, bool slash, float& x, float& y, bool centre) {
    float* into = first ? &x : &y;
    float sign = 1;
    if (ncread.ncr.axisturn == 1) {
        into = first ? &y : &x;
        if (first) sign = -1;
    } else if (ncread.ncr.axisturn != 0) {
        into = first ? &y : &x;
    }
    v *= sign;
    const bool xaxis = into == &x;
    if (!centre) {
        if (slash) v += xaxis ? core.penpos.x : core.penpos.y;
    } else if (!slash) {
        v -= xaxis ? core.penpos.x : core.penpos.y;
    }
    *into = v;
}

bool dynapathcoordinates(char a, char b, float& x, float& y, bool centre) {
    for (;;) {
        dynapathnextchar();
        if (ncread.ncr.endofblock) return true;
        const int c = ncread.ncr.curchar;
        if (c != a && c != b) {
            stepbackchar();
            return true;
        }
        float v = 0;
        bool slash = false;
        if (!number(v, slash)) return false;
        place(c == a, v, slash, x, y, centre);
    }
}

dynapathstep dynapathmove(bool arc) {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    if (arc) {
        core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
        ncread.ncr.arcflag = 1;
    }
    if (!dynapathcoordinates('X', 'Y', ncread.ncr.wordX, ncread.ncr.wordY, false)) return dynapathstep::stop;
    if (arc) {
        ncread.ncr.wordI = ncread.ncr.wordJ = 0;
        if (!dynapathcoordinates('I', 'J', ncread.ncr.wordI, ncread.ncr.wordJ, true)) return dynapathstep::stop;
    }
    dialectmove m = wordsmove(arc);
    m.rotation = true;
    m.exchange = false;
    m.rotatecentre = ncread.ncr.centreform != 2;
    if (ncread.modals[3] && mode != 1) {
        m.target.x *= ncread.ncr.scaleX;
        m.centre.x *= ncread.ncr.scaleX;
        m.target.y *= ncread.ncr.scaleY;
        m.centre.y *= ncread.ncr.scaleY;
    }
    if (!handdialectmove(m)) return dynapathstep::stop;
    return dynapathstep::next;
}

void build() {
    ncread.ncr.blockendflag = 0;
    if (ncread.ncr.translating) buildfromread(3);
}

dynapathstep dynapathword() {
    dynapathnextchar();
    if (ncread.ncr.endofblock) return dynapathstep::end;
    const int c = ncread.ncr.curchar;
    if (c == '$') {
        ncread.ncr.endofblock = 1;
        return dynapathstep::end;
    }
    int32_t n = 0;
    switch (c) {
        case 'G':
            if (!dynapathinteger(2, n)) return dynapathstep::stop;
            ncread.ncr.Gcode = static_cast<int16_t>(n);
            ncread.ncr.wordint = n;
            ncread.ncr.checkword = "G";
            checkncword();
            if (n == 0) {
                ncread.modals[1] = 0;
                return dynapathstep::next;
            }
            if (n == 6) return dynapathstep::end;
            if ((n >= 1 && n <= 5) || n == 7 || n == 8) ncerror(msg(130, 7, "G code not implemented"));
            else ncerror(msg(97, 3, "Unknown G code ") + numbertext(n));
            return dynapathstep::stop;
        case 'C':
            if (!dynapathinteger(1, n)) return dynapathstep::stop;
            ncread.modals[5] = static_cast<int16_t>(n == 0 ? 0 : n == 1 ? -1 : 1);
            ncread.ncr.Gcode = static_cast<int16_t>(n);
            build();
            return dynapathstep::next;
        case 'D':
            if (mode == 9) {
                if (!dynapathinteger(4, n)) return dynapathstep::stop;
            } else {
                dynapathnextchar();
            }
            return dynapathstep::next;
        case 'L': {
            float v = 0;
            bool slash = false;
            if (!number(v, slash)) return dynapathstep::stop;
            ncread.modals[1] = 4;
            ncread.dynapath.lvalue = ncread.modals[6] ? v / settings.inchfactor : v;
            build();
            return dynapathstep::next;
        }
        case 'X':
        case 'Y':
            stepbackchar();
            return dynapathmove(ncread.modals[1] == 2 || ncread.modals[1] == 3 || ncread.modals[1] == 4);
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
                stepbackchar();
                return dynapathmove(true);
            }
            addresserror(2);
            reportncerror();
            return dynapathstep::stop;
        case 'F': {
            float v = 0;
            bool slash = false;
            if (!number(v, slash)) return dynapathstep::stop;
            takeread({.feed = v});
            build();
            return dynapathstep::next;
        }
        case 'T':
            if (!dynapathinteger(4, n)) return dynapathstep::stop;
            ncread.dynapath.toolregister = static_cast<int16_t>(n);
            takeread({.tool = static_cast<int16_t>(n)});
            build();
            return dynapathstep::next;
        case 'S': {
            dynapathnextchar();
            const int m = ncread.ncr.endofblock ? 0 : ncread.ncr.curchar;
            if (m != 'M') {
                ncerror(msg(96, 19, "Unknown address ") + "S" + (m ? std::string(1, static_cast<char>(m)) : std::string()));
                dynapathnextchar();
                return dynapathstep::stop;
            }
            if (!dynapathinteger(1, n)) return dynapathstep::stop;
            ncread.modals[6] = static_cast<int16_t>(n == 0 ? 1 : 0);
            return dynapathstep::next;
        }
        case 'M': {
            if (!dynapathinteger(2, n)) return dynapathstep::stop;
            ncread.ncr.mword = static_cast<int16_t>(n);
            ncread.ncr.checkword = "M";
            checkncword();
            if (headupM() > 0 && n == headupM()) ncread.modals[29] = 1;
            else if (headupM() > 0 && n == headdownM()) ncread.modals[29] = 0;
            if (n >= 0 && n <= 30) {
                if (n == 0 || n == 2 || n == 30) ncread.ncr.programend = 0;
            } else if (!(n > 0 && n < 270 && n <= mcodecapacity && nc.mcodeused[static_cast<size_t>(n)] != 0)) {
                ncerror(msg(95, 9, "Illegal M ") + numbertext(n));
                return dynapathstep::stop;
            }
            ncread.ncr.wordletter = "M";
            ncread.ncr.wordint = n;
            build();
            return dynapathstep::next;
        }
        case 'A':
        case 'H':
        case 'P':
        case 'R':
            addresserror(2);
            reportncerror();
            return dynapathstep::stop;
        default:
            if (c >= 'A' && c <= 'Z') {
                addresserror(0);
                reportncerror();
            } else {
                ncerror(msg(95, 10, "Address ?"));
            }
            return dynapathstep::stop;
    }
}

// "(", the mode, ")"; false after a fault (reported). `gmode`: the text was "G", no mode.
bool modetext(bool& gmode) {
    dynapathnextchar();
    if (ncread.ncr.endofblock || ncread.ncr.curchar != '(') {
        ncerror(msg(130, 3, "( Missing"));
        return false;
    }
    const std::size_t from = static_cast<std::size_t>(ncread.ncr.instrpos);
    const std::size_t close = core.qntext.find(')', from);
    if (close == std::string::npos) {
        ncerror(msg(130, 4, ") missing"));
        return false;
    }
    const std::string text = core.qntext.substr(from, close - from);
    ncread.ncr.instrpos = static_cast<int16_t>(close + 1);
    if (text.empty()) {
        ncerror(msg(130, 5, "Mode missing"));
        return false;
    }
    if (text == "G") {
        mode = 0;
        gmode = true;
        return true;
    }
    if (text.size() != 1 || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        ncerror(msg(130, 6, "Unknown mode"));
        return false;
    }
    mode = static_cast<int16_t>(text[0] - '0');
    return true;
}

void dynapathblock() {
    ncread.ncr.instrpos = 0;
    mode = 0;
    takeread({.tool = 0});
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    ncread.ncr.arcflag = 0;
    ncread.ncr.Gcode = 0;
    core.ic = 0;
    takeread({.movekind = 0});
    uis.strreg2.clear();
    core.preg = core.qreg = {};
    ncread.ncr.wordletter.clear();
    if (pointlikeprocess(nc.currentprocess)) takeread({.process = 0});
    if (core.qntext.empty()) return;
    if (holds(core.qntext, "END")) {
        ncread.ncr.programend = 1;
        return;
    }
    if (!holds(core.qntext, "$")) {
        ncerror(msg(130, 1, "$ terminator missing"));
        return;
    }
    removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32000));
    dynapathnextchar();
    const int first = ncread.ncr.curchar;
    if (!((first >= 'A' && first <= 'Z') || first == '(' || first == ')')) {
        ncerror(msg(95, 10, "Address ?"));
        return;
    }
    if (first != 'N') {
        ncerror(msg(130, 2, "N Missing"));
        if (first == '(' || first == ')' || !holds("GCDLXYIJFTSMAHPR", std::string(1, static_cast<char>(first)).c_str())) {
            addresserror(0);
            reportncerror();
        }
        return;
    }
    int32_t n = 0;
    if (!dynapathinteger(4, n)) return;
    bool gmode = false;
    if (!modetext(gmode)) return;
    // Mode 0 positions, mode 1 cuts a straight line; the mode of "(G)" is none.
    if (mode == 0 && !gmode) ncread.modals[1] = 0;
    if (mode == 1) ncread.modals[1] = 1;
    if (mode == 2) {
        ncread.modals[1] = static_cast<int16_t>(core.qntext.find("D1", static_cast<std::size_t>(ncread.ncr.instrpos)) != std::string::npos ? 3 : 2);
        if (dynapathmove(true) == dynapathstep::stop) return;
    }
    dynapathstep s = dynapathstep::next;
    for (int guard = 0; guard <= ncread.ncr.blocklen && s == dynapathstep::next; ++guard) s = dynapathword();
    if (s == dynapathstep::stop || core.statusflag || ncread.ncr.endofblock || ncread.modals[15]) return;
    dynapathnextchar();
    if (ncread.ncr.endofblock || ncread.ncr.curchar == '$') return;
    ncerror(msg(96, 11, "Unexpected characters after end"));
}

void dynapathnewprogram() {
    ncread.modals[7] = 1;
    takeread({.process = 0});
    ncread.ncr.selprocess = 0;
    setncunits();
    ncread.ncr.programend = 0;
    ncread.ncr.stopcount = 0;
    resetmodals();
    ncread.ncr.repeatcount = 0;
    ncread.ncr.NL = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void dynapathstartvalues() { ncread.modals[7] = 1; }

const interpentry dynapathentry = {dynapathblock, dynapathstartvalues, dynapathnewprogram, [](int16_t inf) { return "INTERP INF=" + numbertext(inf); }};

}  // namespace

void interpdynapath(int16_t inf) { runinterp(dynapathentry, inf); }

}  // namespace cnc
