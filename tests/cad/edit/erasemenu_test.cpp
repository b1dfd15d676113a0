// The Entity Erase menu: picks, windows, layers and the last entity erased together, the
// refusals of pathed entities, the plate data and the undo steps on an empty drawing.
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/edit/erasemenu.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class EraseMenuTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;  // clicks in the drawing window
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        pth.quietflag = 0;
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        headlessui().clearlog();
        script(answers);
        core.pendingitem = item;
        erasemenu();
    }
    // Four lines far apart, the second on a layer, the third on a path.
    void fourlines() {
        line(0, 0, 10, 0, "CUT");
        line(0, 40, 10, 40, "MARK");
        line(100, 0, 110, 0, "CUT");
        line(100, 40, 110, 40);
        row(3).path = 1;
        core.DWG1.pathcount = 1;
    }
    static bool anymark() {
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).erasemark != 0) return true;
        return false;
    }
    static void expectleft(std::initializer_list<float> starty, std::initializer_list<float> startx) {
        ASSERT_EQ(core.DWG1.NLS, static_cast<int16_t>(starty.size()));
        int i = 1;
        auto x = startx.begin();
        for (float y : starty) {
            EXPECT_FLOAT_EQ(row(i).y1, y) << "entity " << i;
            EXPECT_FLOAT_EQ(row(i).x1, *x) << "entity " << i;
            ++i, ++x;
        }
    }
};

TEST_F(EraseMenuTest, PicksAreErasedTogetherWhenThePickingIsCancelled) {
    fourlines();
    circle(50, 50, 5);
    // Three picks, Escape: the three go at once; the prompt comes back and Escape ends it.
    run(1, {clickat(5, 0), clickat(5, 40), clickat(105, 40)});
    expectleft({0, 50}, {100, 45});
    EXPECT_TRUE(logged("Select entities"));
    EXPECT_TRUE(logged(" 3 erased"));
    EXPECT_EQ(cad.undosaved, 1) << "one snapshot per erase";
    EXPECT_EQ(gfx.PLOTAREA.entities.caption, "Entities 2") << "the count shown follows the erase";
    EXPECT_EQ(core.pickselect, 0);
    EXPECT_EQ(core.pickfilter, 0);

    // Lines only: a click on the circle finds nothing and nothing is erased.
    run(2, {clickat(55, 50)});
    EXPECT_EQ(core.DWG1.NLS, 2);
    EXPECT_FALSE(logged("erased"));
    // Arcs: the circle goes, the pathed line is no concern of a pick.
    run(3, {clickat(55, 50)});
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_FALSE(anymark());
}

// A pick that takes an entity of a block is refused whole, and the count says nothing went.
TEST_F(EraseMenuTest, APickHoldingABlockEntityErasesNothingAndSaysSo) {
    fourlines();
    row(2).block = 1;
    run(1, {clickat(5, 0), clickat(5, 40)});
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_TRUE(logged("blocked elements"));
    EXPECT_TRUE(logged(" 0 erased"));
    EXPECT_FALSE(logged(" 2 erased"));
    EXPECT_FALSE(anymark());
}

TEST_F(EraseMenuTest, WindowsEraseInsideOrOutsideAndRefusePathedEntities) {
    fourlines();
    // All, Outside window, a box round the two left lines: the unpathed right line goes...
    // but the pathed one lies outside too, so nothing is erased.
    run(6, {choice(1), choice(2), clickat(-5, -5), clickat(20, 50)});
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_TRUE(logged("Pathed entities"));
    EXPECT_FALSE(anymark());
    EXPECT_EQ(cad.pickoutside, 0);

    // Without the path: outside the box both right lines go, then the same kind and side are
    // used for the next box, which takes the upper left line from outside a box round the lower.
    row(3).path = 0;
    run(6, {choice(1), choice(2), clickat(-5, -5), clickat(20, 50), clickat(-5, -5), clickat(20, 20)});
    expectleft({0}, {0});
    EXPECT_TRUE(logged(" 2 erased"));
    EXPECT_TRUE(logged(" 1 erased"));

    // Inside, Lines: a box round the last line erases it; a cancelled popup changes nothing.
    line(0, 40, 10, 40);
    run(6, {});
    EXPECT_EQ(core.DWG1.NLS, 2);
    run(6, {choice(2), choice(1), clickat(-5, 35), clickat(20, 45)});
    expectleft({0}, {0});
}

TEST_F(EraseMenuTest, ByLayerErasesEveryEntityOfTheLayerUnlessOneIsPathed) {
    fourlines();
    // The layers as the drawing uses them: CUT, MARK. CUT holds the pathed line.
    run(17, {choice(1)});
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_TRUE(logged("Pathed entity"));
    EXPECT_FALSE(anymark());
    // MARK: its one line goes; the layer popup comes again and its cancel ends the command.
    run(17, {choice(2)});
    expectleft({0, 0, 40}, {0, 100, 100});
    EXPECT_TRUE(logged(" 1 erased"));
    EXPECT_EQ(cad.picklayeron, 0);
}

TEST_F(EraseMenuTest, LastErasesOneEntityPerChoice) {
    run(12, {});
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_FALSE(logged("erased"));
    fourlines();
    row(4).path = 0;
    run(12, {});
    run(12, {});
    expectleft({0, 40}, {0, 0});
    // The pathed line is no obstacle to Last.
    line(0, 80, 10, 80);
    row(2).path = 2;
    run(12, {});
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(EraseMenuTest, PlateDataIsClearedEvenWithoutEntities) {
    nest.curnest.platelength = 3000;
    nest.curnest.platewidth = 1500;
    nest.curnest.ntorches = 3;
    nest.torchpitchx = 1000;
    nest.torchpitchy = 500;
    nest.irregular = 1;
    nest.curnest.platename = "P1.CAM";
    nc.pipediameter = 60;
    exch.pipeoutput = 1;
    run(14, {});
    EXPECT_EQ(nest.curnest.platelength, 0);
    EXPECT_EQ(nest.curnest.platewidth, 0);
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.torchpitchx, 0);
    EXPECT_EQ(nest.torchpitchy, 0);
    EXPECT_EQ(nest.irregular, 0);
    EXPECT_EQ(nest.curnest.platename, "");
    EXPECT_EQ(nc.pipediameter, 0);
    EXPECT_EQ(exch.pipeoutput, 0);
    EXPECT_EQ(cad.undosaved, 1);
}

TEST_F(EraseMenuTest, UndoAndRedoRunOnceAndWorkOnAnEmptyDrawing) {
    run(15, {});
    run(16, {});
    EXPECT_EQ(core.DWG1.NLS, 0);
    // One step back returns the drawing before the erase, one forward the drawing after it.
    line(0, 0, 10, 0);
    line(0, 40, 10, 40);
    saveundo();
    run(12, {});
    ASSERT_EQ(core.DWG1.NLS, 1);
    run(15, {});
    EXPECT_EQ(core.DWG1.NLS, 2);
    run(16, {});
    EXPECT_EQ(core.DWG1.NLS, 1);
}

TEST_F(EraseMenuTest, AContourIsErasedWhole) {
    // A closed square and a free line.
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    line(10, 10, 0, 10);
    line(0, 10, 0, 0);
    line(50, 50, 60, 50);
    run(7, {clickat(5, 0)});
    expectleft({50}, {50});
    EXPECT_TRUE(logged(" 4 erased"));
    EXPECT_EQ(row(1).prev, 0);
    EXPECT_EQ(row(1).next, 0);
}

TEST_F(EraseMenuTest, APartGoesWithEverythingInsideItsOutline) {
    // A closed square round a hole, and a line outside it.
    line(0, 0, 40, 0);
    line(40, 0, 40, 40);
    line(40, 40, 0, 40);
    line(0, 40, 0, 0);
    circle(20, 20, 5);
    line(100, 0, 110, 0);
    run(13, {clickat(20, 0)});
    expectleft({0}, {100});
    EXPECT_TRUE(logged(" 5 erased"));
}

// The part selection alone: it marks and erases nothing itself; a cancelled pick marks none.
TEST_F(EraseMenuTest, ErasePartMarksTheOutlineAndWhatLiesInside) {
    line(0, 0, 40, 0);
    line(40, 0, 40, 40);
    line(40, 40, 0, 40);
    line(0, 40, 0, 0);
    circle(20, 20, 5);
    line(100, 0, 110, 0);
    script({clickat(20, 0)});
    erasepart();
    ASSERT_EQ(core.DWG1.NLS, 6);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(row(i).erasemark, 0) << i;
    EXPECT_EQ(row(6).erasemark, 0);
    erasepart();  // no answer: the pick is cancelled
    EXPECT_FALSE(anymark());
    EXPECT_NE(core.cancelflag, 0);
    core.cancelflag = 0;
}

TEST_F(EraseMenuTest, WindowByLayerTakesOnlyThatLayersEntitiesInTheBox) {
    fourlines();
    row(3).path = 0;
    // By Layer, Inside, the layer CUT, a box round everything: the two CUT lines go.
    run(6, {choice(6), choice(1), choice(1), clickat(-5, -5), clickat(120, 50)});
    expectleft({40, 40}, {0, 100});
    EXPECT_TRUE(logged(" 2 erased"));
}

// Entries and Exits removes the lead entities the path generation added, not only the cutting
// layers; the contour itself stays.
TEST_F(EraseMenuTest, EntriesAndExitsRemoveTheLeads) {
    line(0, 0, 10, 0, "CUT");
    line(10, 0, 10, 10, "CUT");
    line(-5, -5, 0, 0, "CUT");
    line(10, 10, 15, 15, "CUT");
    row(3).role = 1;  // the entry
    row(4).role = 8;  // the exit
    pth.quietflag = 1;
    run(11, {});
    pth.quietflag = 0;
    EXPECT_EQ(pth.leadremoveflag, 0) << "the switch goes with the call";
    expectleft({0, 0}, {0, 10});
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(EraseMenuTest, CadCleanAnsweredNoLeavesTheOrphansAndRunsOnce) {
    line(0, 0, 10, 0);
    line(50, 50, 60, 50);
    run(9, {Answer::no()});
    EXPECT_TRUE(logged("Check for orphans"));
    EXPECT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(headlessui().scriptleft(), 0u);
    EXPECT_FALSE(anymark());
}

}  // namespace
}  // namespace cnc::testing
