// Contour Points of the Constructs menu: point entities at equal spacing along a traced contour.
#include <cmath>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "paths/pathjoints.h"
#include "paths/pipelinegeometry.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

// Places point entities along a contour at distances measured on the contour itself, through lines
// and arcs alike. The command picks a start, has getcontour build the chain, asks for spacing,
// direction and count, and then calls placecontourpoints, which reads cad.contourfirst,
// cad.pointspacing and cad.pointcount. The direction must be settled before placing, since points
// are laid out along the next links from contourfirst. A copy of the drawing taken before the pick
// is put back when the user rejects the result.
void placecontourpoints();

namespace {

// The contour's chain reversed in place: every entity flipped and its links swapped; the old
// last entity becomes the first. The walk is bounded by the table.
void reversecontour() {
    drawingrecord& d = core.DWG1;
    int16_t n = cad.contourfirst, last = n;
    for (int steps = 0; steps < d.NLS && entityinuse(n); ++steps) {
        entityrecord& e = d.entities[n];
        // next is read before the swap, because afterwards e.next holds the old previous link. A
        // chain 4, 7, 9 is walked in that order and ends up as 9, 7, 4 with contourfirst at 9.
        const int16_t next = e.next;
        core.NL = n;
        flipentity();
        std::swap(e.prev, e.next);
        last = n;
        // An open chain ends where the link leads to no entity in use, a closed one where it
        // returns to the start; going on there would flip the first entity again.
        if (!entityinuse(next) || next == cad.contourfirst) break;
        n = next;
    }
    cad.contourfirst = last;
}

}  // namespace

// The first point lies one spacing from the start, not on it. With two lines of 10 each, spacing 6
// and count 3, the targets are 6, 12 and 18: the first falls on line one, the others 2 and 8 into
// line two. Points beyond the contour's end are not placed.
void placecontourpoints() {
    drawingrecord& d = core.DWG1;
    const double spacing = cad.pointspacing;
    double target = spacing, walked = 0;
    cad.pointcounter = 1;
    if (cad.pointcount < 1) return;
    int16_t n = cad.contourfirst;
    for (int steps = 0; steps <= d.NLS && entityinuse(n); ++steps) {
        // A copy is taken, so adding points to the table cannot change the values used for this
        // entity.
        const entityrecord e = d.entities[n];
        double length = 0, angle = 0, radius = 0, start = 0;
        if (e.kind == 1) {
            length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            angle = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
        } else if (pipe::isarc(e)) {
            radius = pipe::radiusof(e);
            // A radius below the tolerance ends the walk, which also keeps the division by radius
            // further down valid.
            if (radius < core.tolerance) break;
            length = std::fabs(pipe::sweepof(e)) * radius;
            start = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        } else {
            break;
        }
        const double reach = walked + length;
        // The tolerance at both ends keeps a target that falls on a joint from being lost to
        // rounding. It is not placed twice, as target has moved on before the next entity is
        // looked at.
        while (cad.pointcounter <= cad.pointcount && walked - core.tolerance < target && target <= reach + core.tolerance) {
            const double s = target - walked;
            if (e.kind == 1) {
                core.penpos = {static_cast<float>(e.x1 + s * std::cos(angle)), static_cast<float>(e.y1 + s * std::sin(angle))};
            } else {
                // A distance s on an arc is an angle of s / radius, signed by the arc's direction.
                const double a = start + pipe::arcdir(e) * s / radius;
                core.penpos = {static_cast<float>(e.xc + radius * std::cos(a)), static_cast<float>(e.yc + radius * std::sin(a))};
            }
            addpoint();
            if (core.statusflag != 0) {
                core.statusflag = 0;
                return;
            }
            core.NL = d.NLS;
            setlayerpen();
            plotent2();
            ++cad.pointcounter;
            // The target is multiplied out anew from the counter, so rounding errors do not add up
            // over many points.
            target = cad.pointcounter * spacing;
        }
        if (cad.pointcounter > cad.pointcount) break;
        walked = reach;
        // On a closed contour the walk stops after one lap, even when points are still
        // outstanding.
        if (e.next == cad.contourfirst) break;
        n = e.next;
    }
    core.statusflag = 0;
}

void pointarray() {
    drawingrecord& d = core.DWG1;
    for (int guard = 0; guard < 100000; ++guard) {
        const drawingrecord kept = d;
        core.cancelflag = 0;
        core.pickfilter = 3;
        uis.strreg2 = msg(26, 86, "Array Start point");
        snaptoentity();
        core.pickfilter = 0;
        if (core.cancelflag != 0) break;
        if (!entityinuse(core.pickedentity)) continue;
        const int16_t picked = core.pickedentity;
        const vector2 pick = core.penpos;
        // This is read before getcontour runs, so it tells how the picked entity was linked at the
        // time of the pick.
        const bool hadprevious = entityinuse(d.entities[picked].prev);
        cad.usepickedstart = 1;
        getcontour();
        if (core.cancelflag != 0) break;
        if (cad.contourcount < 1 || !entityinuse(cad.contourfirst)) {
            core.qntext = msg(26, 87, "No items in contour");
            qn(7);
            if (core.cancelflag != 0) break;
            continue;
        }
        core.realreg = cad.pointspacing;
        core.qntext = msg(26, 88, "Point spacing");
        qn(11);
        if (core.cancelflag != 0) continue;
        cad.pointspacing = static_cast<float>(core.realreg);
        const float gaptol = core.gaptolerance > 0 ? core.gaptolerance : 0.1f;
        if (std::fabs(cad.pointspacing) < gaptol) {
            core.qntext = msg(26, 83, "Zero distance");
            qn(7);
            continue;
        }
        // A contour that is closed or had an entity before the picked one can be followed both
        // ways, so the user is asked. An open one picked at its first entity goes forward without
        // a question.
        if (cad.contourclosed != 0 || hadprevious) {
            core.penpos = pick;
            gio(1);
            const entityrecord& e = d.entities[cad.contourfirst];
            double a = 0;
            if (e.kind == 1) {
                a = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
            } else {
                // The arrow follows the tangent, a quarter turn from the radius in the arc's
                // direction: a counterclockwise arc picked at 0 degrees gives 90.
                a = std::atan2(pick.y - e.yc, pick.x - e.xc) + pipe::arcdir(e) * M_PI / 2;
            }
            core.textangle = static_cast<float>(pipe::fold(a));
            gio(35);
            if (core.cancelflag != 0) continue;
            if (gfx.arrowsense == -1) reversecontour();
        }
        double total = 0;
        {
            int16_t n = cad.contourfirst;
            for (int steps = 0; steps <= d.NLS && entityinuse(n); ++steps) {
                if (pipe::isprofile(d.entities[n])) total += pipe::lengthof(d.entities[n]);
                n = d.entities[n].next;
                if (n == cad.contourfirst) break;
            }
        }
        double proposed = 0;
        // The proposal is the nearest whole number, so a length of 100 with spacing 30 gives 3.
        // The user may change it.
        if (cad.pointspacing > core.tolerance) proposed = std::nearbyint(total / cad.pointspacing);
        core.realreg = proposed;
        core.qntext = msg(26, 89, "Number of points ") + strsingle(static_cast<float>(proposed));
        qn(11);
        if (core.cancelflag != 0) continue;
        const double wanted = std::nearbyint(core.realreg);
        // The entry is limited to the int16_t range before the cast, so 40000 becomes 32767, and a
        // value that is not finite becomes 0. Zero or less places no points.
        cad.pointcount = static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, std::isfinite(wanted) ? wanted : 0)));
        placecontourpoints();
        showsatisfactory();
        // Putting back the whole drawing removes the new points and also undoes a reversal of the
        // chain's links.
        if (core.cancelflag != 0 || core.answerflag == 0) d = kept;
        plotfile();
        break;
    }
    cad.usepickedstart = 0;
    core.pickfilter = 0;
    core.statusflag = core.cancelflag = 0;
}

}  // namespace cnc
