// Path and entity helpers.

#include "paths/pathhelpers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "core/intersect.h"
#include "graphics/plotent.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathchains.h"
#include "paths/pathgrid.h"
#include "paths/pathidentify.h"
#include "paths/pathparts.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "nesting/engine/nestmodel.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {



// The first count entries of x and y are valid, so count (0, 1 or 2) has to be tested before a
// point is read.
struct pathhelperscrossing {
    int count = 0;
    double x[2] = {}, y[2] = {};
};

// Crossings of the two entities, lines taken as infinite and arcs as full circles.
pathhelperscrossing crossings(const entityrecord& a, const entityrecord& b) {
    pathhelperscrossing c;
    auto lineline = [&](const entityrecord& p, const entityrecord& q) {
        const double dx1 = p.x2 - p.x1, dy1 = p.y2 - p.y1, dx2 = q.x2 - q.x1, dy2 = q.y2 - q.y1;
        const double den = dx1 * dy2 - dy1 * dx2;
        const double l1 = std::hypot(dx1, dy1), l2 = std::hypot(dx2, dy2);
        // The determinant is l1 * l2 times the sine of the angle between the lines, so the
        // parallel test does not depend on their lengths. A line of zero length gives no crossing.
        if (l1 <= 0 || l2 <= 0 || std::fabs(den) <= 1e-12 * l1 * l2) return;
        // For p from (0,0) to (10,0) and q from (4,-1) to (4,1), den is 20 and t is 8 / 20 = 0.4,
        // which puts the crossing at (4,0). Nothing limits t to 0..1 here; onentity decides later
        // whether the point lies on the entity.
        const double t = ((q.x1 - p.x1) * dy2 - (q.y1 - p.y1) * dx2) / den;
        c.x[0] = p.x1 + t * dx1, c.y[0] = p.y1 + t * dy1, c.count = 1;
    };
    auto linecircle = [&](const entityrecord& l, const entityrecord& k) {
        const double r = std::hypot(k.x1 - k.xc, k.y1 - k.yc);
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
        if (len <= 0) return;
        const double ux = dx / len, uy = dy / len;
        const double t0 = (k.xc - l.x1) * ux + (k.yc - l.y1) * uy;
        const double px = l.x1 + t0 * ux, py = l.y1 + t0 * uy;
        const double h2 = r * r - ((k.xc - px) * (k.xc - px) + (k.yc - py) * (k.yc - py));
        // A slightly negative h2 is rounding on a tangent line. It passes, h becomes 0 and both
        // points fall on the foot, with count still 2.
        if (h2 < -1e-9 * r * r) return;
        const double h = h2 > 0 ? std::sqrt(h2) : 0;
        c.x[0] = px - h * ux, c.y[0] = py - h * uy;
        c.x[1] = px + h * ux, c.y[1] = py + h * uy;
        c.count = 2;
    };
    auto circlecircle = [&](const entityrecord& p, const entityrecord& q) {
        const double r1 = std::hypot(p.x1 - p.xc, p.y1 - p.yc), r2 = std::hypot(q.x1 - q.xc, q.y1 - q.yc);
        const double dx = q.xc - p.xc, dy = q.yc - p.yc, dd = std::hypot(dx, dy);
        // Concentric circles, circles too far apart and one circle inside the other have no
        // crossing. The small slack lets touching circles through, and h2 is then clamped to 0.
        if (dd <= 0 || dd > r1 + r2 + 1e-9 || dd < std::fabs(r1 - r2) - 1e-9) return;
        // The distance from p's centre along the line of centres to the common chord. Two radii of
        // 5 with centres 6 apart give a = 36 / 12 = 3 and h = 4.
        const double a = (r1 * r1 - r2 * r2 + dd * dd) / (2 * dd);
        const double h2 = r1 * r1 - a * a, h = h2 > 0 ? std::sqrt(h2) : 0;
        const double mx = p.xc + a * dx / dd, my = p.yc + a * dy / dd;
        c.x[0] = mx + h * dy / dd, c.y[0] = my - h * dx / dd;
        c.x[1] = mx - h * dy / dd, c.y[1] = my + h * dx / dd;
        c.count = 2;
    };
    // linecircle takes the line first, hence the swapped arguments in the last case.
    if (!isarc(a) && !isarc(b)) lineline(a, b);
    else if (isarc(a) && isarc(b)) circlecircle(a, b);
    else if (isarc(b)) linecircle(a, b);
    else linecircle(b, a);
    return c;
}

// The point lies on the entity within `reach` (arcs: within their sweep).
bool onentity(const entityrecord& e, double x, double y, double reach) {
    if (e.kind == 1) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len = std::hypot(dx, dy);
        if (len <= 0) return std::hypot(x - e.x1, y - e.y1) < reach;
        // The point is split into a distance along the line and one across it. For a line from
        // (0,0) to (10,0) and reach 0.3, the point (10.2, 0.1) has along 10.2 and across 0.1, so
        // it counts as on the line although it lies past the end.
        const double along = ((x - e.x1) * dx + (y - e.y1) * dy) / len;
        const double across = (-(x - e.x1) * dy + (y - e.y1) * dx) / len;
        return along > -reach && along < len + reach && std::fabs(across) < reach;
    }
    if (!isarc(e)) return false;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc), d = std::hypot(x - e.xc, y - e.yc);
    if (std::fabs(d - r) >= reach) return false;
    // When the ends nearly coincide the arc counts as a full circle, because its sweep would fold
    // to about 0 and reject nearly every point. When the reach is large against the distance to
    // the centre, the angle says little and the test on the radius is enough.
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance || reach > 5 * d) return true;
    auto fold = [](double v) {
        v = std::fmod(v, 2 * M_PI);
        return v < 0 ? v + 2 * M_PI : v;
    };
    double a1 = fold(std::atan2(e.y1 - e.yc, e.x1 - e.xc)), a2 = fold(std::atan2(e.y2 - e.yc, e.x2 - e.xc));
    // An arc of negative kind runs the other way, so its ends are swapped and the sweep below is
    // measured in one sense for both.
    if (e.kind < 0) std::swap(a1, a2);
    // Both angles are taken relative to a1, so an arc across angle zero needs no case of its own:
    // from 350 to 10 degrees the sweep is 20, and a point at 5 degrees lies at 15.
    const double sweep = fold(a2 - a1), at = fold(std::atan2(y - e.yc, x - e.xc) - a1);
    // A point just before the start folds to just under a full turn, which the second test
    // accepts.
    return at <= sweep + core.tolerance || at >= 2 * M_PI - core.tolerance;
}

// The reach is 0.45 of the part spacing, so a spacing of 10 gives 4.5. With nestmode 0 and a
// spacing below tolerance, 0.1 stands in and the reach is 0.045.
double separationreach() {
    const double s = core.nestmode == 0 && model().partspacing < core.tolerance ? 0.1 : model().partspacing;
    return 0.45 * s;
}

// Box of an entity widened so that every point the touch test can accept lies inside.
std::array<float, 4> reachbox(const entityrecord& e, float reach) {
    if (isarc(e)) {
        // An arc gets the box of its full circle whatever its sweep. That can add candidates but
        // loses none, and touchesrecord makes the exact test.
        const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        return {e.xc - r - reach, e.yc - r - reach, e.xc + r + reach, e.yc + r + reach};
    }
    return {std::min(e.x1, e.x2) - reach, std::min(e.y1, e.y2) - reach, std::max(e.x1, e.x2) + reach, std::max(e.y1, e.y2) + reach};
}

// These names refer to state held in pth and shared by both searches. gridcount is the highest
// entity number entered in the grid, and gridreach is the widening its boxes were made with, which
// later additions and query boxes use as well.
int& touchdepth = pth.touchdepth;
boxgrid& touchgrid = pth.touchgrid;
int16_t& gridcount = pth.touchgridcount;
float& gridreach = pth.touchgridreach;

// Takes the crossing nearest a's start, requires it to lie on both entities, with separate reaches
// for a and b, and then rejects it when it is just the joint at one of a's ends. The record a need
// not be in the drawing; i must be a valid entity number.
bool touchesrecord(const entityrecord& a, int16_t i, int16_t skip1, int16_t skip2) {
    const entityrecord& b = core.DWG1.entities[i];
    if (b.kind != 1 && !isarc(b)) return false;
    const pathhelperscrossing c = crossings(a, b);
    if (c.count == 0) return false;
    const double ona = 2 * core.widetolerance, onb = separationreach();
    auto nearest = [&](double x, double y) {
        if (c.count == 1) return 0;
        return std::hypot(c.x[0] - x, c.y[0] - y) <= std::hypot(c.x[1] - x, c.y[1] - y) ? 0 : 1;
    };
    auto both = [&](int k) { return onentity(a, c.x[k], c.y[k], ona) && onentity(b, c.x[k], c.y[k], onb); };
    int k = nearest(a.x1, a.y1);
    bool on = both(k);
    // With an arc as b, the crossing nearest a's start may miss while the one nearest a's end is a
    // real touch, so that one is tried too.
    if (!on && isarc(b) && c.count == 2) {
        k = nearest(a.x2, a.y2);
        on = both(k);
    }
    if (!on || i == skip1 || i == skip2 || b.role != 0) return false;
    // The two ends have their own tolerances: endtolerance at the start, coarsetolerance at the
    // end.
    auto awayfromends = [&](int m) {
        return std::hypot(c.x[m] - a.x1, c.y[m] - a.y1) >= core.endtolerance && std::hypot(c.x[m] - a.x2, c.y[m] - a.y2) >= core.coarsetolerance;
    };
    if (std::hypot(c.x[k] - a.x1, c.y[k] - a.y1) >= core.endtolerance) return awayfromends(k);
    // At e's start: two lines meeting there do not touch; with an arc the other crossing may.
    if (!isarc(a) && !isarc(b)) return false;
    // A single crossing that sits at a's start leaves no other point to test.
    if (c.count < 2) return false;
    const int other = 1 - k;
    return both(other) && awayfromends(other);
}

bool touches(int16_t e, int16_t i, int16_t skip1, int16_t skip2) { return touchesrecord(core.DWG1.entities[e], i, skip1, skip2); }

// Path numbers can be negative, so modes -1 and -2 compare absolute values. With e on path 3 or
// -3, mode -1 admits paths from 4 up, while mode -2 also admits 1, 2 and entities without a path.
bool modeallows(int16_t e, int16_t i, int16_t mode) {
    const int pe = std::abs(core.DWG1.entities[e].path), pi = std::abs(core.DWG1.entities[i].path);
    if (mode == 0) return true;
    if (mode == -1) return pi > pe;
    if (mode == -2) return pi != pe;
    return mode == core.DWG1.entities[e].path;
}

void buildtouchgrid() {
    const drawingrecord& d = core.DWG1;
    // The larger of the two reaches used by touchesrecord, plus a margin. A smaller value could
    // keep a touching entity out of the query result.
    gridreach = static_cast<float>(std::max<double>(separationreach(), 2 * core.widetolerance)) + core.endtolerance;
    // Entities are numbered from 1, so slot 0 stays unused.
    std::vector<std::array<float, 4>> boxes(static_cast<std::size_t>(d.NLS) + 1);
    for (int i = 1; i <= d.NLS; ++i) boxes[static_cast<std::size_t>(i)] = reachbox(d.entities[i], gridreach);
    touchgrid.build(d.NLS, boxes);
    gridcount = d.NLS;
}

}  // namespace

// Passes may nest: the outermost one starts with an empty grid, and inner ones share it. An
// entity's box is taken once when it enters the grid, so entities already in it must not be moved
// while a pass is open.
touchindexpass::touchindexpass() {
    if (touchdepth++ == 0) touchgrid.clear();
}

touchindexpass::~touchindexpass() {
    if (--touchdepth == 0) touchgrid.clear();
}

// Both branches test candidates in ascending order and stop at the first hit, so the grid changes
// the speed and not the answer. An e that is not in use gives answerflag 0.
void findtouching(int16_t e, int16_t skip1, int16_t skip2, int16_t unused, int16_t mode) {
    (void)unused;
    core.answerflag = 0;
    core.statusflag = 0;
    const drawingrecord& d = core.DWG1;
    if (entityinuse(e)) {
        if (touchdepth > 0 && pth.indexedsearch != 0) {
            // Fewer entities than the grid holds means some were removed, and the numbers stored
            // in the cells can no longer be relied on.
            if (!touchgrid.built() || d.NLS < gridcount) buildtouchgrid();
            // Entities appended since (leads) join the grid, all but a newest one under test,
            // which is usually taken away again.
            const int keep = e == d.NLS ? d.NLS - 1 : d.NLS;
            // With gridcount 100, 103 entities and e = 103, entities 101 and 102 are added and
            // gridcount becomes 102.
            for (int i = gridcount + 1; i <= keep; ++i) touchgrid.add(i, reachbox(d.entities[i], gridreach));
            if (keep > gridcount) gridcount = static_cast<int16_t>(keep);
            const auto box = reachbox(d.entities[e], gridreach);
            // Entities appended since the grid was made are tested as well, in order.
            for (int i : touchgrid.query(box[0], box[1], box[2], box[3])) {
                if (i == e || i > d.NLS || !modeallows(e, static_cast<int16_t>(i), mode)) continue;
                if (touches(e, static_cast<int16_t>(i), skip1, skip2)) {
                    core.answerflag = static_cast<int16_t>(i);
                    break;
                }
            }
            for (int i = gridcount + 1; core.answerflag == 0 && i <= d.NLS; ++i) {
                if (i == e || !modeallows(e, static_cast<int16_t>(i), mode)) continue;
                if (touches(e, static_cast<int16_t>(i), skip1, skip2)) core.answerflag = static_cast<int16_t>(i);
            }
        } else {
            for (int i = 1; i <= d.NLS; ++i) {
                if (i == e || !modeallows(e, static_cast<int16_t>(i), mode)) continue;
                if (touches(e, static_cast<int16_t>(i), skip1, skip2)) {
                    core.answerflag = static_cast<int16_t>(i);
                    break;
                }
            }
        }
    }
    // Cleared on every call, so a caller that wants quiet has to set the flag again.
    pth.quietflag = 0;
}

// The same search for a record that is not an entity of the drawing. There is no entity of its own
// to leave out and no mode filter, so all appended entities join the grid at once, and the result
// is returned instead of going to answerflag.
int16_t touchingrecord(const entityrecord& a, int16_t skip1, int16_t skip2) {
    const drawingrecord& d = core.DWG1;
    if (touchdepth > 0 && pth.indexedsearch != 0) {
        if (!touchgrid.built() || d.NLS < gridcount) buildtouchgrid();
        for (int i = gridcount + 1; i <= d.NLS; ++i) touchgrid.add(i, reachbox(d.entities[i], gridreach));
        if (d.NLS > gridcount) gridcount = d.NLS;
        const auto box = reachbox(a, gridreach);
        for (int i : touchgrid.query(box[0], box[1], box[2], box[3]))
            if (i <= d.NLS && touchesrecord(a, static_cast<int16_t>(i), skip1, skip2)) return static_cast<int16_t>(i);
        return 0;
    }
    for (int i = 1; i <= d.NLS; ++i)
        if (touchesrecord(a, static_cast<int16_t>(i), skip1, skip2)) return static_cast<int16_t>(i);
    return 0;
}

void restartchain(int16_t s) {
    drawingrecord& d = core.DWG1;
    // If one of the three is not in use the links stay as they are and statusflag reports 1.
    if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent) || !entityinuse(s)) {
        core.statusflag = 1;
        return;
    }
    // S must lie on the chain: walk from the first entity, bounded by the count.
    // The entity before S is the one the walk came from: a chain read from a damaged file can
    // hold a `prev` of 0 where its `next` links still lead on.
    int16_t e = pth.firstent, before = 0;
    bool found = false;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        if (e == s) {
            found = true;
            break;
        }
        // This test comes after the comparison with s, so s may itself be the last entity.
        if (e == pth.lastent) break;
        before = e;
        e = d.entities[e].next;
    }
    core.NL = e;
    if (!found) {
        core.statusflag = 1;
        return;
    }
    core.statusflag = 0;
    // Here before is still 0, and going on would write the link of entity 0.
    if (s == pth.firstent) return;
    // The ring is closed and then cut in front of s. The chain 4-5-6-7 restarted at 6 becomes
    // 6-7-4-5, with firstent 6 and lastent 5. Both registers are changed last because the links
    // above are written through their old values.
    d.entities[pth.lastent].next = pth.firstent;
    d.entities[pth.firstent].prev = pth.lastent;
    d.entities[before].next = 0;
    d.entities[s].prev = 0;
    pth.firstent = s;
    pth.lastent = before;
}

void insertentityafter() {
    // The copy is the entity at NLS, so it has to be appended before this call.
    copyentitylinks();
    // An unpathed source hangs nothing after the copy either.
    drawingrecord& d = core.DWG1;
    if (entityinuse(core.pickedentity) && entityinuse(d.NLS) && d.NLS != core.pickedentity && d.entities[core.pickedentity].path == 0)
        d.entities[d.NLS].next = 0;
}

// Unlike copyentitylinks, this leaves the source's former successor alone and makes the copy the
// end of the chain.
void linkcopiedentity() {
    drawingrecord& d = core.DWG1;
    const int16_t target = d.NLS;
    if (!entityinuse(core.pickedentity) || !entityinuse(target) || target == core.pickedentity) return;
    entityrecord& s = d.entities[core.pickedentity];
    entityrecord& t = d.entities[target];
    t.workmark = s.workmark;
    t.erasemark = s.erasemark;
    t.block = s.block;
    t.path = s.path;
    t.layer = s.layer;
    if (s.path != 0) {
        s.next = target;
        t.prev = core.pickedentity;
        notepathmember(target);
    } else {
        t.prev = 0;
    }
    t.next = 0;
}

void removepath() {
    drawingrecord& d = core.DWG1;
    const int n = pth.removepathno;
    // A number outside 1..pathcount changes nothing.
    if (d.pathcount <= 0 || d.pathcount < n || n < 1) return;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path == n || e.path == -n) {
            // The number and links are cleared before the entity is plotted again, so it is drawn
            // as one without a path.
            e.path = e.prev = e.next = 0;
            core.NL = static_cast<int16_t>(i);
            plotent();
        } else if (e.path > n) {
            // Closes the gap in the numbering: when path 2 of 4 goes, entities on paths 3 and 4
            // move to 2 and 3.
            --e.path;
        }
    }
    --d.pathcount;
    dropmemberindex();
}

namespace {

// On a line this is the straight distance from the start to alongpoint. On an arc it is the angle
// from the start in the direction of travel, times the radius.
float along(const entityrecord& e, bool wrapanywhere) {
    if (e.kind == 1) return std::hypot(pth.alongpoint.x - e.x1, pth.alongpoint.y - e.y1);
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const int dir = e.kind < 0 ? -1 : 1;
    double a = (std::atan2(pth.alongpoint.y - e.yc, pth.alongpoint.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc)) * dir;
    // One turn is enough, since the two angles differ by less than a full turn or just that. From
    // 170 to -170 degrees on a positive arc the difference is -340 and becomes 20. With
    // wrapanywhere false, a point within tolerance before the start gives a tiny distance instead
    // of nearly the whole circumference.
    if (wrapanywhere ? a < 0 : a < -core.tolerance) a += 2 * M_PI;
    return static_cast<float>(std::fabs(a * r));
}

}  // namespace

void measurealong(float& result) {
    result = 0;
    if (entityinuse(core.pickedentity)) result = along(core.DWG1.entities[core.pickedentity], false);
}

// Overwrites tempentity with the DWG2 entity, which stays there after the call. A number that is
// out of range gives 0 and leaves tempentity alone.
void distancetopoint(float& result) {
    result = 0;
    if (!core.DWG2.entities.valid(core.pickedentity) || core.pickedentity > core.DWG2.NLS) return;
    core.tempentity = core.DWG2.entities[core.pickedentity];
    result = along(core.tempentity, false);
}

void tempdistancealong(float& result) { result = along(core.tempentity, false); }

void getentityangle() {
    core.anglereg = 0;
    const int16_t kept = core.indexreg;
    if (entityinuse(core.indexreg)) {
        const entityrecord& e = core.DWG1.entities[core.indexreg];
        if (e.kind == 1) {
            core.anglereg = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
        } else if (isarc(e)) {
            const float dir = e.kind > 0 ? 1.0f : -1.0f;
            // The tangent is the radius direction turned a quarter turn towards the travel. The
            // result is not folded: a positive arc ending at 180 degrees gives 270.
            core.anglereg = std::atan2(e.y2 - e.yc, e.x2 - e.xc) + dir * core.halfpi;
        }
    }
    core.indexreg = kept;
}

void plotpath(int16_t colour) {
    if (core.DWG1.pathcount <= 0) return;
    pth.quietflag = 0;
    const int16_t kept = currentpen();
    setcurrentpen(colour);
    findpathends();
    int16_t e = pth.firstent;
    // The count bounds the walk when links are damaged, and a closed chain ends when it comes back
    // to its first entity.
    for (int steps = 0; steps < core.DWG1.NLS && entityinuse(e); ++steps) {
        core.NL = e;
        plotent2();
        e = core.DWG1.entities[e].next;
        if (e == pth.firstent) break;
    }
    setcurrentpen(kept);
}

void redrawplain() {
    // The window has to be cleared first, or this would wipe the new drawing.
    gio(18);
    plotcolour15();
}

void plotcolour15() {
    // The current pen is shared state, so it is put back after drawing.
    const int16_t kept = currentpen();
    setcurrentpen(15);
    plotentities();
    setcurrentpen(kept);
}

void setopportunitysize() {
    // Without a positive kerf width the earlier sizes stay. A kerf of 2 gives a height of 6 and a
    // width of 2.
    if (pth.kerfwidth <= 0) return;
    pth.oppheight = 3 * pth.kerfwidth;
    pth.oppwidth = pth.kerfwidth;
}

}  // namespace cnc
