// The Line items built on existing entities: Angle only, at Rt.Angles, Bisect Angles, Parallel
// at dist. and the tangents to one and two circles.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives the Line menu's construction items through the headless user interface and checks the
// rows they add to the drawing. A test draws its base entities, which take the first row numbers,
// and run() queues the scripted answers, selects the item and enters linemenu(). The count in
// core.DWG1.NLS then tells whether a line was stored, and the expect helpers check its geometry.
// The drawing and command state is global, so SetUp clears what an earlier test may have left. A
// finite line has kind 1 and two end points; an infinite one has kind -1 and keeps a direction in
// x2, y2.
class LineConstructionTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        core.pointmode = 1;
        core.lastpoint = {0, 0};
        // Slot 1 is the parallel distance offered as the default; a value left from another test
        // would change what an accepted prompt yields.
        cad.linedefaults[0] = cad.linedefaults[1] = cad.linedefaults[2] = 0;
        cad.tangentchoice = 0;
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        // The answers must be queued before linemenu(), which consumes them while it runs.
        script(answers);
        // Items used here: 5 Angle only, 6 tangent to a circle, 7 tangent to two circles, 8
        // Parallel at dist., 9 at Rt.Angles, 11 Bisect Angles.
        core.pendingitem = item;
        linemenu();
    }
    // The order of the ends matters: the same line stored from its other end fails.
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_EQ(row(n).kind, 1);
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
    }
    // An infinite line through (x, y) with the unit direction (dx, dy), either way along it.
    static void expectinfinite(int n, float x, float y, float dx, float dy) {
        SCOPED_TRACE("entity " + std::to_string(n));
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(row(n).kind, -1);
        const double l = std::hypot(row(n).x2, row(n).y2);
        // Guards the two divisions by the length below.
        ASSERT_GT(l, 1e-6);
        // The sine of the angle between the stored and the expected direction, so it is zero for
        // the same or the opposite sense. The expected direction must have unit length for the
        // tolerance to mean an angle.
        const double cross = (row(n).x2 * dy - row(n).y2 * dx) / l;
        EXPECT_NEAR(cross, 0, 1e-4) << "direction " << row(n).x2 << "," << row(n).y2;
        // Distance of the expected point from the stored line, so the stored base point may lie
        // anywhere along it. With base (0,0) and direction (1,0), the point (30,5) gives -5 and
        // (30,0) gives 0.
        const double off = ((x - row(n).x1) * row(n).y2 - (y - row(n).y1) * row(n).x2) / l;
        EXPECT_NEAR(off, 0, 1e-4) << "through " << row(n).x1 << "," << row(n).y1;
    }
    // An answer left over means the command ended sooner than the test expects, even if the
    // drawing looks right.
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

// ---------------------------------------------------------------- Angle only, at Rt.Angles

TEST_F(LineConstructionTest, AngleOnlyAddsAnInfiniteLineThroughThePoint) {
    run(5, {clickat(10, 10), choice(1), num(45), Answer::cancel(), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_POINT(row(1).x1, row(1).y1, 10, 10);
    // Compared directly, because expectinfinite would also accept the opposite direction.
    EXPECT_POINT(row(1).x2, row(1).y2, 0.70710678f, 0.70710678f);
    EXPECT_EQ(row(1).kind, -1);
    expectended();
}

TEST_F(LineConstructionTest, AngleOnlyCancelledAtTheAngleAddsNothingAndKeepsTheCurrentPoint) {
    // A position unlike the click at (10,10), so a click kept by the abandoned command would show.
    core.penpos = {-7, 3};
    run(5, {clickat(10, 10), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_POINT(core.penpos.x, core.penpos.y, -7, 3);
    EXPECT_EQ(core.pointmode, 1);
    expectended();
}

TEST_F(LineConstructionTest, RightAnglesIsSquareToALineAndRadialToACircle) {
    line(-100, 0, 100, 0);
    circle(0, 60, 5);
    // The base entities are rows 1 and 2, so the picks give rows 3 and 4. The second pick lies due
    // right of the centre (0,60), which makes the radial line horizontal.
    run(9, {clickat(30, 0), clickat(5, 60), Answer::cancel(), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 4);
    expectinfinite(3, 30, 0, 0, 1);
    expectinfinite(4, 5, 60, 1, 0);
    expectended();
}

TEST_F(LineConstructionTest, RightAnglesOnEmptySpaceSaysSoAndAsksAgain) {
    line(-100, 0, 100, 0);
    run(9, {clickat(30, 50), clickat(-40, 0), Answer::cancel(), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Not on line or arc entity"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectinfinite(2, -40, 0, 0, 1);
    expectended();
}

// ---------------------------------------------------------------- Bisect Angles

TEST_F(LineConstructionTest, BisectAnglesHalvesTheAngleOfThePickedHalves) {
    struct bisectcase {
        const char* name;
        float secondy;
        double angle;
    } const cases[] = {{"upper half", 10, 45}, {"lower half", -10, -45}};
    for (const bisectcase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the rows afresh for each case; otherwise the new line would not be row 3 the
        // second time.
        tablesize(60);
        line(-100, 0, 100, 0);
        line(0, -100, 0, 100);
        run(11, {clickat(10, 0), clickat(0, c.secondy), Answer::cancel(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 3);
        const double a = c.angle * 3.141592653589793 / 180;
        expectinfinite(3, 0, 0, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
        expectended();
    }
}

TEST_F(LineConstructionTest, BisectAnglesOfOneLinePickedTwiceEndsTheCommand) {
    line(-100, 0, 100, 0);
    // No cancel is scripted, since the refusal itself ends the command.
    run(11, {clickat(10, 0), clickat(-20, 0)});
    EXPECT_TRUE(logged("Lines are parallel"));
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectended();
}

// ---------------------------------------------------------------- Parallel at dist.

TEST_F(LineConstructionTest, ParallelAtDistanceGivesEachKindOfNewLine) {
    struct parallelcase {
        const char* name;
        int kindchoice;
        float x1, y1, x2, y2;  // expected; an infinite line's end is its direction
        int16_t kind;
    } const cases[] = {
        {"same length", 1, 0, 5, 100, 5, 1},
        {"extend both ends", 3, -10, 5, 110, 5, 1},
        {"infinite", 2, 0, 5, 1, 0, -1},
    };
    for (const parallelcase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        // The case before leaves its distance of 5 here.
        cad.linedefaults[1] = cad.linedefaults[2] = 0;
        line(0, 0, 100, 0);
        if (c.kindchoice == 3)
            run(8, {clickat(50, 0), num(5), clickat(50, 20), choice(3), num(10), Answer::cancel(), Answer::cancel()});
        else
            run(8, {clickat(50, 0), num(5), clickat(50, 20), choice(c.kindchoice), Answer::cancel(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 2);
        EXPECT_EQ(row(2).kind, c.kind);
        EXPECT_POINT(row(2).x1, row(2).y1, c.x1, c.y1);
        EXPECT_POINT(row(2).x2, row(2).y2, c.x2, c.y2);
        EXPECT_FLOAT_EQ(cad.linedefaults[1], 5);
        expectended();
    }
}

TEST_F(LineConstructionTest, ParallelOffersTheLastDistanceAndRefusesASidePointOnTheLine) {
    line(0, 0, 100, 0);
    cad.linedefaults[1] = 7;
    // The default is taken as it is; the side point on the line is asked again; below it.
    run(8, {clickat(50, 0), Answer::ok(), clickat(20, 0), clickat(20, -30), choice(1),
            Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Zero distance to chosen line"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    // The side click at y = -30 decides just the side; the accepted default of 7 sets the
    // distance.
    expectline(2, 0, -7, 100, -7);
    expectended();
}

TEST_F(LineConstructionTest, ParallelToAnInfiniteLineNeedsNoPopup) {
    const int16_t n = line(0, 0, 0, 1);
    // Turns the end point (0,1) into a direction, which is why the line was drawn one unit long.
    row(n).kind = -1;
    run(8, {clickat(0, 30), num(4), clickat(-10, 30), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectinfinite(2, -4, 0, 0, 1);
    expectended();
}

TEST_F(LineConstructionTest, ParallelZeroDistanceIsAskedAgainAndACancelledDistancePicksAnew) {
    line(0, 0, 100, 0);
    // The cancel at the repeated distance prompt goes back to picking a line and does not end the
    // command.
    run(8, {clickat(50, 0), num(0), Answer::cancel(), clickat(40, 0), num(2), clickat(60, 10), choice(1),
            Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Zero distance"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(2, 0, 2, 100, 2);
    expectended();
}

TEST_F(LineConstructionTest, ParallelPickPassesOverAnArc) {
    circle(0, 50, 10);
    line(0, 0, 100, 0);
    // A line pick does not see the arc: the click on it finds nothing and the pick asks again.
    run(8, {clickat(10, 50), clickat(50, 0), num(3), clickat(50, 5), choice(1), Answer::cancel(),
            Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    expectline(3, 0, 3, 100, 3);
}

// ---------------------------------------------------------------- Tan to circle

TEST_F(LineConstructionTest, TangentAtAnAngleTouchesOnTheIndicatedSide) {
    struct sidecase {
        const char* name;
        float picky;
    } const cases[] = {{"above", 10}, {"below", -10}};
    for (const sidecase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        circle(0, 0, 10);
        run(6, {clickat(0, c.picky), choice(1), choice(1), num(0), Answer::cancel(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 2);
        EXPECT_EQ(row(2).kind, -1);
        // The base point of the new line is the touching point itself.
        EXPECT_POINT(row(2).x1, row(2).y1, 0, c.picky);
        EXPECT_POINT(row(2).x2, row(2).y2, 1, 0);
        EXPECT_EQ(cad.tangentchoice, 1);
        expectended();
    }
}

TEST_F(LineConstructionTest, TangentFromAGivenPointEndsAtTheTouchingPointOnThePickedSide) {
    struct sidecase {
        const char* name;
        // From a point 20 from the centre of a circle of radius 10, the touching point has x = 10
        // * 10 / 20 = 5 and y = ±sqrt(100 - 25) = ±8.660254.
        float picky, touchy;
    } const cases[] = {{"above", 10, 8.6602540f}, {"below", -10, -8.6602540f}};
    for (const sidecase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        circle(0, 0, 10);
        run(6, {clickat(0, c.picky), choice(2), clickat(20, 0), Answer::cancel(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 2);
        expectline(2, 20, 0, 5, c.touchy);
        expectended();
    }
}

TEST_F(LineConstructionTest, TangentFromAPointInsideOrOnTheCircle) {
    circle(0, 0, 10);
    // The point lies 3 from the centre, within the radius of 10; this refusal ends the command
    // without a cancel.
    run(6, {clickat(0, 10), choice(2), clickat(3, 0)});
    EXPECT_TRUE(logged("Point is inside circle."));
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectended();
    // On the circle the tangent has no length: nothing is stored and the command carries on.
    run(6, {clickat(0, 10), choice(2), clickat(10, 0), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectended();
}

TEST_F(LineConstructionTest, TangentAtARealPointIsInfiniteWithoutThePopup) {
    arc(10, 0, 0, 10, 0, 0);
    // The pick falls on the arc's end point, and no choice is scripted because none is asked for.
    run(6, {clickat(10, 0), Answer::cancel(), Answer::cancel()});
    EXPECT_TRUE(logged("Real point found.  Infinite line tangential"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectinfinite(2, 10, 0, 0, 1);
    expectended();
}

TEST_F(LineConstructionTest, GivenPointTangentIsInfiniteAfterAnAngleTangentUntilTheItemIsChosenAgain) {
    circle(0, 0, 10);
    run(6, {clickat(0, 10), choice(1), choice(1), num(0),
            clickat(0, 10), choice(2), clickat(20, 0),
            Answer::cancel(), Answer::withchoice(6),
            clickat(0, 10), choice(2), clickat(20, 0), Answer::cancel(), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(row(2).kind, -1);
    // The direction from (20,0) to the touching point (5,8.66) is (-15,8.66), divided by its
    // length sqrt(300) = 17.320508.
    expectinfinite(3, 20, 0, -15 / 17.320508f, 8.6602540f / 17.320508f);
    expectline(4, 20, 0, 5, 8.6602540f);
    expectended();
}

// ---------------------------------------------------------------- Tan to 2 circles

TEST_F(LineConstructionTest, TangentToTwoCirclesDirectOrCrossingBySides) {
    struct paircase {
        const char* name;
        float secondy;
        // The touching points lie along a common normal. Direct: its x is (10 - 20) / 100 = -0.1,
        // giving x = -1 and 100 - 2 = 98. Crossing: (10 + 20) / 100 = 0.3, giving x = 3 and 100 -
        // 6 = 94, with the second point on the opposite side.
        float x1, y1, x2, y2;
    } const cases[] = {
        {"both above: direct", 20, -1.0f, 9.9498744f, 98.0f, 19.899749f},
        {"second below: crossing", -20, 3.0f, 9.5393920f, 94.0f, -19.078784f},
    };
    for (const paircase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        circle(0, 0, 10);
        circle(100, 0, 20);
        run(7, {clickat(0, 10), clickat(100, c.secondy), Answer::cancel(), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 3);
        expectline(3, c.x1, c.y1, c.x2, c.y2);
        expectended();
    }
}

TEST_F(LineConstructionTest, TangentToTwoCirclesRefusals) {
    struct refusal {
        const char* name;
        // In the crossing case the centres are 15 apart but the radii add up to 20, so the circles
        // overlap and no line can pass between them.
        float c2x, r2;
        float firstx, firsty, secondx, secondy;
        const char* text;
    } const cases[] = {
        {"concentric", 0, 20, 0, 10, 0, 20, "Circles concentric"},
        {"overlapping, crossing", 15, 10, 0, 10, 15, -10, "Crossover indicated is impossible"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        headlessui().clearlog();
        circle(0, 0, 10);
        circle(c.c2x, 0, c.r2);
        run(7, {clickat(c.firstx, c.firsty), clickat(c.secondx, c.secondy)});
        EXPECT_TRUE(logged(c.text));
        EXPECT_EQ(core.DWG1.NLS, 2);
        expectended();
    }
}

TEST_F(LineConstructionTest, TangentToTwoCirclesRefusesAFirstArcOfZeroRadius) {
    // Start, end and centre coincide, so the radius is zero and the refusal comes before a second
    // pick.
    arc(40, 40, 40, 40, 40, 40);
    circle(100, 0, 20);
    run(7, {clickat(40, 40)});
    EXPECT_TRUE(logged("Entity has zero radius"));
    EXPECT_EQ(core.DWG1.NLS, 2);
    expectended();
}

TEST_F(LineConstructionTest, TangentToTwoCirclesCancelledAtTheSecondArcAddsNothing) {
    circle(0, 0, 10);
    circle(100, 0, 20);
    // The first cancel declines the second arc; one more is consumed before the command ends.
    run(7, {clickat(0, 10), Answer::cancel(), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 2);
    expectended();
}

}  // namespace
}  // namespace cnc::testing
