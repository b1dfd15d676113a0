/*
 * Checks the figures measurepath works out for one path: signed area, cut and marking length,
 * direction, box, moments and point counts. A test draws entities, gives them a path, puts the
 * entity to start from in core.NL, directly or through findpathfirst, and then calls measurepath.
 * The results are left in pth and core.itembox, so they must be read before the next call
 * overwrites them.
 */
#include <gtest/gtest.h>

#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class PathMeasure : public PathTest {};

TEST_F(PathMeasure, AreaLengthDirectionAndBox) {
    struct Case {
        const char* name;
        void (*draw)();
        // The area is signed, positive when counter-clockwise. In the open square the missing
        // fourth side still closes the area to 100 but adds nothing to the length, which is 30.
        double area, length;
        int16_t direction;
        // Smallest x, smallest y, largest x, largest y.
        float box[4];
    } cases[] = {
        {"ccw square", [] { looserectangle(0, 0, 10, 10); chain({1, 2, 3, 4}, 1, false); }, 100, 40, 1, {0, 0, 10, 10}},
        {"open square closes for area only",
         [] { looserectangle(0, 0, 10, 10); core.DWG1.NLS = 3; chain({1, 2, 3}, 1, false); }, 100, 30, 1, {0, 0, 10, 10}},
        {"cw square far out", [] { looserectangle(5000, 7000, 5010, 7010, false); chain({1, 2, 3, 4}, 1, false); }, -100, 40, -1, {5000, 7000, 5010, 7010}},
        {"ccw circle", [] { circle(0, 0, 5); chain({1}, 1, false); }, 25 * kPi, 10 * kPi, 1, {-5, -5, 5, 5}},
        {"cw circle", [] { circle(0, 0, 5, -2); chain({1}, 1, false); }, -25 * kPi, 10 * kPi, -1, {-5, -5, 5, 5}},
        {"half arcs", [] { arc(2, 5, 0, -5, 0, 0, 0); arc(2, -5, 0, 5, 0, 0, 0); chain({1, 2}, 1, false); }, 25 * kPi, 10 * kPi, 1, {-5, -5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        c.draw();
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        findpathfirst();
        measurepath();
        EXPECT_NEAR(pth.patharea, c.area, 1e-3);
        EXPECT_NEAR(pth.pathcutlength, c.length, 1e-3);
        EXPECT_EQ(pth.pathdirection, c.direction);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(core.itembox[k], c.box[k], 1e-3);
    }
}

// Moments of a square from (2, 3) to (6, 7): the centre of area is minus momentx and momenty
// over the area, in drawing coordinates.
TEST_F(PathMeasure, MomentsGiveTheCentreOfArea) {
    looserectangle(2, 3, 6, 7);
    chain({1, 2, 3, 4}, 1, false);
    core.NL = 1;
    measurepath();
    // The area is 4 x 4 = 16 and the centre (4, 5), so momentx is -64 and momenty 80; only the
    // first needs its sign turned.
    EXPECT_NEAR(-pth.momentx / pth.patharea, 4, 1e-4);
    EXPECT_NEAR(pth.momenty / pth.patharea, 5, 1e-4);
}

// Two squares of a common-cut nest share the edge x = 10: square 2's copy of it (entity 8)
// names square 1's (entity 2) as its partner.
TEST_F(PathMeasure, SharedEdgeCountsWithTheLowerPathWhilePlotting) {
    struct Case {
        const char* name;
        int16_t nest, common, plotting, partner;
        double length2;  // cut length of square 2
    } cases[] = {
        {"plotting a common-cut nest", 1, 1, 1, 2, 30},
        {"not while plotting", 1, 1, 0, 2, 40},
        {"not outside common cutting", 1, 0, 1, 2, 40},
        {"not outside the nesting program", 0, 1, 1, 2, 40},
        {"partner of a higher path", 1, 1, 1, 10, 40},
        {"no partner", 1, 1, 1, -1, 40},
        {"partner past the table", 1, 1, 1, 32000, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        looserectangle(0, 0, 10, 10);      // 1..4, path 1
        looserectangle(10, 0, 20, 10, false);  // 5..8, path 2; 5 runs up x = 10
        chain({1, 2, 3, 4}, 1, false);
        chain({5, 6, 7, 8}, 2, false);
        looserectangle(30, 0, 40, 10);     // 9..12, path 3
        chain({9, 10, 11, 12}, 3, false);
        core.DWG1.pathcount = 3;
        // Partner 2 lies on path 1, below path 2, so this edge is left out and 40 - 10 = 30
        // remains. Partner 10 lies on the higher path 3, and -1 and 32000 name no entity in the
        // table, so the edge counts.
        row(5).commonpartner = c.partner;
        row(2).commonpartner = 5;  // the lower path keeps its edge
        core.nestmode = c.nest;
        nest.commoncut = c.common;
        gfx.ncplotstate = c.plotting;
        core.NL = 1;
        measurepath();
        EXPECT_NEAR(pth.pathcutlength, 40, 1e-4);
        core.NL = 5;
        measurepath();
        EXPECT_NEAR(pth.pathcutlength, c.length2, 1e-4);
        EXPECT_NEAR(std::fabs(pth.patharea), 100, 1e-3);  // the gap closes for the area
        EXPECT_NEAR(core.itembox[0], 10, 1e-4);
        EXPECT_NEAR(core.itembox[2], 20, 1e-4);
    }
    // The last case leaves all three switches at 1; they are cleared so that they do not outlast
    // this test.
    core.nestmode = nest.commoncut = gfx.ncplotstate = 0;
}

TEST_F(PathMeasure, PlateLayerAddsNoLength) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, false);
    row(1).layer = "PLATE";
    // Just one of the two spellings counts as the plate layer: 40 - 10 = 30, where a match that
    // ignored case would give 20. The area still uses every side.
    row(2).layer = "plate";
    core.NL = 1;
    measurepath();
    EXPECT_NEAR(pth.pathcutlength, 30, 1e-4);
    EXPECT_NEAR(pth.patharea, 100, 1e-3);
}

TEST_F(PathMeasure, MarkingStrokesAreMeasuredWithoutLinks) {
    nc.processcount = 1;
    nc.processclass[1] = 1;
    line(0, 0, 10, 0), line(0, 5, 4, 5), line(50, 50, 51, 50);
    for (int i : {1, 2}) row(i).path = 1;
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].process = 1;
    core.NL = 1;
    measurepath();
    EXPECT_EQ(pth.markpath, 1);
    // 10 + 4: the third line has no path and is passed over. core.NL ends on 2, the path's last
    // stroke.
    EXPECT_NEAR(pth.pathmarklength, 14, 1e-5);
    EXPECT_EQ(pth.pathcutlength, 0);
    EXPECT_EQ(pth.patharea, 0);
    EXPECT_EQ(core.NL, 2);
}

TEST_F(PathMeasure, PointsAndTextPointsAreCounted) {
    add(0, 1, 1, 0, 0), add(0, 2, 2, 0, 0), add(0, 3, 3, 0, 0);
    // Class 6 turns this point into a text point, counted apart from the other two.
    row(3).processclass = 6;
    chain({1, 2, 3}, 1, false);
    core.NL = 1;
    measurepath();
    EXPECT_EQ(pth.pathpointcount, 2);
    EXPECT_EQ(pth.pathtextcount, 1);
}

}  // namespace
}  // namespace cnc
