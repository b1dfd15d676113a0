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

namespace cnc {

namespace {

enum class step { next, end, error };

struct burnycall {
    bool motion = false;
    bool scannererror = false;
};
burnycall bc;

bool wordchar(int c) { return (c >= 'A' && c <= 'Z') || c == '%' || c == '='; }

// Reads a word of up to four letters (so Q=P is one word); false at the end or on a fault.
bool readword() {
    ncr.wordletter.clear();
    for (int k = 0; k < 4; ++k) {
        readblockchar(nullptr);
        if (ncr.endofblock) break;
        const int c = ncr.curchar;
        if (c == '(' || (absoluteoption && c == '<')) {
            ncr.endofblock = 1;
            break;
        }
        if (absoluteoption && (c == '%' || c == '!')) {
            if (ncr.wordletter.empty()) ncr.wordletter = static_cast<char>(c);
            else stepbackchar();
            return true;
        }
        if (!wordchar(c)) {
            stepbackchar();
            break;
        }
        ncr.wordletter += static_cast<char>(c);
    }
    if (!ncr.wordletter.empty()) return true;
    if (ncr.endofblock) return false;
    bc.scannererror = true;
    ncerror(msg(95, 10, "Address ?"));
    return false;
}

bool realnumber(bool inch = true) {
    const numberread n = readncnumber();
    if (!n.ok) return false;
    ncr.wordreal = scaledncnumber(n, inch && ncmodal[6] != 0);
    return true;
}

// An integer of `width` characters; a V or W reads as a real number, which fails.
bool integer(int16_t width, int64_t& value) {
    value = 0;
    readblockchar(nullptr);
    const bool variable = !ncr.endofblock && (ncr.curchar == 'V' || ncr.curchar == 'W');
    stepbackchar();
    if (variable) {
        ncerror(msg(95, 12, "number expected"));
        return false;
    }
    value = readncinteger(width);
    ncr.wordint = static_cast<int32_t>(value < 32767 && value > -32767 ? value : 0);
    return true;
}


bool run(const char* a, const char* b, float& x, float& y) {
    for (;;) {
        if (!readword()) return !statusflag;
        const std::string w = ncr.wordletter;
        if (w != a && w != b) {
            stepbackchar();
            return true;
        }
        if (!realnumber()) return false;
        placeaxis(w == a, ncr.wordreal, x, y);
    }
}

step move(bool arc) {
    if (ncmodal[7] == 0) burny.xyword = {};
    if (arc) ic = static_cast<int16_t>(ncmodal[1] == 2 ? -1 : 1);
    if (!run("X", "Y", burny.xyword.x, burny.xyword.y)) return step::error;
    if (arc) {
        ncr.wordI = ncr.wordJ = 0;
        if (!run("I", "J", ncr.wordI, ncr.wordJ)) return step::error;
        ncr.arcflag = 1;
        if (ncmodal[7] && absoluteoption) {
            if (!holds(qntext, "I")) ncr.wordI = burny.lastpoint.x;
            if (!holds(qntext, "J")) ncr.wordJ = burny.lastpoint.y;
        }
        if (ncmodal[7] && absolutecentres()) {
            ncr.wordI -= burny.lastpoint.x;
            ncr.wordJ -= burny.lastpoint.y;
        }
    }
    bc.motion = true;
    // A feed line without a process is only a traverse.
    if (ncmodal[1] == 1 && ncr.selprocess == 0) ncmodal[1] = 0;
    dialectmove m;
    m.arc = arc;
    m.target = burny.xyword;
    m.centre = {ncr.wordI, ncr.wordJ};
    m.start = &burny.lastpoint;
    if (!handdialectmove(m)) return step::error;
    return step::next;
}

step gword() {
    if (bc.motion && !absoluteoption) {
        ncerror(msg(95, 4, "G scan ended"));
        return step::error;
    }
    int64_t v = 0;
    if (!integer(2, v)) return step::error;
    const int16_t g = static_cast<int16_t>(ncr.wordint);
    ncr.Gcode = g;
    ncr.checkword = "G";
    checkncword();
    if (ncr.skipstate) {
        if (g == 57) {
            ncerror(msg(97, 2, "Illegal nested defn."));
            return step::error;
        }
        if (g != 58) return step::end;
    }
    if (ncmodal[15] && g != 62) return step::end;
    switch (g) {
        case 0:
        case 1:
            ncmodal[1] = g;
            bc.motion = true;
            return step::next;
        case 2:
        case 3:
            ncmodal[1] = g;
            burny.lastarcG = g;
            return move(true);
        case 4: {
            ncmodal[1] = 4;
            bc.motion = true;
            const char* letter = absoluteoption ? "I" : dwellPoption ? "P" : "F";
            if (!readword() || ncr.wordletter != letter) {
                if (!statusflag) ncerror(std::string(letter) + msg(95, 14, " expected "));
                return step::error;
            }
            if (!realnumber(false)) return step::error;
            dwelltime = ncr.wordreal;
            ncr.blockendflag = 0;
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        }
        case 20:
            if (switchvalues[13] != 0) {
                ncmodal[6] = 1;
                setncunits();
                if (ncr.INF == 1 && !scanpass) handoff(ltpen);
            }
            return step::next;
        case 36:
        case 64:
        case 97:
        case 98: return step::next;
        case 40:
            ncmodal[5] = 0;
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 41:
        case 42:
            ncmodal[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            if (readword() && ncr.wordletter == "K") {
                if (!realnumber()) return step::error;
                ncr.kerfvalue = ncr.wordreal;
            } else {
                if (statusflag) return step::error;
                if (!ncr.wordletter.empty()) stepbackchar();
            }
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 45:
            ncr.wordletter = "G";
            buildnc(3);
            return step::next;
        case 70:
        case 71:
            ncmodal[6] = static_cast<int16_t>(g == 70 ? 1 : 0);
            setncunits();
            if (ncr.INF == 1 && !scanpass) handoff(ltpen);
            return step::next;
        case 90:
        case 91: ncmodal[7] = static_cast<int16_t>(g == 90 ? 1 : 0); return step::next;
        case 92: {
            if (ncmodal[7] == 0) burny.xyword = {};
            if (!run("X", "Y", burny.xyword.x, burny.xyword.y)) return step::error;
            presetorigin(burny.xyword);
            return step::next;
        }
        default: ncerror(msg(97, 3, "Unknown G code ") + numbertext(g)); return step::error;
    }
}

step code(const std::string& letter) {
    int64_t v = 0;
    if (!integer(3, v)) return step::error;
    const int16_t m = static_cast<int16_t>(ncr.wordint);
    ncr.mword = m;
    ncr.checkword = qwordoption && letter != "M" ? letter : "M";
    checkncword();
    if (m == 2 || m == 30) return step::next;
    if (qwordoption) {
        switch (m) {
            case 0:
                ncr.programend = 1;
                countncerror(ncr.stopcount);
                break;
            case 7:
            case 9: ncmodal[9] = 0; break;
            case 8:
            case 10: ncmodal[9] = 1; break;
            default: break;
        }
    } else if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncmodal[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
    } else {
        const bool marked = m >= 1 && m <= mcodecapacity && legalMcodes[static_cast<size_t>(m)] != 0;
        switch (m) {
            case 0: countncerror(ncr.stopcount); break;
            case 3: case 20: case 4: case 21: break;
            case 7:
            case 8: ncmodal[9] = static_cast<int16_t>(m == 7 ? 1 : 0); break;
            case 9:
            case 10: ncmodal[17] = static_cast<int16_t>(m == 9 ? 1 : 0); break;
            default:
                if (!((m >= 70 && m <= 73) || (m >= 274 && m <= 277) || (m >= 300 && m <= 320) || marked))
                    ncerror(msg(95, 9, "Illegal M ") + numbertext(m));
                break;
        }
    }
    ncr.wordletter = letter;
    ncr.wordint = m;
    builderstep();
    return step::next;
}

step tword(const std::string& letter, int16_t width) {
    int64_t v = 0;
    if (!integer(width, v)) statusflag = 1;
    if (letter == "P") burny.wordP = static_cast<int32_t>(std::llabs(v) < 2147483647 ? v : 0);
    ncr.checkword = letter;
    checkncword();
    ncr.wordletter = letter;
    builderstep();
    return step::next;
}

step handle() {
    const std::string w = ncr.wordletter;
    if (w == "M") return code(w);
    if (w == "Q" || w == "Q=P") {
        if (qwordoption) return code(w);
        addresserror(1);
        reportncerror();
        return step::error;
    }
    if (w == "X" || w == "Y") {
        stepbackchar();
        if ((holds(qntext, "I") || holds(qntext, "J")) && (ncmodal[1] == 0 || ncmodal[1] == 1)) ncmodal[1] = burny.lastarcG;
        if (ncmodal[1] == 4) {
            const char* letter = absoluteoption ? "I" : dwellPoption ? "P" : "F";
            ncerror(std::string(letter) + msg(95, 14, " expected "));
            return step::error;
        }
        return move(ncmodal[1] == 2 || ncmodal[1] == 3);
    }
    if (w == "I" || w == "J") {
        if (ncmodal[1] != 2 && ncmodal[1] != 3) {
            if (burny.lastarcG != 2 && burny.lastarcG != 3) {
                addresserror(2);
                reportncerror();
                return step::error;
            }
            ncmodal[1] = burny.lastarcG;
        }
        stepbackchar();
        return move(true);
    }
    if (w == "%") {
        if (absoluteoption || ncmodal[17]) {
            ncr.endofblock = absoluteoption ? 1 : ncr.endofblock;
            return step::end;
        }
        return step::next;
    }
    if (w == "!") {
        ncr.endofblock = 1;
        ncr.programend = 1;
        return step::end;
    }
    if (w == "P") {
        if (absoluteoption) {
            int64_t v = 0;
            if (!integer(3, v)) return step::error;
            ncr.checkword = "P";
            checkncword();
            return step::next;
        }
        return tword("P", 8);
    }
    if (w == "F") {
        if (!realnumber()) return step::error;
        feedrate = ncr.wordreal;
        ncr.wordletter = "F";
        buildnc(3);
        return step::next;
    }
    if (w == "T") return tword("T", 2);
    addresserror(0);
    reportncerror();
    return step::error;
}

void copyblock(const std::string& block) { copyfaultyblock(block, bc.scannererror); }

void commentblock(const std::string& asread) {
    if (!absoluteoption) {
        qntext = asread;
        readncheader();
        return;
    }
    std::string text = asread;
    const std::size_t lt = text.find('<');
    if (lt != std::string::npos) text.resize(lt);
    const std::size_t gt = text.find('>');
    if (gt != std::string::npos) text.resize(gt);
    qntext = text;
    readncheader();
    qntext = asread;
}

void block() {
    clearblockstate();
    bc = burnycall{};
    ncmodal[1] = 1;
    if (qntext.empty()) return;
    if (ncr.NL == 1 && ncr.gototarget) ncr.skipstate = 1;
    static std::string asread;
    asread = qntext;
    removespaces();
    ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(qntext.size(), 32000));
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    static std::string block;
    block = qntext;
    if (!readword()) {
        if (bc.scannererror) return copyblock(block);
        return commentblock(asread);
    }
    if (ncr.endofblock) {
        bool letters = true;
        for (char c : block) letters = letters && wordchar(static_cast<unsigned char>(c));
        if (letters) return commentblock(asread);
    }
    bool first = true;
    for (;;) {
        if (!first) {
            if (ncr.translating) movekind = 0;
            if (!readword()) {
                if (bc.scannererror) return copyblock(block);
                break;
            }
            if (statusflag) return;
        } else if (ncr.wordletter == "N") {
            first = false;
            int64_t v = 0;
            integer(5, v);
            if (ncr.endofblock) return;
            continue;
        }
        first = false;
        step s;
        if (ncr.wordletter == "G") s = gword();
        else if (ncmodal[15] || ncr.skipstate) break;
        else s = handle();
        if (s == step::error) return copyblock(block);
        if (s == step::end) break;
        if (ncr.endofblock) break;
    }
    if (statusflag || ncr.endofblock || ncr.skipstate || ncmodal[15]) return;
    if (ncr.INF == 1) handoff(ltpen);
    ncerror(msg(95, 6, "Characters after end"));
}

void newprogram() {
    resetdialectprogram();
    setncunits();
    if (alwaysabsolute()) ncmodal[7] = 1;
}

}  // namespace

void interpburny(int16_t inf) {
    switch (inf) {
        case 1:
        case 4: block(); break;
        case 2:
            setcontrol();
            burny.lastarcG = 0;
            break;
        case 3: newprogram(); break;
        default:
            qntext = msg(97, 1, "Interp. ") + inttext(inf);
            qn(7);
            break;
    }
    burny.lastpoint = penpos;
}

}  // namespace cnc
