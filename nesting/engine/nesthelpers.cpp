// Small helpers of the nesting engine: whether a point lies in a cut-list part, the crossing
// list's order, a pick on a rapid, whether the hole list stays, and the nested counts.
#include <cmath>
#include <utility>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// Zero counts as a sign of its own, so a line with just one end exactly on the ray passes the sign
// test in pointinpart and counts as crossed.
int nesthelperssignof(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The angle a (radians) lies on the sweep of arc e.
bool onsweep(const entityrecord& e, double a) {
    // A negative kind has its ends swapped, so the sweep is measured in one sense for both kinds.
    // Adding two full turns before fmod keeps the argument positive. Example: an arc from 350 to
    // 10 degrees has a sweep of 20, and an angle of 5 lies 15 past the start, so it is on the arc.
    const double twopi = 2 * 3.14159265358979323846;
    double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    if (e.kind < 0) std::swap(a0, a1);
    // Ends this close are read as a full circle; the sweep worked out below could come out near
    // zero for them.
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance) return true;
    const double sweep = std::fmod(a1 - a0 + 2 * twopi, twopi);
    return std::fmod(a - a0 + 2 * twopi, twopi) <= sweep + 1e-6;
}

// A crossing at the height of the point itself counts as below. The first crossing on a side
// replaces the nearest value outright: pointinpart starts both at the point's own y, which would
// win every min or max.
void nesthelpersaddcrossing(float y) {
    const float py = core.testpoint.y;
    if (y > py) {
        eng.nearestabove = eng.crossabove == 0 ? y : std::min(eng.nearestabove, y);
        ++eng.crossabove;
    } else {
        eng.nearestbelow = eng.crossbelow == 0 ? y : std::max(eng.nearestbelow, y);
        ++eng.crossbelow;
    }
}

}  // namespace

void pointinpart() { pointinpart(eng.curpart); }

// A vertical ray through testpoint is cut with each line and arc of the part, and the crossings
// above and below are counted. Example: a ring spans 0 to 10 with a hole from 4 to 6. A point at 5
// has two crossings each way and is outside; a point at 2 has three above and one below and is in
// the material. A part number out of range leaves the answer 0 and both counts 0.
void pointinpart(int16_t p) {
    core.answerflag = 0;
    eng.crossabove = eng.crossbelow = 0;
    const float x = core.testpoint.x, y = core.testpoint.y;
    eng.nearestabove = eng.nearestbelow = y;
    eng.crossingx = x;
    const parttablerecord& t = model().parttable;
    if (p < 1 || p > eng.partcount || !t.valid(p)) return;
    const int first = t.dwgfirst[row(p)], last = t.dwglast[row(p)];
    // Holes count like the outer contour: a point in a ring's hole crosses the outline twice
    // on each side and is outside.
    for (int i = first; i >= 1 && i <= last && i <= core.DWG2.NLS; ++i) {
        const entityrecord& e = core.DWG2.entities[i];
        if (e.kind == 1) {
            if (std::fabs(e.x1 - e.x2) < core.tolerance) continue;
            if (nesthelperssignof(e.x1 - x) == nesthelperssignof(e.x2 - x)) continue;
            // The sign test above puts x between the ends, so the fraction lies in 0 to 1. A line
            // from (0, 0) to (10, 20) at x = 4 is crossed at 8.
            const float cy = std::fabs(e.y2 - e.y1) < core.tolerance ? e.y1 : e.y1 + std::fabs((x - e.x1) / (e.x2 - e.x1)) * (e.y2 - e.y1);
            nesthelpersaddcrossing(cy);
        } else if (e.kind == 2 || e.kind == -2) {
            const float r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            // A ray that only touches the side of the circle is left out; both roots would fall on
            // the same y and count twice.
            if (!(e.xc - r <= x && x <= e.xc + r && std::fabs(x - e.xc) < r)) continue;
            const float h = std::sqrt(std::fabs(r * r - (x - e.xc) * (x - e.xc)));
            for (const float cy : {e.yc + h, e.yc - h})
                if (onsweep(e, std::atan2(cy - e.yc, x - e.xc))) nesthelpersaddcrossing(cy);
        }
    }
    if (eng.crossabove > 0 && eng.crossbelow > 0 && ((eng.crossabove % 2) == 1 || (eng.crossbelow % 2) == 1)) core.answerflag = 1;
}

// Ascending by y, entries 1 to n; entry 0 is not used. The gap halves each round (7 entries: 3,
// then 1), and each pass shortens the next to just before its last swap. The round with gap 1 is a
// complete bubble sort, so the final order does not depend on the earlier rounds.
void sortcrossings() {
    std::vector<enginestate::crossing>& c = eng.crossings;
    const int n = std::min<int>(eng.crossingcount, static_cast<int>(c.size()) - 1);
    if (n < 2) return;
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        int limit = n - gap;
        while (limit > 0) {
            int lastswap = 0;
            for (int i = 1; i <= limit; ++i)
                if (c[row(i)].y > c[row(i + gap)].y) {
                    std::swap(c[row(i)], c[row(i + gap)]);
                    lastswap = i;
                }
            limit = lastswap - 1;
        }
    }
}

// The rapid runs from penpos along rapidvector, and testpoint hits it within 2.5 text heights.
// Example: a rapid from (0, 0) by (10, 0) and a point (4, 3) give a cross product of 30, a
// distance of 3 and the foot (4, 0).
void hitrapid() {
    core.answerflag = 0;
    const vector2 a = core.penpos, v = eng.rapidvector;
    const double l = std::hypot(v.x, v.y);
    if (l < core.tolerance) return;
    const double reach = 2.5 * core.textheight;
    const vector2 b{a.x + v.x, a.y + v.y};
    const vector2 p = core.testpoint;
    const double cross = v.x * (p.y - b.y) - v.y * (p.x - b.x);
    const double d = std::fabs(cross) / l;
    if (d > reach) return;
    // Towards the line: against the side the cross product gives.
    const double s = cross > 0 ? 1 : -1;
    eng.rapidfoot = {static_cast<float>(p.x + s * d * v.y / l), static_cast<float>(p.y - s * d * v.x / l)};
    // The distance above is to the endless line; this box, grown by the reach, limits the hit to
    // the rapid's own length.
    const double xmin = std::min(a.x, b.x) - reach, xmax = std::max(a.x, b.x) + reach;
    const double ymin = std::min(a.y, b.y) - reach, ymax = std::max(a.y, b.y) + reach;
    if (p.x >= xmin && p.x <= xmax && p.y >= ymin && p.y <= ymax) {
        core.answerflag = 1;
        if (core.noplot == 0) {
            const vector2 kept = core.penpos;
            core.penpos = p;
            enghooks().hilite();
            core.penpos = kept;
        }
    } else {
        core.indexreg = 0;
    }
}

bool checkholereuse() {
    const parttablerecord& t = model().parttable;
    const int p = eng.curpart;
    const float platearea = model().curnest.areacut;
    const int first = placedcount() >= 1 ? core.nestarrays.partno[1] : 0;
    const auto area = [&t](int q) { return t.valid(q) ? t.netarea[row(q)] : 0.0f; };
    // A small part on a plate ruled by one big part: with areacut 1000, the first placed part must
    // exceed 500 and this one stay under 50. Such a part is compared with the remembered
    // smallpart, and a match returns without touching previouspart.
    if (eng.partcount > 10 && placedcount() > 5 && platearea > core.tolerance && area(first) > platearea / 2 &&
        model().curnest.utilization > 50 && model().trimsettings.trimtype == 0 && area(p) < 0.05f * platearea) {
        if (checkpartalike(eng.smallpart != 0 ? eng.smallpart : eng.previouspart, 20)) {
            if (eng.smallpart == 0) eng.smallpart = static_cast<int16_t>(p);
            return true;
        }
        eng.smallpart = 0;
    }
    const bool reuse = checkpartalike(eng.previouspart, 2) || checkpartalike(eng.previouspart, 30);
    // Setting the count to 0 is enough to drop the list; addhole then writes from entry 1 again.
    if (!reuse) eng.holecount = 0;
    eng.previouspart = static_cast<int16_t>(p);
    return reuse;
}

void countnestedparts() {
    // The current plate is counted from the live placements, so its stored copy is skipped in the
    // loop and not added twice.
    int total = placedcount();
    if (model().nplates >= 2)
        for (int k = 1; k <= model().nplates && k < static_cast<int>(model().nestarray.size()); ++k)
            if (k != model().curplate) total += model().nestarray[row(k)].placed.nplaced;
    eng.nestedtotal = static_cast<int16_t>(std::min(total, 32767));
}

void totalnestedparts() {
    int total = 0;
    const parttablerecord& t = model().parttable;
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p) total += t.nnested[row(p)];
    // The sum is made in int and capped, since a larger total would not fit the 16-bit field.
    eng.partstotal = static_cast<int16_t>(std::min(total, 32767));
}

}  // namespace cnc
