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
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace {

using namespace cnc;

void plate(int holes) { bench::holeplate(holes, static_cast<int>(std::sqrt(holes * 2.0)) + 1, 10, 2, true); }

void BM_platepathing(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    plate(holes);
    const drawingrecord prepared = core.DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        core.DWG1 = prepared;
        state.ResumeTiming();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        identifypaths();
        pth.quietflag = 1;
        findpaths();
        assignpathprocesses();
        setkerfsides();
        setcutsequence();
        benchmark::DoNotOptimize(core.DWG1.pathcount);
    }
    state.SetComplexityN(holes);
    state.counters["paths"] = core.DWG1.pathcount;
}
BENCHMARK(BM_platepathing)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
