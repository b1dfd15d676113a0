// Opportunities between parts: when the step runs, the grouping of contours into free areas,
// the pairwise search for the closest acceptable bridge and the opportunity list.

#include "paths/opportunities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "paths/oppgeometry.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathqueries.h"
#include "paths/pathupkeep.h"
#include "paths/platebreakups.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "config/settings.h"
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

// Angle swept from start to end in the direction of travel: a positive kind runs with increasing
// angle, otherwise with decreasing angle. With the start at 0 and the end at 90 degrees, kind 2
// gives a quarter turn and kind -2 three quarters. Full circles are answered first, because their
// equal end angles would fold to 0.
double sweepof(const entityrecord& e) {
    if (fullcircle(e)) return twopi;
    const int s = e.kind > 0 ? 1 : -1;
    return fold(s * (std::atan2(e.y2 - e.yc, e.x2 - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc)));
}

void status(const std::string& text) {
    core.qntext = text;
    qn(5);
}
// Besides showing the text it raises core.statusflag, which findopportunities tests after
// groupparts to decide whether pairing may go ahead.
void errorbox(const std::string& text) {
    core.qntext = text;
    qn(7);
    core.statusflag = 1;
}

// Profile members of layer p along the next links (the plate edge: every unpathed line and
// arc, from the edge start entity when there is one); bounded by the entity count.
std::vector<int16_t> layermembers(int16_t p) {
    const drawingrecord& d = core.DWG1;
    std::vector<int16_t> out;
    if (p == 0) {
        // Starts one past the last entity, so without nesting, or with no pathed entity at all,
        // the loop below looks at the whole drawing. When nesting, the plate is taken to be the
        // run of entities before the first pathed one.
        int16_t firstpathed = d.NLS + 1;
        if (core.nestmode != 0)
            for (int16_t i = 1; i <= d.NLS; ++i)
                if (d.entities[i].path != 0) {
                    firstpathed = i;
                    break;
                }
        for (int16_t i = 1; i < firstpathed && i <= d.NLS; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.path == 0 && e.erasemark == 0 && (isline(e) || isarc(e))) out.push_back(i);
        }
        return out;
    }
    // findpathfirst takes its path from pth.curpath and leaves the first entity in core.NL, so a
    // call to this function overwrites both.
    pth.curpath = p;
    findpathfirst();
    const int16_t first = core.NL;
    int16_t e = first;
    // The step count ends the walk even if the links form a loop that never returns to the first
    // entity.
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        const entityrecord& r = d.entities[e];
        // The sign of an entity's path is ignored here: entities marked 5 and -5 both belong to
        // path 5. A different number means the chain has run on into another path.
        if (std::abs(r.path) != p) break;
        if (r.role == 0 && (isline(r) || isarc(r))) out.push_back(e);
        e = r.next;
        if (e == first) break;
    }
    return out;
}

// From entity s along the next links to the chain's end (or back to s), bounded.
std::vector<int16_t> walkfrom(int16_t s) {
    // Unlike layermembers, this walk checks neither path nor role, so it follows the links across
    // whatever lines and arcs they join.
    const drawingrecord& d = core.DWG1;
    std::vector<int16_t> out;
    int16_t e = s;
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        const entityrecord& r = d.entities[e];
        if (isline(r) || isarc(r)) out.push_back(e);
        e = r.next;
        if (e == s) break;
    }
    return out;
}

// The four values are low x, low y, high x, high y. The pointer refers to the stored box itself,
// so a caller sees later changes to it.
const float* boxof(int16_t p) { return p == 0 ? pth.platebox : core.DWG1.paths[p].pathbox; }
float smallerextent(int16_t p) {
    const float* b = boxof(p);
    return std::min(b[2] - b[0], b[3] - b[1]);
}
// Path 0 is the plate record: it has no row of the path table, only the plate box; its group
// is the first one made, so it is known from the paths that name it as their base.
bool haspath(int p) { return p == 0 || core.DWG1.paths.valid(p); }
bool validpath(int16_t p) { return p >= 0 && p <= core.DWG1.pathcount && haspath(p); }
const pathrecord& recordof(int16_t p) {
    static const pathrecord plate{};
    return p == 0 ? plate : core.DWG1.paths[p];
}
// The plate has no row to hold its group number, so it is inferred: members of a plate group carry
// -9999, and groupparts tries the plate before the other paths, which makes its group number 1.
// Returns 0 when no path names the plate.
int16_t plategroup() {
    const drawingrecord& d = core.DWG1;
    for (int16_t p = 1; p <= d.pathcount && d.paths.valid(p); ++p)
        if (d.paths[p].pathgroup == -9999) return 1;
    return 0;
}
int16_t groupof(int16_t p) { return p == 0 ? plategroup() : core.DWG1.paths[p].pathgroup; }

// The nearer crossing with reference r of the infinite line through p with direction u and
// entity b; false when there is none on b.
bool lineentitycrossing(vector2 p, double ux, double uy, const entityrecord& b, vector2 r, vector2& out) {
    // The direction may have any length and is brought to unit length here, so t below is a
    // distance and callers can pass plain coordinate differences.
    const double ul = std::hypot(ux, uy);
    if (ul <= 0) return false;
    ux /= ul, uy /= ul;
    if (isline(b)) {
        // den is the cross product of the two directions and vanishes when they are parallel. The
        // limit scales with the length of b, so long and short lines are judged by the same angle.
        const double dx = b.x2 - b.x1, dy = b.y2 - b.y1, den = ux * dy - uy * dx;
        if (std::fabs(den) <= 1e-12 * std::hypot(dx, dy)) return false;
        const double t = ((b.x1 - p.x) * dy - (b.y1 - p.y) * dx) / den;
        out = vec(p.x + t * ux, p.y + t * uy);
        // The crossing was computed for b extended without end, so it counts only if it falls on b
        // itself. out has been written even when the answer is false.
        return opponentity(b, out, core.widetolerance);
    }
    // t0 leads to the foot of the arc's centre on the line, and h2 is the squared half chord. With
    // radius 5 and the centre 3 from the line, h is 4 and the crossings lie 4 either side of the
    // foot; a negative h2 means the line misses the circle.
    const double rad = radiusof(b), t0 = (b.xc - p.x) * ux + (b.yc - p.y) * uy;
    const double fx = p.x + t0 * ux, fy = p.y + t0 * uy, h2 = rad * rad - ((b.xc - fx) * (b.xc - fx) + (b.yc - fy) * (b.yc - fy));
    if (h2 < 0) return false;
    const double h = std::sqrt(h2);
    vector2 c[2] = {vec(fx - h * ux, fy - h * uy), vec(fx + h * ux, fy + h * uy)};
    // Puts the crossing nearer to r first, so the farther one is used only when the nearer lies
    // outside the arc's sweep.
    if (dist(c[1], r) < dist(c[0], r)) std::swap(c[0], c[1]);
    for (const vector2& q : c)
        if (opponentity(b, q, core.widetolerance)) {
            out = q;
            return true;
        }
    return false;
}

// Foot of the perpendicular from p on the line extended without end, so it can lie beyond either
// end; tryc turns such points away. A line of no length gives its start point.
vector2 footon(const entityrecord& l, vector2 p) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? ((p.x - l.x1) * dx + (p.y - l.y1) * dy) / l2 : 0;
    return vec(l.x1 + t * dx, l.y1 + t * dy);
}
vector2 midof(const entityrecord& e) { return opppointalong(e, oppentitylength(e) / 2); }
vector2 startof(const entityrecord& e) { return {e.x1, e.y1}; }
// The point of arc c on the ray from its centre through p.
bool towardcentre(const entityrecord& c, vector2 p, vector2& out) {
    // Fails when p is the centre itself, where no ray is defined, and when the ray meets the
    // circle outside the arc's sweep.
    const double dx = p.x - c.xc, dy = p.y - c.yc, l = std::hypot(dx, dy), r = radiusof(c);
    if (l <= 0) return false;
    out = vec(c.xc + r * dx / l, c.yc + r * dy / l);
    return opponentity(c, out, core.widetolerance);
}
// Direction of travel at the entity's start.
void opportunitiesstartdirection(const entityrecord& e, double& ux, double& uy) {
    if (isline(e)) {
        ux = e.x2 - e.x1, uy = e.y2 - e.y1;
        return;
    }
    // For an arc this is the radius to the start turned a quarter turn towards the travel. With
    // centre (0,0), start (5,0) and a positive kind it gives (0,5). The result is not of unit
    // length.
    const double s = e.kind > 0 ? 1 : -1;
    ux = -s * (e.y1 - e.yc), uy = s * (e.x1 - e.xc);
}

struct searchstate {
    int16_t skip = 0;
};

// Acceptance rules in their order; the accepted pair becomes the search result.
void tryc(int16_t ea, int16_t eb, vector2 pa, vector2 pb) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& a = d.entities[ea];
    const entityrecord& b = d.entities[eb];
    // Candidates come from extended lines and whole circles, so each point must first be shown to
    // lie on its own entity.
    if (!opponentity(a, pa, core.widetolerance) || !opponentity(b, pb, core.widetolerance)) return;
    if (pth.avoidprotected != 0 && (a.layer == pth.protectlayer || b.layer == pth.protectlayer)) return;
    const double dd = dist(pa, pb);
    // bridgelimit must be set by the caller before a search; addopportunities does so for each
    // pair. The comparison is strict, so a bridge exactly at the limit is refused.
    if (!(dd < pth.bridgelimit)) return;
    // Once a pair is held, a new one must be shorter or equal within the wide tolerance; ties pass
    // on to the position test below. A held bridge of practically no length is final.
    if (pth.bridgefound != 0 && (!(pth.bridgelength > core.tolerance) || !(dd < pth.bridgelength + core.widetolerance))) return;
    if (pth.opplength > core.tolerance && dd > pth.opplength) return;
    if (dd > 0 && (pth.bridgecolumns != 0 || pth.bridgerows != 0)) {
        // The bearing from a to b in degrees, taken only when the points differ, since coincident
        // points have no direction. Columns accept bearings within 5 degrees of vertical; rows,
        // consulted only when columns are off, refuse those less than 5 degrees from horizontal.
        // From (0,0) to (1,10) is about 84.3 degrees: refused for columns, accepted for rows.
        const double deg = fold(std::atan2(static_cast<double>(pb.y) - pa.y, static_cast<double>(pb.x) - pa.x)) * 360 / twopi;
        if (pth.bridgecolumns != 0) {
            if (!((deg >= 85 && deg <= 95) || (deg >= 265 && deg <= 275))) return;
        } else if (!((deg >= 5 && deg <= 175) || (deg >= 185 && deg <= 355))) {
            return;
        }
    }
    if (pth.bridgefound != 0 && std::fabs(dd - pth.bridgelength) < core.widetolerance && !(pb.x >= pth.bridgepointb.x && pa.x >= pth.bridgepointb.x))
        return;
    if (pth.avoidprotected != 0) {
        // A temporary line record between the two points lets touchingrecord test the bridge like
        // a drawn entity.
        entityrecord l;
        l.kind = 1, l.x1 = pa.x, l.y1 = pa.y, l.x2 = pb.x, l.y2 = pb.y;
        if (touchingrecord(l, 0, 0) != 0) return;
    }
    // The whole result is replaced together. The distances along the entities matter as much as
    // the points, since addopportunity stores those distances and later positions are worked out
    // from them.
    pth.bridgefound = 1;
    pth.bridgelength = static_cast<float>(dd);
    pth.bridgepointa = pa;
    pth.bridgepointb = pb;
    pth.bridgeenta = ea;
    pth.bridgeentb = eb;
    pth.dista = static_cast<float>(oppdistancealong(a, pa));
    pth.distb = static_cast<float>(oppdistancealong(b, pb));
}

// Tries the line's start, its middle and the foot of the arc's centre, each joined to the arc
// along the ray from the centre. For the line y = 10 from x = -5 to 5 and a circle of radius 4 at
// the origin, the foot gives (0,10) to (0,4), length 6. swapped restores the caller's order, so
// the first point still belongs to the first path.
void pairlinearc(int16_t el, int16_t ec, bool swapped) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& l = d.entities[el];
    const entityrecord& c = d.entities[ec];
    auto emit = [&](vector2 pl, vector2 pc) { swapped ? tryc(ec, el, pc, pl) : tryc(el, ec, pl, pc); };
    vector2 q;
    if (towardcentre(c, startof(l), q)) emit(startof(l), q);
    if (oppentitylength(l) >= core.tolerance && towardcentre(c, midof(l), q)) emit(midof(l), q);
    const vector2 foot = footon(l, {c.xc, c.yc});
    if (towardcentre(c, foot, q)) emit(foot, q);
}

// Offers a fixed set of point pairs for two entities and leaves the choice to tryc, which keeps
// the best so far across calls. The order of the offers can therefore decide between bridges of
// equal length.
void candidates(int16_t ea, int16_t eb) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& a = d.entities[ea];
    const entityrecord& b = d.entities[eb];
    tryc(ea, eb, startof(a), startof(b));
    if (isline(a) && isline(b)) {
        tryc(ea, eb, footon(a, startof(b)), startof(b));
        tryc(ea, eb, startof(a), footon(b, startof(a)));
        // A line shorter than the tolerance has its middle practically at its start, which has
        // been offered already.
        const bool amid = oppentitylength(a) >= core.tolerance, bmid = oppentitylength(b) >= core.tolerance;
        if (amid && bmid) tryc(ea, eb, midof(a), midof(b));
        vector2 q;
        // Swapping the differences and negating one gives the perpendicular, so this bridge leaves
        // the middle of a at a right angle and lands wherever it meets b.
        if (amid && lineentitycrossing(midof(a), -(a.y2 - a.y1), a.x2 - a.x1, b, midof(a), q)) tryc(ea, eb, midof(a), q);
        if (bmid && lineentitycrossing(midof(b), -(b.y2 - b.y1), b.x2 - b.x1, a, midof(b), q)) tryc(ea, eb, q, midof(b));
    } else if (isline(a) && isarc(b)) {
        pairlinearc(ea, eb, false);
    } else if (isarc(a) && isline(b)) {
        pairlinearc(eb, ea, true);
    } else if (isarc(a) && isarc(b)) {
        // The shortest link between two circles lies on the line through their centres. Both sides
        // of each circle are tried, because an arc may not cover the near side. With centres 20
        // apart and radii 5 and 3, the facing sides give 20 - 5 - 3 = 12. Arcs sharing a centre
        // have no such line and are left with their start points.
        const double dx = b.xc - a.xc, dy = b.yc - a.yc, l = std::hypot(dx, dy);
        if (l > 0) {
            const double ra = radiusof(a), rb = radiusof(b);
            for (int sa : {1, -1})
                for (int sb : {1, -1})
                    tryc(ea, eb, vec(a.xc + sa * ra * dx / l, a.yc + sa * ra * dy / l), vec(b.xc - sb * rb * dx / l, b.yc - sb * rb * dy / l));
        }
    }
}

// Here the point on a is fixed at its start, and only the landing point on b varies. It is sought
// square to the travel of a, square to the start direction of b, and for an arc b on the ray from
// its centre; tryc picks among them.
void pointcandidates(int16_t ea, int16_t eb) {
    const drawingrecord& d = core.DWG1;
    const entityrecord& a = d.entities[ea];
    const entityrecord& b = d.entities[eb];
    const vector2 p = startof(a);
    tryc(ea, eb, p, startof(b));
    vector2 q;
    double ux = 0, uy = 0;
    if (!(isline(a) && isarc(b))) {
        opportunitiesstartdirection(a, ux, uy);
        if (lineentitycrossing(p, -uy, ux, b, p, q)) tryc(ea, eb, p, q);
        opportunitiesstartdirection(b, ux, uy);
        if (lineentitycrossing(p, -uy, ux, b, p, q)) tryc(ea, eb, p, q);
    }
    if (isarc(b) && towardcentre(b, p, q)) tryc(ea, eb, p, q);
}

// Only the length and the found mark are cleared. Points, entities and distances stay from the
// earlier search, so they mean something only while bridgefound is set.
void resetresult() {
    pth.bridgelength = 0;
    pth.bridgefound = 0;
}

// Group numbers use their sign: a base carries its positive group number, its members carry minus
// the base's path number. Members of base 7 hold -7. The plate needs -9999, since -0 would read as
// ungrouped.
int16_t groupofbase(int16_t b) { return b == 0 ? int16_t{-9999} : static_cast<int16_t>(-b); }



// The line between the two points of the last search touches no entity of the drawing.
bool clearline() {
    entityrecord l;
    l.kind = 1, l.x1 = pth.bridgepointa.x, l.y1 = pth.bridgepointa.y, l.x2 = pth.bridgepointb.x, l.y2 = pth.bridgepointb.y;
    return touchingrecord(l, 0, 0) == 0;
}

constexpr double fullturn = 6.283185307179586;

// The point of entity e nearest to p (lines and arcs).
vector2 nearestpoint(const entityrecord& e, vector2 p) {
    if (std::abs(e.kind) == 2) {
        const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        const double a = std::atan2(p.y - e.yc, p.x - e.xc);
        const double a1 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a2 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
        const int dir = e.kind > 0 ? 1 : -1;
        // Angle from one direction to another in the arc's direction of travel, brought into [0,
        // full turn).
        auto swept = [&](double from, double to) {
            double s = dir * (to - from);
            while (s < 0) s += fullturn;
            while (s >= fullturn) s -= fullturn;
            return s;
        };
        double sweep = swept(a1, a2);
        if (sweep < 1e-9) sweep = fullturn;  // start and end together: a full circle
        // The nearest point of a circle lies on the ray from the centre through p. If that ray
        // falls outside the arc's sweep, the nearer of the two ends is the answer.
        if (swept(a1, a) <= sweep) return {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
        const double d1 = std::hypot(p.x - e.x1, p.y - e.y1), d2 = std::hypot(p.x - e.x2, p.y - e.y2);
        return d1 <= d2 ? vector2{e.x1, e.y1} : vector2{e.x2, e.y2};
    }
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / l2 : 0;
    // Unlike footon, the foot is held between the ends, so the answer is on the line itself.
    t = std::clamp(t, 0.0, 1.0);
    return {static_cast<float>(e.x1 + t * dx), static_cast<float>(e.y1 + t * dy)};
}

bool edgeentity(const entityrecord& e) { return e.path == 0 && (e.kind == 1 || std::abs(e.kind) == 2); }


// Plate-edge breakup points: for every contour with a process, the point of the plate edge
// nearest to its start, kept for the stroke the generator cuts there.
void platebreakups() {
    const drawingrecord& d = core.DWG1;
    // Cleared before the setting is tested, so switching plate breakup off also removes the points
    // of an earlier run.
    resetbreakupregisters();
    if (pth.platebreak == 0) return;
    // First entity and box of every path in one pass.
    const auto paths = static_cast<std::size_t>(d.pathcount);
    // Slots are used by path number, with slot 0 left idle; a first entity of 0 marks a path
    // without entities. The boxes start inside out, so the first coordinates replace both sides.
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
        // A result of 0 means no chain start was found; the path's first entity in drawing order
        // then serves as the entry.
        int16_t start = chainstartfrom(first[k], d.entities[first[k]].path);
        if (start == 0) start = first[k];
        const vector2 entry{d.entities[start].x1, d.entities[start].y1};
        // No bridge longer than the contour's smaller extent.
        const float limit = std::min(hix[k] - lox[k], hiy[k] - loy[k]);
        // Starting from the limit instead of a huge value makes the search itself refuse edges
        // that are too far away: with a contour of 40 by 25, only an edge point closer than 25 is
        // kept.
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
        // The points are stored from index 1, and once the table is full the remaining contours go
        // without one.
        if (pth.breakupcount >= breakupcapacity) break;
        breakuppoint& b = pth.breakuppoints[static_cast<std::size_t>(++pth.breakupcount)];
        // The last value is 0 when the point lies on the chosen edge start entity and 1 on another
        // edge entity.
        b = {bestpoint.x, bestpoint.y, p, static_cast<int16_t>(bestentity == pth.edgestartent ? 0 : 1)};
    }
    pth.breakupsfound = pth.breakupcount > 0 ? 1 : 0;
}

}  // namespace

// For an arc this is radius times swept angle, so a half turn of radius 10 measures about 31.4.
double oppentitylength(const entityrecord& e) {
    if (isarc(e)) return radiusof(e) * sweepof(e);
    return std::hypot(static_cast<double>(e.x2) - e.x1, static_cast<double>(e.y2) - e.y1);
}

// Counterpart of oppdistancealong: 4 along the line from (0,0) to (10,0) gives (4,0). A negative
// or tiny distance gives the exact start, but one beyond the length is not held back and lands
// past the end.
vector2 opppointalong(const entityrecord& e, double s) {
    if (s < core.tolerance) return startof(e);
    if (isarc(e)) {
        const double r = radiusof(e);
        if (r <= 0) return startof(e);
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + (e.kind > 0 ? 1 : -1) * s / r;
        return vec(e.xc + r * std::cos(a), e.yc + r * std::sin(a));
    }
    const double l = oppentitylength(e);
    if (l <= 0) return startof(e);
    return vec(e.x1 + s * (e.x2 - e.x1) / l, e.y1 + s * (e.y2 - e.y1) / l);
}

// For a line this is the plain distance from the start, so p is expected to lie on the entity;
// callers in the search have checked that with opponentity.
double oppdistancealong(const entityrecord& e, vector2 p) {
    if (isarc(e)) {
        const double s = e.kind > 0 ? 1 : -1;
        const double a = fold(s * (std::atan2(p.y - e.yc, p.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc)));
        // A point at the start of a full circle or arc is 0 along, not a whole turn.
        return radiusof(e) * (a > twopi - 1e-9 ? 0 : a);
    }
    return dist(startof(e), p);
}

bool opponentity(const entityrecord& e, vector2 p, double reach) {
    if (isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len = std::hypot(dx, dy);
        if (len <= 0) return dist(startof(e), p) < reach;
        // Splits the offset from the start into a part along the line and a part square to it.
        // Each end is extended by reach, so points rounded slightly past an end still count.
        const double along = ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / len;
        const double across = (-(p.x - e.x1) * dy + (p.y - e.y1) * dx) / len;
        return along > -reach && along < len + reach && std::fabs(across) < reach;
    }
    if (!isarc(e)) return false;
    const double r = radiusof(e);
    if (std::fabs(std::hypot(p.x - e.xc, p.y - e.yc) - r) >= reach) return false;
    if (fullcircle(e) || r <= 0) return true;
    const double s = e.kind > 0 ? 1 : -1;
    const double at = fold(s * (std::atan2(p.y - e.yc, p.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc)));
    // reach expressed as an angle at this radius. A point just before the start folds to almost a
    // whole turn, hence the second test: with radius 10 and reach 0.1 the slack is 0.01, and a
    // point 0.005 before the start is still accepted.
    const double slack = reach / r;
    return at <= sweepof(e) + slack || at >= twopi - slack;
}

// Answers through core.answerflag whether the step should run: either a drawing with outlines and
// found parts, or a nest with placed parts. The working width is refreshed only when the answer is
// yes.
void checkopportunities() {
    core.answerflag = 0;
    if (pth.opportunities == 0) return;
    const bool drawing = core.cadmode != 0 && core.nestmode == 0 && pth.outlinemode == 1 && pth.partsfound > 0;
    const bool nesting = core.nestmode != 0 && settings.addentrymode != 1 && pth.placedcount > 0;
    if (!drawing && !nesting) return;
    core.answerflag = 1;
    pth.oppwidthwork = pth.oppwidth;
}

// Rows are numbered from 1, hence one slot more than the capacity. The capacity is at least 1 and
// is enlarged by addopportunity when needed.
void clearopportunities() {
    pth.opportunitycount = 0;
    pth.opportunitycapacity = std::max<int16_t>(core.DWG1.pathcount, 1);
    pth.opportunitylist.assign(static_cast<std::size_t>(pth.opportunitycapacity) + 1, opportunityrow{});
}

void findopportunities() {
    const drawingrecord& d = core.DWG1;
    if (d.pathcount <= 0) return;
    core.statusflag = 0;
    clearopportunities();
    gfx.PLOTAREA.mousepointer = 11;
    touchindexpass pass;
    // Every pair asks for the first entity of both its paths: from an index, not a scan.
    pathindexpass paths;
    groupparts();
    if (core.statusflag == 0 && pth.groupcount > 0) {
        status(msg(29, 32, "Adding opportunites"));
        for (int16_t k = 1; k <= pth.groupcount; ++k) {
            int16_t base = -1;
            // The base is the path holding the positive group number k. The loop begins at 0
            // because the plate can be a base too.
            for (int16_t p = 0; p <= d.pathcount; ++p)
                if (haspath(p) && groupof(p) == k) {
                    base = p;
                    break;
                }
            if (base < 0) continue;
            pth.bridgelayera = base;
            // Mode 1 pairs the base with its members; the calls with mode 0 below pair the members
            // with each other. For a plate with parts 1 and 2 that means plate to 1, plate to 2,
            // then 1 to 2. The path to work on is passed in pth.bridgelayera.
            addopportunities(1);
            const int16_t member = groupofbase(base);
            for (int16_t p = 1; p <= d.pathcount; ++p) {
                if (!d.paths.valid(p) || d.paths[p].pathgroup != member) continue;
                pth.bridgelayera = p;
                addopportunities(0);
            }
        }
    }
    // Plate breakups are sought even when grouping failed, and the flag is kept across the call so
    // the caller sees the outcome of the opportunity search.
    const int16_t status = core.statusflag;
    platebreakups();
    core.statusflag = status;
    gfx.PLOTAREA.mousepointer = 0;
}

// Sorts paths into free areas, each a base with the contours lying in it, and records the result
// in pathgroup. It must run before addopportunities, which chooses its pairs from those values
// alone.
void groupparts() {
    drawingrecord& d = core.DWG1;
    core.statusflag = 0;
    pth.groupcount = 0;
    if (d.NLS <= 0) return errorbox(msg(33, 86, "No entities"));
    if (d.pathcount <= 0) return errorbox(msg(29, 44, "No paths available"));
    const int16_t n = d.pathcount;
    for (int16_t p = 1; p <= n; ++p)
        if (d.paths.valid(p)) d.paths[p].pathgroup = 0;
    bool platebased = false;  // the plate record was made a base
    int unpathed = 0;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (d.entities[i].path != 0) {
            // When nesting, the plate's entities come first, so the count ends at the first pathed
            // entity; otherwise unpathed entities anywhere count as plate.
            if (core.nestmode != 0) break;
            continue;
        }
        ++unpathed;
    }
    if (unpathed == 0) return errorbox(msg(29, 45, "No plate defined"));
    std::vector<char> done(static_cast<std::size_t>(n) + 1, 0);
    auto inside = [](const float* in, const float* out, float mx, float my) {
        return in[0] > out[0] - mx && in[1] > out[1] - my && in[2] < out[2] + mx && in[3] < out[3] + my;
    };
    // Each round either gives a path its group or marks it done, so no path is chosen as base
    // twice. One round for each of paths 0 to n and one to find nothing left are enough.
    for (int round = 0; round <= n + 1; ++round) {
        int16_t b = -1;
        for (int16_t p = 0; p <= n; ++p) {
            if (!haspath(p) || done[static_cast<std::size_t>(p)] != 0) continue;
            const pathrecord& r = recordof(p);
            // The plate has no stored pathgroup, so platebased stands in for it and keeps it from
            // being chosen again.
            const int16_t group = p == 0 ? static_cast<int16_t>(platebased ? 1 : 0) : r.pathgroup;
            if (r.pathpart <= 0 && (r.process != 0 || p == 0) && r.pathkind != 4 && group == 0) {
                b = p;
                break;
            }
        }
        if (b < 0) break;
        const float* bb = boxof(b);
        // Members may overhang the base's box by a tenth of its size. For a base of 100 by 50 the
        // margins are 10 and 5, so a contour starting 8 left of the base still counts.
        const float mx = 0.1f * (bb[2] - bb[0]), my = 0.1f * (bb[3] - bb[1]);
        std::vector<int16_t> members;
        for (int16_t p = 1; p <= n; ++p) {
            if (p == b || !d.paths.valid(p) || done[static_cast<std::size_t>(p)] != 0) continue;
            const pathrecord& r = d.paths[p];
            if (r.process == 0 || r.pathkind == 4 || r.pathpart < 0 || r.pathgroup != 0) continue;
            if (inside(r.pathbox, bb, mx, my)) members.push_back(p);
        }
        if (members.empty()) {
            done[static_cast<std::size_t>(b)] = 1;
            continue;
        }
        // A member lying within another member (a part in a part's hole) belongs to that hole.
        std::vector<int16_t> kept;
        for (int16_t m : members) {
            bool within = false;
            pth.curpath = m;
            findpathfirst();
            // Kept in a local before the inner loop, which reuses pth.curpath for the other
            // contours. pointinpath then tests this start point against that path and answers in
            // core.answerflag.
            const int16_t f = core.NL;
            for (int16_t o : members) {
                // The box test uses no margin and comes before the point test, so only contours
                // whose box encloses this one are examined further.
                if (o == m || !entityinuse(f) || !inside(d.paths[m].pathbox, d.paths[o].pathbox, 0, 0)) continue;
                pth.workpoint = {d.entities[f].x1, d.entities[f].y1};
                pth.curpath = o;
                pointinpath();
                if (core.answerflag != 0) {
                    within = true;
                    break;
                }
            }
            if (!within) kept.push_back(m);
        }
        ++pth.groupcount;
        if (b == 0) platebased = true;
        else d.paths[b].pathgroup = pth.groupcount;
        // Members that lay within another keep group 0 and stay available as base or member in
        // later rounds.
        for (int16_t m : kept) d.paths[m].pathgroup = groupofbase(b);
    }
    core.answerflag = 0;
}

// Pairs path bridgelayera with the paths of one group: mode 0 takes those sharing its own group
// value, other modes those that name it as their base. Each accepted pair can add several rows.
void addopportunities(int16_t mode) {
    const drawingrecord& d = core.DWG1;
    const int16_t a = pth.bridgelayera;
    if (!validpath(a)) return;
    const int16_t partofa = recordof(a).pathpart, groupofa = groupof(a);
    const float exta = smallerextent(a);
    const float* ba = boxof(a);
    const int16_t want = mode == 0 ? groupofa : groupofbase(a);
    if (want == 0) return;
    // The paths already paired with a, in either order: one pass over the list, not one per
    // candidate. Each candidate is visited once below, so rows added meanwhile need no entry.
    std::vector<char> listed(static_cast<std::size_t>(std::max<int>(d.pathcount, 0)) + 1, 0);
    for (int16_t k = 1; k <= pth.opportunitycount && static_cast<std::size_t>(k) < pth.opportunitylist.size(); ++k) {
        const opportunityrow& r = pth.opportunitylist[static_cast<std::size_t>(k)];
        const int16_t other = r.layera == a ? r.layerb : (r.layerb == a ? r.layera : int16_t{-1});
        if (other >= 0 && static_cast<std::size_t>(other) < listed.size()) listed[static_cast<std::size_t>(other)] = 1;
    }
    for (int16_t j = 1; j <= d.pathcount; ++j) {
        if (j == a || !d.paths.valid(j) || d.paths[j].pathgroup != want) continue;
        const float* bj = boxof(j);
        const float w = smallerextent(j);
        // Boxes farther apart in x or y than the smaller extent of j are passed over. If a ends at
        // x = 50 and that extent is 20, a j starting at x = 75 is skipped.
        if (ba[0] - w > bj[2] || ba[2] + w < bj[0] || ba[1] - w > bj[3] || ba[3] + w < bj[1]) continue;
        if (a == 0 && pth.edgestart == 0 && pth.platebreak == 0) continue;
        // Paths whose pathpart differs only in sign count as the same part and are not bridged to
        // each other.
        if (a != 0 && std::abs(d.paths[j].pathpart) == std::abs(partofa)) continue;
        if (listed[static_cast<std::size_t>(j)] != 0) continue;
        pth.bridgelayera = a;
        pth.bridgelayerb = j;
        // A bridge must be shorter than the smaller extent of either contour. When nesting, a set
        // opplength replaces this limit altogether.
        pth.bridgelimit = std::min(exta, w);
        if (core.nestmode != 0 && pth.opplength > core.tolerance) pth.bridgelimit = pth.opplength;
        findbridges(0);
        if (pth.bridgefound == 0) continue;
        // Corner rule: a pair at two square-meeting line starts is taken at the end of the
        // entity before, so the bridge leaves the corner from the edge that arrives there.
        if (pth.dista < core.widetolerance && pth.distb < core.widetolerance && entityinuse(pth.bridgeenta) && entityinuse(pth.bridgeentb)) {
            const entityrecord& ea = d.entities[pth.bridgeenta];
            const entityrecord& eb = d.entities[pth.bridgeentb];
            if (isline(ea) && isline(eb)) {
                // The remainder after half a turn ignores which way each line runs. Directions of
                // 180 and -90 degrees differ by 270, which leaves 90, so they count as square.
                double diff = std::fmod(std::fabs(linedirection(ea) - linedirection(eb)), twopi / 2);
                if (std::fabs(diff - twopi / 4) < core.tolerance && entityinuse(ea.prev)) {
                    // The full length of the previous entity describes the same corner from its
                    // other side, so the entity and its distance must be changed together.
                    pth.dista = static_cast<float>(oppentitylength(d.entities[ea.prev]));
                    pth.bridgeenta = ea.prev;
                }
            }
        }
        addopportunity();
        if (recordof(a).startentity != 0) {
            findpointbridge();
            if (pth.bridgefound != 0 && clearline()) addopportunity();
        }
        if (d.paths[j].startentity != 0) {
            // findpointbridge takes its points from bridgelayera, so the two are exchanged to
            // start from j. The row is stored in that order, and they must be changed back before
            // the next use.
            std::swap(pth.bridgelayera, pth.bridgelayerb);
            findpointbridge();
            if (pth.bridgefound != 0 && clearline()) addopportunity();
            std::swap(pth.bridgelayera, pth.bridgelayerb);
        }
        if (a == 0) {
            findbridges(pth.bridgeenta);
            if (pth.bridgefound != 0) addopportunity();
        }
    }
    pth.bridgelayera = a;
}

// Compares every line and arc of one path with every one of the other and leaves the best pair in
// the bridge fields. An entity equal to skip is left out on both sides; 0 leaves none out.
void findbridges(int16_t skip) {
    resetresult();
    const int16_t la = pth.bridgelayera, lb = pth.bridgelayerb;
    std::vector<int16_t> as = layermembers(la), bs = layermembers(lb);
    if (as.empty() || bs.empty()) return;
    auto run = [&](const std::vector<int16_t>& from) {
        for (int16_t ea : from) {
            if (ea == skip) continue;
            for (int16_t eb : bs)
                if (eb != skip) candidates(ea, eb);
        }
    };
    // With a chosen edge start entity, that entity is tried alone and the rest of the edge only if
    // it yields nothing. A longer bridge from the chosen entity therefore wins over a shorter one
    // elsewhere.
    const bool edgemode = la == 0 && entityinuse(pth.edgestartent) && std::find(as.begin(), as.end(), pth.edgestartent) != as.end();
    if (edgemode) {
        run({pth.edgestartent});
        if (pth.bridgefound == 0) run(as);
    } else {
        run(as);
    }
}

// Looks for a bridge that leaves from the start of an entity of bridgelayera, walking its chain
// from the recorded start entity. It needs both path numbers valid and replaces the previous
// search result.
void findpointbridge() {
    resetresult();
    const drawingrecord& d = core.DWG1;
    const int16_t la = pth.bridgelayera, lb = pth.bridgelayerb;
    if (!validpath(la) || !validpath(lb)) return;
    const int16_t recorded = recordof(la).startentity;
    std::vector<int16_t> bs = layermembers(lb);
    if (bs.empty()) return;
    auto run = [&](const std::vector<int16_t>& walk, std::size_t count) {
        for (std::size_t k = 0; k < walk.size() && k < count; ++k)
            for (int16_t eb : bs) pointcandidates(walk[k], eb);
    };
    if (la == 0) {
        const int16_t from = pth.edgestartent != 0 ? pth.edgestartent : recorded;
        if (!entityinuse(from)) return;
        const std::vector<int16_t> walk = walkfrom(from);
        run(walk, 1);
        // If the first start point gave a bridge, or there is no recorded start to turn to, the
        // rest of the same walk may still improve it; otherwise the search begins again from the
        // recorded start.
        if (pth.bridgefound != 0 || !entityinuse(recorded)) run(std::vector<int16_t>(walk.begin() + (walk.empty() ? 0 : 1), walk.end()), walk.size());
        else run(walkfrom(recorded), static_cast<std::size_t>(d.NLS));
        return;
    }
    if (!entityinuse(recorded)) return;
    const std::vector<int16_t> walk = walkfrom(recorded);
    run(walk, walk.size());
}

void distancealong() {
    if (!entityinuse(core.pickedentity)) return;
    pth.dista = static_cast<float>(oppdistancealong(core.DWG1.entities[core.pickedentity], pth.alongpoint));
}

// Reads the distance from pth.dista and writes the point to core.penpos. An entity not in use, or
// neither line nor arc, leaves penpos as it was.
void calcentitypoint(int16_t e) {
    if (!entityinuse(e)) return;
    const entityrecord& r = core.DWG1.entities[e];
    if (!isline(r) && !isarc(r)) return;
    core.penpos = opppointalong(r, pth.dista);
}

void tempentitypoint() {
    const entityrecord& r = core.tempentity;
    if (!isline(r) && !isarc(r)) return;
    core.penpos = opppointalong(r, pth.dista);
}

// Turns a stored row back into coordinates. A number outside the list raises core.statusflag and
// leaves the loaded bridge unchanged.
void loadpath(int16_t n) {
    if (n < 1 || n > pth.opportunitycount || static_cast<std::size_t>(n) >= pth.opportunitylist.size()) {
        core.statusflag = 1;
        return;
    }
    core.statusflag = 0;
    const opportunityrow& r = pth.opportunitylist[static_cast<std::size_t>(n)];
    pth.dista = r.alonga;
    calcentitypoint(r.entitya);
    pth.bridgestart = core.penpos;
    pth.dista = r.alongb;
    calcentitypoint(r.entityb);
    pth.bridgeend = core.penpos;
    // pth.dista had to carry both distances in turn for calcentitypoint, so it is set back to that
    // of the first entity.
    pth.dista = r.alonga;
    pth.distb = r.alongb;
    core.penpos = pth.bridgestart;
    // The pen stands at the start and preg holds the offset to the end: from (10,5) to (13,9) it
    // is (3,4), with length 5.
    core.preg = {pth.bridgeend.x - pth.bridgestart.x, pth.bridgeend.y - pth.bridgestart.y};
    pth.bridgelinelength = static_cast<float>(dist(pth.bridgestart, pth.bridgeend));
    pth.loadedlayera = r.layera;
    pth.loadedlayerb = r.layerb;
}

// Stores the current search result as a new row, then takes it back if the bridge touches
// something. Callers must have found a bridge first.
void addopportunity() {
    if (pth.opportunitycount >= pth.opportunitycapacity || static_cast<std::size_t>(pth.opportunitycount) + 1 >= pth.opportunitylist.size()) {
        const int grown = pth.opportunitycapacity + std::max<int>(core.DWG1.pathcount, 1);
        // Row numbers are 16 bit, so when the enlarged capacity would exceed 32767 the bridge is
        // dropped without a message.
        if (grown > 32767) return;
        pth.opportunitycapacity = static_cast<int16_t>(grown);
        pth.opportunitylist.resize(static_cast<std::size_t>(grown) + 1);
    }
    const int16_t n = ++pth.opportunitycount;
    opportunityrow& r = pth.opportunitylist[static_cast<std::size_t>(n)];
    r = opportunityrow{};
    r.entitya = pth.bridgeenta;
    r.entityb = pth.bridgeentb;
    r.alonga = pth.dista;
    r.alongb = pth.distb;
    r.layera = pth.bridgelayera;
    r.layerb = pth.bridgelayerb;
    r.edgeflag = r.layera == 0 && r.entitya != pth.edgestartent ? 1 : 0;
    const vector2 kept = core.penpos;
    calcentitypoint(r.entitya);
    r.pointa = core.penpos;
    // loadpath refuses numbers beyond the count, so the row has to be counted before its end
    // points can be worked out and tested.
    loadpath(n);
    entityrecord l;
    l.kind = 1, l.x1 = pth.bridgestart.x, l.y1 = pth.bridgestart.y, l.x2 = pth.bridgeend.x, l.y2 = pth.bridgeend.y;
    // The two entities the bridge ends on are passed along with the line, since it necessarily
    // meets them.
    if (touchingrecord(l, r.entitya, r.entityb) != 0) {
        // Lowering the count is enough to withdraw the row; the next addition clears and reuses
        // the slot.
        --pth.opportunitycount;
    } else {
        status(msg(29, 43, "Opportunity #") + " " + std::to_string(pth.opportunitycount));
    }
    core.penpos = kept;
    core.statusflag = 0;
}

void plotopportunity(int16_t n) {
    loadpath(n);
    if (core.statusflag == 0) plotdeltacolour(14);
    // Cleared so that a number outside the list simply plots nothing and leaves no error behind.
    core.statusflag = 0;
}

void plotopportunities() {
    for (int16_t n = 1; n <= pth.opportunitycount; ++n) plotopportunity(n);
}

}  // namespace cnc
