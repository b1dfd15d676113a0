// Bridges of a bridge nest made into geometry: tab points cut into the contours, rows kept on
// the entities the earlier bridges left, and the rounded corners of bridge sides.
#include "paths/nestbridges.h"
#include "tests/paths/pathfixture.h"

#include "config/statefiles.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class NestBridges : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(200);
        initbridgelist();
        core.nestmode = 1;
        core.cadmode = 0;
        settings.currentcontrol = 2;
    }
    void TearDown() override {
        core.nestmode = 0;
        initbridgelist();
        settings.bridgewidth = 0;
        pth.bridgetype = 1;
        pth.flareradius = 0;
    }
    static void addrow(int16_t entity, float along) {
        bridgerow& r = pth.bridgelist.rows[static_cast<std::size_t>(++pth.bridgelist.count)];
        r = bridgerow{};
        r.entity1 = entity;
        r.along1 = along;
    }
    // Whether some profile entity of the drawing passes through p.
    static bool covered(float x, float y) {
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = row(i);
            if (e.kind != 1 || e.erasemark != 0) continue;
            const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? ((x - e.x1) * dx + (y - e.y1) * dy) / l2 : 0;
            if (t < 0 || t > 1) continue;
            if (std::hypot(x - (e.x1 + t * dx), y - (e.y1 + t * dy)) < 1e-3) return true;
        }
        return false;
    }
};

TEST_F(NestBridges, EmptyListOrOutsideTheNestChangesNothing) {
    rectangle(0, 0, 100, 50, 1);
    core.DWG1.pathcount = 1;
    pth.bridgetype = 5;
    settings.bridgewidth = 6;
    applynestbridges();
    EXPECT_EQ(core.DWG1.NLS, 4);
    addrow(1, 50);
    core.nestmode = 0;
    applynestbridges();
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_FLOAT_EQ(row(1).x2, 100);
}

// Two tab points on one edge: the second is found on the piece the first tab left, so both
// gaps are cut; the edge between them stays.
TEST_F(NestBridges, TwoTabsOnOneEdge) {
    rectangle(0, 0, 100, 50, 1);
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].kerfside = 1;
    core.DWG1.paths[1].pathpart = 1;
    pth.bridgetype = 5;
    settings.bridgewidth = 6;
    addrow(1, 25);
    addrow(1, 75);
    applynestbridges();
    EXPECT_FALSE(covered(25, 0));
    EXPECT_FALSE(covered(75, 0));
    EXPECT_TRUE(covered(50, 0));
    EXPECT_TRUE(covered(10, 0));
    EXPECT_TRUE(covered(90, 0));
    EXPECT_FLOAT_EQ(settings.bridgewidth, 6);
    // The rows' points are where the tabs went.
    EXPECT_FLOAT_EQ(pth.bridgelist.rows[1].x1, 25);
    EXPECT_FLOAT_EQ(pth.bridgelist.rows[2].x1, 75);
}

// The corners where a bridge side meets its contours are rounded; a side shorter than 2.01
// radii takes half its length as the radius, for itself and the sides after it.
TEST_F(NestBridges, BridgeSideCornersAreRounded) {
    struct Case {
        double flare;
        float side;    // length of the bridge side
        double radius;
    } cases[] = {{2, 10, 2}, {3, 4, 2}, {0, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flare);
        smalldrawing(200);
        const int16_t p = line(0, 0, 10, 0), e = line(10, 0, 10, c.side), n = line(10, c.side, 20, c.side);
        chain({p, e, n}, 1, false);
        row(e).bridgeline = 1;
        pth.bridgetype = 1;
        pth.flareradius = c.flare;
        addbridgeflares();
        EXPECT_DOUBLE_EQ(pth.flareradius, c.flare);
        if (c.radius == 0) {
            EXPECT_EQ(core.DWG1.NLS, 3);
            continue;
        }
        ASSERT_EQ(core.DWG1.NLS, 5);
        const float r = static_cast<float>(c.radius);
        EXPECT_FLOAT_EQ(row(p).x2, 10 - r);
        EXPECT_FLOAT_EQ(row(e).y1, r);
        EXPECT_FLOAT_EQ(row(e).y2, c.side - r);
        EXPECT_FLOAT_EQ(row(n).x1, 10 + r);
        // p -> arc -> e -> arc -> n, the first arc counter-clockwise, the second clockwise.
        const int16_t a1 = row(p).next, a2 = row(e).next;
        ASSERT_EQ(row(a1).next, e);
        ASSERT_EQ(row(a2).next, n);
        EXPECT_EQ(row(a1).kind, 2);
        EXPECT_EQ(row(a2).kind, -2);
        EXPECT_NEAR(row(a1).xc, 10 - r, 1e-4);
        EXPECT_NEAR(row(a1).yc, r, 1e-4);
        EXPECT_NEAR(row(a2).xc, 10 + r, 1e-4);
        EXPECT_NEAR(row(a2).yc, c.side - r, 1e-4);
    }
}

TEST_F(NestBridges, StoredRowsMeasureAlongTheirEntities) {
    const int16_t l = line(0, 0, 100, 0);
    const int16_t a = arc(2, 10, 0, -10, 0, 0, 0);  // a half circle, counter-clockwise
    pth.bridgeentity1 = l;
    pth.bridgepoint1 = {30, 0};
    pth.bridgeentity2 = a;
    pth.bridgepoint2 = {0, 10};
    storebridge();
    ASSERT_EQ(pth.bridgelist.count, 1);
    EXPECT_FLOAT_EQ(pth.bridgelist.rows[1].along1, 30);
    EXPECT_NEAR(pth.bridgelist.rows[1].along2, 10 * kPi / 2, 1e-4);
    // Two ends on one point are no bridge; a tab point is always kept.
    pth.bridgepoint2 = pth.bridgepoint1;
    pth.bridgeentity2 = l;
    storebridge();
    EXPECT_EQ(pth.bridgelist.count, 1);
    pth.bridgeentity2 = 0;
    storebridge();
    EXPECT_EQ(pth.bridgelist.count, 2);
    // An end measured from the entity's end is turned round.
    pth.bridgelist.rows[2].fromend1 = 1;
    pth.bridgelist.rows[2].along1 = 20;
    flipbridgeends();
    EXPECT_FLOAT_EQ(pth.bridgelist.rows[2].along1, 80);
    EXPECT_FLOAT_EQ(pth.bridgelist.rows[2].fromend1, 0);
    pth.bridgeentity1 = pth.bridgeentity2 = 0;
}

}  // namespace
}  // namespace cnc
