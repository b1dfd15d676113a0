/*
 * Checks the operations on a drawing's blocks and its extras: the extents, the listing, control
 * points, clearing and scaling. Tests build a small drawing in the shared core.DWG1, write block
 * records by hand, set the operands in pth where the operation takes them from there, and then
 * call it. Results are read back from the records or from the fixture's lists of drawn entities
 * and labels. Entities and blocks are numbered from 1, and the lists keep growing until a test
 * clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "graphics/plotent.h"

namespace cnc {
namespace {

class Blocks : public PathDrawingTest {
protected:
    // Fills the record directly and leaves the drawing's blockcount and the record's blockvalues
    // alone, so a test that needs them sets them itself.
    static void block(int b, int16_t first, int16_t count, const std::string& name, float x, float y) {
        blockrecord& r = core.DWG1.blocks[b];
        r.firstentity = first;
        r.entitycount = count;
        r.blockname = name;
        r.labelx = x;
        r.labely = y;
    }
};

TEST_F(Blocks, DrawingBox) {
    getdrawingbox();
    for (float v : pth.drawingextents) EXPECT_EQ(v, 0);  // an empty drawing
    line(5, 5, 10, 2);
    arc(2, 20, 0, 10, 0, 15, 0);  // upper half circle: its top quadrant point counts
    getdrawingbox();
    // The order is least x, least y, greatest x, greatest y. The 5 on the left comes from the
    // line, the 20 and the 0 from the arc's ends.
    const float expected[4] = {5, 0, 20, 5};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pth.drawingextents[k], expected[k], 1e-5) << k;
}

TEST_F(Blocks, ListBlocksDrawsEachWithItsName) {
    headlessui().clearlog();
    listblocks();
    EXPECT_TRUE(logged("No blocks currently defined"));
    EXPECT_TRUE(drawnmoves.empty());

    line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0), line(3, 0, 4, 0);
    // Blanks outside the quotes are dropped and those inside are kept, so the label reads FLANGE"A
    // B"2.
    block(1, 1, 2, "FLANGE \"A B\" 2 ", 7, 8);
    // Five entities from number 3 would reach 7, but the drawing ends at 4. The name Empty counts
    // as no name.
    block(2, 3, 5, "Empty", 9, 9);  // runs past the entity count: stops at the last entity
    core.DWG1.blockcount = 2;
    setcurrentpen(5);
    listblocks();
    EXPECT_EQ(drawnentities(), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_TRUE(alldrawnin(7));
    ASSERT_EQ(drawnlabels.size(), 1u);  // the unnamed block has no label
    EXPECT_EQ(drawnlabels[0].text, "FLANGE\"A B\"2");
    EXPECT_FLOAT_EQ(drawnlabels[0].x, 7);
    EXPECT_FLOAT_EQ(drawnlabels[0].y, 8);
    EXPECT_EQ(currentpen(), 5);
}

TEST_F(Blocks, ControlPointsAndExcludedEntities) {
    // A control point holds its number, then x and y; the label shows the number at that position.
    core.DWG1.controlpoints[1] = {12, 3, 4};
    core.DWG1.controlpoints[2] = {-5, 6, 7};
    core.DWG1.pointcount = 2;
    line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0);
    // A path of -9999 marks the entity as excluded, and plotextras draws it in pen 9.
    row(2).path = -9999;
    setcurrentpen(3);
    plotextras();
    ASSERT_EQ(drawnlabels.size(), 2u);
    EXPECT_EQ(drawnlabels[0].text, "12");  // no leading space
    EXPECT_EQ(drawnlabels[1].text, "-5");
    EXPECT_FLOAT_EQ(drawnlabels[0].x, 3);
    EXPECT_FLOAT_EQ(drawnlabels[0].y, 4);
    EXPECT_EQ(drawnlabels[0].pen, 14);
    EXPECT_EQ(drawnmoves, (std::vector<drawnmove>{{2, 9}}));
    EXPECT_EQ(currentpen(), 3);

    // Numbers outside the count draw nothing.
    drawnlabels.clear();
    drawcontrolpoint(0);
    drawcontrolpoint(3);
    // With the count raised to 500, number 400 passes the count check and is stopped by the
    // table's size alone.
    core.DWG1.pointcount = 500;
    drawcontrolpoint(400);  // past the table
    EXPECT_TRUE(drawnlabels.empty());
}

TEST_F(Blocks, ClearingRemovesEveryBlock) {
    line(0, 0, 1, 0), line(1, 0, 2, 0);
    row(1).block = 1;
    row(2).block = 2;
    block(1, 1, 1, "A", 1, 1);
    block(2, 2, 1, "B", 2, 2);
    // Set so that the comparison with a fresh record also proves the values were wiped, not just
    // the name and range.
    core.DWG1.blocks[2].blockvalues[0] = 4;
    core.DWG1.blockcount = 2;
    clearlayerpaths();
    EXPECT_EQ(core.DWG1.blockcount, 0);
    EXPECT_EQ(row(1).block, 0);
    EXPECT_EQ(row(2).block, 0);
    EXPECT_EQ(core.DWG1.blocks[1], blockrecord{});
    EXPECT_EQ(core.DWG1.blocks[2], blockrecord{});
}

TEST_F(Blocks, ScaleBlock) {
    struct Case {
        const char* name;
        float factor;
        int16_t store;
        float x2, y2, textheight, basex, refx;  // expected after the call
        int16_t cancel;
        // Scaling works from the base point 1,1. With factor 2 the line's end 11,6 goes to 1 + 10
        // * 2 = 21 and 1 + 5 * 2 = 11, the label from 11 to 21 and the reference point from 21 to
        // 41. With store 0 the scaled block is drawn but the records keep their values; factor 0
        // cancels with a message and draws nothing.
        std::size_t drawn;
    } cases[] = {
        {"factor 2 stored", 2, 1, 21, 11, 4, 21, 41, 0, 2},
        {"factor 1 written back and drawn", 1, 1, 11, 6, 5, 11, 21, 0, 2},
        {"preview leaves the records", 2, 0, 11, 6, 5, 11, 21, 0, 2},
        {"zero factor", 0, 1, 11, 6, 5, 11, 21, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drawing is rebuilt for each case because a stored scaling changes the coordinates
        // the next case starts from.
        smalldrawing(60);
        drawnmoves.clear();
        drawnlabels.clear();
        headlessui().clearlog();
        line(1, 1, 11, 6);                      // 1
        add(3, 3, 3, 0, 0, 0, 5);               // 2: a text of height 5
        line(50, 50, 60, 60);                   // 3: outside the range
        block(1, 1, 2, "B", 11, 1);
        core.DWG1.blocks[1].blockvalues[0] = 21;
        core.DWG1.blocks[1].blockvalues[1] = 1;
        core.DWG1.blockcount = 1;
        pth.currentblock = 1;
        pth.basepoint = {1, 1};
        pth.expansionfactor = c.factor;
        pth.rangefirst = 1;
        pth.rangelast = 2;
        core.cancelflag = 0;
        scaleblock(c.store);
        EXPECT_EQ(core.cancelflag, c.cancel);
        if (c.cancel != 0) {
            EXPECT_TRUE(logged("zero expansion factor given"));
        }
        EXPECT_FLOAT_EQ(row(1).x2, c.x2);
        EXPECT_FLOAT_EQ(row(1).y2, c.y2);
        EXPECT_FLOAT_EQ(row(2).yc, c.textheight);
        EXPECT_FLOAT_EQ(core.DWG1.blocks[1].labelx, c.basex);
        EXPECT_FLOAT_EQ(core.DWG1.blocks[1].blockvalues[0], c.refx);
        EXPECT_FLOAT_EQ(row(3).x1, 50);
        const auto m = drawnentities();
        // The drawn field serves as a yes or no: when it is not zero, entity 1 must appear exactly
        // once. Entity 3 lies outside the range and must never appear.
        EXPECT_EQ(std::count(m.begin(), m.end(), 1) == 1, c.drawn != 0);  // the line is drawn once
        EXPECT_EQ(std::count(m.begin(), m.end(), 3), 0);
    }
}

TEST_F(Blocks, BlockAxisAndPointHelpers) {
    block(1, 0, 0, "A", 1, 1);
    core.DWG1.blocks[1].blockvalues[0] = 1;
    core.DWG1.blocks[1].blockvalues[1] = 5;
    pth.currentblock = 1;
    // Takes the base point from the label, 1,1, and the reference point from the block values,
    // 1,5. The axis between them points straight up, hence a quarter turn. It runs before
    // scalepoint, which needs that base point.
    getblockaxis();
    EXPECT_FLOAT_EQ(pth.basepoint.x, 1);
    EXPECT_FLOAT_EQ(pth.blockrefpoint.y, 5);
    EXPECT_NEAR(pth.blockangle, kPi / 2, 1e-6);
    pth.expansionfactor = 3;
    float x = 2, y = 0;
    // With factor 3 about 1,1 the point 2,0 goes to 1 + 3 * 1 = 4 and 1 - 3 * 1 = -2, written back
    // into the arguments.
    scalepoint(x, y);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FLOAT_EQ(y, -2);
}

}  // namespace
}  // namespace cnc
