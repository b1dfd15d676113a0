// Compaction and chain building on large drawings: both must grow about linearly with the
// entity count (one renumbering pass; the sorted end-point search instead of a scan per call).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/benchdrawing.h"
#include "core/core.h"
#include "core/entityneighbours.h"
#include "core/corestate.h"

namespace {

using namespace cnc;

// `count` lines forming squares of side 10 on a grid; every third line is drawn backwards so
// that the chain builder has to turn it round.
void squares(int count) {
    bench::largedrawing();
    const int perrow = static_cast<int>(std::sqrt(count / 4.0)) + 1;
    for (int k = 0; k < count; ++k) {
        const int square = k / 4, side = k % 4;
        const float x = 20.0f * static_cast<float>(square % perrow) + 3, y = 20.0f * static_cast<float>(square / perrow) + 3;
        const float corners[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e.kind = 1;
        const bool backwards = k % 3 == 0;
        const int a = backwards ? side + 1 : side, b = backwards ? side : side + 1;
        e.x1 = corners[a][0];
        e.y1 = corners[a][1];
        e.x2 = corners[b][0];
        e.y2 = corners[b][1];
    }
}

void BM_compactentities(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    core.noplot = 1;
    identifypaths();
    // Path rows and dimensions that refer to entities all over the table.
    core.DWG1.pathcount = static_cast<int16_t>(count / 4);
    for (int p = 1; p <= core.DWG1.pathcount; ++p) {
        core.DWG1.paths[p].firstentity = static_cast<int16_t>(4 * p - 3);
        core.DWG1.paths[p].entrylead.leadentity = static_cast<int16_t>(4 * p - 1);
    }
    core.DWG1.dimcount = 1000;
    for (int k = 1; k <= 1000; ++k) {
        core.DWG1.dimensions[k].entity1 = static_cast<int16_t>(1 + (k * 7) % count);
        core.DWG1.dimensions[k].entity2 = static_cast<int16_t>(1 + (k * 13) % count);
    }
    for (int n = 1; n <= count; ++n) core.DWG1.entities[n].erasemark = n % 5 == 0 ? 1 : 0;
    const drawingrecord prepared = core.DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        core.DWG1 = prepared;
        state.ResumeTiming();
        compactentities();
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
}
BENCHMARK(BM_compactentities)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// 7,500, 15,000 and 30,000 show the growth (the 16-bit table holds no 60,000); 30,000 within
// 3.5 times 10,000 is the goal, across the size where identification leaves the sorted arrays.
void BM_identifypaths(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    core.noplot = 1;
    const drawingrecord prepared = core.DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        core.DWG1 = prepared;
        state.ResumeTiming();
        identifypaths();
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
    state.counters["paths"] = core.DWG1.pathcount;
}
BENCHMARK(BM_identifypaths)->Arg(7500)->Arg(10000)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The plain search scans the whole table for every call: one search per entity, shown small,
// for contrast with the sorted search the chain builder uses.
void BM_chainnext_plain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    core.sortedsearch = 0;
    for (auto _ : state) {
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            core.NL = i;
            chainnext(0);
            benchmark::DoNotOptimize(core.nextentity);
        }
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
}
BENCHMARK(BM_chainnext_plain)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

}  // namespace
