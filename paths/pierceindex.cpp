// The pierce test's grid over the entity boxes.

#include "paths/pierceindex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/core.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// The box an entity's points can reach as long as the entity is only cut along itself: a line's
// ends, an arc's whole circle. Widened outwards past the rounding of the pieces' ends.
std::array<float, 4> piercereachbox(const entityrecord& e) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (e.kind == 2 || e.kind == -2) {
        const double r = std::max(std::hypot(e.x1 - e.xc, e.y1 - e.yc), std::hypot(e.x2 - e.xc, e.y2 - e.yc));
        x0 = e.xc - r, x1 = e.xc + r, y0 = e.yc - r, y1 = e.yc + r;
    } else {
        x0 = std::min(e.x1, e.x2), x1 = std::max(e.x1, e.x2);
        y0 = std::min(e.y1, e.y2), y1 = std::max(e.y1, e.y2);
    }
    const double slack = 1e-3 + 1e-5 * (std::fabs(x0) + std::fabs(x1) + std::fabs(y0) + std::fabs(y1));
    return {static_cast<float>(x0 - slack), static_cast<float>(y0 - slack), static_cast<float>(x1 + slack),
            static_cast<float>(y1 + slack)};
}

void buildpiercegrid(int count) {
    const drawingrecord& d = core.DWG1;
    std::vector<std::array<float, 4>>& boxes = pth.pierceboxes;
    boxes.assign(static_cast<std::size_t>(count) + 1, {});
    for (int i = 1; i <= count; ++i) boxes[static_cast<std::size_t>(i)] = piercereachbox(d.entities[i]);
    pth.piercegrid.build(count, boxes);
    pth.piercegridcount = static_cast<int16_t>(count);
}

void addpiercerow(int i, const std::array<float, 4>& box) {
    std::vector<std::array<float, 4>>& boxes = pth.pierceboxes;
    if (boxes.size() <= static_cast<std::size_t>(i)) boxes.resize(static_cast<std::size_t>(i) + 1);
    boxes[static_cast<std::size_t>(i)] = box;
    pth.piercegrid.add(i, box);
}

// The newest rows the grid holds are looked at again at each query: rows taken away and made
// anew between two queries take the place of rows in the grid with other geometry.
constexpr int piercerecheckrows = 64;

}  // namespace

pierceindexpass::pierceindexpass() {
    if (pth.piercedepth++ == 0) pth.piercegrid.clear();
}

pierceindexpass::~pierceindexpass() {
    if (--pth.piercedepth == 0) {
        pth.piercegrid = boxgrid{};
        pth.piercegridcount = 0;
        pth.piercefound = {};
        pth.pierceboxes = {};
    }
}

const std::vector<int>* piercecandidates(double x, double y, double within, int16_t newest) {
    if (pth.piercedepth <= 0 || pth.indexedsearch == 0) return nullptr;
    // A point or a reach that is not a finite number meets what no box can tell.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(within) || within <= 0) return nullptr;
    const drawingrecord& d = core.DWG1;
    const int keep = newest == d.NLS ? d.NLS - 1 : d.NLS;
    // A table shorter than the grid may have been compacted, its rows renumbered: the grid is
    // made again. The lead step takes away only rows it has just made, which the grid holds
    // seldom, so this is rare.
    if (!pth.piercegrid.built() || pth.piercegridcount > keep) buildpiercegrid(std::max(keep, 0));
    for (int i = std::max(1, pth.piercegridcount - piercerecheckrows + 1); i <= pth.piercegridcount; ++i) {
        const std::array<float, 4> box = piercereachbox(d.entities[i]);
        if (std::memcmp(box.data(), pth.pierceboxes[static_cast<std::size_t>(i)].data(), sizeof box) != 0) addpiercerow(i, box);
    }
    for (int i = pth.piercegridcount + 1; i <= keep; ++i) addpiercerow(i, piercereachbox(d.entities[i]));
    if (keep > pth.piercegridcount) pth.piercegridcount = static_cast<int16_t>(keep);
    const double reach = within + 1e-3 + 1e-5 * (std::fabs(x) + std::fabs(y));
    const float qx0 = static_cast<float>(x - reach), qy0 = static_cast<float>(y - reach);
    const float qx1 = static_cast<float>(x + reach), qy1 = static_cast<float>(y + reach);
    if (!std::isfinite(qx0) || !std::isfinite(qy0) || !std::isfinite(qx1) || !std::isfinite(qy1)) return nullptr;
    const std::vector<int>& found = pth.piercegrid.query(qx0, qy0, qx1, qy1);
    std::vector<int>& out = pth.piercefound;
    out.clear();
    for (int i : found)
        if (i >= 1 && i <= pth.piercegridcount) out.push_back(i);
    for (int i = pth.piercegridcount + 1; i <= d.NLS; ++i) out.push_back(i);
    return &out;
}

}  // namespace cnc
