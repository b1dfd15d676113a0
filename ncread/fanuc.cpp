#include <algorithm>
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "config/feeds.h"
#include "config/materials.h"
#include "ncread/fanucreader.h"
#include "config/neighbours.h"
#include "ncread/ncreadtools.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {

// A decimal digit, tested without the C library's table.
bool fanucdigitchar(int c) { return c >= '0' && c <= '9'; }

int16_t fanucct() { return settings.currentcontrol; }
float fanucresolution() { return gfx.ncres > 0 ? gfx.ncres : 1.0f; }

void fail(const std::string& text) { ncerror(text); }

fstep fanucaddressfault(int16_t kind) {
    addresserror(kind);
    reportncerror();
    core.statusflag = 1;
    return fstep::endblock;
}

fstep fanucexpected(const std::string& letter) {
    fail(letter + " EXPECTED");
    return fstep::endblock;
}

bool dropped(unsigned char c) { return c == 32 || c == 9 || c == 8 || c == 127; }

// In place: a block costs no allocation, and one without blanks is not rewritten.
void squeeze() {
    const std::size_t n = core.qntext.size();
    const std::size_t p = std::min(core.qntext.find('('), n);
    char* const text = core.qntext.data();
    std::size_t i = 0;
    while (i < p && !dropped(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t to = i;
    for (; i < n; ++i) {
        const char c = text[i];
        if (i < p && dropped(static_cast<unsigned char>(c))) continue;
        text[to++] = c;
    }
    core.qntext.resize(to);
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    std::size_t q = core.qntext.find('(');
    ncread.fb.commentpos = static_cast<int16_t>(q == std::string::npos ? ncread.ncr.blocklen + 1 : static_cast<int16_t>(q + 1));
}

// The bracket after "[": its text is not evaluated.
void bracket() {
    ncread.fb.bracket = 1;
    for (;;) {
        fchar();
        if (ncread.ncr.endofblock) {
            ncwarning(msg(101, 3, "Missing ]"));
            core.statusflag = 0;
            return;
        }
        if (ncread.ncr.curchar == ']') return;
    }
}

}  // namespace

void fletter() {
    ncread.ncr.wordletter.clear();
    fchar();
    if (!ncread.ncr.endofblock && ncread.ncr.curchar == '/') {
        ncread.ncr.wordletter = "/";
        if (nctools.slashskip) {
            ncread.ncr.endofblock = 1;
            return;
        }
        fchar();
    }
    if (ncread.ncr.endofblock) return;
    const int c = ncread.ncr.curchar;
    ncread.ncr.wordletter.assign(1, static_cast<char>(c));
    if (c == '(' || c == ';' || c == '%') {
        ncread.ncr.endofblock = 1;
        return;
    }
    if (c == ':' || c == '#' || (c == '=' && readspvariables(fanucct()))) return;
    const int idx = c - 64;
    if (idx < 1 || idx > 26 || !ncread.ncr.legalletters[static_cast<size_t>(idx)]) {
        ncread.ncr.wordletter.clear();
        fail(msg(95, 10, "Address ?"));
        return;
    }
    if (c == 'G') return;
    int16_t& at = ncread.ncr.letterpos[static_cast<size_t>(idx)];
    if (at == 0) at = ncread.ncr.instrpos;
    else if (at != ncread.ncr.instrpos) fail("REPEAT OF " + ncread.ncr.wordletter + " ADDRESS ");
}

void fint(int16_t k) {
    ncread.fb.bracket = 0;
    ncread.ncr.wordint = 0;
    if (k < 5) {
        ncread.ncr.maxdigits = k;
        if (ncread.ncr.endofblock) return;
        char text[8];
        int count = 0;
        for (;;) {
            fchar();
            if (ncread.ncr.endofblock) break;
            const int c = ncread.ncr.curchar;
            if (c == '[' && count == 0) {
                bracket();
                ncread.ncr.maxdigits = 0;
                return;
            }
            if (fanucdigitchar(c) || c == '+' || c == '-') {
                text[count++] = static_cast<char>(c);
                if (count >= k) break;
                continue;
            }
            fstepback();
            break;
        }
        uis.strreg2.assign(text, static_cast<std::size_t>(count));
        ncread.ncr.wordint = cint16(val(uis.strreg2));
        ncread.ncr.maxdigits = 0;
        return;
    }
    const bool sequence = ncread.ncr.wordletter == "N";
    fint(4);
    if (ncread.ncr.endofblock || ncread.fb.bracket) return;
    const int32_t high = ncread.ncr.wordint;
    fchar();
    if (ncread.ncr.endofblock) return;
    if (!fanucdigitchar(ncread.ncr.curchar)) {
        fstepback();
        return;
    }
    const int32_t d = ncread.ncr.curchar - '0';
    if (high <= 3200 && high >= -3200) {
        ncread.ncr.wordint = high * 10 + (high < 0 ? -d : d);
        return;
    }
    ncread.ncr.wordreal = static_cast<float>(high * 10 + d);
    ncread.ncr.wordint = d;
    if (!sequence) fail("INTEGER > 32000.");
}

bool flength() {
    ncread.ncr.wordreal = 0;
    char text[48];
    int count = 0;
    bool point = false, sign = false, digit = false, toolong = false;
    for (;;) {
        fchar();
        if (ncread.ncr.endofblock) break;
        const int c = ncread.ncr.curchar;
        if (c == '#') {
            fint(4);
            ncread.ncr.wordreal = 0;
            return core.statusflag == 0;
        }
        if (c == '[') {
            bracket();
            ncread.ncr.wordreal = 0;
            return core.statusflag == 0;
        }
        if (fanucdigitchar(c)) {
            digit = true;
            // Digits past the buffer only matter before the point: a long fraction is cut.
            if (count < 40) text[count++] = static_cast<char>(c);
            else if (!point) toolong = true;
            continue;
        }
        if (c == '.') {
            if (point) {
                fail(msg(95, 11, "second ."));
                return false;
            }
            point = true;
            if (count < 40) text[count++] = '.';
            continue;
        }
        if (digit || point) {
            fstepback();
            break;
        }
        if ((c == '+' || c == '-') && !sign) {
            sign = true;
            text[count++] = static_cast<char>(c);
            continue;
        }
        if (c == '+' || c == '-') {
            fstepback();
            break;
        }
        fail(msg(95, 12, "number expected"));
        return false;
    }
    if (count == 0) return true;
    double v = val(std::string_view(text, static_cast<std::size_t>(count)));
    // A number no machine can hold never reaches the moves.
    if (toolong || !std::isfinite(v) || std::fabs(v) > 1e11) {
        fail("Number out of range");
        return false;
    }
    if (!point) v /= fanucresolution();
    if (!ncread.fb.exponent && ncread.modals[6]) v *= settings.inchfactor;
    if (readsexponents(fanucct()) && !ncread.fb.exponent) {
        fchar();
        if (!ncread.ncr.endofblock && ncread.ncr.curchar == 'E') {
            ncread.fb.exponent = 1;
            const double mantissa = v;
            bool ok = flength();
            ncread.fb.exponent = 0;
            if (!ok) return false;
            const int e = cint16(ncread.ncr.wordreal);
            v = mantissa * std::pow(10.0, e);
            if (!std::isfinite(v) || std::fabs(v) > 1e11) {
                fail("Number out of range");
                return false;
            }
        } else if (!ncread.ncr.endofblock) {
            fstepback();
        } else {
            ncread.ncr.endofblock = 0;
            --ncread.ncr.instrpos;
        }
    }
    ncread.ncr.wordreal = static_cast<float>(v);
    return true;
}

void gtail(int16_t code, bool typetest) {
    if (typetest) {
        if (!checksgroupclash(fanucct()) || ncread.fb.group == 0) return;
    }
    if (code == 20 || code == 21 || code == 90 || code == 91 || code == 92 || ncread.fb.group == 1) return;
    ncread.ncr.wordletter = "G";
    if (ncread.ncr.translating) sendword();
}

void sendword() {
    if (nctools.converting && !(ncread.ncr.wordletter == "G" && ncread.ncr.Gcode <= 3 && ncread.ncr.translating)) return;
    if (ncread.ncr.translating == 1) {
        ncread.ncr.blockendflag = 0;
        buildnc(3);
    }
}

void sendblockend() {
    if (ncread.ncr.translating != 1) return;
    ncread.ncr.blockendflag = 1;
    buildnc(3);
    ncread.ncr.blockendflag = 0;
}

void sendsubcall() {
    if (ncread.ncr.nestpartmode == 1 && ncread.ncr.translating == 1) buildnc(2);
}

void fillprocesscodes() {
    if (cfg.feedcount <= 0 || cfg.materialcount <= 0 || nc.processcount <= 0) return;
    for (int p = 1; processexists(p); ++p) {
        for (int k = 1; k <= 5; ++k) {
            std::string& text = eventtext(p, k);
            uis.strreg2 = text;
            fillcodes();
            text = uis.strreg2;
        }
    }
}

namespace {

// G92 (and G52 of type 9): the origin from the coordinate words.
fstep fanucorigin(int16_t code) {
    if (!fanuccoordinates()) return fstep::endblock;
    if (setsoriginfromwords(fanucct())) {
        ncread.ncr.originX = ncread.ncr.wordX;
        ncread.ncr.originY = ncread.ncr.wordY;
    } else {
        ncread.ncr.originX = core.penpos.x - ncread.ncr.wordX;
        ncread.ncr.originY = core.penpos.y - ncread.ncr.wordY;
        ncread.ncr.originZ = ncread.ncr.penZ - ncread.ncr.wordZ;
    }
    ncread.modals[14] = 1;
    ncread.ncr.originwanted = -1;
    gtail(code, true);
    return fstep::next;
}

fstep fanuckerfside(int16_t code) {
    ncread.modals[5] = static_cast<int16_t>(code == 41 ? -1 : 1);
    ncread.fb.kerfG = code;
    const int16_t t = fanucct();
    if (kerfastext(t)) {
        if (ncread.ncr.translating == 1 && ncread.ncr.nestpartmode == 1) {
            core.strreg = code == 41 ? "KERF LEFT" : "KERF RIGHT";
            ncoutputstep(2);
        }
        return fstep::next;
    }
    if (readsgkerfletter(t) && !cfg.gprocessvariant) {
        fletter();
        if (core.statusflag) return fstep::endblock;
        const std::string l = ncread.ncr.wordletter;
        if (!ncread.ncr.endofblock) fstepback();
        if (l == "M") return fstep::next;
        if (l != "D") return fanucexpected("D");
        fletter();
        fint(4);
        if (core.statusflag) return fstep::endblock;
        gtail(code, false);
        return fstep::next;
    }
    gtail(code, true);
    return fstep::next;
}

fstep dword() {
    if (ncread.fb.kerfG == 0) {
        if (!holds(core.qntext, "G40") && !holds(core.qntext, "G41") && !holds(core.qntext, "G42")) {
            fail("G41 OR G42 REQUIRED");
        } else {
            fint(2);
            if (core.statusflag) return fstep::endblock;
            ncread.ncr.offsetno = static_cast<int16_t>(ncread.ncr.wordint);
            gtail(ncread.ncr.Gcode, false);
            return fstep::next;
        }
    }
    fint(2);
    if (core.statusflag) return fstep::endblock;
    const int16_t n = static_cast<int16_t>(ncread.ncr.wordint);
    if (n > 32) {
        fail("OFFSET # >32");
        return fstep::next;
    }
    ncread.ncr.offsetno = n;
    ncread.ncr.Gcode = ncread.fb.kerfG;
    ncread.ncr.wordletter = "G";
    ncread.fb.group = 7;
    gtail(ncread.ncr.Gcode, true);
    return fstep::next;
}

// The S word that the thickness codes of type 27 require.
bool sword27() {
    ncread.ncr.checkS = 0;
    fletter();
    if (ncread.ncr.wordletter != "S") {
        fail("S EXPECTED");
        return false;
    }
    fint(4);
    if (core.statusflag) return false;
    ncread.ncr.checkword = "S";
    ncread.ncr.checkS = static_cast<int16_t>(ncread.ncr.wordint);
    return true;
}

fstep thickness(int16_t code, bool tword) {
    if (!sword27()) return fstep::endblock;
    if (tword) {
        fletter();
        if (ncread.ncr.wordletter != "T") return fanucexpected("T");
        fint(4);
        if (core.statusflag || ncread.ncr.wordint < 1) {
            fail(msg(101, 5, "Thickness missing"));
            return fstep::endblock;
        }
    }
    ncread.ncr.wordint = code;
    ncread.ncr.checkword = "G";
    checkncword();
    gtail(code, true);
    return fstep::next;
}

fstep unknown(int16_t code) {
    fail("UNKNOWN G CODE " + numbertext(code));
    return fstep::endblock;
}

fstep gwordfanuc() {
    const int16_t t = fanucct();
    if (readsgoto(t) && holds(core.qntext, "GOTO")) return fstep::endnow;
    fint((readslonggcodes(t) || cfg.longGvariant) ? 3 : 2);
    if (core.statusflag) return fstep::endblock;
    const int16_t code = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.Gcode = code;
    ncread.ncr.checkword = "G";
    checkncword();
    if (nc.currentprocess > 0 && nc.currentprocess != ncread.ncr.lastcutprocess && code >= 0 && code <= 3) plotcolour10();
    auto accepted = [&](int16_t group) {
        ncread.fb.group = group;
        gtail(code, true);
        return fstep::next;
    };
    switch (code) {
        case 0:
            if (cfg.gprocessvariant) {
                nc.currentprocess = 0;
            }
            ncread.ncr.lastmotionG = 0;
            ncread.modals[1] = 0;
            core.ic = 0;
            return accepted(1);
        case 1:
        case 2:
        case 3:
            if (cfg.gprocessvariant) nc.currentprocess = ncread.ncr.selprocess = 1;
            ncread.ncr.lastmotionG = code;
            ncread.modals[1] = code;
            core.ic = static_cast<int16_t>(code == 1 ? 0 : (code == 2 ? -1 : 1));
            ncread.fb.group = 1;
            if (code == 1) {
                gtail(code, true);
                return fstep::next;
            }
            return fanucarcblock();
        case 4: ncread.fb.group = 10; return fanucdwell();
        case 9: case 45: case 46: case 47: case 48: case 54: case 64: return accepted(0);
        case 10: case 11: case 13: case 14: case 24: case 27: case 32: case 53:
            return skipsextendedg(t) ? fstep::endnow : unknown(code);
        // The XY plane is the only plane: the words after G17 ("G17 G90", "G17 G20 G90 G94")
        // are read, not dropped with the rest of the block.
        case 17: case 18: case 19: return accepted(2);
        case 50:
            ncread.ncr.originwanted = -1;
            return fstep::endnow;
        case 28: case 29: return fstep::endnow;
        case 20: case 70:
            ncread.modals[6] = 1;
            setncunits();
            return accepted(6);
        case 21: case 71:
            ncread.modals[6] = 0;
            setncunits();
            return accepted(6);
        case 40:
            ncread.modals[5] = 0;
            return accepted(7);
        case 41: case 42: ncread.fb.group = 7; return fanuckerfside(code);
        case 43: case 44: case 49: {
            fletter();
            if (ncread.ncr.wordletter != "H") return fanucexpected("H");
            fint(4);
            if (core.statusflag) return fstep::endblock;
            fletter();
            if (ncread.ncr.wordletter == "Z") flength();
            return fstep::endnow;
        }
        case 52:
            if (setsoriginfromwords(t)) {
                ncread.fb.group = 0;
                return fanucorigin(code);
            }
            return accepted(0);
        case 55: case 56: case 57: case 58: case 59: return accepted(14);
        case 61: case 62: return accepted(15);
        case 65: case 66: case 67:
            sendsubcall();
            return fstep::endnow;
        case 68: return readsrotationg(t) ? fstep::endnow : unknown(code);
        case 69:
            if (readsg69g93(t)) {
                ncread.fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return readsrotationg(t) ? fstep::endnow : unknown(code);
        case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
            ncread.fb.group = 9;
            ncread.ncr.endofblock = 1;
            return fstep::endblock;
        case 90:
            ncread.fb.group = 3;
            // An origin set before the first move serves as well as one before G90: the head
            // "G90" then "G50X0.Y0." is sound. The warning waits for the first move.
            if (ncread.modals[14] == 0 && !isg90free(t) && !holds(core.qntext, "G92") && !holds(core.qntext, "G50") &&
                ncread.ncr.originwanted == 0)
                ncread.ncr.originwanted = 1;
            ncread.modals[7] = 1;
            return fstep::next;
        case 91:
            ncread.fb.group = 3;
            ncread.modals[7] = 0;
            return fstep::next;
        case 92: ncread.fb.group = 10; return fanucorigin(code);
        case 93:
            if (readsg69g93(t)) {
                fletter();
                if (ncread.ncr.wordletter == "Z") {
                    if (!flength()) return fstep::endblock;
                } else if (!ncread.ncr.endofblock) {
                    fstepback();
                }
                ncread.fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return unknown(code);
        case 94: case 95: return accepted(5);
        case 99: return acceptsg99(t) ? accepted(0) : unknown(code);
        case 100: case 110: case 115: case 116: case 120:
            return readsthicknessg(t) ? thickness(code, true) : unknown(code);
        case 101: return readsthicknessg(t) ? accepted(0) : unknown(code);
        case 130: case 135: case 140: case 150:
            if (readsthicknessg(t)) return thickness(code, false);
            return code == 135 ? unknown(code) : fstep::endnow;
        default: return unknown(code);
    }
}

// Sequence or program number (first word N, O or ":").
fstep sequencenumber() {
    if (ncread.ncr.wordletter == ":") {
        fchar();
        if (ncread.ncr.endofblock) return fstep::endnow;
        ncread.ncr.wordletter = std::string(1, static_cast<char>(ncread.ncr.curchar));
        if (ncread.ncr.wordletter != "O") fstepback();
    }
    fint(5);
    if (core.statusflag) return fstep::endnow;
    if (ncread.ncr.wordletter == "#") {
        if (hashendsblock(fanucct())) {
            ncread.ncr.endofblock = 1;
            return fstep::endnow;
        }
        return fstep::next;
    }
    if (ncread.ncr.wordletter == "N") {
        if (ncread.ncr.skipstate == 1 && ncread.ncr.wordint == ncread.ncr.gototarget) ncread.ncr.skipstate = 0;
        return fstep::next;
    }
    ncread.ncr.progno = static_cast<int16_t>(ncread.ncr.wordint);
    if (ncread.ncr.NL > 2 && ncread.ncr.repeatline != 0) ncread.ncr.NL = ncread.ncr.repeatline;
    return fstep::next;
}

fstep fanucdispatch() {
    const std::string& l = ncread.ncr.wordletter;
    const int16_t t = fanucct();
    const char c = l.size() == 1 ? l[0] : '\0';
    switch (c) {
        case 'G': return gwordfanuc();
        case 'X':
        case 'Y': return fanucstraightblock();
        case 'Z':
            if (isrouter(t)) return fanucstraightblock();
            if (zendsblock(t)) return fstep::endnow;
            return fanucaddressfault(2);
        case 'I':
        case 'J':
            if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
                fstepback();
                return fanucarcblock();
            }
            return fanucaddressfault(2);
        case 'F':
            if (ncread.modals[6] || !readswholefeed(t)) {
                if (!flength()) return fstep::endblock;
                nc.feedrate = ncread.ncr.wordreal;
            } else {
                fint(5);
                if (core.statusflag) return fstep::endblock;
                nc.feedrate = static_cast<float>(ncread.ncr.wordint);
            }
            ncread.ncr.wordletter = "F";
            if (!holdsfword(t)) sendword();
            return fstep::next;
        case 'S':
            if (isrouter(t) && cfg.abscentrevariant) {
                if (!flength()) return fstep::endblock;
                ncread.ncr.spindlespeed = ncread.ncr.wordreal;
                return fstep::next;
            }
            fint(5);
            if (core.statusflag) return fstep::endblock;
            ncread.ncr.Svalue = static_cast<int16_t>(ncread.ncr.wordint);
            if (isrouter(t)) ncread.ncr.spindlespeed = ncread.ncr.Svalue;
            if (!holdssword(t)) sendword();
            return fstep::next;
        case 'T':
            if (toolisthickness(t)) {
                fint(3);
                if (core.statusflag) return fstep::endblock;
                const int32_t n = ncread.ncr.wordint;
                sendword();
                cfg.curthickness = static_cast<float>(n) * (settings.inchoutput ? 25.4f : 1.0f);
                return fstep::next;
            }
            if (isrouter(t) || readstwodigittools(t)) {
                fint(isrouter(t) ? 4 : 2);
                if (core.statusflag) return fstep::endblock;
                nc.toolnumber = static_cast<int16_t>(ncread.ncr.wordint);
                ncread.ncr.checkword = "T";
                checkncword();
                return fstep::next;
            }
            if (!flength()) return fstep::endblock;
            ncread.ncr.Tvalue = ncread.ncr.wordreal / settings.inchfactor;
            nc.toolnumber = static_cast<int16_t>(ncread.ncr.wordint);
            sendword();
            return fstep::next;
        case 'Q':
            if (!flength()) return fstep::endblock;
            ncread.ncr.Qvalue = ncread.ncr.wordreal / settings.inchfactor;
            sendword();
            return fstep::next;
        case 'C':
            if (readscword(t)) {
                fint(1);
                ncread.ncr.checkword = "C";
                if (!core.statusflag) checkncword();
                return core.statusflag ? fstep::endblock : fstep::next;
            } else {
                if (!flength()) return fstep::endblock;
                float v = ncread.ncr.wordreal / settings.inchfactor;
                if (v < 32000) ncread.ncr.Svalue = cint16(v + core.tolerance);
                sendword();
                return fstep::next;
            }
        case 'L':
        case 'E':
        case 'O':
            if (cfg.longGvariant) {
                fint(3);
                return core.statusflag ? fstep::endblock : fstep::next;
            }
            if (readsshortleo(t)) {
                fint(1);
                return core.statusflag ? fstep::endblock : fstep::next;
            }
            if (endsatleo(t)) {
                ncread.ncr.endofblock = 1;
                return fstep::endnow;
            }
            return fanucaddressfault(0);
        case 'M': return mwordfanuc();
        case 'D': return dword();
        case '#':
            ncread.ncr.endofblock = 1;
            return fstep::endblock;
        case 'A':
            if (isrouter(t)) return flength() ? fstep::next : fstep::endblock;
            return fanucaddressfault(2);
        case 'P':
            if (readspvariables(t)) {
                fint(4);
                if (core.statusflag || ncread.ncr.endofblock) return fstep::endnow;
                fletter();
                if (ncread.ncr.wordletter != "=") return fanucexpected("=");
                return flength() ? fstep::next : fstep::endblock;
            }
            if (isrouter(t) && cfg.abscentrevariant) return flength() ? fstep::next : fstep::endblock;
            return fanucaddressfault(2);
        default: return fanucaddressfault(0);
    }
}

void fanucendofblock() {
    if (core.statusflag || ncread.ncr.skipstate) return;
    if (ncread.ncr.INF == 1) fanuchandoff(ltpen);
    if (!ncread.ncr.endofblock) {
        fail(msg(96, 11, "Unexpected characters after end"));
        return;
    }
    if (ncread.ncr.INF == 1 && sendsblockends(fanucct()) && !nctools.converting) sendblockend();
}

void fanucinterpretblock() {
    for (int pass = 0; pass < 2; ++pass) {
        if (pointlikeprocess(nc.currentprocess)) nc.currentprocess = 0;
        if (keepsmotiong(fanucct()) && ncread.ncr.lastmotionG > 0) {
            ncread.ncr.Gcode = ncread.ncr.lastmotionG;
            ncread.modals[1] = ncread.ncr.lastmotionG;
        }
        nc.toolnumber = 0;
        ncread.ncr.checkS = 0;
        ncread.ncr.subcallno = 0;
        ncread.ncr.blockendflag = 0;
        ncread.ncr.instrpos = 0;
        core.statusflag = 0;
        ncread.ncr.endofblock = 0;
        ncread.ncr.arcflag = 0;
        ncread.ncr.mword = 0;
        ncread.ncr.maxdigits = 0;
        uis.strreg2.clear();
        nc.dwelltime = 0;
        ncread.ncr.offsetno = 0;
        ncread.ncr.letterpos.fill(0);
        core.preg = {};
        core.qreg = {};
        ncread.ncr.wordletter.clear();
        core.ic = 0;
        nc.movekind = 0;
        ncread.fb = fanucblockstate{};
        if (core.qntext.empty()) return;
        ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size() > 32000 ? 32000 : core.qntext.size());
        if (core.qntext.size() > static_cast<std::size_t>(ncblocklimit)) {
            fail("Block exceeds 1000 characters");
            return;
        }
        if (core.qntext.size() > 64 && !readslongblocks(fanucct())) {
            fail(msg(101, 1, "Block exceeds 64 characters.  Use first 64"));
            core.qntext.resize(64);
            continue;
        }
        break;
    }
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget != 0) ncread.ncr.skipstate = 1;
    // A comment may carry the program's header (material, thickness, plate): the header
    // reader takes it as written, blanks kept, and gives the block back unchanged.
    if (core.qntext.find('(') != std::string::npos) readncheader();
    squeeze();
    fletter();
    if (core.statusflag) return;
    if (core.qntext == "%" && ncread.ncr.NL > 3) {
        ncread.ncr.programend = 1;
        return;
    }
    if (ncread.ncr.endofblock) {
        fanucendofblock();
        return;
    }
    const std::string& first = ncread.ncr.wordletter;
    bool haveletter = true;
    if (first == "N" || first == "O" || first == ":") {
        fstep s = sequencenumber();
        if (s == fstep::endnow) return;
        haveletter = false;
    }
    for (;;) {
        if (!haveletter) {
            if (ncread.ncr.translating) nc.movekind = 0;
            ncread.fb.group = 0;
            fletter();
            if (ncread.ncr.endofblock || core.statusflag) break;
        }
        haveletter = false;
        if (ncread.ncr.skipstate) return;
        fstep s = fanucdispatch();
        if (s == fstep::endnow) return;
        if (s == fstep::endblock || core.statusflag || ncread.ncr.endofblock) break;
    }
    fanucendofblock();
}

void fanucprogramreset() {
    nc.currentprocess = 0;
    ncread.ncr.selprocess = 0;
    ncread.ncr.repeatline = 0;
    ncread.ncr.gototarget = 0;
    ncread.ncr.skipstate = 0;
    resetmodals();
    ncread.ncr.wordX = ncread.ncr.wordY = ncread.ncr.wordZ = 0;
    ncread.ncr.originX = ncread.ncr.originY = ncread.ncr.originZ = 0;
    ncread.ncr.repeatcount = 0;
    ncread.ncr.NL = 0;
    ncread.ncr.substacklimit = 2;
    ncread.ncr.substack[1] = ncread.ncr.substack[2] = ncsubframe{};
    ncread.ncr.subdepth = 0;
    for (int i = 0; i <= 10; ++i) {
        ncread.ncr.sublines[static_cast<size_t>(i)] = 0;
        ncread.ncr.subnumbers[static_cast<size_t>(i)] = 0;
    }
    ncread.ncr.progno = 0;
    ncread.ncr.subtableloaded = 0;
    ncread.ncr.subcount = 0;
    ncread.ncr.matrixrotation = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void fanucstartvalues() {
    if (cfg.curthickness > core.tolerance && !isrouter(settings.currentcontrol)) fillprocesscodes();
    ncread.ncr.lastmotionG = 0;
}

// A call with 0 is taken quietly.
const interpentry fanucentry = {fanucinterpretblock, fanucstartvalues, fanucprogramreset,
                                [](int16_t inf) { return "ERROR IN INTERP. INF=" + numbertext(inf); }, true};

}  // namespace

void interpfanuc(int16_t inf) { runinterp(fanucentry, inf); }

}  // namespace cnc
