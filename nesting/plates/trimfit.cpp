// The trim line against an irregular plate's outline: its ends fitted onto the outline, the
// outline entities it starts and ends on, and the remnant's outline built from both.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/registers.h"
#include "graphics/gioroutines.h"
#include "nesting/plates/trimline.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {

namespace {

// Float coordinates of a plate a metre or more long carry a few hundredths of a millimetre of
// rounding after the outline is moved to the origin: points closer than this are one point.
float trimfitnear() { return std::max(core.widetolerance, core.tolerance); }

std::size_t trimfitat(int16_t m) { return static_cast<std::size_t>(m); }

// The outline entities stand first in DWG1, numbered 1 to n. The count is held to the entities
// present and to the array's capacity, so a loop from 1 to n stays inside the array; 0 means there
// is no outline to fit to.
int16_t trimfitoutlineentities() {
    const int16_t n = std::min<int16_t>(nest.platelastentity, core.DWG1.NLS);
    return std::min<int16_t>(n, static_cast<int16_t>(core.DWG1.entities.capacity()));
}

bool same(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y) < trimfitnear(); }


vector2 startof(const entityrecord& e) { return {e.x1, e.y1}; }
vector2 endof(const entityrecord& e) { return {e.x2, e.y2}; }

// Sweep of an arc from its start, in its own direction, 0..2pi (a closed arc is a full turn).
double sweepto(const entityrecord& e, vector2 p) {
    const double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
    const double a = std::atan2(p.y - e.yc, p.x - e.xc);
    // A positive kind runs counter-clockwise, a negative one clockwise. From 0 to 90 degrees the
    // sweep is 90 for a positive kind, and for a negative one -90 plus a full turn, 270.
    double s = e.kind > 0 ? a - a0 : a0 - a;
    while (s < 0) s += 2 * core.pi;
    while (s >= 2 * core.pi) s -= 2 * core.pi;
    return s;
}
double fullsweep(const entityrecord& e) {
    // Coinciding ends would give a sweep near 0 or near a full turn, depending on rounding, so
    // they are settled first as a full turn.
    if (same(startof(e), endof(e))) return 2 * core.pi;
    return sweepto(e, endof(e));
}

// True within trimfitnear of the line or arc, its ends included. An entity that is neither a line
// nor an arc holds no point.
bool onentity(const entityrecord& e, vector2 p) {
    if (e.kind == 1) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len = std::hypot(dx, dy);
        // A line this short has no usable direction, and the divisions by len below need one.
        if (len < core.tolerance) return same(p, startof(e));
        const double along = ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / len;
        // Along is the distance from the start measured on the line, across the signed distance
        // off it; the ends are stretched by the same tolerance as the sides.
        const double across = (-(p.x - e.x1) * dy + (p.y - e.y1) * dx) / len;
        return along > -trimfitnear() && along < len + trimfitnear() && std::fabs(across) < trimfitnear();
    }
    if (!isarc(e)) return false;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    if (std::fabs(std::hypot(p.x - e.xc, p.y - e.yc) - r) >= trimfitnear()) return false;
    // The ends are tested before the sweep: a point a hair before the start has a sweep of almost
    // a full turn and would otherwise be refused.
    if (same(p, startof(e)) || same(p, endof(e))) return true;
    return sweepto(e, p) <= fullsweep(e);
}

// The first outline entity, in entity order, that point p lies on; 0 none.
int16_t outlineentityat(vector2 p) {
    // At a corner two entities hold the point, and the one with the lower number is returned,
    // whatever their order in the chain.
    const int16_t n = trimfitoutlineentities();
    for (int16_t i = 1; i <= n; ++i)
        if (onentity(core.DWG1.entities[i], p)) return i;
    return 0;
}

// Crossings of the segment a..b with entity e, nearest a first.
int crossings(vector2 a, vector2 b, const entityrecord& e, vector2 out[2]) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < core.tolerance) return 0;
    int n = 0;
    auto take = [&](double t) {
        // t runs from 0 at a to 1 at b, so the tolerance is turned into a share of the length:
        // 0.05 on a segment of 1000 is 0.00005.
        if (t < -trimfitnear() / len || t > 1 + trimfitnear() / len) return;
        const vector2 p{static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)};
        if (!onentity(e, p)) return;
        // A line that just touches an arc gives two roots at one place, which count as one
        // crossing. With at most two calls of take, out needs no more than its two places.
        if (n == 1 && same(p, out[0])) return;
        out[n++] = p;
    };
    if (e.kind == 1) {
        const double ex = e.x2 - e.x1, ey = e.y2 - e.y1;
        const double den = dx * ey - dy * ex;
        // Parallel lines have no single crossing, so a segment that runs along an outline edge
        // reports none, even where the two overlap.
        if (std::fabs(den) < core.tolerance * len) return 0;
        // For a (0,0), b (0,100) and an entity from (-10,40) to (10,40), den is -2000 and the
        // numerator -800, so t is 0.4 and the crossing (0,40).
        take(((e.x1 - a.x) * ey - (e.y1 - a.y) * ex) / den);
        return n;
    }
    if (!isarc(e)) return 0;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double fx = a.x - e.xc, fy = a.y - e.yc;
    // The point a + t(b - a) put into the circle's equation gives a quadratic in t. The length
    // check above keeps qa above zero.
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    // The smaller root goes first, which keeps the crossings in order from a.
    take((-qb - root) / (2 * qa));
    take((-qb + root) / (2 * qa));
    return n;
}

// The band's step is there unless it is shorter than the coarse tolerance in both directions.
bool hasstep(int16_t m) {
    // The step runs sideways at the height trimy[m + 1], so its length is the difference in x
    // alone.
    return std::fabs(nest.curnest.trimx[trimfitat(m + 1)] - nest.curnest.trimx[trimfitat(m)]) > core.endtolerance;
}

// Later points move down one place and keep their order. The arrays keep their size, so what
// stands past ntrim is stale and must not be read.
void droppoint(int16_t m) {
    for (int16_t k = m; k < nest.curnest.ntrim; ++k) {
        nest.curnest.trimx[trimfitat(k)] = nest.curnest.trimx[trimfitat(k + 1)];
        nest.curnest.trimy[trimfitat(k)] = nest.curnest.trimy[trimfitat(k + 1)];
    }
    --nest.curnest.ntrim;
}

// Entity e cut to run from `from` to `to` (both on it), as a new entity at the end of DWG1.
void addpiece(int16_t e, vector2 from, vector2 to) {
    // Copied by value before the new entity is made, so the source does not depend on the state of
    // the array afterwards.
    const entityrecord source = core.DWG1.entities[e];
    newentity();
    if (core.statusflag != 0) return;
    entityrecord& r = core.DWG1.entities[core.DWG1.NLS];
    r = source;
    r.x1 = from.x, r.y1 = from.y, r.x2 = to.x, r.y2 = to.y;
    // The links belong to the source's place in the old outline; the piece starts outside any
    // chain.
    r.path = r.prev = r.next = 0;
    // In buildremnantoutline the source is already marked for erasing. A mark copied along with it
    // would have the new piece erased together with the old outline.
    r.erasemark = 0;
    r.workmark = 0;
    r.geomvalid = 0;
}

void addline(vector2 from, vector2 to) {
    newentity();
    if (core.statusflag != 0) return;
    entityrecord& r = core.DWG1.entities[core.DWG1.NLS];
    r = entityrecord{};
    r.kind = 1;
    r.x1 = from.x, r.y1 = from.y, r.x2 = to.x, r.y2 = to.y;
}

}  // namespace

// The trim points form a staircase: band m runs straight up at trimx[m] from trimy[m] to trimy[m +
// 1], then a step goes sideways to trimx[m + 1]. Both ends of it are pulled onto the outline here
// by moving or dropping points in curnest, so a call changes the line itself.
void fittrimends() {
    const int16_t n = trimfitoutlineentities();
    if (n < 1 || nest.curnest.ntrim < 2) return;
    if (nest.trimsettings.trimtype == 2) {
        // Type 2 is one upright line, so the x of the first point serves for both ends.
        const vector2 a{nest.curnest.trimx[1], nest.curnest.trimy[1]}, b{nest.curnest.trimx[1], nest.curnest.trimy[2]};
        vector2 found[2];
        int count = 0;
        for (int16_t i = 1; i <= n && count < 2; ++i) {
            vector2 p[2];
            const int k = crossings(a, b, core.DWG1.entities[i], p);
            // An upright line through a corner meets two entities at one point; counting it twice
            // would make the line zero long.
            for (int j = 0; j < k && count < 2; ++j)
                if (count == 0 || !same(p[j], found[0])) found[count++] = p[j];
        }
        // The entities come in number order, not by height, so the two are sorted to keep point 1
        // at the bottom. With fewer than two crossings the line stays as it was.
        if (count == 2) {
            nest.curnest.trimy[1] = std::min(found[0].y, found[1].y);
            nest.curnest.trimy[2] = std::max(found[0].y, found[1].y);
        }
        return;
    }
    const float w = nest.nestingwidth, l = nest.nestinglength;
    int16_t c = nest.curnest.ntrim;
    // A last point in a top corner of the plate's rectangle is dropped and the line ends one point
    // earlier, as long as two points remain.
    if (std::fabs(nest.curnest.trimy[trimfitat(c)] - w) < trimfitnear() && (std::fabs(nest.curnest.trimx[trimfitat(c)]) < trimfitnear() || std::fabs(nest.curnest.trimx[trimfitat(c)] - l) < trimfitnear()) &&
        c > 2) {
        --nest.curnest.ntrim;
        c = nest.curnest.ntrim;
    }
    // A line that starts in the bottom right corner has its first band closed up, since that band
    // would run along the plate's end.
    if (std::fabs(nest.curnest.trimy[1]) < trimfitnear() && std::fabs(nest.curnest.trimx[1] - l) < trimfitnear()) nest.curnest.trimy[1] = nest.curnest.trimy[2];
    if (nest.curnest.ntrim > 2) {
        for (int16_t i = 1; i <= n; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            if (!same(endof(e), {nest.curnest.trimx[1], nest.curnest.trimy[1]})) continue;
            // With an edge running down from (3000,1500) to (3000,0), a first point at (3000,0)
            // and trimy[2] at 800, the first band lies on the edge, so the line starts at
            // (3000,800) instead.
            if (onentity(e, {nest.curnest.trimx[1], nest.curnest.trimy[2]})) nest.curnest.trimy[1] = nest.curnest.trimy[2];
            else if (nest.curnest.trimy[2] + trimfitnear() > e.y1) nest.curnest.trimy[1] = e.y1;
            break;
        }
        // When the second point is on the outline too, the line can start there and the first
        // point is not needed.
        if (outlineentityat({nest.curnest.trimx[2], nest.curnest.trimy[2]}) != 0) droppoint(1);
    }
    if (nest.curnest.ntrim > 2) {
        // Read again because droppoint may have shortened the line. What follows is the same fit
        // for the top end, with the entity that starts at the last point.
        c = nest.curnest.ntrim;
        for (int16_t i = 1; i <= n; ++i) {
            const entityrecord& e = core.DWG1.entities[i];
            if (!same(startof(e), {nest.curnest.trimx[trimfitat(c)], nest.curnest.trimy[trimfitat(c)]})) continue;
            if (onentity(e, {nest.curnest.trimx[trimfitat(c)], nest.curnest.trimy[trimfitat(c - 1)]})) {
                --nest.curnest.ntrim;
            } else {
                if (nest.curnest.trimy[trimfitat(c - 1)] + trimfitnear() < e.y2) nest.curnest.trimy[trimfitat(c)] = e.y2;
                if (outlineentityat({nest.curnest.trimx[trimfitat(c - 1)], nest.curnest.trimy[trimfitat(c - 1)]}) != 0) --nest.curnest.ntrim;
            }
            break;
        }
    }
}

void findtrimentities() {
    // 0 means that end is not on the outline. Both are cleared first, so an early return leaves no
    // entity from an earlier plate behind; buildremnantoutline and calctrimarea then turn to
    // findtrimcrossings.
    platesroom.trimentry = platesroom.trimexit = 0;
    if (trimfitoutlineentities() < 1 || nest.curnest.ntrim < 1) return;
    platesroom.trimentry = outlineentityat({nest.curnest.trimx[1], nest.curnest.trimy[1]});
    platesroom.trimexit = outlineentityat({nest.curnest.trimx[trimfitat(nest.curnest.ntrim)], nest.curnest.trimy[trimfitat(nest.curnest.ntrim)]});
}

void findtrimcrossings() {
    const int16_t n = trimfitoutlineentities();
    if (n < 1 || nest.curnest.ntrim < 2) return;
    // A crossing keeps its band and whether it was on the band's sideways step, as the rebuilt
    // line takes its x from the band in one case and from the crossing in the other.
    struct crossing {
        int16_t entity = 0, band = 0;
        bool step = false;
        vector2 point;
    } entry, leave;
    for (int16_t m = 1; m < nest.curnest.ntrim && leave.entity == 0; ++m) {
        for (int part = 0; part < 2 && leave.entity == 0; ++part) {
            if (part == 1 && !hasstep(m)) continue;
            const vector2 a = part == 0 ? vector2{nest.curnest.trimx[trimfitat(m)], nest.curnest.trimy[trimfitat(m)]} : vector2{nest.curnest.trimx[trimfitat(m)], nest.curnest.trimy[trimfitat(m + 1)]};
            const vector2 b = part == 0 ? vector2{nest.curnest.trimx[trimfitat(m)], nest.curnest.trimy[trimfitat(m + 1)]} : vector2{nest.curnest.trimx[trimfitat(m + 1)], nest.curnest.trimy[trimfitat(m + 1)]};
            // Crossings along the segment in order, so the lower one opens the line.
            crossing found[16];
            int count = 0;
            for (int16_t i = 1; i <= n; ++i) {
                vector2 p[2];
                const int k = crossings(a, b, core.DWG1.entities[i], p);
                for (int j = 0; j < k && count < 16; ++j) found[count++] = {i, m, part == 1, p[j]};
            }
            std::stable_sort(found, found + count, [&](const crossing& x, const crossing& y) {
                return std::hypot(x.point.x - a.x, x.point.y - a.y) < std::hypot(y.point.x - a.x, y.point.y - a.y);
            });
            for (int j = 0; j < count; ++j) {
                if (entry.entity == 0) entry = found[j];
                else if (found[j].entity != entry.entity && !same(found[j].point, entry.point)) {
                    leave = found[j];
                    break;
                }
            }
        }
    }
    // Without both crossings the line and the entities found earlier stay untouched.
    if (entry.entity == 0 || leave.entity == 0) return;
    platesroom.trimentry = entry.entity;
    platesroom.trimexit = leave.entity;
    // The line from the entry crossing to the exit crossing, band by band.
    std::array<float, trimcapacity + 1> x{}, y{};
    int16_t c = 0;
    x[1] = entry.step ? entry.point.x : nest.curnest.trimx[trimfitat(entry.band)];
    y[1] = entry.point.y;
    c = 1;
    if (entry.step && entry.band == leave.band) {
        x[2] = leave.point.x, y[2] = leave.point.y, c = 2;
    } else {
        // For points (2000,0), (1500,600), (1000,1500) with the entry at (2000,100) and the exit
        // at (1500,1400), the result is (2000,100), (1500,600), (1500,1400).
        for (int16_t m = static_cast<int16_t>(entry.band + 1); m <= leave.band && c < trimcapacity; ++m) {
            ++c;
            x[trimfitat(c)] = nest.curnest.trimx[trimfitat(m)];
            y[trimfitat(c)] = nest.curnest.trimy[trimfitat(m)];
        }
        if (c < trimcapacity) {
            ++c;
            x[trimfitat(c)] = leave.step ? leave.point.x : nest.curnest.trimx[trimfitat(leave.band)];
            y[trimfitat(c)] = leave.point.y;
        }
    }
    // The arrays are replaced whole at trimcapacity + 1 entries, index 0 unused and the tail zero.
    nest.curnest.trimx.assign(x.begin(), x.end());
    nest.curnest.trimy.assign(y.begin(), y.end());
    nest.curnest.ntrim = c;
}

void buildremnantoutline() {
    if (nest.trimsettings.trimtype == 0) return;
    core.DWG1.pathcount = 0;
    clearerasemarks();
    fittrimends();
    findtrimentities();
    fittrimends();
    if (platesroom.trimentry == 0 || platesroom.trimexit == 0) findtrimcrossings();
    // With entry and exit on one entity there is no stretch of outline between them to walk, and
    // DWG1 keeps its entities.
    if (platesroom.trimentry == 0 || platesroom.trimexit == 0 || platesroom.trimentry == platesroom.trimexit || core.statusflag != 0) return;
    const int16_t n = trimfitoutlineentities();
    // The outline must be one chain to be walked from the entry to the exit.
    const entityrecord& first = core.DWG1.entities[platesroom.trimentry];
    if (first.next == 0 && first.prev == 0) return;
    const int16_t kept = core.DWG1.NLS;
    // All that is in the drawing now is marked before any piece is added. The pieces carry no
    // mark, so erasemarked takes the old outline and leaves the new one.
    for (int16_t i = 1; i <= kept; ++i) core.DWG1.entities[i].erasemark = 1;
    const vector2 entrypoint{nest.curnest.trimx[1], nest.curnest.trimy[1]}, exitpoint{nest.curnest.trimx[trimfitat(nest.curnest.ntrim)], nest.curnest.trimy[trimfitat(nest.curnest.ntrim)]};
    for (int16_t m = 1; m < nest.curnest.ntrim && core.statusflag == 0; ++m) {
        const vector2 p{nest.curnest.trimx[trimfitat(m)], nest.curnest.trimy[trimfitat(m)]}, top{nest.curnest.trimx[trimfitat(m)], nest.curnest.trimy[trimfitat(m + 1)]};
        // A band or step of no length is left out, so no point-sized lines get into the outline.
        if (std::fabs(top.y - p.y) >= trimfitnear()) addline(p, top);
        if (core.statusflag == 0 && std::fabs(nest.curnest.trimx[trimfitat(m + 1)] - nest.curnest.trimx[trimfitat(m)]) >= trimfitnear()) addline(top, {nest.curnest.trimx[trimfitat(m + 1)], top.y});
    }
    // Bounded by the outline's size: a ring that never reaches the exit stops where it began.
    int16_t e = platesroom.trimentry;
    for (int16_t steps = 0; steps <= n && e >= 1 && e <= n && core.statusflag == 0; ++steps) {
        const entityrecord& r = core.DWG1.entities[e];
        if (e == platesroom.trimexit) {
            // The exit entity is cut from its start to the exit point; when the line leaves
            // exactly at its start, nothing of it is needed.
            if (!same(startof(r), exitpoint)) addpiece(e, startof(r), same(endof(r), exitpoint) ? endof(r) : exitpoint);
            break;
        }
        if (e == platesroom.trimentry) {
            // The entry entity gives its part from the entry point on, the side that leads along
            // next towards the exit.
            if (!same(endof(r), entrypoint)) addpiece(e, same(startof(r), entrypoint) ? startof(r) : entrypoint, endof(r));
        } else {
            addpiece(e, startof(r), endof(r));
        }
        e = r.next;
        if (e == platesroom.trimentry) break;
    }
    // The old entities go last, since the walk above reads their ends and next links. quieterase
    // is on for this erase alone.
    core.quieterase = 1;
    erasemarked();
    core.quieterase = 0;
    core.DWG1.pathcount = 0;
    clearerasemarks();
    gio(18);
}

}  // namespace cnc
