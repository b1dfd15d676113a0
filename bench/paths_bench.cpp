// Identification, parts, kerf sides and the cut sequence of a plate part with many round
// holes: the work must grow with the holes, not with their square (8,000 holes within five
// times the time of 2,000).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/benchdrawing.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/paths.h"

namespace {

using namespace cnc;

void plate(int holes) {
    bench::largedrawing();
    noplot = 1;
    const int perrow = static_cast<int>(std::sqrt(holes * 2.0)) + 1;
    const float pitch = 10, width = pitch * static_cast<float>(perrow + 1);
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
        add(k % 2 ? 2 : -2, x + 2, y, x + 2, y, x, y);
    }
    processcount = 1;
    processclass[1] = 2;
    selectedcount = 1;
    selectedprocesses[1] = 1;
    processkerf[1] = 1;
    platelength = width;
    platewidth = height;
}

void BM_platepathing(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    plate(holes);
    const drawingrecord prepared = DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        DWG1 = prepared;
        state.ResumeTiming();
        firstnewpath = 1;
        quietflag = 1;
        identifypaths();
        quietflag = 1;
        findpaths();
        assignpathprocesses();
        setkerfsides();
        setcutsequence();
        benchmark::DoNotOptimize(DWG1.pathcount);
    }
    state.SetComplexityN(holes);
    state.counters["paths"] = DWG1.pathcount;
}
BENCHMARK(BM_platepathing)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
