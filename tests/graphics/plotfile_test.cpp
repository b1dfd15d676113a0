// The drawing plot: lines and arcs off the paths are measured and drawn without being loaded
// as plotent loads them, a motion that follows its pen-up move keeps the pen placed when
// nothing watches, and lines and the chords of arcs inside the window go straight to the
// screen. All must come out as the general route gives them, picture and registers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/helpers.h"
#include "graphics/view.h"
#include "graphics/screen.h"
#include "nctools/nctoolsregisters.h"
#include "screenfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "graphics/plotent.h"

namespace cnc::testing {
namespace {

using PlotfileTest = ScreenTest;

// The line type each pass starts from: out of range unless a test asks for another.
int16_t startlinetype = 9;

// What a measuring pass leaves behind, as bits: equal means equal to the last bit.
std::vector<uint32_t> measure(bool general) {
    // A tap on the motion plotter sends every entity through plotent.
    if (general) nctools.plotncmovetap = [] {};
    // Nothing carried over from the pass before may make the two agree.
    core.penpos = nctools.lastpos = core.preg = core.qreg = core.vectorreg = {-999, -999};
    core.vectorlength = -999;
    core.ic = core.LT = nc.movekind = gfx.pennumber = nc.currentprocess = core.indexreg = core.giocode = 99;
    core.plotlinetype = startlinetype;
    nctools.plotswitches[1] = nctools.plotswitches[5] = nctools.plotswitches[9] = 99;
    core.entx1 = core.enty1 = core.entx2 = core.enty2 = core.entxc = core.entyc = -999;
    core.viewwindow[0] = core.viewwindow[2] = core.DWG1.entities[1].x1;
    core.viewwindow[1] = core.viewwindow[3] = core.DWG1.entities[1].y1;
    gfx.plotsuppress = 1;
    plotfile();
    nctools.plotncmovetap = nullptr;
    std::vector<uint32_t> out;
    for (float v : {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3], core.penpos.x, core.penpos.y, nctools.lastpos.x,
                    nctools.lastpos.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, core.vectorreg.x, core.vectorreg.y, core.vectorlength, core.entx1, core.enty1,
                    core.entx2, core.enty2, core.entxc, core.entyc}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out.push_back(bits);
    }
    for (int v : {int{core.ic}, int{core.LT}, int{nc.movekind}, int{gfx.pennumber}, int{core.plotlinetype}, int{nc.currentprocess}, int{core.indexreg},
                  int{core.giocode}, int{nctools.plotswitches[1]}, int{nctools.plotswitches[5]}, int{nctools.plotswitches[9]}})
        out.push_back(static_cast<uint32_t>(v));
    return out;
}

float at(const std::vector<uint32_t>& m, int k) {
    float v = 0;
    std::memcpy(&v, &m[static_cast<std::size_t>(k)], sizeof v);
    return v;
}

// The entity count is the CAD program's label: the plotting program, which draws in the
// drawing mode while it converts a program, leaves it hidden for its later plots.
TEST_F(PlotfileTest, TheEntityCountShowsInTheCadProgramOnly) {
    for (int16_t plot : {0, 1}) {
        core.cadmode = 1;
        core.nestmode = 0;
        core.plotmode = plot;
        gfx.PLOTAREA.entities.visible = false;
        plotfile();
        EXPECT_EQ(gfx.PLOTAREA.entities.visible, plot == 0) << "plotting program " << plot;
    }
    core.plotmode = 0;
}

TEST_F(PlotfileTest, MeasuringPassMatchesPlotentWhateverComesLast) {
    entityrecord point;
    point.kind = 0;
    point.x1 = 7, point.y1 = -3;
    entityrecord onpath = line(-40, 2, -30, 2);
    onpath.path = 1;
    struct Case {
        const char* name;
        std::vector<entityrecord> entities;
        float box[4];
    };
    const Case cases[] = {
        {"lines and arcs both ways, an arc last",
         {line(0, 0, 10, 0), arc(20, 0, 0, 20, 0, 0), arc(0, -20, 20, 0, 0, 0, -2)},
         {-20, -20, 20, 20}},
        {"a point last keeps the arcs' chord values",
         {arc(10, 0, 10, 0, 0, 0), line(3, 4, 5, 6), point},
         {-10, -10, 10, 10}},
        {"an entity on a path between plain ones",
         {line(1, 1, 2, 2), onpath, arc(5, 5, 5, 5, 4, 5, -2)},
         {-40, 1, 5, 6}},
        {"a single line", {line(-1, -2, 3, 4)}, {-1, -2, 3, 4}},
        {"arcs widen the window between lines and points",
         {line(0, 0, 1, 1), point, arc(20, 0, 0, 20, 0, 0), point, arc(2, 1, 2, 1, 1, 1), line(-3, 0, 1, 0), point,
          arc(0, -30, 0, -30, 0, -25, -2), line(0, 0, 2, 2)},
         {-5, -30, 20, 20}},
        {"circles within the window and touching its edges leave it",
         {line(-10, -10, 10, 10), arc(10, 0, 10, 0, 0, 0), arc(3, 2, 1, 2, 2, 2, -2), arc(0, 10, 0, -10, 0, 0), line(0, 0, 1, 1)},
         {-10, -10, 10, 10}},
        {"circles a hair inside the window and a hair beyond it",
         {line(-10, -10, 10, 10), arc(9.995f, 0, 9.995f, 0, 0, 0), arc(0, 9.9999f, 0, 9.9999f, 0, 0, -2),
          arc(3, 0, 3, 0, 0, 0), arc(10.0001f, 3, 10.0001f, 3, 7, 3, -2), line(0, 0, 1, 1)},
         {-10, -10, 10.0001f, 10}},
        {"radii beyond the limits of the bound, in a window of any size",
         {line(-1e30f, -1e30f, 1e30f, 1e30f), arc(2e18f, 0, 2e18f, 0, 0, 0), arc(2e-19f, 5, 2e-19f, 5, 0, 5, -2),
          arc(1, 1e-20f, 1, 1e-20f, 1, 0), line(0, 0, 1, 1)},
         {-1e30f, -1e30f, 1e30f, 1e30f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        for (const auto& e : c.entities) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.pathcount = 1;
        const std::vector<uint32_t> general = measure(true);
        const std::vector<uint32_t> quick = measure(false);
        EXPECT_EQ(general, quick);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(at(quick, k), c.box[k], 1e-4) << "window " << k;
    }
}

void pushbits(std::vector<uint64_t>& out, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    out.push_back(bits);
}

// What a refresh could see of the drawing so far: the calls before it and the registers
// left by the entities drawn until then.
std::vector<uint64_t> refreshstate(std::size_t calls) {
    std::vector<uint64_t> out{calls};
    for (float v : {core.penpos.x, core.penpos.y, nctools.lastpos.x, nctools.lastpos.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, core.vectorreg.x, core.vectorreg.y,
                    core.vectorlength, gfx.rawdevx, gfx.rawdevy, gfx.lastscreenx, gfx.lastscreeny})
        pushbits(out, v);
    for (int v : {int{core.NL}, int{core.indexreg}, int{core.ic}, int{core.LT}, int{nc.movekind}, int{gfx.pennumber}, int{gfx.pennumber}, int{core.giocode},
                  int{core.statusflag}, int{gfx.ixpos}, int{gfx.iypos}, int{core.plotlinetype}, int{nctools.plotswitches[1]}, int{nctools.plotswitches[5]},
                  int{nctools.plotswitches[9]}, int{gfx.markerkind}})
        out.push_back(static_cast<uint64_t>(v));
    // What a point loads, when the refresh comes at one (lines and arcs load nothing).
    if (core.DWG1.entities[core.NL].kind != 0) return out;
    for (float v : {core.entx1, core.enty1, core.entx2, core.enty2, core.entxc, core.entyc, core.entbevel[0], core.entbevel[1], core.entbevel[2], core.entbevel[3], core.entbevel[4]})
        pushbits(out, v);
    for (const std::string* text : {&core.enttext, &core.entlayer}) {
        out.push_back(text->size());
        for (char ch : *text) out.push_back(static_cast<unsigned char>(ch));
    }
    return out;
}

// A surface that notes, at each refresh, what the refresh could see.
class WatchedCanvas : public RecordingCanvas {
public:
    std::vector<uint64_t> refreshes;
    void refresh() override {
        const std::vector<uint64_t> state = refreshstate(calls().size());
        refreshes.insert(refreshes.end(), state.begin(), state.end());
    }
};

// The surface calls and the registers a drawing pass leaves, as bits.
struct Picture {
    std::vector<uint64_t> calls;
    std::vector<std::string> texts;
    std::vector<uint64_t> registers;
    std::vector<uint64_t> refreshes;
};

enum class Surface { fitted, zoomed, unsized };

// Each pass draws on a surface of its own, so that no colour the screen driver remembers from
// the pass before saves a call in this one.
// A zoomed surface shows `window` of the drawing.
Picture draw(std::vector<std::unique_ptr<WatchedCanvas>>& surfaces, Surface surface, bool general,
             const float (&window)[4] = {-5, -5, 5, 5}) {
    surfaces.push_back(std::make_unique<WatchedCanvas>());
    WatchedCanvas& canvas = *surfaces.back();
    canvas.resize(1000, 700);
    setdrawingcanvas(&canvas);
    // Taps on the motion plotter and the dispatcher send everything the general way.
    if (general) {
        nctools.plotncmovetap = [] {};
    }
    core.penpos = nctools.lastpos = core.preg = core.qreg = core.vectorreg = {-999, -999};
    core.vectorlength = gfx.rawdevx = gfx.rawdevy = gfx.lastscreenx = gfx.lastscreeny = -999;
    core.ic = core.LT = nc.movekind = gfx.pennumber = nc.currentprocess = core.indexreg = core.giocode = gfx.ixpos = gfx.iypos = gfx.markerkind = 99;
    core.plotlinetype = startlinetype;
    nctools.plotswitches[1] = nctools.plotswitches[5] = nctools.plotswitches[9] = 99;
    core.entx1 = core.enty1 = core.entx2 = core.enty2 = core.entxc = core.entyc = -999;
    for (float& v : core.entbevel) v = -999;
    core.enttext = core.entlayer = "left over";
    gfx.picturedrawn = 0;
    // Nor may the window the pass before left behind.
    for (int k = 0; k < 4; ++k) core.viewwindow[k] = window[k];
    core.viewscale = 1;
    gfx.xscale = gfx.yscale = 1;
    if (surface == Surface::unsized) gfx.devicewidth = gfx.deviceheight = gfx.devicesizex = gfx.devicesizey = 0;
    if (surface == Surface::zoomed) {
        // A window through the middle of the drawing: entities cross it, end on it, miss it.
        core.viewwindow[0] = window[0], core.viewwindow[1] = window[1], core.viewwindow[2] = window[2], core.viewwindow[3] = window[3];
        setplotwindow();
        plotfile();
    } else {
        core.viewscale = 0;
        redrawscreen();
    }
    nctools.plotncmovetap = nullptr;
    gfx.giotap = nullptr;
    Picture p;
    for (const auto& c : canvas.calls()) {
        p.calls.push_back(static_cast<uint64_t>(c.op));
        for (double v : {c.a, c.b, c.c, c.d, c.e}) pushbits(p.calls, v);
        for (int v : {c.colour, c.width, c.style, int{c.xormode}}) p.calls.push_back(static_cast<uint64_t>(v));
        p.texts.push_back(c.text);
    }
    for (float v : {core.penpos.x, core.penpos.y, nctools.lastpos.x, nctools.lastpos.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, core.vectorreg.x, core.vectorreg.y,
                    core.vectorlength, gfx.rawdevx, gfx.rawdevy, gfx.lastscreenx, gfx.lastscreeny, core.entx1, core.enty1, core.entx2, core.enty2, core.entxc, core.entyc,
                    core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3], core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3],
                    core.viewscale, gfx.xscale, gfx.yscale, core.extents[0], core.extents[1], core.extents[2], core.extents[3]})
        pushbits(p.registers, v);
    for (int v : {int{core.ic}, int{core.LT}, int{nc.movekind}, int{gfx.pennumber}, int{gfx.pennumber}, int{core.plotlinetype}, int{nc.currentprocess},
                  int{core.indexreg}, int{core.giocode}, int{core.statusflag}, int{gfx.ixpos}, int{gfx.iypos}, int{gfx.picturedrawn},
                  int{nctools.plotswitches[1]}, int{nctools.plotswitches[5]}, int{nctools.plotswitches[9]}, int{gfx.markerkind}})
        p.registers.push_back(static_cast<uint64_t>(v));
    for (float v : core.entbevel) pushbits(p.registers, v);
    p.refreshes = canvas.refreshes;
    p.texts.push_back(core.enttext);
    p.texts.push_back(core.entlayer);
    return p;
}

// Whether the quick route drew what the general route drew: the same surface calls, texts,
// registers and refreshes. A failure names the first place they part.
::testing::AssertionResult samepicture(const Picture& general, const Picture& quick) {
    auto compare = [](const auto& a, const auto& b, const char* what) {
        if (a == b) return ::testing::AssertionSuccess();
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        return ::testing::AssertionFailure() << "the " << what << " part at " << at << " of " << a.size() << " and "
                                             << b.size();
    };
    for (auto r : {compare(general.calls, quick.calls, "surface calls"), compare(general.texts, quick.texts, "texts"),
                   compare(general.registers, quick.registers, "registers"),
                   compare(general.refreshes, quick.refreshes, "refreshes")})
        if (!r) return r;
    return ::testing::AssertionSuccess();
}

TEST_F(PlotfileTest, DrawingPassMatchesTheGeneralRouteOnEverySurface) {
    entityrecord point;
    point.kind = 0;
    point.x1 = 2, point.y1 = -1;
    entityrecord text;
    text.kind = 3;
    text.x1 = -4, text.y1 = 3, text.xc = 0.5f, text.yc = 2;
    text.text = "A1";
    entityrecord onpath = line(-8, 1, 8, 1);
    onpath.path = 1;
    entityrecord layered = line(0, -7, 0, 7);
    layered.layer = "CUT";
    struct Case {
        const char* name;
        std::vector<entityrecord> entities;
    };
    const Case cases[] = {
        {"lines, arcs both ways, a full circle, a line last",
         {line(-10, -10, 10, 10), arc(8, 0, 0, 8, 0, 0), arc(0, -8, 8, 0, 0, 0, -2), arc(3, 0, 3, 0, 0, 0),
          arc(7, 7, 7, 7, 6, 7, -2), line(-12, 4, 12, 4)}},
        {"a point last keeps the length of the arc before it",
         {line(1, 1, 4, 5), arc(9, 0, -9, 0, 0, 0), point}},
        {"a text, an entity on a path and a layer name between plain ones",
         {line(-3, -3, 3, -3), text, onpath, arc(5, 5, -5, -5, 0, 0), layered, line(0, 0, 0, 0), arc(-5, 0, 5, 0, 0, 0, -2)}},
        {"arcs about the least radius drawn, and one without a centre",
         {line(-2, -2, 2, 2), arc(0.99e-5f, 0, 0.99e-5f, 0, 0, 0), arc(1.0001e-5f, 1, 1.0001e-5f, 1, 0, 1, -2),
          arc(0, 1.009e-5f, 0, 1.009e-5f, 0, 0), arc(3, 2e-5f, 3, 2e-5f, 3, 0, -2),
          arc(1, 1, 1, 1, std::numeric_limits<float>::quiet_NaN(), 5), line(0, 0, 1, 1)}},
        {"ends near the end of the float range, whose differences overflow",
         {line(-1, -1, 1, 1), line(-3e38f, 0, 3e38f, 0), line(0, 2e37f, 0, -2e37f), arc(2e37f, 0, -2e37f, 0, 0, 0),
          line(1e36f, 1e36f, -1e36f, 0), line(0, 0, 1, 1)}},
        {"ends on the window border, outside it and across it",
         {line(-5, -5, 5, -5), line(5, -5, 5, 5), line(-20, 20, -10, 30), line(-20, 0, 20, 0), arc(5, 0, -5, 0, 0, 0),
          arc(30, 0, 30, 0, 20, 0), line(0, 0, 5, 5)}},
    };
    for (Surface surface : {Surface::fitted, Surface::zoomed, Surface::unsized}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (surface == Surface::fitted ? ", fitted" : surface == Surface::zoomed ? ", zoomed" : ", unsized"));
            cleardrawing();
            for (const auto& e : c.entities) core.DWG1.entities[++core.DWG1.NLS] = e;
            core.DWG1.pathcount = 1;
            std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
            const Picture general = draw(surfaces, surface, true);
            const Picture quick = draw(surfaces, surface, false);
            EXPECT_FALSE(general.calls.empty());
            EXPECT_EQ(general.calls, quick.calls);
            EXPECT_EQ(general.texts, quick.texts);
            EXPECT_EQ(general.registers, quick.registers);
            SetUp();
        }
    }
}

// Points among lines and arcs: first, in a row, last, outside the window and at an infinite
// coordinate, with a layer name and bevel values to load, in pens that change the screen's pen,
// leave it or are skipped, refreshed at points and between them. Their markers must come
// between the lines around them, and everything else as the general route gives it.
TEST_F(PlotfileTest, PointsAmongLinesAndArcsMatchTheGeneralRoute) {
    auto point = [](float x, float y, const char* layer) {
        entityrecord e;
        e.kind = 0;
        e.x1 = x, e.y1 = y, e.x2 = 7, e.y2 = 8, e.xc = 0.25f, e.yc = -0.5f;
        e.layer = layer;
        e.bevelhead[0] = 1.5f, e.bevelhead[4] = -2;
        return e;
    };
    const float huge = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<entityrecord> entities;
    };
    std::vector<entityrecord> alternate;
    for (int k = 0; k < 24; ++k) {
        const float t = static_cast<float>(k) - 12;
        if (k % 3 == 0) alternate.push_back(point(t / 2, -t / 3, k % 2 ? "P" : ""));
        else if (k % 3 == 1) alternate.push_back(line(t, 0, 0, t / 2));
        else alternate.push_back(arc(t / 4 + 2, 1, t / 4 + 2, 1, t / 4, 1, k % 2 ? 2 : -2));
    }
    const Case cases[] = {
        {"points first, in a row and last",
         {point(1, 1, ""), point(-2, 3, "MARK"), line(-4, -4, 4, 4), arc(3, 0, 0, 3, 0, 0), point(0, 0, ""),
          point(2, -2, "MARK"), line(-1, 2, 3, -2), point(4, 4, "")}},
        {"a point after every two lines or arcs", alternate},
        {"points outside the window and on its border",
         {line(-5, -5, 5, -5), point(-5, -5, ""), point(30, 30, ""), arc(5, 0, -5, 0, 0, 0), point(5, 0, ""),
          line(0, 0, 1, 1)}},
        {"an infinite coordinate",
         {line(0, 0, 1, 1), point(huge, 0, ""), line(0, 0, huge, 1), point(1, 2, ""), arc(2, 0, 0, 2, 0, 0), line(0, 0, 1, 0)}},
    };
    struct Pens {
        const char* name;
        int16_t marker, skipped;
    };
    // The marker's pen as the point's own, none, and the one that is not set at all.
    const Pens pens[] = {{"marker pen 14", 14, 0}, {"no marker pen", 0, 0}, {"marker pen left as it is", 14, 14}};
    const int16_t intervals[] = {0, 1, 3};
    for (const auto& c : cases) {
        for (const auto& pen : pens) {
            for (int16_t interval : intervals) {
                for (Surface surface : {Surface::fitted, Surface::zoomed, Surface::unsized}) {
                    SCOPED_TRACE(std::string(c.name) + ", " + pen.name + ", every " + std::to_string(interval) +
                                 (surface == Surface::fitted ? ", fitted" : surface == Surface::zoomed ? ", zoomed" : ", unsized"));
                    cleardrawing();
                    for (const auto& e : c.entities) core.DWG1.entities[++core.DWG1.NLS] = e;
                    settings.pencolours[14] = pen.marker;
                    settings.pencolours[16] = pen.skipped;
                    gfx.highlightmode = static_cast<int16_t>((interval + static_cast<int>(surface)) % 3);
                    core.plotinterval = interval;
                    std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
                    const Picture general = draw(surfaces, surface, true);
                    const Picture quick = draw(surfaces, surface, false);
                    std::vector<uint32_t> measured[2][2];
                    for (int16_t mode : {0, 1}) {
                        core.cadmode = mode;
                        measured[mode][0] = measure(true);
                        measured[mode][1] = measure(false);
                    }
                    core.cadmode = 1;
                    core.plotinterval = 0;
                    gfx.highlightmode = 0;
                    EXPECT_TRUE(samepicture(general, quick));
                    EXPECT_EQ(measured[0][0], measured[0][1]) << "measured outside the CAD program";
                    EXPECT_EQ(measured[1][0], measured[1][1]) << "measured in the CAD program";
                    SetUp();
                }
            }
        }
    }
}

// Points taken inside a run of lines and arcs: before it, after it, between its entities, on
// their own, on refresh boundaries and last, in every combination of the pens a point and a
// line ask for (none, a colour, the one left as it is), of highlight modes that turn those
// requests into other pens, and of line types the run starts from. Markers drawn between lines
// change the surface's pen: the lines after them must ask for theirs again, as they would one
// entity at a time.
TEST_F(PlotfileTest, PointsInsideRunsMatchTheGeneralRouteInEveryPenSetting) {
    auto point = [](float x, float y) {
        entityrecord e;
        e.kind = 0;
        e.x1 = x, e.y1 = y, e.x2 = -1, e.y2 = 2, e.xc = 3, e.yc = 4;
        e.layer = "DOT";
        return e;
    };
    entityrecord onpath = line(-3, 3, 3, 3);
    onpath.path = 1;
    struct Case {
        const char* name;
        std::vector<entityrecord> entities;
    };
    const Case cases[] = {
        {"points only", {point(1, 1), point(-2, 3), point(4, -4), point(0, 0)}},
        {"points before a run and a point last",
         {point(1, 1), point(-1, -1), line(-4, -4, 4, 4), arc(3, 0, 0, 3, 0, 0), line(0, 0, 2, 0), point(2, 2)}},
        {"a point second to last",
         {line(-4, 0, 4, 0), point(1, -1), arc(0, -2, 2, 0, 0, 0, -2), point(3, 3), line(1, 1, 2, 2)}},
        {"points on every second entity, refreshed on them",
         {line(-4, -4, 4, -4), point(-3, 0), arc(4, 0, 0, 4, 0, 0), point(3, 0), line(4, 4, -4, 4), point(0, -3),
          arc(-2, 0, -2, 0, 0, 0, -2), point(0, 3), line(0, 0, 1, 1)}},
        {"points around an entity on a path and outside the window",
         {point(40, 40), line(-2, -2, 2, 2), point(1, 0), onpath, point(-1, 0), point(-40, 0), arc(2, 0, -2, 0, 0, 0),
          line(0, 0, 0, 1)}},
    };
    struct Setting {
        int16_t linepen, pointpen, skippedpen, highlight, linetype, interval;
    };
    // Each row changes what the one before it settled; together they cross every pen the
    // point and the line ask for with every highlight mode. Where neither asks for a colour, the
    // point's pen is still its own, and its marker leaves the surface in it.
    const Setting settings[] = {
        {11, 14, 0, 0, 1, 0}, {0, 14, 0, 1, 2, 2}, {11, 0, 0, 2, 9, 0}, {0, 0, 0, 0, 3, 2},
        {11, 14, 14, 1, 1, 3}, {0, 14, 14, 2, 4, 0}, {11, 14, 0, 2, 2, 4}, {0, 14, 0, 0, 9, 1},
        {11, 0, 0, 1, 1, 2}, {11, 14, 14, 0, 2, 0}, {0, 14, 14, 0, 1, 2},
    };
    for (const auto& c : cases) {
        for (const auto& setting : settings) {
            for (Surface surface : {Surface::fitted, Surface::zoomed, Surface::unsized}) {
                SCOPED_TRACE(std::string(c.name) + ", pens " + std::to_string(setting.linepen) + "/" +
                             std::to_string(setting.pointpen) + "/" + std::to_string(setting.skippedpen) + ", highlight " +
                             std::to_string(setting.highlight) + ", line type " + std::to_string(setting.linetype) +
                             ", every " + std::to_string(setting.interval) +
                             (surface == Surface::fitted ? ", fitted" : surface == Surface::zoomed ? ", zoomed" : ", unsized"));
                cleardrawing();
                for (const auto& e : c.entities) core.DWG1.entities[++core.DWG1.NLS] = e;
                core.DWG1.pathcount = 1;
                cnc::settings.pencolours[11] = setting.linepen;
                cnc::settings.pencolours[14] = setting.pointpen;
                cnc::settings.pencolours[16] = setting.skippedpen;
                gfx.highlightmode = setting.highlight;
                startlinetype = setting.linetype;
                core.plotinterval = setting.interval;
                std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
                const Picture general = draw(surfaces, surface, true);
                const Picture quick = draw(surfaces, surface, false);
                const std::vector<uint32_t> measuredgeneral = measure(true);
                const std::vector<uint32_t> measuredquick = measure(false);
                startlinetype = 9;
                core.plotinterval = 0;
                gfx.highlightmode = 0;
                EXPECT_TRUE(samepicture(general, quick));
                EXPECT_EQ(measuredgeneral, measuredquick);
                SetUp();
            }
        }
    }
}

// Many small drawings of arcs (tiny to larger than the window, both ways, full circles) and
// lines, some on a path so that the pen changes within a run of plain entities, drawn whole
// and through windows that cut them. Chords that stay inside skip clipping and the
// dispatcher: the picture and the registers must still be the general route's.
TEST_F(PlotfileTest, RandomDrawingsMatchTheGeneralRoute) {
    std::mt19937 rng(20261217);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float windows[][4] = {{-5, -5, 5, 5}, {-30, -20, 0, 10}, {2, 3, 2.5f, 3.5f}, {-100, -100, 100, 100}};
    for (int drawing = 0; drawing < 120; ++drawing) {
        cleardrawing();
        const int count = 1 + drawing % 9;
        for (int k = 0; k < count; ++k) {
            const float x = uniform(-20, 20), y = uniform(-20, 20);
            entityrecord e;
            const int kind = static_cast<int>(rng() % 4);
            if (kind == 0) {
                e = line(x, y, uniform(-20, 20), uniform(-20, 20));
            } else {
                const float r = kind == 3 ? uniform(0.001f, 0.1f) : uniform(0.5f, 25);
                const float a1 = uniform(0, 6.3f), a2 = kind == 2 ? a1 : uniform(0, 6.3f);
                e = arc(x + r * std::cos(a1), y + r * std::sin(a1), x + r * std::cos(a2), y + r * std::sin(a2), x, y,
                        rng() % 2 ? 2 : -2);
            }
            if (rng() % 5 == 0) e.path = 1;
            core.DWG1.entities[++core.DWG1.NLS] = e;
        }
        core.DWG1.pathcount = 1;
        const Surface surface = drawing % 3 == 0 ? Surface::fitted : Surface::zoomed;
        const auto& window = windows[drawing % 4];
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
        const Picture general = draw(surfaces, surface, true, window);
        const Picture quick = draw(surfaces, surface, false, window);
        ASSERT_TRUE(samepicture(general, quick));
        SetUp();
    }
}

// Runs of lines and arcs broken by points, texts and entities on a path, drawn in every pen
// setting the drawing pass knows, with and without progress refreshes (which must see what the
// entity-by-entity route shows them), on every surface, and measured.
TEST_F(PlotfileTest, RandomRunsMatchTheGeneralRouteInEveryPenAndRefreshSetting) {
    std::mt19937 rng(20261218);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float windows[][4] = {{-5, -5, 5, 5}, {-30, -20, 0, 10}, {-100, -100, 100, 100}};
    const int16_t intervals[] = {0, 1, 2, 5};
    const int16_t pens[] = {11, 0, 3};
    for (int drawing = 0; drawing < 72; ++drawing) {
        cleardrawing();
        const int count = 1 + static_cast<int>(rng() % 40);
        for (int k = 0; k < count; ++k) {
            const float x = uniform(-20, 20), y = uniform(-20, 20);
            entityrecord e;
            const int kind = static_cast<int>(rng() % 10);
            if (kind <= 3) {
                e = line(x, y, uniform(-20, 20), uniform(-20, 20));
            } else if (kind <= 7) {
                const float r = kind == 7 ? uniform(0.001f, 0.1f) : uniform(0.5f, 25);
                const float a1 = uniform(0, 6.3f), a2 = kind == 6 ? a1 : uniform(0, 6.3f);
                e = arc(x + r * std::cos(a1), y + r * std::sin(a1), x + r * std::cos(a2), y + r * std::sin(a2), x, y,
                        rng() % 2 ? 2 : -2);
            } else if (kind == 8) {
                e.kind = 0;
                e.x1 = x, e.y1 = y;
            } else {
                e.kind = 3;
                e.x1 = x, e.y1 = y, e.xc = 0.3f, e.yc = 1.5f;
                e.text = "T" + std::to_string(k);
            }
            if (rng() % 7 == 0) e.path = 1;
            core.DWG1.entities[++core.DWG1.NLS] = e;
        }
        core.DWG1.pathcount = 1;
        const Surface surface = static_cast<Surface>(drawing % 3);
        const auto& window = windows[drawing % 3];
        core.plotinterval = intervals[(drawing / 3) % 4];
        settings.pencolours[11] = pens[(drawing / 12) % 3];
        gfx.highlightmode = static_cast<int16_t>((drawing / 36) % 2 == 0 ? 0 : 1 + drawing % 2);
        SCOPED_TRACE("drawing " + std::to_string(drawing));
        std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
        const Picture general = draw(surfaces, surface, true, window);
        const Picture quick = draw(surfaces, surface, false, window);
        const std::vector<uint32_t> measuredgeneral = measure(true);
        const std::vector<uint32_t> measuredquick = measure(false);
        core.plotinterval = 0;
        gfx.highlightmode = 0;
        ASSERT_TRUE(samepicture(general, quick));
        ASSERT_EQ(measuredgeneral, measuredquick);
        SetUp();
    }
}

// Runs far longer than the screen requests kept at a time: many lines and full circles drawn
// in hundreds of chords each, inside the window and across it.
TEST_F(PlotfileTest, LongRunsMatchTheGeneralRoute) {
    struct Case {
        const char* name;
        float window[4];
        int16_t interval;
    };
    const Case cases[] = {
        {"all inside", {-60, -60, 60, 60}, 0},
        {"cut by the window", {-8, -8, 8, 8}, 0},
        {"refreshed now and then", {-60, -60, 60, 60}, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleardrawing();
        for (int k = 0; k < 400; ++k) {
            const float t = static_cast<float>(k);
            if (k % 50 == 7) {
                const float r = 5 + static_cast<float>(k % 13);
                core.DWG1.entities[++core.DWG1.NLS] = arc(t / 20 + r, 0, t / 20 + r, 0, t / 20, 0, k % 100 == 7 ? 2 : -2);
            } else {
                core.DWG1.entities[++core.DWG1.NLS] = line(std::sin(t) * 20, std::cos(t) * 20, std::cos(t * 3) * 20, t / 40);
            }
        }
        core.plotinterval = c.interval;
        std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
        const Picture general = draw(surfaces, Surface::zoomed, true, c.window);
        const Picture quick = draw(surfaces, Surface::zoomed, false, c.window);
        core.plotinterval = 0;
        EXPECT_GT(general.calls.size(), 10u * 1000);
        EXPECT_EQ(general.calls, quick.calls);
        EXPECT_EQ(general.registers, quick.registers);
        EXPECT_EQ(general.refreshes, quick.refreshes);
        SetUp();
    }
}

// A hard-copy device takes every request itself: nothing of the drawing may reach the screen,
// however whole its arcs are, nor a point's marker, and the registers end as the general route
// leaves them.
TEST_F(PlotfileTest, HardCopyDeviceKeepsTheDrawingOffTheScreen) {
    for (int16_t kind : {1, 2}) {
        SCOPED_TRACE(kind == 1 ? "pen plotter" : "printer");
        cleardrawing();
        entityrecord point;
        point.kind = 0;
        point.x1 = 1, point.y1 = -1;
        for (const auto& e : {arc(4, 0, 4, 0, 0, 0), point, arc(0, 3, -3, 0, 0, 0, -2), line(-4, -4, 4, 4), point, arc(1, 0, 0, 1, 0, 0)})
            core.DWG1.entities[++core.DWG1.NLS] = e;
        gfx.plotdevice = 1;
        gfx.hardcopykind = kind;
        std::vector<std::unique_ptr<WatchedCanvas>> surfaces;
        const Picture general = draw(surfaces, Surface::zoomed, true);
        const Picture quick = draw(surfaces, Surface::zoomed, false);
        gfx.plotdevice = 0;
        for (const auto& surface : surfaces)
            for (const auto& c : surface->calls()) EXPECT_TRUE(c.op != Op::Line && c.op != Op::Point && c.op != Op::Text);
        EXPECT_EQ(general.registers, quick.registers);
        SetUp();
    }
}

}  // namespace
}  // namespace cnc::testing
