// A drawing taken in from another system may lie millions of units off the origin, where
// single-precision points lose their resolution: it is brought back with the centre of its
// extents at the origin.
#include "paths/moveparts.h"

#include "core/drawing.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

bool moveparts() {
    constexpr float far = 1000000.0f;
    const float minx = core.extents[0], miny = core.extents[1], maxx = core.extents[2], maxy = core.extents[3];
    // The view is worked out again after this step, moved or not.
    core.answerflag = 1;
    if (!(maxx < -far || maxy < -far || minx > far || miny > far)) return true;
    if (!pth.quietflag) {
        core.qntext = msg(34, 76, "Moving part");
        qn(5);
    }
    // In double: the centre of a far drawing is not exact in single precision.
    const double cx = (static_cast<double>(minx) + maxx) / 2, cy = (static_cast<double>(miny) + maxy) / 2;
    auto shift = [&](float& x, float& y) {
        x = static_cast<float>(x - cx);
        y = static_cast<float>(y - cy);
    };
    drawingrecord& d = core.DWG1;
    for (int16_t n = 1; n <= d.NLS && n <= d.entities.capacity(); ++n) {
        entityrecord& e = d.entities[n];
        shift(e.x1, e.y1);
        if (e.kind == 1 || e.kind == 2 || e.kind == -2) shift(e.x2, e.y2);
        if (e.kind == 2 || e.kind == -2) shift(e.xc, e.yc);
    }
    return true;
}

}  // namespace cnc
