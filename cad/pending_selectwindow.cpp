// LEAST FORM of the window selection, until it is built with its own commands: points and texts
// by their position, lines by both ends, full circles by their square and arcs by both ends and
// their square inside the window (an arc bulging over an edge between its ends is still taken);
// the outside rule inverts the point tests; layer restriction, selected-flag mode and the count
// as specified. No "No scale yet" or illegal-kind message.
#include <cmath>

#include "cad/cadstate.h"
#include "cad/selectwindow.h"
#include "core/corestate.h"
#include "core/drawing.h"

namespace cnc {

namespace {

bool inside(float x, float y) {
    const float* w = cad.pickwindow;
    const bool in = x > w[0] && x < w[2] && y > w[1] && y < w[3];
    return cad.pickoutside != 0 ? !in : in;
}

bool arcfound(const entityrecord& e) {
    const float* w = cad.pickwindow;
    const float r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
    if (e.xc + r < w[0] || e.xc - r > w[2] || e.yc + r < w[1] || e.yc - r > w[3]) return cad.pickoutside != 0;
    if (distanceof(e.x2 - e.x1, e.y2 - e.y1) < core.tolerance) {
        const bool in = e.xc - r > w[0] && e.xc + r < w[2] && e.yc - r > w[1] && e.yc + r < w[3];
        return cad.pickoutside != 0 ? !in : in;
    }
    return inside(e.x1, e.y1) && inside(e.x2, e.y2);
}

}  // namespace

void selectwindow() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].workmark = 0;
    if (core.pickfilter == 0) core.pickfilter = 7;
    cad.pickcount = 0;
    const int16_t count = core.DWG1.NLS;
    for (int i = 1; i <= count; ++i) {
        entityrecord& e = core.DWG1.entities[i];
        if (e.erasemark != 0) continue;
        bool found = false;
        switch (e.kind) {
            case 0: found = (core.pickfilter & 4) != 0 && inside(e.x1, e.y1); break;
            case 3: found = (core.pickfilter & 8) != 0 && inside(e.x1, e.y1); break;
            case 1: found = (core.pickfilter & 1) != 0 && inside(e.x1, e.y1) && inside(e.x2, e.y2); break;
            case 2:
            case -2: found = (core.pickfilter & 2) != 0 && arcfound(e); break;
            default: break;
        }
        if (!found || (cad.picklayeron != 0 && e.layer != cad.picklayer)) continue;
        if (core.pickselect != 0) {
            e.erasemark = 1;
        } else {
            e.workmark = 1;
            ++cad.pickcount;
        }
    }
    core.cancelflag = core.statusflag = 0;
    core.pickfilter = 0;
}

}  // namespace cnc
