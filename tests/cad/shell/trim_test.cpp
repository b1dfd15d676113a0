// Trim, Smart Trim and the chop beneath them, with the point tests, check dimensions and the
// box indication they share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "cad/shell/trim.h"
#include "core/corestate.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

// Tests trimming at two levels. chop puts an entity and two points into the shared state and calls
// chopentity directly, while trim scripts the answers and runs trimmenu: item 1 asks the user for
// the two points, item 2 finds them from the crossings around the pick. Both levels are judged by
// the rows left in the table, statusflag and the logged messages. The later tests call the helpers
// directly, setting their input in cad or core first and reading the result back from there.
class TrimTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        // With the ring emptied, undosaved afterwards counts the snapshots taken by the trims of
        // this test alone.
        cad.undosaved = cad.undopointer = 0;
        cad.trimrunning = 0;
    }
    // The argument 0 chops without a reference point. The full circle test passes 1, which makes
    // chopentity consult cad.trimreference as well.
    static void chop(int16_t n, vector2 a, vector2 b) {
        cad.trimentnum = n;
        cad.trimpointa = a;
        cad.trimpointb = b;
        chopentity(0);
    }
    static void trim(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        trimmenu();
    }
    // A full circle is an arc whose start and end coincide, with either sign of kind. Once opened,
    // its ends lie apart and this turns false.
    static bool isfullcircle(int16_t n) {
        return std::hypot(row(n).x2 - row(n).x1, row(n).y2 - row(n).y1) < 1e-3 && std::abs(row(n).kind) == 2;
    }
    static void expectline(int n, float x1, float y1, float x2, float y2) {
        SCOPED_TRACE("entity " + std::to_string(n));
        EXPECT_EQ(row(n).kind, 1);
        EXPECT_POINT(row(n).x1, row(n).y1, x1, y1);
        EXPECT_POINT(row(n).x2, row(n).y2, x2, y2);
    }
};

struct linecase {
    const char* name;
    float line[4];
    vector2 a, b;
    int pieces;        // entities left
    // With a single piece the second entry stays empty and is not compared.
    float kept[2][4];  // the trimmed entity, then the new piece
};

// The points are sorted along the line's own direction, not by x or y. For the line drawn from 100
// to 0, the point at 70 comes first although it was given second, so the pieces are 100 to 70 and
// 30 to 0, both still running right to left.
TEST_F(TrimTest, LineChopKeepsThePiecesOutsideTheTrimPointsWhicheverComesFirst) {
    const linecase cases[] = {
        {"vertical, upper point first", {0, 0, 0, 100}, {0, 70}, {0, 30}, 2, {{0, 0, 0, 30}, {0, 70, 0, 100}}},
        {"vertical, lower point first", {0, 0, 0, 100}, {0, 30}, {0, 70}, 2, {{0, 0, 0, 30}, {0, 70, 0, 100}}},
        {"45 degrees, far point first", {0, 0, 100, 100}, {70, 70}, {30, 30}, 2, {{0, 0, 30, 30}, {70, 70, 100, 100}}},
        {"drawn right to left", {100, 0, 0, 0}, {30, 0}, {70, 0}, 2, {{100, 0, 70, 0}, {30, 0, 0, 0}}},
        {"from the start", {0, 0, 100, 0}, {40, 0}, {0, 0}, 1, {{40, 0, 100, 0}, {}}},
        {"to the end", {0, 0, 100, 0}, {100, 0}, {60, 0}, 1, {{0, 0, 60, 0}, {}}},
    };
    for (const linecase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty table, since the row count and the row numbers below start from
        // nothing.
        tablesize(60);
        const int16_t n = line(c.line[0], c.line[1], c.line[2], c.line[3]);
        chop(n, c.a, c.b);
        EXPECT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, c.pieces);
        // The trimmed entity keeps its row and its start; the piece beyond the cut is appended as
        // a new row.
        for (int i = 0; i < c.pieces; ++i) expectline(i + 1, c.kept[i][0], c.kept[i][1], c.kept[i][2], c.kept[i][3]);
    }
}

TEST_F(TrimTest, LineChopFromEndToEndErasesTheLineWithoutAsking) {
    // This unrelated line comes first, so the test also shows that the erase takes the right row
    // and leaves its neighbour.
    line(-5, -5, 5, 5);
    const int16_t n = line(0, 0, 100, 0);
    chop(n, {100, 0}, {0, 0});
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectline(1, -5, -5, 5, 5);
    EXPECT_EQ(headlessui().scriptleft(), 0u);
}

TEST_F(TrimTest, RefusedChopsLeaveTheDrawingAsItWas) {
    struct refusal {
        const char* name;
        // In the second case the points straddle the line: the segment between them crosses it at
        // (50,0), but neither point lies on it.
        vector2 a, b;
        const char* message;
    } cases[] = {
        {"the same point twice", {50, 0}, {50, 0}, "Trim points identical"},
        {"across the line", {50, -20}, {50, 20}, "both points not on line"},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        const int16_t n = line(0, 0, 100, 0);
        chop(n, c.a, c.b);
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(c.message));
        ASSERT_EQ(core.DWG1.NLS, 1);
        expectline(1, 0, 0, 100, 0);
    }
}

TEST_F(TrimTest, ASplitWithTheTableFullChangesNothing) {
    // The three lines fill the table, so a split has no row for its second piece. The room has to
    // be checked before the line is shortened, or row n would end at 30 with the rest lost.
    tablesize(3);
    line(0, 50, 10, 50);
    line(0, 60, 10, 60);
    const int16_t n = line(0, 0, 100, 0);
    chop(n, {30, 0}, {70, 0});
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Too many entities. "));
    EXPECT_EQ(core.DWG1.NLS, 3);
    expectline(n, 0, 0, 100, 0);

    // A chop at an end needs no room.
    chop(n, {0, 0}, {30, 0});
    // The flag left at 1 by the refused split is cleared by a chop that succeeds.
    EXPECT_EQ(core.statusflag, 0);
    expectline(n, 30, 0, 100, 0);
}

TEST_F(TrimTest, TheSplitPieceTakesTheTrimmedEntitysValues) {
    const int16_t n = line(0, 0, 100, 0, "MARK");
    // The new piece must inherit machining values as well as geometry, down to the bevel array.
    // Otherwise the two halves of one line would be cut differently.
    row(n).process = 4;
    row(n).feedrate = 1200;
    row(n).bevelhead[0] = 0.5f;
    chop(n, {30, 0}, {70, 0});
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(row(2).layer, "MARK");
    EXPECT_EQ(row(2).process, 4);
    EXPECT_FLOAT_EQ(row(2).feedrate, 1200);
    EXPECT_FLOAT_EQ(row(2).bevelhead[0], 0.5f);
}

TEST_F(TrimTest, ArcChopOrdersThePointsAlongTheArcsDirection) {
    // About 7.07, so (h,h) is the point at 45 degrees on the circle of radius 10.
    const float h = 10 / std::sqrt(2.0f);
    // The sign of kind is the direction: 2 runs counterclockwise, -2 clockwise.
    for (int16_t kind : {2, -2}) {
        SCOPED_TRACE(kind);
        tablesize(60);
        // The upper half circle, drawn either way.
        const int16_t n = kind == 2 ? arc(10, 0, -10, 0, 0, 0, 2) : arc(-10, 0, 10, 0, 0, 0, -2);
        // Counterclockwise the arc meets 45 degrees before 90, so it keeps 0 to 45 and 90 to 180.
        // Clockwise it starts at 180 and meets 90 first, so it keeps 180 to 90 and 45 to 0. The
        // points are given in the same order both times.
        chop(n, {0, 10}, {h, h});
        EXPECT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, 2);
        EXPECT_EQ(row(2).kind, kind);
        EXPECT_POINT(row(2).xc, row(2).yc, 0, 0);
        if (kind == 2) {
            EXPECT_POINT(row(1).x1, row(1).y1, 10, 0);
            EXPECT_POINT(row(1).x2, row(1).y2, h, h);
            EXPECT_POINT(row(2).x1, row(2).y1, 0, 10);
            EXPECT_POINT(row(2).x2, row(2).y2, -10, 0);
        } else {
            EXPECT_POINT(row(1).x1, row(1).y1, -10, 0);
            EXPECT_POINT(row(1).x2, row(1).y2, 0, 10);
            EXPECT_POINT(row(2).x1, row(2).y1, h, h);
            EXPECT_POINT(row(2).x2, row(2).y2, 10, 0);
        }
    }
}

// The ends are the same in both cases and just the direction differs. A reference at (7,7) lies in
// the quarter from (10,0) up to (0,10), so the arc goes the long way round, clockwise, as kind -2.
// A reference at (-7,-7) lies on the long way, so the short counterclockwise quarter remains as
// kind 2.
TEST_F(TrimTest, FullCircleOpensIntoTheArcAvoidingTheReferencePoint) {
    struct circlecase {
        vector2 reference;
        int16_t kind;
    } cases[] = {{{7, 7}, -2}, {{-7, -7}, 2}};
    for (const circlecase& c : cases) {
        tablesize(60);
        const int16_t n = circle(0, 0, 10);
        cad.trimreference = c.reference;
        cad.trimentnum = n;
        cad.trimpointa = {10, 0};
        cad.trimpointb = {0, 10};
        chopentity(1);
        // Opening a circle leaves one arc, so it needs no new row.
        EXPECT_EQ(core.DWG1.NLS, 1);
        EXPECT_EQ(row(n).kind, c.kind);
        EXPECT_POINT(row(n).x1, row(n).y1, 10, 0);
        EXPECT_POINT(row(n).x2, row(n).y2, 0, 10);
    }
}

TEST_F(TrimTest, TrimWithTwoPointsCutsAVerticalLineAndTakesOneSnapshot) {
    line(0, 0, 0, 100);
    trim(1, {clickat(0, 50), pt(0, 70), pt(0, 30), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(1, 0, 0, 0, 30);
    expectline(2, 0, 70, 0, 100);
    // The change touches two rows but must be undone in one step.
    EXPECT_EQ(cad.undosaved, 1);
    // The cancel that ends the picking must not reach the caller as a cancelled command.
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(TrimTest, TrimAsksAgainForAPointOffTheLineAndForIdenticalPoints) {
    line(0, 0, 100, 0);
    // The first answer lies 30 above the line and is asked again. Then (40,0) is given twice,
    // which discards both points and not just the second: the cut runs from 20 to 60. Had the
    // first point been kept, it would run from 20 to 40.
    trim(1, {clickat(50, 0), pt(40, 30), pt(40, 0), pt(40, 0), pt(20, 0), pt(60, 0), Answer::cancel()});
    EXPECT_TRUE(logged("Point not on line"));
    EXPECT_TRUE(logged("Trim points identical"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    expectline(1, 0, 0, 20, 0);
    expectline(2, 60, 0, 100, 0);
}

TEST_F(TrimTest, TrimRefusesABlockedEntityAndACancelChangesNothing) {
    const int16_t n = line(0, 0, 100, 0);
    row(n).block = 5;
    trim(1, {clickat(50, 0), Answer::cancel()});
    EXPECT_TRUE(logged("Item is in block # 5 Please remove blocking before trim"));
    row(n).block = 0;
    // The cancel comes after the first point, when the entity is picked but nothing has been
    // changed yet.
    trim(1, {clickat(50, 0), pt(20, 0), Answer::cancel()});
    EXPECT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 0, 100, 0);
    // An abandoned trim must not leave a snapshot, or the next undo would appear to do nothing.
    EXPECT_EQ(cad.undosaved, 0);
}

TEST_F(TrimTest, TrimOfAnInfiniteLineKeepsThePartBetweenThePoints) {
    const int16_t n = line(0, 0, 1, 0);
    // Kind -1 is an infinite line; its two points fix where it runs, not where it ends.
    row(n).kind = -1;
    // The meaning is the reverse of an ordinary trim: the part between the points stays. The
    // result is a normal line of kind 1 running from the first point given to the second, here
    // from 30 to -20.
    trim(1, {clickat(10, 0), pt(30, 0), pt(-20, 0), Answer::cancel()});
    EXPECT_TRUE(logged("Infinite line. Chop ends"));
    expectline(n, 30, 0, -20, 0);
}

// The pick chooses the piece to remove, bounded by the nearest crossing on each side. At 50 those
// are 30 and 70; at 10 there is none before the pick, so the line's own start takes that place and
// no second piece arises.
TEST_F(TrimTest, SmartTrimCutsAtTheCrossingsNextToThePick) {
    struct smartcase {
        const char* name;
        vector2 pick;
        int pieces;
        float kept[2][4];
    } cases[] = {
        {"middle piece", {50, 0}, 2, {{0, 0, 30, 0}, {70, 0, 100, 0}}},
        {"from the start to the first crossing", {10, 0}, 1, {{30, 0, 100, 0}, {}}},
        {"from the last crossing to the end", {90, 0}, 1, {{0, 0, 70, 0}, {}}},
    };
    for (const smartcase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        const int16_t n = line(0, 0, 100, 0);
        line(30, -10, 30, 10);
        line(70, -10, 70, 10);
        trim(2, {clickat(c.pick.x, c.pick.y), Answer::cancel()});
        EXPECT_EQ(cad.trimrunning, 0);
        // The two crossing lines are never cut, so they add 2 to the pieces.
        ASSERT_EQ(core.DWG1.NLS, 2 + c.pieces);
        expectline(n, c.kept[0][0], c.kept[0][1], c.kept[0][2], c.kept[0][3]);
        // The crossing lines hold rows 2 and 3, so the new piece is row 4.
        if (c.pieces == 2) expectline(4, c.kept[1][0], c.kept[1][1], c.kept[1][2], c.kept[1][3]);
    }
}

TEST_F(TrimTest, SmartTrimTwiceLeavesTheLinePieceBetweenTwoCrossings) {
    line(0, 0, 80, 0);
    line(0, 10, 80, 10);
    const int16_t n = line(40, -20, 40, 30);
    // The first pick lies below the crossing at y = 0 and removes -20 to 0. The second lies above
    // the one at y = 10 and removes 10 to 30. Each pick is a trim of its own with its own
    // snapshot.
    trim(2, {clickat(40, -10), clickat(40, 20), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    expectline(n, 40, 0, 40, 10);
    EXPECT_EQ(cad.undosaved, 2);
}

// The screen must lose the removed pieces: whatever was drawn last over a point of them is
// in the background colour, while the kept piece and the crossing lines still show.
TEST_F(TrimTest, SmartTrimWipesTheRemovedPiecesFromTheScreen) {
    line(0, 0, 80, 0);
    line(0, 10, 80, 10);
    line(40, -20, 40, 30);
    // The colour of the last line drawn through a drawing point; -1 when none was.
    auto lastcolourat = [this](float x, float y) {
        // toscreen works on core.penpos, so the position is saved and put back around the call.
        // Otherwise the check itself would move the pen.
        const vector2 kept = core.penpos;
        core.penpos = {x, y};
        toscreen();
        core.penpos = kept;
        const double px = gfx.ixpos, py = gfx.iypos;
        int colour = -1;
        // The strokes are walked in drawing order without stopping at the first hit, since a later
        // stroke covers an earlier one.
        for (const auto& c : calls(Op::Line)) {
            const double dx = c.c - c.a, dy = c.d - c.b, len2 = dx * dx + dy * dy;
            // This finds the point of the stroke nearest to the pixel. Clamping to 0 and 1 keeps
            // it between the ends, and a stroke of no length counts as its start point.
            const double t = len2 > 0 ? std::clamp(((px - c.a) * dx + (py - c.b) * dy) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(c.a + t * dx - px, c.b + t * dy - py) > 1) continue;
            // An exclusive-or stroke mixes with what lies beneath it, so its colour would say
            // nothing about what is visible.
            EXPECT_FALSE(c.xormode);
            colour = c.colour;
        }
        return colour;
    };
    // Forgets the strokes made while drawing the lines, so that just those of the trim are judged.
    canvas.reset();
    trim(2, {clickat(40, -10), clickat(40, 20), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    // Entry 16 of the pen colours is the background.
    const int background = paletteRGB(settings.pencolours[16]);
    for (float y : {-18.f, -10.f, -2.f, 12.f, 20.f, 28.f}) EXPECT_EQ(lastcolourat(40, y), background) << "y = " << y;
    EXPECT_NE(lastcolourat(40, 5), background);
    // A point with no stroke gives -1, which also differs from the background. This second check
    // is what proves that the kept piece was drawn again after the wiping.
    EXPECT_NE(lastcolourat(40, 5), -1);
    // Points on the crossing lines away from the cut. They may be redrawn or left alone, but not
    // wiped.
    for (vector2 p : {vector2{20, 0}, vector2{60, 10}}) EXPECT_NE(lastcolourat(p.x, p.y), background);
    // A line nothing crosses goes whole.
    line(100, -20, 100, 30);
    canvas.reset();
    trim(2, {clickat(100, 5), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 3);
    for (float y : {-18.f, 5.f, 28.f}) EXPECT_EQ(lastcolourat(100, y), background) << "y = " << y;
}

TEST_F(TrimTest, SmartTrimOfALineNothingCrossesErasesIt) {
    // With no crossing on either side, both ends of the line become the cut points and the whole
    // line goes. The parallel line then moves up to row 1.
    line(0, 0, 100, 0);
    line(0, 50, 100, 50);
    trim(2, {clickat(50, 0), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 1);
    expectline(1, 0, 50, 100, 50);
}

// The pick is at x = 0. An infinite line has no ends to fall back on, so two crossings are needed:
// with -30, 20 and 60 it keeps the part between the nearest on each side, -30 to 20. With fewer
// than two it stays infinite and no snapshot is taken.
TEST_F(TrimTest, SmartTrimOfAnInfiniteLine) {
    struct infinitecase {
        const char* name;
        std::vector<float> crossings;  // x of vertical lines crossing y = 0
        bool changed;
        float kept[4];
    } cases[] = {
        {"crossed on both sides", {-30, 20, 60}, true, {-30, 0, 20, 0}},
        {"crossed on one side", {20, 60}, true, {60, 0, 20, 0}},  // A the farthest, B the nearest
        {"one crossing", {20}, false, {}},
        {"no crossing", {}, false, {}},
    };
    for (const infinitecase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        const int16_t n = line(0, 0, 1, 0);
        row(n).kind = -1;
        for (float x : c.crossings) line(x, -10, x, 10);
        trim(2, {clickat(0, 0), Answer::cancel()});
        if (c.changed) {
            expectline(n, c.kept[0], c.kept[1], c.kept[2], c.kept[3]);
            EXPECT_EQ(cad.undosaved, 1);
        } else {
            EXPECT_EQ(row(n).kind, -1);
            EXPECT_POINT(row(n).x1, row(n).y1, 0, 0);
            EXPECT_POINT(row(n).x2, row(n).y2, 1, 0);
            EXPECT_EQ(cad.undosaved, 0);
        }
        // The cases share the counter, so it is cleared for the next one.
        cad.undosaved = 0;
    }
}

TEST_F(TrimTest, SmartTrimOpensACircleCrossedByALine) {
    const int16_t c = circle(0, 0, 10);
    line(0, -20, 0, 20);
    trim(2, {clickat(10, 0), Answer::cancel()});
    ASSERT_EQ(core.DWG1.NLS, 2);
    // The right half is removed: the arc left runs from top to bottom through the left.
    EXPECT_EQ(std::abs(row(c).kind), 2);
    // The crossings are at (0,10) and (0,-10). The checks accept either one as the start, since
    // the arc may come out in either direction.
    const float mx = 0.5f * (row(c).x1 + row(c).x2);
    EXPECT_NEAR(mx, 0, 1e-4);
    EXPECT_NEAR(std::fabs(row(c).y1), 10, 1e-4);
    EXPECT_NEAR(row(c).y1, -row(c).y2, 1e-4);
    // Leaving from the start in the arc's direction heads left.
    const float dirx = row(c).kind == 2 ? -(row(c).y1 - row(c).yc) : (row(c).y1 - row(c).yc);
    // The x part of the direction at the start is -(y1 - yc) counterclockwise and y1 - yc
    // clockwise. Starting at the top counterclockwise gives -10, and so does starting at the
    // bottom clockwise; both set off to the left.
    EXPECT_LT(dirx, 0);
}

TEST_F(TrimTest, SmartTrimOfAnArcRemovesThePieceUpToTheCrossing) {
    const float h = 10 / std::sqrt(2.0f);
    struct arccase {
        int16_t kind;
        float kept[4];
    } cases[] = {{2, {0, 10, -10, 0}}, {-2, {-10, 0, 0, 10}}};
    for (const arccase& c : cases) {
        SCOPED_TRACE(c.kind);
        tablesize(60);
        const int16_t n = c.kind == 2 ? arc(10, 0, -10, 0, 0, 0, 2) : arc(-10, 0, 10, 0, 0, 0, -2);
        // This line meets the full circle at (0,10) and (0,-10), but just the upper point lies on
        // the arc. The pick at 45 degrees therefore removes the quarter between (10,0) and (0,10),
        // which is the start of the one arc and the end of the other.
        line(0, -20, 0, 20);
        trim(2, {clickat(h, h), Answer::cancel()});
        ASSERT_EQ(core.DWG1.NLS, 2);
        EXPECT_EQ(row(n).kind, c.kind);
        EXPECT_POINT(row(n).x1, row(n).y1, c.kept[0], c.kept[1]);
        EXPECT_POINT(row(n).x2, row(n).y2, c.kept[2], c.kept[3]);
    }
}

TEST_F(TrimTest, SmartTrimIgnoresAPickAtAnArcsCentre) {
    const int16_t c = circle(0, 0, 10);
    // The line does cross the circle, at y = 8 and y = -8, so a pick on the rim would trim it. The
    // centre has no angle and so cannot tell which side is meant.
    line(6, -20, 6, 20);
    trim(2, {clickat(0, 0), Answer::cancel()});
    EXPECT_TRUE(isfullcircle(c)) << "nothing trimmed";
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(TrimTest, TrimOnAnArcChecksBothPointsLieOnIt) {
    const int16_t n = arc(10, 0, -10, 0, 0, 0, 2);
    // (0,12) lies 2 outside the radius and is asked again, then (10,0) becomes the first point.
    // (3,3) is about 4.2 from the centre and is asked again, then (0,10) becomes the second. The
    // cut begins at the arc's own start, so one piece is left.
    trim(1, {clickat(0, 10), pt(0, 12), pt(10, 0), pt(3, 3), pt(0, 10), Answer::cancel()});
    EXPECT_TRUE(logged("First trim point not on arc"));
    EXPECT_TRUE(logged("Second trim point not on arc"));
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_POINT(row(n).x1, row(n).y1, 0, 10);
    EXPECT_POINT(row(n).x2, row(n).y2, -10, 0);
}

TEST_F(TrimTest, TrimOnAFullCircleErasesTheIndicatedSegment) {
    const int16_t n = circle(0, 0, 10);
    // Two points divide a circle into two arcs without saying which one goes, so a further click
    // is asked for. (-7,-7) lies on the long arc, which is erased.
    trim(1, {clickat(-10, 0), pt(10, 0), pt(0, 10), clickat(-7, -7), Answer::cancel()});
    EXPECT_TRUE(logged("Indicate segment to ERASE"));
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(row(n).kind, 2) << "the quarter from A to B that avoids the indicated point";
    EXPECT_POINT(row(n).x1, row(n).y1, 10, 0);
    EXPECT_POINT(row(n).x2, row(n).y2, 0, 10);
    EXPECT_EQ(cad.undosaved, 1);
}

TEST_F(TrimTest, ChoosingAmongKeysTakesTheNearestOrFarthestOnEachSide) {
    cad.trimcapacity = 10;
    // One more than the capacity, because the points and keys are counted from 1.
    cad.trimpoints.assign(11, vector2{});
    cad.trimkeys.assign(11, {0.0f, int16_t{0}});
    const float keys[] = {-5, 3, -1, 8, 0, 2};
    cad.trimpointcount = 0;
    for (float k : keys) {
        ++cad.trimpointcount;
        cad.trimpoints[cad.trimpointcount] = {k, 0};
        // The number beside the key ties it to its point, through which the choice can be checked
        // in core.penpos too.
        cad.trimkeys[cad.trimpointcount] = {k, cad.trimpointcount};
    }
    // Mode 0 wants the nearest, mode 1 the farthest. After zero stand 3, 8 and 2, giving 2 and 8;
    // before it stand -5 and -1, giving -1 and -5. The key 0 belongs to neither side, or it would
    // win as the nearest.
    struct choice { bool after; int16_t mode; float key; } cases[] = {
        {true, 0, 2}, {true, 1, 8}, {false, 0, -1}, {false, 1, -5}};
    for (const choice& c : cases) {
        if (c.after) nearestafter(c.mode);
        else nearestbefore(c.mode);
        EXPECT_FLOAT_EQ(cad.trimbestkey, c.key) << c.after << " " << c.mode;
        EXPECT_FLOAT_EQ(core.penpos.x, c.key);
    }
}

TEST_F(TrimTest, SamePointMeansCloserThanAThousandTolerances) {
    const float limit = 1000 * core.tolerance;
    // The limit itself already counts as different, so the comparison is strict.
    struct samecase { float dx; int16_t same; } cases[] = {{0, 1}, {limit * 0.99f, 1}, {limit, 0}, {1, 0}};
    for (const samecase& c : cases) {
        float x1 = 5, y1 = 5, x2 = 5 + c.dx, y2 = 5;
        testsamepoint(x1, y1, x2, y2);
        EXPECT_EQ(core.answerflag, c.same) << c.dx;
    }
}

TEST_F(TrimTest, SnapCodesOfEntityPoints) {
    // The arc covers three quarters, counterclockwise from (10,0) to (0,-10), so its top and left
    // points lie on it as well.
    const int16_t a = arc(10, 0, 0, -10, 0, 0, 2), l = line(0, 0, 50, 0), p = point(3, 3);
    const int16_t x = line(0, 0, 1, 0);
    row(x).kind = -1;
    struct snapcase { int16_t entity; vector2 at; int16_t code; int16_t failed; } cases[] = {
        {a, {10, 0}, 0, 0}, {a, {0, -10}, 1, 0}, {a, {0, 0}, 2, 0}, {a, {0, 10}, 4, 0},
        {a, {-10, 0}, 5, 0}, {a, {7, 7}, 0, 1}, {l, {50, 0}, 1, 0}, {l, {25, 0}, 0, 1},
        {p, {40, 40}, 0, 0}, {x, {0, 0}, 0, 1},
    };
    for (const snapcase& c : cases) {
        core.pickedentity = c.entity;
        core.penpos = c.at;
        snapentitypoint();
        // Code 0 is also what a failure leaves behind, so a caller has to read statusflag with it.
        // The start of the arc gives 0 with flag 0, while (7,7) gives 0 with flag 1. A point
        // entity answers 0 even for a position far from it.
        EXPECT_EQ(uis.choicereg, c.code) << c.entity << " at " << c.at.x << "," << c.at.y;
        EXPECT_EQ(core.statusflag, c.failed) << c.entity << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(TrimTest, AddedDimensionHasItsSnapCodesAndOffsetPoints) {
    core.noplot = 1;
    const int16_t a = circle(0, 0, 10), l = line(0, 0, 40, 0);
    cad.dimentity1 = a;
    cad.dimpoint1 = {0, 0};
    cad.dimentity2 = l;
    cad.dimpoint2 = {40, 0};
    cad.dimoffsetreg = 5;
    adddimension();
    ASSERT_EQ(core.DWG1.dimcount, 1);
    const dimensionrecord& r = core.DWG1.dimensions[1];
    // The dimension stores codes, not just coordinates: 2 for the centre of the circle and 1 for
    // the end of the line.
    EXPECT_EQ(r.point1, 2);
    EXPECT_EQ(r.point2, 1);
    EXPECT_FLOAT_EQ(r.dimoffset, 5);
    // Right of the direction from the first point to the second.
    EXPECT_POINT(r.dimvalues[0], r.dimvalues[1], 0, -5);
    // The direction runs along +x, so right of it is -y and the offset of 5 puts both points at y
    // = -5.
    EXPECT_POINT(r.dimvalues[2], r.dimvalues[3], 40, -5);

    // A point on no control point adds nothing.
    cad.dimpoint2 = {20, 0};
    // (20,0) is the middle of the line, which has no snap code.
    adddimension();
    EXPECT_EQ(core.DWG1.dimcount, 1);
    // The failed snap is dealt with inside adddimension and its flag does not reach the caller.
    EXPECT_EQ(core.statusflag, 0);

    // The count is simply set to the limit, so the refusal is reached without adding the
    // dimensions one by one.
    core.DWG1.dimcount = core.dimcapacity;
    adddimension();
    EXPECT_TRUE(logged("Max  60reached"));
    EXPECT_EQ(core.DWG1.dimcount, core.dimcapacity);
}

TEST_F(TrimTest, ChainRedrawFollowsTheNextLinksOnly) {
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    line(10, 10, 0, 0);
    line(50, 50, 60, 50);  // not in the chain
    row(1).next = 2;
    row(2).next = 3;
    // From row 1 the links give 1, 2, 3; from row 2 they give 2, 3; row 4 links to nothing and
    // draws itself alone.
    struct chaincase { int16_t first; std::size_t drawn; } cases[] = {{1, 3}, {2, 2}, {4, 1}};
    for (const chaincase& c : cases) {
        canvas.reset();
        core.NL = c.first;
        redrawchain();
        EXPECT_EQ(calls(Op::Line).size(), c.drawn) << "from " << c.first;
    }
    // A chain that comes back on itself still ends.
    row(3).next = 1;
    canvas.reset();
    core.NL = 1;
    redrawchain();
    // The links now go round from 3 to 1. Following them must stop by itself, and the limit of 4
    // is the number of lines in the drawing.
    EXPECT_LE(calls(Op::Line).size(), 4u);
}

TEST_F(TrimTest, ABoxGivesTheSameWindowDraggedEitherWay) {
    core.cadmode = 1;
    script({clickat(100, 80), clickat(-50, -20)});
    getbox();
    // Kept as low x, low y, high x, high y, although this drag began at the upper right corner.
    const float first[4] = {cad.pickwindow[0], cad.pickwindow[1], cad.pickwindow[2], cad.pickwindow[3]};
    EXPECT_NEAR(first[0], -50, 0.5);
    EXPECT_NEAR(first[1], -20, 0.5);
    EXPECT_NEAR(first[2], 100, 0.5);
    EXPECT_NEAR(first[3], 80, 0.5);
    script({clickat(-50, -20), clickat(100, 80)});
    getbox();
    // Compared with the first drag and not with the numbers clicked, so any rounding common to
    // both drops out.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(cad.pickwindow[k], first[k]);
    EXPECT_TRUE(logged("Indicate box"));

    script({Answer::cancel()});
    getbox();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(cad.mainmenu.dummy[1].enabled) << "the menus are back after a cancel";
}

}  // namespace
}  // namespace cnc::testing
