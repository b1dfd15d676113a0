#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "paths/opportunities.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class OpportunityLeads : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(120);
        cuttingprocess(-1);
        pth.opportunitylist.assign(21, opportunityrow{});
        pth.opportunitycapacity = 20;
    }
    static opportunityrow& rowof(int16_t n) { return pth.opportunitylist[static_cast<std::size_t>(n)]; }
    static int16_t addrow(int16_t la, int16_t ea, float alonga, int16_t lb, int16_t eb, float alongb, int16_t edge = 0) {
        opportunityrow& r = rowof(++pth.opportunitycount);
        r.layera = la, r.entitya = ea, r.alonga = alonga, r.layerb = lb, r.entityb = eb, r.alongb = alongb, r.edgeflag = edge;
        return pth.opportunitycount;
    }
    // Path p a single open line with process 1.
    static int16_t openpath(int16_t p, float x1, float y1, float x2, float y2) {
        const int16_t e = line(x1, y1, x2, y2);
        chain({e}, p, false);
        core.DWG1.paths[p].process = 1;
        core.DWG1.paths[p].kerfside = -1;
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
        return e;
    }
    static std::vector<vector2> chainpoints(int16_t from) {
        std::vector<vector2> out;
        int16_t e = from;
        for (int k = 0; k < core.DWG1.NLS && e != 0; ++k, e = row(e).next) {
            out.push_back({row(e).x1, row(e).y1});
            if (row(e).next == from) break;
        }
        return out;
    }
};

TEST_F(OpportunityLeads, RowsAreOrientedAndSortedByTheirFirstLayer) {
    const int16_t layers[][2] = {{3, 1}, {2, 5}, {0, 4}, {1, 2}, {6, 2}, {4, 0}, {5, 3}};
    for (const auto& l : layers) addrow(l[0], static_cast<int16_t>(10 + l[0]), static_cast<float>(l[0]), l[1], static_cast<int16_t>(10 + l[1]), static_cast<float>(l[1]));
    orderopportunities();
    for (int16_t i = 1; i <= pth.opportunitycount; ++i) {
        const opportunityrow& r = rowof(i);
        EXPECT_LE(r.layera, r.layerb) << i;
        EXPECT_EQ(r.entitya, 10 + r.layera);  // ends moved together
        EXPECT_EQ(r.alongb, r.layerb);
        if (i > 1) EXPECT_LE(rowof(static_cast<int16_t>(i - 1)).layera, r.layera) << i;
    }
}

TEST_F(OpportunityLeads, EachPathTakesItsShortestBridgeFromAnEarlierPath) {
    const int16_t a = openpath(1, 0, 0, 10, 0);
    const int16_t b = openpath(2, 0, 30, 10, 30);
    const int16_t c = openpath(3, 0, 50, 10, 50);
    const int16_t e = openpath(4, 200, 0, 210, 0);
    addrow(0, 0, 0, 3, c, 0);        // from the plate edge: replaced by any later profile row
    addrow(1, a, 0, 3, c, 0);        // 50 long
    addrow(2, b, 0, 3, c, 0);        // 20 long
    addrow(1, a, 0, 2, b, 0);        // 30 long, the only way into path 2
    addrow(4, e, 0, 0, 0, 0, 0);     // path 4 touches only the plate edge (its row reversed)
    addbridges();
    const drawingrecord& d = core.DWG1;
    EXPECT_EQ(d.paths[1].opportunityrole, 0);  // only rows to later paths
    EXPECT_EQ(d.paths[2].opportunityrole, 1);
    EXPECT_EQ(d.paths[3].opportunityrole, 1);
    EXPECT_EQ(d.paths[4].opportunityrole, 0);  // edge start off
    EXPECT_EQ(rowof(3).state, 1);
    EXPECT_EQ(rowof(1).state, 0);
    EXPECT_EQ(rowof(2).state, 0);
    EXPECT_EQ(rowof(4).state, 1);
    pth.edgestart = 1;
    addbridges();
    EXPECT_EQ(d.paths[4].opportunityrole, 1);
    EXPECT_EQ(rowof(5).state, 1);
}

// The loop around a bridge point at 100 along a straight edge, opportunity 6 wide, 4 high.
TEST_F(OpportunityLeads, LoopAroundTheBridgePoint) {
    rectangle(0, 0, 200, 50, 1);  // 1..4, entity 1 the bottom edge
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].kerfside = -1;
    const int16_t far = openpath(2, 100, -30, 110, -30);
    core.DWG1.pathcount = 2;
    pth.oppwidth = 6;
    pth.oppheight = 4;
    const int16_t n = addrow(1, 1, 100, 2, far, 0);
    rowof(n).state = 1;
    const int16_t later = addrow(1, 1, 150, 2, far, 0);  // a later row past the point
    loadpath(n);
    leadopportunity(n);
    ASSERT_EQ(core.statusflag, 0);
    const std::vector<vector2> pts = chainpoints(1);
    const std::vector<vector2> want = {{0, 0}, {103, 0}, {103, 4}, {97, 4}, {97, 0}, {200, 0}, {200, 50}, {0, 50}};
    ASSERT_EQ(pts.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(pts[k].x, want[k].x, 1e-3) << k;
        EXPECT_NEAR(pts[k].y, want[k].y, 1e-3) << k;
    }
    EXPECT_NEAR(rowof(n).bridgepoint.x, 100, 1e-3);
    EXPECT_NEAR(rowof(n).bridgepoint.y, 8.0 / 3, 1e-3);
    // The later row moved to the piece after the point, measured from its new start at 97.
    EXPECT_NE(rowof(later).entitya, 1);
    EXPECT_NEAR(rowof(later).alonga, 53, 1e-3);
}

TEST_F(OpportunityLeads, NoWidthBreaksButMakesNoLoop) {
    rectangle(0, 0, 200, 50, 1);
    core.DWG1.paths[1].process = 1;
    const int16_t far = openpath(2, 100, -30, 110, -30);
    pth.oppwidth = 0;
    const int16_t n = addrow(1, 1, 100, 2, far, 0);
    loadpath(n);
    const int16_t before = core.DWG1.NLS;
    leadopportunity(n);
    EXPECT_EQ(core.DWG1.NLS, before + 1);  // the break only
    EXPECT_NEAR(rowof(n).bridgepoint.x, 100, 1e-4);
    EXPECT_NEAR(rowof(n).bridgepoint.y, 0, 1e-4);
}

TEST_F(OpportunityLeads, AFullTableLeavesTheBridgePointOnTheContour) {
    smalldrawing(8);
    rectangle(0, 0, 200, 50, 1);
    core.DWG1.paths[1].process = 1;
    const int16_t far = openpath(2, 100, -30, 110, -30);
    core.DWG1.pathcount = 2;
    pth.oppwidth = 6;
    pth.oppheight = 4;
    const int16_t n = addrow(1, 1, 100, 2, far, 0);
    loadpath(n);
    leadopportunity(n);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_LE(core.DWG1.NLS, 8);
    EXPECT_NEAR(rowof(n).bridgepoint.y, 0, 1e-4);
}

TEST_F(OpportunityLeads, AFullCircleSeamTurnsAnEighthAway) {
    const int16_t c = circle(50, 50, 20);
    chain({c}, 1, true);
    core.DWG1.paths[1].process = 1;
    core.DWG1.pathcount = 1;
    const int16_t far = openpath(2, 100, 50, 110, 50);
    pth.oppwidth = 6;
    pth.oppheight = 4;
    const int16_t n = addrow(1, c, 0, 2, far, 0);
    const int16_t other = addrow(2, far, 0, 1, c, 10);
    loadpath(n);
    leadopportunity(n);
    // The seam moved to 45 degrees and the circle broke at 0 degrees: the other row, 10 along
    // from 0 degrees, lies on the piece after the break, which the loop lengthened by 3.
    EXPECT_NE(rowof(other).entityb, c);
    EXPECT_NEAR(rowof(other).alongb, 13, 1e-2);
    EXPECT_NEAR(row(c).x1, 50 + 20 / std::sqrt(2.0), 1e-3);
    // The loop stands on the ends of the two arcs, each lengthened 3 along the circle.
    EXPECT_NEAR(rowof(n).bridgepoint.x, 50 + 20 * std::cos(0.15) - 8.0 / 3, 1e-3);
    EXPECT_NEAR(rowof(n).bridgepoint.y, 50 + 20 * std::sin(0.15) - 3, 1e-3);
}

TEST_F(OpportunityLeads, AShareOfAnArrivingBridgeIsDropped) {
    rectangle(0, 0, 200, 50, 1);  // the earlier profile
    core.DWG1.paths[1].process = 1;
    rectangle(0, 100, 200, 150, 2);  // entities 5..8, entered at 100 along entity 5
    core.DWG1.paths[2].process = 1;
    const int16_t far = openpath(3, 100, 300, 110, 300);
    core.DWG1.pathcount = 3;
    pth.oppwidth = 5;
    pth.oppwidthwork = 5;
    pth.oppheight = 4;
    const int16_t in = addrow(1, 3, 100, 2, 5, 100);
    const int16_t out = addrow(2, 5, 103, 3, far, 0);
    rowof(in).state = 1;
    rowof(out).state = 1;
    leadallpaths();
    EXPECT_EQ(rowof(out).state, -2);
    EXPECT_EQ(rowof(out).bridgepoint, rowof(in).bridgepoint);
    EXPECT_NE(rowof(in).bridgepoint.y, 0);
}

// Fitting the loop's point away from the ends of its entity: c = 1.1 x half the width.
TEST_F(OpportunityLeads, FitMovesThePointClearOfTheEnds) {
    const int16_t l = openpath(1, 0, 0, 50, 0);
    struct tcase {
        float x, wantx;
    };
    const tcase cases[] = {{49, 46.7f}, {1, 3.3f}, {25, 25}};
    pth.halfoppwidth = 3;
    for (const tcase& c : cases) {
        pth.opportunityentity = l;
        pth.workpoint = {c.x, 0};
        fitopportunity();
        EXPECT_NEAR(pth.workpoint.x, c.wantx, 1e-4) << c.x;
        EXPECT_EQ(pth.opportunityentity, l);
    }
}

// A reflex corner before the point: the point goes 4c back onto the previous line when the
// bridge's far end lies nearer the test point beside that line.
TEST_F(OpportunityLeads, FitAtAReflexCorner) {
    const int16_t e1 = line(0, 0, 100, 0), e2 = line(100, 0, 100, 50), v = line(100, 50, 50, 50), e = line(50, 50, 50, 100),
                  e5 = line(50, 100, 0, 100), e6 = line(0, 100, 0, 0);
    chain({e, e5, e6, e1, e2, v}, 1, true);
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].kerfside = -1;
    core.DWG1.pathcount = 1;
    pth.halfoppwidth = 3;
    pth.oppheight = 4;
    struct tcase {
        vector2 far, want;
        int16_t entity;
    };
    const tcase cases[] = {{{50, 20}, {63.2f, 50}, v}, {{20, 51}, {50, 53.3f}, e}};
    for (const tcase& c : cases) {
        pth.opportunityentity = e;
        pth.workpoint = {50, 51};
        pth.bridgeend = c.far;
        fitopportunity();
        EXPECT_NEAR(pth.workpoint.x, c.want.x, 1e-3) << c.far.x;
        EXPECT_NEAR(pth.workpoint.y, c.want.y, 1e-3) << c.far.x;
        EXPECT_EQ(pth.opportunityentity, c.entity);
    }
}

}  // namespace
}  // namespace cnc
