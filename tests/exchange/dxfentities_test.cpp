// DXF entity conversion: lines, points, circles, arcs, traces, texts, inserts and the layer rules.
#include <gtest/gtest.h>

#include <cmath>

#include "config/setup.h"
#include "exchange/dxf.h"
#include "nc/processtable.h"
#include "tests/exchange/dxftesthelp.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace cnc {
namespace {

using DxfEntityTest = DxfTest;

// Factor from degrees to radians, so 90 * degreesf is about 1.5708. It is rounded to float, and so
// are the sines and cosines taken from it, which is why angles and arc ends are compared through
// near() with a tolerance and not for equality.
constexpr float degreesf = 3.14159265358979f / 180;

// A whole circle shares kind 2 with the arcs, its two ends falling on one point. That point is the
// centre moved left by the radius: 10 - 5 = 5 in x, while y stays at 10.
TEST_F(DxfEntityTest, CircleStartsAndEndsAtItsLeftmostPoint) {
    ASSERT_EQ(read(entities(pairs({{0, "CIRCLE"}, {8, "HOLES"}, {10, "10"}, {20, "10"}, {40, "5"}}))), 0);
    ASSERT_EQ(core.DWG1.NLS, 1);
    const entityrecord& c = entity(1);
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.layer, "HOLES");
    EXPECT_FLOAT_EQ(c.x1, 5);
    EXPECT_FLOAT_EQ(c.y1, 10);
    EXPECT_FLOAT_EQ(c.x2, 5);
    EXPECT_FLOAT_EQ(c.y2, 10);
    EXPECT_FLOAT_EQ(c.xc, 10);
    EXPECT_FLOAT_EQ(c.yc, 10);
}

TEST_F(DxfEntityTest, LinesPointsAndInfiniteLines) {
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {8, "Cut"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"},
                                   {0, "POINT"}, {10, "7"}, {20, "8"},
                                   {0, "XLINE"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "1"}}))),
              0);
    // Rows count from 1 in the order of the file. The count is asserted first, because a failed
    // ASSERT leaves the test before rows that were not filled are looked at.
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(entity(1).kind, 1);
    EXPECT_EQ(entity(1).layer, "Cut");  // lines keep the layer as written
    EXPECT_FLOAT_EQ(entity(1).x2, 3);
    EXPECT_EQ(entity(2).kind, 0);
    EXPECT_FLOAT_EQ(entity(2).y1, 8);
    // The base lies at the origin and the direction is (0,1), so base plus direction puts the
    // second point at y = 1. The kind of -1 keeps the infinite line apart from a segment, which
    // has kind 1.
    EXPECT_EQ(entity(3).kind, -1);
    EXPECT_FLOAT_EQ(entity(3).y2, 1);
}

// The end angle is smaller than the start angle, so the sweep passes through zero: 20 degrees from
// -10 to 10, and not the 340 degrees the other way round. Both ends have x = 9.848; the sign of y,
// -1.736 at the start and 1.736 at the end, is what shows a swap.
TEST_F(DxfEntityTest, ArcAcrossZeroDegrees) {
    ASSERT_EQ(read(entities(pairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "350"}, {51, "10"}}))), 0);
    const entityrecord& a = entity(1);
    EXPECT_EQ(a.kind, 2);
    EXPECT_TRUE(near(a.x1, 10 * std::cos(-10 * degreesf)));
    EXPECT_TRUE(near(a.y1, 10 * std::sin(-10 * degreesf)));
    EXPECT_TRUE(near(a.x2, 10 * std::cos(10 * degreesf)));
    EXPECT_TRUE(near(a.y2, 10 * std::sin(10 * degreesf)));
}

TEST_F(DxfEntityTest, HugeArcBecomesALine) {
    // A radius of 3e7 mm is 30 km, the figure the message is looked up by. The two log checks
    // leave the characters between "30" and " km" open, so the number of decimals may change
    // without breaking them.
    ASSERT_EQ(read(entities(pairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "3e7"}, {50, "0"}, {51, "1"}}))), 0);
    EXPECT_TRUE(logged("Radius of entity = 30")) << log();
    EXPECT_TRUE(logged(" km. Convert to line")) << log();
    const entityrecord& a = entity(1);
    EXPECT_EQ(a.kind, 1);
    EXPECT_FLOAT_EQ(a.xc, 0);
    // The line joins the ends of the arc, from (3e7, 0) to the point one degree on. Floats of this
    // size are 2 apart, so the tolerances are given in whole units rather than left at the default
    // of near().
    EXPECT_TRUE(near(a.x1, 3e7f, 1));
    // 3e7 * sin(1 degree) is about 523572, the height of the far end of the chord.
    EXPECT_TRUE(near(a.y2, 3e7f * std::sin(degreesf), 10));
}

TEST_F(DxfEntityTest, ArcWithNegativeExtrusionIsMirrored) {
    // One string serves both reads below, so any difference between their results comes from the
    // option alone. The arc runs from (15,0) to (10,5) about (10,0).
    const std::string arc = entities(pairs({{0, "ARC"}, {10, "10"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "90"},
                                            {210, "0"}, {220, "0"}, {230, "-1"}}));
    // The option is consulted during the read, so it has to be set before it.
    exch.extrusionflip = 1;
    ASSERT_EQ(read(arc), 0);
    const entityrecord& a = entity(1);
    // The mirror image of the quarter from (15,0) to (10,5), still counter-clockwise.
    EXPECT_EQ(a.kind, 2);
    // Negating x takes the centre to -10, the start (15,0) to (-15,0) and the end (10,5) to
    // (-10,5). A mirrored arc runs the other way round, so the ends change places to keep kind 2
    // true: the row starts at (-10,5) and ends at (-15,0).
    EXPECT_FLOAT_EQ(a.xc, -10);
    EXPECT_TRUE(near(a.x1, -10));
    EXPECT_TRUE(near(a.y1, 5));
    EXPECT_TRUE(near(a.x2, -15));
    EXPECT_TRUE(near(a.y2, 0));

    // Without the option the extrusion is ignored.
    exch.extrusionflip = 0;
    // This read replaces the drawing of the first one: the arc stands in row 1 again, now with its
    // centre at 10 and its start at 10 + 5 = 15.
    ASSERT_EQ(read(arc), 0);
    EXPECT_FLOAT_EQ(entity(1).xc, 10);
    EXPECT_TRUE(near(entity(1).x1, 15));
}

TEST_F(DxfEntityTest, TraceOutlinesItsCorners) {
    // The corners are joined in the order of their groups, 10, 11, 12, 13 and back to 10. The
    // SOLID gives four different corners; the TRACE repeats (4,3), which would make a side of no
    // length between its third and fourth corners.
    ASSERT_EQ(read(entities(pairs({{0, "SOLID"}, {8, "Fill"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "4"}, {22, "3"},
                                   {13, "0"}, {23, "3"},
                                   {0, "TRACE"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "4"}, {22, "3"},
                                   {13, "4"}, {23, "3"}}))),
              0);
    // Four sides, then three when the third and fourth corners coincide.
    ASSERT_EQ(core.DWG1.NLS, 7);
    EXPECT_EQ(entity(1).layer, "Fill");
    // Row 4 is the closing side of the SOLID, from its last corner (0,3) down to (0,0).
    EXPECT_FLOAT_EQ(entity(4).x1, 0);
    EXPECT_FLOAT_EQ(entity(4).y1, 3);
    EXPECT_FLOAT_EQ(entity(4).y2, 0);
    // Row 7 closes the TRACE. With the repeated corner left out, its sides are (0,0)-(4,0),
    // (4,0)-(4,3) and (4,3)-(0,0), so the last one starts at (4,3) and returns to x = 0.
    EXPECT_FLOAT_EQ(entity(7).x1, 4);
    EXPECT_FLOAT_EQ(entity(7).y1, 3);
    EXPECT_FLOAT_EQ(entity(7).x2, 0);
}

TEST_F(DxfEntityTest, TextFormatCodesAndHeights) {
    // The format code runs from the backslash to the semicolon and is dropped with it, leaving
    // "Hello". Blanks around a text go too, which turns "  bare  " into "bare" and leaves nothing
    // of the third one. The POINT at the end shows that reading goes on after a text that is
    // skipped.
    ASSERT_EQ(read(entities(pairs({{0, "TEXT"}, {8, "note"}, {10, "1"}, {20, "2"}, {1, "\\fArial|b0;Hello"}, {50, "90"},
                                   {0, "TEXT"}, {10, "0"}, {20, "0"}, {1, "  bare  "},
                                   {0, "TEXT"}, {10, "0"}, {20, "0"}, {1, "   "},
                                   {0, "TEXT"}, {20, "0"}, {1, "no insertion point"},
                                   {0, "POINT"}, {10, "9"}, {20, "9"}}))),
              0);
    ASSERT_EQ(core.DWG1.NLS, 3);  // the blank text and the one without a group 10 are skipped
    EXPECT_EQ(entity(1).kind, 3);
    EXPECT_EQ(entity(1).text, "Hello");
    EXPECT_EQ(entity(1).layer, "NOTE");  // texts take the layer in upper case
    // The 90 degrees of group 50 come back in radians.
    EXPECT_TRUE(near(entity(1).xc, core.halfpi));
    EXPECT_EQ(entity(2).text, "bare");
    EXPECT_FLOAT_EQ(entity(2).yc, 30);  // no height: the default
    EXPECT_EQ(entity(3).kind, 0);
}

TEST_F(DxfEntityTest, MtextSplitsAtParagraphs) {
    // The doubled backslash is C++ spelling; the file holds \P, the MTEXT code for a new
    // paragraph. Each paragraph becomes a text row of its own.
    ASSERT_EQ(read(entities(pairs({{0, "MTEXT"}, {10, "5"}, {20, "50"}, {40, "10"}, {1, "abc\\Pdef"}}))), 0);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(entity(1).text, "abc");
    EXPECT_EQ(entity(2).text, "def");
    EXPECT_FLOAT_EQ(entity(1).y1, 50);
    // Paragraphs are set 4/3 of the text height apart, going down: a height of 10 gives 13.33, so
    // the second text stands at 50 - 13.33 = 36.67. Its x is that of the insertion point, like the
    // first.
    EXPECT_TRUE(near(entity(2).y1, 50 - 40.0f / 3));
    EXPECT_FLOAT_EQ(entity(2).x1, 5);
}

TEST_F(DxfEntityTest, TextWithNegativeExtrusion) {
    exch.extrusionflip = 1;
    // Group 230 alone is enough to bring about the flip here, without groups 210 and 220. The
    // insertion point goes from x = 5 to -5, and the angle of 30 degrees is turned round to 360 -
    // 30 = 330, which keeps it positive.
    ASSERT_EQ(read(entities(pairs({{0, "TEXT"}, {10, "5"}, {20, "1"}, {50, "30"}, {1, "A"}, {230, "-1"}}))), 0);
    EXPECT_FLOAT_EQ(entity(1).x1, -5);
    EXPECT_TRUE(near(entity(1).xc, core.twopi - 30 * degreesf));
}

// A BLOCKS section with one block, HOOK, holding an arc, a line and a text. The block's own
// entities take rows 1 to 3 of the drawing, so the copies made by a following INSERT start at row
// 4, in the same order. The base is used for both x and y, so "10" means (10,10).
std::string blockwitharc(const std::string& base = "0") {
    return pairs({{0, "SECTION"}, {2, "BLOCKS"},
                  {0, "BLOCK"}, {2, "HOOK"}, {10, base}, {20, base},
                  {0, "ARC"}, {8, "ARCS"}, {10, "10"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "90"},
                  {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                  {0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "2"}, {50, "10"}, {1, "T"},
                  {0, "ENDBLK"}, {0, "ENDSEC"}});
}

TEST_F(DxfEntityTest, InsertMirroredInXTurnsArcsClockwise) {
    ASSERT_EQ(read(blockwitharc() + entities(pairs({{0, "INSERT"}, {8, "PART"}, {2, "HOOK"}, {10, "100"}, {20, "0"},
                                                    {41, "-1"}, {42, "1"}}))),
              0)
        << log();
    ASSERT_EQ(core.DWG1.NLS, 6);
    // Scaling x by -1 and inserting at 100 maps x to 100 - x. The arc's centre 10 goes to 90, its
    // start (15,0) to (85,0) and its end (10,5) to (90,5). The ends keep their order here, so the
    // change of direction is carried by the kind, -2 for clockwise; the extrusion flip swaps the
    // ends and keeps kind 2 instead.
    const entityrecord& a = entity(4);
    EXPECT_EQ(a.kind, -2);
    EXPECT_FLOAT_EQ(a.xc, 90);
    EXPECT_TRUE(near(a.x1, 85));
    EXPECT_TRUE(near(a.y1, 0));
    EXPECT_TRUE(near(a.x2, 90));
    EXPECT_TRUE(near(a.y2, 5));
    EXPECT_EQ(a.layer, "PART");  // copies take the INSERT's layer
    // The block's line ends at x = 1, which becomes 100 - 1 = 99.
    EXPECT_FLOAT_EQ(entity(5).x2, 99);
    EXPECT_EQ(entity(6).kind, 3);
    EXPECT_EQ(entity(6).text, "T");
}

TEST_F(DxfEntityTest, InsertScalesRotatesAndTakesTheBasePoint) {
    ASSERT_EQ(read(blockwitharc("10") + entities(pairs({{0, "INSERT"}, {2, "HOOK"}, {10, "0"}, {20, "0"}, {41, "2"},
                                                        {42, "2"}, {50, "90"}}))),
              0)
        << log();
    // The block's base point (10,10) lands on the insertion point.
    const entityrecord& a = entity(4);
    EXPECT_EQ(a.kind, 2);
    // The order of the steps matters: base point, scale, rotation, then insertion. The centre
    // (10,0) less the base (10,10) is (0,-10), doubled (0,-20), and a quarter turn makes that
    // (20,0). Rotating before the base is taken off would land elsewhere. A float cosine of 90
    // degrees is not exactly 0, hence the tolerance.
    EXPECT_TRUE(near(a.xc, 20, 1e-3f));
    EXPECT_TRUE(near(a.yc, 0, 1e-3f));
    const entityrecord& t = entity(6);
    // The rotation of the INSERT is added to the text's own angle: 90 + 10 = 100 degrees.
    EXPECT_TRUE(near(t.xc, (90 + 10) * degreesf));
    EXPECT_FLOAT_EQ(t.yc, 2);
}

TEST_F(DxfEntityTest, InsertPrefersTheExactBlockName) {
    // BOLT10 stands ahead of BOLT1 on purpose: a search for any name containing "BOLT1" would stop
    // at BOLT10. Each block holds a single point whose x, 10 or 1, tells which block a copy came
    // from. The blocks fill rows 1 and 2, the copies rows 3 and 4.
    const std::string s = pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                 {0, "BLOCK"}, {2, "BOLT10"}, {10, "0"}, {20, "0"},
                                 {0, "POINT"}, {10, "10"}, {20, "0"}, {0, "ENDBLK"},
                                 {0, "BLOCK"}, {2, "BOLT1"}, {10, "0"}, {20, "0"},
                                 {0, "POINT"}, {10, "1"}, {20, "0"}, {0, "ENDBLK"},
                                 {0, "ENDSEC"}}) +
                          entities(pairs({{0, "INSERT"}, {2, "BOLT1"}, {10, "0"}, {20, "5"},
                                          {0, "INSERT"}, {2, "BOLT"}, {10, "0"}, {20, "7"}}));
    ASSERT_EQ(read(s), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(entity(3).x1, 1);
    EXPECT_FLOAT_EQ(entity(4).x1, 10);  // no exact name: the first block holding it
}

TEST_F(DxfEntityTest, InsertOfAnUnknownBlockIsSkipped) {
    const std::string s = blockwitharc() + entities(pairs({{0, "INSERT"}, {2, "WHEEL"}, {10, "0"}, {20, "0"},
                                                           {0, "POINT"}, {10, "1"}, {20, "1"}}));
    // An INSERT naming an unknown block is logged and passed over, and the read still returns 0.
    // The second log check makes sure that it is not reported as a failed copy as well.
    EXPECT_EQ(read(s), 0) << log();
    EXPECT_TRUE(logged("Block.. WHEEL not found")) << log();
    EXPECT_FALSE(logged("Error in adding block")) << log();
    // Three rows of the block HOOK and the POINT make four.
    EXPECT_EQ(core.DWG1.NLS, 4);  // the POINT after it is read
}

TEST_F(DxfEntityTest, BlockNamesMatchExactlyBeforeAnyPartName) {
    ASSERT_EQ(read(drawingfixture("blocknames.dxf")), 0) << log();
    // Two block rows, then "11x17" (the block 11X17, not "FG-11x17 Border") and "Border".
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(entity(3).x2, 10);
    EXPECT_FLOAT_EQ(entity(3).y1, 100);
    EXPECT_FLOAT_EQ(entity(4).x2, 432);  // only a name inside another's stands in, and says so
    EXPECT_TRUE(logged("Block.. Border not found. Using block FG-11x17 Border")) << log();
    // The exact match disregards case, since "11x17" finds 11X17. A match of that sort is silent;
    // the message belongs to the case where another block stands in.
    EXPECT_FALSE(logged("Block.. 11x17")) << log();
}

TEST_F(DxfEntityTest, BlockOfNothingDrawableAddsNothing) {
    ASSERT_EQ(read(drawingfixture("blockwithoutoutline.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);  // the LINE after the INSERT
    EXPECT_FLOAT_EQ(entity(1).x2, 50);
    // An empty block is found, unlike an unknown one, so the message gives a count of 0 and does
    // not say "not found". The read carries on to the next entity.
    EXPECT_TRUE(logged("0 entities in block LOGO")) << log();
}

TEST_F(DxfEntityTest, MultipleInsertPlacesEveryCopy) {
    ASSERT_EQ(read(drawingfixture("minsert.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 7);  // the block's circle and six copies
    // Three columns 20 apart and two rows 30 apart, turned a quarter about the insertion point.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            // Copies are laid down column by column within a row, after the block's circle in row
            // 1. Row 1, column 2 is thus entity 2 + 3 + 2 = 7.
            const entityrecord& e = entity(2 + row * 3 + column);
            SCOPED_TRACE(inttext(row) + "," + inttext(column));
            EXPECT_EQ(e.kind, 2);
            // The quarter turn applies to the grid too: the column step of 20 along X now runs
            // along Y, and the row step of 30 along Y runs towards negative X. Entity 7 is
            // expected at (100 - 30, 20 * 2) = (70, 40).
            EXPECT_TRUE(near(e.xc, 100.0f - 30 * row, 1e-3f));
            EXPECT_TRUE(near(e.yc, 20.0f * column, 1e-3f));
        }
}

// Every end point of entities first..last on the ellipse of centre (50, 50) and half axes 20 in
// X and 10 in Y.
void expectonellipse(int first, int last) {
    for (int i = first; i <= last; ++i) {
        const entityrecord& e = core.DWG1.entities[i];
        for (const vector2 p : {vector2{e.x1, e.y1}, vector2{e.x2, e.y2}}) {
            // Dividing by the half axes turns the ellipse into the unit circle: (70,50) gives u =
            // 1, v = 0, and (50,60) gives u = 0, v = 1. The bound of 2e-3 on the sum of squares
            // allows about 0.02 along X at the first of these. What lies between the ends is not
            // covered, so callers check the drawn length as well.
            const float u = (p.x - 50) / 20, v = (p.y - 50) / 10;
            EXPECT_NEAR(u * u + v * v, 1, 2e-3) << "entity " << i << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(DxfEntityTest, UnevenlyScaledCirclesAndArcsBecomeEllipses) {
    // Half axes 20 and 10: a whole ellipse, 96.88 round, and a quarter of it.
    constexpr double perimeter = 96.8845;
    ASSERT_EQ(read(drawingfixture("unevenscale.dxf")), 0) << log();
    ASSERT_GT(core.DWG1.NLS, 3);
    // Rows 1 and 2 are left out as the block's own. The length should be one whole ellipse and a
    // quarter of another, 96.8845 * 1.25 = 121.11; a piece lost or drawn twice shows here even
    // though all end points lie on the curve.
    EXPECT_NEAR(drawnlength(3, core.DWG1.NLS), perimeter * 1.25, 0.05);
    expectonellipse(3, core.DWG1.NLS);

    // Mirrored in X, stretched in Y and turned a quarter: the block's first quadrant lands in
    // the lower left one, between (50, 40) and (30, 50).
    resetprogramstate();
    // The arc runs from (10,0) to (0,10). The scales -1 and 2 give (-10,0) and (0,20), the quarter
    // turn (0,-10) and (-20,0), and the insertion point (50,40) and (30,50). The long axis turns
    // from Y to X, so this is the same ellipse that expectonellipse() knows.
    ASSERT_EQ(read(pairs({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "QUARTER"}, {10, "0"}, {20, "0"},
                          {0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"},
                          {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                   entities(pairs({{0, "INSERT"}, {2, "QUARTER"}, {10, "50"}, {20, "50"}, {41, "-1"}, {42, "2"},
                                   {50, "90"}}))),
              0)
        << log();
    ASSERT_GT(core.DWG1.NLS, 1);
    EXPECT_NEAR(drawnlength(2, core.DWG1.NLS), perimeter / 4, 0.02);
    expectonellipse(2, core.DWG1.NLS);
    // Length and ellipse would also fit a quarter drawn in another quadrant. These bounds pin the
    // lower left one, with 0.01 to spare for rounding at the points that lie on its edges.
    for (int i = 2; i <= core.DWG1.NLS; ++i) {
        EXPECT_LE(entity(i).x1, 50.01f);
        EXPECT_LE(entity(i).y1, 50.01f);
    }
}

TEST_F(DxfEntityTest, CirclesOfNoSizeAreDropped) {
    ASSERT_EQ(read(drawingfixture("tinycircles.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_FLOAT_EQ(entity(1).xc, 30);
    // Dropped entities are reported with their number, so a drawing with fewer rows than the file
    // has entities can be explained from the log.
    EXPECT_TRUE(logged(" 2 arcs and circles too small to keep")) << log();
}

TEST_F(DxfEntityTest, MtextJoinsItsChunksBeforeTheParagraphs) {
    // DXF breaks a long MTEXT into pieces, group 3 for the earlier ones and group 1 for the last.
    // A break may fall inside a word, so the pieces have to be joined before the text is split
    // into paragraphs; otherwise one paragraph would end up as several rows.
    ASSERT_EQ(read(drawingfixture("mtextchunks.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(entity(1).text, "WELD ALL AROUND, GRIND FLUSH");
    EXPECT_EQ(entity(2).text, "SEE SHEET 2");
}

TEST_F(DxfEntityTest, MarkingLayerFormsPathOne) {
    // The process tables count from 1. The cutting process, class 2, comes first, so taking simply
    // the first process would give 1 in place of the expected 2.
    nc.processcount = 2;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processname[2] = "SCRIBE";
    nc.processclass[2] = 1;
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "LINE"}, {8, "MARK"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "1"},
                                   {0, "LWPOLYLINE"}, {8, "MARK"}, {90, "2"}, {10, "0"}, {20, "2"}, {10, "1"}, {20, "2"}}))),
              0);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    // This is the index in the process table, not the class: SCRIBE is process 2 and has class 1.
    EXPECT_EQ(core.DWG1.paths[1].process, 2);  // the first marking-class process
    // A path of 0 means that the row belongs to none. The line on CUT stays outside, while the
    // MARK line and the single segment of the two-vertex polyline share path 1.
    EXPECT_EQ(entity(1).path, 0);
    EXPECT_EQ(entity(2).path, 1);
    EXPECT_EQ(entity(3).path, 1);
}

TEST_F(DxfEntityTest, EntityColoursNameTheLayers) {
    settings.dxfcolours = 1;
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {8, "CUT"}, {62, "3"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "TEXT"}, {62, "5"}, {10, "0"}, {20, "0"}, {1, "X"},
                                   {0, "LINE"}, {8, "CUT"}, {62, "256"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}))),
              0);
    // The colour number of group 62 is appended to LAYER, or to TEXT for a text, and the result
    // replaces the layer in the file: CUT with colour 3 becomes LAYER3. Colour 256 is DXF's code
    // for "by layer" and names no colour, so CUT stays.
    EXPECT_EQ(entity(1).layer, "LAYER3");
    EXPECT_EQ(entity(2).layer, "TEXT5");
    EXPECT_EQ(entity(3).layer, "CUT");  // by layer
}

TEST_F(DxfEntityTest, TextOnACuttingLayerLosesItsLayer) {
    nc.processcount = 2;
    nc.processname[1] = "PLASMA";
    nc.processclass[1] = 2;
    nc.processname[2] = "LETTER";
    nc.processclass[2] = 6;
    nc.dxflayercount = 2;
    // The second value is the process the layer leads to: CUT goes to PLASMA of class 2, TXT to
    // LETTER of class 6. The entry CUT also takes in the longer layer name CUTTING.
    nc.dxflayertable[1] = {"CUT", 1, 0, 0};
    nc.dxflayertable[2] = {"TXT", 2, 0, 0};
    ASSERT_EQ(read(entities(pairs({{0, "TEXT"}, {8, "CUTTING"}, {10, "0"}, {20, "0"}, {1, "A"},
                                   {0, "TEXT"}, {8, "TXT"}, {10, "0"}, {20, "0"}, {1, "B"},
                                   {0, "TEXT"}, {8, "OTHER"}, {10, "0"}, {20, "0"}, {1, "C"}}))),
              0);
    // The text itself is kept; it loses the layer that would have sent it to a line process. TXT
    // leads to a process fit for texts, and OTHER is not in the table, so both keep their names.
    EXPECT_EQ(entity(1).layer, "");
    EXPECT_TRUE(logged("CUTTING Illegal line process used for text entity.  Ignored")) << log();
    EXPECT_EQ(entity(2).layer, "TXT");
    EXPECT_EQ(entity(3).layer, "OTHER");
}

TEST_F(DxfEntityTest, WeldLayersCarryTheirBevel) {
    settings.weldprepmode = 1;
    nc.dxflayercount = 2;
    // The third value is the bevel of the layer. BEVEL has 30, PLAIN is listed with 0, and the
    // layer NONE, used below, is missing from the table.
    nc.dxflayertable[1] = {"BEVEL", 1, 30, 0};
    nc.dxflayertable[2] = {"PLAIN", 1, 0, 0};
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {8, "BEVEL"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "LINE"}, {8, "PLAIN"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "LINE"}, {8, "NONE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}))),
              0);
    EXPECT_EQ(entity(1).weldjoint.ImpOpt, 4);
    // The 30 of the table comes back with its sign turned.
    EXPECT_FLOAT_EQ(entity(1).weldjoint.a3, -30);
    EXPECT_FLOAT_EQ(entity(1).weldjoint.d, 90);
    EXPECT_EQ(entity(2).weldjoint.ImpOpt, 0);
    EXPECT_FLOAT_EQ(entity(2).weldjoint.d, 90);
    // A listed layer without a bevel still gets 90, as PLAIN does above; a layer outside the table
    // leaves the joint at 0. That is what separates the two cases.
    EXPECT_FLOAT_EQ(entity(3).weldjoint.d, 0);
}

TEST_F(DxfEntityTest, LineWithoutGroupTenStopsTheRead) {
    // The read returns 1 at the faulty LINE and the second POINT is not reached, but the row read
    // before it stays. A TEXT without group 10 is merely skipped, and a value that is no number
    // costs just its own entity.
    EXPECT_EQ(read(entities(pairs({{0, "POINT"}, {10, "1"}, {20, "1"},
                                   {0, "LINE"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "POINT"}, {10, "2"}, {20, "2"}}))),
              1);
    EXPECT_EQ(core.DWG1.NLS, 1);
}

// A plate of four lines, 100 x 50, ahead of the entity under test: 52 lines of the file, so the
// entity after it is the fifth and its name stands on line 54.
std::string plateoutline() {
    return pairs({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "100"}, {21, "0"},
                  {0, "LINE"}, {8, "0"}, {10, "100"}, {20, "0"}, {11, "100"}, {21, "50"},
                  {0, "LINE"}, {8, "0"}, {10, "100"}, {20, "50"}, {11, "0"}, {21, "50"},
                  {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "50"}, {11, "0"}, {21, "0"}});
}

// A number that is no number (or one no coordinate can hold) would read as 0 or become INF:
// the entity is refused whole and named with the value, the rest of the drawing is read, and
// the load counts the refusal as a problem of the part.
TEST_F(DxfEntityTest, NumbersThatAreNoNumbersRefuseTheirEntity) {
    const struct {
        const char* what;
        std::string entity;
        // Goes into the import scale before the read. It is 1 except in the last case, where 3e37
        // fits a float by itself but 3e37 * 25.4 = 7.6e38 is above the float limit of about
        // 3.4e38. The message still quotes the value as written in the file.
        float scale;
        const char* says;
    } cases[] = {
        {"circle centre nan", pairs({{0, "CIRCLE"}, {8, "0"}, {10, "nan"}, {20, "25"}, {40, "5"}}), 1,
         "Entity  5 refused: nan is not a number (CIRCLE at line 54)"},
        {"line from inf to inf", pairs({{0, "LINE"}, {8, "0"}, {10, "inf"}, {20, "10"}, {11, "inf"}, {21, "20"}}), 1,
         "Entity  5 refused: inf is not a number (LINE at line 54)"},
        {"line end 1e300", pairs({{0, "LINE"}, {8, "0"}, {10, "20"}, {20, "10"}, {11, "1e300"}, {21, "20"}}), 1,
         "Entity  5 refused: 1e300 is not a number (LINE at line 54)"},
        {"beyond every range", pairs({{0, "POINT"}, {8, "0"}, {10, "-1e400"}, {20, "1"}}), 1,
         "Entity  5 refused: -1e400 is not a number (POINT at line 54)"},
        {"another system's NaN as radius", pairs({{0, "ARC"}, {8, "0"}, {10, "50"}, {20, "25"}, {40, "1.#QNAN"},
                                                  {50, "0"}, {51, "90"}}), 1,
         "Entity  5 refused: 1.#QNAN is not a number (ARC at line 54)"},
        {"a polyline vertex", pairs({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {10, "10"}, {20, "10"},
                                     {10, "-nan"}, {20, "10"}, {10, "20"}, {20, "20"}}), 1,
         "Entity  5 refused: -nan is not a number (LWPOLYLINE at line 54)"},
        {"an insertion point", pairs({{0, "INSERT"}, {8, "0"}, {2, "HOLE"}, {10, "INF"}, {20, "0"}}), 1,
         "Entity  5 refused: INF is not a number (INSERT at line 54)"},
        {"an insertion scale", pairs({{0, "INSERT"}, {8, "0"}, {2, "HOLE"}, {10, "0"}, {20, "0"}, {41, "1e300"}}), 1,
         "Entity  5 refused: 1e300 is not a number (INSERT at line 54)"},
        {"a text height", pairs({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "1e39"}, {1, "A"}}), 1,
         "Entity  5 refused: 1e39 is not a number (TEXT at line 54)"},
        {"a coordinate the inch factor takes beyond the fields",
         pairs({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "3e37"}, {21, "0"}}), 25.4f,
         "Entity  5 refused: 3e37 is not a number (LINE at line 54)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of problems must be exactly 1 and the log is searched for a message, so both
        // have to be cleared for each case. The scale is set after the resets so that they cannot
        // undo it.
        resetprogramstate();
        headlessui().reset();
        exch.dxfscale = c.scale;
        // A point follows the refused entity to show that reading continues. A failed ASSERT ends
        // the whole test, so the cases after it would not run.
        ASSERT_EQ(read(entities(plateoutline() + c.entity + pairs({{0, "POINT"}, {8, "0"}, {10, "7"}, {20, "8"}}))), 0) << log();
        EXPECT_TRUE(logged(c.says)) << log();
        EXPECT_EQ(core.partproblems, 1);
        // The plate and the point after the refused entity; nothing of the refused one.
        ASSERT_EQ(core.DWG1.NLS, 5) << log();
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(entity(i).kind, 1) << i;
        EXPECT_EQ(entity(5).kind, 0);
        // The surviving point is scaled like the rest: 7, or 7 * 25.4 = 177.8 in the last case.
        EXPECT_FLOAT_EQ(entity(5).x1, 7 * c.scale);
    }
}

// An INSERT inside a block definition that names a block defined after it is placed once the
// section is read: one that would place its copies at 1e300 is refused all the same, and no
// row of the drawing holds a value that is no finite number.
TEST_F(DxfEntityTest, InsertInsideABlockBeyondTheFieldsIsRefused) {
    // SHEET names HOLE before HOLE is defined, so its inner INSERT has to wait. The value 1e300
    // fits a double but not a float, and would turn infinite in the fields of a row.
    const std::string s = pairs({{0, "SECTION"}, {2, "BLOCKS"},
                                 {0, "BLOCK"}, {2, "SHEET"}, {10, "0"}, {20, "0"},
                                 {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"},
                                 {0, "INSERT"}, {2, "HOLE"}, {10, "1e300"}, {20, "0"},
                                 {0, "ENDBLK"},
                                 {0, "BLOCK"}, {2, "HOLE"}, {10, "0"}, {20, "0"},
                                 {0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "2"},
                                 {0, "ENDBLK"}, {0, "ENDSEC"}}) +
                          entities(pairs({{0, "INSERT"}, {2, "SHEET"}, {10, "5"}, {20, "5"}}));
    ASSERT_EQ(read(s), 0) << log();
    EXPECT_TRUE(logged("refused: 1e300 is not a number (INSERT at line")) << log();
    EXPECT_EQ(core.partproblems, 1);
    // Looks at every row, the blocks' own as well as the copies, since an infinite value in a
    // block row would be passed on to whatever is copied from it.
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = entity(i);
        EXPECT_TRUE(std::isfinite(e.x1) && std::isfinite(e.y1) && std::isfinite(e.x2) && std::isfinite(e.y2) &&
                    std::isfinite(e.xc) && std::isfinite(e.yc))
            << i;
    }
}

// A POLYLINE vertex refused leaves the polyline as it stood: the next vertex goes on from the
// last one read, and the polyline still closes on its first.
TEST_F(DxfEntityTest, RefusedVertexLeavesThePolylineWhole) {
    ASSERT_EQ(read(entities(pairs({{0, "POLYLINE"}, {66, "1"}, {70, "1"},
                                   {0, "VERTEX"}, {10, "0"}, {20, "0"},
                                   {0, "VERTEX"}, {10, "10"}, {20, "0"},
                                   {0, "VERTEX"}, {10, "1e300"}, {20, "5"},
                                   {0, "VERTEX"}, {10, "10"}, {20, "10"},
                                   {0, "SEQEND"}}))),
              0)
        << log();
    EXPECT_TRUE(logged("Entity  4 refused: 1e300 is not a number (VERTEX at line 24)")) << log();
    // The vertices left are (0,0), (10,0) and (10,10). Row 2 bridges the gap from (10,0) to
    // (10,10), and row 3 closes the figure back to (0,0), because flag 1 in group 70 marks it as
    // closed.
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_FLOAT_EQ(entity(2).x1, 10);
    EXPECT_FLOAT_EQ(entity(2).y1, 0);
    EXPECT_FLOAT_EQ(entity(2).y2, 10);
    EXPECT_FLOAT_EQ(entity(3).x2, 0);
    EXPECT_FLOAT_EQ(entity(3).y2, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(entity(i).x1) && std::isfinite(entity(i).y2)) << i;
    }
}

// Words in numeric groups that hold no geometry are no reason to refuse: the subclass markers
// of group 100, and a polyline's own point.
TEST_F(DxfEntityTest, SubclassMarkersAreNoNumbersToRefuse) {
    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {100, "AcDbEntity"}, {8, "CUT"}, {100, "AcDbLine"}, {10, "1"}, {20, "2"},
                                   {11, "3"}, {21, "4"},
                                   {0, "POLYLINE"}, {10, "nan"}, {20, "nan"}, {70, "0"},
                                   {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "5"}, {20, "0"}, {0, "SEQEND"}}))),
              0)
        << log();
    // One row for the LINE and one for the side between the two vertices; with 0 in group 70 the
    // polyline is open and gets no closing side.
    EXPECT_EQ(core.DWG1.NLS, 2);
    EXPECT_FALSE(logged("refused")) << log();
    EXPECT_EQ(core.partproblems, 0);
}

// A row is handed out fresh, whatever was in it before: the rows of the previous read (texts,
// arcs, paths of the marking layer), and rows the arc fitter gave back within the same read.
TEST_F(DxfEntityTest, RowsTakenAgainLeaveNothingBehind) {
    // The first read fills its rows with what a plain line or point does not set: a text, an
    // angle, an arc's centre, and membership of the marking path. The second read takes the same
    // three rows for a line, a point and a text.
    settings.markinglayer = "MARK";
    ASSERT_EQ(read(entities(pairs({{0, "TEXT"}, {8, "MARK"}, {10, "1"}, {20, "2"}, {40, "3"}, {1, "OLD"},
                                   {0, "ARC"}, {8, "MARK"}, {10, "0"}, {20, "0"}, {40, "5"}, {50, "0"}, {51, "90"},
                                   {0, "TEXT"}, {8, "NOTE"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "45"}, {1, "OLD"}}))),
              0)
        << log();
    ASSERT_EQ(core.DWG1.NLS, 3);

    ASSERT_EQ(read(entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"},
                                   {0, "POINT"}, {8, "CUT"}, {10, "5"}, {20, "6"},
                                   {0, "TEXT"}, {8, "NEW"}, {10, "7"}, {20, "8"}, {40, "2"}, {1, "T"}}))),
              0)
        << log();
    ASSERT_EQ(core.DWG1.NLS, 3);
    // The expected rows start from a default record and set just what the entity gives. Comparing
    // whole records makes any field left from the earlier read fail, including fields that no
    // check here names.
    entityrecord line;
    line.kind = 1;
    line.layer = "CUT";
    line.x1 = 1;
    line.y1 = 2;
    line.x2 = 3;
    line.y2 = 4;
    EXPECT_EQ(entity(1), line);
    // The kind is left at its default, as 0 is the kind of a point. The second end stays at its
    // default as well, since a point fills the first end alone.
    entityrecord point;
    point.layer = "CUT";
    point.x1 = 5;
    point.y1 = 6;
    EXPECT_EQ(entity(2), point);
    entityrecord text;
    text.kind = 3;
    text.layer = "NEW";
    text.text = "T";
    text.x1 = 7;
    text.y1 = 8;
    text.yc = 2;
    EXPECT_EQ(entity(3), text);

    // The ellipse's short lines are fitted into fewer arcs; the rows they leave are taken next.
    ASSERT_EQ(read(entities(pairs({{0, "ELLIPSE"}, {8, "E"}, {10, "0"}, {20, "0"}, {11, "50"}, {21, "0"}, {40, "0.5"},
                                   {41, "0"}, {42, "6.283185307"},
                                   {0, "LINE"}, {8, "CUT"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"},
                                   {0, "POINT"}, {8, "CUT"}, {10, "5"}, {20, "6"}}))),
              0)
        << log();
    ASSERT_GE(core.DWG1.NLS, 3);
    // The number of arcs the fitter arrives at is not fixed here, so the two rows are counted from
    // the end. They land in rows that held short lines of the ellipse and must still equal a fresh
    // line and point.
    EXPECT_EQ(entity(core.DWG1.NLS - 1), line);
    EXPECT_EQ(entity(core.DWG1.NLS), point);
}

}  // namespace
}  // namespace cnc
