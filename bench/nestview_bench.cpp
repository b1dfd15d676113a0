// The nest display redrawn from the nest lists: a plate of 2000 placements of a 20 x 10 part
// and the same plate holding its first 1000, redrawn in turns on a sized surface that draws
// nothing, side by side in one run. Reported: the time of one redraw of each, the lines each redraw asks for, and the
// ratio of the times beside its target of 2.2.

#include <benchmark/benchmark.h>

#include <chrono>

#include "config/programstate.h"
#include "core/drawing.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "platform/canvas.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;

constexpr double targetratio = 2.2;

// The part store holds one 20 x 10 rectangle; the plate gets `copies` of it in rows.
void buildnest(int copies) {
    resetprogramstate();
    gfx.devicewidth = 1000, gfx.deviceheight = 700;
    gfx.devicesizex = 264.6f, gfx.devicesizey = 185.2f;
    core.nestmode = 1;
    core.entitycapacity = 32000;
    core.pathcapacity = 200;
    initcapacities();
    redimtables();
    core.DWG2.entities.create(100);
    core.DWG2.paths.create(10);
    nest.parttable.size(nest.partlimit);
    core.maxnested = 5000;
    sizenestarrays();
    nest.curnest.platelength = 3000, nest.curnest.platewidth = 1500;
    nest.curnest.platename.clear();
    loadplate();
    drawingrecord& d = core.DWG2;
    const float corners[5][2] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        entityrecord& e = d.entities[++d.NLS];
        e.kind = 1, e.outline = 1;
        e.x1 = corners[i][0], e.y1 = corners[i][1], e.x2 = corners[i + 1][0], e.y2 = corners[i + 1][1];
        e.prev = static_cast<int16_t>(i == 0 ? 0 : d.NLS - 1);
        e.next = static_cast<int16_t>(i == 3 ? 0 : d.NLS + 1);
    }
    eng.partcount = 1;
    parttablerecord& t = nest.parttable;
    t.dwgfirst[1] = 1, t.dwglast[1] = 4;
    t.refx[1] = 10, t.refy[1] = 5, t.extlength[1] = 20, t.extwidth[1] = 10;
    t.pxmin[1] = 0, t.pymin[1] = 0, t.pxmax[1] = 20, t.pymax[1] = 10;
    for (int k = 0; k < copies; ++k) {
        eng.curpart = eng.n1 = 1;
        eng.xcd = 20 + static_cast<float>(k % 90) * 30, eng.ycd = 10 + static_cast<float>(k / 90) * 15;
        eng.anglenest = 0, eng.trialflip = 0;
        setpartangle();
        placepart(1);
    }
    nest.curnest.curpart = 0;
    core.viewwindow[0] = -50, core.viewwindow[1] = -50, core.viewwindow[2] = 3050, core.viewwindow[3] = 1550;
    setplotwindow();
}

long linesdrawn = 0;
void countline() { linesdrawn += core.giocode == 2; }

// The nests of 1000 and 2000 are the first quarter and half of the nest of 4000, so the two redraws can take turns:
// a busy machine then slows both alike, and the best of each is compared.
struct redraw {
    int16_t placed = 0;
    long lines = 0;
    double best = 1e9;
};
void redrawonce(redraw& r, int16_t placed) {
    core.nestarrays.nplaced = placed;
    const auto start = clock_type::now();
    refreshnestview();
    r.best = std::min(r.best, std::chrono::duration<double>(clock_type::now() - start).count());
}
void countlines(redraw& r, int16_t placed) {
    core.nestarrays.nplaced = placed;
    linesdrawn = 0;
    gfx.giotap = countline;
    refreshnestview();
    gfx.giotap = nullptr;
    r.lines = linesdrawn;
    r.placed = placed;
}

void BM_NestViewRefresh(benchmark::State& state) {
    BlankCanvas surface;
    surface.resize(1000, 700);
    setdrawingcanvas(&surface);
    redraw single, doubled, quadrupled;
    for (auto _ : state) {
        buildnest(4000);
        if (core.nestarrays.nplaced != 4000) state.SkipWithError("the nest was not built whole");
        countlines(single, 1000);
        countlines(doubled, 2000);
        countlines(quadrupled, 4000);
        for (int run = 0; run < 25; ++run) {
            redrawonce(single, 1000);
            redrawonce(doubled, 2000);
            redrawonce(quadrupled, 4000);
        }
        core.nestarrays.nplaced = 4000;
    }
    setdrawingcanvas(nullptr);
    state.counters["n1000_ms"] = single.best * 1000;
    state.counters["n2000_ms"] = doubled.best * 1000;
    state.counters["n1000_lines"] = static_cast<double>(single.lines);
    state.counters["n2000_lines"] = static_cast<double>(doubled.lines);
    state.counters["n4000_ms"] = quadrupled.best * 1000;
    state.counters["n4000_lines"] = static_cast<double>(quadrupled.lines);
    state.counters["time_ratio"] = single.best > 0 ? doubled.best / single.best : 0;
    state.counters["time_ratio4n"] = doubled.best > 0 ? quadrupled.best / doubled.best : 0;
    state.counters["target_ratio"] = targetratio;
}
BENCHMARK(BM_NestViewRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
