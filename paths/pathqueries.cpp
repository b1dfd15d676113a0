// Path queries and path table upkeep.

#include "paths/pathqueries.h"

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathchains.h"
#include "paths/pathmeasure.h"
#include "core/corestate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "graphics/plotent.h"

namespace cnc {

namespace {


// Signed angle the segment a-b subtends at workpoint: positive when the point lies on its left.
double segmentangle(double ax, double ay, double bx, double by, double& side) {
    // Shifts both ends so workpoint is the origin; the cross product then gives the turn direction
    // and the dot product the size. With workpoint (0,0), a (1,-1) and b (1,1), cross is 2, side
    // is 2 / 2 = 1 and the angle is +90 degrees.
    const double ux = ax - pth.workpoint.x, uy = ay - pth.workpoint.y;
    const double vx = bx - pth.workpoint.x, vy = by - pth.workpoint.y;
    const double cross = ux * vy - uy * vx;
    const double length = std::hypot(bx - ax, by - ay);
    // side is the signed distance of workpoint from the line through a and b. A segment of no
    // length has no line, so side is 0 there and the division is skipped.
    side = length > 0 ? cross / length : 0;
    const double angle = std::fabs(std::atan2(cross, ux * vx + uy * vy));
    return side < 0 ? -angle : angle;
}

// Starts from the angle of the chord and corrects it only when workpoint lies between chord and
// arc, where the arc passes the point on the other side. Kind 2 runs counterclockwise, -2
// clockwise.
double windingof(const entityrecord& e) {
    double side = 0;
    const double chord = segmentangle(e.x1, e.y1, e.x2, e.y2, side);
    if (e.kind != 2 && e.kind != -2) return chord;
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double d = std::hypot(pth.workpoint.x - e.xc, pth.workpoint.y - e.yc);
    // Coinciding ends mean a full circle, whose chord says nothing. It gives a full turn inside or
    // on the circle and 0 outside, whatever its direction.
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance) return d <= r ? 2 * M_PI : 0;
    // The area between chord and arc lies within the circle, so from outside both sweep the same
    // angle.
    if (d >= r) return chord;
    const int dir = e.kind > 0 ? 1 : -1;
    // With workpoint on the chord between its ends the angle is half a turn and its sign rests on
    // rounding, so the arc's direction decides the sign.
    if (std::fabs(side) < core.gaptolerance && std::fabs(std::fabs(chord) - M_PI) < core.tolerance) return std::fabs(chord) * dir;
    // The point is between chord and arc. For a counterclockwise unit arc from (1,0) to (0,1) and
    // workpoint (0.6,0.6), the chord gives about -157 degrees, and the arc really sweeps 360 - 157
    // = +203.
    if ((side < 0 && dir > 0) || (side > 0 && dir < 0)) {
        double rest = std::fmod(2 * M_PI - std::fabs(chord), 2 * M_PI);
        if (rest < 0) rest += 2 * M_PI;
        return chord < 0 ? rest : -rest;
    }
    return chord;
}


}  // namespace

void windingterm() {
    // Only the fields windingof() reads are filled, so the entity in the registers goes through
    // the same arithmetic as a stored one.
    entityrecord e;
    e.x1 = core.entx1, e.y1 = core.enty1, e.x2 = core.entx2, e.y2 = core.enty2, e.xc = core.entxc, e.yc = core.entyc;
    e.kind = core.ic;
    core.anglereg = static_cast<float>(windingof(e));
}

void pointinpath() {
    core.anglereg = 0;
    core.answerflag = 0;
    if (pth.curpath == 0) return;
    findpathfirst();
    if (!entityinuse(core.NL)) return;
    const drawingrecord& d = core.DWG1;
    const int16_t first = core.NL;
    double total = 0;
    int16_t e = first, last = first;
    // The step limit ends a chain whose links run in a ring that never comes back to its first
    // entity.
    for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
        total += windingof(d.entities[e]);
        last = e;
        const int16_t next = d.entities[e].next;
        if (next == 0 || next == first || next == e) break;
        e = next;
    }
    // Joins the last end to the first start, so a path with a gap still sums round the point.
    // Where the two meet, the term is about 0.
    double side = 0;
    total += segmentangle(d.entities[last].x2, d.entities[last].y2, d.entities[first].x1, d.entities[first].y1, side);
    core.anglereg = static_cast<float>(total);
    // Inside, the terms add up to one full turn, outside to about 0. The sign is dropped so both
    // directions count, and 3 degrees of slack absorb rounding: 358 degrees is inside, 350 is not.
    core.answerflag = std::fabs(std::fabs(total) - 2 * M_PI) < 3 * M_PI / 180 ? 1 : 0;
}

void isslotpath() {
    const int16_t kept = pth.curpath;
    // The search runs with the positive path number; the signed one is put back at the end.
    pth.curpath = static_cast<int16_t>(std::abs(pth.curpath));
    pth.slotwidth = 0;
    core.answerflag = 0;
    findpathfirst();
    if (core.cancelflag == 0 && core.statusflag == 0 && entityinuse(core.NL)) {
        const drawingrecord& d = core.DWG1;
        int16_t e = core.NL, previouskind = 0;
        int count = 0;
        bool ok = true;
        // Stopping at five is enough: a longer path reaches count 5 and fails the test for exactly
        // four. Four alternating entities also have a last kind that differs from the first, so
        // the ring alternates at its seam too.
        while (entityinuse(e) && count < 5) {
            const entityrecord& r = d.entities[e];
            const int16_t kind = r.kind == -2 ? 2 : r.kind;
            // Fails on anything but a line or arc, on two neighbours of one kind and on a full
            // circle, which cannot be the end of a slot.
            if ((kind != 1 && kind != 2) || kind == previouskind || (kind == 2 && std::hypot(r.x2 - r.x1, r.y2 - r.y1) < core.widetolerance)) {
                ok = false;
                break;
            }
            // The width is twice the radius of the last arc met. It may be set although the answer
            // is 0, so answerflag has to be tested first.
            if (kind == 2) pth.slotwidth = 2 * std::hypot(r.x1 - r.xc, r.y1 - r.yc);
            previouskind = kind;
            ++count;
            if (r.next == 0 || r.next == core.NL) break;
            e = r.next;
        }
        core.answerflag = ok && count == 4 ? 1 : 0;
    }
    pth.curpath = kept;
}

void clearallpaths() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        // Membership, chain links and count are cleared together; the path records themselves are
        // not touched here.
        entityrecord& e = d.entities[i];
        e.prev = e.next = e.path = 0;
    }
    d.pathcount = 0;
    pth.curpath = 0;
    dropmemberindex();
}

void deletepath() {
    drawingrecord& d = core.DWG1;
    const int n = pth.deletepathno;
    const int count = core.DWG1.pathsinuse();
    if (n < 1 || n > count) return;
    // The last remaining path goes by way of a full reset instead of renumbering.
    if (count == 1) {
        nctools.workpath = 1;
        clearpart();
        d.paths[1] = pathrecord{};
        clearallpaths();
        core.cancelflag = 0;
        return;
    }
    // Whole records move down, so nothing of a later path stays behind at its old place.
    for (int p = n; p < count; ++p) d.paths[p] = d.paths[p + 1];
    // After the move the last record is a second copy of the one before it, so it is emptied
    // before the count drops.
    d.paths[count] = pathrecord{};
    --d.pathcount;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        const int p = std::abs(e.path);
        if (p == n) {
            e.path = e.prev = e.next = 0;
        } else if (p > n) {
            // The sign tells outer contour from hole and must survive. With path 2 deleted, 3
            // becomes 2 and -3 becomes -2, while 1 stays.
            e.path = static_cast<int16_t>(e.path > 0 ? e.path - 1 : e.path + 1);
        }
    }
    dropmemberindex();
    core.cancelflag = 0;
}

void pathsize() {
    pth.partextentwidth = pth.partextentheight = 0;
    if (!core.DWG1.paths.valid(pth.removepathno)) return;
    // pathbox holds min X, min Y, max X, max Y.
    const float* b = core.DWG1.paths[pth.removepathno].pathbox;
    pth.partextentwidth = b[2] - b[0];
    pth.partextentheight = b[3] - b[1];
}

bool pathsbox(int first, float box[4]) {
    const int count = core.DWG1.pathsinuse();
    bool any = false;
    for (int p = std::max(first, 1); p <= count; ++p) {
        const float* b = core.DWG1.paths[p].pathbox;
        // The first box is copied, not merged with a zero box, which would pull the origin into
        // the result. Without paths, box stays as the caller left it.
        if (!any) {
            std::copy(b, b + 4, box);
            any = true;
            continue;
        }
        box[0] = std::min(box[0], b[0]);
        box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]);
        box[3] = std::max(box[3], b[3]);
    }
    return any;
}

void partpathextents() {
    pth.partextentwidth = pth.partextentheight = 0;
    float box[4] = {};
    if (!pathsbox(pth.partfirstpath, box)) return;
    pth.partextentwidth = box[2] - box[0];
    pth.partextentheight = box[3] - box[1];
}

void removepartpath() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount < 0) d.pathcount = 0;
    const int n = pth.removepathno;
    const int count = core.DWG1.pathsinuse();
    if (n < 1 || n > count) return;
    // Must run before the records move, since it reads the box at removepathno. The size is left
    // in partextentwidth and partextentheight.
    pathsize();
    for (int p = std::max<int>(pth.partfirstpath, n); p < count; ++p) d.paths[p] = d.paths[p + 1];
    d.paths[count] = pathrecord{};
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path == -n) {
            e.path = e.prev = e.next = 0;
            // NL is overwritten for the plot call, so a caller that still needs its NL has to keep
            // it.
            core.NL = static_cast<int16_t>(i);
            plotent();
        } else if (std::abs(e.path) > n) {
            e.path = static_cast<int16_t>(e.path > 0 ? e.path - 1 : e.path + 1);
        }
    }
    --d.pathcount;
    dropmemberindex();
}

void arcangles() {
    core.indexreg = core.NL;
    getentitychecked();
    // A clockwise arc is turned round so that start to end runs counterclockwise. An arc across
    // zero is then put in order: 350 to 10 degrees becomes -10 to 10.
    if (core.ic < 0) std::swap(core.startangle, core.endangle);
    if (core.startangle > core.endangle) core.startangle -= core.twopi;
}

void arcmidpoint() {
    arcangles();
    const int dir = core.ic < 0 ? -1 : 1;
    // The plain mean works only because arcangles() ordered the angles: -10 and 10 give 0, where
    // 350 and 10 would give 180, the opposite side.
    const float middle = (core.startangle + core.endangle) / 2;
    pth.workpoint = {core.entxc + core.radius * std::cos(middle), core.entyc + core.radius * std::sin(middle)};
    core.anglereg = std::fabs(core.endangle - core.startangle) * static_cast<float>(dir) / 2;
}

void linemidpoint() {
    // A stored entity comes first; the current entity registers serve when NL names none.
    if (entityinuse(core.NL)) {
        const entityrecord& e = core.DWG1.entities[core.NL];
        pth.workpoint = {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
        return;
    }
    pth.workpoint = {(core.entx1 + core.entx2) / 2, (core.enty1 + core.enty2) / 2};
}

void arcextents() {
    if (core.ic != 2 && core.ic != -2) return;
    // Starting at the centre means the box holds the centre too, even for a short arc far from it.
    core.itembox[0] = core.itembox[2] = core.entxc;
    core.itembox[1] = core.itembox[3] = core.entyc;
    auto add = [](double x, double y) {
        core.itembox[0] = std::min(core.itembox[0], static_cast<float>(x));
        core.itembox[1] = std::min(core.itembox[1], static_cast<float>(y));
        core.itembox[2] = std::max(core.itembox[2], static_cast<float>(x));
        core.itembox[3] = std::max(core.itembox[3], static_cast<float>(y));
    };
    const double r = std::hypot(core.entx1 - core.entxc, core.enty1 - core.entyc);
    if (std::hypot(core.entx2 - core.entx1, core.enty2 - core.enty1) < core.widetolerance) {
        add(core.entxc + r, core.entyc), add(core.entxc - r, core.entyc), add(core.entxc, core.entyc + r), add(core.entxc, core.entyc - r);
        return;
    }
    double a1 = std::atan2(core.enty1 - core.entyc, core.entx1 - core.entxc), a2 = std::atan2(core.enty2 - core.entyc, core.entx2 - core.entxc);
    if (a1 < 0) a1 += 2 * M_PI;
    if (a2 < 0) a2 += 2 * M_PI;
    if (core.ic > 0) {
        // Lifts the end above the start, then brings both back within one turn of zero, so that
        // the quadrant loop reaches them. From 350 to 10 degrees becomes 350 to 370, then -10 to
        // 10.
        if (a2 < a1) a2 += 2 * M_PI;
        if (a2 > 2 * M_PI) a1 -= 2 * M_PI, a2 -= 2 * M_PI;
    } else {
        if (a2 >= a1) a2 -= 2 * M_PI;
        if (a2 < -2 * M_PI) a1 += 2 * M_PI, a2 += 2 * M_PI;
    }
    // The tolerance lets an arc that ends right on an axis direction count that extreme point.
    const double lo = std::min(a1, a2) - core.tolerance, hi = std::max(a1, a2) + core.tolerance;
    for (int k = -4; k <= 4; ++k) {
        // An arc can reach beyond its ends only at multiples of 90 degrees; -4 to 4 covers -360 to
        // 360.
        const double q = k * M_PI / 2;
        if (q > lo && q < hi) add(core.entxc + r * std::cos(q), core.entyc + r * std::sin(q));
    }
    add(core.entx1, core.enty1);
    add(core.entx2, core.enty2);
}

void copyheadvalues() {
    drawingrecord& d = core.DWG1;
    if (!entityinuse(pth.firstent) || !entityinuse(d.NLS)) return;
    const entityrecord& s = d.entities[pth.firstent];
    entityrecord& t = d.entities[d.NLS];
    t.bevelhead[2] = s.bevelhead[2];
    t.bevelhead[3] = s.bevelhead[3];
    t.bevelhead[0] = s.bevelhead[1];
    t.bevelhead[1] = s.bevelhead[1];
    t.layer = s.layer;
}

void findedgeline(int16_t side, int16_t& entity) {
    entity = 0;
    if (side < 1 || side > 4) return;
    const drawingrecord& d = core.DWG1;
    float best = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        // Only lines outside any path are candidates; entity stays 0 when there is none.
        if (e.kind != 1 || e.path != 0) continue;
        float measure = 0;
        switch (side) {
        // Measures the line's end farthest from the wanted side, so a line along the edge beats
        // one that merely touches it. For side 1 an upright line at X 0 measures 0, a level one
        // from 0 to 100 measures 100.
        case 1: measure = std::max(e.x1, e.x2); break;
        case 2: measure = std::max(e.y1, e.y2); break;
        case 3: measure = std::min(e.x1, e.x2); break;
        default: measure = std::min(e.y1, e.y2); break;
        }
        const bool better = side <= 2 ? measure < best : measure > best;
        // The first candidate is taken whatever its measure, as best has no meaning before it. On
        // a tie the lower entity number stays.
        if (entity == 0 || better) {
            entity = static_cast<int16_t>(i);
            best = measure;
        }
    }
}

}  // namespace cnc
