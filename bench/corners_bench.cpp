// Automatic corner rounding of a part load over many separate squares: the work must grow with
// the corners, not with their square (3,000 squares within five times the time of 750).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/benchdrawing.h"
#include "cad/shell/construct.h"
#include "core/core.h"
#include "core/corestate.h"
#include "config/settings.h"

namespace {

using namespace cnc;

// Sides are 40 at a pitch of 50, so neighbours stay 10 apart and share no corner. With 3,000
// squares there are 12,000 lines, and one arc per corner makes 24,000 entities, within the 32,000
// that `largedrawing` allows.
void squares(int count) {
    bench::largedrawing();
    auto add = [](float x1, float y1, float x2, float y2) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    };
    for (int k = 0; k < count; ++k) {
        const float x = 50.0f * static_cast<float>(k % 100), y = 50.0f * static_cast<float>(k / 100);
        add(x, y, x + 40, y);
        add(x + 40, y, x + 40, y + 40);
        add(x + 40, y + 40, x, y + 40);
        add(x, y + 40, x, y);
    }
}

void BM_cornerradius(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    squares(count);
    // Rounding changes the drawing in place, so each pass starts again from this copy, restored
    // while the clock is stopped.
    const drawingrecord prepared = core.DWG1;
    for (auto _ : state) {
        state.PauseTiming();
        core.DWG1 = prepared;
        settings.cornerradius = 5;
        settings.cornerprofile = 3;
        settings.excludeacute = 0;
        core.noplot = 1;
        core.pendingitem = 5;
        state.ResumeTiming();
        int16_t corners = 0;
        construct(corners);
        benchmark::DoNotOptimize(core.DWG1.NLS);
    }
    state.SetComplexityN(count);
    // Whatever the last pass added beyond the four sides per square: 3,000 for 750 squares when
    // every corner gets one arc.
    state.counters["arcs"] = core.DWG1.NLS - 4 * count;
}
BENCHMARK(BM_cornerradius)->Arg(750)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
