// Gas-axe lines laid along a grid over the plate: each grid line is crossed with the plate's
// edges and the parts' outlines, and only its stretches through the skeleton between them
// become lines. Holes of a part are passed over: a stretch never starts inside a part.
#include <algorithm>
#include <cmath>

#include "config/settings.h"
#include "core/addentity.h"
#include "core/drawing.h"
#include "core/corestate.h"
#include "graphics/plotent.h"
#include "nc/processtable.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestundo.h"
#include "nesting/neststate.h"
#include "nesting/bridges/gasaxe.h"
#include "paths/pathsstate.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Applies to both grid spacings; exactly 50 is accepted.
constexpr float smallestgrid = 50;  // mm

void tell(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// Adds the grid line from `from` to `to`, drawn in `pen`; false when the table is full.
bool gridline(vector2 from, vector2 to, int16_t pen) {
    // The line is handed over as a start point and an offset from it, not as two end points. A
    // non-zero statusflag after addentity means that nothing was added, so the caller must stop
    // laying the grid.
    core.penpos = from;
    core.preg = {to.x - from.x, to.y - from.y};
    core.ic = 1;
    core.newlayer.clear();
    addentity();
    if (core.statusflag != 0) return false;
    const int16_t keptpen = currentpen();
    setcurrentpen(pen);
    // The new line is the last entity in the table, so NL is pointed at it before it is drawn. The
    // previous pen is put back afterwards.
    core.NL = core.DWG1.NLS;
    plotent2();
    setcurrentpen(keptpen);
    return true;
}

// Whether entity e of the nest is one a grid line is cut against.
bool crossable(const entityrecord& e) {
    // An entity without a process passes this test; one with a process must be a cutting one.
    if (e.process != 0) {
        iscutprocess(e.process);
        if (core.answerflag != 1) return false;
    }
    // Short loose pieces of an NC part are no outlines.
    if (settings.inputfiletype == 0 && !(e.prev != 0 && e.next != 0) && std::hypot(e.x2 - e.x1, e.y2 - e.y1) < 35) return false;
    // An entity of a placed part that is not on its outline counts only when the part table marks
    // the part as having a big hole. An unknown placement or part number is treated as having
    // none.
    if (e.placement != 0 && e.outline != 1) {
        const int16_t k = e.placement;
        const nestplacementarrays& a = core.nestarrays;
        const int16_t part = a.partno.valid(k) ? a.partno[k] : int16_t{0};
        const parttablerecord& t = nest.parttable;
        const bool large = part >= 1 && static_cast<std::size_t>(part) < t.bighole.size() && t.bighole[static_cast<std::size_t>(part)] != 0;
        if (!large) return false;
    }
    return e.role == 0;
}

// Records crossing p of entity e when it lies on both the grid line g and e.
void record(const entityrecord& g, const entityrecord& e, int16_t n, vector2 p) {
    // Crossings beyond the table's capacity are dropped without a message.
    if (nest.axecrossingcount >= axecrossingcapacity) return;
    core.testpoint = p;
    const entityrecord keptwork = core.workentity;
    core.workentity = g;
    // The entity to test and the point both travel through shared fields, so workentity is swapped
    // for the grid line and then for e, and restored before either way out. Both tests are needed
    // because the callers compute crossings of unbounded lines and full circles, which may lie
    // past an end.
    ifonents(2);
    bool on = core.answerflag == 1;
    if (on) {
        core.workentity = e;
        ifonents(2);
        on = core.answerflag == 1;
    }
    core.workentity = keptwork;
    if (!on) return;
    // The count is raised before it is used as an index, so entries run from 1 and slot 0 stays
    // unused.
    axecrossing& c = nest.axecrossings[static_cast<std::size_t>(++nest.axecrossingcount)];
    c = {p.x, p.y, e.outline, n};
    core.workentity = e;
    drawentity(13);
    core.workentity = keptwork;
    core.penpos = p;
    plotcolour14();
}

// Compares x and y separately, so the points must agree within a square, not a circle.
bool nearboth(const axecrossing& a, const axecrossing& b) {
    return std::fabs(a.x - b.x) < core.endtolerance && std::fabs(a.y - b.y) < core.endtolerance;
}

}  // namespace

// Fills the shared crossing table for one grid line, in entity order rather than along the line,
// so sortaxepoints has to run before the crossings are paired. The table is emptied first, which
// leaves no crossings when the index is bad or the entity is not a straight line. Entities after
// before are not looked at, which keeps the grid lines from being cut against each other.
void intersectaxeline(int16_t gridline, int16_t before) {
    nest.axecrossingcount = 0;
    drawingrecord& d = core.DWG1;
    if (gridline < 1 || gridline > d.NLS || !d.entities.valid(gridline) || d.entities[gridline].kind != 1) return;
    const entityrecord g = d.entities[gridline];
    const vector2 gs{g.x1, g.y1};
    const vector2 gv{g.x2 - g.x1, g.y2 - g.y1};
    const double glen2 = static_cast<double>(gv.x) * gv.x + static_cast<double>(gv.y) * gv.y;
    if (glen2 <= 0) return;
    const int16_t last = static_cast<int16_t>(std::min<int>(before, d.NLS));
    for (int16_t n = 1; n <= last; ++n) {
        if (!d.entities.valid(n)) continue;
        const entityrecord e = d.entities[n];
        if (!crossable(e)) continue;
        if (std::abs(e.kind) == 2) {
            // Both crossings of the circle, the one nearer the grid line's start first.
            const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
            if (r < core.tolerance) continue;
            const double fx = gs.x - e.xc, fy = gs.y - e.yc;
            // Puts the grid line's point at fraction t into the circle's equation and solves the
            // quadratic for t. For a radius of 100 and a line passing 50 from the centre, the
            // crossings lie 86.6 either side of the nearest point.
            const double b = 2 * (fx * gv.x + fy * gv.y), c = fx * fx + fy * fy - r * r;
            double disc = b * b - 4 * glen2 * c;
            // The discriminant equals 4 * glen2 * (r² - d²), with d the distance from centre to
            // line. A line missing the circle by widetolerance gives about minus this value, so a
            // near tangent still counts as touching and its root is taken as zero.
            const double touch = 4 * glen2 * 2 * r * core.widetolerance;
            if (disc < -touch) continue;
            disc = disc < 0 ? 0 : std::sqrt(disc);
            const double t1 = (-b - disc) / (2 * glen2), t2 = (-b + disc) / (2 * glen2);
            const vector2 p1{static_cast<float>(gs.x + t1 * gv.x), static_cast<float>(gs.y + t1 * gv.y)};
            const vector2 p2{static_cast<float>(gs.x + t2 * gv.x), static_cast<float>(gs.y + t2 * gv.y)};
            const int16_t before1 = nest.axecrossingcount;
            record(g, e, n, p1);
            const bool recorded = nest.axecrossingcount > before1;
            // A tangent yields the same point twice and is recorded once. If the first point was
            // refused, the second is still tried.
            if (!recorded || std::fabs(p2.x - p1.x) >= core.endtolerance || std::fabs(p2.y - p1.y) >= core.endtolerance) record(g, e, n, p2);
        } else if (e.kind == 1) {
            const vector2 ev{e.x2 - e.x1, e.y2 - e.y1};
            const double cross = static_cast<double>(gv.x) * ev.y - static_cast<double>(gv.y) * ev.x;
            const double elen = std::hypot(ev.x, ev.y);
            // The cross product divided by both lengths is the sine of the angle between the
            // lines; nearly parallel lines are skipped before the division below.
            if (elen < core.tolerance || std::fabs(cross) < 1e-9 * std::sqrt(glen2) * elen) continue;
            // Here t is the fraction along the grid line. From (100, 0) to (100, 2000) against an
            // edge from (0, 300) to (500, 300), it is -150000 / -1000000 = 0.15, which gives y =
            // 300.
            const double t = ((e.x1 - gs.x) * static_cast<double>(ev.y) - (e.y1 - gs.y) * static_cast<double>(ev.x)) / cross;
            record(g, e, n, {static_cast<float>(gs.x + t * gv.x), static_cast<float>(gs.y + t * gv.y)});
        }
    }
}

void sortaxepoints() {
    const int16_t n = nest.axecrossingcount;
    if (n < 2) return;
    auto& c = nest.axecrossings;
    // Orders by distance from the origin. Along a grid line parallel to an axis this is also the
    // order along the line, as long as the coordinates are not negative.
    const auto key = [&c](int i) { return std::hypot(c[static_cast<std::size_t>(i)].x, c[static_cast<std::size_t>(i)].y); };
    // A gapped exchange sort over entries 1 to n. Pairs past the last swap are already in order
    // for this gap, so the next sweep stops there; a sweep without a swap moves on to half the
    // gap.
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        int limit = n - gap;
        for (;;) {
            int lastswap = 0;
            for (int i = 1; i <= limit; ++i) {
                if (key(i) > key(i + gap)) {
                    std::swap(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i + gap)]);
                    lastswap = i;
                }
            }
            if (lastswap == 0) break;
            limit = lastswap;
        }
    }
}

// Lays temporary grid lines at the end of the entity table, asks whether to go on, and turns their
// stretches between parts into axe lines. Failures clear go instead of returning, so the clean-up
// at the end runs on every path.
void genaxecuts() {
    drawingrecord& d = core.DWG1;
    const int16_t before = d.NLS;
    core.statusflag = 0;
    const axesettings& s = nest.axeparameters;
    const float length = nest.curnest.platelength, width = nest.curnest.platewidth;
    bool go = true;
    if (s.xgrid < smallestgrid) {
        tell(msg(19, 18, "X grid spacing too small"));
        go = false;
    } else if (s.ygrid < smallestgrid) {
        tell(msg(19, 19, "Y grid spacing too small"));
        go = false;
    } else if (core.nestarrays.nplaced <= 0) {
        tell(msg(90, 8, "No parts nested"));
        go = false;
    }
    // Each count is bounded by the entity table, which a full grid stops at.
    if (go) {
        // Lines start one spacing in from the origin. A 3000 plate with a spacing of 500 gets 6,
        // the last on the far edge; the tolerance keeps a quotient that rounds to just under 6
        // from losing it.
        const int columns = static_cast<int>(std::floor(length / s.xgrid + core.tolerance));
        for (int i = 1; i <= columns && go; ++i) {
            const float x = static_cast<float>(i) * s.xgrid;
            if (!gridline({x, 0}, {x, width}, 12)) {
                qn(7);
                go = false;
            }
        }
    }
    if (go) {
        const int rows = static_cast<int>(std::floor(width / s.ygrid + core.tolerance));
        for (int i = 1; i <= rows && go; ++i) {
            const float y = static_cast<float>(i) * s.ygrid;
            if (!gridline({0, y}, {length, y}, 13)) go = false;
        }
    }
    if (go) {
        uis.defaultanswer = 1;
        core.qntext = msg(19, 20, "Generate axe cuts");
        qn(8);
        if (core.cancelflag != 0 || core.answerflag != 1) {
            core.cancelflag = 0;
            plotentities();
            go = false;
        }
    }
    if (go) {
        const int16_t grid = d.NLS;
        // The entity count is lowered around saveoops so that the count it finds leaves out the
        // temporary grid lines, then raised again because they are still needed.
        d.NLS = before;
        saveoops();
        d.NLS = grid;
        const int16_t plate = static_cast<int16_t>(std::min<int>(nest.platelastentity, before));
        // Marks the plate's own entities as outline, so that their crossings are taken as outer
        // edges in the walk below.
        for (int16_t e = 1; e <= plate; ++e)
            if (d.entities.valid(e)) d.entities[e].outline = 1;
        // The second condition ends the loop if g wraps to a negative value after the largest
        // 16-bit number, where g <= grid would stay true.
        for (int16_t g = static_cast<int16_t>(before + 1); g <= grid && g > before; ++g) {
            intersectaxeline(g, before);
            const int16_t found = nest.axecrossingcount;
            // Two crossings are what a line meeting just the plate's two edges gives; with no part
            // to separate, it needs no axe line.
            if (found == 2) continue;
            sortaxepoints();
            auto& c = nest.axecrossings;
            // A grid line through the joint of two entities of one contour crosses there once,
            // wherever along the line the joint lies.
            int16_t n = 0;
            for (int16_t j = 1; j <= found; ++j) {
                // Points on different sides are kept apart even when they coincide, because the
                // walk below treats hole and outline crossings differently. Of a run of twins the
                // last one remains.
                const bool twin = j < found && nearboth(c[static_cast<std::size_t>(j)], c[static_cast<std::size_t>(j + 1)]) &&
                                  c[static_cast<std::size_t>(j)].side == c[static_cast<std::size_t>(j + 1)].side;
                if (!twin) c[static_cast<std::size_t>(++n)] = c[static_cast<std::size_t>(j)];
            }
            bool keep[axecrossingcapacity + 1] = {};
            bool inside = false;
            int16_t holder = 0;
            // Walks the crossings in order. A side 0 crossing means the line is within a part, and
            // everything is skipped until the outline of that same part is met, including parts
            // nested in its hole. With plate edges at 0 and 2000, an outline at 300 and 700 and a
            // hole at 400 and 600, the points kept are 0, 300, 700 and 2000.
            for (int16_t j = 1; j < n; ++j) {
                const axecrossing& x = c[static_cast<std::size_t>(j)];
                const int16_t owner = d.entities.valid(x.entity) ? d.entities[x.entity].placement : int16_t{0};
                if (x.side == 0) {
                    if (!inside) {
                        holder = owner;
                        inside = true;
                    }
                } else if (inside) {
                    if (owner == holder) {
                        inside = false;
                        keep[j] = true;
                    }
                } else {
                    // An outline point that coincides with the next crossing is dropped; twins are
                    // already merged, so that next one has a different side.
                    keep[j] = !nearboth(x, c[static_cast<std::size_t>(j + 1)]);
                }
            }
            // The loop stops one short because it looks ahead, so the last crossing is kept here
            // to close the final stretch.
            if (n >= 1) keep[n] = true;
            int16_t kept = 0;
            for (int16_t j = 1; j <= n; ++j)
                if (keep[j]) c[static_cast<std::size_t>(++kept)] = c[static_cast<std::size_t>(j)];
            // Kept points pair up as 1-2, 3-4 and so on: in the example above, 0 to 300 and 700 to
            // 2000. An odd point at the end is left without a line.
            for (int16_t j = 1; j + 1 <= kept; j += 2) {
                const axecrossing& a = c[static_cast<std::size_t>(j)];
                const axecrossing& b = c[static_cast<std::size_t>(j + 1)];
                // addaxeline gets its end points and the entities they lie on through these
                // fields, so they must be set before the call.
                nest.axefirstpoint = {a.x, a.y}, nest.axefirstentity = a.entity;
                nest.axesecondpoint = {b.x, b.y}, nest.axesecondentity = b.entity;
                addaxeline(0);
            }
        }
        plotentities();
    }
    core.statusflag = 0;
    // Lowering the count drops the temporary grid lines, also after a refusal or when the grid was
    // only partly laid.
    d.NLS = before;
    nest.axecrossingcount = 0;
    refreshnestview();
}

}  // namespace cnc
