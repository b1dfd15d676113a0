// Block definition by contour, by part and by character, the two point copy, Insert Gap, and
// Identify's figures in inches.
#include <cmath>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/edit/blocks.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "cad/edit/listing.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

class BlockDefineTest : public ConstructTest {
protected:
    // The base SetUp leaves pointmode at 2 for typed points, so the 1 that these clicks rely on
    // has to be set after it. The block options, undo ring and gap width are global and would
    // otherwise carry over from the test before.
    void SetUp() override {
        ConstructTest::SetUp();
        tablesize(60);
        core.pointmode = 1;
        cad.blockoptions = blockoptionsrecord{};
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
        pth.expansionfactor = 1;
        pth.gapwidth = 0;
    }
    void run(int16_t item, std::initializer_list<Answer> answers) {
        script(answers);
        core.pendingitem = item;
        blockmenu();
    }
    // The four lines are left without prev and next links, so a command that needs the contour has
    // to find it from the touching ends.
    static void squareat(float x, float y, float side) {
        line(x, y, x + side, y);
        line(x + side, y, x + side, y + side);
        line(x + side, y + side, x, y + side);
        line(x, y + side, x, y);
    }
    static int16_t text(float x, float y, const char* words) {
        const int16_t n = point(x, y);
        row(n).kind = 3;
        row(n).text = words;
        row(n).yc = 2;
        return n;
    }
    // The block's members by their start points, in table order.
    static std::vector<vector2> members(int16_t k) {
        // Membership is read from each entity's own block number, not from the block's firstentity
        // and entitycount, so a test can check one against the other.
        std::vector<vector2> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).block == k) out.push_back({row(i).x1, row(i).y1});
        return out;
    }
};

TEST_F(BlockDefineTest, ContourTakesTheTracedChainOnly) {
    squareat(0, 0, 20);
    line(50, 0, 70, 0);  // free, not touching
    // The answers are the contour choice, a pick on the bottom side, the default name and the base
    // point. The pick touches one line; the other three must come from the trace.
    run(1, {choice(6), clickat(10, 0), Answer::ok(), clickat(0, 0)});
    ASSERT_EQ(core.DWG1.blockcount, 1);
    EXPECT_EQ(core.DWG1.blocks[1].entitycount, 4);
    EXPECT_EQ(members(1).size(), 4u);
    EXPECT_EQ(cad.blockoptions.selectkind, 6);
    EXPECT_POINT(core.DWG1.blocks[1].labelx, core.DWG1.blocks[1].labely, 0, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i)
        if (row(i).x1 >= 50) {
            EXPECT_EQ(row(i).block, 0) << "the free line stays out";
        }
}

TEST_F(BlockDefineTest, PartTakesItsHolesAndItsOneTextAsTheName) {
    squareat(0, 0, 40);
    squareat(10, 10, 10);  // a hole
    text(25, 25, "BRKT");
    squareat(80, 0, 10);  // another part
    // The name is only accepted, not typed, so BRKT has to come from the text at (25, 25). Members
    // are 4 outline lines, 4 hole lines and 1 text, 9 in all.
    run(1, {choice(7), clickat(20, 0), Answer::ok(), clickat(0, 0)});
    ASSERT_EQ(core.DWG1.blockcount, 1);
    EXPECT_EQ(core.DWG1.blocks[1].blockname, "BRKT") << "the part's one text names the block";
    EXPECT_EQ(members(1).size(), 9u) << "outline, hole and text";
    for (const vector2& p : members(1)) EXPECT_LT(p.x, 50);
    EXPECT_EQ(core.DWG1.pathcount, 0) << "the path the part was traced with is dropped";
}

TEST_F(BlockDefineTest, CharacterMakesOneBlockABoxBasedOnItsPoint) {
    line(0, 0, 5, 10);
    line(5, 10, 10, 0);
    point(0, 0);
    line(20, 0, 20, 10);
    point(20, 0);
    line(40, 0, 40, 10);  // no control point
    // Each round takes two box corners and a name, with no base point given, and the cancel ends
    // the rounds. The first box holds two strokes and the point at (0, 0), giving 3 members; the
    // second holds one stroke and the point at (20, 0), giving 2.
    run(1, {choice(9), clickat(-2, -2), clickat(12, 12), Answer::withtext("A"), clickat(18, -2), clickat(22, 12),
            Answer::withtext("I"), Answer::cancel()});
    ASSERT_EQ(core.DWG1.blockcount, 2);
    EXPECT_EQ(core.DWG1.blocks[1].blockname, "A");
    EXPECT_EQ(core.DWG1.blocks[2].blockname, "I");
    EXPECT_EQ(core.DWG1.blocks[1].entitycount, 3);
    EXPECT_EQ(core.DWG1.blocks[2].entitycount, 2);
    EXPECT_POINT(core.DWG1.blocks[1].labelx, core.DWG1.blocks[1].labely, 0, 0);
    EXPECT_POINT(core.DWG1.blocks[2].labelx, core.DWG1.blocks[2].labely, 20, 0);

    headlessui().clearlog();
    run(1, {choice(9), clickat(38, -2), clickat(42, 12), Answer::withtext("L"), Answer::cancel()});
    EXPECT_TRUE(logged("Failed to find control point"));
}

TEST_F(BlockDefineTest, TwoPointCopyTurnsTheCopyOntoTheNewDirection) {
    line(10, 0, 20, 0);
    core.DWG1.blockcount = 1;
    core.DWG1.blocks[1] = blockrecord{};
    core.DWG1.blocks[1].blockname = "L";
    core.DWG1.blocks[1].firstentity = 1;
    core.DWG1.blocks[1].entitycount = 1;
    core.DWG1.blocks[1].labelx = 10;
    row(1).block = 1;
    // No second point yet: it is asked, a point on the base is refused first.
    run(6, {clickat(10, 0), clickat(20, 0), clickat(50, 50), clickat(50, 60), Answer::yes()});
    EXPECT_TRUE(logged("Identical to block definition point. Try again"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    // The block runs from (10, 0) towards (20, 0) and the new direction from (50, 50) towards (50,
    // 60), a quarter turn, so the line's far end, 10 along x, lands 10 along y.
    EXPECT_POINT(row(2).x1, row(2).y1, 50, 50);
    EXPECT_POINT(row(2).x2, row(2).y2, 50, 60);
    EXPECT_POINT(row(1).x1, row(1).y1, 10, 0);
    // Because the values stay zero, the next run has to ask for the second point again, which is
    // why its script starts with (20, 0).
    EXPECT_EQ(core.DWG1.blocks[1].blockvalues[0], 0) << "the second point asked for stays missing";
    EXPECT_EQ(core.DWG1.blocks[1].blockvalues[1], 0);

    // Answered No: nothing is added.
    run(6, {clickat(20, 0), clickat(0, 50), clickat(-10, 50), Answer::no()});
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(BlockDefineTest, InsertGapCutsACentredGapAndAskedAgainOnEmptySpace) {
    line(0, 0, 100, 0);
    script({num(10), clickat(50, 0), Answer::cancel(), Answer::cancel()});
    insertgap();
    EXPECT_FLOAT_EQ(pth.gapwidth, 10);
    ASSERT_EQ(core.DWG1.NLS, 2);
    std::vector<std::pair<float, float>> spans;
    // The test does not rely on the row order or direction of the pieces: each is reduced to its x
    // range and the ranges are sorted.
    for (int i = 1; i <= 2; ++i) spans.push_back({std::min(row(i).x1, row(i).x2), std::max(row(i).x1, row(i).x2)});
    std::sort(spans.begin(), spans.end());
    EXPECT_NEAR(spans[0].first, 0, 1e-3);
    // A click lands on a whole pixel, 0.4 mm at this scale, so the gap's place is checked to 0.5
    // while its width is checked to 0.001.
    EXPECT_NEAR(spans[0].second, 45, 0.5);
    EXPECT_NEAR(spans[1].first, 55, 0.5);
    EXPECT_NEAR(spans[1].second, 100, 1e-3);
    EXPECT_NEAR(spans[1].first - spans[0].second, 10, 1e-3) << "the gap is the width asked";

    // A width below the tolerance is asked again; a cancel of the width changes nothing.
    tablesize(60);
    line(0, 0, 100, 0);
    script({num(0), Answer::cancel()});
    insertgap();
    EXPECT_EQ(core.DWG1.NLS, 1);
}

}  // namespace
}  // namespace cnc::testing
