#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "paths/opportunities.h"
#include "tests/paths/pathfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class Opportunities : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(120);
        core.cadmode = 1;
    }

    // A rectangle path of part `partno` (negative: a hole), with process 1 and its box.
    static void part(float x1, float y1, float x2, float y2, int16_t path, int16_t partno) {
        rectangle(x1, y1, x2, y2, path);
        pathrecord& r = core.DWG1.paths[path];
        r.pathpart = partno;
        r.process = 1;
        r.pathkind = partno < 0 ? 3 : 2;
        r.pathbox[0] = std::min(x1, x2), r.pathbox[1] = std::min(y1, y2);
        r.pathbox[2] = std::max(x1, x2), r.pathbox[3] = std::max(y1, y2);
        if (core.DWG1.pathcount < path) core.DWG1.pathcount = path;
    }
    // The plate outline: loose unpathed lines, its box the plate record's.
    static void plate(float w, float h) {
        looserectangle(0, 0, w, h);
        pth.platebox[0] = 0, pth.platebox[1] = 0, pth.platebox[2] = w, pth.platebox[3] = h;
    }
    static const opportunityrow& rowof(int16_t n) { return pth.opportunitylist[static_cast<std::size_t>(n)]; }
    static void search(int16_t a, int16_t b, float limit = 1000) {
        pth.bridgelayera = a;
        pth.bridgelayerb = b;
        pth.bridgelimit = limit;
        findbridges(0);
    }
};

TEST_F(Opportunities, TheStepRunsOnlyForANestPlateOrPlacedParts) {
    struct tcase {
        int16_t opportunities, cadmode, nestmode, outlinemode, partsfound, entrymode, placed, answer;
    };
    const tcase cases[] = {
        {1, 1, 0, 1, 3, 0, 0, 1}, {1, 1, 0, 0, 3, 0, 0, 0}, {1, 1, 0, 2, 3, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 0},
        {0, 1, 0, 1, 3, 0, 0, 0}, {1, 0, 1, 1, 0, 2, 4, 1}, {1, 0, 1, 1, 0, 1, 4, 0}, {1, 0, 1, 1, 0, 0, 0, 0},
    };
    for (const tcase& c : cases) {
        pth.opportunities = c.opportunities;
        core.cadmode = c.cadmode, core.nestmode = c.nestmode;
        pth.outlinemode = c.outlinemode, pth.partsfound = c.partsfound;
        settings.addentrymode = c.entrymode;
        pth.placedcount = c.placed;
        pth.oppwidth = 3;
        pth.oppwidthwork = 0;
        checkopportunities();
        EXPECT_EQ(core.answerflag, c.answer) << c.cadmode << c.outlinemode << c.partsfound << c.entrymode << c.placed;
        EXPECT_EQ(pth.oppwidthwork, c.answer ? 3.0f : 0.0f);
    }
}

// A small part in a large part's hole belongs to the hole, never to the plate or to the
// large part's outer contour.
TEST_F(Opportunities, APartInAHoleGroupsWithTheHole) {
    plate(300, 150);
    part(10, 10, 110, 110, 1, 1);     // outer contour of part 1
    part(30, 30, 90, 90, 2, -1);      // its hole
    part(50, 50, 70, 70, 3, 2);       // part 2 inside the hole
    part(150, 10, 200, 60, 4, 3);     // part 3 on the plate
    groupparts();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.groupcount, 2);
    const drawingrecord& d = core.DWG1;
    EXPECT_EQ(d.paths[1].pathgroup, -9999);
    EXPECT_EQ(d.paths[4].pathgroup, -9999);
    EXPECT_EQ(d.paths[2].pathgroup, 2);
    EXPECT_EQ(d.paths[3].pathgroup, -2);
}

TEST_F(Opportunities, GroupingFailsWithItsMessage) {
    part(10, 10, 60, 60, 1, 1);  // no unpathed entity: no plate
    groupparts();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("No plate defined"));
    smalldrawing(20);
    groupparts();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("No entities"));
}

TEST_F(Opportunities, ClosestPairBetweenTwoSquares) {
    part(0, 0, 50, 50, 1, 1);
    part(60, 0, 110, 50, 2, 2);
    search(1, 2);
    ASSERT_EQ(pth.bridgefound, 1);
    EXPECT_NEAR(pth.bridgelength, 10, 1e-4);
    EXPECT_NEAR(pth.bridgepointa.x, 50, 1e-4);
    EXPECT_NEAR(pth.bridgepointb.x, 60, 1e-4);
    // Of the equal bridges along the facing edges the one further right (here: the top one,
    // as every candidate has the same X) is kept by the near-tie rule; its distances fit.
    EXPECT_NEAR(pth.dista, std::hypot(pth.bridgepointa.x - row(pth.bridgeenta).x1, pth.bridgepointa.y - row(pth.bridgeenta).y1), 1e-3);
    search(1, 2, 10);  // not below the limit
    EXPECT_EQ(pth.bridgefound, 0);
    pth.bridgecolumns = 1;  // only near-vertical bridges
    search(1, 2);
    EXPECT_EQ(pth.bridgefound, 0);
    pth.bridgecolumns = 0;
    pth.bridgerows = 1;  // anything but near-horizontal: only long slanting pairs remain
    search(1, 2, 20);
    EXPECT_EQ(pth.bridgefound, 0);
    pth.bridgerows = 0;
    pth.opplength = 5;  // longer than the opportunity length
    search(1, 2);
    EXPECT_EQ(pth.bridgefound, 0);
}

TEST_F(Opportunities, VerticalBridgeWithColumnsAndRows) {
    part(0, 0, 50, 50, 1, 1);
    part(0, 60, 50, 110, 2, 2);
    for (int16_t mode : {int16_t{0}, int16_t{1}}) {
        pth.bridgecolumns = mode;
        pth.bridgerows = static_cast<int16_t>(1 - mode);
        search(1, 2);
        ASSERT_EQ(pth.bridgefound, 1);
        EXPECT_NEAR(pth.bridgepointb.y - pth.bridgepointa.y, 10, 1e-4);
    }
}

TEST_F(Opportunities, ArcsAndLinesMeetOnTheLineOfCentres) {
    circle(0, 0, 10);   // 1
    chain({1}, 1, true);
    circle(30, 0, 5);   // 2
    chain({2}, 2, true);
    line(0, 25, 40, 25);  // 3
    chain({3}, 3, false);
    search(1, 2);
    ASSERT_EQ(pth.bridgefound, 1);
    EXPECT_NEAR(pth.bridgelength, 15, 1e-3);
    EXPECT_NEAR(pth.bridgepointa.x, 10, 1e-3);
    EXPECT_NEAR(pth.distb, 5 * kPi, 1e-3);  // half way round the second circle
    search(3, 1);
    ASSERT_EQ(pth.bridgefound, 1);
    EXPECT_NEAR(pth.bridgelength, 15, 1e-3);
    EXPECT_NEAR(pth.bridgepointb.y, 10, 1e-3);
}

TEST_F(Opportunities, PointsAlongEntities) {
    const int16_t l = line(0, 0, 30, 40);
    const int16_t c = arc(-2, 10, 0, 0, -10, 0, 0);  // clockwise quarter from 0 to -90 degrees
    struct tcase {
        int16_t e;
        float along, x, y;
    };
    const tcase cases[] = {{l, 0, 0, 0}, {l, 25, 15, 20}, {l, 50, 30, 40}, {c, 0, 10, 0}, {c, static_cast<float>(5 * kPi), 0, -10}};
    for (const tcase& r : cases) {
        pth.dista = r.along;
        core.penpos = {-1, -1};
        calcentitypoint(r.e);
        EXPECT_NEAR(core.penpos.x, r.x, 1e-3) << r.e << " " << r.along;
        EXPECT_NEAR(core.penpos.y, r.y, 1e-3);
        core.pickedentity = r.e;
        pth.alongpoint = core.penpos;
        distancealong();
        EXPECT_NEAR(pth.dista, r.along, 1e-3);
    }
    core.tempentity = row(c);
    pth.dista = static_cast<float>(10 * kPi / 4);  // an eighth of a turn
    tempentitypoint();
    EXPECT_NEAR(core.penpos.x, 10 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(core.penpos.y, -10 / std::sqrt(2.0), 1e-3);
}

TEST_F(Opportunities, LoadpathOutsideTheListChangesNothing) {
    part(0, 0, 50, 50, 1, 1);
    part(60, 0, 110, 50, 2, 2);
    clearopportunities();
    search(1, 2);
    addopportunity();
    ASSERT_EQ(pth.opportunitycount, 1);
    loadpath(1);
    EXPECT_NEAR(pth.bridgelinelength, 10, 1e-4);
    for (int16_t n : {int16_t{0}, int16_t{-3}, int16_t{2}}) {
        const pathsstate kept = pth;
        const vector2 pen = core.penpos;
        loadpath(n);
        EXPECT_EQ(core.statusflag, 1) << n;
        EXPECT_TRUE(pth == kept) << n;
        EXPECT_EQ(core.penpos.x, pen.x);
    }
}

// The bridge line of a row is tested as a line outside the table: a row crossing a third
// profile is dropped without a status text, and with the entity table full the test still
// sees the drawing rather than whatever lies in the last row.
TEST_F(Opportunities, AddedRowsAreTestedWithoutTouchingTheTable) {
    part(0, 0, 50, 50, 1, 1);
    part(60, 0, 110, 50, 2, 2);
    clearopportunities();
    search(1, 2);
    line(55, -100, 55, 100);  // a third profile across every bridge
    const int16_t count = core.DWG1.NLS;
    addopportunity();
    EXPECT_EQ(pth.opportunitycount, 0);
    EXPECT_EQ(headlessui().usermsg.find("Opportunity #"), std::string::npos);
    EXPECT_EQ(core.DWG1.NLS, count);
    row(count).kind = 0;  // gone: the row is kept now, even with the table full
    while (core.DWG1.NLS < core.DWG1.entities.capacity()) line(500, 500, 501, 501);
    const drawingrecord before = core.DWG1;
    addopportunity();
    EXPECT_EQ(pth.opportunitycount, 1);
    EXPECT_EQ(headlessui().usermsg, "Opportunity # 1");
    EXPECT_TRUE(core.DWG1 == before);
}

TEST_F(Opportunities, TheListGrowsByThePathCount) {
    part(0, 0, 50, 50, 1, 1);
    part(60, 0, 110, 50, 2, 2);
    clearopportunities();
    EXPECT_EQ(pth.opportunitycapacity, 2);
    search(1, 2);
    for (int k = 0; k < 5; ++k) addopportunity();
    EXPECT_EQ(pth.opportunitycount, 5);
    EXPECT_EQ(pth.opportunitycapacity, 6);
    EXPECT_EQ(rowof(5).layera, 1);
    EXPECT_EQ(rowof(5).entityb, pth.bridgeentb);
}

// Three squares in a row on a plate: opportunities between neighbours, one per pair, none
// within a part and none from the plate without an edge start or plate breakup.
TEST_F(Opportunities, ThreeSquaresOnAPlate) {
    plate(300, 150);
    part(20, 50, 70, 100, 1, 1);
    part(80, 50, 130, 100, 2, 2);
    part(140, 50, 190, 100, 3, 3);
    part(30, 60, 40, 70, 4, -1);  // a hole of part 1
    core.DWG1.paths[4].pathkind = 1;
    findopportunities();
    ASSERT_EQ(core.statusflag, 0);
    std::vector<std::pair<int, int>> pairs;
    for (int16_t k = 1; k <= pth.opportunitycount; ++k) pairs.push_back({rowof(k).layera, rowof(k).layerb});
    const std::vector<std::pair<int, int>> want = {{1, 2}, {2, 3}};
    EXPECT_EQ(pairs, want);
    for (int16_t k = 1; k <= pth.opportunitycount; ++k) {
        loadpath(k);
        EXPECT_NEAR(pth.bridgelinelength, 10, 1e-3);
    }
    pth.platebreak = 1;
    findopportunities();
    int plate = 0;
    for (int16_t k = 1; k <= pth.opportunitycount; ++k) plate += rowof(k).layera == 0 ? 1 : 0;
    EXPECT_GT(plate, 0);
    for (int16_t k = 1; k <= pth.opportunitycount; ++k) {
        EXPECT_NE(rowof(k).layerb, 4);
        if (rowof(k).layera == 0) EXPECT_EQ(rowof(k).edgeflag, 1);  // no edge start entity
    }
}

TEST_F(Opportunities, APairListedEitherWayIsNotAddedAgain) {
    plate(300, 150);
    part(20, 50, 70, 100, 1, 1);
    part(80, 50, 130, 100, 2, 2);
    groupparts();
    clearopportunities();
    pth.bridgelayera = 1;
    addopportunities(0);
    ASSERT_EQ(pth.opportunitycount, 1);
    pth.bridgelayera = 2;
    addopportunities(0);
    EXPECT_EQ(pth.opportunitycount, 1);
}

// Two lines meeting square at their starts: the pair is taken at the end of the entity
// before entity A (a pathed contour is an open chain: the first entity has none before it).
TEST_F(Opportunities, CornerRuleTakesTheEntityBefore) {
    plate(300, 150);
    const int16_t a1 = line(70, 20, 70, 70), a2 = line(70, 70, 20, 70), a3 = line(20, 70, 20, 20), a4 = line(20, 20, 70, 20);
    chain({a4, a1, a2, a3}, 1, false);
    const int16_t b1 = line(75, 20, 125, 20), b2 = line(125, 20, 125, 70), b3 = line(125, 70, 75, 70), b4 = line(75, 70, 75, 20);
    chain({b1, b2, b3, b4}, 2, true);
    for (int16_t p : {int16_t{1}, int16_t{2}}) {
        pathrecord& r = core.DWG1.paths[p];
        r.pathpart = p, r.process = 1, r.pathkind = 2;
        r.pathbox[0] = p == 1 ? 20 : 75, r.pathbox[1] = 20, r.pathbox[2] = p == 1 ? 70 : 125, r.pathbox[3] = 70;
    }
    core.DWG1.pathcount = 2;
    pth.curpath = 1;
    findpathfirst();
    ASSERT_EQ(core.NL, a4);
    groupparts();
    clearopportunities();
    pth.bridgelayera = 1;
    addopportunities(0);
    ASSERT_EQ(pth.opportunitycount, 1);
    EXPECT_EQ(rowof(1).entitya, a4);
    EXPECT_NEAR(rowof(1).alonga, 50, 1e-4);
    EXPECT_EQ(rowof(1).entityb, b1);
    EXPECT_NEAR(rowof(1).pointa.x, 70, 1e-4);
    EXPECT_NEAR(rowof(1).pointa.y, 20, 1e-4);
    (void)a2, (void)a3, (void)b2, (void)b3, (void)b4;
}

}  // namespace
}  // namespace cnc
