// Ellipse and Faired line: the shape handed to the curve fitter and what stays after the answer.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/cadroutines.h"
#include "cad/edit/spline.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Runs the ellipse and faired-line commands against scripted answers and checks the entities they
// leave in the drawing table. A test queues its answers in the order of the prompts, calls the
// command, then reads the rows from 1 to core.DWG1.NLS. Rows that were there before the command
// come first, so a curve faired through four points starts at row 5. The commands share the
// globals in core, cad and settings, which is why the fixture sets the deviation and the arc limit
// before each test.
class SplineTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        // Zero stands for no deviation set yet, so the first question offers 1 mm instead of a
        // value left by an earlier test.
        cad.fairingdeviation = 0;
        settings.maxarcradius = 99000;
        headlessui().clearlog();
    }
    // Four points for a faired line.
    void points() {
        point(0, 0);
        point(20, 10);
        point(40, 0);
        point(60, 10);
    }
    // Looks for selection marks left behind, both on the rows and in cad.splinemarks. That vector
    // may be shorter than the table, hence the bound before it is indexed.
    static void expectnomarks() {
        for (int n = 1; n <= core.DWG1.NLS; ++n) {
            EXPECT_EQ(row(n).erasemark, 0) << n;
            if (n < static_cast<int>(cad.splinemarks.size())) {
                EXPECT_EQ(cad.splinemarks[n], 0) << n;
            }
        }
    }
    // A command that returns early leaves answers in the queue, so this catches a prompt that was
    // skipped even where the geometry comes out right.
    static void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
    // The curve of entities from..NLS runs end to end.
    static void expectchain(int from) {
        // Each entity is compared with the one before it, so the loop starts at from + 1; a curve
        // of one entity passes without a comparison.
        for (int n = from + 1; n <= core.DWG1.NLS; ++n) {
            SCOPED_TRACE(n);
            EXPECT_NEAR(row(n).x1, row(n - 1).x2, 1e-3);
            EXPECT_NEAR(row(n).y1, row(n - 1).y2, 1e-3);
        }
    }
};

// The deviation asked for a faired curve or an ellipse: 1 mm when none was set yet, shown in the
// units of an imported drawing's scale, taken back in output units.
TEST_F(SplineTest, TheFairDeviationOffersItsLastValueInTheDrawingsScale) {
    const struct {
        const char* name;
        float current, dxfscale, unitfactor;
        bool typed;  // 0.1 typed, else the offer taken
        float want;
    } cases[] = {{"none yet: 1 mm", 0, 1, 1, false, 1},
                 {"the last value", 0.4f, 1, 1, false, 0.4f},
                 {"shown divided by an import scale above 1", 2, 4, 1, false, 0.5f},
                 {"an import scale below 1 is not applied", 2, 0.5f, 1, false, 2},
                 {"typed in inches", 0.5f, 1, 25.4f, true, 2.54f}};
    // The import scale and the unit factor are globals that this test changes, so they are kept
    // here and put back at the end. The checks in between are EXPECTs, which do not leave the test
    // early.
    const float keptscale = exch.dxfscale, keptunit = settings.unitfactor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cad.fairingdeviation = c.current;
        exch.dxfscale = c.dxfscale;
        settings.unitfactor = c.unitfactor;
        // Taking the offer returns what was shown: 2 with an import scale of 4 is offered as 0.5
        // and stored as 0.5. A typed 0.1 with a unit factor of 25.4 is stored as 2.54.
        script({c.typed ? num(0.1) : Answer::ok()});
        askfairdeviation();
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_NEAR(cad.fairingdeviation, c.want, 1e-5);
    }
    // A cancel must keep the old deviation and leave cancelflag set for the caller. The test
    // clears the flag itself, since nothing else does so after a direct call.
    cad.fairingdeviation = 0.4f;
    script({Answer::cancel()});
    askfairdeviation();
    EXPECT_NE(core.cancelflag, 0);
    EXPECT_FLOAT_EQ(cad.fairingdeviation, 0.4f);
    core.cancelflag = 0;
    exch.dxfscale = keptscale;
    settings.unitfactor = keptunit;
    expectended();
}

// ---------------------------------------------------------------- ellipse

TEST_F(SplineTest, EllipseEndsLieOnTheEllipseAndItCloses) {
    struct ellipsecase {
        const char* name;
        float minor;
    } const cases[] = {{"minor shorter", 50}, {"minor longer than the major axis", 160}};
    for (const ellipsecase& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below count from row 1, so each case needs the table empty again as well as
        // large enough.
        tablesize(400);
        // The answers are the two ends of the major axis, the full length of the minor axis, the
        // deviation and the Yes that keeps the curve.
        script({pt(0, 0), pt(100, 0), num(c.minor), num(0.05), Answer::yes()});
        drawellipse();
        ASSERT_GT(core.DWG1.NLS, 4);
        EXPECT_TRUE(logged("Major axis is  100"));
        for (int n = 1; n <= core.DWG1.NLS; ++n) {
            SCOPED_TRACE(n);
            // The centre is (50, 0) and the half axes are 50 and minor / 2, so a point on the
            // ellipse gives u * u + v * v = 1. For a minor axis of 50 the top point (50, 25) gives
            // u = 0 and v = 1. Only the ends of the entities are tested, as the arcs between them
            // merely approximate the ellipse.
            const double u = (row(n).x2 - 50) / 50.0, v = row(n).y2 / (c.minor / 2.0);
            EXPECT_NEAR(u * u + v * v, 1, 1e-4);
        }
        expectchain(1);
        // The curve closes exactly, and every arc has both its ends on its circle.
        EXPECT_EQ(row(core.DWG1.NLS).x2, row(1).x1);
        EXPECT_EQ(row(core.DWG1.NLS).y2, row(1).y1);
        for (int n = 1; n <= core.DWG1.NLS; ++n) {
            // The sign of kind gives the direction of an arc, so abs lets both directions through
            // and skips the other kinds.
            if (std::abs(row(n).kind) != 2) continue;
            const double r1 = std::hypot(row(n).x1 - row(n).xc, row(n).y1 - row(n).yc);
            const double r2 = std::hypot(row(n).x2 - row(n).xc, row(n).y2 - row(n).yc);
            // The tolerance grows with the radius: 0.05 for a radius of 500, but never less than
            // 0.0001 for arcs smaller than 1.
            EXPECT_NEAR(r1, r2, 1e-4 * std::max(1.0, r1)) << n;
        }
        EXPECT_POINT(row(1).x1, row(1).y1, 0, 0);
        expectnomarks();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.cancelflag, 0);
        expectended();
    }
}

// In the first script the equal points use up two answers and the zero minor axis one. The No then
// rejects the finished ellipse, the Yes confirms its removal, and the cancel ends the command at
// the axis prompt it has gone back to.
TEST_F(SplineTest, EllipseZeroAxesAreAskedAgainAndARefusalRemovesIt) {
    // Coinciding axis points start again; a zero minor axis is asked again.
    script({pt(5, 5), pt(5, 5), pt(0, 0), pt(60, 0), num(0), num(20), num(0.1), Answer::no(), Answer::yes(), Answer::cancel()});
    drawellipse();
    EXPECT_TRUE(logged("Zero length"));
    EXPECT_TRUE(logged("You will eliminate "));
    EXPECT_EQ(core.DWG1.NLS, 0);
    expectended();

    // The removal itself answered No: the ellipse stays, unmarked.
    script({pt(0, 0), pt(60, 0), num(20), num(0.1), Answer::no(), Answer::no(), Answer::cancel()});
    // Here the second No declines the removal, and the command still asks for another ellipse,
    // which the cancel ends.
    drawellipse();
    EXPECT_GT(core.DWG1.NLS, 0);
    expectnomarks();
    expectended();
}

// Each script stops one prompt later than the one before: first axis point, second axis point,
// minor axis, deviation. The command has to clear cancelflag itself before it returns.
TEST_F(SplineTest, EllipseCancelledAtAnyPromptAddsNothing) {
    const std::initializer_list<Answer> scripts[] = {
        {Answer::cancel()},
        {pt(0, 0), Answer::cancel()},
        {pt(0, 0), pt(50, 0), Answer::cancel()},
        {pt(0, 0), pt(50, 0), num(10), Answer::cancel()},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.size());
        script(s);
        drawellipse();
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_EQ(core.cancelflag, 0);
        expectended();
    }
}

TEST_F(SplineTest, EllipseThatFillsTheTableLeavesNothing) {
    // One line in a table of five leaves too little room for a curve this fine. The entities
    // already added must be taken out again, so that the count falls back to the one line.
    tablesize(5);
    line(0, -50, 10, -50);
    script({pt(0, 0), pt(100, 0), num(50), num(0.001)});
    drawellipse();
    EXPECT_TRUE(logged("Too many entities. "));
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectnomarks();
}

// ---------------------------------------------------------------- faired line

TEST_F(SplineTest, FairedLineRunsThroughThePickedPointsInOrder) {
    // The cancel after the four picks only ends the picking. The No after it leaves the curve
    // open, and the Yes after the deviation keeps it.
    points();
    script({clickat(0, 0), clickat(20, 10), clickat(40, 0), clickat(60, 10), Answer::cancel(), Answer::no(), num(0.05),
            Answer::yes()});
    fairspline();
    ASSERT_GT(core.DWG1.NLS, 5);
    EXPECT_POINT(row(5).x1, row(5).y1, 0, 0);
    EXPECT_POINT(row(core.DWG1.NLS).x2, row(core.DWG1.NLS).y2, 60, 10);
    expectchain(5);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(row(n).kind, 0) << "the points stay";
    EXPECT_TRUE(logged("Select spline point # 4"));
    expectnomarks();
    expectended();
}

TEST_F(SplineTest, ClosedFairedLineEndsWhereItStartedAndItsClosingPointGoes) {
    points();
    script({clickat(0, 0), clickat(20, 10), clickat(40, 0), clickat(60, 10), Answer::cancel(), Answer::yes(), num(0.05),
            Answer::yes()});
    fairspline();
    ASSERT_GT(core.DWG1.NLS, 5);
    EXPECT_POINT(row(5).x1, row(5).y1, 0, 0);
    EXPECT_POINT(row(core.DWG1.NLS).x2, row(core.DWG1.NLS).y2, 0, 0);
    // Kind 0 is a point. Closing the curve needs a temporary point on top of the first one, and it
    // must be gone from the rows after the four originals.
    for (int n = 5; n <= core.DWG1.NLS; ++n) EXPECT_NE(row(n).kind, 0) << "no closing point left at " << n;
    expectchain(5);
    expectnomarks();
    expectended();
}

// The first round picks three points, closes the curve, rejects it and answers Yes to starting
// again. The second picks two of the points in reverse, stays open, is rejected too and answers
// No. Points used in the first round must therefore be free to be picked again.
TEST_F(SplineTest, RejectedFairedLineLeavesPlainPointsAndMayStartAgain) {
    points();
    script({clickat(0, 0), clickat(20, 10), clickat(40, 0), Answer::cancel(), Answer::yes(), num(0.05), Answer::no(),
            Answer::yes(), clickat(60, 10), clickat(40, 0), Answer::cancel(), Answer::no(), num(0.05), Answer::no(),
            Answer::no()});
    fairspline();
    EXPECT_EQ(core.DWG1.NLS, 4) << "both curves and the closing point are gone";
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(row(n).kind, 0);
    expectnomarks();
    expectended();
}

// Five clicks hit three different points: the second click on (20, 10) and the return to (0, 0)
// are passed over. The prompt thus reaches number 4, where the cancel falls, and never number 5.
TEST_F(SplineTest, APointPickedTwiceIsTakenOnce) {
    points();
    script({clickat(0, 0), clickat(20, 10), clickat(20, 10), clickat(0, 0), clickat(40, 0), Answer::cancel(), Answer::no(),
            num(0.05), Answer::yes()});
    fairspline();
    EXPECT_TRUE(logged("Select spline point # 4"));
    EXPECT_FALSE(logged("Select spline point # 5"));
    // The chain of the points stays a simple one: 1, 2, 3.
    EXPECT_EQ(row(1).next, 2);
    EXPECT_EQ(row(2).prev, 1);
    EXPECT_EQ(row(2).next, 3);
    EXPECT_EQ(row(3).prev, 2);
    EXPECT_EQ(row(3).next, 0);
    // The unused fourth point still holds row 4, so the curve begins at row 5 and ends at the
    // third point taken.
    ASSERT_GT(core.DWG1.NLS, 4);
    EXPECT_POINT(row(core.DWG1.NLS).x2, row(core.DWG1.NLS).y2, 40, 0);
    expectended();
}

TEST_F(SplineTest, FairedLineOnAnEmptyDrawingOrCancelledAddsNothing) {
    // No script is queued, because the command must give its message and return before the first
    // question.
    fairspline();
    EXPECT_TRUE(logged("You must enter some points first with the POINT menu"));
    EXPECT_EQ(core.DWG1.NLS, 0);

    const std::initializer_list<Answer> scripts[] = {
        {Answer::cancel(), Answer::no()},
        {clickat(0, 0), clickat(20, 10), Answer::cancel(), Answer::yes(), Answer::cancel()},
        {clickat(0, 0), clickat(20, 10), Answer::cancel(), Answer::no(), Answer::cancel()},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.size());
        // A new table for each case keeps the point links of the previous case from reaching the
        // check on row 2.
        tablesize(60);
        points();
        script(s);
        fairspline();
        EXPECT_EQ(core.DWG1.NLS, 4);
        expectnomarks();
        EXPECT_EQ(row(2).next, 0) << "the closing point is unlinked again";
        EXPECT_EQ(core.cancelflag, 0);
    }
}

}  // namespace
}  // namespace cnc::testing
