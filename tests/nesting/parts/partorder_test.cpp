// Nesting order by size with and without the length priority, and the boxes of a placement's
// inner contours.
#include <gtest/gtest.h>

#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "../nestfixture.h"
#include "nesting/nesting.h"
#include "ncread/ncread.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"

namespace cnc {
namespace {

// Checks the order sortpartsbysize gives the parts, the boxes pathboxes finds for the inner
// contours of a placement, and a few small routines that reset or derive global values. The
// sorting tests need no geometry: sized writes box sizes straight into the part table, and order
// reads the resulting part numbers back. The path box test stores real contours, places them twice
// and looks at the paths in core.DWG1.
class Order : public PartStore {
protected:
    void sized(std::initializer_list<std::pair<float, float>> boxes) {
        // Counting restarts at 0, so each call replaces the previous set of parts. Rows above the
        // new count keep their old values.
        eng.partcount = 0;
        for (const auto& b : boxes) {
            const std::size_t p = static_cast<std::size_t>(++eng.partcount);
            nest.parttable.extlength[p] = b.first;
            nest.parttable.extwidth[p] = b.second;
        }
    }
    // Returns part numbers by rank: the first element is the part to be nested first.
    std::vector<int> order() {
        std::vector<int> v;
        for (int i = 1; i <= eng.partcount; ++i) v.push_back(nest.parttable.sortorder[static_cast<std::size_t>(i)]);
        return v;
    }
};

TEST_F(Order, LargestFirstAndLongThinPartsForwardWithLengthPriority) {
    // The areas are 100, 10000, 900 and 2500, hence the order 2, 4, 3, 1.
    sized({{10, 10}, {100, 100}, {30, 30}, {50, 50}});
    sortpartsbysize();
    EXPECT_EQ(order(), (std::vector<int>{2, 4, 3, 1}));
    // 100 x 100, 200 x 50 and 500 x 20 weigh alike without the priority; with it the strip
    // (aspect 25) weighs 15 times more and the aspect-4 part nothing more.
    sized({{100, 100}, {200, 50}, {500, 20}, {90, 90}});
    // The priority stays on for the sorts that follow in this test.
    nest.lengthpriority = 1;
    sortpartsbysize();
    EXPECT_EQ(order().front(), 3);
    EXPECT_EQ(order().back(), 4);
    // An aspect of exactly 5 gets no factor, 5.01 does.
    sized({{100, 20}, {101, 101}, {100.2f, 20}});
    // Part 3 covers 2004 and still ranks behind part 2 with 10201, so the factor just past an
    // aspect of 5 must stay below about 5.1.
    sortpartsbysize();
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
    sized({{40, 40}});
    sortpartsbysize();
    EXPECT_EQ(order(), std::vector<int>{1});
    eng.partcount = 0;
    // A value no sort of these parts would write, so that any change to the row shows.
    nest.parttable.sortorder[1] = 9;
    sortpartsbysize();
    EXPECT_EQ(nest.parttable.sortorder[1], 9) << "no parts: the order is left";
}

TEST_F(Order, PathBoxesCoverTheInnerContoursOfOnePlacement) {
    const int part = addpart({polygon({{0, 0}, {300, 0}, {300, 200}, {0, 200}}), polygon({{20, 20}, {20, 60}, {80, 60}, {80, 20}}, 0),
                              polygon({{150, 100}, {150, 180}, {250, 180}, {250, 100}}, 0)});
    drawingrecord& s = core.DWG2;
    // Each contour has four entities. The outer one carries its path number as it is, the inner
    // ones carry theirs negated.
    for (int i = 1; i <= 4; ++i) s.entities[i].path = 1;
    for (int i = 5; i <= 8; ++i) s.entities[i].path = -2;
    for (int i = 9; i <= 12; ++i) s.entities[i].path = -3;
    s.pathcount = 3;
    s.paths[1].pathkind = 2, s.paths[2].pathkind = 1, s.paths[3].pathkind = 3;
    nest.parttable.npaths[1] = 3, nest.parttable.firstpath[1] = 1;
    eng.pathingmode = 1;
    plate();
    for (const float x : {1000.0f, 2000.0f}) {
        trial(part, x, 500, 0, 0);
        placepart(1);
    }
    drawingrecord& d = core.DWG1;
    // Two placements of three paths each: placement 1 owns paths 1 to 3, placement 2 owns 4 to 6.
    ASSERT_EQ(d.pathcount, 6);
    for (int p = 1; p <= 6; ++p)
        for (float& v : d.paths[p].pathbox) v = -1;
    eng.curpart = 2;
    pathboxes();
    // Placement 2 stands at 2000, 500: its box centre (150, 100) went there.
    const float want[2][4] = {{1870, 420, 1930, 460}, {2000, 500, 2100, 580}};
    // The shift is 2000 - 150 = 1850 in x and 500 - 100 = 400 in y. The first hole, 20, 20 to 80,
    // 60, therefore ends at 1870, 420 to 1930, 460.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(d.paths[5 + k].pathbox[j], want[k][j], 1e-3) << k << " " << j;
    // Path 4 belongs to the current placement too, but it is the outer contour, so its box is not
    // touched.
    for (const int p : {1, 2, 3, 4}) EXPECT_FLOAT_EQ(d.paths[p].pathbox[0], -1) << "path " << p << " is left";
}

TEST_F(Order, ANestSessionStartsWithoutTheFlagsOfEarlierWork) {
    // Every field starts at a value other than the one expected, so each check needs a real write.
    // slashskip is the one that must come out as 1.
    gfx.printrun = 1;
    gfx.ncplotstate = 1;
    nctools.verifystate = 3;
    core.cancelflag = core.statusflag = 1;
    nctools.slashskip = 0;
    resetnestsession();
    EXPECT_EQ(gfx.printrun, 0);
    EXPECT_EQ(gfx.ncplotstate, 0);
    EXPECT_EQ(nctools.verifystate, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nctools.slashskip, 1);
}

TEST_F(Order, TheMessageLabelsAreHidden) {
    gfx.PLOTAREA.Label3.visible = gfx.PLOTAREA.label4.visible = gfx.PLOTAREA.usermsg.visible = true;
    // This label is no part of the group and must stay visible.
    gfx.PLOTAREA.supportmsg.visible = true;
    hidemessagelabels();
    EXPECT_FALSE(gfx.PLOTAREA.Label3.visible);
    EXPECT_FALSE(gfx.PLOTAREA.label4.visible);
    EXPECT_FALSE(gfx.PLOTAREA.usermsg.visible);
    EXPECT_TRUE(gfx.PLOTAREA.supportmsg.visible);
}

TEST_F(Order, ThePartSizeAndBoxAreaComeFromTheExtents) {
    // The x extents are given in reverse, 40 down to 10, and the width still comes out as +30. The
    // height is 80 - 30 = 50 and the box area 30 * 50 = 1500.
    core.extents[0] = 40, core.extents[1] = 30, core.extents[2] = 10, core.extents[3] = 80;
    setpartsize();
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 30);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 50);
    EXPECT_FLOAT_EQ(partsroom.partboxarea, 1500);
}

}  // namespace
}  // namespace cnc
