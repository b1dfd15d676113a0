// Check dimensions added from picks, the snap test they use, chain redraw, the work-point
// marker and the box indication.
#include <cmath>

#include "cad/cadstate.h"
#include "cad/shell/construct.h"
#include "cad/shell/mainmenu.h"
#include "cad/shell/trim.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nctools/nctoolsstate.h"
#include "nesting/nesting.h"
#include "paths/pathsstate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/toolbar.h"
#include "ui/uistate.h"

namespace cnc {

// Classifies penpos against the control points of pickedentity and leaves a code in uis.choicereg:
// 0 start point, 1 end point, 2 centre, 3 to 6 the points right of, above, left of and below the
// centre. The first match wins, so order matters where points coincide. statusflag becomes 1 when
// the number is out of range, the record's kind is -1 or no point is near; callers must test it
// first, since code 0 is also a valid answer.
void snapentitypoint() {
    core.statusflag = 0;
    uis.choicereg = 0;
    if (core.pickedentity < 1 || core.pickedentity > core.DWG1.NLS) {
        core.statusflag = 1;
        return;
    }
    const entityrecord& e = core.DWG1.entities[core.pickedentity];
    if (e.kind == -1) {
        core.statusflag = 1;
        return;
    }
    // These kinds succeed with code 0 wherever penpos lies; no distance is tested.
    if (e.kind == 0 || e.kind == 3) return;
    const float near = 100 * core.tolerance;
    const vector2 p = core.penpos;
    auto at = [&](float x, float y) { return distanceof(p.x - x, p.y - y) < near; };
    if (at(e.x1, e.y1)) return;
    if (at(e.x2, e.y2)) {
        uis.choicereg = 1;
        return;
    }
    if (e.kind == 2 || e.kind == -2) {
        if (at(e.xc, e.yc)) {
            uis.choicereg = 2;
            return;
        }
        const float r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
        // With centre (10, 10) and radius 5, a pick at (10, 15) matches k = 1 and gives code 4.
        const float dx[4] = {r, 0, -r, 0}, dy[4] = {0, r, 0, -r};
        for (int k = 0; k < 4; ++k) {
            if (at(e.xc + dx[k], e.yc + dy[k])) {
                uis.choicereg = static_cast<int16_t>(3 + k);
                return;
            }
        }
    }
    uis.choicereg = 0;
    core.statusflag = 1;
}

void adddimension() {
    drawingrecord& d = core.DWG1;
    if (d.dimcount >= core.dimcapacity) {
        core.qntext = msg(98, 33, "Max ") + strsingle(core.dimcapacity) + msg(22, 65, "reached");
        qn(7);
        core.statusflag = 0;
        return;
    }
    // The record is kept only when both points snap.
    const int16_t index = static_cast<int16_t>(d.dimcount + 1);
    dimensionrecord r;
    r.entity1 = cad.dimentity1;
    r.entity2 = cad.dimentity2;
    // The snap code of the entity's control point at `at`; false, the status cleared, when none.
    auto snap = [](int16_t entity, vector2 at, int16_t& code) {
        core.pickedentity = entity;
        core.penpos = at;
        snapentitypoint();
        if (core.statusflag != 0) {
            core.statusflag = 0;
            return false;
        }
        code = uis.choicereg;
        return true;
    };
    if (!snap(cad.dimentity1, cad.dimpoint1, r.point1)) return;
    r.dimoffset = cad.dimoffsetreg;
    if (!snap(cad.dimentity2, cad.dimpoint2, r.point2)) return;
    // Both points lie off the line between them by the offset, to its right for a positive one.
    const float ux = cad.dimpoint2.x - cad.dimpoint1.x, uy = cad.dimpoint2.y - cad.dimpoint1.y;
    const float off = cad.dimoffsetreg;
    const float len = distanceof(ux, uy);
    float sx = 0, sy = 0;
    // Coincident points have no direction, so the shift stays zero and the division by len is
    // avoided.
    if (len > 0) {
        // For points (0, 0) and (10, 0) with offset 2, sx is 0 and sy is -2, giving (0, -2) and
        // (10, -2); offset -2 gives y = 2 instead.
        const float sign = off < 0 ? -1.0f : 1.0f;
        sx = sign * std::fabs(off) * uy / len;
        sy = -sign * std::fabs(off) * ux / len;
    }
    r.dimvalues[0] = cad.dimpoint1.x + sx;
    r.dimvalues[1] = cad.dimpoint1.y + sy;
    r.dimvalues[2] = cad.dimpoint2.x + sx;
    r.dimvalues[3] = cad.dimpoint2.y + sy;
    // Records count from 1, so the new count is also the new record's index. dimindex must be set
    // before plotdimension, which takes no argument.
    d.dimcount = index;
    d.dimensions[index] = r;
    cad.dimindex = index;
    plotdimension();
}

// Starts at core.NL and moves it along the next links, so after a chain ending in a zero link it
// stays on the last entity. Automatic dimensioning is off while drawing and restored afterwards.
void redrawchain() {
    const int16_t keptoption = nctools.autodimoption;
    nctools.autodimoption = 0;
    const bool inpath = pth.curpath < 0;
    const int16_t keptpen = currentpen();
    // Every link is followed at most once over the table.
    for (int steps = 0; core.NL >= 1 && core.NL <= core.DWG1.NLS && steps < core.DWG1.NLS; ++steps) {
        if (inpath) {
            setcurrentpen(cad.penmap[3]);
            plotent2();
        } else {
            plotent();
        }
        const int16_t next = core.DWG1.entities[core.NL].next;
        if (next == 0) break;
        core.NL = next;
    }
    if (inpath) setcurrentpen(keptpen);
    nctools.autodimoption = keptoption;
}

void highlightwork() { plotcolour12(); }

// The menu stays disabled until the box has been indicated; cad.pickwindow is overwritten on every
// call.
void getbox() {
    settoolbarstate();
    menudisable();
    core.qntext = msg(33, 58, "Indicate box");
    qn(5);
    gfx.rubberkind = 2;
    gio(9);
    for (int k = 0; k < 4; ++k) cad.pickwindow[k] = core.extents[k];
    core.giocode = 0;
    menuenable();
    settoolbarcad();
}

}  // namespace cnc
