// A 200,000-move program plotted in the plotting program's window beside the same plot in the
// terminal edition: the view fitted (a measuring pass that counts the blocks on the message
// line) and drawn. The window's plot, with its menu bar and toolbar up, should stay within
// twice the terminal's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/plotprogram.h"
#include "config/programstate.h"
#include "core/core.h"
#include "graphics/graphics.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsroutines.h"
#include "platform/canvas.h"
#include "platform/desktop/desktop.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/raster.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"

namespace {

using namespace cnc;

constexpr int plotmoves = bench::plotprogrammoves;

void storebigprogram() { bench::storeplotprogram("BIG.NC"); }

// The plotting program's bars as its main window holds them: eight menus of twenty items and a
// toolbar of thirty buttons.
class PlotBars : public Form {
public:
    PlotBars() {
        formname = "mainmenu";
        for (int m = 0; m < 8; ++m) {
            MenuControl& top = tops[static_cast<std::size_t>(m)];
            top.name = "dummy";
            top.kind = ControlKind::Menu;
            top.index = m + 1;
            top.caption = "Menu " + std::to_string(m + 1);
            for (int i = 0; i < 20; ++i) {
                MenuControl& item = items[static_cast<std::size_t>(m * 20 + i)];
                item.name = "dummy" + std::to_string(m + 1);
                item.container = "dummy" + std::to_string(m + 1);
                item.kind = ControlKind::Menu;
                item.index = i + 1;
                item.caption = "Item " + std::to_string(i + 1);
            }
        }
        for (int b = 0; b < 30; ++b) {
            buttons[static_cast<std::size_t>(b)].name = "Toolbar1";
            buttons[static_cast<std::size_t>(b)].index = b + 1;
            buttons[static_cast<std::size_t>(b)].key = "KEY" + std::to_string(b + 1);
        }
    }
    std::vector<Control*> controls() override {
        std::vector<Control*> c;
        for (auto& t : tops) c.push_back(&t);
        for (auto& i : items) c.push_back(&i);
        for (auto& b : buttons) c.push_back(&b);
        return c;
    }
    std::vector<MenuControl> tops = std::vector<MenuControl>(8), items = std::vector<MenuControl>(160);
    std::vector<ToolButton> buttons = std::vector<ToolButton>(30);
};

void fitandplot() {
    gfx.plotsuppress = 1;
    plotfile();
    dsplay(3);
    plotfile();
}

void setdevice(Canvas& canvas) {
    setdrawingcanvas(&canvas);
    gfx.devicewidth = static_cast<float>(canvas.width());
    gfx.deviceheight = static_cast<float>(canvas.height());
    gfx.devicesizex = 0.25f * canvas.width();
    gfx.devicesizey = 0.25f * canvas.height();
}

void ConsolePlotOfABigProgram(benchmark::State& state) {
    installheadless();
    storebigprogram();
    // The raster the terminal's PLOT draws on.
    RasterCanvas canvas;
    canvas.resize(1200, 900);
    setdevice(canvas);
    for (auto _ : state) {
        headlessui().clearlog();
        fitandplot();
    }
    setdrawingcanvas(nullptr);
    state.SetItemsProcessed(state.iterations() * plotmoves);
}
BENCHMARK(ConsolePlotOfABigProgram)->Unit(benchmark::kMillisecond);

void WindowPlotOfABigProgram(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "windowplotbench";
    static char* argv[] = {name, nullptr};
    static bool installed = installdesktop(argc, argv);
    if (!installed) {
        state.SkipWithError("no desktop edition");
        return;
    }
    storebigprogram();
    static PlotBars bars;
    ui().showmainform(bars);
    ui().showdrawingform(gfx.PLOTAREA);
    ui().pumpevents();
    DesktopCanvas& canvas = desktopcanvas();
    canvas.resize(1200, 900);
    setdevice(canvas);
    for (auto _ : state) fitandplot();
    setdrawingcanvas(&canvas);
    state.SetItemsProcessed(state.iterations() * plotmoves);
}
BENCHMARK(WindowPlotOfABigProgram)->Unit(benchmark::kMillisecond);

}  // namespace
