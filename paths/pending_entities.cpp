// LEAST FORM, written by the entity-editing helper until path identification, part finding
// and path measuring are built: only what the measuring, chain and arc-fit routines of the
// drawing core ask of them. The owner replaces this file (and drops the lines from
// core/entityneighbours.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/entityneighbours.h"
#include "nc/processtable.h"
#include "ui/qn.h"

namespace cnc {

// Builds paths by chaining lines and arcs end to end, then groups, measures, reverses or clears
// them. Everything runs on the shared drawing DWG1 and on registers: curpath names the path, NL
// the entity, and results come back in NL, itembox and the values below. A path is a list linked
// through prev and next; 0 ends an open chain, while a closed one runs round in a ring.
// findpathfirst must set NL before measurepath, as findpaths does for each path it boxes. Walks
// are bounded by the entity count, so a damaged chain cannot loop forever.
float patharea = 0;
float pathcutlength = 0;
float pathmarklength = 0;
float pathtextlength = 0;
float momentx = 0;
float momenty = 0;

namespace {

// Rows count from 1, so the 0 that ends a chain is not in use and stops every walk that tests it
// here.
bool inuse(int n) { return n >= 1 && n <= DWG1.NLS; }

// Entities of the chain that starts at `first`, in chain order (bounded by the entity count).
std::vector<int16_t> chainof(int16_t first) {
    std::vector<int16_t> chain;
    int16_t n = first;
    for (int steps = 0; inuse(n) && steps < DWG1.NLS; ++steps) {
        chain.push_back(n);
        n = DWG1.entities[n].next;
        // In a ring the last entity links back to the first, which must not be listed twice.
        if (n == first) break;
    }
    return chain;
}

}  // namespace

// Each line or arc without a path starts a new one, which grows from its end until chainnext finds
// no follower. Growth goes forward only, so the starting row stays the head of the chain. When the
// path table is full, statusflag becomes 1 and the paths made so far stay.
void identifypaths() {
    drawingrecord& d = DWG1;
    if (noplot == 0) {
        qntext = "Identifying paths";
        qn(5);
    }
    statusflag = 0;
    sortedsearch = 2;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& start = d.entities[i];
        if (start.path != 0 || (start.kind != 1 && start.kind != 2 && start.kind != -2)) continue;
        if (d.pathcount >= d.paths.capacity()) {
            statusflag = 1;
            break;
        }
        const int16_t p = ++d.pathcount;
        start.path = p;
        start.prev = 0;
        start.next = 0;
        int16_t current = static_cast<int16_t>(i);
        for (int steps = 0; steps < d.NLS; ++steps) {
            NL = current;
            chainnext(0);
            if (nextentity <= 0) break;
            const int16_t n = nextentity;
            // The follower was met at its far end; turning it round makes every entity of the
            // chain run from its start to its end.
            if (nextforward == 0) {
                NL = n;
                flipentity();
            }
            d.entities[current].next = n;
            d.entities[n].prev = current;
            d.entities[n].path = p;
            current = n;
        }
        NL = current;
        // Close the ring when the last end meets the first start.
        const entityrecord& last = d.entities[NL];
        float gap;
        calcdist(last.x2 - start.x1, last.y2 - start.y1, gap);
        // A single entity is not linked to itself, even when it is a full circle; its prev and
        // next stay 0.
        if (NL != i && gap <= chaintolerance) {
            d.entities[NL].next = static_cast<int16_t>(i);
            start.prev = NL;
        }
    }
    sortedsearch = 0;
}

// Parts are told by boxes alone. Contours are taken from the largest box down, so an enclosing
// contour is numbered before those inside it. An outside gets the next part number, a contour
// within its box the same number negated: boxes of 10 x 10 and, inside it, 2 x 2 give 1 and -1.
// Marking paths are passed over.
void findpaths() {
    drawingrecord& d = DWG1;
    const int paths = std::min<int>(d.pathcount, d.paths.capacity());
    std::vector<int16_t> order;
    std::vector<std::array<float, 4>> boxes(static_cast<std::size_t>(paths) + 1);
    const int16_t saved = curpath;
    for (int p = 1; p <= paths; ++p) {
        if (d.paths[p].markingpath != 0) continue;
        curpath = static_cast<int16_t>(p);
        findpathfirst();
        if (!inuse(NL)) continue;
        measurepath();
        std::copy(itembox, itembox + 4, boxes[static_cast<std::size_t>(p)].begin());
        order.push_back(static_cast<int16_t>(p));
    }
    curpath = saved;
    auto area = [&](int16_t p) {
        const auto& b = boxes[static_cast<std::size_t>(p)];
        return (b[2] - b[0]) * (b[3] - b[1]);
    };
    // The stable sort keeps equal areas in path order, so of two contours with the same box the
    // lower path number becomes the outside.
    std::stable_sort(order.begin(), order.end(), [&](int16_t a, int16_t b) { return area(a) > area(b); });
    std::vector<int16_t> outsides;
    int16_t parts = 0;
    for (int16_t p : order) {
        const auto& b = boxes[static_cast<std::size_t>(p)];
        int16_t part = 0;
        for (int16_t o : outsides) {
            const auto& ob = boxes[static_cast<std::size_t>(o)];
            if (b[0] >= ob[0] && b[1] >= ob[1] && b[2] <= ob[2] && b[3] <= ob[3]) {
                part = d.paths[o].pathpart;
                break;
            }
        }
        if (part != 0) {
            d.paths[p].pathpart = static_cast<int16_t>(-part);
        } else {
            d.paths[p].pathpart = ++parts;
            outsides.push_back(p);
        }
    }
    d.partcount = parts;
}

// Leaves the first entity of path curpath in NL, or 0 when there is none; the sign of curpath does
// not matter. From the lowest row of the path it walks back along prev; in a ring that comes round
// to the same row, which is then the answer. With curpath 0 it takes the first line or kind 2 arc
// without a path and does not walk.
void findpathfirst() {
    NL = 0;
    const drawingrecord& d = DWG1;
    const int p = std::abs(curpath);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        const bool first = p == 0 ? (e.path == 0 && (e.kind == 1 || e.kind == 2)) : std::abs(e.path) == p;
        if (!first) continue;
        int16_t n = static_cast<int16_t>(i);
        for (int steps = 0; p != 0 && steps < d.NLS; ++steps) {
            const int16_t back = d.entities[n].prev;
            if (!inuse(back) || back == i || std::abs(d.entities[back].path) != p) break;
            n = back;
        }
        NL = n;
        return;
    }
}

// Measures from NL and puts NL back at the end. A marking path takes all entities bearing its
// number, linked or not; other paths follow their chain. Sums are kept in double and narrowed to
// float once.
void measurepath() {
    patharea = pathcutlength = pathmarklength = pathtextlength = 0;
    momentx = momenty = 0;
    if (!inuse(NL)) return;
    const drawingrecord& d = DWG1;
    const int16_t first = NL;
    const int path = std::abs(d.entities[first].path);
    const int16_t process = path >= 1 && path <= d.paths.capacity() ? d.paths[path].process : 0;
    const bool marking = processexists(process) && processclass[static_cast<std::size_t>(process)] == 1;
    std::vector<int16_t> members;
    if (marking) {
        for (int i = 1; i <= d.NLS; ++i)
            if (std::abs(d.entities[i].path) == path) members.push_back(static_cast<int16_t>(i));
    } else {
        members = chainof(first);
    }
    double area = 0, length = 0, mx = 0, my = 0;
    // Area and moment terms of a straight piece (the moments are x y dx and x y dy along it).
    auto straight = [&](double x1, double y1, double x2, double y2) {
        // Area is positive counterclockwise: the corners (0,0), (2,0), (2,1), (0,1) add 0, 1, 1
        // and 0, giving 2. The moment terms are multiplied out so that upright and level lines
        // need no division by dx or dy.
        const double dx = x2 - x1, dy = y2 - y1;
        area += (x1 * y2 - x2 * y1) / 2;
        mx += (x1 + x2) * (x2 * y1 - x1 * y2) / 2 + (x1 * x1 + x1 * x2 + x2 * x2) * dy / 3;
        my += (y1 + y2) * (y2 * x1 - y1 * x2) / 2 + (y1 * y1 + y1 * y2 + y2 * y2) * dx / 3;
    };
    bool started = false, outline = false;
    double startx = 0, starty = 0, endx = 0, endy = 0;
    for (int16_t n : members) {
        const entityrecord& e = d.entities[n];
        if (!started) {
            // The box starts as the first member's start point, so neither an earlier path's box
            // nor the origin gets into it.
            itembox[0] = itembox[2] = e.x1;
            itembox[1] = itembox[3] = e.y1;
            started = true;
        }
        tempentity = e;
        tempentity.geomvalid = 0;
        // The swaps lend itembox to addentitybox as extents and afterwards give the caller's
        // extents back unchanged.
        std::swap(extents, itembox);
        addentitybox();
        std::swap(extents, itembox);
        if (e.kind != 1 && e.kind != 2 && e.kind != -2) continue;
        if (!outline) {
            startx = e.x1;
            starty = e.y1;
            outline = true;
        }
        endx = e.x2;
        endy = e.y2;
        if (e.kind == 1) {
            straight(e.x1, e.y1, e.x2, e.y2);
            length += std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            continue;
        }
        indexreg = n;
        getentitychecked();
        const double sweep = anglereg, r = radius, cx = e.xc, cy = e.yc;
        length += std::fabs(sweep) * r;
        // The chord's area plus the segment between chord and arc, signed by the sweep. A
        // counterclockwise half circle of radius 1 about the origin has a chord term of 0 and a
        // segment of pi/2.
        area += (static_cast<double>(e.x1) * e.y2 - static_cast<double>(e.x2) * e.y1) / 2 + r * r / 2 * (sweep - std::sin(sweep));
        const double a1 = std::atan2(e.y1 - cy, e.x1 - cx), a2 = a1 + sweep;
        const double c1 = std::cos(a1), s1 = std::sin(a1), c2 = std::cos(a2), s2 = std::sin(a2);
        mx += r * (cx * cy * (c2 - c1) - cx * r / 2 * (sweep - (s2 * c2 - s1 * c1)) - cy * r / 2 * (s2 * s2 - s1 * s1) -
                   r * r / 3 * (s2 * s2 * s2 - s1 * s1 * s1));
        my += r * (cx * cy * (s2 - s1) + cy * r / 2 * (sweep + (s2 * c2 - s1 * c1)) + cx * r / 2 * (s2 * s2 - s1 * s1) -
                   r * r / 3 * (c2 * c2 * c2 - c1 * c1 * c1));
    }
    // An open chain is measured as closed by a straight line back to its start.
    if (outline && !marking) straight(endx, endy, startx, starty);
    patharea = static_cast<float>(area);
    if (!marking) {
        momentx = static_cast<float>(mx);
        momenty = static_cast<float>(my);
    }
    pathcutlength = static_cast<float>(length);
    if (marking) pathmarklength = pathcutlength;
    NL = first;
}

void listblocks() {
    if (DWG1.blockcount == 0) {
        qntext = "No blocks currently defined";
        qn(5);
    }
}

void reversepath() {
    if (curpath == 0) return;
    findpathfirst();
    // The whole chain is collected before anything is turned, because swapping prev and next
    // destroys the links the walk follows. A chain 3, 5, 8 then reads 8, 5, 3.
    const std::vector<int16_t> chain = chainof(NL);
    for (int16_t n : chain) {
        NL = n;
        flipentity();
        entityrecord& e = DWG1.entities[n];
        std::swap(e.prev, e.next);
    }
    const int p = std::abs(curpath);
    if (p <= DWG1.paths.capacity()) DWG1.paths[p].pathdirection = static_cast<int16_t>(-DWG1.paths[p].pathdirection);
}

// Gives the angles in counterclockwise order with startangle not above endangle. An arc from 350
// to 10 degrees comes out as -10 to 10, in radians.
void arcangles() {
    getentitychecked();
    if (ic < 0) std::swap(startangle, endangle);
    if (startangle > endangle) startangle -= twopi;
}

// Frees entities whose path number lies above keptpathcount, whatever its sign; with 3 kept, 3 and
// -3 stay and 4 is cleared. Each freed entity is plotted again unless noplot is set.
void clearpathmarks() {
    for (int i = 1; i <= DWG1.NLS; ++i) {
        entityrecord& e = DWG1.entities[i];
        if (std::abs(e.path) <= keptpathcount) continue;
        e.path = 0;
        e.prev = 0;
        e.next = 0;
        if (noplot == 0) {
            NL = static_cast<int16_t>(i);
            plotent();
        }
    }
    DWG1.pathcount = keptpathcount;
}

}  // namespace cnc
