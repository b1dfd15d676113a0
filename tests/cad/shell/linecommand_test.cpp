// The Line command: its loop of cycles, the popup, chaining and the point-defined items.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives linemenu() with scripted answers. The command loops until it is cancelled or given a zero
// entry, so each script must also carry the answers that end it.
class LineCommandTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        // The box test undoes one step and expects an empty drawing, so no snapshots from earlier
        // tests may remain in the ring.
        cad.undoring.clear();
        core.pointmode = 1;  // screen positions
        core.lastpoint = {0, 0};
        cad.linedefaults[0] = 0;
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        // linemenu() takes its item from core.pendingitem, so this has to be set before the call.
        core.pendingitem = item;
        linemenu();
    }
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_EQ(row(n).kind, 1);
        EXPECT_NEAR(row(n).x1, x1, 1e-4);
        EXPECT_NEAR(row(n).y1, y1, 1e-4);
        EXPECT_NEAR(row(n).x2, x2, 1e-4);
        EXPECT_NEAR(row(n).y2, y2, 1e-4);
    }
};

TEST_F(LineCommandTest, TwoPointsAddsOneLineAndAsksAgainUntilThePopupIsCancelled) {
    // The two clicks make the line and the command asks for a first point again. The three cancels
    // then leave the click, the point modes and the Line popup in turn.
    run(4, {clickat(0, 0), clickat(100, 50), Answer::cancel(), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 100, 50);
    EXPECT_TRUE(logged("First point"));
    EXPECT_EQ(headlessui().scriptleft(), 0u) << "the last cancel closed the Line popup";
    EXPECT_EQ(cad.chainstop, 0);
    EXPECT_EQ(cad.lineitem, 4);
}

TEST_F(LineCommandTest, NextPointChainsFromTheLastPoint) {
    core.lastpoint = {-20, 0};
    // Each click closes a line begun at the previous point. The first line starts from
    // core.lastpoint, so three clicks make three lines.
    run(1, {clickat(0, 0), clickat(40, 0), clickat(40, 20), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    expectline(1, -20, 0, 0, 0);
    expectline(2, 0, 0, 40, 0);
    expectline(3, 40, 0, 40, 20);
}

TEST_F(LineCommandTest, PopupChoosesAnotherItemWithinTheSameCommand) {
    // A cancelled click offers the point modes first; cancelling those reaches the Line popup.
    run(4, {Answer::cancel(), Answer::cancel(), Answer::withchoice(4), clickat(0, 0), clickat(0, 40),
            Answer::cancel(), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Line: Next point|Length and Angle|Two sides|Two points|"));
    EXPECT_EQ(headlessui().scriptleft(), 0u);
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 0, 40);
}

TEST_F(LineCommandTest, LengthAndAngleFromTheConfirmedReference) {
    core.lastpoint = {10, 10};
    core.penpos = {10, 10};
    // Direct angle entry, then a zero length ends the command.
    run(2, {Answer::yes(), num(-50), choice(1), num(0), Answer::yes(), num(0)});
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 10, 10, -40, 10);
    EXPECT_FLOAT_EQ(cad.linedefaults[0], 0) << "the last length typed is the next default";
    EXPECT_EQ(headlessui().scriptleft(), 0u);
}

TEST_F(LineCommandTest, TwoSidesFromAReferenceIndicatedAnew) {
    core.lastpoint = {5, 5};
    core.penpos = {5, 5};
    // No to the reference: a new one is indicated and the question comes again; zero sides end.
    run(3, {Answer::no(), clickat(20, 20), Answer::yes(), pt(0, 25), Answer::yes(), pt(0, 0)});
    EXPECT_TRUE(logged("New reference"));
    EXPECT_TRUE(logged("Last point was  20, 20"));
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 20, 20, 20, 45);
    EXPECT_EQ(headlessui().scriptleft(), 0u);
}

TEST_F(LineCommandTest, BoxAddsFourSidesInOrderAndOneUndoRemovesThem) {
    // The two clicks are opposite corners. The sides run along x first, then along y, and return
    // to the first corner, so each starts where the one before it ended.
    run(10, {clickat(0, 0), clickat(10, -6), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 4);
    expectline(1, 0, 0, 10, 0);
    expectline(2, 10, 0, 10, -6);
    expectline(3, 10, -6, 0, -6);
    expectline(4, 0, -6, 0, 0);
    // A single call has to take away all four sides, so the box must be recorded as one step and
    // not as four.
    undochange();
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST_F(LineCommandTest, BoxOnOneHorizontalLineWarnsAndAddsTheTwoRealSides) {
    // Both corners have y = 0, so the two upright sides would have no length and are left out.
    // What remains is the same stretch drawn there and back. The ok answers the warning.
    run(10, {clickat(0, 0), clickat(20, 0), Answer::ok(), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Second point not opposite corner"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(1, 0, 0, 20, 0);
    expectline(2, 20, 0, 0, 0);
}

TEST_F(LineCommandTest, AbsoluteEntryModeBecomesControlPoint) {
    // Overrides the mode chosen in SetUp. The command itself changes 2 to 6, and the new mode is
    // still set after the cancels have ended it without a line.
    core.pointmode = 2;
    run(4, {Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.pointmode, 6);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

}  // namespace
}  // namespace cnc::testing
