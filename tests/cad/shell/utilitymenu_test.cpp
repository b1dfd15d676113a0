// The Utility menu's own items (Change Units, Break, Pts to Holes, Holes to Points) and the
// layer choice of window selections.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/shell/layerchoice.h"
#include "cad/shell/mainmenu.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives the menu commands through answers queued on the headless screen, then reads the results
// back from the entity table, the global state and the screen's log. The answers are used in the
// order the prompts appear, so each script has to follow the command's own sequence of questions.
// Entities are numbered from 1 in the order a test creates them, and row(n) relies on that. The
// state in cad, core and settings is global, so set-up clears what the commands test or change.
// The layer tests call the layer popup directly, then reach it through the erase menu.
class UtilityMenuTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        cad.holeradius = 0;
        cad.picklayeron = 0;
        settings.inchinput = 0;
        settings.unitfactor = 1;
        // Menu 9 must hold entries 0 to 15 before a test indexes it: the unit switch test reads
        // entry 1, and indexing past the end of the list is undefined. A list that is already long
        // enough stays as it is.
        if (cad.mainmenu.items(9).size() < 16) cad.mainmenu.items(9).resize(16);
    }
    // The settings outlive the fixture, so a test that stops after a single unit switch would
    // otherwise leave the factor at 25.4 for whatever runs next.
    void TearDown() override {
        settings.inchinput = 0;
        settings.unitfactor = 1;
        ConstructTest::TearDown();
    }
    // The answers have to be queued before the call, because utilitymenu() uses them up while it
    // runs; the item number reaches it through core.pendingitem, not as an argument.
    static void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        utilitymenu();
    }
    // Compares the ends in order, so a line that was turned round fails even though it covers the
    // same ground.
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
    }
    // Counts log lines, not occurrences: a line holding the fragment twice counts once. It serves
    // where a message must appear exactly once.
    static int count(const std::string& fragment) {
        int n = 0;
        for (const std::string& l : headlessui().log())
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Answers left over mean that the command asked fewer questions than the test laid out, for
    // instance because it returned early.
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

TEST_F(UtilityMenuTest, ChangeUnitsTwiceComesBackAndTheCaptionNamesTheOtherSystem) {
    run(1, {});
    EXPECT_EQ(settings.inchinput, 1);
    EXPECT_FLOAT_EQ(settings.unitfactor, 25.4f);
    // The caption offers the system that the next pick would switch to, so it reads Metric while
    // inches are in force.
    EXPECT_EQ(cad.mainmenu.items(9)[1].caption, "Metric");
    run(1, {});
    EXPECT_EQ(settings.inchinput, 0);
    EXPECT_FLOAT_EQ(settings.unitfactor, 1.0f);
    EXPECT_EQ(cad.mainmenu.items(9)[1].caption, "Inch");
}

// The window's title names the units each switch gave, at once: with the plot parameters'
// Path option on (the drawing's default) the title is refreshed with the working folder.
TEST_F(UtilityMenuTest, ChangeUnitsNamesTheNewUnitsInTheTitleAtOnce) {
    core.workdir = "/shop/parts/";
    for (const char* units : {"Inch", "Metric"}) {
        // A plain caption is put back before each switch, so a title left from the round before
        // cannot satisfy the checks.
        ui().setcaption("Korvane");
        run(1, {});
        const std::string title = ui().caption();
        EXPECT_NE(title.find(units), std::string::npos) << title;
        EXPECT_NE(title.find("/shop/parts/"), std::string::npos) << title;
    }
}

TEST_F(UtilityMenuTest, BreakSplitsALineAtThePointAndOneUndoJoinsItAgain) {
    line(0, 0, 100, 0, "CUT");
    // Zeroed just before the run, so the 1 expected below can only come from the break.
    cad.undosaved = 0;
    // The first click picks the line, the point at x = 30 is where it breaks, and the cancel ends
    // the command. Entity 1 keeps its number and start as 0 to 30; the rest, 30 to 100, is added
    // as entity 2 on the same layer.
    run(2, {clickat(50, 0), pt(30, 0), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(1, 0, 0, 30, 0);
    expectline(2, 30, 0, 100, 0);
    EXPECT_EQ(row(2).layer, "CUT");
    EXPECT_EQ(cad.undosaved, 1);
    expectended();
}

TEST_F(UtilityMenuTest, BreakRefusesPointsItCannotUse) {
    // The exact ends get one message and points off the line another. x = 100.5 lies on the
    // endless line through the entity but half a unit past its end, so a test of the distance to
    // that line alone would let it through.
    struct refusal {
        const char* name;
        float x, y;
        const char* text;
        bool pickagain;  // the entity is asked again; else the break point
    } const cases[] = {
        {"at the end", 100, 0, "No need to break at end of item  1", true},
        {"at the start", 0, 0, "No need to break at end of item  1", true},
        {"beyond the end on the extension", 100.5f, 0, "Point chosen not on line chosen", false},
        {"beside the line", 50, 0.5f, "Point chosen not on line chosen", false},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // This also empties the drawing, which is why the new line is entity 1 in every round.
        tablesize(60);
        headlessui().clearlog();
        line(0, 0, 100, 0);
        run(2, {clickat(50, 0), pt(c.x, c.y), Answer::cancel()});
        EXPECT_TRUE(logged(c.text));
        ASSERT_EQ(core.DWG1.NLS, 1);
        expectline(1, 0, 0, 100, 0);
        expectended();
    }
    // Just inside the end passes this test; the break itself then finds no neighbour there.
    tablesize(60);
    headlessui().clearlog();
    line(0, 0, 100, 0);
    run(2, {clickat(50, 0), pt(99.99f, 0), Answer::cancel()});
    EXPECT_FALSE(logged("No need to break"));
    EXPECT_TRUE(logged("Cannot break at single end"));
    EXPECT_EQ(core.DWG1.NLS, 1);
}

TEST_F(UtilityMenuTest, BreakOfAnArcTestsOnlyTheRadius) {
    arc(10, 0, 0, 10, 0, 0);  // quarter arc, radius 10
    // The pick is the middle of the arc, 10 times the cosine of 45 degrees. (0, -10.5) is half a
    // unit off the radius and is refused; (-6, 8) is exactly 10 from the centre, though outside
    // the quarter, and brings no second message.
    run(2, {clickat(7.0710678f, 7.0710678f), pt(0, -10.5f), pt(-6, 8), Answer::cancel()});
    EXPECT_EQ(count("Point chosen not on arc chosen"), 1) << "a point on the circle outside the sweep passes";
}

TEST_F(UtilityMenuTest, BreakRefusesABlockedEntityAndAFullTable) {
    const int16_t n = line(0, 0, 100, 0);
    row(n).block = 1;
    run(2, {clickat(50, 0)});
    EXPECT_TRUE(logged("Cannot break entity in group.  Remove blocking first"));
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectended();

    // The only place in the table is taken by the line, so the second half of a break has nowhere
    // to go. The refusal must come before the line is shortened, or half of it would be lost.
    tablesize(1);
    line(0, 0, 100, 0);
    headlessui().clearlog();
    run(2, {clickat(50, 0), pt(40, 0), Answer::cancel()});
    EXPECT_EQ(count("Too many entities. "), 1);
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 100, 0);
    expectended();
}

TEST_F(UtilityMenuTest, PointsToHolesMakesCirclesOfTheDiameterAndNoPutsThePointsBack) {
    point(10, 10);
    point(20, 10);
    line(0, 0, 25, 5);
    point(100, 100);  // outside the box
    // The zero is refused and the diameter asked again; 8 gives radius 4. The two clicks span the
    // box from 0 to 30, which takes in points 1 and 2 and the line, but only the points may
    // change.
    run(9, {num(0), num(8), clickat(0, 0), clickat(30, 30), Answer::yes(), Answer::cancel()});
    EXPECT_TRUE(logged("Zero diameter"));
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(row(n).kind, 2);
        const float x = n == 1 ? 10.0f : 20.0f;
        EXPECT_POINT(row(n).xc, row(n).yc, x, 10);
        // A full circle is stored with equal start and end, on the right of its centre: the point
        // at x = 10 gives 14 for both.
        EXPECT_POINT(row(n).x1, row(n).y1, x + 4, 10);
        EXPECT_POINT(row(n).x2, row(n).y2, x + 4, 10);
    }
    EXPECT_EQ(row(3).kind, 1);
    EXPECT_EQ(row(4).kind, 0);
    EXPECT_FLOAT_EQ(cad.holeradius, 4);
    expectended();

    tablesize(60);
    point(10, 10);
    run(9, {Answer::ok(), clickat(0, 0), clickat(30, 30), Answer::no(), Answer::cancel()});
    EXPECT_EQ(row(1).kind, 0);
    EXPECT_POINT(row(1).x1, row(1).y1, 10, 10);
    expectended();
}

TEST_F(UtilityMenuTest, HolesToPointsTakesOnlyFullCirclesOfTheSampleRadius) {
    circle(0, 0, 5);
    // Off by 0.000005, which still counts as the sample's radius; the circle of radius 7 does not.
    circle(50, 0, 5.000005f);
    circle(100, 0, 7);
    arc(155, 0, 150, 5, 150, 0);  // open arc of radius 5
    line(0, 20, 50, 20);
    point(30, 30);
    run(14, {clickat(0, 5), choice(1), Answer::cancel()});
    EXPECT_EQ(row(1).kind, 0);
    EXPECT_POINT(row(1).x1, row(1).y1, 0, 0);
    EXPECT_EQ(row(2).kind, 0);
    EXPECT_POINT(row(2).x1, row(2).y1, 50, 0);
    EXPECT_EQ(row(3).kind, 2);
    EXPECT_EQ(row(4).kind, 2);
    EXPECT_EQ(row(5).kind, 1);
    EXPECT_EQ(row(6).kind, 0);
    EXPECT_TRUE(logged("Full circles of radius"));
    expectended();
}

TEST_F(UtilityMenuTest, HolesToPointsAsksForAnotherSampleAfterACancelledChoiceOrAnOpenArc) {
    arc(155, 0, 150, 5, 150, 0);
    circle(0, 0, 5);
    // The first click hits the open arc and is refused, the second takes the circle. One cancel
    // then drops the choice and the other ends the prompt for a sample, so the circle stays a
    // circle.
    run(14, {clickat(150, 5), clickat(0, 5), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Full circle required"));
    EXPECT_EQ(row(2).kind, 2);
    expectended();
}

// ---------------------------------------------------------------- layer choice

TEST_F(UtilityMenuTest, EachLayerIsOneItemWhateverItsName) {
    line(0, 0, 10, 0, "CUT");
    line(0, 5, 10, 5, "50%");
    line(0, 10, 10, 10, "A/B");
    line(0, 15, 10, 15, "MARK");
    // A layer that is already listed adds no item. The items follow first appearance: CUT 1, 50%
    // 2, A/B 3, MARK 4.
    line(0, 20, 10, 20, "CUT");
    struct pick {
        int item;
        const char* layer;
    } const picks[] = {{2, "50%"}, {3, "A/B"}, {4, "MARK"}};
    for (const pick& p : picks) {
        SCOPED_TRACE(p.layer);
        script({choice(p.item)});
        picklayerfilter();
        EXPECT_EQ(cad.picklayeron, 1);
        EXPECT_EQ(cad.picklayer, p.layer);
    }
    // The popup shows A/B with a backslash while the filter above received the real name, so a
    // choice has to be matched by its number and not by the text shown. The 4 is the item picked
    // in the last round.
    EXPECT_TRUE(logged(": CUT|50%|A\\B|MARK -> 4"));
}

TEST_F(UtilityMenuTest, NoLayersOrACancelLeaveTheFilterOff) {
    line(0, 0, 10, 0);
    picklayerfilter();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(cad.picklayeron, 0);
    // Cleared so that the second check sees the flag set by the cancelled popup and not the one
    // left by the empty layer list.
    core.cancelflag = 0;
    row(1).layer = "CUT";
    script({Answer::cancel()});
    picklayerfilter();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(cad.picklayeron, 0);
}

TEST_F(UtilityMenuTest, EraseByLayerTakesTheThirdLayerOnly) {
    line(0, 0, 10, 0, "CUT");
    line(0, 5, 10, 5, "50%");
    line(0, 10, 10, 10, "MARK");
    line(0, 15, 10, 15, "MARK");
    // Every entity of the layer goes, without a box or a question; the popup offered again is
    // cancelled.
    script({choice(3)});
    core.pendingitem = 17;
    erasemenu();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(1).layer, "CUT");
    EXPECT_EQ(row(2).layer, "50%");
    // A filter left on would go on limiting later selections to MARK.
    EXPECT_EQ(cad.picklayeron, 0);
    expectended();
}

}  // namespace
}  // namespace cnc::testing
