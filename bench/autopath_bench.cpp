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
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace {

using namespace cnc;

void holeplate(int holes) {
    bench::holeplate(holes, static_cast<int>(std::sqrt(static_cast<double>(holes))) + 1, 20, 5, false);
    pth.outlinemode = 0;
    pth.tagmode = 0;
    core.plotmode = 1;
}

void BM_autopath(benchmark::State& state) {
    const int holes = static_cast<int>(state.range(0));
    holeplate(holes);
    const drawingrecord prepared = core.DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        core.DWG1 = prepared;
        core.cancelflag = core.statusflag = 0;
        state.ResumeTiming();
        pth.quietflag = 1;
        autopath();
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.SetComplexityN(holes);
    state.counters["paths"] = core.DWG1.pathcount;
    state.counters["entities"] = core.DWG1.NLS;
}
BENCHMARK(BM_autopath)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
