// LEAST FORM of the weld-preparation geometry until it is built: offsetentity moves the work
// entity sideways by the distance, a line along its left normal (side 1; other sides the
// right), an arc by changing its radius the same way. Left out: the bevel dialogs' joint values.
#include <cmath>

#include "core/drawing.h"
#include "nesting/partstore.h"
#include "core/corestate.h"

namespace cnc {

void offsetentity(float distance, int16_t side) {
    entityrecord& e = core.workentity;
    const float s = side == 1 ? distance : -distance;
    if (e.kind == 1) {
        const float l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (l < core.tolerance) return;
        const float nx = -(e.y2 - e.y1) / l * s, ny = (e.x2 - e.x1) / l * s;
        e.x1 += nx, e.y1 += ny, e.x2 += nx, e.y2 += ny;
    } else if (e.kind == 2 || e.kind == -2) {
        // Left of a counter-clockwise arc is towards its centre.
        const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        if (r < core.tolerance) return;
        const float nr = r - (e.kind > 0 ? s : -s);
        if (nr < core.tolerance) return;
        const float k = nr / r;
        e.x1 = e.xc + (e.x1 - e.xc) * k, e.y1 = e.yc + (e.y1 - e.yc) * k;
        e.x2 = e.xc + (e.x2 - e.xc) * k, e.y2 = e.yc + (e.y2 - e.yc) * k;
    }
    e.geomvalid = 0;
}

}  // namespace cnc
