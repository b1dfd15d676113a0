// The searches between neighbouring parts, each on a plate of 400 parts beside the same plate
// with 100, side by side in one run. The plates grow in rows of ten, so every part has the same
// neighbours in both.
// - findopportunities on 50 mm squares 10 mm apart on a plate outline: the pairs it lists must
//   be the pairs a plain scan over every two squares finds within reach.
// - The common-line passes (splitcommonlines, then paircommonlines) on rows of abutting parts,
//   50 x 50 and 50 x 30 in turn: every shared edge is split once and its two pieces paired, as
//   counted from the layout.
// Reported: the best time of each size and the ratio beside its target of 6.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "bench/benchdrawing.h"
#include "paths/commonlinecut.h"
#include "paths/commonlines.h"
#include "paths/opportunities.h"
#include "paths/pipeline.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;

constexpr int columns = 10;
constexpr float side = 50, gap = 10, pitch = side + gap;

void addline(float x1, float y1, float x2, float y2) {
    entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
    e = entityrecord{};
    e.kind = 1;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
}

void rectangle(float x, float y, float w, float h) {
    addline(x, y, x + w, y);
    addline(x + w, y, x + w, y + h);
    addline(x + w, y + h, x, y + h);
    addline(x, y + h, x, y);
}

// `parts` squares in rows of ten on a plate outline, pathed by the drawing program with the
// outline taken as the nest plate, and the outline put back unpathed as the opportunity step
// finds it; the step itself is left to the timing.
void squareplate(int parts) {
    bench::largedrawing();
    core.noplot = 1;
    core.cadmode = 1;
    core.nestmode = 0;
    const int rows = (parts + columns - 1) / columns;
    const float width = gap + columns * pitch, height = gap + static_cast<float>(rows) * pitch;
    rectangle(0, 0, width, height);
    for (int k = 0; k < parts; ++k) rectangle(gap + static_cast<float>(k % columns) * pitch, gap + static_cast<float>(k / columns) * pitch, side, side);
    nc.processcount = 1;
    nc.processclass[1] = 2;
    pth.selectedcount = 1;
    pth.selectedprocesses[1] = 1;
    pth.processkerf[1] = 1;
    pth.outlinemode = 1;
    pth.opportunities = 0;
    pth.currentkerf = 1;
    core.DWG1.kerf = 1;
    pth.quietflag = 1;
    autopath();
    // The finished drawing has no outline left; the search runs while it is still there.
    rectangle(0, 0, width, height);
    pth.opportunities = 1;
    pth.oppwidth = pth.oppwidthwork = 3;
    pth.oppheight = 1;
}

// The pairs of parts whose boxes come within the smaller extent of each other: for squares
// the nearest points of two contours are those of their boxes.
std::set<std::pair<int, int>> plainpairs() {
    const drawingrecord& d = core.DWG1;
    std::set<std::pair<int, int>> out;
    for (int a = 1; a <= d.pathcount; ++a)
        for (int b = a + 1; b <= d.pathcount; ++b) {
            const float* p = d.paths[a].pathbox;
            const float* q = d.paths[b].pathbox;
            const double dx = std::max({0.0f, q[0] - p[2], p[0] - q[2]}), dy = std::max({0.0f, q[1] - p[3], p[1] - q[3]});
            const double reach = std::min({p[2] - p[0], p[3] - p[1], q[2] - q[0], q[3] - q[1]});
            if (std::hypot(dx, dy) <= reach) out.insert({a, b});
        }
    return out;
}

std::set<std::pair<int, int>> listedpairs() {
    std::set<std::pair<int, int>> out;
    for (int k = 1; k <= pth.opportunitycount; ++k) {
        const opportunityrow& r = pth.opportunitylist[static_cast<std::size_t>(k)];
        if (r.layera == 0 || r.layerb == 0) continue;
        out.insert({std::min<int>(r.layera, r.layerb), std::max<int>(r.layera, r.layerb)});
    }
    return out;
}

struct timing {
    double best = 1e9;
    bool right = false;
};

void timeopportunities(timing& t, int parts) {
    squareplate(parts);
    const drawingrecord prepared = core.DWG1;
    const std::set<std::pair<int, int>> expected = plainpairs();
    for (int run = 0; run < 5; ++run) {
        core.DWG1 = prepared;
        const auto start = clock_type::now();
        findopportunities();
        t.best = std::min(t.best, std::chrono::duration<double>(clock_type::now() - start).count());
    }
    t.right = core.statusflag == 0 && core.DWG1.pathcount == parts && !expected.empty() && listedpairs() == expected;
}

void BM_FindOpportunities(benchmark::State& state) {
    timing single, larger;
    for (auto _ : state) {
        timeopportunities(single, 100);
        timeopportunities(larger, 400);
    }
    if (!single.right || !larger.right) state.SkipWithError("the pairs listed are not those of the plain scan");
    state.counters["n100_ms"] = single.best * 1000;
    state.counters["n400_ms"] = larger.best * 1000;
    state.counters["time_ratio"] = single.best > 0 ? larger.best / single.best : 0;
    state.counters["target_ratio"] = 6;
}
BENCHMARK(BM_FindOpportunities)->Unit(benchmark::kMillisecond)->Iterations(1);

// Rows of ten abutting parts, 50 x 50 and 50 x 30 in turn, the rows 20 mm apart; each row is
// moved along by its own step so that no two rows put their upright edges on one carrier.
void commonplate(int parts) {
    bench::largedrawing();
    core.noplot = 1;
    core.cadmode = 0;
    core.nestmode = 1;
    nest.partspacing = 2;
    pth.currentkerf = 1;
    for (int k = 0; k < parts; ++k) {
        const int row = k / columns;
        const float shift = static_cast<float>(row % 12) * 4.125f;
        rectangle(shift + static_cast<float>(k % columns) * side, static_cast<float>(row) * 70, side, k % 2 == 0 ? side : 30);
    }
}

struct commonresult {
    int entities = 0, marks = 0;
};

commonresult commonpasses() {
    splitcommonlines();
    paircommonlines();
    commonresult r;
    r.entities = core.DWG1.NLS;
    for (int i = 1; i <= core.DWG1.NLS; ++i) r.marks += core.DWG1.entities[i].commonpartner != 0 ? 1 : 0;
    return r;
}

void timecommon(timing& t, int parts) {
    commonplate(parts);
    const drawingrecord prepared = core.DWG1;
    const int rows = parts / columns, shared = rows * (columns - 1);
    commonresult r;
    for (int run = 0; run < 5; ++run) {
        core.DWG1 = prepared;
        const auto start = clock_type::now();
        r = commonpasses();
        t.best = std::min(t.best, std::chrono::duration<double>(clock_type::now() - start).count());
    }
    // Each shared edge: the longer line split once, the shared pieces marked both ways.
    t.right = r.entities == 4 * parts + shared && r.marks == 2 * shared;
}

void BM_CommonLines(benchmark::State& state) {
    timing single, larger;
    for (auto _ : state) {
        timecommon(single, 100);
        timecommon(larger, 400);
    }
    core.nestmode = 0;
    if (!single.right || !larger.right) state.SkipWithError("the shared edges were not split and paired once each");
    state.counters["n100_ms"] = single.best * 1000;
    state.counters["n400_ms"] = larger.best * 1000;
    state.counters["time_ratio"] = single.best > 0 ? larger.best / single.best : 0;
    state.counters["target_ratio"] = 6;
}
BENCHMARK(BM_CommonLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
