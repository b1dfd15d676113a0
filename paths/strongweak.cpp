// Strong and weak sides of the outside profiles: which box sides are backed by the plate edge or
// a neighbouring part, and the corner each profile's cut should start at.

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "paths/pathchains.h"
#include "paths/pipeline.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Flags the backed sides of each part's box and derives from them the corner where its cut starts.
// findstrongsides fills sideflags in the order left, bottom, right, top: -1 for a side near the
// plate edge, 1 for one mostly covered by a neighbour, 0 otherwise. It then calls choosesidestart,
// which needs those flags and turns them first into a box corner and then into the nearest entity
// start on the path. Paths with a negative pathpart get no start.
constexpr float edgemargin = 50;

// Part of p's side (ps, pe) that q's range (qs, qe) covers.
double covered(double ps, double pe, double qs, double qe) {
    // The result is a share of p's length: side 0 to 100 against 60 to 150 gives (100 - 60) / 100
    // = 0.4. The ranges must overlap, as fabs would turn the space between separate ones into a
    // share; the caller tests that first.
    const double l = pe - ps;
    if (l < core.tolerance) return 0;
    if (std::fabs(qs - ps) < core.endtolerance && std::fabs(qe - pe) < core.endtolerance) return 1;
    double f = 0;
    if (qs > ps && qe < pe) f = (qe - qs) / l;
    else if (qs < ps && qe > pe) f = 1;
    else if (qs > ps && qe > pe) f = (pe - qs) / l;
    else if (qs < ps && qe < pe) f = (qe - ps) / l;
    return std::fabs(f);
}

}  // namespace

void findstrongsides(int16_t) {
    drawingrecord& d = core.DWG1;
    // choosesidestart moves pth.curpath from path to path, so the value on entry is kept and put
    // back at the end.
    const int16_t kept = pth.curpath;
    const float* plate = pth.platebox;
    float w = plate[2] - plate[0], h = plate[3] - plate[1];
    // An unset plate box must not overwrite the part's size.
    if (w > core.tolerance && h > core.tolerance) {
        d.partwidth = w;
        d.partheight = h;
    } else {
        w = d.partwidth;
        h = d.partheight;
    }
    const int count = d.pathcount;
    for (int p = 1; p <= count && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        for (int16_t& f : r.sideflags) f = 0;
        if (r.pathpart <= 0) continue;
        const float* b = r.pathbox;
        if (b[0] < edgemargin) r.sideflags[0] = -1;
        if (b[1] < edgemargin) r.sideflags[1] = -1;
        if (w - edgemargin < b[2]) r.sideflags[2] = -1;
        if (h - edgemargin < b[3]) r.sideflags[3] = -1;
    }
    for (int p = 1; p <= count && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        if (r.pathpart < 0) continue;
        const float* pb = r.pathbox;
        const double pw = pb[2] - pb[0], ph = pb[3] - pb[1];
        double a[4] = {};
        // Only lower-numbered paths count as neighbours, so of two parts side by side just the
        // later one is flagged for the shared side.
        for (int q = 1; q < p; ++q) {
            const pathrecord& o = d.paths[q];
            if (o.pathpart < 0) continue;
            const float* qb = o.pathbox;
            if (pw < core.tolerance || ph < core.tolerance || qb[2] - qb[0] < core.tolerance || qb[3] - qb[1] < core.tolerance) continue;
            const bool yover = qb[1] <= pb[3] && qb[3] >= pb[1];
            const bool xover = qb[0] <= pb[2] && qb[2] >= pb[0];
            // q's right side must lie within a quarter of p's width from p's left side: for p 100
            // wide from x = 200, a q ending at 190 counts (10 < 25). Shares add up, so two
            // neighbours covering 0.3 each pass the 0.5 limit.
            if (yover && qb[0] <= pb[2] && std::fabs(pb[0] - qb[2]) < pw / 4) a[0] += covered(pb[1], pb[3], qb[1], qb[3]);
            if (yover && qb[2] >= pb[0] && std::fabs(qb[0] - pb[2]) < pw / 4) a[2] += covered(pb[1], pb[3], qb[1], qb[3]);
            if (xover && qb[1] <= pb[3] && std::fabs(pb[1] - qb[3]) < ph / 4) a[1] += covered(pb[0], pb[2], qb[0], qb[2]);
            if (xover && qb[3] >= pb[1] && std::fabs(qb[1] - pb[3]) < ph / 4) a[3] += covered(pb[0], pb[2], qb[0], qb[2]);
        }
        // A neighbour's 1 replaces a -1 set for the plate edge.
        for (int s = 0; s < 4; ++s)
            if (a[s] > 0.5) r.sideflags[s] = 1;
    }
    choosesidestart();
    pth.curpath = kept;
}

void choosesidestart() {
    drawingrecord& d = core.DWG1;
    const int count = d.pathcount;
    for (int p = 1; p <= count && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        if (r.pathpart < 0) continue;
        const int k = r.kerfside == 0 ? -1 : r.kerfside;
        bool strong[5] = {};
        int n = 0;
        for (int s = 1; s <= 4; ++s) {
            strong[s] = r.sideflags[s - 1] != 0;
            if (strong[s]) ++n;
        }
        // Side 3 stands when no side or all four are strong.
        int c = 3;
        if (n == 1) {
            int j = 1;
            while (!strong[j]) ++j;
            // The start goes to a side next to the strong one, chosen by the kerf side and wrapped
            // round: left (1) strong gives 0, so 4, for k = 1, and 2 for k = -1, which is the
            // corner (x2, y1).
            c = k == 1 ? j - 1 : j + 1;
            if (c == 0) c = 4;
            if (c == 5) c = 1;
        } else if (n == 2) {
            if (strong[1] && strong[2]) c = 3;
            else if (strong[1] && strong[3]) c = 4;
            else if (strong[1] && strong[4]) c = 3;
            else if (strong[2] && strong[3]) c = 1;
            else if (strong[2] && strong[4]) c = 3;
            else c = 2;
        } else if (n == 3) {
            for (int s = 1; s <= 4; ++s)
                if (!strong[s]) c = s;
        }
        const float x1 = r.pathbox[0], y1 = r.pathbox[1], x2 = r.pathbox[2], y2 = r.pathbox[3];
        switch (c) {
        case 1: r.startx = x1, r.starty = k == 1 ? y2 : y1; break;
        case 2: r.startx = k == 1 ? x1 : x2, r.starty = y1; break;
        case 3: r.startx = x2, r.starty = k == 1 ? y2 : y1; break;
        default: r.startx = k == 1 ? x1 : x2, r.starty = y2; break;
        }
        r.startentity = 1;
    }
    for (int p = 1; p <= count && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        if (r.pathpart < 0) continue;
        pth.curpath = static_cast<int16_t>(p);
        findpathends();
        int16_t best = 0;
        double bestd = 0;
        int16_t e = pth.firstent;
        for (int steps = 0; steps <= d.NLS && entityinuse(e); ++steps) {
            const entityrecord& x = d.entities[e];
            const double dist = std::hypot(x.x1 - r.startx, x.y1 - r.starty);
            // Only the start points of entities are compared, and on a tie the first in the chain
            // stays.
            if (best == 0 || dist < bestd) best = e, bestd = dist;
            if (e == pth.lastent || x.next == pth.firstent) break;
            e = x.next;
        }
        r.startentity = best;
        // The box corner gives way to a real point of the contour; when the chain is empty the
        // corner stays and startentity is 0.
        if (best != 0) {
            r.startx = d.entities[best].x1;
            r.starty = d.entities[best].y1;
        }
    }
}

}  // namespace cnc
