// The Constructs and Control points menus: the item run, the undo snapshots around it.
#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Starts menu items by number through core.pendingitem and counts the undo snapshots taken around
// them. The counters, the ring and the remembered corner choice are emptied before each test,
// because a first construction is treated differently from later ones.
class ConstructsMenuTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        cad.cornerchoice = 0;
    }
};

TEST_F(ConstructsMenuTest, ItemZeroIsCorners) {
    line(0, 0, 50, 0);
    // The cancel answers the corner question, and it must be used up inside the menu, leaving both
    // flags at 0.
    script({Answer::cancel()});
    core.pendingitem = 0;
    constructsmenu();
    EXPECT_TRUE(logged("Corners: Fillet|Chamfer|Arc Chamfer|Outside Sharp|Outside Loop|Notch Corner"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(ConstructsMenuTest, ACancelStandingAtTheStartRunsNothingAndTakesNoSnapshotAfter) {
    line(0, 0, 50, 0);
    core.cancelflag = 1;
    core.pendingitem = 3;
    constructsmenu();
    EXPECT_FALSE(logged("Corners"));
    EXPECT_EQ(cad.undosaved, 1) << "only the snapshot before the first construction";
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(ConstructsMenuTest, TheFirstConstructionIsBracketedAndLaterOnesOnlyFollowed) {
    line(0, 0, 50, 0);
    core.pendingitem = 14;
    // The empty ring gets one snapshot before the item and one after it, making 2. The second call
    // adds just the one after, making 3, since the latest snapshot already holds the state before
    // it.
    constructsmenu();
    EXPECT_EQ(cad.undosaved, 2);
    EXPECT_EQ(uis.menumask, "       ");
    EXPECT_EQ(uis.defaultanswer, 14) << "the command finds its item preselected";
    constructsmenu();
    EXPECT_EQ(cad.undosaved, 3) << "a ring that holds a snapshot gets none before";
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(ConstructsMenuTest, ControlPointsMarksTheEntitiesAndNcDisplayShowsItsForm) {
    line(0, 0, 50, 0);
    // Earlier drawing calls are discarded so that a non-empty list can only come from this item.
    canvas.reset();
    core.pendingitem = 1;
    controlpointsmenu();
    EXPECT_FALSE(canvas.calls().empty());
    core.pendingitem = 5;
    controlpointsmenu();
    EXPECT_TRUE(logged("FORM NCDISPLAY"));
    EXPECT_EQ(uis.choicereg, 5);
}

}  // namespace
}  // namespace cnc::testing
