#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "ncread/genericreader.h"
#include "ncread/ncreadtools.h"
#include "ui/analyse.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

genericblock& gb = ncread.generic;

int16_t genericct() { return settings.currentcontrol; }
float genericresolution() { return gfx.ncres > 0 ? gfx.ncres : 1.0f; }

bool genericisletter(int c) { return c >= 'A' && c <= 'Z'; }

void blockerror(const std::string& text) { ncerror(text); }

// Stops reading after an address error of the given kind.
wordstep genericaddressfault(int16_t kind) {
    addresserror(kind);
    reportncerror();
    core.statusflag = 1;
    return wordstep::stop;
}

bool bevelgeneric() { return isbevelreader(genericct()); }

// The head's words are read by the letters the builder writes them with.
char tiltletter() { return nc.beveltiltword.empty() ? 'A' : nc.beveltiltword[0]; }
char rotaryletter() { return nc.bevelrotateword.empty() ? 'C' : nc.bevelrotateword[0]; }

// Sets an angle from a value read in degrees: added in incremental mode when the machine
// writes relative bevel angles, negated under the generic option flag.
void setangle(float& angle, float degrees) {
    float v = degrees * core.degree;
    if (cfg.relativebevel && ncread.modals[7] == 0) angle += v;
    else angle = v;
    if (ncread.genericoption) angle = -angle;
}

wordstep tiltword() {
    // A tilt written as "AL": the "L" stands between the letter and the value.
    if (hasaltilt(genericct()) && ncread.ncr.wordletter == "A" && holds(core.qntext, "AL")) {
        gletter();
        if (ncread.ncr.wordletter != "L") {
            core.statusflag = 1;
            return wordstep::endblock;
        }
        ncread.ncr.wordletter = "A";
    }
    if (!greal(true)) return wordstep::endblock;
    setangle(ncread.ncr.tiltangle, ncread.ncr.wordreal / 1.0f);
    return wordstep::next;
}

// A tilted head draws in its own pen: line style 1 in colour 13, marked as the bevel's.
bool bevelpen(bool anyprocess) {
    if (gfx.plotsuppress || std::fabs(ncread.ncr.tiltangle) <= core.tolerance) return false;
    if (!anyprocess && nc.currentprocess != 1) return false;
    gfx.linestyle = 1;
    gfx.pennumber = settings.pencolours[13];
    nctools.penbybevel = 1;
    return true;
}

// The tilt word met by the bevel checks of the motion words; reading goes on after a bad value.
wordstep checkedtiltword() {
    const wordstep s = tiltword();
    if (s == wordstep::next && bevelpen(false)) gio(7);
    core.statusflag = 0;
    return s;
}

wordstep rotationword() {
    if (!greal(true)) return wordstep::endblock;
    float v = ncread.ncr.wordreal;
    if (rotatesfromy(genericct())) v += 90;
    ncread.ncr.prevrotation = ncread.ncr.rotangle;
    setangle(ncread.ncr.rotangle, v);
    if (std::fabs(ncread.ncr.rotangle - ncread.ncr.prevrotation) > core.twopi - 0.1f) {
        ncerror("360 SPIN");
        core.statusflag = 0;
    }
    ncread.ncr.blockrotation = 1;
    if (ncread.modals[1] == 2 && ncread.ncr.rotangle - ncread.ncr.prevrotation > 0.1f) {
        ncerror(msg(96, 3, "Reverse spin"));
        core.statusflag = 0;
    }
    if (ncread.modals[1] == 3 && ncread.ncr.prevrotation - ncread.ncr.rotangle > 0.1f) {
        ncerror(msg(96, 3, "Reverse spin"));
        core.statusflag = 0;
    }
    if (!holds(core.qntext, "X") && !holds(core.qntext, "Y")) {
        handoff(ltpoint);
        ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    }
    return wordstep::next;
}

// Stores a coordinate value by the axis orientation.
void genericstorecoordinate(char axis, float v) {
    bool x = axis == 'X';
    if (ncread.ncr.axisturn == 0) (x ? ncread.ncr.wordX : ncread.ncr.wordY) = v;
    else if (ncread.ncr.axisturn == 1) (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? -v : v;
    else (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? v : -v;
}
void storecentre(char axis, float v) {
    bool i = axis == 'I';
    if (ncread.ncr.axisturn == 0) (i ? ncread.ncr.wordI : ncread.ncr.wordJ) = v;
    else if (ncread.ncr.axisturn == 1) (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? -v : v;
    else (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? v : -v;
}

// The move of the block: targets, transforms, P and Q, the builder and the plotter.
void handonmove() {
    const bool arc = ncread.ncr.arcflag != 0;
    if (ncread.ncr.INF == 1) handoff(ltpen);
    float tx = ncread.ncr.wordX, ty = ncread.ncr.wordY, ci = ncread.ncr.wordI, cj = ncread.ncr.wordJ;
    if (ncread.modals[4]) {
        tx = core.rotmatrix.m11 * ncread.ncr.wordX + core.rotmatrix.m12 * ncread.ncr.wordY;
        ty = core.rotmatrix.m21 * ncread.ncr.wordX + core.rotmatrix.m22 * ncread.ncr.wordY;
        ci = core.rotmatrix.m11 * ncread.ncr.wordI + core.rotmatrix.m12 * ncread.ncr.wordJ;
        cj = core.rotmatrix.m21 * ncread.ncr.wordI + core.rotmatrix.m22 * ncread.ncr.wordJ;
    }
    if (ncread.modals[10]) {
        if (ncread.modals[11]) {
            tx = -tx;
            ci = -ci;
            if (arc) core.ic = static_cast<int16_t>(-core.ic);
        }
        if (ncread.modals[12]) {
            ty = -ty;
            cj = -cj;
            if (arc) core.ic = static_cast<int16_t>(-core.ic);
        }
    }
    if (ncread.modals[3] == 1) {
        tx *= ncread.ncr.uniformscale;
        ty *= ncread.ncr.uniformscale;
        ci *= ncread.ncr.uniformscale;
        cj *= ncread.ncr.uniformscale;
    } else if (ncread.modals[3] == 2) {
        tx *= ncread.ncr.scaleX;
        ci *= ncread.ncr.scaleX;
        ty *= ncread.ncr.scaleY;
        cj *= ncread.ncr.scaleY;
    }
    const bool absolute = ncread.modals[7] != 0;
    if (absolute && ncread.modals[14]) {
        tx += ncread.ncr.originX;
        ty += ncread.ncr.originY;
    }
    ncread.ncr.targetX = tx;
    ncread.ncr.targetY = ty;
    ncread.ncr.centreI = ci;
    ncread.ncr.centreJ = cj;
    vector2 p{tx, ty};
    if (ncread.ncr.nestpartmode && gfx.rotationon) {
        p = {gfx.partmatrix.m11 * tx + gfx.partmatrix.m12 * ty, gfx.partmatrix.m21 * tx + gfx.partmatrix.m22 * ty};
    }
    if (absolute) {
        p.x -= core.penpos.x;
        p.y -= core.penpos.y;
        if (absolutecentres()) {
            ci -= core.penpos.x;
            cj -= core.penpos.y;
        }
    }
    core.preg = p;
    ncread.ncr.wordletter = "G";
    if (arc) {
        core.qreg = {ci, cj};
        if (ncread.ncr.nestpartmode && gfx.rotationon && ncread.ncr.centreform != 2) {
            core.qreg = {gfx.partmatrix.m11 * ci + gfx.partmatrix.m12 * cj, gfx.partmatrix.m21 * ci + gfx.partmatrix.m22 * cj};
        }
        nc.movekind = 5;
    } else {
        nc.movekind = 2;
    }
    ncread.ncr.blockendflag = 0;
    buildword();
    handoff(arc ? ltarc : ltstraight);
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        ncread.ncr.pendingreport = 0;
        reportncerror();
        core.statusflag = 0;
    }
    if (bevelgeneric() && bevelheadson() && nc.dxflayercount == 0) ncread.ncr.lasttilt = ncread.ncr.tiltangle;
    gb.moved = true;
}

// Dwell time after G4 (or an X word while modal 1 is 4).
wordstep dwellword(bool letterread) {
    const char expected = readsdwellk(genericct()) ? 'K' : 'X';
    if (!letterread) gletter();
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != std::string(1, expected)) {
        blockerror(std::string(1, expected) + " EXPECTED");
        return wordstep::stop;
    }
    if (!greal()) return wordstep::stop;
    float t = ncread.ncr.wordreal;
    if (ncread.modals[6]) t /= settings.inchfactor;
    nc.dwelltime = t;
    ncread.ncr.wordletter = "G";
    buildword();
    gb.scanended = true;
    return wordstep::next;
}

// Coordinate and centre words from the current letter on, then the move.
wordstep motionwords() {
    if (ncread.modals[1] == 4) return dwellword(true);
    const bool arcmode = ncread.modals[1] == 2 || ncread.modals[1] == 3;
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    bool centres = false, radius = false, any = false;
    const char tilt = tiltletter(), rotary = rotaryletter();
    for (;;) {
        if (ncread.ncr.wordletter.size() != 1) break;
        char c = ncread.ncr.wordletter[0];
        if (c == 'X' || c == 'Y') {
            if (!greal()) return wordstep::stop;
            float v = ncread.ncr.wordreal;
            if (c == 'Y' && readsrotaryy(genericct()) && nc.pipediameter > core.tolerance) {
                v = v * core.degree * nc.pipediameter / 2;
            }
            genericstorecoordinate(c, v);
        } else if (c == tilt && (bevelgeneric() || hasaltilt(genericct()))) {
            if (checkedtiltword() != wordstep::next) return wordstep::endblock;
        } else if (arcmode && (c == 'I' || c == 'J')) {
            if (!centres) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
            centres = true;
            if (!greal()) return wordstep::stop;
            storecentre(c, ncread.ncr.wordreal);
            ncread.ncr.centreform = 1;
        } else if (arcmode && !centres && c == rotary && !bevelheadson()) {
            if (!greal()) return wordstep::stop;
            ncread.ncr.arcradius = ncread.ncr.wordreal;
            ncread.ncr.centreform = 2;
            radius = true;
        } else {
            break;
        }
        any = true;
        gletter();
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) break;
    }
    if (!ncread.ncr.endofblock && !ncread.ncr.wordletter.empty()) gstepback();
    if (!any) return wordstep::next;
    if (arcmode) {
        if (!centres && !radius) ncread.ncr.wordI = ncread.ncr.wordJ = 0;
        if (!centres && !radius) ncread.ncr.centreform = 0;
        ncread.ncr.arcflag = 1;
        core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
    }
    gb.scanended = true;
    // A straight move of a bevel head waits for the rotation and tilt words after it.
    if (!arcmode && bevelgeneric() && bevelheadson() && !(hastextangleca(genericct()) && holds(core.qntext, "CA"))) {
        gb.beveldeferred = true;
        return wordstep::next;
    }
    handonmove();
    return wordstep::next;
}

// The three-point arc step of G5 and G11 pairs.
wordstep threepoint() {
    auto readxy = [&]() -> bool {
        if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
        for (;;) {
            gletter();
            if (core.statusflag) return false;
            if (ncread.ncr.endofblock) return true;
            if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
                gstepback();
                return true;
            }
            char c = ncread.ncr.wordletter[0];
            if (!greal()) return false;
            genericstorecoordinate(c, ncread.ncr.wordreal);
        }
    };
    if (ncread.ncr.threepointstate != 1) {
        ncread.modals[1] = static_cast<int16_t>(ncread.ncr.threepointstate == 2 ? 1 : 2);
        if (!readxy()) return wordstep::stop;
        ncread.ncr.middleX = ncread.ncr.wordX;
        ncread.ncr.middleY = ncread.ncr.wordY;
        return wordstep::endblock;
    }
    ncread.modals[1] = 2;
    if (!readxy()) return wordstep::stop;
    const bool absolute = ncread.modals[7] != 0;
    vector2 start = core.penpos;
    vector2 middle = absolute ? vector2{ncread.ncr.middleX, ncread.ncr.middleY} : vector2{start.x + ncread.ncr.middleX, start.y + ncread.ncr.middleY};
    vector2 end = absolute ? vector2{ncread.ncr.wordX, ncread.ncr.wordY} : vector2{middle.x + ncread.ncr.wordX, middle.y + ncread.ncr.wordY};
    // Centre of the circle through the three points.
    double ax = start.x, ay = start.y, bx = middle.x, by = middle.y, cx = end.x, cy = end.y;
    double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-12) {
        blockerror("Points collinear");
        return wordstep::stop;
    }
    double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    ncread.ncr.wordI = static_cast<float>(ux - ax);
    ncread.ncr.wordJ = static_cast<float>(uy - ay);
    // Counter-clockwise when the middle point lies left of the chord start-end.
    double cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    core.ic = static_cast<int16_t>(cross > 0 ? 1 : -1);
    ncread.modals[1] = static_cast<int16_t>(core.ic > 0 ? 3 : 2);
    ncread.ncr.arcflag = 1;
    ncread.ncr.Gcode = ncread.modals[1];
    ncread.ncr.centreform = 1;
    if (!absolute) {
        ncread.ncr.wordX = static_cast<float>(end.x - start.x);
        ncread.ncr.wordY = static_cast<float>(end.y - start.y);
    }
    gb.scanended = true;
    handonmove();
    return wordstep::next;
}

// G32 of type 23: the text angle (C), or a D angle with an optional L value and then A and C
// words to the end of the block.
wordstep textangleword() {
    const bool conly = holds(core.qntext, "G32C");
    gletter();
    if (core.statusflag) return wordstep::stop;
    if (conly) {
        if (ncread.ncr.wordletter != "C" || !greal(true)) return wordstep::stop;
        core.textangle = ncread.ncr.wordreal * core.degree;
        return wordstep::next;
    }
    if (ncread.ncr.wordletter != "D") {
        ncerror("D EXPECTED");
        return wordstep::stop;
    }
    if (!greal(true)) return wordstep::stop;
    core.textangle = ncread.ncr.wordreal * core.degree;
    for (;;) {
        gletter();
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) return wordstep::next;
        const std::string l = ncread.ncr.wordletter;
        if (l != "L" && l != "A" && l != "C") {
            ncerror(msg(96, 19, "Unknown address ") + l);
            return wordstep::stop;
        }
        if (!greal(true)) return wordstep::stop;
    }
}

wordstep unknowng(int16_t code) {
    blockerror("UNKNOWN G CODE " + numbertext(code));
    return wordstep::stop;
}

wordstep notimplemented(const std::string& text) {
    core.qntext = text + msg(96, 7, " Not currently implemented");
    blockerror(core.qntext);
    return wordstep::stop;
}

wordstep genericunitchange(int16_t inch) {
    ncread.modals[6] = inch;
    setncunits();
    if (!gfx.plotsuppress) handoff(ltpen);
    return wordstep::next;
}

wordstep scaling() {
    gletter();
    if (core.statusflag) return wordstep::stop;
    const float base = genericresolution() * 100;
    if (ncread.ncr.wordletter == "P") {
        if (!greal(true)) return wordstep::stop;
        if (!ncread.ncr.pointseen) {
            blockerror(msg(96, 17, "Decimal point expected"));
            return wordstep::stop;
        }
        ncread.modals[3] = 1;
        ncread.ncr.uniformscale = ncread.ncr.wordreal / base;
        return wordstep::next;
    }
    if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
        blockerror(msg(96, 18, "X or Y or P address expected"));
        return wordstep::stop;
    }
    while (ncread.ncr.wordletter == "X" || ncread.ncr.wordletter == "Y") {
        char c = ncread.ncr.wordletter[0];
        if (!greal(true)) return wordstep::stop;
        float v = std::fabs(ncread.ncr.wordreal);
        if (v < core.tolerance) v = 100 * genericresolution();
        ncread.modals[3] = 2;
        (c == 'X' ? ncread.ncr.scaleX : ncread.ncr.scaleY) = v / base;
        gletter();
        if (core.statusflag) return wordstep::stop;
    }
    if (!ncread.ncr.endofblock) gstepback();
    gb.scanended = true;
    return wordstep::next;
}

wordstep rotation() {
    gletter();
    if (core.statusflag) return wordstep::stop;
    if (ncread.ncr.wordletter != "A") {
        blockerror("A EXPECTED");
        return wordstep::stop;
    }
    if (!greal(true)) return wordstep::stop;
    float a = ncread.ncr.wordreal * core.degree;
    ncread.modals[4] = 1;
    core.rotmatrix = {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
    gb.scanended = true;
    return wordstep::next;
}

wordstep generickerfside(int16_t code) {
    ncread.modals[5] = static_cast<int16_t>(code == 41 ? -1 : 1);
    gletter();
    if (core.statusflag) return wordstep::stop;
    const std::string l = ncread.ncr.wordletter;
    const bool dform = l == "D" && (cfg.altsyntax || readsdkerf(genericct()));
    if (dform || l == "R" || l == "H") {
        if (l == "D" && haspercentjobvalues(genericct()) && holds(core.qntext, "%KERF")) return wordstep::endblock;
        if (!greal()) return wordstep::stop;
        if (l == "D") ncread.ncr.kerfvalue = ncread.ncr.wordreal;
        if (l == "H" && readshkerf(genericct())) {
            ncread.ncr.wordletter = "G";
            ncread.ncr.Gcode = code;
            buildword();
            return wordstep::next;
        }
    } else if (!ncread.ncr.endofblock) {
        gstepback();
    }
    ncread.ncr.wordletter = "G";
    ncread.ncr.Gcode = code;
    buildword();
    return wordstep::next;
}

wordstep originset() {
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = 0;
    for (;;) {
        gletter();
        if (core.statusflag) return wordstep::stop;
        if (ncread.ncr.endofblock) break;
        if (ncread.ncr.wordletter != "X" && ncread.ncr.wordletter != "Y") {
            gstepback();
            break;
        }
        char c = ncread.ncr.wordletter[0];
        if (!greal()) return wordstep::stop;
        genericstorecoordinate(c, ncread.ncr.wordreal);
    }
    float tx = ncread.ncr.wordX, ty = ncread.ncr.wordY;
    if (ncread.modals[4]) {
        tx = core.rotmatrix.m11 * ncread.ncr.wordX + core.rotmatrix.m12 * ncread.ncr.wordY;
        ty = core.rotmatrix.m21 * ncread.ncr.wordX + core.rotmatrix.m22 * ncread.ncr.wordY;
    }
    ncread.ncr.originX = core.penpos.x - tx;
    ncread.ncr.originY = core.penpos.y - ty;
    ncread.modals[14] = 1;
    if (!gfx.plotsuppress && !ncread.ncr.motionseen) {
        core.penpos = {ncread.ncr.originX, ncread.ncr.originY};
        handoff(ltmovepen);
    }
    return wordstep::next;
}

// G word of the generic reader.
wordstep genericgword() {
    gint(3);
    int16_t code = static_cast<int16_t>(ncread.ncr.wordint);
    if (cfg.threepointarc && code == 11) {
        ncread.ncr.threepointstate = static_cast<int16_t>(ncread.ncr.threepointstate == 2 ? 1 : 2);
        code = 5;
    }
    ncread.ncr.Gcode = code;
    ncread.ncr.checkword = "G";
    checkncword();
    if (!ignoresdefinitions(genericct())) {
        if (ncread.ncr.skipstate && code == 57) {
            blockerror(msg(96, 4, "Illegal nested definition"));
            return wordstep::stop;
        }
        if (ncread.ncr.skipstate && code != 58) return wordstep::endblock;
    }
    if (ncread.modals[15] && code != 62) return wordstep::endblock;
    if (gb.scanended && !cfg.altsyntax) {
        blockerror(msg(95, 4, "G scan ended"));
        return wordstep::endblock;
    }
    const int16_t t = genericct();
    switch (code) {
        case 0:
            ncread.modals[1] = 0;
            gb.motiong = true;
            setmovepen();
            return wordstep::next;
        case 1:
            ncread.modals[1] = 1;
            gb.motiong = true;
            gb.scanended = true;
            return wordstep::next;
        case 2:
        case 3:
            ncread.modals[1] = code;
            core.ic = static_cast<int16_t>(code == 2 ? -1 : 1);
            gb.motiong = true;
            return wordstep::next;
        case 4:
            ncread.modals[1] = 4;
            return dwellword(false);
        case 5:
            if (!cfg.threepointarc) ncread.ncr.threepointstate = 0;
            return threepoint();
        case 7:
            if (refusesg7(t)) return unknowng(code);
            return wordstep::next;
        case 8:
        case 9:
            if (hasnarrowgset(t)) {
                blockerror(msg(96, 5, "Subroutine call.  Not currently supported"));
                return wordstep::stop;
            }
            return wordstep::next;
        case 10:
        case 11:
        case 12:
        // The XY plane, the only plane here: the block's other words are read.
        case 17: return wordstep::next;
        case 13:
            ncwarning("NOT IMPLEMENTED");
            return wordstep::endblock;
        case 20:
            if (hasg20units(t)) return genericunitchange(1);
            return unknowng(code);
        case 21:
        case 22:
        case 23:
        case 24:
            if (hasg20units(t)) return genericunitchange(0);
            return unknowng(code);
        case 27:
        case 28:
            if (hasnarrowgset(t)) return notimplemented("");
            if (code == 27) ncread.ncr.wordX = 0;
            else ncread.ncr.wordY = 0;
            ncread.modals[1] = 0;
            handonmove();
            return wordstep::next;
        case 32:
            if (readsg32text(t)) return textangleword();
            return wordstep::stop;
        case 36:
        case 37:
            if (hasnarrowgset(t)) return unknowng(code);
            ncread.modals[2] = static_cast<int16_t>(code == 36 ? 1 : 0);
            buildword();
            return wordstep::next;
        case 38:
            if (hasnarrowgset(t)) return unknowng(code);
            return scaling();
        case 39:
            if (hasnarrowgset(t)) return unknowng(code);
            return rotation();
        case 40:
            buildword();
            ncread.modals[5] = 0;
            if (readsg40d(t)) {
                gletter();
                if (ncread.ncr.wordletter == "D") {
                    if (!greal()) return wordstep::stop;
                } else if (!ncread.ncr.endofblock) {
                    gstepback();
                }
            }
            return wordstep::next;
        case 41:
        case 42: return generickerfside(code);
        case 43:
            if (hasg43kerf(t)) {
                gletter();
                if (ncread.ncr.wordletter == "X") {
                    if (!greal()) return wordstep::stop;
                    ncread.ncr.kerfvalue = ncread.ncr.wordreal;
                } else if (ncread.ncr.wordletter == "D") {
                    gint(1);
                } else {
                    core.statusflag = 1;
                    return wordstep::endblock;
                }
                return wordstep::next;
            }
            return wordstep::stop;
        case 48: return wordstep::endblock;
        case 50:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 8, "Cancel Head #2"));
            return originset();
        case 51:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 9, "Mirror Head #2"));
            ncread.modals[14] = 0;
            ncread.ncr.originX = ncread.ncr.originY = 0;
            return wordstep::next;
        case 53: return acceptsg53(t) ? wordstep::next : wordstep::stop;
        case 54: return cfg.altsyntax ? wordstep::next : unknowng(code);
        case 55:
        case 56:
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
        case 62:
            if (stopsatvariables(t)) return wordstep::stop;
            if (refusesvariables(t)) return unknowng(code);
            if (code == 55) return gassign();
            if (code == 56) return gcalculate();
            if (code == 57) return gdefine();
            if (code == 58) return gendsub();
            if (code == 59) return gcall();
            return gcondition(code);
        case 63: return wordstep::next;
        case 64: return acceptsg64(t) ? wordstep::next : wordstep::stop;
        case 70:
        case 71:
            if (refusesg70units(t)) return unknowng(code);
            return genericunitchange(static_cast<int16_t>(code == 70 ? 1 : 0));
        case 81:
        case 82:
        case 83:
            if (endsatcycles(t) || (endsatdrillcycles(t) && code != 81)) return wordstep::endblock;
            if (readsg82letters(t) && code == 82) {
                for (;;) {
                    gletter();
                    if (core.statusflag) return wordstep::stop;
                    if (ncread.ncr.endofblock) return wordstep::next;
                    if (ncread.ncr.wordletter.size() != 1 || ncread.ncr.wordletter[0] < 'A' || ncread.ncr.wordletter[0] > 'G') {
                        gstepback();
                        return wordstep::next;
                    }
                    std::string letter = ncread.ncr.wordletter;
                    if (!greal()) return wordstep::stop;
                    ncread.ncr.checkword = letter;
                    ncread.ncr.wordint = static_cast<int32_t>(ncread.ncr.wordreal);
                    checkncword();
                }
            }
            return wordstep::stop;
        case 84:
        case 85: return endsatdrillcycles(t) ? wordstep::endblock : wordstep::stop;
        case 90:
        case 91:
            if (cfg.altsyntax) return wordstep::next;
            ncread.modals[7] = static_cast<int16_t>(code == 90 ? 1 : 0);
            return wordstep::next;
        case 92:
        case 94:
        case 95:
            if (cfg.altsyntax) return wordstep::next;
            if (hasnarrowgset(t) && code != 92) return unknowng(code);
            ncread.modals[16] = static_cast<int16_t>(code == 95 ? 1 : 0);
            gb.scanended = true;
            return wordstep::next;
        case 93: return cfg.altsyntax ? wordstep::next : unknowng(code);
        case 98:
            if (hasnarrowgset(t)) return notimplemented(msg(96, 10, "Abolute coordinate reset"));
            return cfg.altsyntax ? wordstep::next : wordstep::stop;
        case 116: return acceptsheadgcodes(t) ? wordstep::next : wordstep::stop;
        case 120:
        case 121:
        case 190: return skipsg120(t) ? wordstep::endblock : unknowng(code);
        case 141:
        case 162: return acceptsheadgcodes(t) ? wordstep::next : wordstep::stop;
        default: return unknowng(code);
    }
}

// M word "checked": legal when the control file uses it.
wordstep checkedm(int16_t m) {
    if (m >= 0 && m < static_cast<int16_t>(nc.mcodeused.size()) && nc.mcodeused[static_cast<size_t>(m)]) return wordstep::next;
    blockerror(msg(95, 9, "Illegal M ") + numbertext(m));
    return wordstep::stop;
}
wordstep acceptedm() {
    ncread.ncr.blockendflag = 0;
    ncread.ncr.wordletter = "M";
    if (ncread.ncr.translating) buildnc(3);
    return wordstep::next;
}

// Selects the first process whose code holds `code` (and no "D" when asked).
void selectbycode(const char* code, bool nod) {
    for (int p = 1; processexists(p); ++p) {
        const std::string& c = eventtext(p, 1);
        if (holds(c, code) && (!nod || !holds(c, "D"))) {
            ncread.ncr.selprocess = nc.currentprocess = static_cast<int16_t>(p);
            return;
        }
    }
}

wordstep genericmword() {
    gint(3);
    const int16_t m = static_cast<int16_t>(ncread.ncr.wordint);
    ncread.ncr.mword = m;
    ncread.ncr.checkword = "M";
    checkncword();
    const int16_t t = genericct();
    if (hasnarrowgset(t)) {
        switch (m) {
            case 0:
            case 1:
                if (!gfx.plotsuppress && nctools.showpierce) {
                    gfx.markerkind = 9;
                    gio(21);
                    ++ncread.ncr.stopcount;
                }
                return acceptedm();
            case 2: ncread.ncr.programend = 1; return acceptedm();
            case 32: case 34: case 35: case 37: case 38: case 70: case 71: case 79: case 80: case 81: case 82:
                gletter();
                gint(1);
                nc.toolnumber = static_cast<int16_t>(ncread.ncr.wordint);
                ncread.ncr.checkword = "T";
                checkncword();
                return wordstep::next;
            case 40:
            case 41: return wordstep::next;
            default:
                if ((m == 3) || (m >= 5 && m <= 9) || (m >= 13 && m <= 23) || (m >= 26 && m <= 30) || m == 33 ||
                    (m >= 48 && m <= 51) || (m >= 75 && m <= 78) || m == 90)
                    return acceptedm();
                if (m < 270) return checkedm(m);
                return acceptedm();
        }
    }
    if (stopclearsend(t) && m >= 0 && m <= 2) {
        ncread.ncr.programend = 0;
        if (!checksstopcodes(t)) return acceptedm();
    }
    if (headupM() > 0 && m == headupM()) {
        ncread.modals[29] = 1;
        return acceptedm();
    }
    if (headdownM() > 0 && m == headdownM()) {
        ncread.modals[29] = 0;
        return acceptedm();
    }
    switch (m) {
        case 0:
        case 19: return checkedm(m);
        case 1: return cfg.altsyntax ? wordstep::next : checkedm(m);
        case 2: ncread.ncr.programend = 0; return acceptedm();
        case 3: case 9: case 10: case 12: return acceptedm();
        case 11:
            if (markstextbylaser(t) && !ncread.ncr.storedtext.empty()) {
                core.enttext = ncread.ncr.storedtext;
                core.textheight = 23.0f;
                core.textangle = ncread.ncr.storedangle;
                gio(17);
                if (!gfx.plotsuppress) gio(34);
            }
            return acceptedm();
        case 4:
        case 13: return acceptsm4m13(t) ? acceptedm() : checkedm(m);
        case 15: return acceptsm15(t) ? wordstep::next : checkedm(m);
        case 16: return acceptedm();
        case 20:
            if (hasnomirrorm(t)) return acceptedm();
            ncread.modals[10] = ncread.modals[11] = ncread.modals[12] = 0;
            return acceptedm();
        case 21:
            if (hasnomirrorm(t) || hasplainmirror(t)) return acceptedm();
            ncread.modals[10] = ncread.modals[11] = 1;
            return acceptedm();
        case 22:
            if (hasnomirrorm(t)) return acceptedm();
            ncread.modals[12] = 1;
            return acceptedm();
        case 30:
            if (readsm30on(t)) return wordstep::next;
            if (selectsbym30(t) && ncread.ncr.endofblock && classof(ncread.ncr.selprocess) == 0) selectbycode("M30", true);
            return acceptedm();
        case 32: case 33: case 35: return acceptedm();
        case 34: return readsm34on(t) ? wordstep::next : acceptedm();
        case 60: case 61: case 62: case 63: case 64: case 65:
            if (m == 61 || m == 65 || (m == 60 && readsm60on(t)) || (m == 64 && hasheadmcodes(t))) return wordstep::next;
            return acceptsm60codes(t) ? acceptedm() : checkedm(m);
        case 67: case 68: case 69:
            if (hasmkerf(t)) {
                ncread.modals[5] = static_cast<int16_t>(m == 67 ? -1 : (m == 68 ? 0 : 1));
                ncread.ncr.wordletter = "M";
                buildword();
                return wordstep::next;
            }
            return acceptedm();
        case 75: case 76: case 90: return readsm75on(t) ? wordstep::next : acceptedm();
        case 81: case 82: case 83:
            return (readsm81on(t) || (m == 83 && cfg.altsyntax)) ? wordstep::next : acceptedm();
        case 93: case 94: case 190: return hasheadmcodes(t) ? wordstep::next : acceptedm();
        case 100: return cfg.altsyntax ? wordstep::next : acceptedm();
        case 92:
            if (readsm92tilt(t)) {
                gletter();
                if (ncread.ncr.wordletter != std::string(1, tiltletter())) {
                    core.statusflag = 1;
                    return wordstep::endblock;
                }
                return tiltword();
            }
            return cfg.altsyntax ? checkedm(m) : acceptedm();
        default: break;
    }
    if (m >= 50 && m <= 57) return acceptedm();
    if (m >= 0 && m < 27) return acceptedm();
    if (markstextbym77(t) && (m == 77 || m == 78 || m == 79)) {
        if (m == 77 && !ncread.ncr.storedtext.empty()) {
            core.enttext = ncread.ncr.storedtext;
            handoff(lttext);
        }
        if (m == 79) core.textheight = 0;
        return acceptedm();
    }
    if (cfg.altsyntax) return m == 84 ? wordstep::next : checkedm(m);
    if (m >= 270) return checkedm(m);
    if (acceptsallm(t)) return acceptedm();
    return checkedm(m);
}

// One word after its letter.
wordstep genericword() {
    const std::string& l = ncread.ncr.wordletter;
    const int16_t t = genericct();
    const char c = l.size() == 1 ? l[0] : '\0';
    const char tilt = tiltletter(), rotary = rotaryletter();
    if (skipsdefinitionblocks(t) && ncread.ncr.skipstate == 1) return wordstep::endblock;
    if (c == '(' && callsinparentheses(t)) {
        std::size_t open = static_cast<std::size_t>(ncread.ncr.instrpos - 1);
        std::size_t close = core.qntext.find(')', open);
        std::string inside = core.qntext.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        if (holds(inside, "CALL")) {
            if (inside.size() > 4) inside = inside.substr(4);
            ncread.ncr.checkword = inside;
            checkncword();
        }
        return wordstep::endblock;
    }
    if (c == 'G') return genericgword();
    if (c == 'L' && readslcalls(t)) {
        gint(4);
        ncread.ncr.checkword = "L";
        checkncword();
        return wordstep::stop;
    }
    if (c == 'A' && readsrapidtilt(t) && ncread.ncr.Gcode == 0) return checkedtiltword();
    if (c == tilt && bevelgeneric() && ncread.ncr.Gcode == 1) {
        ncread.ncr.lasttilt = ncread.ncr.tiltangle;
        wordstep s = tiltword();
        if (s == wordstep::next && bevelpen(true)) setmovepen();
        core.statusflag = 0;
        if (s == wordstep::next && !holds(core.qntext, "X") && !holds(core.qntext, "Y")) {
            handoff(ltpoint);
            ncread.ncr.lasttilt = ncread.ncr.tiltangle;
        }
        return s;
    }
    if (ncread.modals[15] || ncread.ncr.skipstate) return wordstep::endblock;
    if (c == 'X' || c == 'Y') return motionwords();
    if (c == 'I' || c == 'J') {
        if (ncread.modals[1] == 2 || ncread.modals[1] == 3) return motionwords();
        return genericaddressfault(2);
    }
    if (c == 'K') return genericaddressfault(1);
    if (c == 'F') {
        if (!greal()) return wordstep::stop;
        nc.feedrate = ncread.ncr.wordreal;
        ncread.ncr.wordletter = "F";
        buildword();
        gb.scanended = true;
        return wordstep::next;
    }
    if (c == 'T') {
        if (readstd(t)) {
            gint(2);
            nc.toolnumber = static_cast<int16_t>(ncread.ncr.wordint);
            gletter();
            if (ncread.ncr.wordletter == "D") gint(2);
            else if (!ncread.ncr.endofblock) gstepback();
            return wordstep::next;
        }
        if (cfg.altsyntax) {
            gletter();
            if (ncread.ncr.wordletter == "R" && !greal()) return wordstep::stop;
            return wordstep::next;
        }
        gint(4);
        nc.toolnumber = static_cast<int16_t>(ncread.ncr.wordint);
        ncread.ncr.checkword = "T";
        checkncword();
        if (endsatt0(t) && ncread.ncr.nestpartmode && ncread.ncr.translating && nc.toolnumber == 0) return wordstep::endblock;
        ncread.ncr.wordletter = "T";
        buildword();
        return wordstep::next;
    }
    if (c == 'S') {
        if (readssword(t)) {
            gint(2);
            return wordstep::next;
        }
        return genericaddressfault(1);
    }
    if (c == 'M') return genericmword();
    if (c == 'R' && cfg.altsyntax) {
        gint(2);
        return wordstep::next;
    }
    if (hastextangleca(t) && (c == 'C') && (holds(core.qntext, "CA=") || holds(core.qntext, "Ca="))) {
        std::size_t eq = core.qntext.find('=', static_cast<std::size_t>(ncread.ncr.instrpos));
        if (eq != std::string::npos) ncread.ncr.instrpos = static_cast<int16_t>(eq + 1);
        if (!greal(true)) return wordstep::stop;
        core.textangle = ncread.ncr.storedangle = ncread.ncr.wordreal * core.degree;
        return wordstep::next;
    }
    if (bevelheadson() && c == rotary) return rotationword();
    if (bevelheadson() && c == tilt) return tiltword();
    if (c == 'A' && hasaltilt(t)) return tiltword();
    if (c == 'A' || c == 'C' || c == 'H' || c == 'P' || c == 'R' || c == 'U' || c == 'V' || c == 'W') return genericaddressfault(2);
    if (c == '%') {
        if (percentendsblock(t) || ncread.modals[17] || cfg.altsyntax) return wordstep::endblock;
        return wordstep::next;
    }
    if (c == 'Z' && (readsztorch(t) || cfg.threepointarc)) {
        if (!greal()) return wordstep::stop;
        ncread.ncr.penZ = ncread.ncr.wordreal;
        if (ncread.ncr.wordreal > 1.0f) {
            ncread.modals[1] = 0;
            nc.currentprocess = 0;
        } else {
            ncread.modals[1] = 1;
            nc.currentprocess = ncread.ncr.selprocess;
        }
        return wordstep::next;
    }
    if (c == 'D' && hasdprocess(t)) {
        if (!greal()) return wordstep::stop;
        if (classof(ncread.ncr.selprocess) == 0 && !holds(eventtext(ncread.ncr.selprocess, 1), "D"))
            selectbycode("D", false);
        return wordstep::next;
    }
    return genericaddressfault(0);
}

// A text carried in the block.
void blocktext() {
    if (markstextbylaser(genericct())) {
        std::size_t a = core.qntext.find('"');
        if (a == std::string::npos) return;
        std::size_t b = core.qntext.find('"', a + 1);
        if (b == std::string::npos) return;
        ncread.ncr.storedtext = core.qntext.substr(a + 1, b - a - 1);
        if (b + 1 == core.qntext.size()) ncread.ncr.endofblock = 1;
        return;
    }
    const bool atlas = uppertext(settings.controllername) == "ATLAS";
    std::size_t a = atlas ? core.qntext.find("L\"") : core.qntext.find("L\"^[L1:");
    if (a == std::string::npos) return;
    a += atlas ? 2 : 7;
    std::size_t b = atlas ? core.qntext.find('"', a) : core.qntext.find("^J^J\"", a);
    if (b == std::string::npos) return;
    ncread.ncr.storedtext = core.qntext.substr(a, b - a);
    core.textheight = 32.0f;
    if (atlas) ncread.ncr.endofblock = 1;
}

// Type 19 lines before the words: parameter lines, brace comments, keyword lines. True when
// the block is done.
bool genericcommaline() {
    if (holds(core.qntext, "%") && holds(core.qntext, "=")) {
        if (ncread.ncr.translating) buildnc(2);
        std::size_t k = core.qntext.find("%KERF=");
        if (k == std::string::npos) return true;
        ncread.ncr.instrpos = static_cast<int16_t>(k + 6);
        if (greal()) ncread.ncr.kerfvalue = ncread.ncr.wordreal;
        return false;
    }
    if (ncread.ncr.bracecomment) {
        if (holds(core.qntext, "}")) ncread.ncr.bracecomment = 0;
        else if (holds(core.qntext, "{")) ncerror(msg(96, 14, "Comment already active"));
        else readncheader();
        return true;
    }
    if (holds(core.qntext, "{")) {
        if (!holds(core.qntext, "}")) ncread.ncr.bracecomment = 1;
        return true;
    }
    if (!core.qntext.empty() && core.qntext[0] == '(') return true;
    if (holds(core.qntext, "(") && !holds(core.qntext, "RAD")) return true;
    return gsubkeywords();
}

void genericprogramreset() {
    nc.currentprocess = 0;
    ncread.ncr.selprocess = 0;
    core.rotmatrix = matrix2{};
    ncread.ncr.matrixrotation = 0;
    setncunits();
    // Every definition goes: a label left from an earlier program must not be jumped to.
    ncread.ncr.sublines.fill(0);
    ncread.ncr.progno = 0;
    ncread.ncr.programend = 0;
    ncread.ncr.subdepth = 0;
    ncread.ncr.substacklimit = 5;
    for (int i = 1; i <= modalcount; ++i) ncread.modals[i] = 0;
    ncread.ncr.cursub = ncread.ncr.repeatcount = 0;
    ncread.ncr.skipstate = 0;
    ncread.ncr.NL = 0;
    ncread.ncr.uniformscale = ncread.ncr.scaleX = ncread.ncr.scaleY = 1;
    if (startsincremental(genericct())) ncread.modals[7] = 0;
    if (startsabsoluteinch(genericct())) ncread.modals[7] = ncread.modals[6] = 1;
    ncread.ncr.subcount = 0;
    ncread.ncr.rotangle = 0;
    if (alwaysabsolute()) ncread.modals[7] = 1;
}

void genericinterpretblock() {
    if (pointlikeprocess(nc.currentprocess)) nc.currentprocess = 0;
    ncread.ncr.instrpos = 0;
    core.statusflag = 0;
    ncread.ncr.endofblock = 0;
    ncread.ncr.arcflag = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.mword = 0;
    ncread.ncr.maxdigits = 0;
    core.ic = 0;
    nc.movekind = 0;
    uis.strreg2.clear();
    core.preg = {};
    core.qreg = {};
    ncread.ncr.wordletter.clear();
    ncread.ncr.centreform = 0;
    ncread.ncr.g59callvalue = 0;
    ncread.ncr.blockrotation = 0;
    gb = genericblock{};
    const int16_t t = genericct();
    if (hasvlines(t) && holds(core.qntext, "V.E.")) {
        if (holds(core.qntext, "V.E.TEXT1 =") || holds(core.qntext, "V.E.TEXT2 =")) blocktext();
        return;
    }
    if (hasvlines(t) && holds(core.qntext, "V.G")) return;
    if (keepsblockcopy(t)) ncread.ncr.blockcopy = core.qntext;
    if (core.qntext.size() > static_cast<std::size_t>(ncblocklimit)) {
        core.statusflag = 1;
        return;
    }
    if (core.qntext.empty()) return;
    if (core.qntext.size() > 64 && t < 41 && !holds(core.qntext, "{")) {
        ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
        ncerror(msg(96, 2, "Length > 64"));
        core.qntext.resize(64);
        core.statusflag = 0;
    }
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (ncread.ncr.NL == 1 && ncread.ncr.gototarget) ncread.ncr.skipstate = 1;
    if (hascommalines(t) && genericcommaline()) return;
    if (!readsnoheader(t)) readncheader();
    if (skipsprogramnames(t) && (holds(core.qntext, "MPF") || holds(core.qntext, "SPF") || holds(core.qntext, "CLF"))) return;
    if (readsblocktext(t)) blocktext();
    core.qntext.erase(std::remove(core.qntext.begin(), core.qntext.end(), ' '), core.qntext.end());
    ncread.ncr.blocklen = static_cast<int16_t>(core.qntext.size());
    if (ncread.ncr.instrpos == 0 && cfg.altsyntax && !core.qntext.empty() && core.qntext[0] == '%') {
        ncread.ncr.instrpos = 1;
        gint(1);
    } else if (skipsprogramnames(t) && !core.qntext.empty() && core.qntext[0] == '%') {
        ncread.ncr.instrpos = 1;
    }
    if (!ncread.ncr.endofblock && ncread.ncr.instrpos < ncread.ncr.blocklen && core.qntext[static_cast<size_t>(ncread.ncr.instrpos)] == 'N') {
        ++ncread.ncr.instrpos;
        gint(4);
    }
    bool reported = false;
    while (!ncread.ncr.endofblock && !core.statusflag && !ncread.ncr.programend) {
        if (ncread.ncr.translating) nc.movekind = 0;
        gletter();
        if (ncread.ncr.endofblock) break;
        if (core.statusflag) {
            reported = true;
            break;
        }
        wordstep s = genericword();
        if (s == wordstep::endblock) return;
        if (s == wordstep::stop) break;
        if (ncread.ncr.programend && ncread.ncr.jumpline) return;
    }
    (void)reported;
    // The deferred bevel move goes on at the end of the block, a trailing comment included.
    if (gb.beveldeferred && !core.statusflag) {
        gb.beveldeferred = false;
        handonmove();
    }
    if (core.statusflag || ncread.ncr.endofblock || ncread.ncr.skipstate || ncread.modals[15]) {
        if (!core.statusflag && gb.motiong && !gb.moved) handoff(ltpen);
        return;
    }
    if (ncread.ncr.instrpos < ncread.ncr.blocklen) {
        ncread.ncr.instrpos = static_cast<int16_t>(ncread.ncr.instrpos + 1);
        ncerror(msg(96, 11, "Unexpected characters after end"));
        return;
    }
    if (gb.motiong && !gb.moved) handoff(ltpen);
}

}  // namespace

void gchar() { readblockchar(nullptr); }
void gstepback() { stepbackchar(); }

void gletter() {
    ncread.ncr.wordletter.clear();
    gchar();
    if (ncread.ncr.endofblock) return;
    const int c = ncread.ncr.curchar;
    const int16_t t = genericct();
    if (hasbraceblocks(t) && (c == '{' || c == '}')) {
        if (c == '{') {
            if (core.qntext.find('{', static_cast<size_t>(ncread.ncr.instrpos)) != std::string::npos) {
                ncerror(msg(96, 12, "Nested comments"));
                return;
            }
            if (core.qntext.find('}', static_cast<size_t>(ncread.ncr.instrpos)) == std::string::npos) ncread.ncr.bracecomment = 1;
            ncread.ncr.endofblock = 1;
            return;
        }
        if (!ncread.ncr.bracecomment) {
            ncerror(msg(96, 13, "No comment active"));
            return;
        }
        ncread.ncr.bracecomment = 0;
        gletter();
        return;
    }
    if ((c == '(' && !colonremarks(t)) || (cfg.altsyntax && c == '"') || (colonremarks(t) && c == ':') || (hashremarks(t) && c == '#')) {
        ncread.ncr.endofblock = 1;
        return;
    }
    if (genericisletter(c) || c == '%' || c == '.' || c == '(' || (cfg.altsyntax && c == '=')) {
        ncread.ncr.wordletter = std::string(1, static_cast<char>(c));
        return;
    }
    ncerror(msg(95, 10, "Address ?"));
    core.statusflag = 1;
}

int16_t gdesignator(bool& wtable) {
    gchar();
    if (ncread.ncr.endofblock) {
        ncerror(msg(96, 15, "incomplete"));
        return 0;
    }
    if (ncread.ncr.curchar != 'V' && ncread.ncr.curchar != 'W') {
        ncerror(msg(96, 16, "incomplete address"));
        return 0;
    }
    wtable = ncread.ncr.curchar == 'W';
    int n = 0, digits = 0;
    while (digits < 2) {
        gchar();
        if (ncread.ncr.endofblock) break;
        if (!std::isdigit(ncread.ncr.curchar)) {
            gstepback();
            break;
        }
        n = n * 10 + (ncread.ncr.curchar - '0');
        ++digits;
    }
    return static_cast<int16_t>(n + 1);
}

namespace {
float variablevalue(bool wtable, int16_t entry) {
    if (wtable) return ncread.ncr.wvariables[static_cast<size_t>(entry)];
    return ncread.ncr.cmvariables[static_cast<size_t>(entry)];
}
}  // namespace

bool greal(bool noinch) {
    ncread.ncr.digitcount = 0;
    ncread.ncr.pointseen = 0;
    ncread.ncr.digitseen = 0;
    ncread.ncr.numbersign = 1;
    ncread.ncr.wordreal = 0;
    char text[48];
    int len = 0;
    bool sign = false, variable = false, toolong = false;
    double value = 0;
    for (;;) {
        gchar();
        if (ncread.ncr.endofblock) break;
        const int c = ncread.ncr.curchar;
        if (std::isdigit(c)) {
            // Digits past the buffer only matter before the point: a long fraction is cut.
            if (len < 40) text[len++] = static_cast<char>(c);
            else if (!ncread.ncr.pointseen) toolong = true;
            ncread.ncr.digitseen = 1;
            ++ncread.ncr.digitcount;
            continue;
        }
        if (c == '.') {
            if (ncread.ncr.pointseen) {
                ncerror(msg(95, 11, "second ."));
                return false;
            }
            ncread.ncr.pointseen = 1;
            if (len < 40) text[len++] = '.';
            continue;
        }
        if (!ncread.ncr.digitseen && !ncread.ncr.pointseen) {
            if ((c == '+' || c == '-') && !sign) {
                sign = true;
                if (c == '-') {
                    ncread.ncr.numbersign = -1;
                    text[len++] = '-';
                }
                continue;
            }
            if (c == 'V' || c == 'W') {
                gstepback();
                bool w = false;
                int16_t e = gdesignator(w);
                if (e == 0) return false;
                if (e > 20) e = 20;
                value = variablevalue(w, e) / genericresolution();
                variable = true;
                break;
            }
            ncerror(msg(95, 12, "number expected"));
            return false;
        }
        gstepback();
        break;
    }
    if (!variable) {
        if (!ncread.ncr.digitseen) {
            ncerror(msg(95, 12, "number expected"));
            return false;
        }
        value = val(std::string_view(text, static_cast<std::size_t>(len)));
        // A number no machine can hold never reaches the moves.
        if (toolong || !std::isfinite(value) || std::fabs(value) > 1e11) {
            ncerror("Number out of range");
            return false;
        }
        if (!ncread.ncr.pointseen) value /= genericresolution();
    }
    if (value > 0) value *= ncread.ncr.numbersign;
    if (ncread.modals[6] && !noinch) value *= settings.inchfactor;
    ncread.ncr.wordreal = static_cast<float>(value);
    return true;
}

void gint(int16_t digits) {
    char text[12];
    int len = 0, limit = digits;
    double value = 0;
    bool variable = false;
    for (;;) {
        gchar();
        if (ncread.ncr.endofblock) break;
        const int c = ncread.ncr.curchar;
        if (std::isdigit(c) || c == '+' || c == '-') {
            if (c == '+' || c == '-') ++limit;
            if (len < 11) text[len++] = static_cast<char>(c);
            if (len >= limit) break;
            continue;
        }
        if (len == 0 && (c == 'V' || c == 'W') && !hasnovwvariables(genericct())) {
            gstepback();
            bool w = false;
            int16_t e = gdesignator(w);
            if (e == 0) {
                ncread.ncr.wordint = 0;
                return;
            }
            if (e > 20) e = 20;
            value = roundhalfeven(variablevalue(w, e));
            variable = true;
            break;
        }
        gstepback();
        break;
    }
    if (!variable) value = val(std::string_view(text, static_cast<std::size_t>(len)));
    if (!std::isfinite(value) || std::fabs(value) > 32766) value = 0;
    ncread.ncr.wordint = static_cast<int32_t>(value);
    ncread.ncr.maxdigits = 0;
}

namespace {

const interpentry genericentry = {genericinterpretblock, nullptr, genericprogramreset,
                                  [](int16_t inf) { return msg(96, 1, "interp. INF=") + numbertext(inf); }};

}  // namespace

void interpgeneric(int16_t inf) { runinterp(genericentry, inf); }

}  // namespace cnc
