// Bridges between profiles: the opportunity rows put in order, one row chosen per path that is
// entered through it, and the overcut loop cut into the earlier profile at each chosen row.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "core/entityedit.h"
#include "paths/opportunities.h"
#include "paths/oppgeometry.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

using oppgeometry::dist;
using oppgeometry::fold;
using oppgeometry::fullcircle;
using oppgeometry::linedirection;
using oppgeometry::radiusof;
using oppgeometry::twopi;
using oppgeometry::vec;

constexpr double opportunityleadspi = 3.141592653589793;

// Rows are numbered from 1, so slot 0 of the list is never a row; n is not checked here, and
// callers keep it within 1 to rowcount().
opportunityrow& rowat(int16_t n) { return pth.opportunitylist[static_cast<std::size_t>(n)]; }
// A negative count reads as no rows, and the count is capped at the last slot of the list, so a
// loop up to rowcount() stays inside it.
int16_t rowcount() { return static_cast<int16_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(pth.opportunitycount, 0)), pth.opportunitylist.size() - 1)); }

// Turns a row round so that the bridge runs the other way. The layer, distance and entity must
// move together; pointa, bridgepoint and edgeflag are left as they were.
void swapends(opportunityrow& r) {
    std::swap(r.layera, r.layerb);
    std::swap(r.alonga, r.alongb);
    std::swap(r.entitya, r.entityb);
}

// Takes the path number with either sign. A path without a kerf side, or one that isn't valid,
// counts as -1, so the result is never 0 and the quarter turns multiplied by it never vanish.
int16_t sideof(int16_t path) {
    const int p = std::abs(path);
    const int16_t k = core.DWG1.paths.valid(p) ? core.DWG1.paths[p].kerfside : 0;
    return k == 0 ? int16_t{-1} : static_cast<int16_t>(k > 0 ? 1 : -1);
}
// Direction of travel at the entity's end.
double opportunityleadsenddirection(const entityrecord& e) {
    if (isline(e)) return linedirection(e);
    // On an arc the travel is square to the radius, and a positive kind runs counterclockwise.
    // With the end straight to the right of the centre, s = 1 gives atan2(1, 0), 90 degrees, and s
    // = -1 gives -90.
    const double s = e.kind > 0 ? 1 : -1;
    return std::atan2(s * (e.x2 - e.xc), -s * (e.y2 - e.yc));
}

// Lengthens entity n at its end (atend) or start by `by` along it (arcs along their circle).
void lengthen(int16_t n, double by, bool atend) {
    entityrecord& e = core.DWG1.entities[n];
    // The stored geometry no longer matches once an end moves, so it is marked stale before either
    // branch.
    e.geomvalid = 0;
    if (isline(e)) {
        const double a = linedirection(e);
        if (atend) e.x2 = static_cast<float>(e.x2 + by * std::cos(a)), e.y2 = static_cast<float>(e.y2 + by * std::sin(a));
        else e.x1 = static_cast<float>(e.x1 - by * std::cos(a)), e.y1 = static_cast<float>(e.y1 - by * std::sin(a));
        return;
    }
    // The length becomes an angle of by / r: on a radius of 10, lengthening by 1 turns the end 0.1
    // radians onwards, or the start 0.1 backwards. Without a radius there is no such angle and the
    // ends stay put.
    const double r = radiusof(e), s = e.kind > 0 ? 1 : -1;
    if (r <= 0) return;
    if (atend) {
        const double a = std::atan2(e.y2 - e.yc, e.x2 - e.xc) + s * by / r;
        e.x2 = static_cast<float>(e.xc + r * std::cos(a)), e.y2 = static_cast<float>(e.yc + r * std::sin(a));
    } else {
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) - s * by / r;
        e.x1 = static_cast<float>(e.xc + r * std::cos(a)), e.y1 = static_cast<float>(e.yc + r * std::sin(a));
    }
}

// A new line p -> q hung into the chain after entity `after`, with its attributes.
int16_t lineafter(int16_t after, vector2 p, vector2 q) {
    newentity();
    // A failed allocation leaves the chain untouched and returns 0, which the caller tests before
    // hanging the next line on this one.
    if (core.statusflag != 0) return 0;
    drawingrecord& d = core.DWG1;
    const int16_t n = d.NLS;
    // The record is cleared before the links are copied, because clearing it afterwards would wipe
    // them. copyentitylinks works from pickedentity, so that is set first too.
    d.entities[n] = entityrecord{};
    d.entities[n].kind = 1;
    d.entities[n].x1 = p.x, d.entities[n].y1 = p.y, d.entities[n].x2 = q.x, d.entities[n].y2 = q.y;
    core.pickedentity = after;
    copyentitylinks();
    d.entities[n].role = d.entities[after].role;
    return n;
}

// The bridge point of the loaded line on `entity` of path `layer`, with the loop cut there.
void cutloop(int16_t n, vector2 point, vector2 far, int16_t entity, int16_t layer) {
    drawingrecord& d = core.DWG1;
    opportunityrow& self = rowat(n);
    pth.oppwidthwork = pth.oppwidth;
    // A width below the tolerance means no loop: the contour is still broken at the bridge point,
    // but no lines are added.
    const bool loop = pth.oppwidthwork >= core.tolerance;
    const double w = pth.oppwidthwork;
    // Without a usable height the loop is made twice as high as wide, so a width of 3 gives a
    // height of 6.
    const double h = pth.oppheight < core.tolerance ? 2 * w : pth.oppheight;
    pth.halfoppwidth = static_cast<float>(std::fabs(w) / 2);
    if (!entityinuse(entity)) return;
    if (!isline(d.entities[entity]) && !isarc(d.entities[entity])) {
        core.statusflag = 1;
        return;
    }
    if (loop) {
        const entityrecord& e = d.entities[entity];
        if (isline(e) || !fullcircle(e)) {
            const double span = isline(e) ? oppentitylength(e) : std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            // Fitting is skipped when the loop is wider than the entity, measured by its chord for
            // an arc, since no position along it would hold the whole loop.
            if (!(w > span)) {
                // fitopportunity takes its input and returns its result through these shared
                // fields. It may move the point to the preceding entity, so both the point and the
                // entity are read back.
                pth.workpoint = point;
                pth.opportunityentity = entity;
                pth.bridgeend = far;
                fitopportunity();
                point = pth.workpoint;
                entity = pth.opportunityentity;
            }
        } else if (dist(point, {e.x1, e.y1}) < pth.halfoppwidth) {
            // The seam of a full circle is turned an eighth away from the loop.
            entityrecord& c = d.entities[entity];
            const double r = radiusof(c), s = c.kind > 0 ? 1 : -1;
            const double a = std::atan2(c.y1 - c.yc, c.x1 - c.xc) + s * opportunityleadspi / 4;
            c.x1 = c.x2 = static_cast<float>(c.xc + r * std::cos(a));
            c.y1 = c.y2 = static_cast<float>(c.yc + r * std::sin(a));
            c.geomvalid = 0;
            for (int16_t k = 1; k <= rowcount(); ++k) {
                if (k == n) continue;
                opportunityrow& o = rowat(k);
                // The seam moves forward along the travel, so every distance measured from it
                // shrinks by an eighth of the circumference and wraps when negative. With r = 8
                // the shift is 6.28, and a distance of 2 becomes -4.28, then 45.98.
                auto shift = [&](float& along) {
                    along = static_cast<float>(along - r * opportunityleadspi / 4);
                    if (along < 0) along = static_cast<float>(along + twopi * r);
                };
                if (o.entitya == entity) shift(o.alonga);
                if (o.entityb == entity) shift(o.alongb);
            }
        }
    }
    const entityrecord& e = d.entities[entity];
    // The start and end of a full circle are the same point, not a joint between two entities, so
    // a circle always goes on to be broken.
    const bool atstart = dist(point, {e.x1, e.y1}) < core.endtolerance && !fullcircle(e);
    const bool atend = dist(point, {e.x2, e.y2}) < core.endtolerance && !fullcircle(e);
    int16_t before = 0, after = 0;
    // At an existing joint nothing needs breaking: the loop goes between this entity and its
    // neighbour in the chain.
    if (atstart) {
        before = e.prev, after = entity;
    } else if (atend) {
        before = entity, after = e.next;
    } else {
        core.breakpoint = point;
        breakatpoint(entity);
        // A failed break costs only this loop. The row still gets its bridge point, and the status
        // is cleared so that the caller goes on with the remaining rows.
        if (core.statusflag != 0 || core.breakresult < 0) {
            core.statusflag = 0;
            self.bridgepoint = point;
            return;
        }
        before = entity, after = core.pairentity2;
    }
    // At the free end of an open contour there is no neighbour to carry the other side of the
    // loop, so only the bridge point is recorded.
    if (!entityinuse(before) || !entityinuse(after)) {
        self.bridgepoint = point;
        return;
    }
    for (int16_t k = 1; k <= rowcount(); ++k) {
        opportunityrow& o = rowat(k);
        // Rows past the break now lie on the piece after it, measured from its start.
        auto moveon = [&](int16_t& ent, float& along) {
            // This length has to be taken before the pieces are lengthened below. If the first
            // piece keeps 40, a row at 55 moves to the second piece at 15, while one at 30 stays
            // where it is.
            const double kept = oppentitylength(d.entities[before]);
            if (ent != before || along <= kept + core.widetolerance) return;
            ent = after;
            along = static_cast<float>(along - kept);
        };
        moveon(o.entitya, o.alonga);
        moveon(o.entityb, o.alongb);
    }
    if (!loop || !(h >= core.tolerance)) {
        self.bridgepoint = point;
        return;
    }
    // Room for all three lines is checked before either piece is lengthened, so a full table can't
    // leave the contour with overlapping ends and no loop. The status set here ends the row loops
    // of leadallpaths.
    if (d.NLS + 3 > d.entities.capacity()) {
        newentity();  // reports the full table
        core.statusflag = 1;
        self.bridgepoint = point;
        return;
    }
    // Read before the lengthening, because on an arc the direction at the end would turn with the
    // added length.
    const double phi = opportunityleadsenddirection(d.entities[before]);
    const int16_t k = sideof(layer);
    // The loop stands square to the travel: for travel along +x, side 1 points it to -y and side
    // -1 to +y.
    const double theta = fold(phi - k * opportunityleadspi / 2);
    // Both pieces run half a width past the bridge point, so they cross there and overlap by the
    // full width. The loop then leaves from the far end of the first and returns to the new start
    // of the second.
    lengthen(before, w / 2, true);
    lengthen(after, w / 2, false);
    // The start of the second piece has moved back, so points on it now lie half a width further
    // along. The rows still to come are corrected to match.
    for (int16_t j = static_cast<int16_t>(n + 1); j <= rowcount(); ++j) {
        opportunityrow& o = rowat(j);
        if (o.entitya == after) o.alonga = static_cast<float>(o.alonga + w / 2);
        if (o.entityb == after) o.alongb = static_cast<float>(o.alongb + w / 2);
    }
    const vector2 p1{d.entities[before].x2, d.entities[before].y2}, p2{d.entities[after].x1, d.entities[after].y1};
    // Travelling along +x through (50, 0) with w = 4, h = 8 and side 1, the cut runs on to (52,
    // 0), out to (52, -8), back to (48, -8) and up to (48, 0), where the second piece starts.
    const vector2 q1 = vec(p1.x + h * std::cos(theta), p1.y + h * std::sin(theta));
    const vector2 q2 = vec(q1.x + w * std::cos(phi + opportunityleadspi), q1.y + w * std::sin(phi + opportunityleadspi));
    // Each line is hung after the one before, which gives the chain its cutting order; if one
    // can't be made, the rest are left out.
    const int16_t l1 = lineafter(before, p1, q1);
    const int16_t l2 = l1 != 0 ? lineafter(l1, q1, q2) : 0;
    if (l2 != 0) lineafter(l2, q2, p2);
    // The bridge starts inside the loop, a third of its height in from the outer side: in the
    // example above at (50, -5.33).
    self.bridgepoint = vec((q1.x + q2.x) / 2 - h / 3 * std::cos(theta), (q1.y + q2.y) / 2 - h / 3 * std::sin(theta));
}

}  // namespace

// Puts the lower path number of each row into layer A, then sorts by layer A with a shrinking gap:
// 7 rows are compared 3 apart, then 1 apart. Rows with equal layer A may change their order, and
// row numbers held from before no longer apply.
void orderopportunities() {
    const int16_t n = rowcount();
    for (int16_t i = 1; i <= n; ++i)
        if (rowat(i).layerb < rowat(i).layera) swapends(rowat(i));
    for (int16_t g = static_cast<int16_t>(n / 2); g > 0; g = static_cast<int16_t>(g / 2)) {
        int last = n - g;
        for (int passes = 0; passes <= n && last >= 1; ++passes) {
            int swapped = 0;
            for (int i = 1; i <= last; ++i) {
                if (rowat(static_cast<int16_t>(i + g)).layera < rowat(static_cast<int16_t>(i)).layera) {
                    std::swap(rowat(static_cast<int16_t>(i)), rowat(static_cast<int16_t>(i + g)));
                    swapped = i;
                }
            }
            if (swapped == 0) break;
            // Beyond the last swap the pairs at this gap are already in order, so the next pass
            // can stop one gap short of it.
            last = swapped - g;
        }
    }
}

// Chooses at most one row per path, always one that links it to a lower numbered path or to the
// plate edge. Earlier choices are dropped at the start, so it can be run again.
void addbridges() {
    drawingrecord& d = core.DWG1;
    const int16_t n = rowcount();
    if (d.pathcount <= 0 || n <= 0) return;
    gfx.PLOTAREA.mousepointer = 11;
    for (int16_t p = 1; p <= d.pathcount; ++p)
        if (d.paths.valid(p)) d.paths[p].opportunityrole = 0;
    core.qntext = msg(31, 2, "Adding bridges");
    qn(5);
    for (int16_t i = 1; i <= n; ++i) {
        opportunityrow& r = rowat(i);
        if (r.layerb != 0 && r.layerb < r.layera) swapends(r);
        r.state = 0;
    }
    for (int16_t g = 1; g <= d.pathcount; ++g) {
        if (!d.paths.valid(g)) continue;
        pth.curpath = g;
        checkpathop();
        if (core.answerflag == 0) continue;
        auto touches = [&](const opportunityrow& r) { return r.edgeflag == 0 && (r.layera == g || r.layerb == g); };
        int counted = 0;
        for (int16_t i = 1; i <= n; ++i) {
            const opportunityrow& r = rowat(i);
            // Rows from the plate edge count only while edgestart is set. A path with no counted
            // row keeps role 0 and gets no bridge.
            if (touches(r) && ((r.layera != 0 && r.layerb != 0) || (pth.edgestart != 0 && (r.layera == 0 || r.layerb == 0)))) ++counted;
        }
        if (counted == 0) continue;
        d.paths[g].opportunityrole = 1;
        int16_t best = 0;
        float bestlength = 0;
        for (int16_t i = 1; i <= n; ++i) {
            const opportunityrow& r = rowat(i);
            if (!touches(r)) continue;
            const int16_t other = r.layera == g ? r.layerb : r.layera;
            // A path is entered only from a lower number: path 3 with rows to paths 1 and 5
            // considers just the one to path 1. This also keeps the chosen links free of rings.
            if (!(other < g)) continue;
            loadpath(i);
            const float length = pth.bridgelinelength;
            bool take = best == 0;
            if (!take) {
                const opportunityrow& b = rowat(best);
                const bool bestedge = b.layera == 0 || b.layerb == 0;
                const bool atstart = d.paths.valid(r.layerb) && r.entityb != 0 && r.entityb == d.paths[r.layerb].startentity;
                // A plate edge row gives way to whatever candidate follows, and a row arriving on
                // the path's start entity wins even when longer. The order of rows matters: after
                // 12, a start entity row of 20 is taken, and then a plain row of 15 replaces it.
                take = bestedge || length < bestlength || atstart;
            }
            if (take) {
                best = i;
                bestlength = length;
            }
        }
        if (best == 0) {
            d.paths[g].opportunityrole = 0;
            continue;
        }
        // This can't undo the choice of an earlier path, since a row chosen for a lower path has
        // both its layers below g.
        for (int16_t i = 1; i <= n; ++i)
            if (touches(rowat(i))) rowat(i).state = 0;
        rowat(best).state = 1;
    }
    core.statusflag = 0;
    gfx.PLOTAREA.mousepointer = 0;
}

// Cuts the loops path by path. A chosen row is cut into its layer A, so plate edge rows are passed
// over in the first row loop; a status set while cutting ends the row loops, and it is cleared on
// return.
void leadallpaths() {
    drawingrecord& d = core.DWG1;
    if (rowcount() <= 0) return;
    core.statusflag = 0;
    for (int16_t p = 1; p <= d.pathcount; ++p) {
        if (!d.paths.valid(p)) continue;
        pth.curpath = p;
        checkpathop();
        if (core.answerflag == 0) continue;
        for (int16_t i = 1; i <= rowcount() && core.statusflag == 0; ++i) {
            opportunityrow& r = rowat(i);
            if (r.layera != p || r.state != 1) continue;
            loadpath(i);
            int16_t shared = 0;
            for (int16_t j = 1; j < i; ++j) {
                const opportunityrow& o = rowat(j);
                // When an earlier bridge arrives on this same entity less than a loop width away,
                // a second loop would overlap the first. With a width of 4, points at 30 and 33
                // share one loop, and this row takes over the other's bridge point.
                if (o.state != 0 && o.layerb == r.layera && o.entityb == r.entitya && std::fabs(r.alonga - o.alongb) < pth.oppwidthwork) {
                    shared = j;
                    break;
                }
            }
            if (shared != 0) {
                r.state = -2;
                r.bridgepoint = rowat(shared).bridgepoint;
                continue;
            }
            leadopportunity(i);
        }
        if (pth.platebreak == 0) continue;
        for (int16_t i = 1; i <= rowcount() && core.statusflag == 0; ++i) {
            const opportunityrow& r = rowat(i);
            if (r.layera != 0 || r.layerb != p || r.edgeflag != 1) continue;
            loadpath(i);
            // Reversed: the loop goes into this path at the row's point on it.
            std::swap(pth.bridgestart, pth.bridgeend);
            // The direction is turned with the ends, so the loaded line stays consistent.
            core.preg = {-core.preg.x, -core.preg.y};
            cutloop(i, pth.bridgestart, pth.bridgeend, r.entityb, r.layerb);
        }
    }
    core.statusflag = 0;
}

// Uses the shared bridgestart and bridgeend, so loadpath(n) must have run for this same row just
// before. A row number out of range sets the status and cuts nothing.
void leadopportunity(int16_t n) {
    if (n < 1 || n > rowcount()) {
        core.statusflag = 1;
        return;
    }
    const opportunityrow r = rowat(n);
    cutloop(n, pth.bridgestart, pth.bridgeend, r.entitya, r.layera);
}

void fitopportunity() {
    const drawingrecord& d = core.DWG1;
    const int16_t en = pth.opportunityentity;
    if (!entityinuse(en)) return;
    const entityrecord& e = d.entities[en];
    const double half = pth.halfoppwidth;
    // The tenth on top keeps the loop clear of the corner: a half width of 2 puts the point 2.2
    // from the end. Very small loops still move by 1.1 times the wide tolerance.
    double c = 1.1 * half;
    if (c < core.widetolerance) c = 1.1 * core.widetolerance;
    const vector2 w = pth.workpoint, s{e.x1, e.y1}, nend{e.x2, e.y2};
    const double sign = e.kind > 0 ? 1 : -1;
    // The start is tested first, so on an entity where both ends are too near, the point is moved
    // away from the start. With both ends far enough it stays unchanged.
    if (dist(w, s) >= half) {
        if (dist(w, nend) >= half) return;
        if (isline(e)) {
            const double a = linedirection(e);
            pth.workpoint = vec(nend.x - c * std::cos(a), nend.y - c * std::sin(a));
        } else if (isarc(e) && radiusof(e) >= core.tolerance) {
            const double r = radiusof(e), a = std::atan2(e.y2 - e.yc, e.x2 - e.xc) - sign * c / r;
            pth.workpoint = vec(e.xc + r * std::cos(a), e.yc + r * std::sin(a));
        }
        return;
    }
    if (isarc(e)) {
        if (radiusof(e) >= core.tolerance) {
            const double r = radiusof(e), a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + sign * c / r;
            pth.workpoint = vec(e.xc + r * std::cos(a), e.yc + r * std::sin(a));
        }
        return;
    }
    if (!isline(e)) return;
    const double a = linedirection(e);
    const vector2 along = vec(s.x + c * std::cos(a), s.y + c * std::sin(a));
    // The path queries below work on curpath, so the caller's value is kept and put back on every
    // way out.
    const int16_t kept = pth.curpath;
    pth.curpath = static_cast<int16_t>(std::abs(e.path));
    findpathends();
    checkpathclosed();
    // On an open path the corner has no line before it to consider, so the point just moves along
    // this one.
    if (pth.joinflag == 0) {
        pth.curpath = kept;
        pth.workpoint = along;
        return;
    }
    // For the first entity of a closed path, the one before it in the cut is the last entity.
    const int16_t v = en == pth.firstent ? pth.lastent : e.prev;
    if (!entityinuse(v) || !isline(d.entities[v])) {
        pth.curpath = kept;
        pth.workpoint = along;
        return;
    }
    pth.entitya = v;
    pth.entityb = en;
    getpathkerf();
    const vector2 b = pth.bridgeend;
    // At a corner of more than 235 degrees the loop could stand on either line. Its tip is worked
    // out from the corner for both, and the line whose tip lies nearer the far end of the bridge
    // is used.
    if (pth.startcorner > 235 * opportunityleadspi / 180) {
        const int16_t k = sideof(e.path);
        const double a1 = fold(linedirection(d.entities[v]) - k * opportunityleadspi / 2), a2 = fold(a - k * opportunityleadspi / 2);
        const vector2 t1 = vec(w.x + pth.oppheight * std::cos(a1), w.y + pth.oppheight * std::sin(a1));
        const vector2 t2 = vec(w.x + pth.oppheight * std::cos(a2), w.y + pth.oppheight * std::sin(a2));
        if (dist(t1, b) < dist(t2, b)) {
            const entityrecord& ve = d.entities[v];
            const double av = linedirection(ve);
            // On the preceding line the point goes back four times the usual distance, 8.8 for a
            // half width of 2. The entity is changed with it, because cutloop breaks whichever one
            // is named here.
            pth.workpoint = vec(ve.x2 - 4 * c * std::cos(av), ve.y2 - 4 * c * std::sin(av));
            pth.opportunityentity = v;
            pth.curpath = kept;
            return;
        }
    }
    pth.curpath = kept;
    pth.workpoint = along;
}

}  // namespace cnc
