// Bridges of a bridge nest made into geometry: tab points cut into the contours, rows kept on
// the entities the earlier bridges left, and the rounded corners of bridge sides.
#include "nesting/bridges/nestbridges.h"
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
        bridgerow& r = nest.bridgelist.rows[static_cast<std::size_t>(++nest.bridgelist.count)];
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
    EXPECT_FLOAT_EQ(nest.bridgelist.rows[1].x1, 25);
    EXPECT_FLOAT_EQ(nest.bridgelist.rows[2].x1, 75);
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
    ASSERT_EQ(nest.bridgelist.count, 1);
    EXPECT_FLOAT_EQ(nest.bridgelist.rows[1].along1, 30);
    EXPECT_NEAR(nest.bridgelist.rows[1].along2, 10 * kPi / 2, 1e-4);
    // Two ends on one point are no bridge; a tab point is always kept.
    pth.bridgepoint2 = pth.bridgepoint1;
    pth.bridgeentity2 = l;
    storebridge();
    EXPECT_EQ(nest.bridgelist.count, 1);
    pth.bridgeentity2 = 0;
    storebridge();
    EXPECT_EQ(nest.bridgelist.count, 2);
    // An end measured from the entity's end is turned round.
    nest.bridgelist.rows[2].fromend1 = 1;
    nest.bridgelist.rows[2].along1 = 20;
    flipbridgeends();
    EXPECT_FLOAT_EQ(nest.bridgelist.rows[2].along1, 80);
    EXPECT_FLOAT_EQ(nest.bridgelist.rows[2].fromend1, 0);
    pth.bridgeentity1 = pth.bridgeentity2 = 0;
}

// A tab centred on its point along the contour: it runs on over the contour's start to its last
// entity and over an entity's end to the next; a contour that cannot hold it gives no ends.
TEST_F(NestBridges, TabEndsFollowTheContour) {
    struct Case {
        const char* what;
        int shape;  // 0 the closed rectangle, 1 an open corner, 2 a circle of radius 1, 3 a ring of points
        vector2 at;
        float width;
        bool found;
        vector2 from, to;
        int16_t fromentity, toentity;
    } cases[] = {
        {"inside one entity", 0, {50, 0}, 10, true, {45, 0}, {55, 0}, 1, 1},
        {"over the start onto the last entity", 0, {2, 0}, 10, true, {0, 3}, {7, 0}, 4, 1},
        {"over an end onto the next entity", 0, {98, 0}, 10, true, {93, 0}, {100, 3}, 1, 2},
        {"wider than the whole contour", 0, {50, 0}, 400, false, {}, {}, 0, 0},
        {"over the start of an open chain", 1, {2, 0}, 10, false, {}, {}, 0, 0},
        {"wider than its circle", 2, {1, 0}, 10, false, {}, {}, 0, 0},
        {"on a ring of zero-length entities", 3, {5, 5}, 2, false, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        smalldrawing(60);
        settings.bridgewidth = c.width;
        if (c.shape == 0) {
            rectangle(0, 0, 100, 50, 1);
        } else if (c.shape == 1) {
            chain({line(0, 0, 100, 0), line(100, 0, 100, 50)}, 1, false);
        } else if (c.shape == 2) {
            chain({circle(0, 0, 1)}, 1, true);
        } else {
            chain({line(5, 5, 5, 5), line(5, 5, 5, 5), line(5, 5, 5, 5)}, 1, true);
        }
        pth.bridgeentity1 = 1;
        pth.bridgepoint1 = c.at;
        vector2 from, to;
        int16_t fe = -1, te = -1;
        EXPECT_EQ(tabends(c.width, from, fe, to, te), c.found);
        EXPECT_EQ(core.statusflag, c.found ? 0 : 1);
        if (!c.found) continue;
        EXPECT_EQ(fe, c.fromentity);
        EXPECT_EQ(te, c.toentity);
        EXPECT_NEAR(from.x, c.from.x, 1e-4);
        EXPECT_NEAR(from.y, c.from.y, 1e-4);
        EXPECT_NEAR(to.x, c.to.x, 1e-4);
        EXPECT_NEAR(to.y, c.to.y, 1e-4);
    }
}

// Two ends that would join two paths already joined, in either order, or that name no
// entity or one entity twice, count as bridged.
TEST_F(NestBridges, AlreadyBridgedComparesTheJoinedPaths) {
    rectangle(0, 0, 100, 50, 1);     // 1..4
    rectangle(110, 0, 210, 50, 2);   // 5..8
    rectangle(0, 60, 100, 110, 3);   // 9..12
    struct Case {
        const char* what;
        int16_t a, b;
        bool rows;
        int16_t want;
    } cases[] = {
        {"an empty list", 2, 8, false, 0},
        {"the same two paths", 3, 7, true, 1},
        {"the same paths the other way round", 6, 4, true, 1},
        {"another pair of paths", 1, 11, true, 0},
        {"no first entity", 0, 7, true, 1},
        {"an entity past the drawing", 2, 99, true, 1},
        {"one entity twice", 2, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        initbridgelist();
        if (c.rows) {
            nest.bridgelist.count = 1;
            nest.bridgelist.rows[1].entity1 = 2;
            nest.bridgelist.rows[1].entity2 = 8;
        }
        pth.bridgeentity1 = c.a;
        pth.bridgeentity2 = c.b;
        alreadybridged();
        EXPECT_EQ(core.answerflag, c.want);
    }
    pth.bridgeentity1 = pth.bridgeentity2 = 0;
}

// The bridge leaves a line at right angles and an arc along its radius.
TEST_F(NestBridges, BridgeAngleIsAcrossTheFirstEnd) {
    const int16_t east = line(0, 0, 100, 0), west = line(100, 50, 0, 50);
    const int16_t a = arc(2, 10, 0, -10, 0, 0, 0);
    struct Case {
        int16_t entity;
        vector2 at;
        double want;
    } cases[] = {{east, {50, 0}, kPi / 2}, {west, {50, 50}, 3 * kPi / 2}, {a, {0, 10}, kPi / 2}, {a, {-10, 0}, kPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        pth.bridgeentity1 = c.entity;
        pth.bridgepoint1 = c.at;
        core.anglereg = -1;
        bridgeangle();
        EXPECT_NEAR(core.anglereg, c.want, 1e-5);
    }
    // No entity: the angle register is left alone.
    pth.bridgeentity1 = 0;
    core.anglereg = -1;
    bridgeangle();
    EXPECT_FLOAT_EQ(core.anglereg, -1);
}

TEST_F(NestBridges, FlippingRowsWithoutFlaggedEndsChangesNothing) {
    line(0, 0, 100, 0);
    addrow(1, 30);
    nest.bridgelist.rows[1].entity2 = 1;
    nest.bridgelist.rows[1].along2 = 60;
    const bridgelistrecord before = nest.bridgelist;
    flipbridgeends();
    EXPECT_EQ(nest.bridgelist, before);
}

}  // namespace
}  // namespace cnc
