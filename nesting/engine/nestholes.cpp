// Hole filling: free start positions met while scanning a well-filled plate are kept, and a
// later part of a like search step visits them before scanning from the corner again.
#include <algorithm>
#include <cmath>

#include "core/drawing.h"
#include "nesting/engine/placementgrid.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

namespace {

constexpr int32_t holestep = 2000;
constexpr int32_t holelimit = 30000;

// Whether the segment (ax, ay)-(bx, by) meets entity e (a line or an arc).
bool segmentmeets(double ax, double ay, double bx, double by, const entityrecord& e) {
    const double dx = bx - ax, dy = by - ay;
    if (e.kind == 1) {
        const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-12) return false;
        const double t = ((e.x1 - ax) * ey - (e.y1 - ay) * ex) / den;
        const double u = ((e.x1 - ax) * dy - (e.y1 - ay) * dx) / den;
        return t >= 0 && t <= 1 && u >= 0 && u <= 1;
    }
    if (e.kind != 2 && e.kind != -2) return false;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double fx = ax - e.xc, fy = ay - e.yc;
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * a * c;
    if (a < 1e-12 || disc < 0) return false;
    const double twopi = 2 * 3.14159265358979323846;
    double start = std::atan2(e.y1 - e.yc, e.x1 - e.xc), end = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    if (e.kind == -2) std::swap(start, end);
    double sweep = std::fmod(end - start + 2 * twopi, twopi);
    const bool full = std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance;
    if (full) sweep = twopi;
    for (const double sign : {-1.0, 1.0}) {
        const double t = (-b + sign * std::sqrt(disc)) / (2 * a);
        if (t < 0 || t > 1) continue;
        const double px = fx + t * dx, py = fy + t * dy;
        const double at = std::fmod(std::atan2(py, px) - start + 2 * twopi, twopi);
        if (at <= sweep + 1e-9) return true;
    }
    return false;
}

bool boxesmeet(const float a[4], float xmin, float ymin, float xmax, float ymax) {
    return a[0] <= xmax && a[2] >= xmin && a[1] <= ymax && a[3] >= ymin;
}

// Whether an arc lies clear of the probe by more than the separation s, told without its
// angles: every point widenbox takes for it (the ends and the circle's quadrant points) lies
// within the circle's box and the ends, and the margin is wider than the float rounding of
// those points. A line, or a value that is no number, is never clear.
bool arcclearofprobe(const entityrecord& e, const float box[4], float s) {
    if (e.kind != 2 && e.kind != -2) return false;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double m = s + 1e-3 + 1e-5 * (1 + std::fabs(e.xc) + std::fabs(e.yc) + r);
    const double x0 = std::min({e.xc - r, static_cast<double>(e.x1), static_cast<double>(e.x2)}) - m;
    const double x1 = std::max({e.xc + r, static_cast<double>(e.x1), static_cast<double>(e.x2)}) + m;
    const double y0 = std::min({e.yc - r, static_cast<double>(e.y1), static_cast<double>(e.y2)}) - m;
    const double y1 = std::max({e.yc + r, static_cast<double>(e.y1), static_cast<double>(e.y2)}) + m;
    return x0 > box[2] || x1 < box[0] || y0 > box[3] || y1 < box[1];
}

}  // namespace

void initholelist() {
    eng.holemode = 1;
    eng.holecapacity = holestep;
    eng.holelist.assign(static_cast<std::size_t>(holestep) + 1, enginestate::holeentry{});
    eng.holecount = 0;
    eng.currenthole = 0;
    eng.holereference = {0, 0};
    eng.probesize = 0;
    eng.probehalf = 0;
}

void addhole() {
    if (eng.holecount >= eng.holecapacity) {
        if (eng.holecapacity >= holelimit) return;
        eng.holecapacity = std::min(eng.holecapacity + holestep, holelimit);
    }
    if (eng.holelist.size() < static_cast<std::size_t>(eng.holecapacity) + 1)
        eng.holelist.resize(static_cast<std::size_t>(eng.holecapacity) + 1);
    const int16_t n = static_cast<int16_t>(eng.holecount + 1);
    eng.holelist[static_cast<std::size_t>(n)] = {eng.xcd, eng.ycd, 0};
    eng.holecount = n;
}

void compactholes() {
    int kept = 0;
    const int n = std::min<int>(eng.holecount, static_cast<int>(eng.holelist.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (eng.holelist[static_cast<std::size_t>(i)].used == 0) eng.holelist[static_cast<std::size_t>(++kept)] = eng.holelist[static_cast<std::size_t>(i)];
    eng.holecount = static_cast<int16_t>(kept);
}

int16_t nexthole() {
    const int n = std::min<int>(eng.holecount, static_cast<int>(eng.holelist.size()) - 1);
    for (int i = std::max<int>(eng.currenthole, 0) + 1; i <= n; ++i) {
        eng.currenthole = static_cast<int16_t>(i);
        const enginestate::holeentry& h = eng.holelist[static_cast<std::size_t>(i)];
        if (h.used == 0) {
            eng.xcd = h.x;
            eng.ycd = h.y;
            return 0;
        }
    }
    return 1;
}

void markcurrenthole() {
    const int k = eng.currenthole;
    if (k >= 1 && k <= eng.holecount && k < static_cast<int>(eng.holelist.size())) eng.holelist[static_cast<std::size_t>(k)].used = 1;
}

void probehole() {
    eng.intersectionflag = 0;
    eng.probehalf = eng.probesize / 2;
    const float half = eng.probehalf;
    const float box[4] = {eng.xcd - half, eng.ycd - half, eng.xcd + half, eng.ycd + half};
    eng.trialextents = {box[0], box[1], box[2], box[3]};
    const int16_t keptpart = eng.n1;
    eng.n1 = 0;
    // Contenders: the plate's outline entities and the placements whose boxes, widened by the
    // separation, meet the square; both diagonals are tried against their entities.
    const float s = model().partspacing;
    const drawingrecord& d = core.DWG1;
    const nestplacementarrays& a = core.nestarrays;
    bool contenders = false, hit = false;
    auto tryentities = [&](int first, int last) {
        for (int i = std::max(first, 1); i <= last && i <= d.NLS && !hit; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
            if (arcclearofprobe(e, box, s)) continue;
            float eb[4];
            emptybox(eb);
            widenbox(eb, e);
            if (!boxesmeet(box, eb[0] - s, eb[1] - s, eb[2] + s, eb[3] + s)) continue;
            contenders = true;
            hit = segmentmeets(box[0], box[1], box[2], box[3], e) || segmentmeets(box[0], box[3], box[2], box[1], e);
        }
    };
    tryentities(1, model().platelastentity);
    auto tryplacement = [&](int k) {
        if (boxesmeet(box, a.xmin[k] - s, a.ymin[k] - s, a.xmax[k] + s, a.ymax[k] + s)) {
            contenders = true;
            tryentities(a.firstent[k], a.lastent[k]);
        }
    };
    if (eng.usegrid != 0 && a.nplaced > 0) {
        // The grid's placements near the probe, by a margin wider than the rounding of the
        // separation test, in placement order; the test itself is made as on the plain walk.
        const float m = s + 1e-3f + 1e-6f * (std::fabs(box[0]) + std::fabs(box[1]) + std::fabs(box[2]) + std::fabs(box[3]) + s);
        std::vector<int16_t>& near = eng.probequery;
        near.clear();
        gridplacements({box[0] - m, box[1] - m, box[2] + m, box[3] + m}, near);
        for (std::size_t j = 0; j < near.size() && !hit; ++j) tryplacement(near[j]);
    } else {
        for (int k = 1; k <= a.nplaced && !hit; ++k) tryplacement(k);
    }
    eng.n1 = keptpart;
    if (!contenders) return;
    if (hit) eng.intersectionflag = 1;
    else if (!(box[2] >= 0 && box[3] >= 0 && box[0] <= model().curnest.platelength && box[1] <= model().curnest.platewidth)) eng.intersectionflag = 1;
}

}  // namespace cnc
