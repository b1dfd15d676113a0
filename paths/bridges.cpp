// Gaps cut into contours (bridges, stitches, tabs), the bridge lines between two profiles, and
// lengthening an entity at one end.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "config/setup.h"
#include "config/controltraits.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "graphics/plotent.h"
#include "paths/pathchains.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

void message(const char* text) {
    if (pth.quietflag != 0) return;
    core.qntext = text;
    qn(7);
}

// Angle of p about the arc's centre.
double angleat(const entityrecord& e, vector2 p) { return std::atan2(p.y - e.yc, p.x - e.xc); }

vector2 oncircle(const entityrecord& e, double a) {
    const double r = pipe::radiusof(e);
    return {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
}

// Point where the entity meets the cutting line through c at right angles to direction t;
// false when it does not.
bool cutpoint(const entityrecord& e, vector2 c, double t, vector2& out) {
    // u is the unit vector along t. For a line from (0,0) to (10,0) with t = 0 and c = (4,0), den
    // is 10, s is 0.4 and the cut falls at (4,0).
    const double ux = std::cos(t), uy = std::sin(t);
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        const double den = dx * ux + dy * uy;
        if (std::fabs(den) < 1e-12) return false;
        const double s = ((c.x - e.x1) * ux + (c.y - e.y1) * uy) / den;
        if (s < -1e-6 || s > 1 + 1e-6) return false;
        out = {static_cast<float>(e.x1 + s * dx), static_cast<float>(e.y1 + s * dy)};
        return true;
    }
    // The cutting line: points q with (q - c) . u = 0; the circle's points nearest c on it.
    const double dc = (e.xc - c.x) * ux + (e.yc - c.y) * uy;  // centre's distance to the line
    const double r = pipe::radiusof(e);
    if (std::fabs(dc) > r) return false;
    const double fx = e.xc - dc * ux, fy = e.yc - dc * uy;  // foot of the centre on the line
    const double h = std::sqrt(std::max(0.0, r * r - dc * dc));
    const vector2 a{static_cast<float>(fx - h * uy), static_cast<float>(fy + h * ux)};
    const vector2 b{static_cast<float>(fx + h * uy), static_cast<float>(fy - h * ux)};
    out = std::hypot(a.x - c.x, a.y - c.y) <= std::hypot(b.x - c.x, b.y - c.y) ? a : b;
    return true;
}

// Distance from the entity's start along it to p (an arc along its direction).
double distancealongentity(const entityrecord& e, vector2 p) {
    if (pipe::isline(e)) return std::hypot(p.x - e.x1, p.y - e.y1);
    const double r = pipe::radiusof(e);
    // The raw difference can be negative, since atan2 jumps at half a turn: from 170 to -170
    // degrees with arcdir 1 it is -340, and a full turn more gives the true 20. A point just
    // behind the start therefore measures nearly a whole turn.
    double a = pipe::arcdir(e) * (angleat(e, p) - angleat(e, {e.x1, e.y1}));
    while (a < 0) a += 2 * M_PI;
    return r * a;
}

// Ends of the chain through e, the walk bounded by the table.
void chainends(int16_t e, int16_t& first, int16_t& last) {
    const drawingrecord& d = core.DWG1;
    // In a ring of links the walks stop short of e, so first ends as the entity after e and last
    // as the one before it.
    first = last = e;
    for (int steps = 0; steps <= d.NLS && entityinuse(d.entities[first].prev) && d.entities[first].prev != e; ++steps) first = d.entities[first].prev;
    for (int steps = 0; steps <= d.NLS && entityinuse(d.entities[last].next) && d.entities[last].next != e; ++steps) last = d.entities[last].next;
}

// A negative bridge's point kept at least h from the ends of its entity; a full circle turns its
// seam a quarter away from a point near it.
void clearofends(int16_t n, vector2& p, double h) {
    if (!entityinuse(n)) return;
    entityrecord& e = core.DWG1.entities[n];
    if (pipe::isfullcircle(e)) {
        // Just behind the seam the distance along the circle is close to the full circumference,
        // so the straight distance is tested too.
        if (distancealongentity(e, p) < h || std::hypot(p.x - e.x1, p.y - e.y1) < h) {
            const vector2 seam = oncircle(e, angleat(e, {e.x1, e.y1}) + M_PI / 2);
            e.x1 = e.x2 = seam.x;
            e.y1 = e.y2 = seam.y;
            e.geomvalid = 0;
        }
        return;
    }
    if (!pipe::isprofile(e) || std::hypot(e.x2 - e.x1, e.y2 - e.y1) < 2 * h) return;
    const double along = distancealongentity(e, p), length = pipe::lengthof(e);
    double to = along;
    // With length 100 and h 5, a point at 2 goes to 5, one at 98 to 95, and one at 50 stays.
    if (along < h) to = h;
    else if (length - along < h) to = length - h;
    else return;
    core.qntext = "Move bridge point";
    qn(5);
    p = pipe::pointalongentity(e, to);
}

}  // namespace

// The contour's entities are sorted by how many of their ends lie within half the gap width of
// penpos. No entity with a single end there means the gap falls inside bridgeentity, which is
// split; two mean it spans a joint, and both are trimmed; one or more than two are refused. The
// cut points go to gapend1 and gapend2, the pieces beside the gap to gapentity1 and gapentity2,
// which stay 0 when nothing was cut.
void cutbridgegap() {
    drawingrecord& d = core.DWG1;
    pth.gapentity1 = pth.gapentity2 = 0;
    const double w = pth.gapwidth, h = w / 2;
    const vector2 q = core.penpos;
    if (w < core.tolerance || !entityinuse(pth.bridgeentity)) return;
    if (d.entities[pth.bridgeentity].kind == -1) {
        message("Infinite line");
        return;
    }
    if (!pipe::isprofile(d.entities[pth.bridgeentity])) return;
    // The scan below picks members by path number, so getpath runs first for an entity still at 0.
    if (d.entities[pth.bridgeentity].path == 0) {
        core.NL = pth.bridgeentity;
        getpath();
        core.statusflag = 0;
    }
    const entityrecord& be = d.entities[pth.bridgeentity];
    // On an arc the tangent is a quarter turn from the radius through q. Its sense does not
    // matter, because c1 and c2 lie symmetrically about q.
    const double t = pipe::isline(be) ? std::atan2(be.y2 - be.y1, be.x2 - be.x1) : angleat(be, q) - M_PI / 2;
    const vector2 c1{static_cast<float>(q.x - h * std::cos(t)), static_cast<float>(q.y - h * std::sin(t))};
    const vector2 c2{static_cast<float>(q.x + h * std::cos(t)), static_cast<float>(q.y + h * std::sin(t))};
    const int16_t path = be.path;
    std::vector<int16_t> ones, inside;
    std::vector<bool> reversed;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path != path || !pipe::isprofile(e) || e.role != 0) continue;
        const bool s = std::hypot(e.x1 - q.x, e.y1 - q.y) < h, f = std::hypot(e.x2 - q.x, e.y2 - q.y) < h;
        if (s && f) {
            // A full circle has both ends at its seam, so it gets here when the seam is in the
            // gap; it must survive for the seam case further down.
            if (!pipe::isfullcircle(e)) inside.push_back(static_cast<int16_t>(i));
        } else if (s || f) {
            ones.push_back(static_cast<int16_t>(i));
            reversed.push_back(s);
        }
    }
    if (ones.size() == 1) {
        message("1 entity at point");
        return;
    }
    if (ones.size() > 2) {
        message(">2 entities in box");
        return;
    }
    if (ones.empty()) {
        entityrecord& e = d.entities[pth.bridgeentity];
        vector2 p1, p2;
        if (pipe::isline(e)) {
            if (!cutpoint(e, c1, t, p1) || !cutpoint(e, c2, t, p2)) {
                message("No left intersection");
                return;
            }
            // The old entity keeps the stretch up to p1 and the copy takes the one from p2, so p1
            // has to be nearer the start.
            if (std::hypot(p2.x - e.x1, p2.y - e.y1) < std::hypot(p1.x - e.x1, p1.y - e.y1)) std::swap(p1, p2);
        } else {
            const double r = pipe::radiusof(e);
            if (r <= h) {
                message("No left intersection");
                return;
            }
            // With radius 10 and width 10, da is asin(0.5), 30 degrees to each side, and the chord
            // between p1 and p2 is again 10.
            const double qa = angleat(e, q), da = std::asin(h / r);
            p1 = oncircle(e, qa - pipe::arcdir(e) * da);
            p2 = oncircle(e, qa + pipe::arcdir(e) * da);
        }
        if (pipe::isfullcircle(e) && std::hypot(e.x1 - q.x, e.y1 - q.y) < h) {
            // The seam lies in the gap: the circle becomes one arc round from the gap's far side.
            e.x1 = p2.x, e.y1 = p2.y, e.x2 = p1.x, e.y2 = p1.y;
            e.geomvalid = 0;
            pth.gapend1 = p1, pth.gapend2 = p2;
            pth.gapentity1 = pth.gapentity2 = pth.bridgeentity;
            return;
        }
        newentity();
        if (core.statusflag != 0) return;
        const int16_t n = d.NLS;
        entityrecord& en = d.entities[pth.bridgeentity];
        d.entities[n] = en;
        entityrecord& copy = d.entities[n];
        copy.x1 = p2.x, copy.y1 = p2.y;
        copy.prev = pth.bridgeentity;
        // The old successor must be read before en.next is pointed at n, or the copy would follow
        // itself.
        copy.next = en.next;
        copy.geomvalid = 0;
        if (entityinuse(en.next)) d.entities[en.next].prev = n;
        en.next = n;
        en.x2 = p1.x, en.y2 = p1.y;
        en.geomvalid = 0;
        notepathmember(n);
        // gapentity1 is the piece after the gap and gapentity2 the piece before it, the same order
        // as in breaktab.
        pth.gapentity1 = n;
        pth.gapentity2 = pth.bridgeentity;
        pth.gapend1 = p1, pth.gapend2 = p2;
    } else {
        // Each entity has its inside end as its end for the work.
        for (std::size_t k = 0; k < 2; ++k)
            if (reversed[k]) pipe::flipgeometry(d.entities[ones[k]]);
        vector2 ends[2];
        for (std::size_t k = 0; k < 2; ++k) {
            entityrecord& e = d.entities[ones[k]];
            vector2 p;
            // A crossing counts only within half the gap of q, give or take widetolerance;
            // otherwise the entity keeps its end. With q on a corner at (0,0), legs along x and y,
            // t = 0 and width 10, the x leg is cut at (5,0), while the y leg is parallel to both
            // cutting lines and still ends at (0,0).
            if (!(cutpoint(e, c1, t, p) && std::hypot(p.x - q.x, p.y - q.y) <= h + core.widetolerance) &&
                !(cutpoint(e, c2, t, p) && std::hypot(p.x - q.x, p.y - q.y) <= h + core.widetolerance))
                p = {e.x2, e.y2};
            e.x2 = p.x, e.y2 = p.y;
            e.geomvalid = 0;
            ends[k] = p;
        }
        // The first gap end moved back along its entity until it lies w from the second.
        entityrecord& a = d.entities[ones[0]];
        // In that corner the gap is only 5 wide. If the x leg comes first it is shortened to
        // (10,0); if the y leg does, it ends 8.66 up, the root of 100 - 25. An arc in first place
        // is left as cut.
        const double gap = std::hypot(ends[0].x - ends[1].x, ends[0].y - ends[1].y);
        if (gap < w && pipe::isline(a)) {
            const double l = pipe::lengthof(a);
            double lo = 0, hi = l;
            const vector2 s{a.x1, a.y1};
            // Bisection along a: hi marks a point nearer than w to the other gap end, lo one at
            // least w away, which relies on the start itself being that far off. Sixty halvings
            // use up the precision of a double.
            for (int it = 0; it < 60; ++it) {
                const double m = (lo + hi) / 2;
                const vector2 p = pipe::pointalongentity(a, m);
                (std::hypot(p.x - ends[1].x, p.y - ends[1].y) < w ? hi : lo) = m;
            }
            const vector2 p = pipe::pointalongentity(a, lo);
            a.x1 = s.x, a.y1 = s.y;
            a.x2 = p.x, a.y2 = p.y;
            ends[0] = p;
        }
        for (std::size_t k = 0; k < 2; ++k)
            if (reversed[k]) pipe::flipgeometry(d.entities[ones[k]]);
        pth.gapend1 = ends[0], pth.gapend2 = ends[1];
        pth.gapentity1 = ones[0], pth.gapentity2 = ones[1];
    }
    if (!inside.empty()) {
        // Entities wholly inside the gap go; the gap entities follow the renumbering.
        for (int16_t i : inside) {
            // The neighbours are joined past the removed entity, but only where they still point
            // at it, so other links are not overwritten.
            entityrecord& e = d.entities[i];
            if (entityinuse(e.prev) && d.entities[e.prev].next == i) d.entities[e.prev].next = e.next;
            if (entityinuse(e.next) && d.entities[e.next].prev == i) d.entities[e.next].prev = e.prev;
            e.erasemark = 1;
        }
        auto renumbered = [&](int16_t n) {
            // Erasing closes the numbering up, so a number drops by the count of erased ones below
            // it: with 4 and 7 gone, 5 becomes 4 and 9 becomes 7.
            int16_t below = 0;
            for (int16_t i : inside) below = static_cast<int16_t>(below + (i < n ? 1 : 0));
            return static_cast<int16_t>(n - below);
        };
        const int16_t g1 = pth.gapentity1 ? renumbered(pth.gapentity1) : 0, g2 = pth.gapentity2 ? renumbered(pth.gapentity2) : 0;
        core.quieterase = 1;
        erasemarked();
        pth.gapentity1 = g1;
        pth.gapentity2 = g2;
        dropmemberindex();
    }
}

// Cuts at foundentity and leaves in gapentity the piece that runs into the gap, or 0 when nothing
// was cut or neither piece has its end there.
void cutgap() {
    pth.bridgeentity = pth.foundentity;
    cutbridgegap();
    pth.gapentity = 0;
    // The entity before the gap is the one whose end lies at a gap end.
    for (int16_t g : {pth.gapentity2, pth.gapentity1}) {
        if (!entityinuse(g)) continue;
        const entityrecord& e = core.DWG1.entities[g];
        if (std::hypot(e.x2 - pth.gapend1.x, e.y2 - pth.gapend1.y) < core.widetolerance || std::hypot(e.x2 - pth.gapend2.x, e.y2 - pth.gapend2.y) < core.widetolerance) {
            pth.gapentity = g;
            break;
        }
    }
}

// Lengthens the end of entity NL found at penpos by the size of vectorreg.x, whose sign is
// ignored. penpos is left at the new end, where applybridge picks it up, and statusflag stays 1 on
// every early exit.
void extendend() {
    drawingrecord& d = core.DWG1;
    core.statusflag = 1;
    if (!entityinuse(core.NL)) return;
    entityrecord& e = d.entities[core.NL];
    if (!pipe::isprofile(e)) return;
    const double dist = std::fabs(core.vectorreg.x);
    bool flipped = false;
    // The end is tested before the start, so on a closed entity the end is lengthened. If the
    // start matches, the entity is flipped so that the same arithmetic serves, and later exits
    // must flip it back.
    if (std::hypot(e.x2 - core.penpos.x, e.y2 - core.penpos.y) >= core.endtolerance) {
        if (std::hypot(e.x1 - core.penpos.x, e.y1 - core.penpos.y) >= core.endtolerance) return;
        pipe::flipgeometry(e);
        flipped = true;
    }
    if (pipe::isline(e)) {
        const double l = pipe::lengthof(e);
        if (l < core.tolerance) {
            if (flipped) pipe::flipgeometry(e);
            return;
        }
        e.x2 = static_cast<float>(e.x2 + dist * (e.x2 - e.x1) / l);
        e.y2 = static_cast<float>(e.y2 + dist * (e.y2 - e.y1) / l);
    } else {
        const double r = pipe::radiusof(e);
        if (r < core.tolerance) {
            if (flipped) pipe::flipgeometry(e);
            return;
        }
        // dist is a chord, not a length along the arc: radius 10 and dist 10 give 2 * asin(0.5),
        // or 60 degrees. The cap at 1 keeps asin defined and limits the step to half a turn.
        const double a = angleat(e, {e.x2, e.y2}) + pipe::arcdir(e) * 2 * std::asin(std::min(1.0, dist / (2 * r)));
        const vector2 p = oncircle(e, a);
        e.x2 = p.x, e.y2 = p.y;
    }
    core.penpos = {e.x2, e.y2};
    if (flipped) pipe::flipgeometry(e);
    e.geomvalid = 0;
    core.statusflag = 0;
}

void movealong() { extendend(); }

// Breaks the profiles at their bridge points, collects the resulting ends in a1, a2, b1 and b2,
// then joins the profiles with two lines. With a positive width, types 5 and 6 stop after the
// first profile and types 3 and 4 after the second, so no joining lines are drawn.
void applybridge() {
    drawingrecord& d = core.DWG1;
    if (pth.bridgetype == 0) {
        pth.bridgetype = 1;
        // A negative width also falls below the tolerance, so type 0 ends up with a positive one.
        // Both settings stay changed after the call.
        if (settings.bridgewidth < core.tolerance) settings.bridgewidth = settings.inchinput != 0 ? 10 : 12.7f;
    }
    const bool tabonly = pth.bridgetype == 5 || pth.bridgetype == 6;
    if (!entityinuse(pth.bridgeentity1) || !pipe::isprofile(d.entities[pth.bridgeentity1])) return;
    if (!tabonly && (!entityinuse(pth.bridgeentity2) || !pipe::isprofile(d.entities[pth.bridgeentity2]))) return;
    auto entryline = [&](int16_t after) {
        if (pth.bridgeentry <= core.tolerance || !entityinuse(after)) return;
        const int16_t nn = d.entities[after].next;
        if (!entityinuse(nn)) return;
        const entityrecord n = d.entities[nn];
        const int pp = std::abs(n.path);
        const int s = d.paths.valid(pp) && d.paths[pp].kerfside != 0 ? d.paths[pp].kerfside : -1;
        // The entry meets the contour at right angles. For a contour starting along +x with s = -1
        // the angle is 180 - 90 = 90 degrees, so the line begins bridgeentry above the start and
        // runs down to it.
        const double a = pipe::fold(pipe::startdirection(n) + M_PI) + s * M_PI / 2;
        newentity();
        if (core.statusflag != 0) return;
        entityrecord& l = d.entities[d.NLS];
        l = entityrecord{};
        l.kind = 1;
        l.x1 = static_cast<float>(n.x1 + pth.bridgeentry * std::cos(a));
        l.y1 = static_cast<float>(n.y1 + pth.bridgeentry * std::sin(a));
        l.x2 = n.x1, l.y2 = n.y1;
        l.layer = n.layer;
        l.path = n.path;
    };
    vector2 a1{}, a2{}, b1{}, b2{};
    // Controls that cut tabs leave the gap standing as a piece of its own.
    const bool tabpieces = makestabpieces(settings.currentcontrol) && pth.bridgetype != 1 && pth.bridgetype != 6;
    auto gap = [&]() {
        pth.quietflag = 1;
        if (tabpieces) breaktab();
        else cutbridgegap();
        pth.quietflag = 0;
    };
    if (settings.bridgewidth > core.tolerance) {
        // The cut routines take no arguments: entity, point and width reach them through these
        // registers, which must be set before the call.
        pth.bridgeentity = pth.bridgeentity1;
        core.penpos = pth.bridgepoint1;
        pth.gapwidth = settings.bridgewidth;
        gap();
        a1 = pth.gapend1, a2 = pth.gapend2;
        const int16_t first = pth.gapentity2;
        if (pth.bridgetype == 4 || pth.bridgetype == 6) entryline(first);
        if (tabonly) return;
        pth.bridgeentity = pth.bridgeentity2;
        core.penpos = pth.bridgepoint2;
        gap();
        b1 = pth.gapend1, b2 = pth.gapend2;
        if (pth.bridgetype == 4) entryline(pth.gapentity2);
        if (pth.bridgetype == 3 || pth.bridgetype == 4) return;
    } else {
        // Negative bridges: both profiles broken at their points and lengthened past them.
        const double h = std::fabs(settings.bridgewidth) / 2;
        vector2 ends[2][2];
        const int16_t ents[2] = {pth.bridgeentity1, pth.bridgeentity2};
        vector2 pts[2] = {pth.bridgepoint1, pth.bridgepoint2};
        for (int k = 0; k < 2; ++k) clearofends(ents[k], pts[k], h);
        for (int k = 0; k < 2; ++k) {
            core.breakpoint = pts[k];
            breakatpoint(ents[k]);
            if (core.statusflag != 0 || core.breakresult != 0) {
                core.statusflag = 0;
                return;
            }
            const int16_t second = core.pairentity2;
            core.NL = ents[k];
            core.penpos = pts[k];
            core.vectorreg = {static_cast<float>(h), 0};
            extendend();
            ends[k][0] = core.penpos;
            core.NL = second;
            // extendend left penpos at the first piece's new end, so it is set back for the
            // second; vectorreg still holds h.
            core.penpos = pts[k];
            extendend();
            ends[k][1] = core.penpos;
            if (core.statusflag != 0) {
                core.statusflag = 0;
                return;
            }
        }
        a1 = ends[0][0], a2 = ends[0][1], b1 = ends[1][0], b2 = ends[1][1];
    }
    if (std::hypot(b1.x - b2.x, b1.y - b2.y) < core.tolerance || std::hypot(a1.x - a2.x, a1.y - a2.y) < core.tolerance) return;
    // The two lines B1-A1 and B2-A2 must not cross.
    const double dx1 = a1.x - b1.x, dy1 = a1.y - b1.y, dx2 = a2.x - b2.x, dy2 = a2.y - b2.y;
    const double den = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(den) > 1e-12) {
        // s and u are the crossing's positions on the two lines. With b1 (0,0), b2 (10,0), a1
        // (10,20) and a2 (0,20), den is 400 and both are 0.5; swapping a1 and a2 makes the lines
        // upright and parallel.
        const double s = ((b2.x - b1.x) * dy2 - (b2.y - b1.y) * dx2) / den;
        const double u = ((b2.x - b1.x) * dy1 - (b2.y - b1.y) * dx1) / den;
        if (s >= 0 && s <= 1 && u >= 0 && u <= 1) std::swap(a1, a2);
    }
    for (int k = 0; k < 2; ++k) {
        newentity();
        if (core.statusflag != 0) return;
        entityrecord& l = d.entities[d.NLS];
        l = entityrecord{};
        l.kind = 1;
        const vector2 from = k == 0 ? b1 : b2, to = k == 0 ? a1 : a2;
        l.x1 = from.x, l.y1 = from.y, l.x2 = to.x, l.y2 = to.y;
        l.bridgeline = 1;
    }
}

// Breaks the contour half the width before and half after penpos but removes nothing: the piece
// between stays in the chain as the tab. gapentity1 and gapentity2 become its neighbours after and
// before, and stay 0 on the early returns.
void breaktab() {
    drawingrecord& d = core.DWG1;
    pth.gapentity1 = pth.gapentity2 = 0;
    const int16_t e = pth.bridgeentity;
    if (!entityinuse(e) || !pipe::isprofile(d.entities[e])) return;
    const double h = std::fabs(pth.gapwidth) / 2;
    if (h < core.tolerance) return;
    const int16_t path = static_cast<int16_t>(std::abs(d.entities[e].path));
    int16_t first = e, last = e;
    chainends(e, first, last);
    // Needed where the chain's two ends are not linked: the walks below then step from one end to
    // the other.
    const bool closed = path != 0 && std::hypot(d.entities[last].x2 - d.entities[first].x1, d.entities[last].y2 - d.entities[first].y1) < core.gaptolerance;
    // The points half the width before and after the bridge point along the contour.
    int16_t before = e, after = e;
    // Both positions are measured from the start of e. With the point at 3 and width 10 they are
    // -2 and 8; a previous entity of length 20 turns the -2 into 18 on that entity.
    double atbefore = distancealongentity(d.entities[e], core.penpos) - h, atafter = atbefore + 2 * h;
    for (int steps = 0; atbefore < 0 && steps <= d.NLS; ++steps) {
        int16_t p = d.entities[before].prev;
        if (!entityinuse(p)) p = closed ? last : 0;
        // Coming back to e means the contour is too short for the tab; nothing has been broken
        // yet.
        if (!entityinuse(p) || p == e) return;
        before = p;
        atbefore += pipe::lengthof(d.entities[before]);
    }
    for (int steps = 0; atafter > pipe::lengthof(d.entities[after]) && steps <= d.NLS; ++steps) {
        atafter -= pipe::lengthof(d.entities[after]);
        int16_t n = d.entities[after].next;
        if (!entityinuse(n)) n = closed ? first : 0;
        if (!entityinuse(n) || n == e) return;
        after = n;
    }
    // Both points are worked out before the first break, which changes the entities they are
    // measured on.
    const vector2 pb = pipe::pointalongentity(d.entities[before], atbefore);
    const vector2 pa = pipe::pointalongentity(d.entities[after], atafter);
    // The tab piece begins at the first break and ends at the second.
    int16_t tabfirst = 0;
    core.breakpoint = pb;
    breakatpoint(before);
    core.statusflag = 0;
    if (core.breakresult == 0) tabfirst = core.pairentity2;
    else if (core.breakresult == 1 && entityinuse(core.pairentity2)) tabfirst = core.pairentity2;
    else if (core.breakresult == 2) tabfirst = d.entities[before].next;
    if (!entityinuse(tabfirst)) return;
    // The second point lies on the piece the first break left behind it when both were on one
    // entity.
    if (after == before && core.breakresult == 0) after = core.pairentity2;
    core.breakpoint = pa;
    breakatpoint(after);
    core.statusflag = 0;
    int16_t tablast = after;
    if (core.breakresult == 1 && entityinuse(d.entities[after].prev)) tablast = d.entities[after].prev;
    if (core.breakresult < 0) return;
    pth.gapend1 = pb;
    pth.gapend2 = pa;
    pth.gapentity1 = core.breakresult == 0 ? core.pairentity2 : d.entities[tablast].next;
    pth.gapentity2 = d.entities[tabfirst].prev;
    if (pth.bridgetype == 3 || pth.bridgetype == 5) tagtabpiece(tabfirst, tablast, closed ? first : 0);
}

// Gives tabheight to the entities from tabfirst to tablast and, unless noplot is set, redraws them
// in pen 13, overwriting core.NL. A nonzero ringstart carries the walk from an unlinked chain end
// back to the contour's first entity.
void tagtabpiece(int16_t tabfirst, int16_t tablast, int16_t ringstart) {
    drawingrecord& d = core.DWG1;
    int16_t k = tabfirst;
    for (int steps = 0; entityinuse(k) && steps <= d.NLS; ++steps) {
        d.entities[k].tabvalue = pth.tabheight;
        if (core.noplot == 0) {
            const int16_t kept = currentpen();
            setcurrentpen(13);
            core.NL = k;
            plotent2();
            setcurrentpen(kept);
        }
        if (k == tablast) break;
        int16_t n = d.entities[k].next;
        if (!entityinuse(n) && ringstart != 0) n = ringstart;
        k = n;
    }
}

}  // namespace cnc
