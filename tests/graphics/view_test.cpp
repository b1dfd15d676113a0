// View control driven by scripted display menu choices and typed values.
#include <cmath>

#include "../graphics/screenfixture.h"
#include "config/statefiles.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Runs the display function dsplay against scripted answers and checks the view it leaves in core.
// Scale is drawing mm per mm of the 400 x 280 device, so a window is 400 * scale wide and 280 *
// scale high about viewcentre.
class ViewTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first because view() fits its window to the device sizes set
        // there. The reset after it lets the tests count drawing calls from zero.
        ScreenTest::SetUp();
        view(0, 0, 400, 280);  // scale 1, centre (200, 140)
        canvas.reset();
    }
    // All answers are queued before the call, since dsplay takes them in order as it runs. A
    // second choose in the same test starts from the view the first one left.
    void choose(std::initializer_list<Answer> answers) {
        headlessui().queue(answers);
        dsplay(1);
    }
};

TEST_F(ViewTest, ZoomInAndPreviousViewTwice) {
    choose({Answer::withchoice(4), Answer::withnumber(4)});
    EXPECT_FLOAT_EQ(core.viewscale, 0.25f);
    EXPECT_FLOAT_EQ(core.viewcentre.x, 200);
    // At scale 0.25 the window is 100 x 70 mm, so its edges lie 50 and 35 from the centre.
    EXPECT_NEAR(core.viewwindow[0], 200 - 50, 1e-4);
    EXPECT_NEAR(core.viewwindow[2], 200 + 50, 1e-4);
    EXPECT_NEAR(core.viewwindow[3], 140 + 35, 1e-4);
    EXPECT_EQ(core.viewchanged, 1);
    // The last view already holds the new scale here, not the one just left.
    EXPECT_FLOAT_EQ(core.lastview[4], 0.25f);
    EXPECT_EQ(uis.choicereg, 4);

    // Going back exchanges the two views, so the scale runs 0.25, 1, 0.25.
    choose({Answer::withchoice(8)});
    EXPECT_FLOAT_EQ(core.viewscale, 1);
    EXPECT_NEAR(core.viewwindow[0], 0, 1e-4);
    // Previous view again goes back to the zoomed view.
    choose({Answer::withchoice(8)});
    EXPECT_FLOAT_EQ(core.viewscale, 0.25f);
}

TEST_F(ViewTest, ZoomFactorIsRemembered) {
    struct {
        float answer;
        float factor;
    } cases[] = {{0, 2}, {-3, 3}, {2.5f, 2.5f}};
    for (const auto& c : cases) {
        // Each case starts again at 12, so the scales come out as 6, 4 and 4.8. A typed 0 gives
        // the factor 2, and a negative factor loses its sign.
        core.viewscale = 12;
        choose({Answer::withchoice(4), Answer::withnumber(c.answer)});
        EXPECT_FLOAT_EQ(core.zoomfactor, c.factor) << c.answer;
        EXPECT_FLOAT_EQ(core.viewscale, 12 / c.factor) << c.answer;
    }
    // Zoom out offers the remembered factor and multiplies.
    core.viewscale = 2;
    // Accepting the offer takes the 2.5 left by the last case, so that case must stay last: 2 *
    // 2.5 = 5.
    choose({Answer::withchoice(5), Answer::ok()});
    EXPECT_FLOAT_EQ(core.viewscale, 5);
}

TEST_F(ViewTest, CancelledEntryLeavesTheView) {
    choose({Answer::withchoice(4), Answer::cancel()});
    EXPECT_FLOAT_EQ(core.viewscale, 1);
    EXPECT_NEAR(core.viewwindow[0], 0, 1e-4);
    // The cancel ends inside the display function and must not reach its caller as a pending
    // cancel.
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(ViewTest, NoScaleBeforeAView) {
    core.viewscale = 0;
    // No factor is queued, because the zero scale is refused before one is asked for.
    choose({Answer::withchoice(4)});
    EXPECT_TRUE(headlessui().logged("No scale"));
    EXPECT_FLOAT_EQ(core.viewscale, 0);
}

TEST_F(ViewTest, ExitAndDismissCountAsCancel) {
    choose({});
    EXPECT_EQ(uis.choicereg, 0);
    EXPECT_FLOAT_EQ(core.viewscale, 1);
}

TEST_F(ViewTest, IndicateCornersFitsTheBox) {
    // The corners are clicked upper right first. Their box of 100 x 70 has the device's
    // proportions, so both directions give 100 / 400 = 0.25. A pixel is 0.4 mm in the starting
    // view, hence the tolerances of 0.5.
    choose({Answer::withchoice(1), clickat(150, 100), clickat(50, 30)});
    EXPECT_NEAR(core.viewwindow[0], 50, 0.5);
    EXPECT_NEAR(core.viewwindow[2], 150, 0.5);
    EXPECT_NEAR(core.viewscale, 0.25, 0.002);
    EXPECT_NEAR(core.viewcentre.y, 65, 0.5);
}

TEST_F(ViewTest, IndicateCentreAndScale) {
    choose({Answer::withchoice(2), clickat(100, 100), Answer::withnumber(2)});
    EXPECT_NEAR(core.viewcentre.x, 100, 0.3);
    EXPECT_FLOAT_EQ(core.viewscale, 2);
    // At scale 2 the window is 800 wide, 400 to each side of the centre.
    EXPECT_NEAR(core.viewwindow[0], 100 - 400, 0.5);
}

TEST_F(ViewTest, EnterCentreTakesTypedValues) {
    choose({Answer::withchoice(3), Answer::withpoint(10, 20), Answer::withnumber(0.5)});
    EXPECT_FLOAT_EQ(core.viewcentre.x, 10);
    EXPECT_FLOAT_EQ(core.viewcentre.y, 20);
    EXPECT_FLOAT_EQ(core.viewscale, 0.5f);
}

TEST_F(ViewTest, PendingViewItemIsCarriedOutWithoutTheMenu) {
    core.pendingmenu = 5;
    core.pendingitem = 7;
    dsplay(1);
    EXPECT_FALSE(headlessui().logged("POPUP"));
    EXPECT_EQ(core.viewchanged, 1);
    EXPECT_EQ(core.lastdisplaychoice, 7);
}

TEST_F(ViewTest, ItemsThatOfferTheMenuAgainShowThePopup) {
    core.cadmode = 0;
    core.pendingmenu = 5;
    core.pendingitem = 15;  // the distance measurement, then the display menu again
    headlessui().queue({Answer::cancel(), Answer::withchoice(7)});  // the measurement cancelled at its first point
    dsplay(1);
    EXPECT_TRUE(headlessui().logged("POPUP PLOT:"));
    EXPECT_EQ(core.lastdisplaychoice, 7);
    EXPECT_EQ(uis.choicereg, 7);
}

TEST_F(ViewTest, AutoScaleFitsTheExtentsWithASixPercentMargin) {
    add(line(0, 0, 200, 0));
    add(line(200, 0, 200, 100));
    // The arc's ends both lie at Y 100, so a height of 200 is found only if its top is measured
    // too.
    add(arc(200, 100, 0, 100, 100, 100));  // bulges up to Y 200
    dsplay(3);
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 200);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 200);
    // 200 x 200 on a 0.7 device: height rules, scale 200 / 280, then 6 % more.
    EXPECT_NEAR(core.viewscale, 200.0 / 280 * 1.06, 1e-5);
    EXPECT_NEAR(core.viewcentre.x, 100, 1e-3);
    EXPECT_NEAR(core.viewcentre.y, 100, 1e-3);
    EXPECT_FLOAT_EQ(core.viewscales[11], core.viewscale);
    // Suppression left on after measuring would keep later plots from drawing.
    EXPECT_EQ(gfx.plotsuppress, 0);
    // The measuring pass drew nothing.
    EXPECT_TRUE(calls(Op::Line).empty());
}

TEST_F(ViewTest, AutoScaleShowsThePlateWhenOneIsSet) {
    add(line(0, 0, 10, 10));
    settings.platelength = 3000;
    settings.platewidth = 1500;
    dsplay(3);
    EXPECT_NEAR(core.viewwindow[0], 0, 1e-3);
    EXPECT_NEAR(core.viewwindow[2], 3000, 1e-2);
    // The length rules, as 3000 / 400 = 7.5 exceeds 1500 / 280 = 5.36. The plate gets no margin,
    // and the small line does not affect the fit.
    EXPECT_NEAR(core.viewscale, 7.5, 1e-5);
}

TEST_F(ViewTest, BumpScaleCutsToOneDecimal) {
    struct {
        // Below 10 the scale keeps its second decimal. Above it the result is more than a plain
        // cut: 123.456 gives 124.0, not 123.4.
        float before, after;
    } cases[] = {{123.456f, 124.0f}, {9.99f, 9.99f}, {10, 10.0f}, {57.2f, 57.4f}};
    for (const auto& c : cases) {
        core.viewscale = c.before;
        dsplay(4);
        EXPECT_FLOAT_EQ(core.viewscale, c.after) << c.before;
    }
}

TEST_F(ViewTest, StoredViews) {
    // Store the current view as view 3, zoom, recall it.
    choose({Answer::withchoice(11), Answer::withchoice(1), Answer::withnumber(3), Answer::cancel()});
    EXPECT_FLOAT_EQ(core.viewscales[3], 1);
    core.viewscale = 5;
    core.viewcentre = {0, 0};
    choose({Answer::withchoice(11), Answer::withchoice(2), Answer::withnumber(3)});
    EXPECT_FLOAT_EQ(core.viewscale, 1);
    EXPECT_FLOAT_EQ(core.viewcentre.x, 200);
    EXPECT_TRUE(headlessui().logged("New Scale: 1"));

    // Recall of view 0 recalls view 1.
    core.viewslotx[1] = 7;
    // The values differ from those of view 3, so the checks show which slot was read.
    core.viewscales[1] = 3;
    choose({Answer::withchoice(11), Answer::withchoice(2), Answer::withnumber(0)});
    EXPECT_FLOAT_EQ(core.viewcentre.x, 7);
    EXPECT_FLOAT_EQ(core.viewscale, 3);

    // An empty slot.
    choose({Answer::withchoice(11), Answer::withchoice(2), Answer::withnumber(9), Answer::withkey(13)});
    EXPECT_TRUE(headlessui().logged("zero scale in View"));
}

TEST_F(ViewTest, StoreWithAllSlotsUsedOffersElevenWhichIsRefused) {
    // A scale other than 0 marks a slot as used, so filling 1 to 10 leaves 11 as the next number.
    // Auto scale keeps its own view in slot 11, which a user's store must not overwrite.
    for (int s = 1; s <= 10; ++s) core.viewscales[s] = 1;
    core.viewscales[4] = 1;
    // Accept the offered number; refused, then a cancel keeps it and nothing is stored.
    choose({Answer::withchoice(11), Answer::withchoice(1), Answer::ok(), Answer::withkey(13), Answer::cancel()});
    EXPECT_TRUE(headlessui().logged("Limit is 10"));
    EXPECT_FLOAT_EQ(core.viewscales[11], 0);
}

TEST_F(ViewTest, ShowAllDrawsEveryStoredWindowLabelled) {
    // The window of view 2 runs from 50 to 150 in X and 65 to 135 in Y, wholly inside the current
    // view, so all four sides are drawn.
    core.viewslotx[2] = 100, core.viewsloty[2] = 100, core.viewscales[2] = 0.25f;
    choose({Answer::withchoice(11), Answer::withchoice(3)});
    EXPECT_EQ(texts(), std::vector<std::string>{" 2"});
    EXPECT_EQ(calls(Op::Line).size(), 4u);
    EXPECT_FLOAT_EQ(core.viewscale, 1);  // the current view is kept
}

TEST_F(ViewTest, ClearAllEmptiesTheUserSlots) {
    core.viewscales[5] = 2;
    core.viewscales[12] = 3;
    choose({Answer::withchoice(11), Answer::withchoice(5)});
    EXPECT_FLOAT_EQ(core.viewscales[5], 0);
}

TEST_F(ViewTest, BadFunctionNumber) {
    dsplay(0);
    EXPECT_TRUE(headlessui().logged("Dsplay, ifun= 0"));
}

TEST_F(ViewTest, WindowFromCentreAndScale) {
    core.viewcentre = {10, 20};
    core.viewscale = 2;
    dsplay(5);
    EXPECT_FLOAT_EQ(core.viewwindow[0], 10 - 400);
    EXPECT_FLOAT_EQ(core.viewwindow[3], 20 + 280);
    // 1000 pixels across 800 mm make 1.25 pixels per mm.
    EXPECT_FLOAT_EQ(gfx.xscale, 1.25f);
}

}  // namespace
}  // namespace cnc::testing
