#include <cmath>
#include <string>

#include "ncread/fanucreader.h"
#include "ncread/ncreadtools.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

namespace {

int16_t ct() { return currentcontrol; }

bool cnc10() { return controllername == "CNC10"; }

void storecoordinate(char axis, float v) {
    if (axis == 'Z') {
        ncr.wordZ = ncr.axisturn == 0 || ncr.axisturn == 1 ? v : -v;
        return;
    }
    const bool x = axis == 'X';
    if (ncr.axisturn == 0) (x ? ncr.wordX : ncr.wordY) = v;
    else if (ncr.axisturn == 1) (x ? ncr.wordY : ncr.wordX) = x ? -v : v;
    else (x ? ncr.wordY : ncr.wordX) = x ? v : -v;
}

// Centre words I and J, or an R word when neither came; true when any was read.
bool centrewords() {
    ncr.wordI = ncr.wordJ = 0;
    bool any = false;
    for (;;) {
        fletter();
        if (statusflag) return any;
        if (ncr.endofblock) break;
        if (ncr.wordletter != "I" && ncr.wordletter != "J") {
            fstepback();
            break;
        }
        const bool i = ncr.wordletter == "I";
        if (!flength()) return any;
        const float v = ncr.wordreal;
        if (ncr.axisturn == 0) (i ? ncr.wordI : ncr.wordJ) = v;
        else if (ncr.axisturn == 1) (i ? ncr.wordJ : ncr.wordI) = i ? -v : v;
        else (i ? ncr.wordJ : ncr.wordI) = i ? v : -v;
        fb.arcstate = 1;
        any = true;
    }
    if (ct() == 30 && abscentrevariant && ncmodal[7] && fb.arcstate == 1) {
        ncr.wordI -= penpos.x;
        ncr.wordJ -= penpos.y;
    }
    if (fb.arcstate == 0 && !ncr.endofblock) {
        fletter();
        if (statusflag) return any;
        if (ncr.wordletter == "R") {
            if (!flength()) return any;
            fb.radius = ncr.wordreal;
            fb.arcstate = 2;
            any = true;
        } else if (!ncr.endofblock) {
            fstepback();
        }
    }
    return any;
}

// Head height of control type 30 from the Z of the pen.
void headheight() {
    const float z = ncr.penZ;
    const bool down = (cnc10() && z < curthickness && std::fabs(z - ncr.lastZ) > 2) || z < -tolerance;
    if (down) {
        if (ncr.selprocess == 0) currentprocess = ncr.selprocess = 1;
        currentprocess = ncr.selprocess;
        if (z < ncr.lastZ) {
            plotcolour14();
            const int16_t c = classof(ncr.selprocess);
            if (c == 0) pointaction();
            else if (c == 2) plotcolour14();
        }
    } else if (curthickness < tolerance || z > curthickness) {
        currentprocess = 0;
    } else {
        currentprocess = ncr.selprocess;
        setmovepen();
    }
    setmovepen();
    if (cnc10()) {
        pencolour = 10;
        linestyle = 3;
        gio(7);
    }
    ncr.lastZ = z;
}

void move() {
    const int16_t mode = ncmodal[1];
    if (mode == 0 || mode == 1) {
        ncr.Gcode = mode;
        movekind = 2;
    } else {
        ncr.Gcode = mode;
        movekind = 5;
        ic = static_cast<int16_t>(mode == 2 ? -1 : 1);
    }
    ncr.blockendflag = 0;
    ncr.targetX = ncr.wordX;
    ncr.targetY = ncr.wordY;
    ncr.targetZ = ncr.wordZ;
    fanuchandoff(ltpen);
    const bool absolute = ncmodal[7] != 0;
    if (ncr.arcflag && fb.arcstate == 2) {
        float dx = absolute ? ncr.targetX - penpos.x : ncr.wordX;
        float dy = absolute ? ncr.targetY - penpos.y : ncr.wordY;
        float i = 0, j = 0;
        int16_t dir = ic;
        radiustocentre(dx, dy, i, j, dir, fb.radius);
        ncr.wordI = i;
        ncr.wordJ = j;
    }
    ncr.centreI = ncr.wordI;
    ncr.centreJ = ncr.wordJ;
    vector2 p{ncr.targetX, ncr.targetY};
    if (!(absolute && ct() != 9) && ncmodal[14] && ncmodal[7]) {
        p.x += ncr.originX;
        p.y += ncr.originY;
    }
    if (rotationon && ncr.nestpartmode) p = {partmatrix.m11 * p.x + partmatrix.m12 * p.y, partmatrix.m21 * p.x + partmatrix.m22 * p.y};
    if (absolute) {
        p.x -= penpos.x;
        p.y -= penpos.y;
    }
    preg = p;
    ncr.wordletter = "G";
    if (!ncr.arcflag) {
        if (ncr.Gcode != 0) {
            const float length = std::sqrt(std::fabs(p.x * p.x + p.y * p.y));
            if (ct() != 30 || length > 1000 * tolerance) sendword();
        }
        fanuchandoff(ltstraight);
        return;
    }
    qreg = {ncr.centreI, ncr.centreJ};
    if (rotationon && ncr.nestpartmode && fb.arcstate != 2) {
        qreg = {partmatrix.m11 * qreg.x + partmatrix.m12 * qreg.y, partmatrix.m21 * qreg.x + partmatrix.m22 * qreg.y};
    }
    sendword();
    fanuchandoff(ltarc);
}

}  // namespace

bool fanuccoordinates() {
    if (ncmodal[7] == 0) ncr.wordX = ncr.wordY = ncr.wordZ = 0;
    fb.coordwords = 0;
    for (;;) {
        fletter();
        if (statusflag) return false;
        if (ncr.endofblock) return true;
        const std::string& l = ncr.wordletter;
        if (l != "X" && l != "Y" && l != "Z") {
            fstepback();
            return true;
        }
        const char axis = l[0];
        if (!flength()) return false;
        storecoordinate(axis, ncr.wordreal);
        ++fb.coordwords;
        if (axis == 'Z') {
            if (ncmodal[7] || ct() == 30) ncr.penZ = ncr.wordZ;
            else ncr.penZ += ncr.wordZ;
        }
    }
}

fstep fanucarcblock() {
    const int16_t code = ncr.Gcode;
    bool any = false;
    if (fanuccoordinates()) {
        any = fb.coordwords > 0;
        if (centrewords()) any = true;
    }
    if (statusflag) {
        reportncerror();
        return fstep::endblock;
    }
    if (any) {
        ncr.arcflag = 1;
        move();
    }
    gtail(code, true);
    return fstep::next;
}

fstep fanucstraightblock() {
    fstepback();
    const bool first = ncr.instrpos == 0;
    // In arc mode X, Y and I without J is an arc whose J is zero, as every controller reads it
    // (the builders leave a zero J out): only outside arc mode is it the plate size.
    const bool arcmode = ncmodal[1] == 2 || ncmodal[1] == 3;
    if (first && !arcmode && !nctools.editorsearch && holds(qntext, "Y") && holds(qntext, "I") && !holds(qntext, "J")) {
        if (!fanuccoordinates()) return fstep::endblock;
        const float f = inchoutput ? 25.4f : 1.0f;
        ncr.ncplatesize = {ncr.wordX * f, ncr.wordY * f, ncr.wordX * f, ncr.wordY * f};
        ncr.ncplategiven = 1;
        // The I word only marks the block; it is not a centre.
        fletter();
        if (ncr.wordletter == "I") flength();
        else if (!ncr.endofblock) fstepback();
        return statusflag ? fstep::endblock : fstep::next;
    }
    if (ncmodal[1] == 4) return fanucdwell();
    if (ncmodal[1] == 2 || ncmodal[1] == 3) {
        ncr.Gcode = ncmodal[1];
        ic = static_cast<int16_t>(ncmodal[1] == 2 ? -1 : 1);
        return fanucarcblock();
    }
    if (!fanuccoordinates()) return fstep::endblock;
    if (ct() == 30 && holds(qntext, "Z")) headheight();
    move();
    gtail(ncr.Gcode, true);
    return fstep::next;
}

fstep fanucdwell() {
    if (ct() == 30 && abscentrevariant) {
        fchar();
        gtail(4, true);
        return fstep::next;
    }
    const std::string letter = ct() == 15 ? "P" : "X";
    ncmodal[1] = 4;
    fletter();
    if (statusflag) return fstep::endblock;
    if (ncr.wordletter != letter) {
        ncerror(letter + " EXPECTED");
        return fstep::endblock;
    }
    if (!flength()) return fstep::endblock;
    float t = ncr.wordreal;
    if (ncmodal[6]) t /= inchfactor;
    dwelltime = t;
    if (t > 120) {
        ncwarning("LONG DELAY " + strsingle(t) + " SECONDS");
        statusflag = 0;
    }
    if (t < 0) {
        ncerror("NEGATIVE DELAY.");
        return fstep::endblock;
    }
    gtail(4, true);
    return fstep::next;
}

void fanuchandoff(int16_t kind) {
    LT = kind;
    if (cnc10() && ncr.penZ > 1.0f && ncr.penZ < curthickness && classof(ncr.selprocess) == 2) {
        pencolour = 10;
        linestyle = 3;
        gio(7);
    }
    if (ncr.INF == 1) plotncmove();
    else if (ncr.INF == 4 && kind != ltpen) addincrement();
    if (ncr.pendingreport) {
        ncr.warnflag = ncr.pendingreport != 2;
        ncr.pendingreport = 0;
        reportncerror();
    }
}

}  // namespace cnc
