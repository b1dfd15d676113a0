// Simple and Overcut Bridge of the Constructs menu: bridges between two picked entities, or
// across every gap between consecutive parts that a drawn line crosses.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "paths/bridgepoint.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathparts.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "paths/pipeline.h"
#include "paths/pipelinegeometry.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

// Bridges are made by handing two entities, with a point on each, to applybridge through the
// bridge fields of pth. bridgecommand asks for the width and the method, and then either
// selectentities takes the two places from picks or drawline derives them from a drawn line. For a
// drawn line the crossings pass through cad.crossinglist, which counts from 1 and is shared by the
// steps that find, sort, filter and pair them. Their order matters: pairing takes neighbours in
// the list, so sorting must come before filtering, and circles are opened only once the final
// crossings are known. Cancelling ends the current method first and the whole command only at the
// method prompt.
void findbridgecrossings();
void sortintersections();  // also called sortcrossings (the nesting engine has its own of that name)
void bridgebetween(int16_t i, int16_t j);
void buildbridge();

namespace {

double distance(vector2 a, vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether p lies on entity e, its ends widened by the tolerance.
bool onentity(const entityrecord& e, vector2 p) {
    const double tol = core.coarsetolerance;
    if (pipe::isline(e)) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l = std::hypot(dx, dy);
        // A line with no length has no direction to measure along, and the divisions below would
        // fail.
        if (l < core.tolerance) return false;
        // along is the distance from the start in the line's direction, across the distance to its
        // side: for a line from (0, 0) to (10, 0), the point (4, 3) gives 4 and 3.
        const double along = ((p.x - e.x1) * dx + (p.y - e.y1) * dy) / l;
        const double across = ((p.y - e.y1) * dx - (p.x - e.x1) * dy) / l;
        return along >= -tol && along <= l + tol && std::fabs(across) <= tol;
    }
    if (!pipe::isarc(e)) return false;
    const double r = pipe::radiusof(e);
    if (std::fabs(std::hypot(p.x - e.xc, p.y - e.yc) - r) > tol) return false;
    if (pipe::isfullcircle(e)) return true;
    // The angle travelled from the arc's start to p, in the arc's own direction.
    double a = pipe::arcdir(e) * (std::atan2(p.y - e.yc, p.x - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc));
    a = pipe::fold(a);
    const double sweep = std::fabs(pipe::sweepof(e));
    // Both tests compare lengths along the arc, so the tolerance is a distance whatever the
    // radius. The second accepts a point just before the start, whose folded angle is almost a
    // full turn.
    return r * a <= r * sweep + tol || r * (2 * M_PI - a) <= tol;
}

void record(int16_t entity, vector2 p, const entityrecord& line) {
    // findbridgecrossings solves for endless lines and whole circles, so here the point has to
    // prove that it lies on the drawn line and on the entity itself.
    if (!onentity(line, p) || !onentity(core.DWG1.entities[entity], p)) return;
    // Once the list is full, further crossings are dropped without a message.
    if (cad.crossingcount >= crossinglistcapacity) return;
    if (cad.crossingcount > 0) {
        const crossingrecord& last = cad.crossinglist[static_cast<std::size_t>(cad.crossingcount)];
        // A line through the corner of two entities that follow each other in the table meets both
        // at one point; only the first is kept, or the pairing would shift by one. The comparison
        // is with the last crossing recorded, not with the whole list.
        if (std::fabs(last.x - p.x) < core.tolerance && std::fabs(last.y - p.y) < core.tolerance) return;
    }
    ++cad.crossingcount;
    cad.crossinglist[static_cast<std::size_t>(cad.crossingcount)] = {entity, p.x, p.y, 0};
}

// Crossings are recorded with distance 0, so this must run before sortintersections, which
// compares nothing else.
void setdistances(vector2 from) {
    for (int k = 1; k <= cad.crossingcount; ++k) {
        crossingrecord& c = cad.crossinglist[static_cast<std::size_t>(k)];
        c.distance = static_cast<float>(distance(from, {c.x, c.y}));
    }
}

// P on entity n taken to an end when it lies near one, then moved half the width back onto the
// entity from that end.
void adjustnearend(int16_t n, vector2& p) {
    if (!entityinuse(n)) return;
    const entityrecord& e = core.DWG1.entities[n];
    const double w = settings.bridgewidth, tol = core.tolerance;
    const double de = distance(p, {e.x2, e.y2}), ds = distance(p, {e.x1, e.y1}), c = distance({e.x1, e.y1}, {e.x2, e.y2});
    const bool nearend = w + tol > de || c / 5 > de, nearstart = w + tol > ds || c / 5 > ds;
    if (!nearend && !nearstart) return;
    int sense = 0;
    if (nearend) p = {e.x2, e.y2}, sense = -1;
    // When both ends are near, as on a short entity, this second choice wins and the start is
    // used.
    if (nearstart) p = {e.x1, e.y1}, sense = 1;
    // The move runs into the entity from the end taken, never off it.
    const double length = pipe::lengthof(e);
    core.NL = n;
    core.penpos = p;
    // A signed step along the entity, forwards from the start or backwards from the end. It is
    // held to half the length, so the point cannot pass the middle: width 5 moves it 2.5, but only
    // 2 on an entity 4 long.
    core.vectorreg = {static_cast<float>(sense * std::min(std::fabs(w) / 2, length / 2)), 0};
    // Works through core: NL names the entity, and penpos is both the starting point and the
    // result.
    movebridgepoint();
    p = core.penpos;
    core.statusflag = 0;
}

// A line or arc picked with the prompt shown; false on a cancel.
bool pickbridge(const std::string& prompt, int16_t& entity, vector2& p) {
    for (int guard = 0; guard < 100000; ++guard) {
        core.qntext = prompt;
        qn(5);
        uis.strreg2 = prompt;
        core.pickfilter = 3;
        core.pickedentity = 0;
        snaptoentity();
        // The filter is set for this one pick and cleared before the cancel test, so that it is
        // not left on whichever way the function ends.
        core.pickfilter = 0;
        if (core.cancelflag != 0) return false;
        // A pick that hit no entity in use shows the prompt again.
        if (!entityinuse(core.pickedentity)) continue;
        entity = core.pickedentity;
        p = core.penpos;
        adjustnearend(entity, p);
        return true;
    }
    return false;
}

void selectentities() {
    for (int guard = 0; guard < 100000; ++guard) {
        int16_t first = 0, second = 0;
        vector2 p1, p2;
        if (!pickbridge(msg(28, 15, "First bridge"), first, p1)) return;
        for (int again = 0; again < 100000; ++again) {
            if (!pickbridge(msg(28, 16, "Second bridge"), second, p2)) return;
            // A bridge needs two different entities, so only the second pick is repeated; the
            // first one stands.
            if (second != first) break;
            core.qntext = msg(28, 17, "Same entity. Choose again");
            qn(7);
            core.cancelflag = 0;
        }
        pth.bridgeentity1 = first;
        pth.bridgepoint1 = p1;
        pth.bridgeentity2 = second;
        pth.bridgepoint2 = p2;
        buildbridge();
        // A bridge that failed must not end the loop; the next pair is asked for in either case.
        core.statusflag = core.cancelflag = 0;
    }
}

// Keeps only the crossings between parts: a part's own in and out pairs and its holes go.
void keepcrossingsbetweenparts() {
    drawingrecord& d = core.DWG1;
    const int16_t keptpaths = d.pathcount;
    core.qntext = msg(27, 37, "Allocating layers");
    qn(5);
    const int16_t keptfirst = pth.firstnewpath;
    // Paths found here are numbered above the existing ones, so they can be told apart and given
    // up again below.
    pth.firstnewpath = static_cast<int16_t>(keptpaths + 1);
    identifypaths();
    core.qntext = msg(27, 38, "Identify parts");
    qn(5);
    pth.firstnewpath = static_cast<int16_t>(keptpaths + 1);
    findpaths();
    fixpathdirections();
    core.statusflag = 0;
    int16_t k = 0, last = 0;
    const int16_t count = cad.crossingcount;
    for (int16_t i = 1; i <= count; ++i) {
        // The list is filtered in place. k never passes i, so the writes do not reach crossings
        // still to be read.
        const crossingrecord c = cad.crossinglist[static_cast<std::size_t>(i)];
        int16_t part = 0;
        if (entityinuse(c.entity)) {
            const int path = std::abs(d.entities[c.entity].path);
            if (path >= 1 && path <= d.pathcount && d.paths.valid(path)) part = d.paths[path].pathpart;
        }
        if (part <= 0) continue;
        // A further crossing of the part that opens a pair replaces the one stored, so the pair
        // starts where the line finally leaves that part. Crossings A A B B C C leave A2 B1 B2 C1
        // and an unpaired C2.
        if (part == last) {
            last = 0;
            --k;
        }
        ++k;
        cad.crossinglist[static_cast<std::size_t>(k)] = c;
        // A crossing on another part completes the pair and resets last to 0; the next crossing
        // then opens a new pair, even on the same part.
        last = last != 0 && last != part ? int16_t{0} : part;
    }
    // A crossing without a partner, such as the exit from the last part, is dropped, so the count
    // is even.
    if (k % 2 != 0) --k;
    cad.crossingcount = k;
    pth.firstnewpath = keptpaths;
    validatepathnums();
    pth.firstnewpath = keptfirst;
    plotfile();
}

// Two consecutive crossings on one full circle: the circle opened into two arcs, one through
// each crossing, so that each end of the bridge has an entity of its own.
void opencircles() {
    drawingrecord& d = core.DWG1;
    for (int16_t i = 1; i < cad.crossingcount; ++i) {
        crossingrecord& a = cad.crossinglist[static_cast<std::size_t>(i)];
        crossingrecord& b = cad.crossinglist[static_cast<std::size_t>(i + 1)];
        if (a.entity != b.entity || !entityinuse(a.entity)) continue;
        const int16_t n = a.entity;
        entityrecord& e = d.entities[n];
        if (!pipe::isfullcircle(e)) continue;
        const double r = pipe::radiusof(e);
        const double aa = std::atan2(a.y - e.yc, a.x - e.xc), ab = std::atan2(b.y - e.yc, b.x - e.xc);
        // The seam lies midway between the crossings by the shorter way and the break opposite it,
        // so each arc gets one crossing. Crossings at 10 and 350 degrees differ by -20 once
        // folded, which puts the seam at 0 and the break at 180.
        const double seam = aa + pipe::foldsigned(ab - aa) / 2;
        // Start and end both move to the seam; the circle stays whole until breakatpoint splits
        // it.
        e.x1 = e.x2 = static_cast<float>(e.xc + r * std::cos(seam));
        e.y1 = e.y2 = static_cast<float>(e.yc + r * std::sin(seam));
        e.geomvalid = 0;
        core.breakpoint = {static_cast<float>(e.xc + r * std::cos(seam + M_PI)), static_cast<float>(e.yc + r * std::sin(seam + M_PI))};
        breakatpoint(n);
        // Without a usable second arc, both crossings stay on entity n and the next pair is looked
        // at.
        if (core.statusflag != 0 || !entityinuse(core.pairentity2) || core.pairentity2 == n) {
            core.statusflag = 0;
            continue;
        }
        const int16_t made = core.pairentity2;
        // Entity n keeps one arc and the new entity has the other, so a crossing found only on the
        // new arc is given its number.
        for (crossingrecord* c : {&a, &b})
            if (onentity(d.entities[made], {c->x, c->y}) && !onentity(d.entities[n], {c->x, c->y})) c->entity = made;
        // A crossing on the opened seam lies on both arcs: the pair keeps one each.
        if (a.entity == b.entity) (onentity(d.entities[made], {b.x, b.y}) ? b.entity : a.entity) = made;
    }
}

void drawline() {
    drawingrecord& d = core.DWG1;
    for (int guard = 0; guard < 100000; ++guard) {
        cad.crossingcount = 0;
        core.qntext = msg(28, 18, "Start of line bridge");
        qn(5);
        gfx.rubberkind = 1;
        gio(9);
        core.giocode = 0;
        if (core.cancelflag != 0) return;
        const vector2 from{core.extents[0], core.extents[1]}, to{core.extents[2], core.extents[3]};
        // A line too short to have a direction, or one for which the table has no room, is asked
        // for again.
        if (distance(from, to) < core.tolerance || !d.entities.hasroom(d.NLS + 1)) continue;
        newentity();
        if (core.statusflag != 0) {
            core.statusflag = 0;
            continue;
        }
        // The drawn line becomes the last entity for a moment, because findbridgecrossings takes
        // that one as the line.
        entityrecord& l = d.entities[d.NLS];
        l = entityrecord{};
        l.kind = 1;
        l.x1 = from.x, l.y1 = from.y, l.x2 = to.x, l.y2 = to.y;
        findbridgecrossings();
        // The helper line leaves the table before any bridge is cut, so it neither stays in the
        // drawing nor shifts the entities that the cuts add.
        --d.NLS;
        if (cad.crossingcount < 2) continue;
        bool avoid = false;
        // Two crossings can only be joined to each other, so neither sorting nor the question is
        // needed.
        if (cad.crossingcount == 2) {
            bridgebetween(1, 2);
            continue;
        }
        setdistances(from);
        sortintersections();
        setdistances(from);
        core.qntext = msg(28, 19, "Avoid internal intersections");
        uis.defaultanswer = cad.avoidinternal;
        qn(8);
        uis.defaultanswer = 0;
        if (core.cancelflag != 0) return;
        cad.avoidinternal = core.answerflag != 0 ? 1 : 0;
        avoid = cad.avoidinternal != 0;
        if (avoid) keepcrossingsbetweenparts();
        if (cad.crossingcount < 2) {
            core.qntext = msg(28, 21, "Only ") + strsingle(cad.crossingcount) + msg(28, 20, " intersections");
            qn(7);
            core.cancelflag = 0;
            continue;
        }
        if (cad.crossingcount % 2 != 0) {
            core.qntext = msg(28, 22, "Odd number of intersections");
            qn(7);
            core.cancelflag = 0;
            // The list is in order along the line, so the crossing given up is the farthest from
            // its start.
            --cad.crossingcount;
        }
        opencircles();
        int16_t f = 1, last = cad.crossingcount;
        // Unfiltered, the first crossing enters the first part and the last one leaves the last
        // part, so neither takes part. Six crossings give the pairs 2-3 and 4-5, the gaps between
        // three plain parts. The filtered list already starts with a pair and is taken as 1-2,
        // 3-4.
        if (!avoid && cad.crossingcount > 2) f = 2, last = static_cast<int16_t>(cad.crossingcount - 1);
        for (int16_t i = f; i < last; i = static_cast<int16_t>(i + 2)) bridgebetween(i, static_cast<int16_t>(i + 1));
        cad.crossingcount = 0;
    }
}

}  // namespace

void findbridgecrossings() {
    const drawingrecord& d = core.DWG1;
    // One element more than the capacity, because element 0 is not used.
    cad.crossinglist.assign(crossinglistcapacity + 1, crossingrecord{});
    cad.crossingcount = 0;
    const int16_t n = d.NLS;
    if (!entityinuse(n)) return;
    const entityrecord line = d.entities[n];
    const vector2 s{line.x1, line.y1};
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1, l2 = dx * dx + dy * dy;
    if (l2 < core.tolerance * core.tolerance) return;
    const double lx0 = std::min(line.x1, line.x2), lx1 = std::max(line.x1, line.x2);
    const double ly0 = std::min(line.y1, line.y2), ly1 = std::max(line.y1, line.y2);
    const double tol = core.coarsetolerance;
    for (int16_t i = 1; i < n; ++i) {
        const entityrecord& e = d.entities[i];
        // Entities already on a path are left out, so a line bridges only unchained geometry.
        if (e.path != 0 || !pipe::isprofile(e)) continue;
        double bx0, bx1, by0, by1;
        if (pipe::isline(e)) {
            bx0 = std::min(e.x1, e.x2), bx1 = std::max(e.x1, e.x2), by0 = std::min(e.y1, e.y2), by1 = std::max(e.y1, e.y2);
        } else {
            const double r = pipe::radiusof(e);
            // An arc is given the box of its whole circle. That may let through arcs the line
            // misses, but record tests them exactly.
            bx0 = e.xc - r, bx1 = e.xc + r, by0 = e.yc - r, by1 = e.yc + r;
        }
        if (bx1 < lx0 - tol || bx0 > lx1 + tol || by1 < ly0 - tol || by0 > ly1 + tol) continue;
        if (pipe::isline(e)) {
            const double ex = e.x2 - e.x1, ey = e.y2 - e.y1, den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-12) continue;
            // t is the crossing's place along the drawn line, 0 at its start and 1 at its end.
            // From (0, 0) to (10, 0) against a line from (4, -1) to (4, 1), den is 20 and t is 8 /
            // 20 = 0.4, the point (4, 0). Parallel lines have den near 0 and were skipped above.
            const double t = ((e.x1 - s.x) * ey - (e.y1 - s.y) * ex) / den;
            record(i, {static_cast<float>(s.x + t * dx), static_cast<float>(s.y + t * dy)}, line);
            continue;
        }
        // The circle's crossing nearer the line's start first, then the one opposite it.
        const double r = pipe::radiusof(e);
        const double fx = s.x - e.xc, fy = s.y - e.yc;
        // Half the linear term and the constant of the quadratic in t. For a line from (0, 0) to
        // (10, 0) and a circle of radius 3 about (5, 0), b is -0.5, c is 0.16 and h is 0.3, so t
        // is 0.2 and 0.8: the points at x = 2 and x = 8.
        const double b = (fx * dx + fy * dy) / l2, c = (fx * fx + fy * fy - r * r) / l2;
        const double disc = b * b - c;
        if (disc < 0) continue;
        const double h = std::sqrt(disc);
        for (const double t : {-b - h, -b + h}) {
            if (t == -b + h && h * std::sqrt(l2) < core.tolerance) break;
            record(i, {static_cast<float>(s.x + t * dx), static_cast<float>(s.y + t * dy)}, line);
        }
    }
}

void sortintersections() {
    std::vector<crossingrecord>& c = cad.crossinglist;
    const int count = std::min<int>(cad.crossingcount, static_cast<int>(c.size()) - 1);
    if (count < 2) return;
    // Exchange passes over a shrinking gap: six crossings are compared three apart, then next to
    // each other. The last gap is 1, which is what makes the final order complete.
    for (int gap = count / 2; gap >= 1; gap /= 2) {
        int limit = count - gap;
        for (int pass = 0; pass <= count * count; ++pass) {
            int lastswap = 0;
            for (int i = 1; i <= limit; ++i) {
                if (c[static_cast<std::size_t>(i)].distance > c[static_cast<std::size_t>(i + gap)].distance) {
                    std::swap(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i + gap)]);
                    lastswap = i;
                }
            }
            if (lastswap == 0) break;
            // Beyond the last exchange the pairs are already in order, so the next pass can stop
            // one gap before it.
            limit = lastswap - gap;
            if (limit < 1) break;
        }
    }
}

// The caller must have set both bridge entities and both points in pth.
void buildbridge() {
    drawingrecord& d = core.DWG1;
    // The gap cutter chains each contour under a path number of its own; the drawing gives
    // them back, so that the next line still crosses these parts.
    const int16_t keptpaths = d.pathcount, keptfirst = pth.firstnewpath, kepttype = pth.bridgetype;
    // The bridge type is borrowed for this one call and put back, so a choice made elsewhere is
    // not lost.
    pth.bridgetype = 1;
    applybridge();
    pth.bridgetype = kepttype;
    pth.firstnewpath = keptpaths;
    validatepathnums();
    pth.firstnewpath = keptfirst;
    core.statusflag = 0;
}

void bridgebetween(int16_t i, int16_t j) {
    if (i < 1 || j < 1 || i > cad.crossingcount || j > cad.crossingcount) return;
    const crossingrecord a = cad.crossinglist[static_cast<std::size_t>(i)], b = cad.crossinglist[static_cast<std::size_t>(j)];
    vector2 p1{a.x, a.y}, p2{b.x, b.y};
    adjustnearend(a.entity, p1);
    adjustnearend(b.entity, p2);
    pth.bridgeentity1 = a.entity;
    pth.bridgepoint1 = p1;
    pth.bridgeentity2 = b.entity;
    pth.bridgepoint2 = p2;
    buildbridge();
    // A bridge that fails leaves no flag behind, so the remaining gaps along the line are still
    // tried.
    core.cancelflag = core.statusflag = 0;
}

void bridgecommand() {
    for (int guard = 0; guard < 100000; ++guard) {
        const bool simple = core.pendingitem == 7;
        // The number entry shows and takes the value in the user's units.
        core.realreg = std::fabs(settings.bridgewidth);
        core.qntext = simple ? msg(28, 10, "Bridge width") : msg(28, 11, "Overcut distance");
        qn(11);
        if (core.cancelflag != 0) {
            core.cancelflag = 0;
            return;
        }
        const double v = std::fabs(core.realreg);
        // The sign carries the kind of bridge: an entry of 5 is stored as 5 for a simple bridge
        // and as -5 for an overcut. Code that needs the size must take the absolute value, as
        // adjustnearend does.
        settings.bridgewidth = static_cast<float>(simple ? v : -v);
        // A width of practically nothing is refused, and the number is asked for again.
        if (std::fabs(settings.bridgewidth) >= core.tolerance) break;
        core.qntext = msg(28, 12, "Bridge width <") + strsingle(core.gaptolerance / (settings.unitfactor > 0 ? settings.unitfactor : 1));
        qn(7);
        core.cancelflag = 0;
    }
    for (int guard = 0; guard < 100000; ++guard) {
        core.qntext = msg(28, 13, "Select Method");
        qn(5);
        core.qntext = msg(28, 14, "Bridge%Select entities/Draw line/");
        uis.defaultanswer = cad.bridgemethod;
        qn(9);
        uis.defaultanswer = 0;
        if (core.cancelflag != 0) break;
        // Any other choice keeps the method used last, which is also the default offered next
        // time.
        if (uis.choicereg == 1 || uis.choicereg == 2) cad.bridgemethod = uis.choicereg;
        if (cad.bridgemethod == 2) drawline();
        else selectentities();
        // Both methods normally return on a cancel; clearing it here brings back the method
        // prompt, where a second cancel ends the command.
        core.cancelflag = 0;
    }
    core.pickfilter = 0;
    core.statusflag = core.cancelflag = 0;
}

}  // namespace cnc
