/*
 * Turns the coordinate, centre and dwell words of a Fanuc-family block into moves. A block entry
 * point gives back the letter already taken, or goes on from the G code, and reads its words into
 * `ncread.ncr`, where every axis value passes through the same axis turn. The move step then adds
 * origin and part rotation, takes off the pen position, and leaves the displacement in `core.preg`
 * and the arc centre in `core.qreg` before sending and plotting. Modal 7 (absolute) and modal 1
 * (motion mode) steer each step, and a reader error travels back as `core.statusflag`.
 */
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "ncread/fanucreader.h"
#include "ncread/ncreadtools.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nc/readhandover.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


bool cnc10() { return settings.controllername == "CNC10"; }

// Applies the axis turn while storing, so later code sees turned values. With `axisturn` 1, X10 Y5
// becomes wordX 5, wordY -10; with any value other than 0 and 1 it becomes wordX -5, wordY 10. Z
// keeps its sign for 0 and 1 and is negated otherwise.
void fanucmovesstorecoordinate(char axis, float v) {
    if (axis == 'Z') {
        ncread.ncr.wordZ = ncread.ncr.axisturn == 0 || ncread.ncr.axisturn == 1 ? v : -v;
        return;
    }
    const bool x = axis == 'X';
    if (ncread.ncr.axisturn == 0) (x ? ncread.ncr.wordX : ncread.ncr.wordY) = v;
    else if (ncread.ncr.axisturn == 1) (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? -v : v;
    else (x ? ncread.ncr.wordY : ncread.ncr.wordX) = x ? v : -v;
}

// Centre words I and J, or an R word when neither came; true when any was read.
bool centrewords() {
    // Both are cleared first, so a centre word left out of the block counts as zero and not as the
    // value of an earlier arc.
    ncread.ncr.wordI = ncread.ncr.wordJ = 0;
    bool any = false;
    for (;;) {
        fanucword();
        if (core.statusflag) return any;
        if (ncread.ncr.endofblock) break;
        if (ncread.ncr.wordletter != "I" && ncread.ncr.wordletter != "J") {
            fstepback();
            break;
        }
        const bool i = ncread.ncr.wordletter == "I";
        if (!fanuclength()) return any;
        const float v = ncread.ncr.wordreal;
        // The centre gets the same turn as the coordinates in `fanucmovesstorecoordinate`; with a
        // different one the centre would no longer fit the end points.
        if (ncread.ncr.axisturn == 0) (i ? ncread.ncr.wordI : ncread.ncr.wordJ) = v;
        else if (ncread.ncr.axisturn == 1) (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? -v : v;
        else (i ? ncread.ncr.wordJ : ncread.ncr.wordI) = i ? v : -v;
        ncread.fb.arcstate = 1;
        any = true;
    }
    // Absolute centres become offsets from the pen, which is the arc's start: with the pen at
    // (100, 50), I120 J50 gives 20 and 0.
    if (isrouter(settings.currentcontrol) && cfg.abscentrevariant && ncread.modals[7] && ncread.fb.arcstate == 1) {
        ncread.ncr.wordI -= core.penpos.x;
        ncread.ncr.wordJ -= core.penpos.y;
    }
    if (ncread.fb.arcstate == 0 && !ncread.ncr.endofblock) {
        fanucword();
        if (core.statusflag) return any;
        if (ncread.ncr.wordletter == "R") {
            if (!fanuclength()) return any;
            ncread.fb.radius = ncread.ncr.wordreal;
            ncread.fb.arcstate = 2;
            any = true;
        } else if (!ncread.ncr.endofblock) {
            fstepback();
        }
    }
    return any;
}

// Head height of control type 30 from the Z of the pen.
void headheight() {
    const float z = ncread.ncr.penZ;
    // On CNC10 a Z below the plate's thickness counts as down only after a change of more than 2:
    // at thickness 10, going from Z25 to Z3 is down, but Z3 to Z2 is not. A Z below minus the
    // tolerance counts as down on every controller.
    const bool down = (cnc10() && z < cfg.curthickness && std::fabs(z - ncread.ncr.lastZ) > 2) || z < -core.tolerance;
    if (down) {
        if (ncread.ncr.selprocess == 0) ncread.ncr.selprocess = 1;
        takeread(&readhandover::process, ncread.ncr.selprocess);
        // The point action belongs to a descent; a Z that rises but is still down hands over the
        // process and does no more.
        if (z < ncread.ncr.lastZ) {
            plotcolour14();
            const int16_t c = processclassof(ncread.ncr.selprocess);
            if (c == 0) pointaction();
            else if (c == 2) plotcolour14();
        }
    } else if (cfg.curthickness < core.tolerance || z > cfg.curthickness) {
        // Above the plate, or with no thickness known, process 0 is handed over, but `selprocess`
        // is kept, so the next descent goes on with the same process.
        takeread(&readhandover::process, 0);
    } else {
        takeread(&readhandover::process, ncread.ncr.selprocess);
        setmovepen();
    }
    setmovepen();
    if (cnc10()) {
        gfx.pennumber = 10;
        gfx.linestyle = 3;
        gio(7);
    }
    // Stored last, because the tests above compare with the height of the call before.
    ncread.ncr.lastZ = z;
}

void fanucmovesmove() {
    // Setting `originwanted` to -1 keeps the warning from coming again at each following move.
    if (ncread.ncr.originwanted == 1 && ncread.modals[7] != 0 && ncread.modals[14] == 0) {
        // The warning is counted; the move is read all the same.
        ncread.ncr.originwanted = -1;
        ncwarning(msg(101, 4, "G92 should precede G90"));
        core.statusflag = 0;
    }
    const int16_t mode = ncread.modals[1];
    if (mode == 0 || mode == 1) {
        ncread.ncr.Gcode = mode;
        takeread(&readhandover::movekind, 2);
    } else {
        ncread.ncr.Gcode = mode;
        takeread(&readhandover::movekind, 5);
        core.ic = static_cast<int16_t>(mode == 2 ? -1 : 1);
    }
    ncread.ncr.blockendflag = 0;
    ncread.ncr.targetX = ncread.ncr.wordX;
    ncread.ncr.targetY = ncread.ncr.wordY;
    ncread.ncr.targetZ = ncread.ncr.wordZ;
    // The pen hand-off comes before the displacement is set, and it writes `core.LT`; the straight
    // or arc hand-off at the end writes it again with the kind of the move.
    fanuchandoff(ltpen);
    const bool absolute = ncread.modals[7] != 0;
    if (ncread.ncr.arcflag && ncread.fb.arcstate == 2) {
        float dx = absolute ? ncread.ncr.targetX - core.penpos.x : ncread.ncr.wordX;
        float dy = absolute ? ncread.ncr.targetY - core.penpos.y : ncread.ncr.wordY;
        float i = 0, j = 0;
        // A copy goes into the call, so `core.ic` keeps the direction taken from the motion mode.
        int16_t dir = core.ic;
        radiustocentre(dx, dy, i, j, dir, ncread.fb.radius);
        ncread.ncr.wordI = i;
        ncread.ncr.wordJ = j;
    }
    ncread.ncr.centreI = ncread.ncr.wordI;
    ncread.ncr.centreJ = ncread.ncr.wordJ;
    vector2 p{ncread.ncr.targetX, ncread.ncr.targetY};
    // The condition comes down to three things together: absolute mode, an origin in force (modal
    // 14), and a control for which `setsoriginfromwords` holds. Incremental words are distances
    // and get no origin.
    if (!(absolute && !setsoriginfromwords(settings.currentcontrol)) && ncread.modals[14] && ncread.modals[7]) {
        p.x += ncread.ncr.originX;
        p.y += ncread.ncr.originY;
    }
    // The part rotation acts on the target before the pen position is taken off. In the other
    // order an absolute move would turn the displacement and miss the pen's own place.
    if (gfx.rotationon && ncread.ncr.nestpartmode) p = {gfx.partmatrix.m11 * p.x + gfx.partmatrix.m12 * p.y, gfx.partmatrix.m21 * p.x + gfx.partmatrix.m22 * p.y};
    if (absolute) {
        p.x -= core.penpos.x;
        p.y -= core.penpos.y;
    }
    core.preg = p;
    ncread.ncr.wordletter = "G";
    if (!ncread.ncr.arcflag) {
        if (ncread.ncr.Gcode != 0) {
            const float length = std::sqrt(std::fabs(p.x * p.x + p.y * p.y));
            // On a router a cut of up to 1000 tolerances is not sent as a word, yet it is still
            // handed off below, so the pen follows it.
            if (!isrouter(settings.currentcontrol) || length > 1000 * core.tolerance) sendword();
        }
        fanuchandoff(ltstraight);
        return;
    }
    core.qreg = {ncread.ncr.centreI, ncread.ncr.centreJ};
    if (gfx.rotationon && ncread.ncr.nestpartmode && ncread.fb.arcstate != 2) {
        core.qreg = {gfx.partmatrix.m11 * core.qreg.x + gfx.partmatrix.m12 * core.qreg.y, gfx.partmatrix.m21 * core.qreg.x + gfx.partmatrix.m22 * core.qreg.y};
    }
    sendword();
    fanuchandoff(ltarc);
}

}  // namespace

bool fanuccoordinates() {
    // In incremental mode an axis that is not written must not move, so the words start at zero.
    // In absolute mode they keep their last values: after X10 Y5, a block with X20 alone still
    // aims at Y5.
    if (ncread.modals[7] == 0) ncread.ncr.wordX = ncread.ncr.wordY = ncread.ncr.wordZ = 0;
    ncread.fb.coordwords = 0;
    for (;;) {
        fanucword();
        if (core.statusflag) return false;
        if (ncread.ncr.endofblock) return true;
        const std::string& l = ncread.ncr.wordletter;
        if (l != "X" && l != "Y" && l != "Z") {
            fstepback();
            return true;
        }
        // Copied out because `l` refers to `wordletter`, which belongs to the shared reader state
        // that reading the value works on.
        const char axis = l[0];
        if (!fanuclength()) return false;
        fanucmovesstorecoordinate(axis, ncread.ncr.wordreal);
        ++ncread.fb.coordwords;
        // Incremental Z adds to the height, except on routers, where Z is taken as the height
        // itself: from 10, Z-3 gives 7, but -3 on a router.
        if (axis == 'Z') {
            if (ncread.modals[7] || isrouter(settings.currentcontrol)) ncread.ncr.penZ = ncread.ncr.wordZ;
            else ncread.ncr.penZ += ncread.ncr.wordZ;
        }
    }
}

fstep fanucarcblock() {
    // Kept for `gtail`, since `fanucmovesmove` overwrites `Gcode` with the motion mode.
    const int16_t code = ncread.ncr.Gcode;
    bool any = false;
    if (fanuccoordinates()) {
        any = ncread.fb.coordwords > 0;
        if (centrewords()) any = true;
    }
    if (core.statusflag) {
        reportncerror();
        return fstep::endblock;
    }
    if (any) {
        ncread.ncr.arcflag = 1;
        fanucmovesmove();
    }
    gtail(code, true);
    return fstep::next;
}

fstep fanucstraightblock() {
    // The letter that led here is given back, so that the coordinate, arc or dwell reader starts
    // from it; `instrpos` 0 then means it was the first of the block.
    fstepback();
    const bool first = ncread.ncr.instrpos == 0;
    // In arc mode X, Y and I without J is an arc whose J is zero, as every controller reads it
    // (the builders leave a zero J out): only outside arc mode is it the plate size.
    const bool arcmode = ncread.modals[1] == 2 || ncread.modals[1] == 3;
    if (first && !arcmode && !nctools.editorsearch && holds(ncread.fanuc.block.line, "Y") && holds(ncread.fanuc.block.line, "I") && !holds(ncread.fanuc.block.line, "J")) {
        if (!fanuccoordinates()) return fstep::endblock;
        const float f = settings.inchoutput ? 25.4f : 1.0f;
        ncread.ncr.ncplatesize = {ncread.ncr.wordX * f, ncread.ncr.wordY * f, ncread.ncr.wordX * f, ncread.ncr.wordY * f};
        ncread.ncr.ncplategiven = 1;
        // The I word only marks the block; it is not a centre.
        fanucword();
        if (ncread.ncr.wordletter == "I") fanuclength();
        else if (!ncread.ncr.endofblock) fstepback();
        return core.statusflag ? fstep::endblock : fstep::next;
    }
    if (ncread.modals[1] == 4) return fanucdwell();
    if (ncread.modals[1] == 2 || ncread.modals[1] == 3) {
        // The block may carry no G of its own, so code and direction come from the mode in force.
        ncread.ncr.Gcode = ncread.modals[1];
        core.ic = static_cast<int16_t>(ncread.modals[1] == 2 ? -1 : 1);
        return fanucarcblock();
    }
    if (!fanuccoordinates()) return fstep::endblock;
    // Done before the move, so that the process chosen from the new Z is already handed over when
    // the move is made.
    if (isrouter(settings.currentcontrol) && holds(ncread.fanuc.block.line, "Z")) headheight();
    fanucmovesmove();
    gtail(ncread.ncr.Gcode, true);
    return fstep::next;
}

fstep fanucdwell() {
    if (isrouter(settings.currentcontrol) && cfg.abscentrevariant) {
        fanucskipchar();
        gtail(4, true);
        return fstep::next;
    }
    const std::string letter = readsdwellp(settings.currentcontrol) ? "P" : "X";
    // The mode stays at 4, so a later block that reaches `fanucstraightblock` without a new motion
    // code is read as another dwell.
    ncread.modals[1] = 4;
    fanucword();
    if (core.statusflag) return fstep::endblock;
    if (ncread.ncr.wordletter != letter) {
        ncerror(letter + " EXPECTED");
        return fstep::endblock;
    }
    if (!fanuclength()) return fstep::endblock;
    float t = ncread.ncr.wordreal;
    // `fanuclength` has applied the inch factor, which a time must not have: with a factor of
    // 25.4, X2 arrives as 50.8 and is brought back to 2.
    if (ncread.modals[6]) t /= settings.inchfactor;
    takeread(&readhandover::dwell, t);
    if (t > 120) {
        ncwarning("LONG DELAY " + strsingle(t) + " SECONDS");
        core.statusflag = 0;
    }
    if (t < 0) {
        ncerror("NEGATIVE DELAY.");
        return fstep::endblock;
    }
    gtail(4, true);
    return fstep::next;
}

void fanuchandoff(int16_t kind) {
    core.LT = kind;
    // Between height 1 and the plate's thickness a class 2 process on CNC10 is drawn with pen 10
    // in line style 3, set before the plot below.
    if (cnc10() && ncread.ncr.penZ > 1.0f && ncread.ncr.penZ < cfg.curthickness && processclassof(ncread.ncr.selprocess) == 2) {
        gfx.pennumber = 10;
        gfx.linestyle = 3;
        gio(7);
    }
    if (ncread.ncr.INF == 1) plotncmove();
    else if (ncread.ncr.INF == 4 && kind != ltpen) addincrement();
    // A report held back until the move was plotted comes out now. It is cleared before reporting,
    // and value 2 goes out with `warnflag` 0, others with 1.
    if (ncread.ncr.pendingreport) {
        ncread.ncr.warnflag = ncread.ncr.pendingreport != 2;
        ncread.ncr.pendingreport = 0;
        reportncerror();
    }
}

}  // namespace cnc
