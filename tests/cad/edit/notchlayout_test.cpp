// Line Notch, Insert Gap and the layout outline.
#include <algorithm>
#include <cmath>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Drives the notch, layout outline and kerf offset commands with scripted operator answers, then
// reads the entity table to see what they left. A test draws its source lines, queues picks,
// points, numbers and yes or no answers in the order the command asks for them, runs the command
// and compares rows counted from 1. The commands share the global core and cad state, so the
// fixture puts the outline flag, layout choice and undo ring back to a known start before a test
// runs.
class NotchLayoutTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;
        cad.outlineadded = 0;
        cad.layoutchoice = 1;
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
    }
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE(n);
        EXPECT_EQ(row(n).kind, 1);
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
    }
};

TEST_F(NotchLayoutTest, NotchCutsTheLineOnTheSideShown) {
    struct sidecase {
        float sidey;
        float depth;  // signed: above the line is +
    } const cases[] = {{20, 5}, {-20, -5}, {0, -5}};  // a side point on the line is the right
    for (const sidecase& c : cases) {
        SCOPED_TRACE(c.sidey);
        // The table is emptied for each side, so the source line is row 1 again.
        tablesize(20);
        line(0, 0, 100, 0);
        // The zero size leaves no trace in the result; the notch is cut from the 10 by 5 that
        // follows it.
        script({clickat(50, 0), pt(0, 0), pt(10, 5), clickat(50, c.sidey), Answer::cancel()});
        notchline();
        ASSERT_EQ(core.DWG1.NLS, 5);
        // The notch is centred on the pick: 50 - 10/2 = 45 and 50 + 10/2 = 55.
        expectline(1, 0, 0, 45, 0);
        expectline(2, 45, 0, 45, c.depth);
        expectline(3, 45, c.depth, 55, c.depth);
        expectline(4, 55, c.depth, 55, 0);
        expectline(5, 55, 0, 100, 0);
    }
}

TEST_F(NotchLayoutTest, ANotchThatDoesNotFitOrFindRoomChangesNothing) {
    line(0, 0, 100, 0);
    headlessui().clearlog();
    // Centred on x = 2, a notch 10 wide would start at -3, before the line does.
    script({clickat(2, 0), pt(10, 5), clickat(50, 20), Answer::cancel()});
    notchline();
    EXPECT_TRUE(logged("Notch does not fit"));
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 100, 0);

    // A notch turns one row into five, which a table of 4 cannot take.
    tablesize(4);
    line(0, 0, 100, 0);
    script({clickat(50, 0), pt(10, 5), clickat(50, 20), Answer::cancel()});
    notchline();
    EXPECT_TRUE(logged("Too many entities. "));
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 100, 0);
}

TEST_F(NotchLayoutTest, OutlineBoxRoundsTheDrawingOnceARun) {
    line(10, 20, 110, 70);
    script({Answer::yes(), Answer::cancel()});
    layoutoutline();
    ASSERT_EQ(core.DWG1.NLS, 5);
    expectline(2, 10, 20, 110, 20);
    expectline(3, 10, 20, 10, 70);
    expectline(4, 10, 70, 110, 70);
    expectline(5, 110, 20, 110, 70);
    // The box lines carry path -9999, which tells them from the drawn line that stays at 0.
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(row(n).path, -9999) << n;
    EXPECT_EQ(row(1).path, 0);

    // Not offered again: the first answer goes to the layout menu.
    script({Answer::cancel()});
    layoutoutline();
    EXPECT_EQ(core.DWG1.NLS, 5);

    // A flat drawing gives two lines too short to add; nothing else is marked.
    tablesize(20);
    // The flag outlives the new table, so it is cleared by hand to get the offer again.
    cad.outlineadded = 0;
    line(0, 0, 50, 0);
    script({Answer::yes(), Answer::cancel()});
    layoutoutline();
    // With no height the left and right sides have zero length; bottom and top remain, so 1 + 2 =
    // 3.
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(row(1).path, 0);
}

TEST_F(NotchLayoutTest, LayoutPointsStopAtTwentyAndDeleteLastNeedsOne) {
    line(0, 0, 100, 0);
    cad.outlineadded = 1;
    // One place is left below twenty: the first click becomes point 20, and the click at (100, 0)
    // must not overwrite it.
    core.DWG1.pointcount = 19;
    script({choice(1), clickat(0, 0), clickat(100, 0), Answer::cancel(), choice(2), choice(3), choice(2), Answer::cancel()});
    layoutoutline();
    EXPECT_EQ(core.DWG1.pointcount, 0);
    // Bringing the count to 0 leaves the record in its slot, so point 20 can still be read here.
    EXPECT_EQ(core.DWG1.controlpoints[20].pointno, 20);
    EXPECT_POINT(core.DWG1.controlpoints[20].x, core.DWG1.controlpoints[20].y, 0, 0);
}

TEST_F(NotchLayoutTest, OffsetContourKeepsOrDropsTheCopyAndErasingKeepsThePathCount) {
    line(0, 0, 50, 0);
    line(50, 0, 50, 50);
    line(50, 50, 0, 50);
    line(0, 50, 0, 0);
    core.DWG1.pathcount = 2;  // paths of other contours
    // Refused: the table is as it was.
    script({clickat(24, 0), num(5), clickat(24, 10), Answer::no()});
    kerfoffset();
    EXPECT_EQ(core.DWG1.NLS, 4);
    // Kept, the source erased: only the copy is left and the other paths stay counted.
    script({clickat(24, 0), num(5), clickat(24, 10), Answer::yes(), Answer::yes()});
    kerfoffset();
    // Four rows is also the count before the command, so only the extents below prove that these
    // are the copy: 0 + 5 and 50 - 5.
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(core.DWG1.pathcount, 2);
    float xmin = 1e9f, xmax = -1e9f;
    for (int n = 1; n <= 4; ++n) xmin = std::min({xmin, row(n).x1, row(n).x2}), xmax = std::max({xmax, row(n).x1, row(n).x2});
    EXPECT_NEAR(xmin, 5, 1e-3) << "the copy lies inside, to the left of the travel";
    EXPECT_NEAR(xmax, 45, 1e-3);
}

}  // namespace
}  // namespace cnc::testing
