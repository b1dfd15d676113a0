// The placement grid: square cells over the plate, each listing the placements whose boxes and
// the entities whose boxes reach into it. Boxes beyond the plate fall into the edge cells, so a
// query never misses them.
#include "nesting/engine/placementgrid.h"

#include <algorithm>
#include <cmath>

#include "core/drawing.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using gridstate = enginestate::placementgrid;

using nestindex::row;

gridstate& grid() { return eng.grid; }

constexpr int gridcellsalong = 1024;  // cells along either side at most

int cellof(float v, int n) {
    const float c = grid().cell;
    if (!(v == v)) return 0;  // NaN to the first cell
    const float q = std::floor(v / c);
    if (q < 0) return 0;
    if (q >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(q);
}

// Cell span (ix0, iy0, ix1, iy1) of a box.
std::array<int16_t, 4> spanof(const float b[4]) {
    const gridstate& g = grid();
    return {static_cast<int16_t>(cellof(b[0], g.nx)), static_cast<int16_t>(cellof(b[1], g.ny)), static_cast<int16_t>(cellof(b[2], g.nx)),
            static_cast<int16_t>(cellof(b[3], g.ny))};
}

template <class F>
void eachcell(const std::array<int16_t, 4>& s, F f) {
    const gridstate& g = grid();
    for (int iy = s[1]; iy <= s[3]; ++iy)
        for (int ix = s[0]; ix <= s[2]; ++ix) f(row(iy) * row(g.nx) + row(ix));
}

// A box every box test of the entity lies within: a line's ends, an arc's whole circle.
void entitybox(const entityrecord& e, float b[4]) {
    if (e.kind == 2 || e.kind == -2) {
        const float r = e.geomvalid == 1 ? e.entradius : distanceof(e.xc, e.yc, e.x1, e.y1);
        b[0] = e.xc - r, b[1] = e.yc - r, b[2] = e.xc + r, b[3] = e.yc + r;
        return;
    }
    b[0] = std::min(e.x1, e.x2), b[1] = std::min(e.y1, e.y2), b[2] = std::max(e.x1, e.x2), b[3] = std::max(e.y1, e.y2);
}

void layout() {
    gridstate& g = grid();
    g = gridstate{};
    g.length = model().curnest.platelength;
    g.width = model().curnest.platewidth;
    // Cells from the shorter side, so that a long strip gets more cells rather than larger ones:
    // a query then meets as many entities on a strip twice as long.
    const float longest = std::max(g.length, g.width), shortest = std::min(g.length, g.width);
    g.cell = std::max({shortest / 32, longest / (gridcellsalong - 2), 1.0f});
    if (!std::isfinite(g.cell)) g.cell = 1;  // a plate size that is no number: every box in the edge cells
    g.nx = static_cast<int16_t>(std::clamp(static_cast<int>(std::ceil(std::max(g.length, 1.0f) / g.cell)) + 1, 1, gridcellsalong));
    g.ny = static_cast<int16_t>(std::clamp(static_cast<int>(std::ceil(std::max(g.width, 1.0f) / g.cell)) + 1, 1, gridcellsalong));
    const std::size_t cells = row(g.nx) * row(g.ny);
    g.placements.assign(cells, {});
    g.entities.assign(cells, {});
}

void add(int k) {
    gridstate& g = grid();
    const nestplacementarrays& a = core.nestarrays;
    if (g.spans.size() <= row(k)) g.spans.resize(row(k) + 1);
    if (g.entityspans.size() <= row(k)) g.entityspans.resize(row(k) + 1);
    const float pb[4] = {a.xmin[k], a.ymin[k], a.xmax[k], a.ymax[k]};
    const std::array<int16_t, 4> s = spanof(pb);
    g.spans[row(k)] = s;
    eachcell(s, [&g, k](std::size_t c) { g.placements[c].push_back(static_cast<int16_t>(k)); });
    std::array<int16_t, 4> all = s;
    const drawingrecord& d = core.DWG1;
    for (int e = a.firstent[k]; e >= 1 && e <= a.lastent[k] && e <= d.NLS; ++e) {
        float b[4];
        entitybox(d.entities[e], b);
        const std::array<int16_t, 4> es = spanof(b);
        all = {std::min(all[0], es[0]), std::min(all[1], es[1]), std::max(all[2], es[2]), std::max(all[3], es[3])};
        eachcell(es, [&g, e](std::size_t c) { g.entities[c].push_back(static_cast<int16_t>(e)); });
    }
    g.entityspans[row(k)] = {all[0], all[1], all[2], all[3], a.firstent[k], a.lastent[k]};
}

void remove(int k) {
    gridstate& g = grid();
    if (row(k) >= g.spans.size()) return;
    eachcell(g.spans[row(k)], [&g, k](std::size_t c) { std::erase(g.placements[c], static_cast<int16_t>(k)); });
    const std::array<int16_t, 6>& es = g.entityspans[row(k)];
    const int16_t first = es[4], last = es[5];
    eachcell({es[0], es[1], es[2], es[3]}, [&g, first, last](std::size_t c) {
        std::erase_if(g.entities[c], [first, last](int16_t e) { return e >= first && e <= last; });
    });
}

// The grid brought up to the nest lists: laid out again for another plate size, filled with
// the placements entered since it was last asked.
void sync() {
    gridstate& g = grid();
    const int n = core.nestarrays.nplaced;
    if (g.nx == 0 || g.length != model().curnest.platelength || g.width != model().curnest.platewidth || g.filled > n) layout();
    while (g.filled < n) add(++g.filled);
}

int32_t nextstamp(std::vector<int32_t>& marks, std::size_t size) {
    gridstate& g = grid();
    if (marks.size() < size) marks.resize(size, 0);
    if (++g.stamp <= 0) {
        for (auto& m : g.placementmarks) m = 0;
        for (auto& m : g.entitymarks) m = 0;
        g.stamp = 1;
    }
    return g.stamp;
}

}  // namespace

void gridplacements(const std::array<float, 4>& box, std::vector<int16_t>& out) {
    sync();
    gridstate& g = grid();
    const nestplacementarrays& a = core.nestarrays;
    const std::size_t start = out.size();
    const int32_t stamp = nextstamp(g.placementmarks, row(a.nplaced) + 1);
    const float b[4] = {box[0], box[1], box[2], box[3]};
    eachcell(spanof(b), [&](std::size_t c) {
        for (const int16_t k : g.placements[c]) {
            if (g.placementmarks[row(k)] == stamp) continue;
            g.placementmarks[row(k)] = stamp;
            if (box[2] >= a.xmin[k] && a.xmax[k] >= box[0] && box[3] >= a.ymin[k] && a.ymax[k] >= box[1]) out.push_back(k);
        }
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

void gridentities(const std::array<float, 4>& box, std::vector<int16_t>& out) {
    sync();
    gridstate& g = grid();
    out.clear();
    const int32_t stamp = nextstamp(g.entitymarks, row(std::max<int>(core.entitycapacity, core.DWG1.NLS)) + 1);
    const float b[4] = {box[0], box[1], box[2], box[3]};
    eachcell(spanof(b), [&](std::size_t c) {
        for (const int16_t e : g.entities[c]) {
            if (g.entitymarks[row(e)] == stamp) continue;
            g.entitymarks[row(e)] = stamp;
            out.push_back(e);
        }
    });
    std::sort(out.begin(), out.end());
}

void gridentered(int16_t k) {
    (void)k;
    sync();
}

void gridmoved(int16_t k) {
    gridstate& g = grid();
    if (k < 1 || k > g.filled || g.nx == 0) return;
    remove(k);
    add(k);
}

void gridremovelast(int16_t k) {
    gridstate& g = grid();
    if (k != g.filled || g.nx == 0) return;
    remove(k);
    g.filled = static_cast<int16_t>(k - 1);
}

void gridcount(int16_t n) {
    // Any other drop of the count may have renumbered the placements.
    if (n < grid().filled) layout();
}

void gridclear() { layout(); }

}  // namespace cnc
