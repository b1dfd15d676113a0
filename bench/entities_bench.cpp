// Compaction and chain building on large drawings: both must grow about linearly with the
// entity count (one renumbering pass; the sorted end-point search instead of a scan per call).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/core.h"

namespace {

using namespace cnc;

// `count` lines forming squares of side 10 on a grid; every third line is drawn backwards so
// that the chain builder has to turn it round.
void squares(int count) {
    resetprogramstate();
    entitycapacity = 32000;
    pathcapacity = 10000;
    blockcapacity = bevelcapacity = dimcapacity = 1000;
    pointcapacity = 20;
    workarraycapacity = 32000;
    slotcount = 30;
    capacitiesset = 1;
    cleardrawing();
    const int perrow = static_cast<int>(std::sqrt(count / 4.0)) + 1;
    for (int k = 0; k < count; ++k) {
        const int square = k / 4, side = k % 4;
        const float x = 20.0f * static_cast<float>(square % perrow) + 3, y = 20.0f * static_cast<float>(square / perrow) + 3;
        const float corners[5][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
        entityrecord& e = DWG1.entities[++DWG1.NLS];
        e.kind = 1;
        const bool backwards = k % 3 == 0;
        const int a = backwards ? side + 1 : side, b = backwards ? side : side + 1;
        e.x1 = corners[a][0];
        e.y1 = corners[a][1];
        e.x2 = corners[b][0];
        e.y2 = corners[b][1];
    }
}

// Every chain of the drawing, linked through prev and next.
int buildchains(int16_t search) {
    drawingrecord& d = DWG1;
    int chains = 0;
    sortedsearch = search == 1 ? 2 : 0;
    for (int16_t i = 1; i <= d.NLS; ++i) {
        if (d.entities[i].workmark != 0) continue;
        ++chains;
        d.entities[i].workmark = 1;
        int16_t current = i;
        for (int steps = 0; steps < d.NLS; ++steps) {
            NL = current;
            chainnext(0);
            if (nextentity <= 0) break;
            const int16_t n = nextentity;
            if (nextforward == 0) {
                NL = n;
                flipentity();
            }
            d.entities[current].next = n;
            d.entities[n].prev = current;
            d.entities[n].workmark = 1;
            current = n;
        }
    }
    sortedsearch = 0;
    return chains;
}

void BM_compactentities(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    buildchains(1);
    // Path rows and dimensions that refer to entities all over the table.
    DWG1.pathcount = static_cast<int16_t>(count / 4);
    for (int p = 1; p <= DWG1.pathcount; ++p) {
        DWG1.paths[p].firstentity = static_cast<int16_t>(4 * p - 3);
        DWG1.paths[p].entrylead.leadentity = static_cast<int16_t>(4 * p - 1);
    }
    DWG1.dimcount = 1000;
    for (int k = 1; k <= 1000; ++k) {
        DWG1.dimensions[k].entity1 = static_cast<int16_t>(1 + (k * 7) % count);
        DWG1.dimensions[k].entity2 = static_cast<int16_t>(1 + (k * 13) % count);
    }
    for (int n = 1; n <= count; ++n) DWG1.entities[n].erasemark = n % 5 == 0 ? 1 : 0;
    const drawingrecord prepared = DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        DWG1 = prepared;
        state.ResumeTiming();
        compactentities();
        benchmark::DoNotOptimize(DWG1.NLS);
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
}
BENCHMARK(BM_compactentities)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_buildchains_sorted(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    const drawingrecord prepared = DWG1;
    int chains = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DWG1 = prepared;
        state.ResumeTiming();
        chains = buildchains(1);
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
    state.counters["chains"] = chains;
}
BENCHMARK(BM_buildchains_sorted)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The plain search scans the whole table for every call: shown small, for contrast.
void BM_buildchains_plain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    const drawingrecord prepared = DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        DWG1 = prepared;
        state.ResumeTiming();
        benchmark::DoNotOptimize(buildchains(0));
    }
    state.SetComplexityN(count);
    state.counters["entities"] = count;
}
BENCHMARK(BM_buildchains_plain)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNSquared);

}  // namespace
