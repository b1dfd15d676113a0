// Marking path sorting.

#include "paths/marksort.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathparts.h"
#include "paths/pathsettings.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {


// Kind 1 is a line, 2 and -2 are arcs turning opposite ways. Other kinds never enter a marking
// chain or the corner search.
bool isoutline(const entityrecord& e) { return e.kind == 1 || e.kind == 2 || e.kind == -2; }

// The order of the checks matters: the path must be valid before its record is read, and the
// process must exist before its number indexes processclass.
bool ismarking(int path) {
    if (!core.DWG1.paths.valid(path)) return false;
    const int16_t process = core.DWG1.paths[path].process;
    return processexists(process) && nc.processclass[static_cast<std::size_t>(process)] == 1;
}

float gap(vector2 a, float x, float y) {
    const float dx = x - a.x, dy = y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// End points of the free strokes of one path in a grid, for the nearest-next search.
struct strokegrid {
    struct point {
        float x, y;
        int16_t entity;
        int8_t end;  // 0 start, 1 end
    };
    // The grid is n by n square cells with its lower left corner at (x0, y0). Cells are stored row
    // by row, so column x of row y is cells[y * n + x].
    float x0 = 0, y0 = 0, cell = 1;
    int n = 1;
    std::vector<std::vector<point>> cells;

    void build(const std::vector<int16_t>& strokes) {
        const drawingrecord& d = core.DWG1;
        float lo[2] = {0, 0}, hi[2] = {0, 0};
        bool any = false;
        for (int16_t e : strokes) {
            const entityrecord& r = d.entities[e];
            for (int k = 0; k < 2; ++k) {
                const float x = k == 0 ? r.x1 : r.x2, y = k == 0 ? r.y1 : r.y2;
                if (!any) lo[0] = hi[0] = x, lo[1] = hi[1] = y, any = true;
                lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
            }
        }
        // About as many cells as strokes: 100 strokes give n = 10, so 200 end points over 100
        // cells. The limits keep at least one cell and at most 512 a side.
        n = std::max(1, std::min(512, static_cast<int>(std::sqrt(static_cast<double>(strokes.size())))));
        x0 = lo[0];
        y0 = lo[1];
        // The longer side sets the cell size: 10 cells a side over a 200 by 50 box give cells of
        // 20. The floor of 1e-4 keeps index() from dividing by zero when all the ends coincide.
        cell = std::max({(hi[0] - lo[0]) / n, (hi[1] - lo[1]) / n, 1e-4f});
        cells.assign(static_cast<std::size_t>(n) * n, {});
        for (int16_t e : strokes) {
            const entityrecord& r = d.entities[e];
            place({r.x1, r.y1, e, 0});
            place({r.x2, r.y2, e, 1});
        }
    }
    // Clamped while still a double, so a value far off the grid cannot overflow the int. The clamp
    // also brings the far edge in: with cells of 20 and n = 10, an offset of 200 gives 10 and is
    // put in cell 9.
    int index(float v, float origin) const {
        const double c = std::floor((static_cast<double>(v) - origin) / cell);
        return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(n - 1)));
    }
    void place(const point& p) { cells[static_cast<std::size_t>(index(p.y, y0)) * n + index(p.x, x0)].push_back(p); }

    // The free stroke the plain scan would take: the nearest end, the lower entity and its
    // start first among equals. 0 none.
    int16_t nearest(vector2 from) const {
        const drawingrecord& d = core.DWG1;
        const int cx = index(from.x, x0), cy = index(from.y, y0);
        float best = 0;
        int16_t bestentity = 0;
        int8_t bestend = 0;
        bool found = false;
        // Cells at ring r lie at least (r - 1) cells away from the point, which may lie
        // outside the grid: rings go on until they cannot beat the best.
        const float outside = std::max({x0 - from.x, from.x - (x0 + n * cell), y0 - from.y, from.y - (y0 + n * cell), 0.0f});
        for (int r = 0; r <= 2 * n; ++r) {
            if (found && (r - 1) * cell + outside > best) break;
            for (int y = cy - r; y <= cy + r; ++y) {
                if (y < 0 || y >= n) continue;
                for (int x = cx - r; x <= cx + r; ++x) {
                    // Only the border of the square is visited, as its inside was covered by the
                    // smaller rings. Ring 0 is the single cell holding the point.
                    if (x < 0 || x >= n || (std::abs(y - cy) != r && std::abs(x - cx) != r)) continue;
                    for (const point& p : cells[static_cast<std::size_t>(y) * n + x]) {
                        // gatherchain() sets workmark on each stroke it takes, so the grid is
                        // built once per path and taken strokes simply drop out of later searches.
                        if (d.entities[p.entity].workmark != 0) continue;
                        const entityrecord& e = d.entities[p.entity];
                        const float ds = gap(from, e.x1, e.y1), de = gap(from, e.x2, e.y2);
                        const float dist = std::min(ds, de);
                        const int8_t end = ds <= de ? 0 : 1;
                        // Cells are not met in entity order, so ties are settled here: if entity 7
                        // is found first and entity 4 lies at the same distance in a later cell, 4
                        // replaces it.
                        if (!found || dist < best || (dist == best && (p.entity < bestentity || (p.entity == bestentity && end < bestend)))) {
                            best = dist;
                            bestentity = p.entity;
                            bestend = end;
                            found = true;
                        }
                    }
                }
            }
        }
        return bestentity;
    }
};

}  // namespace

// Expects the picked stroke in NL and its path in curpath. The chain is walked forward from the
// picked stroke. If it does not close, it is turned round and walked on from the picked stroke's
// other end. On return NL is the chain's first stroke; if NL was not in use, firstent and lastent
// are both 0.
void gatherchain() {
    drawingrecord& d = core.DWG1;
    const float keptgap = core.chaintolerance;
    core.chaintolerance = pth.contourgap;
    const int16_t keptkind = core.ic;
    core.cancelflag = 0;
    pth.firstent = pth.lastent = 0;
    if (!entityinuse(core.NL)) {
        core.chaintolerance = keptgap;
        return;
    }
    const std::string layer = d.entities[core.NL].layer;
    // Appends stroke e behind `previous`, or starts a chain when that is 0. Any status left by the
    // checked read is dropped, so it cannot pass for a failure of the chain.
    auto take = [&](int16_t e, int16_t previous) {
        entityrecord& r = d.entities[e];
        core.indexreg = e;
        getentitychecked();
        core.statusflag = 0;
        if (previous != 0) d.entities[previous].next = e;
        r.prev = previous;
        r.next = 0;
        r.workmark = 1;
        r.path = pth.curpath;
        ++pth.walkedcount;
    };
    // Ends closer than widetolerance count as a full circle. Such a stroke has no free end to go
    // on from, so it ends a walk, or is a whole chain when picked.
    auto fullcircle = [&](int16_t e) {
        const entityrecord& r = d.entities[e];
        return (r.kind == 2 || r.kind == -2) && std::hypot(r.x2 - r.x1, r.y2 - r.y1) < core.widetolerance;
    };
    // Follows the chain from `from` and returns its last stroke. firstent must be set beforehand,
    // as coming back to it ends the walk. The step limit of NLS stops a walk that would otherwise
    // circle without meeting firstent.
    auto walk = [&](int16_t from) {
        int16_t current = from;
        for (int steps = 0; steps < d.NLS; ++steps) {
            core.NL = current;
            core.chainpath = pth.curpath;
            core.chainlayer = layer;
            chainnext(0);
            const int16_t found = core.nextentity;
            if (found <= 0 || found == pth.firstent || !entityinuse(found)) break;
            core.NL = found;
            // The found stroke is turned before it is linked, so that every stroke runs on from
            // the end of the one before.
            if (core.nextforward == 0) reverseentity();
            take(found, current);
            current = found;
            if (fullcircle(found)) break;
        }
        return current;
    };
    const int16_t picked = core.NL;
    take(picked, 0);
    if (fullcircle(picked)) {
        pth.firstent = pth.lastent = picked;
    } else {
        pth.firstent = picked;
        pth.lastent = walk(picked);
        checkpathsjoin();
        if (pth.joinflag == 0) {
            // Open: turn the run round and go on behind the start of the first walk.
            int16_t e = pth.lastent;
            // Example: picking 5 and walking to 7 gives 5, 6, 7. This loop makes it 7, 6, 5, and
            // the second walk may add 4 behind 5, leaving firstent 7 and lastent 4.
            for (int steps = 0; steps < d.NLS && entityinuse(e); ++steps) {
                entityrecord& r = d.entities[e];
                // Read before the swap, which moves the link to the previous stroke into next.
                const int16_t back = r.prev;
                std::swap(r.prev, r.next);
                core.NL = e;
                reverseentity();
                if (e == picked) break;
                e = back;
            }
            // Moved to the new head before the second walk, which stops on meeting firstent.
            pth.firstent = pth.lastent;
            pth.lastent = walk(picked);
        }
    }
    // The caller's tolerance is put back here and on the early return above; a new way out must do
    // the same.
    core.chaintolerance = keptgap;
    core.ic = keptkind;
    core.chainpath = 0;
    core.chainlayer.clear();
    core.NL = pth.firstent;
}

void identifyandsort() {
    drawingrecord& d = core.DWG1;
    if (pth.keptpathcount == 0) return;
    clearentityflags();
    int marking = 0;
    for (int p = 1; p <= pth.keptpathcount; ++p)
        if (ismarking(p)) ++marking;
    if (marking == 0) return;
    core.qntext = "Sorting first " + strsingle(static_cast<float>(marking)) + " marking layers";
    qn(5);
    // Both early returns lie above this line, so once set the value is always put back to 0 at the
    // end.
    core.sortedsearch = d.NLS < 16000 ? 2 : 0;
    chainscanpass scan;
    std::vector<int16_t> strokes;
    strokegrid grid;
    // The loop counts in pth.curpath itself because gatherchain() reads the path from there.
    for (pth.curpath = 1; pth.curpath <= pth.keptpathcount; ++pth.curpath) {
        if (!ismarking(pth.curpath)) continue;
        strokes.clear();
        if (pth.curpath <= d.pathcount)
            for (int i = 1; i <= d.NLS; ++i) {
                // Old links go from every entity of the path, outline or not, so no link from the
                // former order survives into the new chains.
                entityrecord& e = d.entities[i];
                if (e.path != pth.curpath) continue;
                e.prev = e.next = 0;
                if (isoutline(e)) strokes.push_back(static_cast<int16_t>(i));
            }
        // The lower left corner of the whole drawing.
        bool any = false;
        vector2 corner;
        for (int i = 1; i <= d.NLS; ++i) {
            const entityrecord& e = d.entities[i];
            if (!isoutline(e)) continue;
            if (!any) {
                corner = {e.x1, e.y1};
                any = true;
            }
            corner = {std::min(corner.x, e.x1), std::min(corner.y, e.y1)};
            if (e.kind == 2) corner = {std::min(corner.x, e.x2), std::min(corner.y, e.y2)};
        }
        // A path numbered above pathcount has gathered no strokes and is passed over here too.
        if (!any || strokes.empty()) continue;
        grid.build(strokes);
        vector2 current = corner;
        int16_t previouslast = 0;
        // Each pass takes at least one stroke, so the count of strokes plus one is enough: three
        // separate strokes need three passes and a fourth that finds none.
        for (std::size_t guard = 0; guard <= strokes.size(); ++guard) {
            const int16_t best = grid.nearest(current);
            if (best == 0) break;
            core.NL = best;
            gatherchain();
            // Joins the chains of one path into a single list: after 7, 6, 5, 4 a chain starting
            // at 9 gets 4.next = 9 and 9.prev = 4.
            if (previouslast != 0 && entityinuse(pth.firstent)) {
                d.entities[previouslast].next = pth.firstent;
                d.entities[pth.firstent].prev = previouslast;
            }
            previouslast = pth.lastent;
            if (!entityinuse(pth.lastent)) break;
            // The next search starts where this chain ends. The strokes were turned to run in
            // chain order, so that is the second point of the last one.
            current = {d.entities[pth.lastent].x2, d.entities[pth.lastent].y2};
        }
    }
    core.sortedsearch = 0;
}

}  // namespace cnc
