// Path starts at box sides: the box side an entity lies on, and the re-start and turning of
// nested outside contours so that shared edges and closed sides are cut in a sound order.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/settings.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/opportunities.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathqueries.h"
#include "paths/pathstarts.h"
#include "paths/pathupkeep.h"
#include "paths/pipeline.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// An infinite line (kind -1) counts with the lines here.
bool boxsidesstraight(const entityrecord& e) { return e.kind == 1 || e.kind == -1; }
// Keeps neighbour arithmetic within sides 1 to 4: 0 becomes 4, 5 becomes 1 and 6 becomes 2. The
// extra + 4 is needed because % gives a negative result for a negative operand.
int16_t wrapside(int s) { return static_cast<int16_t>(((s - 1) % 4 + 4) % 4 + 1); }
double chord(const entityrecord& e) { return std::hypot(static_cast<double>(e.x2) - e.x1, static_cast<double>(e.y2) - e.y1); }
// The line's direction folded into [-90, 90] degrees lies 45 degrees or more from the X axis.
bool steep(const entityrecord& e) {
    // Folding makes the result independent of the drawing direction: 170 degrees becomes -10 and
    // is not steep, 135 becomes -45 and is.
    double a = std::atan2(static_cast<double>(e.y2) - e.y1, static_cast<double>(e.x2) - e.x1) * 180 / 3.141592653589793;
    if (a > 90) a -= 180;
    if (a < -90) a += 180;
    return std::fabs(a) >= 45;
}

// Leaves core.NL on the entity asked about. The answer refers to curpath, which must be the
// entity's path, and is 0 when no side can be told.
int16_t sideof(int16_t e) {
    core.NL = e;
    int16_t s = 0;
    boxsideofentry(s);
    return s;
}
// Sums magnitudes, so a side flagged -1 counts the same as one flagged 1.
int markedsides(const pathrecord& r) {
    int n = 0;
    for (int16_t f : r.sideflags) n += std::abs(f);
    return n;
}
// True when the entity's common-cut partner belongs to a path numbered below p. The sign of the
// path number is ignored.
bool sharedwithearlier(int16_t e, int16_t p) {
    const drawingrecord& d = core.DWG1;
    const int16_t q = d.entities[e].commonpartner;
    return q > 0 && entityinuse(q) && std::abs(d.entities[q].path) < p;
}
void restartat(int16_t e) {
    findpathends();
    restartchain(e);
}
void reverseandfirst(int16_t& r) {
    reversepath();
    findpathends();
    r = pth.firstent;
}

// Steps the start forward from R past the entities shared with earlier paths.
void finalstep(int16_t r, int16_t p) {
    const drawingrecord& d = core.DWG1;
    findpathends();
    const int16_t first = pth.firstent;
    int16_t e = r;
    bool passed = false;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        // The test on steps lets the walk begin on the first entity itself and still stop on
        // coming round to it. If 7 and 8 are shared and 9 is not, a walk from 7 restarts the path
        // at 9; if the whole loop is shared, the start stays.
        if ((steps > 0 && e == first) || !sharedwithearlier(e, p)) break;
        passed = true;
        e = d.entities[e].next;
    }
    if (passed && entityinuse(e) && e != first) restartat(e);
}

// Restarts path p at the shared entity e, then looks at the side cut last and decides whether to
// reverse the path. With all four sides marked neither direction leaves a free side for the end,
// so the path is left alone.
void sharedstart(int16_t p, int16_t e) {
    drawingrecord& d = core.DWG1;
    pathrecord& path = d.paths[p];
    const int n = markedsides(path);
    if (n == 4) return;
    const float* b = path.pathbox;
    const float small = std::min(b[2] - b[0], b[3] - b[1]);
    const int16_t s0 = sideof(e);
    restartat(e);
    int16_t r = e;
    findpathends();
    int16_t k = pth.lastent;
    // A last piece shorter than a tenth of the smaller box side, such as a small corner chamfer,
    // says little about the closing side, so the entity before it is judged instead.
    if (entityinuse(k) && chord(d.entities[k]) < small / 10 && entityinuse(d.entities[k].prev)) k = d.entities[k].prev;
    if (!entityinuse(k)) return;
    const int16_t s = sideof(k);
    // A side number outside 1 to 4 reads as unmarked, so an entity whose side is unknown counts as
    // lying on a free side.
    auto flag = [&](int16_t side) { return side >= 1 && side <= 4 ? path.sideflags[side - 1] : int16_t{0}; };
    if (flag(s) == 0) return finalstep(r, p);
    const float extent = s == 1 || s == 3 ? b[3] - b[1] : b[2] - b[0];
    // A marked closing side is still accepted if its last entity is unshared and spans over a
    // third of that side: on a side 300 long, more than 100.
    if (flag(s) == 1 && d.entities[k].commonpartner == 0 && extent > core.tolerance && chord(d.entities[k]) > extent / 3) return finalstep(r, p);
    if (n == 1) return;
    if (n == 2) {
        if (flag(s) == -1) {
            reverseandfirst(r);
            return finalstep(r, p);
        }
        // The neighbouring side depends on the cutting direction: for side 1 it is 4 when
        // pathdirection is positive and 2 otherwise. If it is marked too, the path is reversed.
        const int16_t t = path.pathdirection > 0 ? wrapside(s - 1) : wrapside(s + 1);
        if (flag(t) != 0) reverseandfirst(r);
        return finalstep(r, p);
    }
    // n is 0 or 3: the first free-sided entity not shared with a lower-numbered one.
    findpathends();
    const int16_t first = pth.firstent;
    int16_t f = first, fside = 0;
    bool found = false;
    for (int steps = 0; steps < d.NLS && entityinuse(f); ++steps) {
        const int16_t q = d.entities[f].commonpartner;
        if (!(q > 0 && q < f)) {
            fside = sideof(f);
            if (flag(fside) == 0) {
                found = true;
                break;
            }
        }
        f = d.entities[f].next;
        if (f == first) break;
    }
    if (!found) return;
    const int16_t p0 = wrapside(s0 - 1), q0 = wrapside(s0 + 1);
    const int16_t dir = path.pathdirection;
    if ((dir < 0 && fside == p0) || (dir > 0 && fside == q0)) {
        reverseandfirst(r);
        return finalstep(r, p);
    }
    if ((dir < 0 && fside == q0) || (dir > 0 && fside == p0)) return;
    findpathends();
    k = pth.lastent;
    for (int steps = 0; steps < d.NLS && entityinuse(k) && chord(d.entities[k]) < small / 5 && entityinuse(d.entities[f].prev); ++steps) {
        const int16_t before = d.entities[k].prev;
        if (!entityinuse(before)) {
            k = pth.lastent;
            break;
        }
        k = before;
        if (d.entities[k].commonpartner != 0) break;
    }
    if (!entityinuse(k)) return;
    const int16_t partner = d.entities[k].commonpartner;
    if (partner == 0 || (entityinuse(partner) && std::abs(d.entities[partner].path) > p)) reversepath();
}

}  // namespace

// Works on core.NL within curpath and restores NL, firstent, lastent and curpath. workpoint is
// overwritten, and answerflag is cleared once a side has been looked for, so a caller must read an
// earlier answer before calling.
void boxsideofentry(int16_t& side) {
    side = 0;
    const drawingrecord& d = core.DWG1;
    const int16_t keptnl = core.NL, keptfirst = pth.firstent, keptlast = pth.lastent;
    const int16_t n = core.NL;
    const int p = std::abs(pth.curpath);
    if (n < 1 || n > d.NLS || !entityinuse(n) || p < 1 || p > d.pathcount || !d.paths.valid(p)) return;
    const float* b = d.paths[p].pathbox;
    const float w = b[2] - b[0], h = b[3] - b[1];
    const double m = std::min(w, h) / 5.0;
    int16_t e = n;
    bool backwards = false;
    // An entity shorter than a fifth of the smaller box side takes the side of a longer neighbour,
    // searched for over at most ten steps. In a 200 by 100 box the limit is 20, so a chamfer of 5
    // is passed over.
    if (oppentitylength(d.entities[e]) < m) {
        findpathends();
        const int16_t last = pth.lastent;
        for (int steps = 0; steps < 10; ++steps) {
            const entityrecord& x = d.entities[e];
            int16_t nb = x.next;
            // Once the walk has turned back it keeps going back; without the flag it could swing
            // between two short entities.
            if (entityinuse(x.prev) && (!entityinuse(x.next) || x.next == last || backwards)) {
                nb = x.prev;
                backwards = true;
            }
            if (!entityinuse(nb)) break;
            e = nb;
            if (oppentitylength(d.entities[e]) > m) break;
        }
    }
    const entityrecord& x = d.entities[e];
    vector2 pt{x.x1, x.y1};
    if (boxsidesstraight(x)) pt = {(x.x1 + x.x2) / 2, (x.y1 + x.y2) / 2};
    else if (isarc(x)) pt = opppointalong(x, oppentitylength(x) / 2);
    const vector2 c{(b[0] + b[2]) / 2, (b[1] + b[3]) / 2};
    // Whether the box centre lies inside the contour decides the method. If it does, the direction
    // from the centre tells the side; in a U or L shape it may not, and distances to the box sides
    // are used.
    pth.workpoint = c;
    const int16_t keptpath = pth.curpath;
    pointinpath();
    const bool inside = core.answerflag != 0;
    pth.curpath = keptpath;
    if (inside) {
        const double dx = pt.x - c.x, dy = pt.y - c.y;
        if (boxsidesstraight(x)) {
            side = steep(x) ? (dx < 0 ? 1 : 3) : (dy < 0 ? 2 : 4);
        } else {
            // Later tests override earlier ones, so top and bottom win at a corner. In a box from
            // (0, 0) to (200, 100), the point (30, 90) first gets side 1 and then side 4. A point
            // in the middle half both ways keeps 0.
            if (pt.x < c.x - w / 4) side = 1;
            if (pt.x > c.x + w / 4) side = 3;
            if (pt.y < c.y - h / 4) side = 2;
            if (pt.y > c.y + h / 4) side = 4;
        }
    } else {
        const double dd[4] = {std::fabs(pt.x - b[0]), std::fabs(pt.y - b[1]), std::fabs(pt.x - b[2]), std::fabs(pt.y - b[3])};
        int16_t best = 0;
        for (int16_t s = 1; s <= 4; ++s) {
            // A steep line can lie only on side 1 or 3, a flat one only on 2 or 4.
            if (boxsidesstraight(x) && (steep(x) ? (s == 2 || s == 4) : (s == 1 || s == 3))) continue;
            if (best == 0 || dd[s - 1] < dd[best - 1]) best = s;
        }
        side = best;
        if (best != 0 && dd[best - 1] >= m) side = wrapside(best + 2);
    }
    core.NL = keptnl;
    pth.firstent = keptfirst;
    pth.lastent = keptlast;
    core.answerflag = 0;
}

int16_t pathboxside() {
    int16_t side = 0;
    boxsideofentry(side);
    return side;
}

// Handles just the first cutting path whose pathpart is not negative, then returns. A path whose
// ends do not join, or which has a single entity, keeps its start.
void startatpartcorner() {
    drawingrecord& d = core.DWG1;
    for (int16_t p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        if (d.paths[p].pathpart < 0) continue;
        pth.curpath = p;
        checkpathop();
        if (core.answerflag == 0) continue;
        findpathends();
        checkpathsjoin();
        if (pth.joinflag == 0 || pth.firstent == pth.lastent || !entityinuse(pth.firstent)) return;
        const float* b = d.paths[p].pathbox;
        const float cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
        // Indexed by partstart: 0 to 3 are the corners from top left through bottom left and
        // bottom right to top right, 4 to 7 the middles of the top, right, bottom and left sides.
        // Other values fall back to the top right corner.
        const vector2 targets[8] = {{b[0], b[3]}, {b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {cx, b[3]}, {b[2], cy}, {cx, b[1]}, {b[0], cy}};
        const vector2 t = pth.partstart >= 0 && pth.partstart <= 7 ? targets[pth.partstart] : targets[3];
        int16_t best = 0;
        double bestd = 0;
        const int16_t first = pth.firstent;
        int16_t e = first;
        for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
            const double dd = std::hypot(d.entities[e].x1 - t.x, d.entities[e].y1 - t.y);
            if (best == 0 || dd < bestd) best = e, bestd = dd;
            if (e == pth.lastent) break;
            e = d.entities[e].next;
        }
        if (best != 0) restartchain(best);
        return;
    }
}

void alignpathstarts() {
    drawingrecord& d = core.DWG1;
    if (core.nestmode == 0 || d.pathcount < 1) return;
    // The boxes must be set first, because startatpartcorner and the side search both read
    // pathbox.
    setpathboxes();
    startatpartcorner();
    findstrongsides(0);
    for (int16_t p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        if (r.pathpart < 0) continue;
        iscutprocess(r.process);
        if (core.answerflag == 0) continue;
        pth.curpath = p;
        findpathends();
        if (!entityinuse(pth.firstent)) continue;
        int16_t shared = 0;
        const int16_t first = pth.firstent;
        for (int16_t e = first, steps = 0; entityinuse(e) && steps < d.NLS; ++steps) {
            if (sharedwithearlier(e, p)) {
                shared = e;
                break;
            }
            e = d.entities[e].next;
            if (e == first) break;
        }
        if (shared != 0) {
            sharedstart(p, shared);
        } else if (settings.commoncutnest != 0 && markedsides(r) < 4) {
            findpathends();
            const int16_t s = sideof(pth.lastent);
            if (s >= 1 && s <= 4 && r.sideflags[s - 1] != 0) reversepath();
        }
    }
    core.answerflag = 0;
}

}  // namespace cnc
