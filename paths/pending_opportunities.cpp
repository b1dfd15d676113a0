// LEAST FORM until opportunities between parts, profile bridges and opportunity leads are
// built. checkopportunities answers as its Part says; findopportunities finds only the
// plate-edge breakups: for every contour with a process, the point of the plate edge nearest to
// the contour's start, kept as a breakup point of that path. orderopportunities, addbridges and
// leadallpaths change nothing.
// Left out: the opportunities between parts, the free-area grouping (every contour with a
// process counts as lying on the plate), the search from the plate edge towards a contour,
// the direction and protected-layer filters, the interference test of the bridge line, the
// opportunity list itself (the breakup list stands for its plate-edge rows) and the entry-mode
// test of the nesting program.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/arcfit.h"
#include "core/core.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelineregisters.h"
#include "paths/platebreakups.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

constexpr double fullturn = 6.283185307179586;

// The point of entity e nearest to p (lines and arcs).
vector2 nearestpoint(const entityrecord& e, vector2 p) {
    if (std::abs(e.kind) == 2) {
        const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        const double a = std::atan2(p.y - e.yc, p.x - e.xc);
        const double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
        const int dir = e.kind > 0 ? 1 : -1;
        auto swept = [&](double from, double to) {
            double s = dir * (to - from);
            while (s < 0) s += fullturn;
            while (s >= fullturn) s -= fullturn;
            return s;
        };
        double sweep = swept(a1, a2);
        if (sweep < 1e-9) sweep = fullturn;  // start and end together: a full circle
        if (swept(a1, a) <= sweep) return {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
        const double d1 = std::hypot(p.x - e.x1, p.y - e.y1), d2 = std::hypot(p.x - e.x2, p.y - e.y2);
        return d1 <= d2 ? vector2{e.x1, e.y1} : vector2{e.x2, e.y2};
    }
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return {static_cast<float>(e.x1 + t * dx), static_cast<float>(e.y1 + t * dy)};
}

bool edgeentity(const entityrecord& e) { return e.path == 0 && (e.kind == 1 || std::abs(e.kind) == 2); }

}  // namespace

void checkopportunities() {
    core.answerflag = 0;
    if (pth.opportunities == 0) return;
    const bool drawing = core.cadmode != 0 && core.nestmode == 0 && pth.outlinemode == 1 && pth.partsfound > 0;
    const bool nest = core.nestmode != 0 && pth.placedcount > 0;
    if (drawing || nest) core.answerflag = 1;
}

void findopportunities() {
    const drawingrecord& d = core.DWG1;
    if (d.pathcount <= 0) return;
    core.statusflag = 0;
    resetbreakupregisters();
    if (pth.platebreak == 0) return;
    // First entity and box of every path in one pass.
    const auto paths = static_cast<std::size_t>(d.pathcount);
    std::vector<int16_t> first(paths + 1, 0);
    std::vector<float> lox(paths + 1, 1e30f), loy(paths + 1, 1e30f), hix(paths + 1, -1e30f), hiy(paths + 1, -1e30f);
    bool haveedge = false;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (!d.entities.valid(i)) continue;
        const entityrecord& e = d.entities[i];
        if (edgeentity(e)) haveedge = true;
        const auto p = static_cast<std::size_t>(std::abs(e.path));
        if (p < 1 || p > paths) continue;
        if (first[p] == 0) first[p] = i;
        lox[p] = std::min({lox[p], e.x1, e.x2});
        loy[p] = std::min({loy[p], e.y1, e.y2});
        hix[p] = std::max({hix[p], e.x1, e.x2});
        hiy[p] = std::max({hiy[p], e.y1, e.y2});
    }
    if (!haveedge) return;
    for (int16_t p = 1; p <= d.pathcount; ++p) {
        const auto k = static_cast<std::size_t>(p);
        if (!d.paths.valid(p) || d.paths[p].process == 0 || first[k] == 0) continue;
        const int16_t pathkind = d.paths[p].pathkind;
        if (pathkind == 1 || pathkind == 3 || pathkind == 4) continue;  // holes lie inside their part
        int16_t start = chainstartfrom(first[k], d.entities[first[k]].path);
        if (start == 0) start = first[k];
        const vector2 entry{d.entities[start].x1, d.entities[start].y1};
        // No bridge longer than the contour's smaller extent.
        const float limit = std::min(hix[k] - lox[k], hiy[k] - loy[k]);
        float best = limit;
        int16_t bestentity = 0;
        vector2 bestpoint{};
        for (int16_t i = 1; i <= d.NLS; ++i) {
            if (!d.entities.valid(i) || !edgeentity(d.entities[i])) continue;
            const vector2 q = nearestpoint(d.entities[i], entry);
            const float dist = std::hypot(q.x - entry.x, q.y - entry.y);
            if (dist < best) {
                best = dist;
                bestentity = i;
                bestpoint = q;
            }
        }
        if (bestentity == 0) continue;
        if (pth.breakupcount >= breakupcapacity) break;
        breakuppoint& b = pth.breakuppoints[static_cast<std::size_t>(++pth.breakupcount)];
        b = {bestpoint.x, bestpoint.y, p, static_cast<int16_t>(bestentity == pth.edgestartent ? 0 : 1)};
    }
    pth.breakupsfound = pth.breakupcount > 0 ? 1 : 0;
}

void orderopportunities() {}
void addbridges() {}
void leadallpaths() {}

}  // namespace cnc
