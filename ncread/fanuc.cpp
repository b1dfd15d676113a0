#include <algorithm>
#include <cmath>
#include <string>

#include "config/feeds.h"
#include "config/materials.h"
#include "ncread/fanucreader.h"
#include "config/neighbours.h"
#include "ncread/ncreadtools.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

// A decimal digit, tested without the C library's table.
bool digitchar(int c) { return c >= '0' && c <= '9'; }

int16_t ct() { return currentcontrol; }
float resolution() { return ncres > 0 ? ncres : 1.0f; }

void fail(const std::string& text) { ncerror(text); }

fstep addressfault(int16_t kind) {
    addresserror(kind);
    reportncerror();
    statusflag = 1;
    return fstep::endblock;
}

fstep expected(const std::string& letter) {
    fail(letter + " EXPECTED");
    return fstep::endblock;
}

bool dropped(unsigned char c) { return c == 32 || c == 9 || c == 8 || c == 127; }

// In place: a block costs no allocation, and one without blanks is not rewritten.
void squeeze() {
    const std::size_t n = qntext.size();
    const std::size_t p = std::min(qntext.find('('), n);
    char* const text = qntext.data();
    std::size_t i = 0;
    while (i < p && !dropped(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t to = i;
    for (; i < n; ++i) {
        const char c = text[i];
        if (i < p && dropped(static_cast<unsigned char>(c))) continue;
        text[to++] = c;
    }
    qntext.resize(to);
    ncr.blocklen = static_cast<int16_t>(qntext.size());
    std::size_t q = qntext.find('(');
    fb.commentpos = static_cast<int16_t>(q == std::string::npos ? ncr.blocklen + 1 : static_cast<int16_t>(q + 1));
}

// The bracket after "[": its text is not evaluated.
void bracket() {
    fb.bracket = 1;
    for (;;) {
        fchar();
        if (ncr.endofblock) {
            ncwarning(msg(101, 3, "Missing ]"));
            statusflag = 0;
            return;
        }
        if (ncr.curchar == ']') return;
    }
}

}  // namespace

void fletter() {
    ncr.wordletter.clear();
    fchar();
    if (!ncr.endofblock && ncr.curchar == '/') {
        ncr.wordletter = "/";
        if (nctools.slashskip) {
            ncr.endofblock = 1;
            return;
        }
        fchar();
    }
    if (ncr.endofblock) return;
    const int c = ncr.curchar;
    ncr.wordletter.assign(1, static_cast<char>(c));
    if (c == '(' || c == ';' || c == '%') {
        ncr.endofblock = 1;
        return;
    }
    if (c == ':' || c == '#' || (c == '=' && ct() == 32)) return;
    const int idx = c - 64;
    if (idx < 1 || idx > 26 || !ncr.legalletters[static_cast<size_t>(idx)]) {
        ncr.wordletter.clear();
        fail(msg(95, 10, "Address ?"));
        return;
    }
    if (c == 'G') return;
    int16_t& at = ncr.letterpos[static_cast<size_t>(idx)];
    if (at == 0) at = ncr.instrpos;
    else if (at != ncr.instrpos) fail("REPEAT OF " + ncr.wordletter + " ADDRESS ");
}

void fint(int16_t k) {
    fb.bracket = 0;
    ncr.wordint = 0;
    if (k < 5) {
        ncr.maxdigits = k;
        if (ncr.endofblock) return;
        char text[8];
        int count = 0;
        for (;;) {
            fchar();
            if (ncr.endofblock) break;
            const int c = ncr.curchar;
            if (c == '[' && count == 0) {
                bracket();
                ncr.maxdigits = 0;
                return;
            }
            if (digitchar(c) || c == '+' || c == '-') {
                text[count++] = static_cast<char>(c);
                if (count >= k) break;
                continue;
            }
            fstepback();
            break;
        }
        strreg2.assign(text, static_cast<std::size_t>(count));
        ncr.wordint = cint16(val(strreg2));
        ncr.maxdigits = 0;
        return;
    }
    const bool sequence = ncr.wordletter == "N";
    fint(4);
    if (ncr.endofblock || fb.bracket) return;
    const int32_t high = ncr.wordint;
    fchar();
    if (ncr.endofblock) return;
    if (!digitchar(ncr.curchar)) {
        fstepback();
        return;
    }
    const int32_t d = ncr.curchar - '0';
    if (high <= 3200 && high >= -3200) {
        ncr.wordint = high * 10 + (high < 0 ? -d : d);
        return;
    }
    ncr.wordreal = static_cast<float>(high * 10 + d);
    ncr.wordint = d;
    if (!sequence) fail("INTEGER > 32000.");
}

bool flength() {
    ncr.wordreal = 0;
    char text[48];
    int count = 0;
    bool point = false, sign = false, digit = false, toolong = false;
    for (;;) {
        fchar();
        if (ncr.endofblock) break;
        const int c = ncr.curchar;
        if (c == '#') {
            fint(4);
            ncr.wordreal = 0;
            return statusflag == 0;
        }
        if (c == '[') {
            bracket();
            ncr.wordreal = 0;
            return statusflag == 0;
        }
        if (digitchar(c)) {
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
    if (!point) v /= resolution();
    if (!fb.exponent && ncmodal[6]) v *= inchfactor;
    if (ct() == 31 && !fb.exponent) {
        fchar();
        if (!ncr.endofblock && ncr.curchar == 'E') {
            fb.exponent = 1;
            const double mantissa = v;
            bool ok = flength();
            fb.exponent = 0;
            if (!ok) return false;
            const int e = cint16(ncr.wordreal);
            v = mantissa * std::pow(10.0, e);
            if (!std::isfinite(v) || std::fabs(v) > 1e11) {
                fail("Number out of range");
                return false;
            }
        } else if (!ncr.endofblock) {
            fstepback();
        } else {
            ncr.endofblock = 0;
            --ncr.instrpos;
        }
    }
    ncr.wordreal = static_cast<float>(v);
    return true;
}

void gtail(int16_t code, bool typetest) {
    if (typetest) {
        if (ct() == 9) return;
        if (ct() != 2 || fb.group == 0) return;
    }
    if (code == 20 || code == 21 || code == 90 || code == 91 || code == 92 || fb.group == 1) return;
    ncr.wordletter = "G";
    if (ncr.translating) sendword();
}

void sendword() {
    if (nctools.converting && !(ncr.wordletter == "G" && ncr.Gcode <= 3 && ncr.translating)) return;
    if (ncr.translating == 1) {
        ncr.blockendflag = 0;
        buildnc(3);
    }
}

void sendblockend() {
    if (ncr.translating != 1) return;
    ncr.blockendflag = 1;
    buildnc(3);
    ncr.blockendflag = 0;
}

void sendsubcall() {
    if (ncr.nestpartmode == 1 && ncr.translating == 1) buildnc(2);
}

void fillprocesscodes() {
    if (feedcount <= 0 || materialcount <= 0 || processcount <= 0) return;
    for (int p = 1; processexists(p); ++p) {
        for (int k = 1; k <= 5; ++k) {
            std::string& text = eventtext(p, k);
            strreg2 = text;
            fillcodes();
            text = strreg2;
        }
    }
}

namespace {

// G92 (and G52 of type 9): the origin from the coordinate words.
fstep origin(int16_t code) {
    if (!fanuccoordinates()) return fstep::endblock;
    if (ct() == 9) {
        ncr.originX = ncr.wordX;
        ncr.originY = ncr.wordY;
    } else {
        ncr.originX = penpos.x - ncr.wordX;
        ncr.originY = penpos.y - ncr.wordY;
        ncr.originZ = ncr.penZ - ncr.wordZ;
    }
    ncmodal[14] = 1;
    gtail(code, true);
    return fstep::next;
}

fstep kerfside(int16_t code) {
    ncmodal[5] = static_cast<int16_t>(code == 41 ? -1 : 1);
    fb.kerfG = code;
    const int16_t t = ct();
    if (t == 15 || t == 17) {
        if (ncr.translating == 1 && ncr.nestpartmode == 1) {
            strreg = code == 41 ? "KERF LEFT" : "KERF RIGHT";
            ncoutputstep(2);
        }
        return fstep::next;
    }
    if ((t == 2 || t == 33) && !gprocessvariant) {
        fletter();
        if (statusflag) return fstep::endblock;
        const std::string l = ncr.wordletter;
        if (!ncr.endofblock) fstepback();
        if (l == "M") return fstep::next;
        if (l != "D") return expected("D");
        fletter();
        fint(4);
        if (statusflag) return fstep::endblock;
        gtail(code, false);
        return fstep::next;
    }
    gtail(code, true);
    return fstep::next;
}

fstep dword() {
    if (fb.kerfG == 0) {
        if (!holds(qntext, "G40") && !holds(qntext, "G41") && !holds(qntext, "G42")) {
            fail("G41 OR G42 REQUIRED");
        } else {
            fint(2);
            if (statusflag) return fstep::endblock;
            ncr.offsetno = static_cast<int16_t>(ncr.wordint);
            gtail(ncr.Gcode, false);
            return fstep::next;
        }
    }
    fint(2);
    if (statusflag) return fstep::endblock;
    const int16_t n = static_cast<int16_t>(ncr.wordint);
    if (n > 32) {
        fail("OFFSET # >32");
        return fstep::next;
    }
    ncr.offsetno = n;
    ncr.Gcode = fb.kerfG;
    ncr.wordletter = "G";
    fb.group = 7;
    gtail(ncr.Gcode, true);
    return fstep::next;
}

// The S word that the thickness codes of type 27 require.
bool sword27() {
    ncr.checkS = 0;
    fletter();
    if (ncr.wordletter != "S") {
        fail("S EXPECTED");
        return false;
    }
    fint(4);
    if (statusflag) return false;
    ncr.checkword = "S";
    ncr.checkS = static_cast<int16_t>(ncr.wordint);
    return true;
}

fstep thickness(int16_t code, bool tword) {
    if (!sword27()) return fstep::endblock;
    if (tword) {
        fletter();
        if (ncr.wordletter != "T") return expected("T");
        fint(4);
        if (statusflag || ncr.wordint < 1) {
            fail(msg(101, 5, "Thickness missing"));
            return fstep::endblock;
        }
    }
    ncr.wordint = code;
    ncr.checkword = "G";
    checkncword();
    gtail(code, true);
    return fstep::next;
}

fstep unknown(int16_t code) {
    fail("UNKNOWN G CODE " + numbertext(code));
    return fstep::endblock;
}

fstep gwordfanuc() {
    const int16_t t = ct();
    if (t == 9 && holds(qntext, "GOTO")) return fstep::endnow;
    fint((readslonggcodes(t) || longGvariant) ? 3 : 2);
    if (statusflag) return fstep::endblock;
    const int16_t code = static_cast<int16_t>(ncr.wordint);
    ncr.Gcode = code;
    ncr.checkword = "G";
    checkncword();
    if (currentprocess > 0 && currentprocess != ncr.lastcutprocess && code >= 0 && code <= 3) plotcolour10();
    auto accepted = [&](int16_t group) {
        fb.group = group;
        gtail(code, true);
        return fstep::next;
    };
    switch (code) {
        case 0:
            if (gprocessvariant) {
                currentprocess = 0;
            }
            ncr.lastmotionG = 0;
            ncmodal[1] = 0;
            ic = 0;
            return accepted(1);
        case 1:
        case 2:
        case 3:
            if (gprocessvariant) currentprocess = ncr.selprocess = 1;
            ncr.lastmotionG = code;
            ncmodal[1] = code;
            ic = static_cast<int16_t>(code == 1 ? 0 : (code == 2 ? -1 : 1));
            fb.group = 1;
            if (code == 1) {
                gtail(code, true);
                return fstep::next;
            }
            return fanucarcblock();
        case 4: fb.group = 10; return fanucdwell();
        case 9: case 45: case 46: case 47: case 48: case 54: case 64: return accepted(0);
        case 10: case 11: case 13: case 14: case 24: case 27: case 32: case 53:
            return t == 27 ? fstep::endnow : unknown(code);
        case 17: case 28: case 29: case 50: return fstep::endnow;
        case 18: case 19: return accepted(2);
        case 20: case 70:
            ncmodal[6] = 1;
            setncunits();
            return accepted(6);
        case 21: case 71:
            ncmodal[6] = 0;
            setncunits();
            return accepted(6);
        case 40:
            ncmodal[5] = 0;
            return accepted(7);
        case 41: case 42: fb.group = 7; return kerfside(code);
        case 43: case 44: case 49: {
            fletter();
            if (ncr.wordletter != "H") return expected("H");
            fint(4);
            if (statusflag) return fstep::endblock;
            fletter();
            if (ncr.wordletter == "Z") flength();
            return fstep::endnow;
        }
        case 52:
            if (t == 9) {
                fb.group = 0;
                return origin(code);
            }
            return accepted(0);
        case 55: case 56: case 57: case 58: case 59: return accepted(14);
        case 61: case 62: return accepted(15);
        case 65: case 66: case 67:
            sendsubcall();
            return fstep::endnow;
        case 68: return t == 9 ? fstep::endnow : unknown(code);
        case 69:
            if (t == 37) {
                fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return t == 9 ? fstep::endnow : unknown(code);
        case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89:
            fb.group = 9;
            ncr.endofblock = 1;
            return fstep::endblock;
        case 90:
            fb.group = 3;
            if (ncmodal[14] == 0 && !isg90free(t) && !holds(qntext, "G92")) {
                // The warning is counted; reading goes on, as the absolute mode is set all the same.
                ncwarning(msg(101, 4, "G92 should precede G90"));
                statusflag = 0;
            }
            ncmodal[7] = 1;
            return fstep::next;
        case 91:
            fb.group = 3;
            ncmodal[7] = 0;
            return fstep::next;
        case 92: fb.group = 10; return origin(code);
        case 93:
            if (t == 37) {
                fletter();
                if (ncr.wordletter == "Z") {
                    if (!flength()) return fstep::endblock;
                } else if (!ncr.endofblock) {
                    fstepback();
                }
                fb.group = 0;
                gtail(code, false);
                return fstep::next;
            }
            return unknown(code);
        case 94: case 95: return accepted(5);
        case 99: return (t == 21 || t == 30) ? accepted(0) : unknown(code);
        case 100: case 110: case 115: case 116: case 120:
            return t == 27 ? thickness(code, true) : unknown(code);
        case 101: return t == 27 ? accepted(0) : unknown(code);
        case 130: case 135: case 140: case 150:
            if (t == 27) return thickness(code, false);
            return code == 135 ? unknown(code) : fstep::endnow;
        default: return unknown(code);
    }
}

// Sequence or program number (first word N, O or ":").
fstep sequencenumber() {
    if (ncr.wordletter == ":") {
        fchar();
        if (ncr.endofblock) return fstep::endnow;
        ncr.wordletter = std::string(1, static_cast<char>(ncr.curchar));
        if (ncr.wordletter != "O") fstepback();
    }
    fint(5);
    if (statusflag) return fstep::endnow;
    if (ncr.wordletter == "#") {
        if (ct() == 33) {
            ncr.endofblock = 1;
            return fstep::endnow;
        }
        return fstep::next;
    }
    if (ncr.wordletter == "N") {
        if (ncr.skipstate == 1 && ncr.wordint == ncr.gototarget) ncr.skipstate = 0;
        return fstep::next;
    }
    ncr.progno = static_cast<int16_t>(ncr.wordint);
    if (ncr.NL > 2 && ncr.repeatline != 0) ncr.NL = ncr.repeatline;
    return fstep::next;
}

fstep dispatch() {
    const std::string& l = ncr.wordletter;
    const int16_t t = ct();
    const char c = l.size() == 1 ? l[0] : '\0';
    switch (c) {
        case 'G': return gwordfanuc();
        case 'X':
        case 'Y': return fanucstraightblock();
        case 'Z':
            if (t == 30) return fanucstraightblock();
            if (zendsblock(t)) return fstep::endnow;
            return addressfault(2);
        case 'I':
        case 'J':
            if (ncmodal[1] == 2 || ncmodal[1] == 3) {
                fstepback();
                return fanucarcblock();
            }
            return addressfault(2);
        case 'F':
            if (ncmodal[6] || t != 2) {
                if (!flength()) return fstep::endblock;
                feedrate = ncr.wordreal;
            } else {
                fint(5);
                if (statusflag) return fstep::endblock;
                feedrate = static_cast<float>(ncr.wordint);
            }
            ncr.wordletter = "F";
            if (t != 15) sendword();
            return fstep::next;
        case 'S':
            if (t == 30 && abscentrevariant) {
                if (!flength()) return fstep::endblock;
                ncr.spindlespeed = ncr.wordreal;
                return fstep::next;
            }
            fint(5);
            if (statusflag) return fstep::endblock;
            ncr.Svalue = static_cast<int16_t>(ncr.wordint);
            if (t == 30) ncr.spindlespeed = ncr.Svalue;
            if (t != 15 && t != 27) sendword();
            return fstep::next;
        case 'T':
            if (t == 27) {
                fint(3);
                if (statusflag) return fstep::endblock;
                const int32_t n = ncr.wordint;
                sendword();
                curthickness = static_cast<float>(n) * (inchoutput ? 25.4f : 1.0f);
                return fstep::next;
            }
            if (t == 30 || t == 33) {
                fint(t == 30 ? 4 : 2);
                if (statusflag) return fstep::endblock;
                toolnumber = static_cast<int16_t>(ncr.wordint);
                ncr.checkword = "T";
                checkncword();
                return fstep::next;
            }
            if (!flength()) return fstep::endblock;
            ncr.Tvalue = ncr.wordreal / inchfactor;
            toolnumber = static_cast<int16_t>(ncr.wordint);
            sendword();
            return fstep::next;
        case 'Q':
            if (!flength()) return fstep::endblock;
            ncr.Qvalue = ncr.wordreal / inchfactor;
            sendword();
            return fstep::next;
        case 'C':
            if (t == 32) {
                fint(1);
                ncr.checkword = "C";
                if (!statusflag) checkncword();
                return statusflag ? fstep::endblock : fstep::next;
            } else {
                if (!flength()) return fstep::endblock;
                float v = ncr.wordreal / inchfactor;
                if (v < 32000) ncr.Svalue = cint16(v + tolerance);
                sendword();
                return fstep::next;
            }
        case 'L':
        case 'E':
        case 'O':
            if (longGvariant) {
                fint(3);
                return statusflag ? fstep::endblock : fstep::next;
            }
            if (t == 45) {
                fint(1);
                return statusflag ? fstep::endblock : fstep::next;
            }
            if (t == 21) {
                ncr.endofblock = 1;
                return fstep::endnow;
            }
            return addressfault(0);
        case 'M': return mwordfanuc();
        case 'D': return dword();
        case '#':
            ncr.endofblock = 1;
            return fstep::endblock;
        case 'A':
            if (t == 30) return flength() ? fstep::next : fstep::endblock;
            return addressfault(2);
        case 'P':
            if (t == 32) {
                fint(4);
                if (statusflag || ncr.endofblock) return fstep::endnow;
                fletter();
                if (ncr.wordletter != "=") return expected("=");
                return flength() ? fstep::next : fstep::endblock;
            }
            if (t == 30 && abscentrevariant) return flength() ? fstep::next : fstep::endblock;
            return addressfault(2);
        default: return addressfault(0);
    }
}

void endofblock() {
    if (statusflag || ncr.skipstate) return;
    if (ncr.INF == 1) fanuchandoff(ltpen);
    if (!ncr.endofblock) {
        fail(msg(96, 11, "Unexpected characters after end"));
        return;
    }
    if (ncr.INF == 1 && ct() == 2 && !nctools.converting) sendblockend();
}

void interpretblock() {
    for (int pass = 0; pass < 2; ++pass) {
        if (pointlikeprocess(currentprocess)) currentprocess = 0;
        if (ct() == 9 && ncr.lastmotionG > 0) {
            ncr.Gcode = ncr.lastmotionG;
            ncmodal[1] = ncr.lastmotionG;
        }
        toolnumber = 0;
        ncr.checkS = 0;
        ncr.subcallno = 0;
        ncr.blockendflag = 0;
        ncr.instrpos = 0;
        statusflag = 0;
        ncr.endofblock = 0;
        ncr.arcflag = 0;
        ncr.mword = 0;
        ncr.maxdigits = 0;
        strreg2.clear();
        dwelltime = 0;
        ncr.offsetno = 0;
        ncr.letterpos.fill(0);
        preg = {};
        qreg = {};
        ncr.wordletter.clear();
        ic = 0;
        movekind = 0;
        fb = fanucblockstate{};
        if (qntext.empty()) return;
        ncr.blocklen = static_cast<int16_t>(qntext.size() > 32000 ? 32000 : qntext.size());
        if (qntext.size() > static_cast<std::size_t>(ncblocklimit)) {
            fail("Block exceeds 1000 characters");
            return;
        }
        if (qntext.size() > 64 && !readslongblocks(ct())) {
            fail(msg(101, 1, "Block exceeds 64 characters.  Use first 64"));
            qntext.resize(64);
            continue;
        }
        break;
    }
    if (ncr.NL == 1 && ncr.gototarget != 0) ncr.skipstate = 1;
    squeeze();
    fletter();
    if (statusflag) return;
    if (qntext == "%" && ncr.NL > 3) {
        ncr.programend = 1;
        return;
    }
    if (ncr.endofblock) {
        endofblock();
        return;
    }
    const std::string& first = ncr.wordletter;
    bool haveletter = true;
    if (first == "N" || first == "O" || first == ":") {
        fstep s = sequencenumber();
        if (s == fstep::endnow) return;
        haveletter = false;
    }
    for (;;) {
        if (!haveletter) {
            if (ncr.translating) movekind = 0;
            fb.group = 0;
            fletter();
            if (ncr.endofblock || statusflag) break;
        }
        haveletter = false;
        if (ncr.skipstate) return;
        fstep s = dispatch();
        if (s == fstep::endnow) return;
        if (s == fstep::endblock || statusflag || ncr.endofblock) break;
    }
    endofblock();
}

void programreset() {
    currentprocess = 0;
    ncr.selprocess = 0;
    ncr.repeatline = 0;
    ncr.gototarget = 0;
    ncr.skipstate = 0;
    resetmodals();
    ncr.wordX = ncr.wordY = ncr.wordZ = 0;
    ncr.originX = ncr.originY = ncr.originZ = 0;
    ncr.repeatcount = 0;
    ncr.NL = 0;
    ncr.substacklimit = 2;
    ncr.substack[1] = ncr.substack[2] = ncsubframe{};
    ncr.subdepth = 0;
    for (int i = 0; i <= 10; ++i) {
        ncr.sublines[static_cast<size_t>(i)] = 0;
        ncr.subnumbers[static_cast<size_t>(i)] = 0;
    }
    ncr.progno = 0;
    ncr.subtableloaded = 0;
    ncr.subcount = 0;
    ncr.matrixrotation = 0;
    if (alwaysabsolute()) ncmodal[7] = 1;
}

}  // namespace

void interpfanuc(int16_t inf) {
    switch (inf) {
        case 0: return;
        case 1:
        case 4: interpretblock(); return;
        case 2:
            setcontrol();
            if (curthickness > tolerance && currentcontrol != 30) fillprocesscodes();
            ncr.lastmotionG = 0;
            return;
        case 3: programreset(); return;
        default:
            qntext = "ERROR IN INTERP. INF=" + numbertext(inf);
            qn(7);
            return;
    }
}

}  // namespace cnc
