// The redraw that ends an import, on its own: a 30,000-entity IGES file is read once, then the
// picture is fitted and drawn again and again as the import shows it. Once on a surface the
// program has not sized (every arc one chord, as the IGES read bench runs it), once on a sized
// 1000 x 700 window where arcs are drawn in many chords.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/benchdrawing.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/iges.h"
#include "graphics/graphics.h"
#include "platform/canvas.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace {

using namespace cnc;

constexpr int benchentities = 30000;

// Lines, arcs both ways, full circles and points, as the IGES read bench writes them.
const std::string& redrawfile() {
    static const std::string path = bench::igesbenchfile(benchentities, "CNCBENCHREDRAW");
    return path;
}

void redrawbench(benchmark::State& state, bool sized) {
    const std::string& path = redrawfile();
    bench::largedrawing();
    BlankCanvas surface;
    if (sized) {
        surface.resize(1000, 700);
        setdrawingcanvas(&surface);
        gfx.devicewidth = 1000;
        gfx.deviceheight = 700;
        gfx.devicesizex = 264.6f;
        gfx.devicesizey = 185.2f;
    }
    uis.previewbusy = 1;
    core.filenamereg = path;
    readiges();
    if (core.statusflag != 0 || core.DWG1.NLS != benchentities) state.SkipWithError("the bench file did not read");
    for (auto _ : state) {
        showimport();
        benchmark::DoNotOptimize(gfx.ixpos);
    }
    uis.previewbusy = 0;
    setdrawingcanvas(nullptr);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * benchentities);
}

void BM_ImportRedraw(benchmark::State& state) { redrawbench(state, false); }
BENCHMARK(BM_ImportRedraw)->Unit(benchmark::kMillisecond);

void BM_ImportRedrawSized(benchmark::State& state) { redrawbench(state, true); }
BENCHMARK(BM_ImportRedrawSized)->Unit(benchmark::kMillisecond);

}  // namespace
