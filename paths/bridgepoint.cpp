// Moving a bridge point along its entity.
#include <cmath>

#include "core/corestate.h"
#include "core/drawing.h"
#include "paths/bridgepoint.h"
#include "paths/pipelinegeometry.h"

namespace cnc {

void movebridgepoint() {
    // The flag starts at failure and is cleared only on the last line, so the early returns, a too
    // short line or radius among them, report 1 and leave penpos as it was.
    core.statusflag = 1;
    if (!entityinuse(core.NL)) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    const double s = core.vectorreg.x;
    if (pipe::isline(e)) {
        const double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        if (l < core.tolerance) return;
        core.penpos = {static_cast<float>(core.penpos.x + s * (e.x2 - e.x1) / l), static_cast<float>(core.penpos.y + s * (e.y2 - e.y1) / l)};
    } else if (pipe::isarc(e)) {
        const double r = pipe::radiusof(e);
        if (r < core.tolerance) return;
        // Only the angle of penpos is used, so the result lies on the circle; distance 5 on radius
        // 10 turns it by 0.5 radians.
        const double a = std::atan2(core.penpos.y - e.yc, core.penpos.x - e.xc) + pipe::arcdir(e) * s / r;
        core.penpos = {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
    } else {
        return;
    }
    core.statusflag = 0;
}

}  // namespace cnc
