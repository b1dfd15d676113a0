// Autopath and Vision 1000 reader: 60-character blocks, one- and two-letter words, numbered
// subprograms called by Q3 words, marked text and value words kept for the builder.
#include <cctype>
#include <cmath>
#include <string>

#include "ncread/dialectreaders.h"
#include "ncread/dialectwords.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "ui/listwindow.h"
#include "ui/numtext.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

enum class autopathstep { next, end, error, done };

autopathcall& ac = ncread.autopathread.call;

bool autopathisletter(int c) { return (c >= 'A' && c <= 'Z') || c == '%'; }

// Reads a word of up to two letters; false at the end of the block or on a fault (reported).
bool autopathreadword() {
    ncread.ncr.wordletter.clear();
    for (int k = 0; k < 2; ++k) {
        readblockchar(nullptr);
        if (ncread.ncr.endofblock) return !ncread.ncr.wordletter.empty();
        if (ncread.ncr.curchar == '(') {
            ncread.ncr.endofblock = 1;
            return !ncread.ncr.wordletter.empty();
        }
        if (!autopathisletter(ncread.ncr.curchar)) {
            stepbackchar();
            if (ncread.ncr.wordletter.empty()) {
                ac.scannererror = true;
                ncerror(msg(95, 10, "Address ?"));
                return false;
            }
            return true;
        }
        ncread.ncr.wordletter += static_cast<char>(ncread.ncr.curchar);
    }
    return true;
}

void giveback() { stepbackchar(); }

bool autopathrealnumber(bool inch = true) {
    const numberread n = readncnumber();
    if (!n.ok) return false;
    ncread.ncr.wordreal = scaledncnumber(n, inch && ncread.modals[6] != 0);
    return true;
}

int16_t autopathinteger(int16_t width) {
    const int64_t v = readncinteger(width);
    ncread.ncr.wordint = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
    return static_cast<int16_t>(ncread.ncr.wordint);
}

// The letter value: the word must be `letter`, then a real number.
bool lettervalue(const char* letter, bool inch = true) {
    if (!autopathreadword() || ncread.ncr.wordletter != letter) {
        if (!core.statusflag) ncerror(std::string(letter) + msg(95, 14, " expected "));
        return false;
    }
    return autopathrealnumber(inch);
}


// A run of X and Y (A counts as Y) words; the word that ends it is given back.
bool xyrun() {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        if (!autopathreadword()) return !core.statusflag;
        const std::string w = ncread.ncr.wordletter;
        if (w != "X" && w != "Y" && w != "A") {
            giveback();
            return true;
        }
        if (!autopathrealnumber()) return false;
        placeaxis(w == "X", ncread.ncr.wordreal, ncread.ncr.wordX, ncread.ncr.wordY);
    }
}

bool ijrun() {
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    for (;;) {
        if (!autopathreadword()) return !core.statusflag;
        const std::string w = ncread.ncr.wordletter;
        if (w != "I" && w != "J") {
            giveback();
            return true;
        }
        if (!autopathrealnumber()) return false;
        placeaxis(w == "I", ncread.ncr.wordreal, ncread.ncr.wordI, ncread.ncr.wordJ);
    }
}

autopathstep autopathmove(bool arc) {
    if (arc) core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    if (!xyrun()) return autopathstep::error;
    if (arc) {
        if (!ijrun()) return autopathstep::error;
        ncread.ncr.arcflag = 1;
    }
    ac.motion = true;
    dialectmove m = wordsmove(arc);
    m.centreorigin = true;
    m.centreabsolute = true;
    if (!handdialectmove(m) && !ncread.ncr.pendingreport) return autopathstep::error;
    return autopathstep::next;
}

void drawlabel() {
    if (!ac.labelpending) return;
    ac.labelpending = false;
    core.enttext = ac.label;
    gio(4);
    ac.label.clear();
}

void selecttextprocess() {
    if (classof(nc.currentprocess) == 6) return;
    for (int16_t p = 1; p <= processtablesize; ++p) {
        if (classof(p) == 6) {
            takeread({.process = p});
            ncread.ncr.selprocess = p;
            return;
        }
    }
}

void autopathgbuild() {
    ncread.ncr.wordletter = "G";
    buildfromread(3);
}

void autopathunitchange(int16_t inch) {
    ncread.modals[6] = inch;
    ncread.modals[14] = 0;
    setncunits();
    if (ncread.ncr.INF == 1 && !gfx.plotsuppress) handoff(ltpen);
}

autopathstep preset() {
    if (!xyrun()) return autopathstep::error;
    presetorigin({ncread.ncr.wordX, ncread.ncr.wordY});
    if (ncread.modals[5] != 0) ncerror(msg(95, 13, "Position Preset while Kerf ON"));
    return autopathstep::next;
}

autopathstep autopathgword() {
    if (ac.motion) {
        ncerror(msg(95, 4, "G scan ended"));
        return autopathstep::error;
    }
    int16_t g = autopathinteger(3);
    if (g > 100) g = static_cast<int16_t>(g - 100);
    ncread.ncr.Gcode = g;
    ncread.ncr.checkword = "G";
    checkncword();
    switch (g) {
        case 0:
        case 1:
            ncread.modals[1] = g;
            ac.motion = true;
            return autopathstep::next;
        case 2:
        case 3:
            ncread.modals[1] = g;
            return autopathmove(true);
        case 4: {
            ncread.modals[1] = 4;
            ac.motion = true;
            if (!lettervalue("F", false)) return autopathstep::error;
            takeread({.dwell = ncread.ncr.wordreal});
            autopathgbuild();
            return autopathstep::next;
        }
        case 40:
            ncread.modals[5] = 0;
            autopathgbuild();
            return autopathstep::next;
        case 41:
        case 42:
            ncread.modals[5] = static_cast<int16_t>(g == 41 ? -1 : 1);
            if (autopathreadword() && ncread.ncr.wordletter == "D") {
                if (!autopathrealnumber()) return autopathstep::error;
                ncread.ncr.kerfvalue = ncread.ncr.wordreal / 2;
            } else {
                if (core.statusflag) return autopathstep::error;
                ncread.ncr.kerfvalue = 0;
                if (!ncread.ncr.endofblock) giveback();
            }
            autopathgbuild();
            return autopathstep::next;
        case 70: autopathunitchange(1); return autopathstep::next;
        case 71: autopathunitchange(0); return autopathstep::next;
        case 80:
            selecttextprocess();
            ncread.autopathread.textmode = 1;
            autopathgbuild();
            return autopathstep::next;
        case 81:
            selecttextprocess();
            if (!lettervalue("D")) return autopathstep::error;
            ncread.autopathread.textheight = ncread.ncr.wordreal > core.tolerance ? ncread.ncr.wordreal : 0;
            autopathgbuild();
            return autopathstep::next;
        case 82: {
            selecttextprocess();
            if (!lettervalue("D", false)) return autopathstep::error;
            float a = ncread.ncr.wordreal * core.degree;
            if (ncread.ncr.translating && ncread.ncr.nestpartmode) {
                core.anglereg = a + gfx.plotangle * core.degree;
                calcangle(5);
                a = core.anglereg;
            }
            ncread.autopathread.textangle = a;
            autopathgbuild();
            return autopathstep::next;
        }
        case 90: ncread.modals[7] = 1; return autopathstep::next;
        case 91: ncread.modals[7] = 0; return autopathstep::next;
        case 92:
        case 98: return preset();
        case 99: ncread.modals[14] = 0; return autopathstep::next;
        default: ncerror(msg(95, 5, "Unknown G ") + numbertext(g)); return autopathstep::error;
    }
}

// Jumps to `jumpline`; false (reported) beyond the program.
bool autopathjump() {
    if (ncread.ncr.linesource != 1) {
        jumptoline();
        return core.statusflag == 0;
    }
    const int32_t limit = ncread.ncr.storelimit > 0 ? ncread.ncr.storelimit : nctools.nlines;
    if (ncread.ncr.jumpline < 1 || ncread.ncr.jumpline > limit + 1) {
        ncerror(msg(15, 6, "Line ") + numbertext(ncread.ncr.jumpline) + msg(33, 109, " not found"));
        return false;
    }
    ncread.ncr.NL = ncread.ncr.jumpline;
    return true;
}

int32_t startline(int16_t sub) {
    for (int k = 1; k <= ncread.ncr.subcount && k <= 20; ++k)
        if (ncread.autopathread.subnumbers[static_cast<size_t>(k)] == sub) return ncread.ncr.sublines[static_cast<size_t>(k)];
    return 0;
}

// After a call or a repeat, characters left in the block are an error.
autopathstep aftercall() {
    readblockchar(nullptr);
    if (!ncread.ncr.endofblock) stepbackchar();
    return autopathstep::end;
}

autopathstep autopathsubcall() {
    if (autopathinteger(1) != 3) {
        ncerror(msg(95, 22, "Q3 expected"));
        return autopathstep::error;
    }
    const int16_t sub = autopathinteger(3);
    int16_t runs = autopathinteger(2);
    if (runs == 0) runs = 1;
    ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth + 1);
    if (ncread.ncr.subdepth > 4) {
        ncread.ncr.subdepth = 4;
        ncread.ncr.programend = 1;
        ncerror(msg(95, 21, "Stack overflow"));
        return autopathstep::error;
    }
    ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
    f.returnline = ncread.ncr.NL;
    f.repeats = ncread.ncr.repeatcount;
    f.sub = ncread.ncr.cursub;
    ncread.ncr.cursub = sub;
    ncread.ncr.repeatcount = runs;
    ncread.ncr.jumpline = startline(sub);
    if (ncread.ncr.jumpline == 0) {
        // The level is not entered: a later M2 must not return to it.
        ncread.ncr.cursub = f.sub;
        ncread.ncr.repeatcount = f.repeats;
        ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth - 1);
        ncerror(msg(95, 23, "Subroutine undef"));
        return autopathstep::error;
    }
    if (!autopathjump()) return autopathstep::error;
    return aftercall();
}

// M2 inside a subprogram: repeat the body or return after the call.
autopathstep endbody() {
    ncread.ncr.repeatcount = static_cast<int16_t>(ncread.ncr.repeatcount - 1);
    if (ncread.ncr.repeatcount > 0) {
        if (!autopathjump()) return autopathstep::error;
        return aftercall();
    }
    for (int guard = 0; guard < 5; ++guard) {
        if (ncread.ncr.subdepth <= 0) {
            ncerror(msg(95, 18, "M2 needs 3 digit program number"));
            return autopathstep::error;
        }
        const ncsubframe& f = ncread.ncr.substack[static_cast<size_t>(ncread.ncr.subdepth)];
        ncread.ncr.jumpline = f.returnline;
        ncread.ncr.repeatcount = f.repeats;
        ncread.ncr.cursub = f.sub;
        ncread.ncr.subdepth = static_cast<int16_t>(ncread.ncr.subdepth - 1);
        if (!(ncread.ncr.cursub != 0 && ncread.ncr.repeatcount == 0)) break;
    }
    const bool ok = autopathjump();
    if (ncread.ncr.cursub != 0) {
        ncread.ncr.jumpline = startline(ncread.ncr.cursub);
        if (ncread.ncr.jumpline == 0) {
            core.qntext = msg(95, 19, "No subroutine ") + numbertext(ncread.ncr.cursub);
            qn(7);
        }
    }
    return ok ? autopathstep::done : autopathstep::error;
}

autopathstep autopathmword() {
    const int16_t m = autopathinteger(2);
    ncread.ncr.mword = m;
    ncread.ncr.wordint = m;
    ncread.ncr.checkword = "M";
    checkncword();
    auto build = [&] {
        ncread.ncr.wordletter = "M";
        ncread.ncr.wordint = m;
        builderstep();
    };
    if (headupM() > 0 && (m == headupM() || m == headdownM())) {
        ncread.modals[29] = static_cast<int16_t>(m == headupM() ? 1 : 0);
        build();
        return autopathstep::next;
    }
    const bool marked = m >= 1 && m <= mcodecapacity && nc.mcodeused[static_cast<size_t>(m)] != 0;
    switch (m) {
        case 0:
        case 1:
            countncerror(ncread.ncr.stopcount);
            if (!gfx.plotsuppress) {
                gfx.markerkind = 9;
                gio(21);
            }
            break;
        case 2:
            if (ncread.ncr.subdepth > 0) return endbody();
            if (ncread.ncr.nestpartmode) return autopathstep::next;
            ncread.ncr.programend = 1;
            break;
        case 9: ncread.modals[9] = 0; break;
        case 10:
        case 11:
        case 12:
        case 13:
            if (!marked) {
                if (m == 10) ncread.modals[11] = 1;
                else if (m == 11) ncread.modals[12] = 1;
                else if (m == 12) ncread.modals[10] = 1;
                else ncread.modals[10] = ncread.modals[11] = ncread.modals[12] = 0;
            }
            return autopathstep::next;
        case 17:
        case 18: ncread.modals[17] = static_cast<int16_t>(m == 17 ? 1 : 0); break;
        default:
            if (!((m >= 1 && m <= 86) || (m >= 96 && m <= 99))) ncerror(msg(95, 9, "Illegal M ") + numbertext(m));
            break;
    }
    build();
    return autopathstep::next;
}

// Value words: stored for the builder.
autopathstep valueword(const std::string& w) {
    if (w == "E" || w == "R" || w == "T") {
        const int16_t width = w == "E" ? 3 : w == "R" ? 4 : 2;
        const bool empty = [&] {
            readblockchar(nullptr);
            const bool e = ncread.ncr.endofblock || !(std::isdigit(ncread.ncr.curchar) || ncread.ncr.curchar == '+' || ncread.ncr.curchar == '-');
            stepbackchar();
            return e;
        }();
        int16_t v = 0;
        if (empty) ncerror(msg(95, 12, "number expected"));
        else v = autopathinteger(width);
        (w == "E" ? ncread.autopathread.wordE : w == "R" ? ncread.autopathread.wordR : ncread.autopathread.wordT) = v;
        if (w == "T") {
            ncread.ncr.wordint = v;
            ncread.ncr.checkword = "T";
            checkncword();
        }
        ncread.ncr.wordletter = w;
        builderstep();
        return autopathstep::next;
    }
    const bool angle = w == "C" || w == "AL" || w == "AR";
    if (!autopathrealnumber(!angle)) return autopathstep::error;
    float v = ncread.ncr.wordreal;
    if (w == "F") takeread({.feed = v});
    else if (w == "C") {
        if (ncread.ncr.translating && ncread.ncr.nestpartmode) v += gfx.plotangle;
        if (v > 360) v -= 360;
        else if (v < -360) v += 360;
        ncread.autopathread.wordC = v;
    } else if (w == "AL") ncread.autopathread.wordAL = v;
    else if (w == "AR") ncread.autopathread.wordAR = v;
    else if (w == "HL") ncread.autopathread.wordHL = v;
    else if (w == "HR") ncread.autopathread.wordHR = v;
    else if (w == "KL") ncread.autopathread.wordKL = v;
    else if (w == "KC") ncread.autopathread.wordKC = v;
    else if (w == "KR") ncread.autopathread.wordKR = v;
    else if (w == "S") ncread.autopathread.wordS = v;
    else ncread.autopathread.wordL = v;
    if (!gfx.plotsuppress && (w == "AL" || w == "AR" || w == "HL" || w == "HR")) {
        core.realreg = v;
        realtostr(3);
        ac.label = w + core.strreg;
        trimspaces(ac.label);
        ac.labelpending = true;
    }
    ncread.ncr.wordletter = w;
    ncread.ncr.wordreal = v;
    builderstep();
    return autopathstep::next;
}

autopathstep autopathhandle() {
    const std::string w = ncread.ncr.wordletter;
    if (w == "G") return autopathgword();
    if (w == "%") {
        if (core.qntext.size() != 10) {
            ncerror(msg(95, 8, "Main program must be 9 digits"));
            return autopathstep::error;
        }
        return autopathstep::done;
    }
    if (w == "M") return autopathmword();
    if (w == "X" || w == "Y") {
        giveback();
        if (ncread.modals[1] == 4) {
            ac.motion = true;
            if (!lettervalue("F", false)) return autopathstep::error;
            takeread({.dwell = ncread.ncr.wordreal});
            autopathgbuild();
            return autopathstep::next;
        }
        return autopathmove(ncread.modals[1] == 2 || ncread.modals[1] == 3);
    }
    if (w == "I" || w == "J") {
        if (ncread.modals[1] != 2 && ncread.modals[1] != 3) {
            addresserror(2);
            reportncerror();
            return autopathstep::error;
        }
        giveback();
        return autopathmove(true);
    }
    static const char* const values[] = {"F", "C", "AL", "AR", "HL", "HR", "KL", "KC", "KR", "L", "S", "E", "R", "T"};
    for (const char* v : values)
        if (w == v) return valueword(w);
    if (w == "Q") return autopathsubcall();
    static const char* const illegal[] = {"B", "O", "P", "U", "V", "W", "Z"};
    for (const char* v : illegal)
        if (w == v) {
            addresserror(3);
            reportncerror();
            return autopathstep::error;
        }
    addresserror(0);
    reportncerror();
    return autopathstep::error;
}

void autopathcopyblock(const std::string& autopathblock) { copyfaultyblock(autopathblock, ac.scannererror); }

// A block of digits only: a subprogram definition (3 digits) or a program number (9).
void programnumberline() {
    const std::size_t n = core.qntext.size();
    if (n == 9) return;
    if (n != 3) {
        ncerror(core.qntext + msg(95, 15, " must be 3 or 9 digits for subprogram"));
        return;
    }
    int16_t sub = static_cast<int16_t>(val(core.qntext));
    if (sub == 0) sub = 1;
    if (ncread.ncr.subcount >= 20) {
        core.qntext = msg(95, 16, "Maximum 20 subroutines");
        qn(7);
        return;
    }
    const bool used = startline(sub) != 0;
    ncread.ncr.subcount = static_cast<int16_t>(ncread.ncr.subcount + 1);
    ncread.ncr.sublines[static_cast<size_t>(ncread.ncr.subcount)] = ncread.ncr.NL;
    ncread.autopathread.subnumbers[static_cast<size_t>(ncread.ncr.subcount)] = sub;
    ncread.ncr.skipstate = 1;
    if (used) ncerror(msg(95, 17, "Sub number used"));
}

void marktext() {
    const std::string autopathblock = core.qntext;
    ncread.autopathread.textmode = 0;
    if (autopathblock.empty() || classof(ncread.ncr.selprocess) != 6) return;
    std::string text = autopathblock;
    bool both = false;
    if (ansilength(text) > 1 && text.front() == '(') {
        text.erase(0, 1);
        if (ansilength(text) > 1 && text.back() == ')') {
            text.pop_back();
            both = true;
        }
    }
    if (!both && gfx.plotsuppress) ncwarning(msg(95, 3, "String needs brackets"));
    const int16_t colour = nc.processcolour[static_cast<size_t>(ncread.ncr.selprocess)];
    if (colour != 0) ncread.autopathread.textcolour = colour;
    if (ncread.autopathread.textcolour == 0) ncread.autopathread.textcolour = 2;
    if (ncread.ncr.nestpartmode == 0 || ncread.ncr.translating) {
        core.enttext = text;
        core.textheight = ncread.autopathread.textheight;
        core.textangle = ncread.autopathread.textangle;
        settings.strokecolour = ncread.autopathread.textcolour;
        core.LT = lttext;
        plotncmove();
    }
    if (ncread.ncr.translating || (core.cadmode == 0 && nctools.converting)) {
        core.qntext = text;
        buildfromread(2);
    }
    core.statusflag = 0;
}

void autopathblock() {
    for (;;) {
        if (pointlikeprocess(nc.currentprocess)) takeread({.process = 0});
        if (ncread.ncr.skipstate == 1) {
            if (holds(core.qntext, "M2") || holds(core.qntext, "M02")) ncread.ncr.skipstate = 0;
            return;
        }
        clearblockstate();
        ncread.ncr.blocklen = static_cast<int16_t>(std::min<std::size_t>(core.qntext.size(), 32000));
        if (core.qntext.empty()) return;
        if (core.qntext.size() > 60) {
            ncerror(msg(95, 2, ">60 Chars."));
            core.qntext.resize(60);
            continue;
        }
        break;
    }
    ac = autopathcall{};
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    if (ncread.autopathread.textmode) return marktext();
    bool digits = true;
    for (char c : core.qntext) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    removespaces();
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (digits) return programnumberline();
    // Kept for the copy of a faulty block into a translated program; the buffer is reused.
    std::string& autopathblock = ncread.autopathread.block;
    autopathblock = core.qntext;
    autopathstep s = autopathstep::next;
    bool first = true;
    for (;;) {
        if (!first && ncread.ncr.translating) takeread({.movekind = 0});
        if (!autopathreadword()) {
            if (core.statusflag && ac.scannererror) return autopathcopyblock(autopathblock);
            if (first) return;
            break;
        }
        if (first && ncread.ncr.endofblock && ncread.ncr.wordletter.size() == core.qntext.size()) return;
        if (!first && core.statusflag) return;
        if (first && ncread.ncr.wordletter == "N") {
            first = false;
            autopathinteger(4);
            if (ncread.ncr.endofblock) return;
            continue;
        }
        first = false;
        const std::string w = ncread.ncr.wordletter;
        if (!(w == "G" || w == "X" || w == "Y" || w == "I" || w == "J")) drawlabel();
        s = autopathhandle();
        if (s == autopathstep::error) {
            if (ac.scannererror || core.statusflag) autopathcopyblock(autopathblock);
            return;
        }
        if (s == autopathstep::done) return;
        if (s == autopathstep::end) break;
        const std::string last = ncread.ncr.wordletter;
        if (!last.empty() && (last.back() == 'X' || last.back() == 'Y' || last.back() == 'I' || last.back() == 'J')) drawlabel();
        if (ncread.ncr.endofblock) break;
    }
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate) return;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    ncerror(msg(95, 6, "Characters after end"));
}

void autopathnewprogram() {
    resetdialectprogram();
    setncunits();
    for (int k = 1; k <= 20; ++k) {
        ncread.ncr.sublines[static_cast<size_t>(k)] = 0;
        ncread.autopathread.subnumbers[static_cast<size_t>(k)] = 0;
    }
    ncread.ncr.subcount = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void autopathstartvalues() { ncread.autopathread.clearvalues(); }

const interpentry autopathentry = {autopathblock, autopathstartvalues, autopathnewprogram,
                                   [](int16_t inf) { return msg(95, 1, "Interp") + inttext(inf); }};

}  // namespace

void interpautopath(int16_t inf) { runinterp(autopathentry, inf); }

}  // namespace cnc
