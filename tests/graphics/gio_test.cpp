// The dispatcher's transform: window fitting, the scale check, the 16- and 32-bit device
// positions and the vector angle.
#include <algorithm>
#include <cmath>

#include "screenfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc::testing {
namespace {

using GioTest = ScreenTest;

struct WindowCase {
    const char* name;
    float in[4];
    float out[4];
    float scale;
};

TEST_F(GioTest, SetplotwindowKeepsOneExtentAndGrowsTheOtherEvenly) {
    // The device is 400 x 280 mm (aspect 0.7).
    const WindowCase cases[] = {
        // Taller than the device: the height stays, the width grows about the centre.
        {"tall", {0, 0, 100, 140}, {-50, 0, 150, 140}, 0.5f},
        // Wider: the width stays, the height grows about the centre.
        {"wide", {0, 0, 400, 100}, {0, -90, 400, 190}, 1.0f},
        // Zero width: a square of the height about the old left edge, then widened.
        {"zero width", {10, 0, 10, 70}, {-40, 0, 60, 70}, 0.25f},
        // Zero height: a square of the width above the old bottom edge, then widened.
        {"zero height", {0, 20, 40, 20}, {-60.0f / 7, 0, 40 + 60.0f / 7, 40}, 1.0f / 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_NEAR(core.viewwindow[0], c.out[0], 1e-4);
        EXPECT_NEAR(core.viewwindow[1], c.out[1], 1e-4);
        EXPECT_NEAR(core.viewwindow[2], c.out[2], 1e-4);
        EXPECT_NEAR(core.viewwindow[3], c.out[3], 1e-4);
        EXPECT_NEAR(core.viewscale, c.scale, 1e-6);
        EXPECT_NEAR(core.viewcentre.x, (c.out[0] + c.out[2]) / 2, 1e-4);
        EXPECT_NEAR(core.viewcentre.y, (c.out[1] + c.out[3]) / 2, 1e-4);
        // The scale factors follow: pixels per drawing unit.
        EXPECT_NEAR(gfx.xscale, 1000 / 400.0 / c.scale, 1e-3);
        EXPECT_EQ(gfx.windowset, 1);
    }
}

TEST_F(GioTest, EmptyWindowReportsNoPlotDataAndKeepsTheScale) {
    core.viewscale = 3;
    view(5, 5, 5, 5);
    EXPECT_TRUE(headlessui().logged("**NO PLOT DATA"));
    EXPECT_FLOAT_EQ(core.viewscale, 3);
    EXPECT_FLOAT_EQ(core.viewwindow[0], 5);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 5);
}

TEST_F(GioTest, ZeroScaleIsReportedInABoxAndBecomesOne) {
    core.viewscale = 1e-10f;
    gfx.xscale = gfx.yscale = 7;
    checkscale();
    EXPECT_TRUE(headlessui().logged("MSGBOX 48: Zero scale in GIO. Key reading problem?"));
    EXPECT_FLOAT_EQ(core.viewscale, 1);
    EXPECT_FLOAT_EQ(gfx.xscale, 7);  // factors unchanged

    headlessui().clearlog();
    core.viewscale = 1e-8f;
    checkscale();
    EXPECT_FALSE(headlessui().logged("Zero scale"));
    EXPECT_NEAR(gfx.xscale, 1000 / 400.0 / 1e-8, 1e3);
}

TEST_F(GioTest, ScreenPositionsAreLimitedToTheWindow) {
    view(0, 0, 400, 280);  // 2.5 pixels per mm
    struct {
        float x, y;
        int16_t ix, iy;
    } cases[] = {
        {100, 100, 250, 450},
        {-50, 100, 0, 450},       // left of the window: X 0
        {500, -10, 1000, 700},    // beyond the right and bottom edges
        {0.2f, 280, 0, 0},        // 0.5 pixel rounds half to even
        {0.6f, 279.9f, 2, 0},
    };
    for (const auto& c : cases) {
        core.penpos = {c.x, c.y};
        toscreen();
        EXPECT_EQ(gfx.ixpos, c.ix) << c.x;
        EXPECT_EQ(gfx.iypos, c.iy) << c.y;
    }
}

// The pixel is the device position rounded as cint16 rounds it, halves to even, on every
// route: inside the surface, at its 16-bit edge, a position that is no number, and hard-copy
// positions that the offsets make negative.
TEST_F(GioTest, PixelsRoundAsTheNumberFamilyRounds) {
    core.viewwindow[0] = 0;
    core.viewwindow[3] = 0;
    gfx.xscale = gfx.yscale = 1;
    gfx.devicewidth = gfx.deviceheight = 100000;
    const float nan = std::nanf("");
    const float values[] = {0, -0.0f, 0.5f, 1.5f, 2.5f, 2.4999998f, 2.5000002f, 999.5f, 1000.5f, 32766.5f,
                            32767.4f, 32767.5f, 40000, 8388607.5f, 1e9f, nan};
    for (int16_t device : {0, 1}) {
        gfx.plotdevice = device;
        gfx.deviceoffsetx = device ? 3.5f : 0;
        for (float v : values) {
            core.penpos = {v, -v};
            toscreen();
            const float limited = std::isnan(v) ? v : std::min(std::max(v, 0.0f), 100000.0f);
            EXPECT_EQ(gfx.ixpos, cint16(device ? limited - gfx.deviceoffsetx : limited)) << v << " device " << device;
            if (device == 0) {
                EXPECT_EQ(gfx.iypos, cint16(limited)) << v;
            }
        }
    }
    gfx.plotdevice = 0;
}

TEST_F(GioTest, HardCopyAppliesOffsetsAfterLimitingWithoutOverflow) {
    view(0, 0, 400, 280);
    gfx.plotdevice = 1;
    gfx.deviceoffsetx = 100;
    gfx.deviceoffsety = 50;
    // Far beyond the page: limited to the page edge first, then shifted, never wrapped round.
    core.penpos = {1e7f, -1e7f};
    toscreen();
    EXPECT_EQ(gfx.ixpos, 1000 - 100);
    EXPECT_EQ(gfx.iypos, 0 - 50);
    // Device Y grows upwards on paper.
    core.penpos = {0, 0};
    toscreen();
    EXPECT_EQ(gfx.iypos, cint16(700 + 1 - 700 - 50));
    // A device wider than the 16-bit range saturates instead of overflowing.
    gfx.devicewidth = 100000;
    gfx.deviceoffsetx = 0;
    core.penpos = {1e9f, 0};
    toscreen();
    EXPECT_EQ(gfx.ixpos, 32767);
}

TEST_F(GioTest, RotatedTextPositionsMayLieOutsideTheSurface) {
    view(0, 0, 400, 280);
    core.penpos = {-40, 100};
    core.giocode = 34;
    todevicexy();
    EXPECT_EQ(gfx.devicex, -100);
    core.giocode = 2;
    todevicexy();
    EXPECT_EQ(gfx.devicex, 0);
}

TEST_F(GioTest, PenCodesAreDroppedWhileMeasuring) {
    gfx.plotsuppress = 1;
    core.statusflag = 1;
    gio(16);
    EXPECT_EQ(core.statusflag, 1);
    gio(17);
    EXPECT_EQ(core.statusflag, 1);
    gio(13);
    EXPECT_EQ(core.statusflag, 0);
}

TEST(VectorAngle, QuadrantsOfTheVector) {
    struct {
        float dx, dy, angle;
    } cases[] = {
        {0, 0, 1.5707964f}, {-1, 0, 3.1415927f}, {0, -1, 4.712389f}, {1, -1, 5.497787f},
        {1, 1, 0.7853982f}, {-1, 1, 2.3561945f}, {-1, -1, 3.926991f}, {1, 0, 0},
    };
    for (const auto& c : cases) {
        core.vectorreg = {c.dx, c.dy};
        vectorangle();
        EXPECT_NEAR(core.anglereg, c.angle, 2e-6) << c.dx << "," << c.dy;
    }
}

TEST_F(GioTest, WindowFrameDrawsTheBorderAndTheAxesThroughZero) {
    view(-100, -70, 300, 210);
    canvas.reset();
    drawwindowframe();
    // Four border lines, one vertical and one horizontal axis.
    ASSERT_EQ(calls(Op::Line).size(), 6u);
    auto axis = calls(Op::Line)[4];
    EXPECT_DOUBLE_EQ(axis.a, 250);  // X = 0 is 100 mm from the left: 250 pixels
    EXPECT_DOUBLE_EQ(axis.b, 700);
    EXPECT_DOUBLE_EQ(axis.d, 0);
}

}  // namespace
}  // namespace cnc::testing
