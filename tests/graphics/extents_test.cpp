// Entity extents (arcs by their quadrant points) and drawing one entity record.
#include "screenfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"

namespace cnc::testing {
namespace {

using ExtentsTest = ScreenTest;

// One table row: a name for the failure trace, the entity, and the expected box as minimum x,
// minimum y, maximum x, maximum y.
struct BoxCase {
    const char* name;
    entityrecord e;
    float box[4];
};

// An arc's box needs the quadrant points its sweep passes, not just its ends. From (0,-10)
// counter-clockwise to (-10,0) it passes (10,0) and (0,10), so the box is the whole circle's. Kind
// -2 sweeps clockwise.
TEST_F(ExtentsTest, EntityExtentsByKind) {
    entityrecord text;
    text.kind = 3;
    // The second point is set far away on purpose: it must not enter the box of a text.
    text.x1 = 5, text.y1 = 6, text.x2 = 50, text.y2 = 60;
    entityrecord point;
    point.kind = 0;
    point.x1 = -2, point.y1 = 3;
    // Ends 0.005 apart (below coarsetolerance): a full circle whatever its sweep.
    entityrecord nearfull = arc(10, 0, 10, 0.005f, 0, 0);
    const BoxCase cases[] = {
        {"line", line(1, 8, 4, 2), {1, 2, 4, 8}},
        {"quarter arc", arc(10, 0, 0, 10, 0, 0), {0, 0, 10, 10}},
        {"half arc counter-clockwise", arc(10, 0, -10, 0, 0, 0), {-10, 0, 10, 10}},
        {"half arc clockwise", arc(10, 0, -10, 0, 0, 0, -2), {-10, -10, 10, 0}},
        {"three-quarter arc across 0", arc(0, -10, -10, 0, 0, 0), {-10, -10, 10, 10}},
        {"clockwise arc across 0", arc(0, 10, 0, -10, 0, 0, -2), {0, -10, 10, 10}},
        {"near-full circle", nearfull, {-10, -10, 10, 10}},
        {"text at its insertion point", text, {5, 6, 5, 6}},
        {"point", point, {-2, 3, -2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.tempentity = c.e;
        // The entity is handed over in core.tempentity. Argument 0 starts the extents afresh, so
        // no box carries over from the previous case.
        plotentityrec(0);
        EXPECT_NEAR(core.extents[0], c.box[0], 1e-4);
        EXPECT_NEAR(core.extents[1], c.box[1], 1e-4);
        EXPECT_NEAR(core.extents[2], c.box[2], 1e-4);
        EXPECT_NEAR(core.extents[3], c.box[3], 1e-4);
    }
}

TEST_F(ExtentsTest, InfiniteLineChangesNothingAfterTheFirst) {
    core.tempentity = line(0, 0, 10, 10);
    plotentityrec(0);
    entityrecord xline;
    xline.kind = -1;
    xline.x1 = 500, xline.y1 = 500, xline.x2 = 1, xline.y2 = 0;
    core.tempentity = xline;
    // Argument 1 extends the existing extents. If the point 500,500 of the infinite line counted,
    // both maxima would grow from 10 to 500.
    plotentityrec(1);
    EXPECT_FLOAT_EQ(core.extents[2], 10);
    EXPECT_FLOAT_EQ(core.extents[3], 10);
}

TEST_F(ExtentsTest, DrawingExtentsAndSizes) {
    add(line(0, 0, 100, 0));
    // The centre is 100,25 and the radius 25, so the maximum x of 125 lies on neither end point.
    add(arc(100, 0, 100, 50, 100, 25));  // a semicircle bulging to X 125
    calcextents();
    EXPECT_NEAR(core.extents[2], 125, 1e-4);
    EXPECT_NEAR(core.DWG1.partwidth, 125, 1e-4);
    EXPECT_NEAR(core.DWG1.partheight, 50, 1e-4);
    windowtoextents();
    EXPECT_NEAR(core.viewwindow[2], 125, 1e-4);
    EXPECT_NEAR(core.viewwindow[3], 50, 1e-4);
}

TEST_F(ExtentsTest, EmptyDrawingKeepsTheExtentsAndZeroesTheSizes) {
    // Distinct values in the extents and a width of 9 make it visible which fields calcextents()
    // leaves alone and which it sets to zero.
    core.extents[0] = 1, core.extents[1] = 2, core.extents[2] = 3, core.extents[3] = 4;
    core.DWG1.partwidth = 9;
    calcextents();
    EXPECT_FLOAT_EQ(core.extents[0], 1);
    EXPECT_FLOAT_EQ(core.extents[3], 4);
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 0);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 0);
}

TEST_F(ExtentsTest, CopyRecordIsDrawnInSlot12WhenNoPenIsSet) {
    view(0, 0, 400, 280);
    canvas.reset();
    settings.pencolours[12] = 12;
    gfx.pennumber = 0;
    // The two records differ so the test can tell them apart: workentity is drawn, while
    // tempentity and the entx1 and enty1 registers must hold their old values afterwards.
    core.tempentity = line(1, 1, 2, 2);
    core.workentity = line(10, 10, 100, 10);
    core.entx1 = 7;
    core.enty1 = 8;
    plotentitycopy();
    EXPECT_EQ(gfx.pennumber, 12);
    EXPECT_FLOAT_EQ(core.tempentity.x2, 2);
    EXPECT_FLOAT_EQ(core.entx1, 7);
    EXPECT_FLOAT_EQ(core.enty1, 8);
    auto lines = calls(Op::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, paletteRGB(12));
    // The view maps one drawing unit to 2.5 canvas units, so x 10 and 100 become 25 and 250.
    EXPECT_DOUBLE_EQ(lines[0].a, 25);
    EXPECT_DOUBLE_EQ(lines[0].c, 250);
}

}  // namespace
}  // namespace cnc::testing
