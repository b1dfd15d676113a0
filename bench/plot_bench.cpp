// Plotting a 30 000-entity drawing to the recording surface: lines, arcs and circles through
// entity plotting, the motion plotter and the screen driver, and measuring its extents. That a
// redraw allocates nothing per entity is checked by the graphics tests (plotalloc_test), whose
// executable can count allocations on its own.
#include <benchmark/benchmark.h>

#include "core/core.h"
#include "graphics/plotent.h"
#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "config/programstate.h"
#include "config/jobdefaults.h"

namespace {

using namespace cnc;

constexpr int entitycount = 30000;

void builddrawing() {
    installheadless();
    headlessui().reset();
    resetprogramstate();
    core.cadmode = 1;
    initjobdefaults();
    for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
    settings.pencolours[16] = 0;
    // A grid of cells, each a square of four lines, an arc and a hole, repeated.
    int n = 0;
    for (int cell = 0; n < entitycount; ++cell) {
        float x = static_cast<float>(cell % 100) * 30, y = static_cast<float>(cell / 100) * 30;
        auto add = [&](int16_t kind, float x1, float y1, float x2, float y2, float xc = 0, float yc = 0) {
            if (n >= entitycount) return;
            entityrecord& e = core.DWG1.entities[++n];
            e.kind = kind;
            e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.xc = xc, e.yc = yc;
            e.layer = "PROFILE";
        };
        add(1, x, y, x + 20, y);
        add(2, x + 20, y, x + 25, y + 5, x + 20, y + 5);
        add(1, x + 25, y + 5, x + 25, y + 20);
        add(1, x + 25, y + 20, x, y + 20);
        add(1, x, y + 20, x, y);
        add(2, x + 14, y + 10, x + 14, y + 10, x + 10, y + 10);
    }
    core.DWG1.NLS = static_cast<int16_t>(n);
}

void BM_PlotDrawing(benchmark::State& state) {
    builddrawing();
    RecordingCanvas canvas;
    canvas.resize(1600, 1000);
    setdrawingcanvas(&canvas);
    gfx.devicewidth = 1600;
    gfx.deviceheight = 1000;
    gfx.devicesizex = 400;
    gfx.devicesizey = 250;
    dsplay(3);  // fit the drawing
    plotfile();  // warm-up: the surface's record grows to its size once
    canvas.reserve(canvas.calls().size() * 2);

    std::size_t calls = 0;
    for (auto _ : state) {
        canvas.reset();
        plotfile();
        calls = canvas.calls().size();
        benchmark::DoNotOptimize(calls);
    }
    setdrawingcanvas(nullptr);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * entitycount);
    state.counters["surface calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PlotDrawing)->Unit(benchmark::kMillisecond);

void BM_MeasureDrawing(benchmark::State& state) {
    builddrawing();
    for (auto _ : state) {
        calcextents();
        benchmark::DoNotOptimize(core.extents[2]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * entitycount);
}
BENCHMARK(BM_MeasureDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
