// Point input driven by scripted clicks, keys, menu choices and typed values.
#include <algorithm>

#include "../graphics/screenfixture.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Each test queues its answers first, calls gpoint, which uses them up in order, and then reads
// the outcome from core, the headless log and the canvas's recorded calls. Entities are numbered
// from 1 in the order they are added, and the picked-entity checks rely on that.
class PointInputTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // One pixel is 1 / 2.5 = 0.4 mm and rounding loses at most half of it, which is where the
        // 0.2 tolerances below come from. Another scale needs other tolerances.
        view(0, 0, 400, 280);  // 2.5 pixels per mm: a click lands within 0.2 mm
        canvas.reset();
    }
    // Counts log entries that hold the fragment, for checks on how often something was shown; an
    // entry holding it twice still counts once.
    int count(const std::string& fragment) const {
        const auto& log = headlessui().log();
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                               [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
};

// The starting mode is asserted because the missing popup depends on it: with pointmode 0 the menu
// would come first.
TEST_F(PointInputTest, ScreenPositionAfterJobDefaultsWaitsForAClickAtOnce) {
    ASSERT_EQ(core.pointmode, 1);
    headlessui().queue(clickat(120, 80));
    gpoint(1);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_NEAR(core.penpos.x, 120, 0.2);
    EXPECT_NEAR(core.penpos.y, 80, 0.2);
    EXPECT_NEAR(core.lastpoint.x, 120, 0.2);
    EXPECT_FALSE(headlessui().logged("POPUP"));
    EXPECT_TRUE(uis.strreg2.empty());
    EXPECT_FALSE(headlessui().usermsgvisible);
}

// Key 27 breaks off the click wait of mode 1, choice 2 answers the menu that follows, and the
// typed point answers the new mode. Typed values never pass through pixels, so they are compared
// exactly.
TEST_F(PointInputTest, EscapeBringsTheMenuAndTheChoiceIsRemembered) {
    uis.strreg2 = "Hole centre";
    headlessui().queue({Answer::withkey(27), Answer::withchoice(2), Answer::withpoint(30, 40)});
    gpoint(1);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_TRUE(headlessui().logged("POPUP Point:"));
    EXPECT_FLOAT_EQ(core.penpos.x, 30);
    EXPECT_FLOAT_EQ(core.penpos.y, 40);
    EXPECT_EQ(core.pointmode, 2);
    EXPECT_TRUE(headlessui().logged("Hole centre - Absolute co-ords"));

    // The next request uses the mode without the menu; the last point is offered.
    headlessui().clearlog();
    uis.strreg2 = "Next";
    headlessui().queue(Answer::withpoint(50, 60));
    gpoint(1);
    EXPECT_FALSE(headlessui().logged("POPUP"));
    EXPECT_TRUE(headlessui().logged("Next - Absolute co-ords"));
    EXPECT_FLOAT_EQ(core.lastpoint.x, 50);
}

TEST_F(PointInputTest, NoRememberedModeShowsTheMenuFirst) {
    core.pointmode = 0;
    headlessui().queue({Answer::withchoice(1), clickat(10, 20)});
    gpoint(1);
    EXPECT_TRUE(headlessui().logged("POPUP Point:"));
    EXPECT_NEAR(core.penpos.x, 10, 0.2);
    EXPECT_EQ(core.pointmode, 1);
}

// Pen and last point start at different values to show that a dismissed menu leaves both as they
// were.
TEST_F(PointInputTest, CancelOnTheMenuEndsTheRequest) {
    core.pointmode = 0;
    core.lastpoint = {1, 2};
    core.penpos = {7, 8};
    gpoint(1);  // nothing scripted: the menu is dismissed
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_FLOAT_EQ(core.penpos.x, 7);
    EXPECT_FLOAT_EQ(core.lastpoint.x, 1);
}

// From the reference 100, 100 the offsets give 110, 100 and then 110, 105. lastinput keeps the
// last offset, 0 and 5, not the sum.
TEST_F(PointInputTest, IncrementalPointsChainFromPointToPoint) {
    core.lastpoint = {100, 100};
    core.pendingitem = 3;
    headlessui().queue({Answer::yes(), Answer::withpoint(10, 0), Answer::withpoint(0, 5), Answer::cancel()});
    gpoint(5);
    // The reference is asked for once; the second point is relative to the first.
    EXPECT_EQ(count("Use this position for reference?"), 1);
    EXPECT_TRUE(headlessui().logged("Last point was  100, 100"));
    EXPECT_FLOAT_EQ(core.lastpoint.x, 110);
    EXPECT_FLOAT_EQ(core.lastpoint.y, 105);
    EXPECT_FLOAT_EQ(core.lastinput[1], 0);
    EXPECT_FLOAT_EQ(core.lastinput[2], 5);
    EXPECT_EQ(core.refset, 0);
    EXPECT_EQ(core.cancelflag, 1);  // the last entry was cancelled and the menu dismissed
    // The cross mark was drawn and removed in exclusive-or.
    int xorlines = 0;
    // A second exclusive-or pass restores the pixels, so a cross of two lines takes 2 x 2 = 4
    // calls; a lower count would leave part of the mark on screen.
    for (const auto& c : canvas.calls()) xorlines += c.op == Op::Line && c.xormode;
    EXPECT_EQ(xorlines, 4);
}

// lastinput[0] starts at 33, so the 0 found afterwards must come from the typed length. Key 13
// answers the message.
TEST_F(PointInputTest, ZeroLengthEndsTheRequestAsCancelled) {
    core.pointmode = 4;
    core.lastpoint = {20, 20};
    core.lastinput[0] = 33;
    headlessui().queue({Answer::yes(), Answer::withnumber(0), Answer::withkey(13)});
    gpoint(6);
    EXPECT_TRUE(headlessui().logged("zero length line specified.  Ignore"));
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_FLOAT_EQ(core.lastinput[0], 0);  // remembered as the next default
    EXPECT_FLOAT_EQ(core.lastpoint.x, 20);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(PointInputTest, RightButtonCancelsAClick) {
    headlessui().queue(clickat(10, 10, 2));
    gpoint(2);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(gfx.clickbutton, 0);
}

// Key code 27 is left over from before the request, so gpoint has to drop it before it starts to
// wait.
TEST_F(PointInputTest, AnEscapeOfAnEarlierWaitDoesNotCancelTheNextClick) {
    gfx.keycode = 27;
    headlessui().queue(clickat(10, 10));
    gpoint(2);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_NEAR(core.penpos.x, 10, 0.2);
}

// The click is 1 mm above the line. Snapping puts y on the line to 1e-4, while x still carries the
// pixel rounding of the click.
TEST_F(PointInputTest, ClickSnapsOntoTheNearestEntity) {
    add(line(10, 10, 110, 10));
    headlessui().queue(clickat(50, 11));
    gpoint(3);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.pickedentity, 1);
    EXPECT_NEAR(core.penpos.x, 50, 0.2);
    EXPECT_NEAR(core.penpos.y, 10, 1e-4);
}

// Here x is exact too: the point goes to the line's end at 110, not to the nearest place on the
// line, which would be near 109.
TEST_F(PointInputTest, ControlPointRequestAddsToThePrompt) {
    add(line(10, 10, 110, 10));
    uis.strreg2 = "";
    headlessui().queue(clickat(109, 11));
    gpoint(4);
    EXPECT_TRUE(headlessui().logged(" - Control Point"));
    EXPECT_NEAR(core.penpos.x, 110, 1e-4);
    EXPECT_NEAR(core.penpos.y, 10, 1e-4);
}

// Choice 5 needs an entity, so after the message is answered with key 13 the menu comes a second
// time. The mode remembered is 2, the one that gave a point.
TEST_F(PointInputTest, EntityModesOnAnEmptyDrawingReturnToTheMenu) {
    core.pointmode = 0;
    headlessui().queue({Answer::withchoice(5), Answer::withkey(13), Answer::withchoice(2), Answer::withpoint(1, 2)});
    gpoint(1);
    EXPECT_TRUE(headlessui().logged("No entities"));
    EXPECT_EQ(count("POPUP Point:"), 2);
    EXPECT_FLOAT_EQ(core.penpos.x, 1);
    EXPECT_EQ(core.pointmode, 2);
}

// The infinite line holds a point and a direction: through 0, 100 along 1, 0, so the click at 10,
// 100 is on it. The refusal does not end the request, and the next pick gives (200 + 300) / 2 =
// 250.
TEST_F(PointInputTest, MidpointOfALineAndNotOfAnInfiniteLine) {
    entityrecord xline;
    xline.kind = -1;
    xline.x1 = 0, xline.y1 = 100, xline.x2 = 1, xline.y2 = 0;
    add(xline);
    add(line(200, 50, 300, 50));
    core.pointmode = 5;
    headlessui().queue({clickat(10, 100), Answer::withkey(13), clickat(220, 51)});
    gpoint(1);
    EXPECT_TRUE(headlessui().logged("Entity # 1is an infinite line. It has no midpoint"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_FLOAT_EQ(core.penpos.x, 250);
    EXPECT_FLOAT_EQ(core.penpos.y, 50);
}

// Each click is 1 mm off its own line and far from the other, so the picks are unambiguous and are
// kept in click order.
TEST_F(PointInputTest, IntersectionOfTwoPickedLines) {
    add(line(0, 0, 100, 100));
    add(line(0, 100, 100, 0));
    core.pointmode = 7;
    headlessui().queue({clickat(20, 21), clickat(20, 79)});
    gpoint(1);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.pairentity1, 1);
    EXPECT_EQ(core.pairentity2, 2);
    EXPECT_NEAR(core.penpos.x, 50, 1e-3);
    EXPECT_NEAR(core.penpos.y, 50, 1e-3);
    EXPECT_TRUE(headlessui().logged("Select second entity"));
}

// The first click is 190 mm from the line, the second 1 mm. Key 13 between them answers the
// message, and the miss leaves no cancel behind.
TEST_F(PointInputTest, AMissedPickIsReportedAndWaitedForAgain) {
    add(line(10, 10, 110, 10));
    core.pointmode = 8;
    headlessui().queue({clickat(60, 200), Answer::withkey(13), clickat(60, 9)});
    gpoint(1);
    EXPECT_TRUE(headlessui().logged("point not found"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_NEAR(core.penpos.y, 10, 1e-4);
    EXPECT_EQ(core.pickedentity, 1);
}

TEST_F(PointInputTest, IllegalFunctionNumber) {
    gpoint(9);
    EXPECT_TRUE(headlessui().logged("Illegal call to gpoint with ifn= 9"));
}

// With addpointsmode set, the request also stores its point in the drawing as an entity of kind 0.
// The entity list starts at index 1.
TEST_F(PointInputTest, PointsCanBeAddedAsEntities) {
    core.addpointsmode = 1;
    core.pointmode = 2;
    headlessui().queue(Answer::withpoint(5, 6));
    gpoint(1);
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.DWG1.entities[1].kind, 0);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x1, 5);
}

// The list starts at 1, so an item's index is also its menu choice and its pointmode: 1 is the
// click mode and 8 the on-entity mode used above. Reordering the menu text would shift those
// numbers.
TEST_F(PointInputTest, MenuItemsSplitIntoTheFieldList) {
    core.qntext = pointmenu;
    splitmenuitems();
    ASSERT_EQ(core.fieldcount, 8);
    EXPECT_EQ(core.fieldlist[1], "Screen position");
    EXPECT_EQ(core.fieldlist[8], "On entity");
}

}  // namespace
}  // namespace cnc::testing
