// The whole automatic pipeline (identification to lead-outs) on a plate part with many round
// holes, 10 mm across at a 20 mm pitch: 8,000 holes within five times the time of 2,000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/benchdrawing.h"
#include "config/statefiles.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/paths.h"

namespace {

using namespace cnc;

void holeplate(int holes) {
    bench::largedrawing();
    noplot = 1;
    const int perrow = static_cast<int>(std::sqrt(static_cast<double>(holes))) + 1;
    const float pitch = 20, width = pitch * static_cast<float>(perrow + 1);
    const float height = pitch * static_cast<float>(holes / perrow + 2);
    auto add = [](int16_t kind, float x1, float y1, float x2, float y2, float xc, float yc) {
        entityrecord& e = DWG1.entities[++DWG1.NLS];
        e.kind = kind;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
    };
    add(1, 0, 0, width, 0, 0, 0);
    add(1, width, 0, width, height, 0, 0);
    add(1, width, height, 0, height, 0, 0);
    add(1, 0, height, 0, 0, 0, 0);
    for (int k = 0; k < holes; ++k) {
        const float x = pitch * static_cast<float>(k % perrow + 1), y = pitch * static_cast<float>(k / perrow + 1);
        add(2, x + 5, y, x + 5, y, x, y);
    }
    processcount = 1;
    processclass[1] = 2;
    selectedcount = 1;
    selectedprocesses[1] = 1;
    processkerf[1] = 1;
    outlinemode = 0;
    tagmode = 0;
    plotmode = 1;
}

void BM_autopath(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    holeplate(holes);
    const drawingrecord prepared = DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        DWG1 = prepared;
        cancelflag = statusflag = 0;
        state.ResumeTiming();
        quietflag = 1;
        autopath();
        benchmark::DoNotOptimize(DWG1.NLS);
    }
    state.SetComplexityN(holes);
    state.counters["paths"] = DWG1.pathcount;
    state.counters["entities"] = DWG1.NLS;
}
BENCHMARK(BM_autopath)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
