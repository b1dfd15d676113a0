// The drawing pass of a 200,000-move program in the plotting program, the view fitted, onto an
// off-screen raster, beside interp 4 alone over the same blocks from the same store. The pass
// should stay within twice the reading alone, and allocate nothing per move.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/allocationcount.h"
#include "bench/plotprogram.h"
#include "config/programstate.h"
#include "core/core.h"
#include "graphics/graphics.h"
#include "graphics/plotfile.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsroutines.h"
#include "platform/canvas.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"

namespace {

using namespace cnc;

// Times plotfile() drawing a stored program into a plain pixel array, and separately the
// storeline() and interp(4) calls over the same store. loadprogram() prepares the store for both
// benchmarks. The reading benchmark drives the blocks itself, setting ncread.ncr.NL and passing
// the text through core.qntext. The drawing benchmark installs a RasterCanvas as the shared
// drawing target, fits the view and draws once before it measures, then detaches the canvas before
// it goes out of scope.
constexpr int benchmoves = bench::plotprogrammoves;

// Pixels of one colour set along each line; arcs come as chords from the driver.
class RasterCanvas : public Canvas {
public:
    std::vector<uint32_t> pixels;
    uint32_t colour = 0xffffff;
    void resize(int w, int h) override {
        width_ = w;
        height_ = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    void setpen(int c, int = 1, int = 0) override { colour = static_cast<uint32_t>(c); }
    void setbackcolour(int) override {}
    void setxor(bool) override {}
    void line(double x1, double y1, double x2, double y2) override {
        const double dx = x2 - x1, dy = y2 - y1;
        const double steps = std::fmax(std::fabs(dx), std::fabs(dy));
        // One sample per pixel along the longer axis: (0, 0) to (10, 4) gives n = 10 and 11
        // points. At least one step avoids dividing by zero for a line of no length, and the cap
        // of 4096 bounds the work for lines that run far off the canvas.
        const int n = steps < 1 ? 1 : (steps > 4096 ? 4096 : static_cast<int>(steps));
        for (int k = 0; k <= n; ++k) point(x1 + dx * k / n, y1 + dy * k / n);
    }
    void arc(double xc, double yc, double r, double a1, double sweep) override {
        const int n = 32;
        for (int k = 0; k <= n; ++k) {
            const double a = a1 + sweep * k / n;
            // The sine is subtracted because y grows downwards on the canvas. The angles are in
            // radians.
            point(xc + r * std::cos(a), yc - r * std::sin(a));
        }
    }
    void point(double x, double y) override {
        // Written as a negated test so that NaN is rejected too, before the casts to an unsigned
        // index. With a width of 1600, point (3.7, 2.2) lands on 2 * 1600 + 3 = 3203.
        if (!(x >= 0 && y >= 0 && x < width_ && y < height_)) return;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
    }
    void text(double, double, const std::string&, double = 0, double = 12) override {}
    void floodfill(double, double, int) override {}
    void floodborder(double, double, int, int) override {}
    bool setpicture(const std::string&) override { return true; }
    void clear() override { std::fill(pixels.begin(), pixels.end(), 0); }
    void refresh() override {}
    void printpicture() override {}
};

void loadprogram() {
    installheadless();
    headlessui().reset();
    bench::storeplotprogram("BENCH.NC");
}

void BM_ReadBlocksAlone(benchmark::State& state) {
    loadprogram();
    interp(2);
    long before = 0, after = 0;
    for (auto _ : state) {
        interp(3);
        // Clears the positions left by the previous pass, so that passes start from the same
        // point.
        core.penpos = nctools.lastpos = {};
        before = allocationcount;
        ncread.ncr.linesource = 1;
        for (int32_t k = 1; k <= nctools.nlines; ++k) {
            ncread.ncr.NL = k;
            // storeline() gets copies in n and m, so the loop counter k cannot be changed through
            // its arguments.
            int32_t n = k, m = 0;
            int16_t status = 0;
            storeline(2, core.qntext, n, m, status);
            interp(4);
        }
        after = allocationcount;
        benchmark::DoNotOptimize(nctools.lastpos);
    }
    state.counters["allocations_per_move"] = static_cast<double>(after - before) / benchmoves;
    state.SetItemsProcessed(state.iterations() * benchmoves);
}
BENCHMARK(BM_ReadBlocksAlone)->Unit(benchmark::kMillisecond);

void BM_DrawingPass(benchmark::State& state) {
    loadprogram();
    RasterCanvas canvas;
    canvas.resize(1600, 1000);
    setdrawingcanvas(&canvas);
    // 1600 pixels over 400 and 1000 over 250 both give 4 pixels per unit, so the scale is equal in
    // x and y.
    gfx.devicewidth = 1600;
    gfx.deviceheight = 1000;
    gfx.devicesizex = 400;
    gfx.devicesizey = 250;
    // The view fitted: a measuring pass, then the fit.
    gfx.plotsuppress = 1;
    plotfile();
    dsplay(3);
    plotfile();  // warm-up
    long before = 0, after = 0;
    for (auto _ : state) {
        // Cleared ahead of the first mark, so this work is timed but not counted among the
        // allocations.
        headlessui().clearlog();
        before = allocationcount;
        plotfile();
        after = allocationcount;
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
    // The canvas is a local object, so the shared pointer to it must be dropped before the
    // function returns.
    setdrawingcanvas(nullptr);
    state.counters["allocations_per_move"] = static_cast<double>(after - before) / benchmoves;
    state.SetItemsProcessed(state.iterations() * benchmoves);
}
BENCHMARK(BM_DrawingPass)->Unit(benchmark::kMillisecond);

}  // namespace
