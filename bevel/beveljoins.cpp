// Joins of the bevel passes to the profile: a ramp out from the profile before the run and an
// offset step to the first pass, an offset step from the last pass and a ramp in that meets
// the profile after the run; for the two ESAB bevel dialects the pass tilt carried over to the
// ramps and steps beside them. An offset step may become a tangent arc.
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"

namespace cnc {

using namespace bev;

namespace {

constexpr double limit30 = 30 * pi / 180;
bool esab() { return carriesbevelsteps(settings.currentcontrol); }

// The step takes the tilt of the entity after it when that is below 30 degrees.
void carryover(int16_t step) {
    // A ramp in that went from 0 to 20 degrees becomes 20 along its whole length, the step gets
    // 20, and a marker 4 ramp before the step ends at 20, so the tilt does not jump across the
    // step.
    if (!core.DWG1.entitynumberok(step) || !core.DWG1.entitynumberok(ent(step).next)) return;
    const int16_t n = ent(step).next;
    const float v = ent(n).bevelhead[1];
    if (v >= limit30) return;
    ent(n).bevelhead[0] = v;
    ent(step).bevelhead[0] = ent(step).bevelhead[1] = v;
    if (markerof(ent(step).prev) == 4) ent(ent(step).prev).bevelhead[1] = v;
}

}  // namespace

// Works on the last entity of the table, so the step must already be linked and nothing may be
// created after it. Unless it joins a marker 4 line to a marker 3 line it stays straight.
void roundbevelstep() {
    const int16_t s = core.DWG1.NLS;
    if (!core.DWG1.entitynumberok(s)) return;
    const int16_t o = ent(s).prev, i = ent(s).next;
    if (markerof(o) != 4 || markerof(i) != 3) return;
    if (!isline(ent(s)) || !isline(ent(o)) || !isline(ent(i))) return;
    const vector2 A = endof(ent(o)), B = startof(ent(i));
    const double cx = B.x - A.x, cy = B.y - A.y, ch = std::hypot(cx, cy);
    if (ch < core.tolerance) return;
    const double v = startdir(ent(i));
    // Normal of the ramp in at its start, pointing to the side the step comes from.
    double nx = -std::sin(v), ny = std::cos(v);
    if ((A.x - B.x) * nx + (A.y - B.y) * ny < 0) nx = -nx, ny = -ny;
    const double F = std::acos(std::fabs((cx * nx + cy * ny) / ch));
    // Here the chord runs along the ramp in, and the radius below would grow without limit.
    if (std::fabs(F - pi / 2) < core.tolerance) return;
    // With the centre on the normal at B, this radius puts A on the same circle: a chord of 10 at
    // 60 degrees to the normal gives 10 / (2 * 0.5) = 10.
    const double rho = ch / (2 * std::fabs(std::cos(F)));
    const vector2 C{static_cast<float>(B.x + rho * nx), static_cast<float>(B.y + rho * ny)};
    entityrecord& e = ent(s);
    e.x1 = A.x, e.y1 = A.y, e.x2 = B.x, e.y2 = B.y, e.xc = C.x, e.yc = C.y;
    // Turning so that it runs on into the ramp in at B.
    const double tx = -(B.y - C.y), ty = B.x - C.x;
    // The vector (tx, ty) is the counterclockwise tangent at B. For a ramp heading along +x with
    // the centre above B it also points along +x, so the kind is 2; with the centre below it would
    // be -2.
    e.kind = static_cast<int16_t>(tx * std::cos(v) + ty * std::sin(v) >= 0 ? 2 : -2);
    e.geomvalid = 0;
    drawin(s, 14, 1);
}

// The bits of mode switch joins off, in line with what addbevelleads stores in its own mode: 1
// drops the join before the run, 2 the one after it. With 3 just the tilt carry-over is done,
// which is why that block stands before the return.
void joinbevelsection(int16_t before, int16_t after, int16_t mode) {
    bevel.pathreversed = pathisreversed() ? 1 : 0;
    setramplength();
    const int16_t side = pathside();
    if (esab() && markerof(before) == 3 && core.DWG1.entitynumberok(core.NL)) {
        const float tilt = ent(core.NL).bevelhead[0];
        ent(before).bevelhead[0] = ent(before).bevelhead[1] = tilt;
        const int16_t P = ent(before).prev;
        if (markerof(P) == 5) {
            // With a tilt of 20 degrees the step takes 20 as well; with 40 it takes the start tilt
            // of the entity before it instead.
            if (std::fabs(tilt) < limit30) ent(P).bevelhead[0] = ent(P).bevelhead[1] = tilt;
            else if (core.DWG1.entitynumberok(ent(P).prev)) ent(P).bevelhead[0] = ent(P).bevelhead[1] = ent(ent(P).prev).bevelhead[0];
            const int16_t Q = ent(P).prev;
            if (markerof(Q) == 4 && std::fabs(ent(Q).bevelhead[0]) > core.tolerance) ent(Q).bevelhead[1] = ent(Q).bevelhead[0];
        }
    }
    if (mode == 3) return;
    int16_t firststep = 0;
    bool joinafter = true;
    if ((mode & 1) == 0 && core.DWG1.entitynumberok(before)) {
        const int16_t D = ent(before).next;
        vector2 stepstart;
        int16_t source = 0, target = 0;
        if (markerof(D) == 4) {
            stepstart = endof(ent(D));
            source = D;
            target = ent(D).next;
        } else {
            // By default the ramp leaves straight on from the profile. Junction 3 turns it by 1.7
            // * 90 = 153 degrees, junction 4 by 90 when its option is zero; with side -1 both
            // turns are counterclockwise.
            double a = enddir(ent(before));
            if (bevel.junctionbefore == 3) a -= side * 1.7 * pi / 2;
            else if (bevel.junctionbefore == 4 && nc.controlsettings.beveloptions[1] == 0) a -= side * pi / 2;
            const vector2 from = endof(ent(before));
            const int16_t r = newline(from, along(from, a, bevel.ramplengthmm), before);
            if (r != 0) {
                ent(r).role = 4;
                linkafter(r, before);
                source = r;
                stepstart = endof(ent(r));
                // D was read before the ramp was linked in, so it still names the first entity of
                // the run.
                target = D;
            }
        }
        int16_t step = 0;
        if (source != 0 && core.DWG1.entitynumberok(target)) step = newline(stepstart, startof(ent(target)), source);
        if (step == 0) {
            core.statusflag = 0;
        } else {
            ent(step).role = 5;
            linkafter(step, source);
            // Must follow the linking, as the rounding looks at both neighbours, and precede any
            // further newline.
            if (nc.controlsettings.bevelswitches[1] != 0) roundbevelstep();
            drawin(step, 14, 1);
            core.indexreg = step;
            // The step was copied from its source, pass number included, so it is cleared first;
            // carryover then writes its tilt, which clearing afterwards would wipe out.
            clearentitybevel();
            if (esab()) carryover(step);
            firststep = step;
        }
    }
    if ((mode & 2) != 0) joinafter = false;
    if (joinafter && core.DWG1.entitynumberok(after)) {
        int16_t ramp2 = 0;
        if (bevel.passcount == 3) {
            int16_t e = 0;
            findchainstart(e, ent(after).path);
            // The count limits the search on a closed chain, which has no end to stop at.
            for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
                if (passnumberof(ent(e)) == 2 && marker(ent(e)) == 4) {
                    ramp2 = e;
                    break;
                }
                e = ent(e).next;
            }
        }
        int16_t P = ent(after).prev;
        if (nc.oxybevel != 0 && bevel.junctionafter == 2 && core.DWG1.entitynumberok(P) && markerof(ent(core.NL).next) != 4) {
            const int16_t r = newline(endof(ent(P)), along(endof(ent(P)), turn(enddir(ent(P))), bevel.ramplengthmm), P);
            if (r != 0) {
                ent(r).role = 4;
                linkafter(r, P);
                P = r;
            }
        }
        // Points back against the profile's start direction, so a ramp laid from there to the
        // start arrives in the direction of the profile.
        double a = turn(half(startdir(ent(after)) + pi));
        if (bevel.pathreversed || bevel.junctionbefore == 3) {
            a += side * 1.7 * pi / 2;
            // The halved length stays in bevel.ramplengthmm until setramplength runs again; 25
            // becomes 12, as 12.5 rounds to the even number.
            bevel.ramplengthmm = static_cast<int16_t>(roundhalfeven(bevel.ramplengthmm / 2.0));
            ramp2 = 0;
        }
        int16_t rampin = 0;
        // The profile is lengthened back to the start of the second pass's ramp, and the new line
        // runs there from the entity before it. That line fills the gap itself, so when P is that
        // entity the step below has no length and is not made.
        if (ramp2 != 0 && core.DWG1.entitynumberok(ent(after).prev)) {
            ent(after).x1 = ent(ramp2).x1, ent(after).y1 = ent(ramp2).y1;
            rampin = newline(endof(ent(ent(after).prev)), startof(ent(ramp2)), after);
        } else {
            const vector2 to = startof(ent(after));
            rampin = newline(along(to, a, bevel.ramplengthmm), to, after);
        }
        if (rampin != 0) {
            ent(rampin).role = 3;
            linkbefore(rampin, after);
            const int16_t step = core.DWG1.entitynumberok(P) ? newline(endof(ent(P)), startof(ent(rampin)), P) : 0;
            if (step == 0) {
                core.statusflag = 0;
                return;
            }
            ent(step).role = 5;
            linkbefore(step, rampin);
            core.indexreg = step;
            clearentitybevel();
            drawin(step, 14, 1);
        } else {
            core.statusflag = 0;
        }
    }
    // The second join may have put a new entity behind the first step, so the tilt is taken once
    // more.
    if (esab() && firststep != 0) carryover(firststep);
}

}  // namespace cnc
