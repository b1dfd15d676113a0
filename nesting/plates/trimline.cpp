// The trim line of the current plate built from its placements: started at the plate's left
// side, widened by one clearance box per placement, merged and kept off narrow remnant strips,
// then fitted to the plate outline and the used area left of it measured.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/neststartup.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/nestundo.h"
#include "nesting/plates/plates.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/nestbridges.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::at;

nestrecord& cur() { return nest.curnest; }

// A type 2 line is one upright, so addpoint takes no third point for it.
int16_t pointlimit() { return nest.trimsettings.trimtype == 2 ? 2 : trimcapacity; }

// Points count from 1, so the arrays need one entry more than trimcapacity. Code that writes
// points by index relies on this having run.
void makeroom() {
    nestrecord& c = cur();
    if (c.trimx.size() < at(trimcapacity) + 1) c.trimx.resize(at(trimcapacity) + 1, 0);
    if (c.trimy.size() < at(trimcapacity) + 1) c.trimy.resize(at(trimcapacity) + 1, 0);
    c.ntrim = std::clamp<int16_t>(c.ntrim, 0, trimcapacity);
}

void addpoint(float x, float y) {
    nestrecord& c = cur();
    // A point past the limit is dropped without a message and the line keeps what it has.
    if (c.ntrim >= pointlimit()) return;
    ++c.ntrim;
    c.trimx[at(c.ntrim)] = x;
    c.trimy[at(c.ntrim)] = y;
}

// Opens room for `count` points at index m.
void insertat(int m, int count) {
    nestrecord& c = cur();
    // Moved from the top down, so no point is overwritten before it has been copied. The caller
    // checks that ntrim + count fits and fills the opened places, which still hold old values.
    for (int k = c.ntrim; k >= m; --k) {
        c.trimx[at(k + count)] = c.trimx[at(k)];
        c.trimy[at(k + count)] = c.trimy[at(k)];
    }
    c.ntrim = static_cast<int16_t>(c.ntrim + count);
}

// Drops a point whose x is within 0.1 of the last one kept, which lets the band below run on
// through it: (500,0), (500,300), (800,700), (0,1500) becomes (500,0), (800,700), (0,1500). The
// last point stays whatever its x, because it holds the line's top.
void mergepoints() {
    nestrecord& c = cur();
    if (c.ntrim <= 2) return;
    int kept = 1;
    for (int m = 2; m <= c.ntrim; ++m) {
        if (std::fabs(c.trimx[at(m)] - c.trimx[at(kept)]) >= 0.1f || m == c.ntrim) {
            ++kept;
            c.trimx[at(kept)] = c.trimx[at(m)];
            c.trimy[at(kept)] = c.trimy[at(m)];
        }
    }
    c.ntrim = static_cast<int16_t>(kept);
}

// No step or end band of the line lower than the minimum remnant width.
void minimumwidthrule() {
    nestrecord& c = cur();
    const float mw = nest.trimsettings.minremnantwidth;
    const int n = c.ntrim;
    // Without a minimum width, or with a single band, there is nothing to widen.
    if (mw < core.tolerance || n < 3) return;
    std::vector<float>& x = c.trimx;
    const std::vector<float>& y = c.trimy;
    // A first band that is too low is joined with the one above at the larger x, so the parts
    // beside both stay left of the line.
    if (std::fabs(y[2] - y[1]) < mw) x[1] = x[2] = std::max(x[1], x[2]);
    if (std::fabs(y[at(n)] - y[at(n - 1)]) < mw) x[at(n - 1)] = x[at(n)] = std::max(x[at(n - 1)], x[at(n)]);
    for (int m = 2; m <= n - 1; ++m) {
        if (std::fabs(y[at(m + 1)] - y[at(m)]) >= mw) continue;
        // A band too low is moved right to a neighbour and not left, since parts may reach up to
        // it. With neighbours at 800 and 500, a band at 300 goes to 500, the nearer of the two; a
        // band that sticks out past both stays.
        const float a = x[at(m - 1)], b = x[at(m)], c3 = x[at(m + 1)];
        if (m == n - 1) x[at(m)] = std::max(a, b);
        else if (b < a && b < c3) x[at(m)] = std::min(a, c3);
        else if (b < a) x[at(m)] = a;
        else if (b < c3) x[at(m)] = c3;
    }
    // The loop may have moved the last band, so the end point is brought level with it again.
    if (y[at(n)] - y[at(n - 1)] < mw) x[at(n)] = x[at(n - 1)];
}

int16_t trimlineoutlineentities() {
    const int16_t n = std::min<int16_t>(nest.platelastentity, core.DWG1.NLS);
    return std::min<int16_t>(n, static_cast<int16_t>(core.DWG1.entities.capacity()));
}

bool meets(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by) < core.endtolerance; }

void reverseentity(entityrecord& e) {
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
    // Swapping the ends alone would send the arc round the other side of its circle; turning the
    // sign of kind as well keeps the same curve.
    if (isarc(e)) e.kind = static_cast<int16_t>(-e.kind);
    e.geomvalid = 0;
}

// ---------------------------------------------------------------- area of a contour

void arcangles(const entityrecord& e, vector2 from, vector2 to, double& a1, double& a2) {
    a1 = std::atan2(from.y - e.yc, from.x - e.xc);
    a2 = std::atan2(to.y - e.yc, to.x - e.xc);
    // Puts a2 ahead of a1 in the arc's own direction. From 170 to -170 degrees with a positive
    // kind, a2 becomes 190 and the sweep 20, not -340.
    if (e.kind > 0) {
        if (a2 <= a1) a2 += 2 * core.pi;
    } else if (a2 >= a1) {
        a2 -= 2 * core.pi;
    }
}

// The share of one segment of a contour in its signed area.
double segmentarea(const entityrecord& e, vector2 from, vector2 to) {
    // The shares are half of x dy - y dx and add up to an area only round a closed contour,
    // positive when it runs counter-clockwise. From and to may lie inside the entity, so one cut
    // by the trim line can be measured in part.
    if (std::hypot(to.x - from.x, to.y - from.y) <= core.tolerance) return 0;
    if (!isarc(e)) return (static_cast<double>(from.x) * (to.y - from.y) - static_cast<double>(from.y) * (to.x - from.x)) / 2;
    double a1 = 0, a2 = 0;
    arcangles(e, from, to, a1, a2);
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    return (r * r * (a2 - a1) + r * (e.xc * (std::sin(a2) - std::sin(a1)) - e.yc * (std::cos(a2) - std::cos(a1)))) / 2;
}

double lineshare(float x1, float y1, float x2, float y2) {
    return (static_cast<double>(x1) * (y2 - y1) - static_cast<double>(y1) * (x2 - x1)) / 2;
}

// A whole entity's share; an arc whose ends meet is a full turn.
double entityarea(const entityrecord& e) {
    if (!isarc(e)) return lineshare(e.x1, e.y1, e.x2, e.y2);
    // Ends that meet would count as no length in segmentarea and give 0. Over a full turn the
    // centre drops out, leaving the circle's area with the sign of its direction.
    if (meets(e.x1, e.y1, e.x2, e.y2)) {
        const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        return (e.kind > 0 ? 1 : -1) * core.pi * r * r;
    }
    return segmentarea(e, {e.x1, e.y1}, {e.x2, e.y2});
}

// The outline entities 1..n as one chain by their ends; the order found, false when they do not
// close into one chain of two or more entities.
bool chainbygeometry(std::vector<int16_t>& order) {
    const int16_t n = trimlineoutlineentities();
    order.clear();
    if (n < 1) return false;
    drawingrecord& d = core.DWG1;
    std::vector<char> taken(at(n) + 1, 0);
    // Entity 1 keeps its direction and sets that of the whole chain; others are turned round in
    // DWG1 itself where their end meets the tail, so a call can change the drawing.
    order.push_back(1);
    taken[1] = 1;
    for (int step = 1; step < n; ++step) {
        const entityrecord& tail = d.entities[order.back()];
        int16_t found = 0;
        for (int16_t i = 1; i <= n && found == 0; ++i) {
            if (taken[at(i)] != 0) continue;
            entityrecord& e = d.entities[i];
            if (meets(e.x1, e.y1, tail.x2, tail.y2)) found = i;
            else if (meets(e.x2, e.y2, tail.x2, tail.y2)) reverseentity(e), found = i;
        }
        // With nothing left that meets the tail the search ends, and order holds the entities
        // chained so far.
        if (found == 0) break;
        taken[at(found)] = 1;
        order.push_back(found);
    }
    return order.size() >= 2;
}

// The ring is stored as an open list: prev of the first and next of the last are 0. ringfrom
// closes it again by comparing the end points.
void linkorder(const std::vector<int16_t>& order) {
    drawingrecord& d = core.DWG1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        entityrecord& e = d.entities[order[k]];
        e.prev = k == 0 ? 0 : order[k - 1];
        e.next = k + 1 == order.size() ? 0 : order[k + 1];
    }
}

// The start of the Contoured line on an irregular plate: the outline's left side, bottom up.
void startatleftside() {
    nestrecord& c = cur();
    c.ntrim = 0;
    drawingrecord& d = core.DWG1;
    const int16_t n = trimlineoutlineentities();
    // Old links go first, since the chain is built anew from the end points.
    for (int16_t i = 1; i <= n; ++i) d.entities[i].path = d.entities[i].prev = d.entities[i].next = 0;
    std::vector<int16_t> order;
    const bool chained = chainbygeometry(order);
    lockplateoutline();
    if (!chained) {
        freeplateoutline();
        return;
    }
    double area = 0;
    for (int16_t e : order) area += entityarea(d.entities[e]);
    if (area < 0) {
        // Counter-clockwise, so the bottom edge runs left to right.
        std::reverse(order.begin(), order.end());
        // Turning the order alone would leave each entity running against its neighbours, so every
        // one is reversed too.
        for (int16_t e : order) reverseentity(d.entities[e]);
    }
    linkorder(order);
    int16_t first = order.front(), last = order.back();
    int16_t best = first;
    float bx = d.entities[first].x1, by = d.entities[first].y1;
    int16_t e = first;
    for (std::size_t steps = 0; steps < order.size() && e != 0; ++steps) {
        const entityrecord& r = d.entities[e];
        // Looks for the bottom left corner, with a slack of 1 in both directions: from a best of
        // (0,5), a start at (0.5,0) takes over.
        if (r.x1 < bx + 1 && r.y1 < by + 1) best = e, bx = r.x1, by = r.y1;
        e = r.next;
    }
    rotatechainstart(best, first, last);
    const float w = nest.nestingwidth;
    // After the rotation the last entity ends in the bottom left corner, and going back along prev
    // climbs the left side. On a 3000 by 1500 rectangle this gives (0,0), then (0,1500), where the
    // top is reached and the walk stops.
    addpoint(d.entities[last].x2, d.entities[last].y2);
    e = last;
    for (std::size_t steps = 0; steps < order.size() && e != 0; ++steps) {
        const entityrecord& r = d.entities[e];
        addpoint(r.x1, r.y1);
        if (r.y1 >= w - core.endtolerance) break;
        e = r.prev;
    }
    freeplateoutline();
}

// The outline's chain from entity s round to the entity before it; empty when s is not on a
// closed chain.
std::vector<int16_t> ringfrom(int16_t s) {
    const int16_t n = trimlineoutlineentities();
    std::vector<int16_t> ring;
    if (s < 1 || s > n) return ring;
    const drawingrecord& d = core.DWG1;
    int16_t head = s;
    // Goes back to the head of the list; the bound ends the walk should the links themselves form
    // a ring.
    for (int steps = 0; steps < n && d.entities[head].prev != 0; ++steps) head = d.entities[head].prev;
    std::vector<int16_t> chain;
    for (int16_t e = head; e != 0 && static_cast<int>(chain.size()) < n; e = d.entities[e].next) chain.push_back(e);
    const auto where = std::find(chain.begin(), chain.end(), s);
    if (chain.size() < 2 || where == chain.end()) return ring;
    const entityrecord &a = d.entities[chain.back()], &b = d.entities[chain.front()];
    // The links do not show whether the outline is closed, so the last end is compared with the
    // first start.
    if (!meets(a.x2, a.y2, b.x1, b.y1)) return ring;
    // The list is turned so that s leads: chain 1, 2, 3, 4 with s = 3 gives 3, 4, 1, 2.
    ring.assign(where, chain.end());
    ring.insert(ring.end(), chain.begin(), where);
    return ring;
}

// The area of the plate left of the line: up the line, round the outline from the exit back to
// the entry.
double usedarea() {
    const nestrecord& c = cur();
    const int16_t entry = platesroom.trimentry, leave = platesroom.trimexit;
    std::vector<int16_t> ring = ringfrom(leave);
    if (ring.empty()) {
        // An outline loaded without its chain links is chained by its ends.
        std::vector<int16_t> order;
        // Chaining changes links and directions but not entity numbers, so entry and leave still
        // name the same entities.
        if (chainbygeometry(order)) {
            double area = 0;
            for (int16_t e : order) area += entityarea(core.DWG1.entities[e]);
            if (area < 0) {
                std::reverse(order.begin(), order.end());
                for (int16_t e : order) reverseentity(core.DWG1.entities[e]);
            }
            linkorder(order);
            ring = ringfrom(leave);
        }
    }
    lockplateoutline();
    if (ring.empty() || std::find(ring.begin(), ring.end(), entry) == ring.end()) {
        freeplateoutline();
        return 0;
    }
    const drawingrecord& d = core.DWG1;
    const int n = c.ntrim;
    double sum = 0;
    // On a 3000 by 1500 plate with an upright line at x = 1000, the line gives 750000, the top
    // edge back to x = 0 another 750000, and the left and bottom edges 0: together 1500000, which
    // is 1000 by 1500.
    for (int m = 1; m < n; ++m) {
        sum += lineshare(c.trimx[at(m)], c.trimy[at(m)], c.trimx[at(m)], c.trimy[at(m + 1)]);
        sum += lineshare(c.trimx[at(m)], c.trimy[at(m + 1)], c.trimx[at(m + 1)], c.trimy[at(m + 1)]);
    }
    const vector2 first{c.trimx[1], c.trimy[1]}, last{c.trimx[at(n)], c.trimy[at(n)]};
    for (int16_t e : ring) {
        const entityrecord& r = d.entities[e];
        if (e == leave && e == entry) break;
        if (e == leave) {
            // The exit entity counts from the line's last point on and the entry entity up to its
            // first point, which closes the contour.
            sum += segmentarea(r, last, {r.x2, r.y2});
        } else if (e == entry) {
            sum += segmentarea(r, {r.x1, r.y1}, first);
            break;
        } else {
            sum += entityarea(r);
        }
    }
    freeplateoutline();
    return std::fabs(sum);
}

void trimmessage() {
    // One message per line: the flag stays set until inittrimline starts the next one.
    if (platesroom.trimoverflow != 0) return;
    platesroom.trimoverflow = 1;
    core.qntext = "Trim line has too many points: a part is left out of it";
    qn(4);
}

}  // namespace

void lockplateoutline() {
    const int16_t n = trimlineoutlineentities();
    for (int16_t i = 1; i <= n; ++i) core.DWG1.entities[i].path = -1;
}

// The path is set to 0, not to what it was before lockplateoutline, so a path number on an outline
// entity does not survive the pair.
void freeplateoutline() {
    const int16_t n = trimlineoutlineentities();
    for (int16_t i = 1; i <= n; ++i) core.DWG1.entities[i].path = 0;
}

void rotatechainstart(int16_t e, int16_t& first, int16_t& last) {
    drawingrecord& d = core.DWG1;
    const int capacity = d.entities.capacity();
    const auto valid = [&](int16_t k) { return k >= 1 && k <= capacity; };
    if (!valid(e) || !valid(first) || !valid(last) || e == first) return;
    // The ring is closed first and then cut before e, so that prev of e is right even where e's
    // neighbour is across the old opening. Chain 1, 2, 3, 4 with e = 3 becomes 3, 4, 1, 2, and
    // first and last are handed back as 3 and 2.
    d.entities[last].next = first;
    d.entities[first].prev = last;
    first = e;
    last = d.entities[e].prev;
    if (valid(last)) d.entities[last].next = 0;
    d.entities[e].prev = 0;
}

void inittrimline() {
    platesroom.trimoverflow = 0;
    if (nest.trimsettings.trimtype == 0) return;
    makeroom();
    nestrecord& c = cur();
    c.ntrim = 0;
    addpoint(0, 0);
    addpoint(0, nest.nestingwidth);
    // The upright line at x = 0 serves the other plates and type 2; for an irregular plate
    // startatleftside clears it and begins again.
    if (nest.irregular == 0 || core.DWG1.NLS == 0 || nest.trimsettings.trimtype == 2) return;
    startatleftside();
}

void getpartbox() {
    const int16_t k = cur().curpart;
    // Part 0 starts the line afresh, and each later part widens it, so the line depends on a call
    // with 0 before the placements.
    if (k == 0) {
        inittrimline();
        return;
    }
    const nestplacementarrays& a = core.nestarrays;
    if (nest.trimsettings.trimtype == 0 || k < 1 || k > a.nplaced || !a.xmin.valid(k)) return;
    makeroom();
    const float cl = nest.trimsettings.trimclearance, mr = nest.trimsettings.minremnantwidth;
    const float l = nest.nestinglength, w = nest.nestingwidth;
    std::array<float, 4> b{a.xmin[k] - cl, a.ymin[k] - cl, a.xmax[k] + cl, a.ymax[k] + cl};
    for (float& v : b) v = std::max(v, 0.0f);
    // No remnant strip narrower than the minimum is left at the plate's end.
    if (b[0] > l - mr) b[0] = l;
    if (b[1] > w) b[1] = w;
    if (b[2] > l - mr) b[2] = l;
    if (b[3] > w) b[3] = w;
    // The box reaches addboxtotrimline through platesroom. Its left edge plays no part there, as
    // everything left of a placement counts as used.
    platesroom.trimbox = b;
    addboxtotrimline();
}

void addboxtotrimline() {
    nestrecord& c = cur();
    std::vector<float>&x = c.trimx, &y = c.trimy;
    const float miny = platesroom.trimbox[1], maxx = platesroom.trimbox[2], maxy = platesroom.trimbox[3];
    if (nest.trimsettings.trimtype == 0 || c.ntrim < 1) return;
    makeroom();
    if (nest.trimsettings.trimtype == 2) {
        // An upright line moves right to the farthest box and does not go back.
        if (c.ntrim >= 2 && x[1] < maxx) x[1] = x[2] = maxx;
        return;
    }
    // i becomes the last point at or below the box's bottom and j the first at or above its top,
    // within 0.1, so the bands i to j - 1 are those the box touches.
    int i = 0, j = 0;
    for (int m = c.ntrim; m >= 1 && i == 0; --m)
        if (y[at(m)] <= miny + 0.1f) i = m;
    for (int m = 1; m <= c.ntrim && j == 0; ++m)
        if (y[at(m)] >= maxy - 0.1f) j = m;
    if (i == 0 || j == 0 || j - i < 1) return;
    // Either branch below adds up to two points, so the room is checked before anything is
    // changed.
    if (c.ntrim + 2 > trimcapacity) {
        trimmessage();
        return;
    }
    if (j - i == 1) {
        if (maxx < x[at(i)]) return;
        const float xi = x[at(i)];
        // The box lies within one band, which is cut in three: (0,0), (0,1500) with a box from 200
        // to 700 reaching 500 becomes (0,0), (500,200), (0,700), (0,1500).
        insertat(j, 2);
        x[at(j)] = maxx, y[at(j)] = miny;
        x[at(j + 1)] = xi, y[at(j + 1)] = maxy;
    } else {
        for (int m = i + 1; m <= j - 1; ++m)
            if (y[at(m)] > miny && y[at(m + 1)] < maxy && x[at(m)] < maxx) x[at(m)] = maxx;
        // The lowest band is cut at the box's bottom and the highest at its top. Line (800,0),
        // (300,600), (0,1500) with a box from 400 to 900 reaching 1000 ends, once merged, as
        // (800,0), (1000,400), (300,900), (0,1500).
        if (maxx > x[at(i)]) {
            insertat(i + 1, 1);
            x[at(i + 1)] = maxx, y[at(i + 1)] = miny;
            // The inserted point pushed the upper end of the box one place up.
            ++j;
        }
        if (maxx > x[at(j - 1)]) {
            const float old = x[at(j - 1)];
            insertat(j, 1);
            x[at(j)] = old, y[at(j)] = maxy;
            x[at(j - 1)] = maxx;
        }
    }
    // Merging first lets the width rule measure whole bands; the rule then sets neighbours to the
    // same x, which the second merge joins.
    mergepoints();
    minimumwidthrule();
    mergepoints();
}

void fittrimtop() {
    nestrecord& c = cur();
    const int n = c.ntrim;
    if (n < 2) return;
    const float xn = c.trimx[at(n)], yn = c.trimy[at(n)], xprev = c.trimx[at(n - 1)];
    const int16_t count = trimlineoutlineentities();
    for (int16_t i = 1; i <= count; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        const float lo = std::min(e.y1, e.y2), hi = std::max(e.y1, e.y2);
        // The entity must lie wholly between the last point and the band before it. Its two ends
        // are all that is used, so an arc counts as its chord.
        if (std::min(e.x1, e.x2) < xn || std::max(e.x1, e.x2) > xprev) continue;
        if (!(yn > lo && yn < hi)) continue;
        if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) <= core.tolerance) continue;
        if (hi - lo <= core.tolerance) return;
        // On an edge from (0,1000) to (500,1500) with the last point at height 1200, x becomes
        // 200.
        c.trimx[at(n)] = e.x1 + (e.x2 - e.x1) * (yn - e.y1) / (e.y2 - e.y1);
        return;
    }
}

void calctrimarea() {
    if (nest.trimsettings.trimtype == 0) return;
    nestrecord& c = cur();
    if (c.ntrim < 2) return;
    bool found = false;
    // Up to four tries to bring the line's top onto the outline. A failed try pulls the last point
    // to x = 0, lets fittrimtop slide it onto a slanted edge and fits again.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        fittrimends();
        findtrimentities();
        fittrimends();
        if (platesroom.trimentry == 0 || platesroom.trimexit == 0) findtrimcrossings();
        core.statusflag = 0;
        // With both ends on one entity, partarea keeps its former value, as it does when no entry
        // is found.
        if (platesroom.trimentry != 0 && platesroom.trimentry == platesroom.trimexit) return;
        if (platesroom.trimexit == 0) {
            c.trimx[at(c.ntrim)] = 0;
            fittrimtop();
            continue;
        }
        found = platesroom.trimentry != 0;
        break;
    }
    if (!found) return;
    // The result is left in core.partarea, and curnest keeps the line as the fits changed it.
    core.partarea = static_cast<float>(usedarea());
}

void recalcplatetotals() {
    nestrecord& c = cur();
    c.partsarea = c.utilization = c.rapid = c.cutlength = c.marklength = 0;
    c.npierces = c.nedgestarts = c.ndrills = c.ntexts = 0;
    const nestplacementarrays& a = core.nestarrays;
    // The totals start from zero above and are built again with one addparttotals call per
    // placement, so a part placed three times counts three times.
    for (int k = 1; k <= a.nplaced && k <= a.partno.capacity(); ++k) addparttotals(1, a.partno[k]);
}

void trimcommand() {
    // Read before the dialog, which may change the type. Switching the trim line off is what calls
    // for new totals; the redraw follows either way.
    const int16_t before = nest.trimsettings.trimtype;
    platecutoffdialog();
    if (before != 0 && nest.trimsettings.trimtype == 0) recalcplatetotals();
    redrawnest();
}

void resetnestlists() {
    sizenestarrays();
    nest.trimsettings.trimtype = 0;
    pth.axecount = 0;
    initbridgelist();
}

}  // namespace cnc
