// The screen driver: lines and dots on the surface, labels and markers, rotated text, the
// cross-hair, the point, box and direction inputs, device set-up and the window's clock.
#include <cmath>
#include <limits>
#include <memory>

#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "nesting/nesting.h"
#include "screenfixture.h"
#include "ui/title.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class ScreenDriverTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view(0, 0, 400, 280);  // 2.5 pixels per mm, drawing Y up
        canvas.reset();
    }
    // Each case of a view-key table starts from the same view with no pan step pending.
    void restartview() {
        view(0, 0, 400, 280);
        uis.viewstep = {};
    }
    void to(int16_t code, float x, float y) {
        core.penpos = {x, y};
        gio(code);
    }
};

TEST_F(ScreenDriverTest, ConsecutiveLinesShareTheirEndsAndAPixelLineIsADot) {
    gfx.pennumber = 12;
    to(1, 10, 10);
    to(2, 20, 10);
    to(2, 20, 20);
    to(2, 20.1f, 20.1f);  // the same pixel as the last point
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].a, 25);
    EXPECT_DOUBLE_EQ(lines[0].b, 675);
    EXPECT_DOUBLE_EQ(lines[1].a, lines[0].c);
    EXPECT_DOUBLE_EQ(lines[1].b, lines[0].d);
    EXPECT_EQ(lines[0].colour, paletteRGB(12));
    ASSERT_EQ(calls(Op::Point).size(), 1u);
    EXPECT_EQ(gfx.picturedrawn, 1);
}

// A window's surface replaced by a new one that lands at the freed one's address must still
// be told the pen and drawing mode: the new surface knows neither.
TEST_F(ScreenDriverTest, ANewSurfaceAtAFreedOnesAddressIsToldThePen) {
    gfx.pennumber = 12;
    screenxor(true);
    to(1, 10, 10);
    to(2, 20, 10);
    setdrawingcanvas(nullptr);
    std::destroy_at(&canvas);
    std::construct_at(&canvas);
    canvas.resize(1000, 700);
    setdrawingcanvas(&canvas);
    screenxor(true);
    to(1, 10, 10);
    to(2, 20, 20);
    const auto& all = canvas.calls();
    ASSERT_FALSE(all.empty());
    auto pens = calls(Op::Pen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].colour, paletteRGB(12));
    EXPECT_EQ(calls(Op::Xor).size(), 1u);
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, paletteRGB(12));
    EXPECT_TRUE(lines[0].xormode);
}

// Line styles 1-4 (solid, dashed, dash-dot, dotted) reach the surface as its dash patterns
// (0 solid, 1 dash, 2 dot, 3 dash-dot); any other style draws solid. Markers after a styled
// line stay solid, and a style change with the pen unchanged still tells the surface.
TEST_F(ScreenDriverTest, LineStylesReachTheSurface) {
    const struct {
        int16_t linestyle;
        int surface;
    } cases[] = {{1, 0}, {2, 1}, {3, 3}, {4, 2}, {0, 0}, {5, 0}, {-2, 0}};
    gfx.pennumber = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linestyle);
        canvas.reset();
        gfx.linestyle = c.linestyle;
        gio(7);
        to(1, 10, 10);
        to(2, 50, 10);
        const vector2 run[] = {{50, 50}, {10, 50}};
        giodevscreenlines(run, 2);
        const screenstep path[] = {{{60, 60}, false}, {{90, 60}, true}};
        giodevscreenpath(path, 2);
        auto lines = calls(Op::Line);
        ASSERT_EQ(lines.size(), 4u);
        for (const auto& l : lines) EXPECT_EQ(l.style, c.surface);
        to(30, 20, 20);
        auto box = calls(Op::Line);
        ASSERT_GT(box.size(), lines.size());
        for (std::size_t k = lines.size(); k < box.size(); ++k) EXPECT_EQ(box[k].style, 0) << "the box marker is solid";
    }
    // Dashed lines in exclusive-or keep both.
    canvas.reset();
    gfx.linestyle = 2;
    gio(7);
    screenxor(true);
    to(1, 10, 10);
    to(2, 50, 10);
    screenxor(false);
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].style, 1);
    EXPECT_TRUE(lines[0].xormode);
}

TEST_F(ScreenDriverTest, MarkersAndLabelsAtThePen) {
    to(1, 100, 100);  // pixel 250, 450
    gfx.markerkind = 1;
    core.enttext = "label";
    to(24, 100, 100);
    EXPECT_EQ(core.enttext, "+");
    gfx.markerkind = 0;
    core.enttext = "P1";
    to(24, 100, 100);
    auto t = calls(Op::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "+");
    EXPECT_NEAR(t[0].a, 250 - 3 - 0.3 * 5, 1e-9);  // centred on the point
    EXPECT_EQ(t[1].text, "P1");
    EXPECT_DOUBLE_EQ(t[1].a, 247);  // top left 3 pixels left, 4 above
    EXPECT_NEAR(t[1].b - t[1].d, 446, 1e-9);

    // On the window border nothing is drawn; under a measuring pass neither.
    canvas.reset();
    to(24, 0, 100);
    gfx.plotsuppress = 1;
    to(24, 100, 100);
    EXPECT_TRUE(calls(Op::Text).empty());
}

TEST_F(ScreenDriverTest, LabelTextOnlyInsideTheView) {
    core.enttext = "NOTE";
    to(4, 500, 100);
    EXPECT_TRUE(texts().empty());
    to(4, 400, 280);  // borders count as inside
    EXPECT_EQ(texts(), std::vector<std::string>{"NOTE"});
}

TEST_F(ScreenDriverTest, RotatedTextTakesWholeDegreesOfTheReducedAngle) {
    core.enttext = "ABC";
    core.textheight = 10;
    struct {
        float angle;
        int16_t escapement;
    } cases[] = {{3 * 3.1415927f, 1800}, {0, 0}, {1.5707964f, 900}, {0.0174533f * 45.7f, 450}};
    for (const auto& c : cases) {
        core.textangle = c.angle;
        to(34, 100, 100);
        EXPECT_EQ(gfx.textescapement, c.escapement) << c.angle;
    }
    auto t = calls(Op::Text);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[0].c, M_PI, 1e-9);
    EXPECT_NEAR(core.textangle, 0.0174533f * 45.7f, 1e-6);
}

TEST_F(ScreenDriverTest, RotatedTextOfManyTurnsIsReducedAtOnce) {
    // A text angle read from a file may be any float: it is reduced in one step (a turn-by-turn
    // loop never ends at 1e20) and its escapement stays within 16 bits either way round.
    core.enttext = "ABC";
    core.textheight = 10;
    for (float angle : {1e20f, -1e20f, 1e10f, -7 * 3.1415927f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        core.textangle = angle;
        to(34, 100, 100);
        EXPECT_TRUE(std::isfinite(core.textangle)) << angle;
        EXPECT_LE(std::fabs(core.textangle), 2 * M_PI + 1e-6) << angle;
        EXPECT_LE(std::abs(gfx.textescapement), 3600) << angle;
    }
    EXPECT_EQ(calls(Op::Text).size(), 6u);
    // Seven half turns back make the same text as half a turn back.
    core.textangle = -7 * 3.1415927f;
    to(34, 100, 100);
    EXPECT_NEAR(gfx.textescapement, -1800, 10);
}

TEST_F(ScreenDriverTest, CrossHairIsDrawnTwiceInExclusiveOr) {
    settings.pencolours[5] = 13;
    to(25, 100, 100);
    to(26, 100, 100);
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_TRUE(l.xormode);
        EXPECT_EQ(l.colour, paletteRGB(13));
    }
    EXPECT_DOUBLE_EQ(lines[0].b, 450 - 100);
    EXPECT_DOUBLE_EQ(lines[0].d, 450 + 100);
    EXPECT_EQ(gfx.PLOTAREA.drawmode, 13);
}

TEST_F(ScreenDriverTest, BoxInputReturnsLowerLeftThenUpperRight) {
    gfx.rubberkind = 2;
    headlessui().queue({clickat(300, 200), clickat(100, 50)});
    gio(9);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_NEAR(core.extents[0], 100, 0.5);
    EXPECT_NEAR(core.extents[1], 50, 0.5);
    EXPECT_NEAR(core.extents[2], 300, 0.5);
    EXPECT_NEAR(core.extents[3], 200, 0.5);
    EXPECT_EQ(gfx.rubberon, 0);
    EXPECT_TRUE(headlessui().logged(" Indicate FIRST point"));
    EXPECT_TRUE(headlessui().logged("Indicate SECOND point"));

    // A rubber line keeps the order clicked.
    gfx.rubberkind = 1;
    headlessui().queue({clickat(300, 200), clickat(100, 50)});
    gio(9);
    EXPECT_NEAR(core.extents[0], 300, 0.5);
    EXPECT_NEAR(core.extents[2], 100, 0.5);
}

TEST_F(ScreenDriverTest, RightClickOnTheFirstPointEndsTheBoxInput) {
    gfx.rubberkind = 2;
    headlessui().queue({clickat(300, 200, 2), clickat(100, 50)});
    gio(9);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_FALSE(headlessui().logged("Indicate SECOND point"));
    EXPECT_EQ(headlessui().scriptleft(), 1u);
}

TEST_F(ScreenDriverTest, PointInputReturnsTheClickInDrawingUnits) {
    uis.strreg2 = "Centre of hole";
    headlessui().queue(clickat(123, 45));
    gio(23);
    EXPECT_NEAR(core.extents[0], 123, 0.4);
    EXPECT_NEAR(core.extents[1], 45, 0.4);
    EXPECT_TRUE(headlessui().logged("MSGLINE user: Indicate point"));
    EXPECT_TRUE(headlessui().logged("MSGLINE support: Centre of hole"));
    EXPECT_FALSE(headlessui().usermsgvisible);
}

TEST_F(ScreenDriverTest, DirectionArrowTurnsToTheSideOfTheArrowKey) {
    const float a100 = 100 * 3.1415927f / 180;
    struct {
        std::vector<int> keys;
        int16_t sense;
    } cases[] = {
        {{37, 13}, 1},          // Left keeps the arrow at 100 degrees
        {{38, 13}, 1},          // so does Up
        {{39, 13}, -1},         // Right turns it to 280 degrees
        {{40, 39, 13}, -1},     // then Right keeps it
        {{40, 37, 13}, 1},      // and Left turns it back
        {{39, 27}, -1},         // Escape accepts the arrow as shown
    };
    for (const auto& c : cases) {
        core.textangle = a100;
        for (int k : c.keys) headlessui().queue(Answer::withkey(k));
        gio(35);
        EXPECT_EQ(gfx.arrowsense, c.sense);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_FLOAT_EQ(core.textangle, a100);
        EXPECT_EQ(gfx.inputwait, 0);
    }
    // Every arrow drawn is erased again: eight exclusive-or lines each time.
    for (const auto& l : calls(Op::Line)) EXPECT_TRUE(l.xormode);
    EXPECT_EQ(calls(Op::Line).size() % 16, 0u);
}

// A key outside a key wait is offered to the view keys; the nesting program's own menus take
// keys through the main loop, so the window marks none as used there.
TEST_F(ScreenDriverTest, KeysOutsideAKeyWaitMoveTheView) {
    struct Case {
        const char* name;
        int16_t wait, menus, key;
        float cx;
        int16_t keycode, keyflag;
    } cases[] = {
        {"pad 6 pans", 0, 0, 102, 300, 0, 2},
        {"not a view key", 0, 0, 65, 200, 65, 0},
        {"a key wait keeps its key", 1, 0, 102, 200, 102, 1},
        {"nest menus", 0, 1, 102, 300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartview();
        gfx.inputwait = c.wait;
        nest.nestmenus = c.menus;
        Form_KeyDown(c.key, 0);
        EXPECT_NEAR(core.viewcentre.x, c.cx, 1e-3);
        EXPECT_EQ(gfx.keycode, c.keycode);
        EXPECT_EQ(gfx.keyflag, c.keyflag);
    }
}

// The wait after a plot in the plotting program: a view key pans the plot and the wait goes
// on, the next key or click ends it. The CAD program's and the nest's waits end on the key.
TEST_F(ScreenDriverTest, ViewKeysActInThePlottingProgramsKeyWait) {
    struct Case {
        const char* name;
        int16_t cad, nesting;
        bool click;
        float cx;
        int16_t keycode;
    } cases[] = {
        {"plotting: pad 6 pans, then A ends the wait", 0, 0, false, 300, 'A'},
        {"plotting: pad 6 pans, then a click ends the wait", 0, 0, true, 300, 0},
        {"CAD: pad 6 ends the wait", 1, 0, false, 200, 102},
        {"nesting: pad 6 ends the wait", 0, 1, false, 200, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartview();
        core.cadmode = c.cad;
        core.nestmode = c.nesting;
        nest.nestmenus = 0;
        headlessui().queue(Answer::withkey(102));
        Answer click;
        click.kind = Answer::Kind::Click;
        headlessui().queue(c.click ? click : Answer::withkey('A'));
        waitanykey();
        EXPECT_NEAR(core.viewcentre.x, c.cx, 1e-3);
        EXPECT_EQ(gfx.keycode, c.keycode);
        EXPECT_EQ(gfx.inputwait, 0);
        EXPECT_EQ(gfx.viewkeywait, 0);
        EXPECT_EQ(headlessui().scriptleft(), c.cx == 300 ? 0u : 1u);
        headlessui().reset();
    }
    core.cadmode = 0;
    core.nestmode = 0;
}

TEST_F(ScreenDriverTest, ResetFallsBackToDefaultSizes) {
    settings.pixelwidth = 0;
    settings.pixelheight = 0;
    settings.screenwidth = 0;
    settings.screenheight = 0;
    cfg.screenrecord = {};
    gio(11);
    EXPECT_TRUE(headlessui().logged("Resolution error  0x 0"));
    EXPECT_FLOAT_EQ(gfx.devicewidth, 800);
    EXPECT_FLOAT_EQ(gfx.deviceheight, 600);
    EXPECT_GT(gfx.devicesizex, 0);
    EXPECT_FLOAT_EQ(gfx.deviceaspect, gfx.devicesizey / gfx.devicesizex);
    EXPECT_EQ(gfx.screeninitialised, 1);
}

TEST_F(ScreenDriverTest, PrintingTheWindowDrawsOnWhiteAndRestores) {
    add(line(10, 10, 100, 10));
    gfx.PLOTAREA.backcolour = 0;
    gfx.PLOTAREA.entities.visible = false;
    gio(6);
    int prints = 0, lines = 0;
    for (const auto& c : canvas.calls()) {
        prints += c.op == Op::Print;
        lines += c.op == Op::Line;
    }
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(lines, 2);  // drawn for the printer and again for the screen
    EXPECT_EQ(gfx.PLOTAREA.backcolour, 0);
    EXPECT_TRUE(gfx.PLOTAREA.entities.visible);
    auto backs = calls(Op::Back);
    ASSERT_EQ(backs.size(), 2u);
    EXPECT_EQ(backs[0].colour, 0xFFFFFF);
}

TEST_F(ScreenDriverTest, PenMoveClearsThePictureUnlessItIsKept) {
    core.penpos = {10, 10};
    penmove();
    EXPECT_EQ(calls(Op::Clear).size(), 1u);
    EXPECT_EQ(gfx.outsidewindow, 0);
    EXPECT_FLOAT_EQ(gfx.marksize, 2 * core.viewscale);
    canvas.reset();
    nest.platedrawn = 1;
    core.penpos = {-10, 10};
    penmove();
    EXPECT_TRUE(calls(Op::Clear).empty());
    EXPECT_EQ(gfx.outsidewindow, 1);
    EXPECT_FLOAT_EQ(gfx.lastpenpos.x, -10);
}

TEST_F(ScreenDriverTest, UnknownCodeIsReported) {
    gio(99);
    EXPECT_TRUE(headlessui().logged("GIO # 99"));
}

TEST_F(ScreenDriverTest, BoxMarkerIsFivePixelsWiderInItsPen) {
    settings.pencolours[11] = 11;
    gfx.pennumber = 3;
    core.realreg = 100;
    uis.realreg2 = 100;
    gfx.realreg3 = 200;
    gfx.realreg4 = 150;
    core.enttext = " 4";
    gio(22);
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0].a, 250 - 5);
    EXPECT_DOUBLE_EQ(lines[0].b, 325 - 5);
    EXPECT_EQ(lines[0].colour, paletteRGB(11));
    EXPECT_EQ(gfx.pennumber, 3);
    EXPECT_EQ(texts(), std::vector<std::string>{" 4"});
}

TEST_F(ScreenDriverTest, ClockCountsMonotonicSecondsAndContinuesAfterAStop) {
    core.cadmode = 0;
    settings.showclock = 1;
    startclock();
    fakeclock().now += 61.4;
    clocktick();
    EXPECT_EQ(gfx.PLOTAREA.timebox.caption, "61 Secs");
    stopclock();
    fakeclock().now += 500;  // stopped: not counted
    startclock();
    fakeclock().now += 2;
    clocktick();
    EXPECT_EQ(gfx.elapsedsecs, 63);
}

TEST(TimeSplit, TotalSecondsAreRoundedBeforeSplitting) {
    struct {
        float seconds;
        int32_t minutes, secs;
    } cases[] = {{59.6f, 1, 0}, {61, 1, 1}, {0.4f, 0, 0}, {119.5f, 2, 0}, {3599.4f, 59, 59}};
    for (const auto& c : cases) {
        int32_t m = -1, s = -1;
        splittime(c.seconds, m, s);
        EXPECT_EQ(m, c.minutes) << c.seconds;
        EXPECT_EQ(s, c.secs) << c.seconds;
    }
}

}  // namespace
}  // namespace cnc::testing
