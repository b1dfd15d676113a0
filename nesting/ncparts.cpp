// An NC program read back as part geometry: the centre of an arc programmed by its radius, and
// the program's moves linked into the part's paths.
#include <algorithm>
#include <cmath>

#include "core/drawing.h"
#include "core/registers.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "nesting/partstore.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

bool arccentrefromradius(float px, float py, float r, int16_t direction, float& qx, float& qy) {
    const double d = std::hypot(px, py);
    if (d < core.tolerance || 2 * std::fabs(r) < d) {
        core.errorflag = 1;
        return false;
    }
    const double h = std::sqrt(std::max(0.0, static_cast<double>(r) * r - d * d / 4));
    if (h < 0.01) {
        qx = px / 2, qy = py / 2;
        return true;
    }
    const double alpha = std::atan2(py, px), beta = std::atan2(h, d / 2);
    // The sign of R chooses the short (positive) or the long arc, so it chooses the side of
    // the chord; the centre lies |R| from the start on that side.
    const bool left = (direction == 1 && r > 0) || (direction == -1 && r <= 0);
    const double theta = left ? alpha + beta : alpha - beta;
    const double radius = std::fabs(r);
    qx = static_cast<float>(radius * std::cos(theta));
    qy = static_cast<float>(radius * std::sin(theta));
    return true;
}

void buildncpaths() {
    if (pth.inputtype != 0 || settings.existingentries != 0) return;
    drawingrecord& d = core.DWG1;
    d.pathcount = 0;
    auto classof = [](int p) { return p >= 1 && p <= processtablesize ? nc.processclass[static_cast<std::size_t>(p)] : 0; };
    for (int b = 1; b <= d.NLS; ++b) {
        entityrecord& e = d.entities[b];
        bool joins = false;
        if (b > 1 && d.pathcount >= 1) {
            const entityrecord& a = d.entities[b - 1];
            if (e.process == a.process) {
                const int c = classof(e.process);
                // Cuts split at a gap; marks, points and drills of one process stay one path.
                joins = !(c > 1 && c != 8) || std::hypot(e.x1 - a.x2, e.y1 - a.y2) <= settings.joindistance;
            }
        }
        if (!joins) {
            if (d.pathcount >= d.paths.capacity()) {
                core.statusflag = 1;
                return;
            }
            pathrecord& r = d.paths[++d.pathcount];
            r = pathrecord{};
            r.process = e.process;
            r.pathsign = 1;
            e.prev = 0;
        } else {
            e.prev = static_cast<int16_t>(b - 1);
            d.entities[b - 1].next = static_cast<int16_t>(b);
        }
        e.path = static_cast<int16_t>(-d.pathcount);
        e.outline = 0;
        e.next = 0;
        pathrecord& r = d.paths[d.pathcount];
        if (r.kerfside == 0) r.kerfside = e.kerfcode;
        r.pathfeed = e.feedrate;
    }
    for (int p = 1; p <= d.pathcount; ++p) {
        int first = 0;
        for (int i = 1; i <= d.NLS && first == 0; ++i)
            if (d.entities[i].path == -p && d.entities[i].prev == 0) first = i;
        if (first == 0) continue;
        core.NL = static_cast<int16_t>(first);
        pth.curpath = static_cast<int16_t>(p);
        measurepath();
        setpathentry();
    }
}

}  // namespace cnc
