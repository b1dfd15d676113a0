// Stretch: the window, the line, the new length and what moves with it.
#include <cmath>
#include <string>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Runs the stretch command on a small plate and compares coordinates before and after. The answers
// come in a fixed order: two window corners, a line crossing the window, its new length, then a
// choice that keeps, restores or retries. The difference between new and old length is the
// displacement, applied to whatever the window holds and to the crossing lines' ends inside it.
// SetUp builds the plate and resets the undo state, so tests also call it between cases to start
// from an unstretched drawing.
constexpr float stretchpi = 3.14159265f;

// A plate 100 by 50 whose right end lies in the window from (80, -10) to (120, 60).
class StretchTest : public ConstructTest {
protected:
    // Row numbers of the entities SetUp draws, used as arguments to row().
    int16_t bottom = 0, right = 0, top = 0, left = 0, hole = 0, mark = 0, onedge = 0;

    void SetUp() override {
        ConstructTest::SetUp();
        core.pointmode = 1;
        settings.speciallayers = 0;
        // The undo counters and the ring are cleared together, since one test counts the snapshots
        // a single command takes.
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        headlessui().clearlog();
        bottom = line(0, 0, 100, 0);
        right = line(100, 0, 100, 50);
        top = line(100, 50, 0, 50);
        left = line(0, 50, 0, 0);
        hole = circle(90, 25, 5);
        mark = point(95, 10);
        onedge = line(50, 30, 80, 30);  // its end on the window's left edge
    }
    Answer corner1() { return clickat(80, -10); }
    Answer corner2() { return clickat(120, 60); }
    // Builds a text from a line of zero length: kind 3 makes it a text, and xc then holds its
    // angle in radians instead of a centre.
    static int16_t text(float x, float y, float angle) {
        const int16_t n = line(x, y, x, y);
        row(n).kind = 3;
        row(n).text = "T";
        row(n).xc = angle;
        return n;
    }
    // The plate after its length went from 100 to 150, a displacement of 50 along X. The hole goes
    // from 90 to 140 and takes its start point along, 85 to 135. Ends outside the window stay, so
    // bottom and top become longer while right moves whole.
    void expectstretched() {
        EXPECT_POINT(row(bottom).x1, row(bottom).y1, 0, 0);
        EXPECT_POINT(row(bottom).x2, row(bottom).y2, 150, 0);
        EXPECT_POINT(row(right).x1, row(right).y1, 150, 0);
        EXPECT_POINT(row(right).x2, row(right).y2, 150, 50);
        EXPECT_POINT(row(top).x1, row(top).y1, 150, 50);
        EXPECT_POINT(row(top).x2, row(top).y2, 0, 50);
        EXPECT_POINT(row(left).x1, row(left).y1, 0, 50);
        EXPECT_POINT(row(hole).xc, row(hole).yc, 140, 25);
        EXPECT_POINT(row(hole).x1, row(hole).y1, 135, 25);
        EXPECT_POINT(row(mark).x1, row(mark).y1, 145, 10);
        EXPECT_POINT(row(onedge).x1, row(onedge).y1, 50, 30);
        // This end lies at x = 80, exactly on the window's edge, and stays: the edge does not
        // count as inside.
        EXPECT_POINT(row(onedge).x2, row(onedge).y2, 80, 30);
    }
    // Compares only points that a stretch would move; the left line and the one on the edge stay
    // put in either case.
    void expectoriginal() {
        EXPECT_POINT(row(bottom).x2, row(bottom).y2, 100, 0);
        EXPECT_POINT(row(right).x1, row(right).y1, 100, 0);
        EXPECT_POINT(row(top).x1, row(top).y1, 100, 50);
        EXPECT_POINT(row(hole).xc, row(hole).yc, 90, 25);
        EXPECT_POINT(row(mark).x1, row(mark).y1, 95, 10);
    }
    // Leftover work marks, flags or unused answers show that the command did not finish its
    // clean-up or skipped a prompt.
    void expectclean() {
        for (int n = 1; n <= core.DWG1.NLS; ++n) EXPECT_EQ(row(n).workmark, 0) << n;
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up";
    }
};

TEST_F(StretchTest, TheEndInTheWindowMovesAndTheLinesCrossingItStretch) {
    // The same result whichever crossing line is picked, though they run opposite ways.
    struct pickcase {
        const char* name;
        float x, y;
    } const cases[] = {{"bottom, drawn towards the window", 50, 0}, {"top, drawn away from it", 50, 50}};
    for (const pickcase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case stretched the plate, so it is built anew before the next line is
        // picked.
        SetUp();
        script({corner1(), corner2(), clickat(c.x, c.y), num(150), choice(1)});
        stretchentities();
        // The first element of the window is its smaller X, here from the corner (80, -10).
        EXPECT_FLOAT_EQ(cad.pickwindow[0], 80);
        expectstretched();
        expectclean();
    }
}

// The left line has no end in the window and the right one has both, so neither crosses it. Both
// picks are refused and the prompt repeats until the bottom line is taken.
TEST_F(StretchTest, ALineWithoutAnEndInsideIsRefusedAndAskedAgain) {
    script({corner1(), corner2(), clickat(0, 25), clickat(100, 25), clickat(50, 0), num(150), choice(1)});
    stretchentities();
    EXPECT_TRUE(logged("Does not cross chosen window"));
    expectstretched();
    expectclean();
}

TEST_F(StretchTest, LengthsThatMoveNothingOrAreAskedAgain) {
    // The old length moves nothing; 0 is asked again.
    script({corner1(), corner2(), clickat(50, 0), num(0), num(100), choice(1)});
    stretchentities();
    expectoriginal();
    EXPECT_EQ(cad.undosaved, 2) << "the snapshots before and after";
    expectclean();
}

TEST_F(StretchTest, NoRestoresAndRetryStartsWithANewWindowOnTheRestoredDrawing) {
    script({corner1(), corner2(), clickat(50, 0), num(150), choice(2)});
    stretchentities();
    expectoriginal();
    expectclean();

    // The first try stretches to 300, a displacement of 200. If the retry did not restore the
    // plate first, the same window and pick would no longer find the ends at x = 100 and the
    // result could not match.
    script({corner1(), corner2(), clickat(50, 0), num(300), choice(3), corner1(), corner2(), clickat(50, 0), num(150), choice(1)});
    stretchentities();
    expectstretched();
    expectclean();

    // A cancelled popup counts as No.
    SetUp();
    script({corner1(), corner2(), clickat(50, 0), num(150), Answer::cancel()});
    stretchentities();
    expectoriginal();
    expectclean();
}

// With special layers on, a text parallel to the picked line moves by half the displacement, 90 +
// 25 = 115, and others by all of it, 90 + 50 = 140. An angle of pi counts as parallel too, and so
// does a line drawn the other way. The three texts lie inside the window, but with the selection
// mask at 0 it does not take them.
TEST_F(StretchTest, TextsMoveWholeOrByHalfBesideAParallelLine) {
    struct textcase {
        const char* name;
        int16_t special;
        float pickx, picky;
        float horizontalx, verticalx;  // where the two texts beside the bottom line end up
    } const cases[] = {
        {"special layers, line drawn left to right", 1, 50, 0, 115, 140},
        {"special layers, line drawn right to left", 1, 50, 50, 115, 140},
        {"no special layers", 0, 50, 0, 140, 140},
    };
    for (const textcase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Has to follow SetUp, which turns special layers off.
        settings.speciallayers = c.special;
        const int16_t horizontal = text(90, -5, 0);
        const int16_t upright = text(90, -8, stretchpi / 2);
        const int16_t turned = text(90, -9, stretchpi);
        const int16_t far = text(-500, 300, 0);
        script({corner1(), corner2(), clickat(c.pickx, c.picky), num(150), choice(1)});
        stretchentities();
        expectstretched();
        EXPECT_POINT(row(horizontal).x1, row(horizontal).y1, c.horizontalx, -5);
        EXPECT_POINT(row(upright).x1, row(upright).y1, c.verticalx, -8);
        EXPECT_POINT(row(turned).x1, row(turned).y1, c.horizontalx, -9);
        EXPECT_POINT(row(far).x1, row(far).y1, c.special ? -475 : -450, 300);  // every text moves
        expectclean();
    }
}

// With texts in the selection mask the window takes the text inside it, which then moves
// whole by the displacement, parallel or not; a text outside still moves by half.
TEST_F(StretchTest, ATextTheWindowTakesMovesWhole) {
    settings.speciallayers = 1;
    // This text is parallel to the picked line and would end at 110 + 25 = 135 by the half rule.
    // Being taken by the window, it goes to 110 + 50 = 160 instead, while the one outside goes
    // from 50 to 75.
    const int16_t inside = text(110, 20, 0);
    const int16_t outside = text(50, -5, 0);
    core.pickfilter = 15;
    script({corner1(), corner2(), clickat(50, 0), num(150), choice(1)});
    stretchentities();
    expectstretched();
    EXPECT_POINT(row(inside).x1, row(inside).y1, 160, 20);
    EXPECT_POINT(row(outside).x1, row(outside).y1, 75, -5);
    EXPECT_EQ(core.pickfilter, 0) << "the selection mask is cleared on the way out";
    expectclean();
}

TEST_F(StretchTest, NothingToStretchEndsTheCommand) {
    // A window holding only a text takes nothing with the mask at 0.
    text(200, 10, 0);
    // The text at (200, 10) is the only thing between these corners, so the command stops right
    // after the second one and asks for no line.
    script({clickat(190, 0), clickat(210, 20)});
    stretchentities();
    EXPECT_TRUE(logged("No entities inside box"));
    expectoriginal();
    expectclean();

    headlessui().clearlog();
    // Without a view scale the command must refuse before its first prompt, so no answers are
    // queued.
    core.viewscale = 0;
    stretchentities();
    EXPECT_TRUE(logged("No scale yet"));
    expectclean();
}

TEST_F(StretchTest, ACancelAtAnyPromptChangesNothing) {
    struct cancelcase {
        const char* name;
        int answers;  // taken from the full script before the cancel
    } const cases[] = {{"window", 0}, {"line", 2}, {"length", 3}};
    for (const cancelcase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Answers in the order of the prompts. A count of 2 covers both window corners and puts
        // the cancel at the line pick; 3 puts it at the length.
        const Answer full[] = {corner1(), corner2(), clickat(50, 0)};
        for (int k = 0; k < c.answers; ++k) headlessui().queue({full[k]});
        script({Answer::cancel()});
        stretchentities();
        expectoriginal();
        expectclean();
    }
}

}  // namespace
}  // namespace cnc::testing
