// The bridges of the current plate drawn in the nest view: the sides of a bridge between two
// parts, the gaps it leaves in their contours and its entries, or the stretch of contour a tab
// takes. Nothing is added to the drawing: the sides are worked out on copies.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/controltraits.h"
#include "core/core.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/nesting.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pipelinegeometry.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Draws previews of bridge rows by loading a copy of some geometry into core.workentity and
// calling drawentity. makebridges walks the plate's list, showbridge turns one row into end points
// in pth plus the vector between them in core.preg, and previewbridge picks the join or the tab
// preview by pth.bridgetype. Joins are built by offsetting that vector and trimming it on the two
// contours; tabs measure half a width each way along the contour with tabends and draw the stretch
// with drawchainpart. Because everything passes through shared state, previewbridge saves and
// restores what the drawing disturbs, and bridgeends must have succeeded before a row is
// previewed.
double nestbridgedrawdistance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// While bridges are wiped from the view everything is drawn in the background colour.
int16_t penof(int16_t colour) { return platesroom.eraseflag != 0 ? settings.pencolours[16] : colour; }

// Drawing units per device pixel: a window 500 wide on a device 1000 wide gives 0.5. Without a
// usable window or device it falls back to the view scale, then to the tolerance.
double nestbridgedrawpixelsize() {
    const double width = core.viewwindow[2] - core.viewwindow[0];
    if (gfx.devicewidth > 0 && width > 0) return width / gfx.devicewidth;
    return core.viewscale > 0 ? core.viewscale : core.tolerance;
}

// Applies penof itself, so callers pass the plain colour. Lines shorter than the tolerance are
// dropped, and core.workentity is overwritten; previewbridge puts it back.
void drawline(vector2 a, vector2 b, int16_t colour) {
    if (nestbridgedrawdistance(a, b) < core.tolerance) return;
    entityrecord e;
    e.kind = 1;
    e.x1 = a.x, e.y1 = a.y, e.x2 = b.x, e.y2 = b.y;
    core.workentity = e;
    drawentity(penof(colour));
}

// Where the infinite line a-b meets entity e taken whole (a line as infinite, an arc as its
// circle), the meeting nearest ref; false when they do not meet.
bool meet(const entityrecord& e, vector2 a, vector2 b, vector2 ref, vector2& out) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    if (std::hypot(ux, uy) < 1e-12) return false;
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        const double den = ux * dy - uy * dx;
        if (std::fabs(den) < 1e-12) return false;
        // Solves a + t*u = a point on e by cross products. With a (0,0), b (10,0) and a line from
        // (4,-1) to (4,1), den is 20 and t is 0.4, so the meeting is (4,0). A den near zero means
        // parallel lines and was refused above.
        const double t = ((e.x1 - a.x) * dy - (e.y1 - a.y) * dx) / den;
        out = {static_cast<float>(a.x + t * ux), static_cast<float>(a.y + t * uy)};
        return true;
    }
    if (!pipe::isarc(e)) return false;
    const double l = std::hypot(ux, uy), vx = ux / l, vy = uy / l;
    const double fx = e.xc - a.x, fy = e.yc - a.y, t0 = fx * vx + fy * vy;
    // t0 is the foot of the centre on the line, and h2 the squared half chord. For radius 5 and a
    // line passing 3 from the centre, h2 is 25 - 9 = 16, so the meetings lie 4 either side of the
    // foot; a negative value means the line misses the circle.
    const double r = pipe::radiusof(e), h2 = r * r - (fx * fx + fy * fy - t0 * t0);
    if (h2 < 0) return false;
    const double h = std::sqrt(h2);
    const vector2 p{static_cast<float>(a.x + (t0 - h) * vx), static_cast<float>(a.y + (t0 - h) * vy)};
    const vector2 q{static_cast<float>(a.x + (t0 + h) * vx), static_cast<float>(a.y + (t0 + h) * vy)};
    out = nestbridgedrawdistance(p, ref) <= nestbridgedrawdistance(q, ref) ? p : q;
    return true;
}

// Direction of entity e at p: a line's own, an arc's from its centre out through p.
double directionat(const entityrecord& e, vector2 p) {
    if (pipe::isline(e)) return pipe::fold(std::atan2(e.y2 - e.y1, e.x2 - e.x1));
    return pipe::fold(std::atan2(p.y - e.yc, p.x - e.xc));
}

double nestbridgedrawalongentity(const entityrecord& e, vector2 p) {
    if (pipe::isline(e)) return std::hypot(p.x - e.x1, p.y - e.y1);
    // The sweep from the arc's start to p in its own running direction, brought into 0 to 2 pi.
    // With arcdir -1, a point a quarter turn anticlockwise from the start gives -90, then 270
    // degrees. A point a hair before the start therefore measures almost a full turn, not a small
    // negative distance.
    double a = pipe::arcdir(e) * (std::atan2(p.y - e.yc, p.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc));
    while (a < 0) a += 2 * M_PI;
    while (a >= 2 * M_PI) a -= 2 * M_PI;
    return pipe::radiusof(e) * a;
}

// A process number outside the table, or a table colour of 0, falls back to the caller's colour.
int16_t processpen(int16_t otherwise) {
    const int16_t p = nc.currentprocess;
    if (p >= 1 && p <= processtablesize && nc.processcolour[static_cast<std::size_t>(p)] != 0) return nc.processcolour[static_cast<std::size_t>(p)];
    return otherwise;
}

// The contour of entity e: its first and last entity, whether it closes, and how many entities
// it has; every walk is bounded by the entity count.
struct contour {
    int16_t first = 0, last = 0, count = 0;
    bool closed = false;
};

// Expects e to be a valid entity. In a linked ring the backward walk stops on meeting e again, so
// first is the entity after e and last is e itself: for 3-4-5-3 started at 3, first is 4, last 3
// and count 3.
contour contourof(int16_t e) {
    const drawingrecord& d = core.DWG1;
    contour c;
    c.first = c.last = e;
    for (int steps = 0; steps < d.NLS; ++steps) {
        const int16_t p = d.entities[c.first].prev;
        if (!entityinuse(p) || p == e) break;
        c.first = p;
    }
    c.last = c.first;
    c.count = 1;
    for (int steps = 0; steps < d.NLS; ++steps) {
        const int16_t n = d.entities[c.last].next;
        if (!entityinuse(n) || n == c.first) break;
        c.last = n;
        ++c.count;
    }
    const entityrecord &f = d.entities[c.first], &l = d.entities[c.last];
    // Closure is judged by the distance between the two outer ends, not by the links, so a chain
    // whose ends touch counts as closed even if its last entity has no next.
    c.closed = std::hypot(l.x2 - f.x1, l.y2 - f.y1) < std::max(core.gaptolerance, core.tolerance);
    return c;
}

// Going back from the first entity wraps to the last on a closed contour and gives 0 on an open
// one, which callers take as the end of the walk. A closed contour of one entity steps onto
// itself.
int16_t stepback(const contour& c, int16_t n) {
    const int16_t p = core.DWG1.entities[n].prev;
    if (entityinuse(p) && n != c.first) return p;
    return c.closed ? c.last : 0;
}

int16_t stepforward(const contour& c, int16_t n) {
    const int16_t x = core.DWG1.entities[n].next;
    if (entityinuse(x) && n != c.last) return x;
    return c.closed ? c.first : 0;
}

// Needs core.preg to hold the vector from bridgepoint1 to the far end; showbridge sets it.
void previewjoin() {
    const drawingrecord& d = core.DWG1;
    const vector2 p1 = pth.bridgepoint1;
    const vector2 v = core.preg;
    const double h = settings.bridgewidth / 2;
    const double a = pipe::fold(std::atan2(v.y, v.x) + M_PI / 2);
    // Half the width, square to the bridge on its left. For width 4 and a vector of (10,0) this is
    // (0,2), so side A runs 2 above the axis and side B 2 below.
    const vector2 off{static_cast<float>(h * std::cos(a)), static_cast<float>(h * std::sin(a))};
    vector2 sides[2][2];  // [A, B][start, end]
    for (int s = 0; s < 2; ++s) {
        const float k = s == 0 ? 1.0f : -1.0f;
        vector2 from{p1.x + k * off.x, p1.y + k * off.y};
        vector2 to{from.x + v.x, from.y + v.y};
        vector2 q;
        const vector2 a0 = from, b0 = to;
        // Both trims use the untrimmed line a0-b0, so moving the start does not alter the search
        // for the end. The reference point picks the near crossing of a circle; without a meeting
        // the offset point stays.
        if (entityinuse(pth.bridgeentity1) && meet(d.entities[pth.bridgeentity1], a0, b0, a0, q)) from = q;
        if (entityinuse(pth.bridgeentity2) && meet(d.entities[pth.bridgeentity2], a0, b0, b0, q)) to = q;
        sides[s][0] = from, sides[s][1] = to;
        if (pth.bridgetype == 1 || pth.bridgetype == 2) drawline(from, to, nest.bridgehighlight != 0 ? 12 : nest.bridgepen);
    }
    if (pth.bridgetype == 2) return;
    // The gap in each contour is drawn as a straight chord between the two sides, also where the
    // contour is an arc.
    drawline(sides[0][0], sides[1][0], 0);
    drawline(sides[0][1], sides[1][1], 0);
    if (pth.bridgetype != 4 || pth.bridgeentry <= core.tolerance) return;
    if (pth.sidesign == 0) pth.sidesign = -1;
    const int16_t colour = processpen(12);
    // The entries sit on opposite corners: the start of side B on the first contour and the end of
    // side A on the second.
    const struct {
        vector2 at;
        int16_t entity;
    } entries[2] = {{sides[1][0], pth.bridgeentity1}, {sides[0][1], pth.bridgeentity2}};
    for (const auto& en : entries) {
        if (!entityinuse(en.entity)) continue;
        // The quarter turn is taken from directionat, so an entry stands square to a line but runs
        // tangent to an arc. With sidesign -1 and a line at 0 degrees it points to 90 degrees.
        const double t = directionat(d.entities[en.entity], en.at) - pth.sidesign * M_PI / 2;
        drawline(en.at, {static_cast<float>(en.at.x + pth.bridgeentry * std::cos(t)), static_cast<float>(en.at.y + pth.bridgeentry * std::sin(t))},
                 colour);
    }
}

void previewtab() {
    const drawingrecord& d = core.DWG1;
    if (settings.bridgewidth < core.tolerance) return;
    vector2 sp, ep;
    int16_t se = 0, ee = 0;
    const bool found = tabends(settings.bridgewidth, sp, se, ep, ee);
    int16_t colour = 0;
    if (nest.bridgehighlight != 0) colour = 12;
    else if (pth.bridgetype == 5 && isrouter(settings.currentcontrol)) colour = 10;
    // Cleared before the result is tested, so a highlight lasts for one preview even when no tab
    // ends are found.
    nest.bridgehighlight = 0;
    if (!found) return;
    // drawchainpart hands its colour straight to drawentity, so penof has to be applied here.
    drawchainpart(sp, se, ep, ee, penof(colour));
    if (pth.bridgetype != 6 || pth.bridgeentry <= core.tolerance) return;
    const entityrecord& e = d.entities[ee];
    double t = 0;
    if (pipe::isline(e)) {
        if (pth.sidesign == 0) pth.sidesign = -1;
        t = std::atan2(e.y2 - e.y1, e.x2 - e.x1) - pth.sidesign * M_PI / 2;
    } else {
        // On an arc the entry heads for the centre, and sidesign plays no part.
        t = std::atan2(e.yc - ep.y, e.xc - ep.x);
    }
    const int16_t entry = nc.currentprocess > 0 ? processpen(isrouter(settings.currentcontrol) ? 10 : 12) : (isrouter(settings.currentcontrol) ? 10 : 12);
    drawline(ep, {static_cast<float>(ep.x + pth.bridgeentry * std::cos(t)), static_cast<float>(ep.y + pth.bridgeentry * std::sin(t))}, entry);
}

}  // namespace

// The pen position, vector, pen number, bridge ends and work entity are unchanged for the caller.
// The highlight is used up, and core.statusflag keeps whatever tabends left in it.
void previewbridge() {
    const vector2 keptpen = core.penpos, keptpreg = core.preg;
    const int16_t keptcolour = gfx.pennumber;
    const int16_t e1 = pth.bridgeentity1, e2 = pth.bridgeentity2;
    const vector2 b1 = pth.bridgepoint1, b2 = pth.bridgepoint2;
    const entityrecord keptwork = core.workentity;
    if (pth.bridgetype >= 1 && pth.bridgetype <= 4) previewjoin();
    else if (pth.bridgetype == 5 || pth.bridgetype == 6) previewtab();
    nest.bridgehighlight = 0;
    core.workentity = keptwork;
    pth.bridgeentity1 = e1, pth.bridgeentity2 = e2;
    pth.bridgepoint1 = b1, pth.bridgepoint2 = b2;
    core.penpos = keptpen, core.preg = keptpreg;
    gfx.pennumber = keptcolour;
}

// Rows count from 1. An index out of range returns before bridgeends and leaves core.statusflag as
// it was.
void showbridge(int16_t i) {
    bridgelistrecord& l = nest.bridgelist;
    if (i < 1 || i > l.count) return;
    bridgeends(i);
    // A row whose ends cannot be worked out is not drawn where its points no longer are.
    if (core.statusflag != 0) return;
    const bridgerow& r = l.rows[static_cast<std::size_t>(i)];
    pth.bridgeentity1 = r.entity1;
    pth.bridgeentity2 = r.entity2;
    nest.bridgepen = settings.pencolours[15];
    core.penpos = pth.bridgepoint1;
    // For one-ended types bridgepoint2 is zero here, so the vector has no meaning; previewtab does
    // not read it.
    core.preg = {pth.bridgepoint2.x - pth.bridgepoint1.x, pth.bridgepoint2.y - pth.bridgepoint1.y};
    previewbridge();
}

void makebridges() {
    for (int16_t i = 1; i <= nest.bridgelist.count && i <= bridgelistcapacity; ++i) {
        showbridge(i);
        // A row that could not be drawn leaves the flag set; clearing it keeps that failure from
        // outliving its row.
        core.statusflag = 0;
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

bool tabends(float width, vector2& startpoint, int16_t& startentity, vector2& endpoint, int16_t& endentity) {
    const drawingrecord& d = core.DWG1;
    startentity = endentity = 0;
    // Failure is assumed first, so every early return reports it; the flag is cleared just before
    // success. A failed forward walk leaves the start outputs already filled, so callers must test
    // the result.
    core.statusflag = 1;
    const int16_t e = pth.bridgeentity1;
    if (settings.bridgewidth < core.tolerance || width < core.tolerance) return false;
    if (!entityinuse(e) || !pipe::isprofile(d.entities[e])) return false;
    const entityrecord& r = d.entities[e];
    if (r.kind == 2 && pipe::isfullcircle(r) && 2 * M_PI * pipe::radiusof(r) < width) return false;
    const contour c = contourof(e);
    const vector2 p = pth.bridgepoint1;
    double around = 0;
    for (int16_t n = c.first, k = 0; n != 0 && k < c.count; n = stepforward(c, n), ++k) around += pipe::lengthof(d.entities[n]);
    // On a closed contour shorter than the width the two halves would overlap.
    if (c.closed && around < width) return false;
    // Each walk passes every entity of the contour at most once: a contour shorter than the
    // tab, or one of zero-length entities, has no tab ends.
    double left = width / 2.0, before = nestbridgedrawalongentity(r, p);
    int16_t n = e;
    // With width 10, p 3 along its entity and a previous entity 8 long, 5 is left, 3 is used up,
    // and the start falls at 8 - 2 = 6 along the previous one.
    for (int steps = 0; left >= before; ++steps) {
        left -= before;
        n = stepback(c, n);
        if (n == 0 || steps >= c.count) return false;
        before = pipe::lengthof(d.entities[n]);
    }
    startpoint = pipe::pointalongentity(d.entities[n], before - left);
    startentity = n;
    left = width / 2.0;
    double at = nestbridgedrawalongentity(r, p), length = pipe::lengthof(r);
    n = e;
    // Mirror of the walk back, restarted from the entity under p. With p 3 along an entity of
    // length 4 and 5 to go, 1 is used up and the end falls 4 along the next.
    for (int steps = 0; at + left >= length; ++steps) {
        left -= length - at;
        n = stepforward(c, n);
        if (n == 0 || steps >= c.count) return false;
        at = 0;
        length = pipe::lengthof(d.entities[n]);
    }
    endpoint = pipe::pointalongentity(d.entities[n], at + left);
    endentity = n;
    core.statusflag = 0;
    return true;
}

void drawchainpart(vector2 startpoint, int16_t startentity, vector2 endpoint, int16_t endentity, int16_t colour) {
    const drawingrecord& d = core.DWG1;
    if (!entityinuse(startentity)) return;
    const contour c = contourof(startentity);
    int16_t n = startentity;
    for (int steps = 0; entityinuse(n) && steps <= c.count; ++steps) {
        entityrecord e = d.entities[n];
        // A line takes the exact start point, but an arc keeps its own start when the two are
        // within ten pixels.
        if (n == startentity && (pipe::isline(e) || nestbridgedrawdistance(startpoint, {e.x1, e.y1}) > 10 * nestbridgedrawpixelsize())) e.x1 = startpoint.x, e.y1 = startpoint.y;
        if (n == endentity) e.x2 = endpoint.x, e.y2 = endpoint.y;
        // The ends of the copy have moved, so geometry worked out for the old ends must not be
        // reused.
        e.geomvalid = 0;
        core.workentity = e;
        drawentity(colour);
        // When the stretch begins and ends on one entity, both ends of the same copy are moved and
        // it is drawn once.
        if (n == endentity) break;
        n = stepforward(c, n);
    }
}

}  // namespace cnc
