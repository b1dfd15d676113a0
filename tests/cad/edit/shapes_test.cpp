// Faired Spiral, Slot and Polygon: the shapes, their stored values and the ends of each command.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/edit/shapes.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Runs the spiral, slot and polygon commands from scripted answers and measures the rows they add,
// and tests the three-point arc fit directly. The commands store accepted entries in
// cad.shapeparams and can offer them again at a later prompt, so the fixture resets that store,
// the undo ring and the log before a test. The checks cover geometry, refused input, a table too
// small for the shape, and a cancel at the various prompts, where the drawing must stay as it was
// and the cancel flag must end at 0.
constexpr double pi = 3.141592653589793;

class ShapesTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.shapeparams = shapevalues{};
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        // times() counts over the whole log, so messages from the set-up must not be in it.
        headlessui().clearlog();
    }
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_EQ(row(n).kind, 1);
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
    }
    // The order of the ends matters: kind 2 runs counter-clockwise from the first to the second,
    // so swapped ends would describe the rest of the circle.
    static void expectarc(int n, float x1, float y1, float x2, float y2, float xc, float yc) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_EQ(row(n).kind, 2);
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
        EXPECT_POINT(row(n).xc, row(n).yc, xc, yc);
    }
    // Counts log entries that hold the fragment, not occurrences within an entry. The full-table
    // tests use it to show that the message comes once and not for every entity that fails to fit.
    static int times(const std::string& fragment) {
        int n = 0;
        for (const std::string& line : headlessui().log())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Answers left over mean that the command ended at an earlier prompt than the test intends.
    static void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

// ---------------------------------------------------------------- spiral

TEST_F(ShapesTest, SpiralTurnsRoundHalvesToTheEvenNumber) {
    // The radius grows by one spacing a turn, so turns = diameter / (2 * spacing): 100/20 = 5,
    // 90/20 = 4.5 which becomes 4, and 110/20 = 5.5 which becomes 6.
    struct turnscase {
        float spacing, diameter;
        const char* question;
    } const cases[] = {
        {10, 100, "Number of turns is  5 Continue"},
        {10, 90, "Number of turns is  4 Continue"},
        {10, 110, "Number of turns is  6 Continue"},
    };
    for (const turnscase& c : cases) {
        SCOPED_TRACE(c.question);
        headlessui().clearlog();
        // No goes back to the centre, where a cancel ends the command.
        script({pt(0, 0), num(c.spacing), num(c.diameter), num(1), Answer::no(), Answer::cancel()});
        drawspiral();
        EXPECT_TRUE(logged(c.question));
        EXPECT_EQ(core.DWG1.NLS, 0);
        // The typed values are kept although the turns were refused and nothing was drawn.
        EXPECT_FLOAT_EQ(cad.shapeparams.spiralspacing, c.spacing);
        EXPECT_FLOAT_EQ(cad.shapeparams.spiraldiameter, c.diameter);
        EXPECT_EQ(core.cancelflag, 0);
        expectended();
    }
}

TEST_F(ShapesTest, SpiralArcsFollowTheSpiralInTwentyDegreesThenTheToleranceStep) {
    struct stepcase {
        const char* name;
        float diameter, tolerance;
        // The first turn takes 360/20 = 18 arcs. Diameter 40 at spacing 10 makes two turns, and
        // the second adds 360/36 = 10, giving 28.
        int arcs;
    } const cases[] = {
        {"one turn", 20, 0.5f, 18},
        {"second turn in steps of 36 degrees", 40, 0.5f, 28},
        // A whole turn in one step puts start, middle and end on one line: the first turn stays.
        {"second turn in one step of a full turn", 40, 10, 18},
    };
    for (const stepcase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        // Only the tolerance of 10 fails to fit. That run ends without the final question, so its
        // script has one yes less; a spare answer would fail expectended().
        const bool fits = c.tolerance < 1;
        headlessui().clearlog();
        if (fits)
            script({pt(5, -5), num(10), num(c.diameter), num(c.tolerance), Answer::yes(), Answer::yes()});
        else
            script({pt(5, -5), num(10), num(c.diameter), num(c.tolerance), Answer::yes()});
        drawspiral();
        EXPECT_EQ(logged("No circle fit"), !fits);
        ASSERT_EQ(core.DWG1.NLS, c.arcs);
        EXPECT_POINT(row(1).x1, row(1).y1, 5, -5);
        for (int n = 1; n <= c.arcs; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(row(n).kind, 2) << "counter-clockwise";
            // The arcs form one unbroken chain, each starting where the one before it ended.
            if (n > 1) EXPECT_POINT(row(n).x1, row(n).y1, row(n - 1).x2, row(n - 1).y2);
            // Both ends lie on the spiral: the radius grows by the spacing every turn.
            const double a = std::atan2(row(n).y2 + 5, row(n).x2 - 5);
            const double r = std::hypot(row(n).x2 - 5, row(n).y2 + 5);
            // atan2 gives -pi to pi, so negative angles are moved up to make a fraction of a turn.
            // An end at 90 degrees on the second turn has r = 12.5: 1.25 - 0.25 = 1 turn done, and
            // 10 * (0.25 + 1) = 12.5 again. A radius of 12.6 would still round to 1 turn and miss
            // by 0.1.
            const double turnsdone = std::round((r / 10 - (a < -1e-6 ? a + 2 * pi : a) / (2 * pi)));
            EXPECT_NEAR(r, 10 * ((a < -1e-6 ? a + 2 * pi : a) / (2 * pi) + turnsdone), 1e-3);
            // Start, end and centre agree on the radius.
            EXPECT_NEAR(std::hypot(row(n).x1 - row(n).xc, row(n).y1 - row(n).yc),
                        std::hypot(row(n).x2 - row(n).xc, row(n).y2 - row(n).yc), 1e-3);
        }
        // A finished spiral ends half the diameter to the right of the centre, at x = 15 or 25.
        // The one that does not fit stops after its first turn, at 5 + 10 = 15.
        EXPECT_POINT(row(c.arcs).x2, row(c.arcs).y2, fits ? 5 + c.diameter / 2 : 15, -5);
        expectended();
    }
}

TEST_F(ShapesTest, SpiralRejectedIsRemovedAndAskedAgain) {
    // The first yes accepts the turns, the no rejects the drawn spiral, and the cancel answers the
    // centre prompt that comes back.
    script({pt(0, 0), num(10), num(20), num(0.5), Answer::yes(), Answer::no(), Answer::cancel()});
    drawspiral();
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.cancelflag, 0);
    expectended();
    // The values stay for the next use; a tolerance below the least offers 2.
    EXPECT_FLOAT_EQ(cad.shapeparams.spiraltolerance, 0.5f);
    cad.shapeparams.spiraltolerance = 0;
    // ok takes the offered tolerance, and the no then refuses the turns, so the value is stored
    // without drawing anything.
    script({pt(0, 0), num(10), num(20), Answer::ok(), Answer::no(), Answer::cancel()});
    drawspiral();
    EXPECT_FLOAT_EQ(cad.shapeparams.spiraltolerance, 2);
}

TEST_F(ShapesTest, SpiralThatFillsTheTableStopsWithOneMessageAndKeepsNothing) {
    tablesize(10);
    // This line must survive: removing the partial spiral may only take rows added by the command.
    // It also leaves at most nine rows for the 18 arcs.
    line(0, 0, 1, 1);
    script({pt(50, 50), num(10), num(20), num(0.5), Answer::yes(), Answer::ok(), Answer::ok(), Answer::cancel()});
    drawspiral();
    EXPECT_EQ(times("Too many entities. "), 1);
    EXPECT_EQ(core.DWG1.NLS, 1) << "half a spiral is not kept";
    EXPECT_EQ(core.cancelflag, 0);
}

TEST_F(ShapesTest, ArcThroughThreePointsRefusesARadiusAboveTheLimit) {
    settings.maxarcradius = 100;
    struct fitcase {
        const char* name;
        float mx, my;
        // -1 is the clockwise arc from (0, 0) over (5, 5) to (10, 0); 0 means that no arc was
        // given.
        int16_t ic;
    } const cases[] = {{"small arc", 5, 5, -1}, {"flat arc", 5, 0.01f, 0}, {"collinear", 5, 0, 0}};
    for (const fitcase& c : cases) {
        SCOPED_TRACE(c.name);
        core.entx1 = 0, core.enty1 = 0, core.entx2 = 10, core.enty2 = 0;
        // A middle point 5 above the chord of 10 gives radius 5. At 0.01 above, the radius is
        // about 25 / 0.02 = 1250, far over the limit of 100.
        core.thirdpoint = {c.mx, c.my};
        core.penpos = {3, 4};
        core.errorflag = 0;
        arcthrough3();
        EXPECT_EQ(core.ic, c.ic);
        EXPECT_POINT(core.penpos.x, core.penpos.y, 3, 4);
        EXPECT_POINT(core.thirdpoint.x, core.thirdpoint.y, c.mx, c.my);
    }
    // The flag is cleared in every round, so this speaks for the last case only, the collinear
    // one.
    EXPECT_EQ(core.errorflag, 1);
}

// ---------------------------------------------------------------- slot

TEST_F(ShapesTest, SlotEndsFollowTheCornerRadius) {
    // A slot 40 by 10 at (100, 50).
    script({pt(40, 10), num(5), pt(100, 50), num(0), Answer::cancel()});
    drawslot();
    // A radius of half the height, 5 of 10, leaves no straight end, and slotends is 2. The sides
    // then run from 100 - 20 + 5 = 85 to 115.
    EXPECT_EQ(cad.shapeparams.slotends, 2);
    ASSERT_EQ(core.DWG1.NLS, 4) << "two lines and two half circles";
    expectline(1, 85, 55, 115, 55);
    expectline(2, 85, 45, 115, 45);
    expectarc(3, 85, 55, 85, 45, 85, 50);
    expectarc(4, 115, 45, 115, 55, 115, 50);
    expectended();

    tablesize(60);
    script({pt(40, 10), num(0), pt(0, 0), num(0), Answer::cancel()});
    drawslot();
    // Radius 0 gives slotends 0: the sides keep their full length and the ends are plain lines.
    EXPECT_EQ(cad.shapeparams.slotends, 0);
    ASSERT_EQ(core.DWG1.NLS, 4) << "four lines with square corners";
    expectline(1, -20, 5, 20, 5);
    expectline(2, -20, -5, 20, -5);
    expectline(3, -20, -5, -20, 5);
    expectline(4, 20, -5, 20, 5);
    expectended();
}

TEST_F(ShapesTest, SlotRadiusTooLargeIsAskedAgainAndRoundedCornersFollow) {
    script({pt(40, 20), num(30), num(3), pt(0, 0), num(0), Answer::cancel()});
    drawslot();
    EXPECT_TRUE(logged("Radius too large 30"));
    // 30 is more than half the height of 20 and is refused; 3 lies between the square and the
    // fully round slot, which is slotends 1.
    EXPECT_EQ(cad.shapeparams.slotends, 1);
    EXPECT_FLOAT_EQ(cad.shapeparams.slotradius, 3);
    // Four shortened sides and four quarter circles. The long sides stop at 20 - 3 = 17 and the
    // ends at 10 - 3 = 7.
    ASSERT_EQ(core.DWG1.NLS, 8);
    expectline(1, -17, 10, 17, 10);
    expectline(2, -17, -10, 17, -10);
    expectline(3, -20, -7, -20, 7);
    expectline(4, 20, -7, 20, 7);
    expectarc(5, -17, 10, -20, 7, -17, 7);
    expectarc(6, 20, 7, 17, 10, 17, 7);
    expectarc(7, -20, -7, -17, -10, -17, -7);
    expectarc(8, 17, -10, 20, -7, 17, -7);
    expectended();
}

TEST_F(ShapesTest, SlotTurnsAboutItsCentreAndIsPlacedUntilCancelled) {
    // The ok at the second slot's angle prompt accepts the 90 left from the first.
    script({pt(40, 10), num(0), pt(10, 10), num(90), pt(-50, 0), Answer::ok(), Answer::cancel()});
    drawslot();
    // The angle is typed in degrees but stored in radians.
    EXPECT_NEAR(cad.shapeparams.slotangle, pi / 2, 1e-6);
    ASSERT_EQ(core.DWG1.NLS, 8);
    // A quarter turn takes (x, y) to (-y, x) about the centre: (-20, 5) becomes (-5, -20), and
    // adding (10, 10) gives (5, -10).
    expectline(1, 5, -10, 5, 30);   // the top side, a quarter turn on
    expectline(3, 15, -10, 5, -10); // the left end
    expectline(5, -55, -20, -55, 20);  // the second slot takes the same angle
    EXPECT_EQ(cad.undosaved, 2) << "one undo step per slot";
    expectended();
}

TEST_F(ShapesTest, SlotWithoutRoomAddsNothing) {
    // One row is taken by the line, so at most five are free for the eight a rounded slot needs.
    tablesize(6);
    line(0, 0, 1, 1);
    script({pt(40, 20), num(3), pt(0, 0), num(0), Answer::ok(), Answer::cancel()});
    drawslot();
    EXPECT_EQ(times("Too many entities. "), 1);
    EXPECT_EQ(core.DWG1.NLS, 1);
}

// ---------------------------------------------------------------- polygon

TEST_F(ShapesTest, PolygonsHaveAHorizontalBottomSideAboutTheCentre) {
    script({num(4), num(50), pt(10, 20), Answer::cancel()});
    drawpolygon();
    ASSERT_EQ(core.DWG1.NLS, 4);
    // Half the side of 50 on either side of (10, 20) gives 10 - 25 = -15 and 20 - 25 = -5. The
    // sides then follow counter-clockwise.
    expectline(1, -15, -5, 35, -5);
    expectline(2, 35, -5, 35, 45);
    expectline(3, 35, 45, -15, 45);
    expectline(4, -15, 45, -15, -5);
    expectended();

    tablesize(60);
    script({num(6), num(10), pt(0, 0), Answer::cancel()});
    drawpolygon();
    ASSERT_EQ(core.DWG1.NLS, 6);
    // Distance from the centre to a side of a hexagon with side 10, about 8.66.
    const double h = 5 * std::sqrt(3.0);
    expectline(1, -5, static_cast<float>(-h), 5, static_cast<float>(-h));
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(std::hypot(row(n).x2 - row(n).x1, row(n).y2 - row(n).y1), 10, 1e-4);
        // n % 6 + 1 is the next side and wraps from 6 to 1, so this also checks that the polygon
        // closes.
        EXPECT_POINT(row(n).x2, row(n).y2, row(n % 6 + 1).x1, row(n % 6 + 1).y1);
    }
}

TEST_F(ShapesTest, PolygonSidesOutsideTheRangeKeepTheStoredNumber) {
    struct sidescase {
        int16_t stored;
        // A double, so that 70000 and 32767.4 reach the prompt unchanged. The latter rounds to
        // 32767, the largest int16_t, and is still accepted.
        double typed;
        int16_t kept;
    } const cases[] = {
        {5, 2, 5},          // fewer than 3
        {5, 70000, 5},      // beyond a 16-bit count
        {5, 32767.4, 32767},
        {0, 2, 3},          // nothing stored: the 3 offered
        {5, 7.5, 8},        // rounded, halves to the even number
    };
    for (const sidescase& c : cases) {
        SCOPED_TRACE(c.typed);
        cad.shapeparams.polygonsides = c.stored;
        // The cancel answers the side length prompt, so only the number of sides is put to the
        // test.
        script({num(c.typed), Answer::cancel()});
        drawpolygon();
        EXPECT_EQ(cad.shapeparams.polygonsides, c.kept);
        EXPECT_EQ(core.DWG1.NLS, 0);
    }
}

TEST_F(ShapesTest, PolygonWithoutRoomForAllItsSidesAddsNothing) {
    // Twelve sides do not fit in ten rows, and none of them may be left behind.
    tablesize(10);
    script({num(12), num(5), pt(0, 0), Answer::ok(), Answer::cancel()});
    drawpolygon();
    EXPECT_EQ(times("Too many entities. "), 1);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST_F(ShapesTest, ACancelAtAnyPromptAddsNothing) {
    struct cancelcase {
        const char* name;
        void (*command)();
        // The list only refers to its answers. They live as long as the array below because it is
        // initialised in place; a row copied to somewhere longer-lived would refer to answers that
        // are gone.
        std::initializer_list<Answer> answers;
    };
    // A cancel does not end the command at every prompt: at the slot radius it leads back to the
    // size, and at the polygon sides on to the length, so those rows need a second one. The last
    // three rows have no cancel, because a zero entry ends the command by itself.
    const cancelcase cases[] = {
        {"spiral centre", drawspiral, {Answer::cancel()}},
        {"spiral spacing", drawspiral, {pt(0, 0), Answer::cancel()}},
        {"spiral diameter", drawspiral, {pt(0, 0), num(10), Answer::cancel()}},
        {"spiral tolerance", drawspiral, {pt(0, 0), num(10), num(20), Answer::cancel()}},
        {"slot size", drawslot, {Answer::cancel()}},
        {"slot radius, then size", drawslot, {pt(40, 10), Answer::cancel(), Answer::cancel()}},
        {"slot centre", drawslot, {pt(40, 10), num(0), Answer::cancel()}},
        {"slot angle", drawslot, {pt(40, 10), num(0), pt(0, 0), Answer::cancel()}},
        {"polygon sides, then length", drawpolygon, {Answer::cancel(), Answer::cancel()}},
        {"polygon centre", drawpolygon, {num(4), num(10), Answer::cancel()}},
        {"zero side length", drawpolygon, {num(4), num(0)}},
        {"zero spacing", drawspiral, {pt(0, 0), num(0)}},
        {"zero slot height", drawslot, {pt(40, 0)}},
    };
    for (const cancelcase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        script(c.answers);
        c.command();
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_EQ(core.cancelflag, 0);
        // Together with the empty drawing this shows that the command took the whole script and
        // did not stop at an earlier prompt.
        expectended();
    }
}

}  // namespace
}  // namespace cnc::testing
