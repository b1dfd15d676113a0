// Hand edits over a large plate, each against a plate half as full, side by side in one run:
// the collision check of all plates (one plate of 2000 placements of a 40 x 20 part against one
// of 1000) and Move All Left (1000 placements against 500, every part a gap away from its
// neighbour so each pass moves them all). The plates grow in rows, so every placement has the
// same neighbours in both. Reported: the best time of each, and the ratios beside their targets
// of 2.5 and 3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "config/programstate.h"
#include "core/drawing.h"
#include "nesting/files/nestfiles.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/nestundo.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/files/filesstate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;

constexpr int columns = 50;

// One plate holding `copies` of a 40 x 20 rectangle in rows of 50 at the given pitch in X.
void buildplate(int copies, float pitch) {
    resetprogramstate();
    core.nestmode = 1;
    core.entitycapacity = 32000;
    core.pathcapacity = 200;
    initcapacities();
    redimtables();
    core.DWG2.entities.create(100);
    core.DWG2.paths.create(10);
    nest.parttable.size(nest.partlimit);
    core.maxnested = 3000;
    sizenestarrays();
    nest.partspacing = 10;
    eng.plateseparation = 5;
    const int rows = (copies + columns - 1) / columns;
    nest.curnest.platelength = nest.nestinglength = 20 + columns * pitch;
    nest.curnest.platewidth = nest.nestingwidth = 20 + rows * 30.0f;
    initnestarrays(0);
    nest.curnest.platename.clear();
    loadplate();
    drawingrecord& d = core.DWG2;
    const float corners[5][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        entityrecord& e = d.entities[++d.NLS];
        e.kind = 1, e.outline = 1;
        e.x1 = corners[i][0], e.y1 = corners[i][1], e.x2 = corners[i + 1][0], e.y2 = corners[i + 1][1];
        e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS - 1);
        e.next = static_cast<int16_t>(i == 3 ? 0 : d.NLS + 1);
    }
    eng.partcount = 1;
    parttablerecord& t = nest.parttable;
    t.dwgfirst[1] = 1, t.dwglast[1] = 4;
    t.refx[1] = 20, t.refy[1] = 10, t.extlength[1] = 40, t.extwidth[1] = 20;
    t.pxmin[1] = 0, t.pymin[1] = 0, t.pxmax[1] = 40, t.pymax[1] = 20;
    for (int k = 0; k < copies; ++k) {
        eng.curpart = eng.n1 = 1;
        eng.xcd = 40 + static_cast<float>(k % columns) * pitch, eng.ycd = 25 + static_cast<float>(k / columns) * 30;
        eng.anglenest = 0, eng.trialflip = 0;
        setpartangle();
        placepart(1);
    }
    nest.curnest.curpart = 0;
    storeplate();
}

struct timing {
    double best = 1e9;
    int placed = 0;
    int result = 0;
};

template <typename Step>
void timeonce(timing& t, int copies, float pitch, Step step) {
    buildplate(copies, pitch);
    t.placed = core.nestarrays.nplaced;
    const auto start = clock_type::now();
    step();
    t.best = std::min(t.best, std::chrono::duration<double>(clock_type::now() - start).count());
}

void BM_CheckCollisions(benchmark::State& state) {
    timing single, doubled;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            timeonce(single, 1000, 50, [&] { checkcollisions(); single.result = filesroom.outputerror; });
            timeonce(doubled, 2000, 50, [&] { checkcollisions(); doubled.result = filesroom.outputerror; });
        }
    }
    if (single.placed != 1000 || doubled.placed != 2000) state.SkipWithError("the plates were not built whole");
    else if (single.result != 0 || doubled.result != 0) state.SkipWithError("a clean plate reported errors");
    state.counters["n1000_ms"] = single.best * 1000;
    state.counters["n2000_ms"] = doubled.best * 1000;
    state.counters["time_ratio"] = single.best > 0 ? doubled.best / single.best : 0;
    state.counters["target_ratio"] = 2.5;
}
BENCHMARK(BM_CheckCollisions)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MoveAllLeft(benchmark::State& state) {
    timing single, doubled;
    auto moveleft = [](timing& t) {
        core.pendingitem = 6;
        moveallpasses();
        t.result = nestloop.moveallcycle;
    };
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            timeonce(single, 500, 70, [&] { moveleft(single); });
            timeonce(doubled, 1000, 70, [&] { moveleft(doubled); });
        }
    }
    if (single.placed != 500 || doubled.placed != 1000) state.SkipWithError("the plates were not built whole");
    state.counters["n500_ms"] = single.best * 1000;
    state.counters["n1000_ms"] = doubled.best * 1000;
    state.counters["n500_cycles"] = single.result;
    state.counters["n1000_cycles"] = doubled.result;
    state.counters["time_ratio"] = single.best > 0 ? doubled.best / single.best : 0;
    state.counters["target_ratio"] = 3;
}
BENCHMARK(BM_MoveAllLeft)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
