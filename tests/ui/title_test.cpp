/*
 * Checks the window caption, the timed wait and small messages first, then the view keys, redraws
 * and plots. In the second half gfx.giotap points to seerequest, which records the state at a
 * graphics request, supplies the plotter's page size and can throw on a chosen code. Tests press a
 * key or call replot, endplot or plotsafe, then count the recorded requests or compare their
 * positions to prove an order. The record is a global shared by the tests, so it is cleared in
 * SetUp and again before a step that is to be measured.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../graphics/screenfixture.h"
#include "config/statefiles.h"
#include "graphics/view.h"
#include "nesting/nesting.h"
#include "platform/headless/headless.h"
#include "ui/ui.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// The left part is the program's name by mode, the controller, the machine if not 0, and the file,
// or the work directory when there is no file. The right part is the conversion or the unit. DXF
// to DXF leaves the controller out, and plotmode 1 gives the drawing mode the plotting program's
// name.
TEST(SetTitle, Captions) {
    struct Case {
        const char* name;
        int16_t nest, cad, in, out, machine;
        std::string file, expected;
        int16_t plot = 0;
    };
    const std::string fifty(50, ' ');
    const Case cases[] = {
        {"nesting DXF to NC", 1, 0, 1, 0, 0, "J1.LST", "Lumetra  |  ESSI  |  J1.LST" + fifty + "DXF->NC"},
        {"nesting DXF to DXF", 1, 0, 1, 1, 0, "J1.LST", "Lumetra  |  J1.LST" + fifty + "DXF->DXF"},
        {"plotting", 0, 0, 0, 0, 3, "A.NC", "Sarvik  |  ESSI  |   3  |  A.NC" + fifty + "Metric"},
        {"drawing", 0, 1, 0, 0, 0, "", "Korvane  |  ESSI  |  /work/" + fifty + "Metric"},
        {"plotting, converting in the drawing mode", 0, 1, 0, 0, 0, "A.NC", "Sarvik  |  ESSI  |  A.NC" + fifty + "Metric", 1},
    };
    for (const auto& c : cases) {
        core.nestmode = c.nest;
        core.cadmode = c.cad;
        core.plotmode = c.plot;
        settings.inputfiletype = c.in;
        settings.outputfiletype = c.out;
        settings.currentmachine = c.machine;
        uis.currentfile = c.file;
        core.workdir = "/work/";
        settings.controllername = "ESSI";
        // settitle has to leave this register alone, since callers such as qn's may hold a value
        // in it.
        core.strreg = "kept";
        settitle();
        EXPECT_EQ(headlessui().caption(), c.expected) << c.name;
        EXPECT_EQ(core.strreg, "kept") << c.name;
    }
    // The last case leaves plotmode at 1 in the global state.
    core.plotmode = 0;
}

// An 80-letter file name reduces the gap before the right part from 50 blanks to 20. The length at
// which this happens is not tested.
TEST(SetTitle, LongCaptionGetsTwentyBlanks) {
    uis.currentfile = std::string(80, 'F');
    settings.controllername = "ESSI";
    settitle();
    EXPECT_EQ(headlessui().caption(), "Sarvik  |  ESSI  |  " + uis.currentfile + std::string(20, ' ') + "Metric");
}

// Kind 0 without any text is enough to bring the caption up to date.
TEST(SetTitle, EveryQnRefreshesIt) {
    uis.currentfile = "X.NC";
    qn(0);
    EXPECT_TRUE(headlessui().logged("CAPTION: Sarvik"));
}

// The wait pumps the interface while the fake clock runs, so no real time is needed.
TEST(WaitSecs, RunsOnTheMonotonicClockAndStopsOnAClick) {
    double start = fakeclock().now;
    waitsecs(2);
    EXPECT_GE(fakeclock().now - start, 2);
    EXPECT_GT(headlessui().pumps, 0);

    // The click is pending before the wait begins, so the wait has to end at its first check: one
    // pump, and under 0.1 of the 5 seconds.
    gfx.clickflag = 1;
    start = fakeclock().now;
    long pumps = headlessui().pumps;
    waitsecs(5);
    EXPECT_EQ(headlessui().pumps, pumps + 1);
    EXPECT_LT(fakeclock().now - start, 0.1);
}

TEST(Title, SmallMessages) {
    presskey();
    showwaiting();
    EXPECT_TRUE(headlessui().logged("MSGBOX 0: Press key to continue"));
    EXPECT_TRUE(headlessui().logged("MSGBOX 0: Waiting"));
    gfx.devicex = 100;
    gfx.devicey = 200;
    plottercoords();
    EXPECT_EQ(uis.plotterxy, " 100  200");
}

}  // namespace
}  // namespace cnc

// ---------------------------------------------------------------- plots, redraws, view keys

namespace cnc::testing {
namespace {

// One graphics request as the device saw it.
struct Request {
    // A device of 0 is the screen and 1 is paper; for paper, kind 0 is the printer and 1 the pen
    // plotter.
    int16_t code, device, kind;
    float scale;
    // Left, bottom, right and top, in drawing units.
    float window[4];
};
std::vector<Request> requests;
// Zero lets all requests pass.
int16_t failcode = 0;  // a request that fails with a run-time error

// The printable page the printer laid out, as the window fitting on it saw it (mm).
float pagesize[2] = {};

// Sees every request; the pen plotter's page is 200 x 100 mm.
void seerequest() {
    // The view is copied by value at the moment of the request, because endplot puts the screen's
    // view back before a test can look at it.
    requests.push_back({core.giocode, gfx.plotdevice, gfx.hardcopykind, core.viewscale, {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]}});
    // Taken while the plot is still on paper, so that a test can work out the expected window
    // after the screen has been set up again.
    if (core.giocode == 19 && gfx.plotdevice != 0) pagesize[0] = gfx.devicesizex, pagesize[1] = gfx.devicesizey;
    if (core.giocode == 11 && gfx.plotdevice != 0) {
        gfx.devicesizex = 200;
        gfx.devicesizey = 100;
    }
    // The throw comes after the record, so the failing request is still found in the list; the
    // test of plotsafe compares positions against it.
    if (failcode != 0 && core.giocode == failcode) throw std::runtime_error("device failure");
}

class ViewKeys : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        cfg.screenrecord = {1, 400, 280, 1000, 700};  // a screen reset gives the fixture's window
        view(0, 0, 400, 280);  // scale 1, centre (200, 140)
        setviewlimits();
        requests.clear();
        failcode = 0;
        // Installed after the view has been set, so that setting it leaves nothing in the record.
        gfx.giotap = seerequest;
        add(line(10, 10, 300, 200));
        canvas.reset();
    }
    // gfx.keycode carries the key in and the outcome back: 0 after a pan or a zoom, the same code
    // after a key such as 65 that is not a view key.
    void press(int16_t key) {
        gfx.keycode = key;
        viewkeys();
    }
    int count(int16_t code, int16_t device = 0) const {
        int n = 0;
        for (const auto& r : requests) n += r.code == code && r.device == device ? 1 : 0;
        return n;
    }
    // Redraws of the screen: each clears the window, and its plot pass clears it again.
    int redraws() const { return count(18) / 2; }
    // Position of the last such request, -1 when none.
    int last(int16_t code, int16_t device) const {
        // Searches from the end, so the index is that of the latest request. Two such indexes show
        // which request came later.
        for (int k = static_cast<int>(requests.size()) - 1; k >= 0; --k)
            if (requests[k].code == code && requests[k].device == device) return k;
        return -1;
    }
    const Request* first(int16_t code, int16_t device) const {
        // The pointer refers into the vector, so it holds until requests is cleared or grows.
        for (const auto& r : requests)
            if (r.code == code && r.device == device) return &r;
        return nullptr;
    }
    void expectview(float cx, float cy, float scale) {
        EXPECT_NEAR(core.viewcentre.x, cx, 1e-3);
        EXPECT_NEAR(core.viewcentre.y, cy, 1e-3);
        EXPECT_NEAR(core.viewscale, scale, 1e-6);
    }
};

// Keys 48 and 96 act as the same switch. From the start step the first press gives the fine step
// (1.1 and 0.1), the second the coarse one (2 and 0.5), the third the fine one again. The
// quarter-window pan exists before the first press and does not come back by switching.
TEST_F(ViewKeys, StepSwitchesBetweenCoarseAndFine) {
    struct Case {
        std::vector<int16_t> keys;
        float factor, pan;
    } cases[] = {
        {{48}, 1.1f, 0.1f},
        {{96, 48}, 2, 0.5f},  // back to coarse: half the window, not the first quarter
        {{48, 96, 48}, 1.1f, 0.1f},
    };
    for (const auto& c : cases) {
        uis.viewstep = {};
        requests.clear();
        for (int16_t k : c.keys) press(k);
        EXPECT_FLOAT_EQ(uis.viewstep.zoomfactor, c.factor);
        EXPECT_FLOAT_EQ(uis.viewstep.panfraction, c.pan);
        EXPECT_EQ(gfx.keycode, 0);
        EXPECT_EQ(gfx.keyflag, 2);
        EXPECT_TRUE(requests.empty()) << "no redraw";
    }
    // The first pan after start moves a quarter of the window; after 0 twice, half of it.
    uis.viewstep = {};
    // A quarter of 400 moves the centre from 200 to 300. Two switches then give the coarse step,
    // and half of 400 moves it on to 500.
    press(102);
    expectview(300, 140, 1);
    press(48);
    press(48);
    press(102);
    expectview(500, 140, 1);
}

// Key 97 moves the centre from (200, 140) to (100, 70), a quarter of the window both ways. Keys 33
// and 34 move by a whole window height whatever the step, so 33 takes Y from 140 to 420.
TEST_F(ViewKeys, PansMoveTheCentreAndRedrawOnce) {
    struct Case {
        int16_t key;
        float dx, dy;  // in windows (400 x 280) at the start step of a quarter
    } cases[] = {
        {97, -0.25f, -0.25f}, {98, 0, -0.25f}, {99, 0.25f, -0.25f}, {100, -0.25f, 0}, {102, 0.25f, 0},
        {103, -0.25f, 0.25f}, {104, 0, 0.25f}, {105, 0.25f, 0.25f}, {33, 0, 1},     {34, 0, -1},
        {37, -0.25f, 0},      {38, 0, 0.25f},  {39, 0.25f, 0},      {40, 0, -0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        view(0, 0, 400, 280);
        uis.viewstep = {};
        requests.clear();
        // Unusual values for the pen and the pointer, so that a redraw that fails to restore them
        // shows up.
        core.penpos = {7, 8};
        gfx.PLOTAREA.mousepointer = 2;
        press(c.key);
        expectview(200 + c.dx * 400, 140 + c.dy * 280, 1);
        EXPECT_NEAR(core.viewwindow[0], core.viewcentre.x - 200, 1e-3);
        EXPECT_NEAR(core.viewwindow[3], core.viewcentre.y + 140, 1e-3);
        EXPECT_EQ(redraws(), 1) << "X and Y move before a single redraw";
        EXPECT_FLOAT_EQ(core.lastview[0], core.viewwindow[0]) << "the view becomes the previous view";
        EXPECT_EQ(gfx.keycode, 0);
        EXPECT_EQ(gfx.keyflag, 2);
        EXPECT_FLOAT_EQ(core.penpos.x, 7);
        EXPECT_FLOAT_EQ(core.penpos.y, 8);
        EXPECT_EQ(gfx.PLOTAREA.mousepointer, 2);
    }
}

// The arrow codes that pan elsewhere become menu 4, items 6 to 9, in nest mode. The view stays put
// and nothing is redrawn, as the move is left pending in the two registers.
TEST_F(ViewKeys, ArrowKeysMoveTheNestInTheNestingProgram) {
    core.cadmode = 0;
    core.nestmode = 1;
    const std::pair<int16_t, int16_t> cases[] = {{37, 6}, {40, 7}, {38, 8}, {39, 9}};
    for (const auto& [key, item] : cases) {
        // Cleared so that the request of the previous key cannot pass for this one's.
        core.pendingmenu = core.pendingitem = 0;
        press(key);
        EXPECT_EQ(core.pendingmenu, 4) << key;
        EXPECT_EQ(core.pendingitem, item) << key;
        expectview(200, 140, 1);
    }
    EXPECT_TRUE(requests.empty());
}

// At the start step key 107 halves the scale and 109 doubles it. A scale at or beyond a limit is
// left as it is, not pulled back to the limit, and then there is no redraw, though keyflag still
// becomes 2.
TEST_F(ViewKeys, ZoomKeysStopAtTheScaleLimits) {
    struct Case {
        int16_t key;
        float scale, after;
    } cases[] = {
        {107, 1, 0.5f},
        {109, 1, 2},
        {107, 1e-7f, 1e-7f},
        {107, 1e-8f, 1e-8f},
        {109, 1e7f, 1e7f},
        {109, 2e7f, 2e7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        view(0, 0, 400, 280);
        core.viewscale = c.scale;
        uis.viewstep = {};
        requests.clear();
        press(c.key);
        EXPECT_FLOAT_EQ(core.viewscale, c.after);
        EXPECT_EQ(redraws(), c.after != c.scale ? 1 : 0);
        EXPECT_EQ(gfx.keyflag, 2);
    }
    // Zooming keeps the centre.
    view(0, 0, 400, 280);
    // Half of the 400 window about the centre 200 runs from 100 to 300.
    press(107);
    EXPECT_NEAR(core.viewwindow[0], 100, 1e-3);
    EXPECT_NEAR(core.viewwindow[2], 300, 1e-3);
}

// A key that stays in keycode has not necessarily been ignored: F6 keeps 117 and yet turns
// bevelview on. Pad * outside the CAD program keeps its code too, but keyflag still becomes 2.
TEST_F(ViewKeys, OtherKeys) {
    struct Case {
        const char* name;
        int16_t cad, key;
        int16_t keycode, keyflag;
    } cases[] = {
        {"not a view key", 1, 65, 65, 0},
        {"escape", 1, 27, 27, 0},
        {"pad * marks the entities in the CAD program", 1, 106, 0, 2},
        {"pad * elsewhere does nothing", 0, 106, 106, 2},
        {"F5 plot parameters", 1, 116, 0, 2},
        {"F6 bevel view", 1, 117, 117, 2},
        {"Enter redraws", 1, 13, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.cadmode = c.cad;
        uis.currentfile = "A.NC";
        press(c.key);
        EXPECT_EQ(gfx.keycode, c.keycode);
        EXPECT_EQ(gfx.keyflag, c.keyflag);
        expectview(200, 140, 1);
    }
    EXPECT_EQ(gfx.bevelview, 1);
}

// The view starts on a small corner, so the window must grow to take in the added line from -500
// to 900. The fifth value of lastview is the scale, after the four of the window.
TEST_F(ViewKeys, ClearKeyFitsTheWholeDrawing) {
    add(line(-500, 0, 900, 50));
    view(10, 10, 50, 38);
    press(101);
    EXPECT_LE(core.viewwindow[0], -500);
    EXPECT_GE(core.viewwindow[2], 900);
    EXPECT_FLOAT_EQ(core.lastview[4], core.viewscale);
}

TEST_F(ViewKeys, DxfLayerSwitch) {
    // Outside the CAD program the window is cleared once more before the redraw.
    const struct {
        int16_t cad;
        // One redraw clears twice, so the CAD program expects 2 and the others 2 + 1 = 3. Outside
        // the CAD program showdirections is switched on together with the layers.
        int16_t directions, clears;
    } cases[] = {{1, 0, 2}, {0, 1, 3}};
    for (const auto& c : cases) {
        core.cadmode = c.cad;
        uis.currentfile = "A.NC";
        settings.showdxflayers = 0;
        settings.showdirections = 0;
        requests.clear();
        press(111);
        EXPECT_EQ(settings.showdxflayers, 1);
        EXPECT_EQ(settings.showdirections, c.directions);
        EXPECT_EQ(count(18), c.clears);
        EXPECT_EQ(gfx.keycode, 0);
        press(111);
        EXPECT_EQ(settings.showdxflayers, 0);
    }
}

// Without a file the plotting program does nothing at all, so even the pending mouse and key codes
// survive. A plain nest is cleared and labelled but draws no lines; its sub-command goes through
// the plot pass, which adds the second label request.
TEST_F(ViewKeys, ReplotByProgramMode) {
    struct Case {
        const char* name;
        int16_t nest, cad, sub;
        std::string file;
        int16_t label;
        bool cleared, drawn;
        int labels;  // job label requests (the plot pass ends with one too)
    } cases[] = {
        {"plotting program without a file", 0, 0, 0, "", 1, false, false, 0},
        {"plotting program", 0, 0, 0, "A.NC", 1, true, true, 2},
        {"plotting program, no label", 0, 0, 0, "A.NC", 0, true, true, 1},
        {"CAD program", 0, 1, 0, "", 1, true, true, 2},
        {"nest", 1, 0, 0, "", 1, true, false, 1},
        {"nest sub-command", 1, 0, 1, "", 1, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.nestmode = c.nest;
        core.cadmode = c.cad;
        nest.submode = c.sub;
        uis.currentfile = c.file;
        settings.plotlabelflags = c.label;
        gfx.PLOTAREA.label4.visible = true;
        requests.clear();
        canvas.reset();
        // A value other than 0 tells codes left alone from codes that were cleared.
        gfx.mousecode = gfx.keycode = 9;
        replot();
        EXPECT_EQ(count(18) > 0, c.cleared);
        EXPECT_EQ(!calls(Op::Line).empty(), c.drawn);
        EXPECT_EQ(count(14), c.labels);
        EXPECT_EQ(gfx.mousecode, c.cleared ? 0 : 9);
        EXPECT_EQ(gfx.keycode, c.cleared ? 0 : 9);
        EXPECT_EQ(gfx.PLOTAREA.label4.visible, !c.cleared);
    }
    // During NC verification the pointer shows the arrow and hourglass.
    core.cadmode = core.nestmode = 0;
    uis.currentfile = "A.NC";
    nctools.verifystate = 2;
    replot();
    EXPECT_EQ(gfx.PLOTAREA.mousepointer, 13);
}

// Plotting the view: the page gets the view, the screen gets its view back.
TEST_F(ViewKeys, EndPlotFitsOrKeepsTheScaleAndRestoresTheScreen) {
    struct Case {
        int16_t choice;
        bool fitted;  // else centre and scale kept
    } cases[] = {{6, true}, {3, false}, {12, false}};
    for (const auto& base : cases) {
        SCOPED_TRACE(base.choice);
        view(0, 0, 400, 280);
        core.lastdisplaychoice = base.choice;
        requests.clear();
        endplot();
        // What the page should show, from the printable page the printer laid out.
        const float W = pagesize[0], H = pagesize[1];
        // The page size is a divisor below, so the test stops here if no page was laid out.
        ASSERT_GT(W, 0);
        struct {
            float scale;
            float window[4];
        } c{};
        if (base.fitted) {
            // 400 x 280 fitted into the page: one extent fills it, the other grows evenly.
            const float sx = 400 / W, sy = 280 / H;
            // The larger ratio makes both extents fit. On a page of 200 x 200 the ratios are 2 and
            // 1.4, so the scale is 2; X is filled, and Y shows 400 units, 60 more than the view on
            // either side.
            c.scale = std::max(sx, sy);
            const float mx = (c.scale * W - 400) / 2, my = (c.scale * H - 280) / 2;
            const float w[4] = {-mx, -my, 400 + mx, 280 + my};
            std::copy(w, w + 4, c.window);
        } else {
            c.scale = 1;
            // At scale 1 the page shows W by H units about the old centre (200, 140), so more or
            // less of the drawing may appear than on the screen.
            const float w[4] = {200 - W / 2, 140 - H / 2, 200 + W / 2, 140 + H / 2};
            std::copy(w, w + 4, c.window);
        }
        const Request* page = first(15, 1);
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(page->scale, c.scale, 1e-4);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(page->window[k], c.window[k], 1e-2) << k;
        EXPECT_EQ(count(12, 1), 1) << "the plot device set up";
        EXPECT_EQ(gfx.plotdevice, 0);
        // The order matters: the screen's set-up has to follow the last paper request, or later
        // drawing would not go to a screen that is ready.
        EXPECT_GT(last(11, 0), last(15, 1)) << "the screen set up again";
        EXPECT_FLOAT_EQ(core.viewscale, 1);
        EXPECT_NEAR(core.viewwindow[0], 0, 1e-4);
        EXPECT_NEAR(core.viewwindow[3], 280, 1e-4);
        EXPECT_FLOAT_EQ(core.penpos.x, 0);
        EXPECT_EQ(core.LT, 5);
    }
    // Already on paper (outside the CAD program) the device is not set up again.
    core.cadmode = 0;
    uis.currentfile = "A.NC";
    // With paper already chosen, request 12 is left out, but the plot still ends on the screen.
    gfx.plotdevice = 1;
    requests.clear();
    endplot();
    EXPECT_EQ(count(12, 1), 0);
    EXPECT_EQ(gfx.plotdevice, 0);
}

TEST_F(ViewKeys, TitleBlockOnPaperOnlyForTheNest) {
    struct Case {
        int16_t nest, label;
        int blocks;
    } cases[] = {{1, 2, 1}, {1, 3, 1}, {1, 1, 0}, {1, 4, 0}, {0, 2, 0}};
    for (const auto& c : cases) {
        core.cadmode = 0;
        core.nestmode = c.nest;
        gfx.nestplot = 1;  // the nest display draws the nest, with no job label of its own
        settings.plotlabelflags = c.label;
        requests.clear();
        endplot();
        EXPECT_EQ(count(14, 1), c.blocks) << c.nest << " " << c.label;
        // The page itself is plotted whether or not it has a block.
        EXPECT_EQ(count(15, 1), 1);
    }
}

// endplot lets the error through and leaves the device on paper. plotsafe catches it, sets
// statusflag to 1 and brings back both the screen and its view.
TEST_F(ViewKeys, SafePlotPassesOverAFailingStep) {
    failcode = 15;
    EXPECT_THROW(endplot(), std::runtime_error);
    EXPECT_EQ(gfx.plotdevice, 1) << "left on paper";

    // Puts right what the failed endplot left behind, so that plotsafe starts from the screen and
    // the known view.
    gfx.plotdevice = 0;
    gio(11);
    view(0, 0, 400, 280);
    requests.clear();
    plotsafe();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(gfx.plotdevice, 0);
    EXPECT_GT(last(11, 0), last(15, 1)) << "the screen set up again";
    EXPECT_FLOAT_EQ(core.viewscale, 1);
    EXPECT_NEAR(core.viewwindow[0], 0, 1e-4);

    failcode = 0;
    // A plot that succeeds also resets the flag, which is still 1 from the failure.
    plotsafe();
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(ViewKeys, PrintKey) {
    // The nesting program's main loop prints.
    nest.nestmenus = 1;
    press(119);
    EXPECT_EQ(uis.printerrequest, 1);
    EXPECT_EQ(core.pendingmenu, 17);
    EXPECT_EQ(gfx.keycode, 0);
    EXPECT_FALSE(headlessui().logged("FORM printsetup"));
    nest.nestmenus = 0;

    // Print set-up cancelled: nothing printed, the key stays.
    requests.clear();
    // No answer is queued, and the set-up ends as cancelled. The key stays in keycode, but
    // cancelflag is 0 afterwards, so the cancel does not reach the caller through it.
    press(119);
    EXPECT_TRUE(headlessui().logged("FORM printsetup"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(gfx.keycode, 119);
    EXPECT_EQ(count(15, 1), 0);

    headlessui().queue(Answer::ok());
    requests.clear();
    press(119);
    const Request* page = first(15, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind, 0) << "the printer";
    // The clear comes after the screen's set-up, which shows a fresh redraw once the plot is done.
    EXPECT_GT(last(18, 0), last(11, 0)) << "redrawn on the screen after the plot";
    EXPECT_EQ(gfx.plotdevice, 0);
    EXPECT_EQ(gfx.keycode, 0);
}

// The pen plotter needs no answer queued, unlike the printer. hardcopykind is 1 during the plot
// and goes back to 0 afterwards, so that a later print does not go to the plotter.
TEST_F(ViewKeys, PlotterKey) {
    press(123);
    const Request* page = first(15, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind, 1) << "the pen plotter";
    EXPECT_EQ(gfx.hardcopykind, 0);
    EXPECT_EQ(gfx.plotdevice, 0);
    EXPECT_GT(last(18, 0), last(11, 0)) << "redrawn on the screen after the plot";
    EXPECT_EQ(gfx.keycode, 0);
}

}  // namespace
}  // namespace cnc::testing
