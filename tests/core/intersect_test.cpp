/*
 * Puts lines and arcs into a drawing, names two of them in core with a pick point each, and checks
 * where intersect() says they meet. Everything passes through shared core state: the pair, picks
 * and interior flag go in, penpos and statusflag come out, 0 meaning success. Entity numbers
 * follow the order in which a test adds its entities, from 1, so moving an add changes what pair()
 * names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/core/entityfixture.h"
#include "core/corestate.h"

namespace cnc {
namespace {

class Intersect : public EntityTest {
protected:
    // Full circle of radius r about (x, y), starting at its rightmost point.
    static int16_t circle(float x, float y, float r) { return arc(2, x + r, y, x + r, y, x, y); }

    static void pair(int16_t a, int16_t b, vector2 pick1, vector2 pick2) {
        core.pairentity1 = a;
        core.pairentity2 = b;
        core.pairpick1 = pick1;
        core.pairpick2 = pick2;
    }
};

// With radii of 10 and centres 12 apart the crossings lie at x = 6, y = ±sqrt(100 - 36) = ±8, and
// the pick chooses between them. A gap of 0.0008 still counts as touching, one of 0.01 does not.
// Centres 7 apart touch from inside because 10 - 3 = 7.
TEST_F(Intersect, TwoCircles) {
    const struct {
        const char* name;
        float r1, x2, r2;
        vector2 pick;
        bool ok;
        vector2 point;
        const char* message;
    } cases[] = {
        {"r10 at 12 apart, picked above", 10, 12, 10, {6, 5}, true, {6, 8}, nullptr},
        {"r10 at 12 apart, picked below", 10, 12, 10, {6, -5}, true, {6, -8}, nullptr},
        {"touching", 10, 20, 10, {10, 3}, true, {10, 0}, nullptr},
        {"touching within the tolerance", 10, 20.0008f, 10, {10, 3}, true, {10, 0}, nullptr},
        {"just apart", 10, 20.01f, 10, {10, 3}, false, {}, "Circles do not intersect"},
        {"one inside the other", 10, 1, 3, {0, 3}, false, {}, "Circles do not intersect"},
        {"touching inside", 10, 7, 3, {10, 3}, true, {10, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        circle(0, 0, c.r1);
        circle(c.x2, 0, c.r2);
        pair(1, 2, c.pick, c.pick);
        core.noplot = 0;
        // Cleared so that the 1 expected after a success comes from this call and not from the row
        // before.
        core.pickedentity = 0;
        intersect();
        EXPECT_EQ(core.statusflag, c.ok ? 0 : 1);
        EXPECT_EQ(core.noplot, 0);
        if (c.ok) {
            EXPECT_EQ(core.pickedentity, 1);
            EXPECT_NEAR(core.penpos.x, c.point.x, 2e-3);
            EXPECT_NEAR(core.penpos.y, c.point.y, 2e-3);
        } else {
            EXPECT_TRUE(logged(c.message));
        }
    }
}

// The circles cross at x = 99.875, y = ±4.998, and the pick takes the upper point. Naming them the
// other way round must give the same point, and the pair must still read back in the caller's
// order.
TEST_F(Intersect, SmallCircleGoesFirstAndThePairIsKept) {
    circle(0, 0, 100);
    circle(100, 0, 5);
    pair(1, 2, {100, 10}, {100, 10});
    intersect();
    ASSERT_EQ(core.statusflag, 0);
    const vector2 first = core.penpos;
    EXPECT_EQ(core.pairentity1, 1);
    EXPECT_EQ(core.pairentity2, 2);
    EXPECT_NEAR(std::hypot(first.x, first.y), 100, 1e-2);
    EXPECT_NEAR(std::hypot(first.x - 100, first.y), 5, 1e-3);

    pair(2, 1, {100, 10}, {100, 10});
    intersect();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_NEAR(core.penpos.x, first.x, 1e-4);
    EXPECT_NEAR(core.penpos.y, first.y, 1e-4);
    EXPECT_EQ(core.pairentity1, 2);
    EXPECT_EQ(core.pairentity2, 1);
}

TEST_F(Intersect, LineAndCircle) {
    const struct {
        const char* name;
        float y;  // the horizontal line y = const
        vector2 pick2;
        bool ok;
        vector2 point;
    } cases[] = {
        {"crossing, picked right", 6, {20, 6}, true, {8, 6}},
        {"crossing, picked left", 6, {-20, 6}, true, {-8, 6}},
        {"touching within the tolerance", 10.004f, {20, 10}, true, {0, 10.004f}},
        {"passing by", 10.01f, {20, 10}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        circle(0, 0, 10);
        line(-30, c.y, 30, c.y);
        // Either order: the arc is taken first.
        for (int order = 0; order < 2; ++order) {
            // Only the entities change places; the deciding pick stays second. The first pick is
            // (0, 0), equally far from (-8, 6) and (8, 6), so it favours neither.
            if (order == 0)
                pair(1, 2, {}, c.pick2);
            else
                pair(2, 1, {}, c.pick2);
            core.noplot = 0;
            intersect();
            EXPECT_EQ(core.statusflag, c.ok ? 0 : 1);
            if (c.ok) {
                EXPECT_NEAR(core.penpos.x, c.point.x, 2e-3);
                EXPECT_NEAR(core.penpos.y, c.point.y, 2e-3);
            }
        }
        if (!c.ok) { EXPECT_TRUE(logged("No intersection! Distance from line to arc  10.01 exceeds radius  10")); }
    }
}

// Both arcs share a centre and radius, so there are no separate crossings to work out; the answer
// is (0, 10), where the first ends and the second starts.
TEST_F(Intersect, ArcsOfOneCircleMeetEndToStart) {
    arc(2, 10, 0, 0, 10, 0, 0);
    arc(2, 0, 10, -10, 0, 0, 0);
    pair(1, 2, {5, 5}, {5, 5});
    intersect();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
    EXPECT_FLOAT_EQ(core.penpos.y, 10);
}

TEST_F(Intersect, InteriorOnlyRefusesEnds) {
    circle(0, 0, 10);
    line(0, -8, 0, 8);     // ends inside the circle: crossings beyond its ends are still interior
    line(8, 0, 8, 6);      // ends on the circle at (8, 6)
    core.interioronly = 1;
    pair(1, 2, {}, {0, 20});
    intersect();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_NEAR(core.penpos.y, 10, 1e-3);

    // x = 8 cuts the circle at (8, 6) and (8, -6). The pick is nearer the first, which is the
    // line's end, so the second is returned although the line stops short of it.
    pair(1, 3, {}, {20, 20});
    intersect();
    EXPECT_EQ(core.statusflag, 0) << "the other crossing is taken when the picked one is an end";
    EXPECT_NEAR(core.penpos.y, -6, 1e-3);

    line(-10, 20, -10, -20);  // touches the circle at (-10, 0), not at an end
    pair(1, 4, {}, {0, 0});
    intersect();
    EXPECT_EQ(core.statusflag, 0);
    pair(1, 3, {}, {});
    // Set by hand to the end of entity 3, so checkinterior() is tested without a search by
    // intersect().
    core.penpos = {8, 6};
    checkinterior();
    EXPECT_EQ(core.statusflag, 1);
}

// on and projects hold the expected statusflag, 0 for yes. A line's start counts as on it but its
// end does not, and an offset of 0.005 passes sideways but not beyond the end. Projection fails in
// these rows only for points outside an arc's sweep.
TEST_F(Intersect, PointOnEntityAndProjection) {
    line(0, 0, 10, 0);
    arc(2, 10, 0, 0, 10, 0, 0);
    arc(-2, 0, 10, 10, 0, 0, 0);
    const struct {
        const char* name;
        int16_t entity;
        vector2 p;
        int16_t on, projects;
    } cases[] = {
        {"line start", 1, {0, 0}, 0, 0},
        {"line end", 1, {10, 0}, 1, 0},
        {"beside the line", 1, {5, 0.005f}, 0, 0},
        {"off the line", 1, {5, 0.5f}, 1, 0},
        {"past the line's end", 1, {10.005f, 0}, 1, 0},
        {"arc middle", 2, {7.0710678f, 7.0710678f}, 0, 0},
        {"arc start", 2, {10, 0}, 0, 0},
        {"outside the arc's sweep", 2, {-10, 0}, 1, 1},
        {"clockwise arc middle", 3, {7.0710678f, 7.0710678f}, 0, 0},
        {"clockwise arc, other side", 3, {0, -10}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.pairentity1 = c.entity;
        core.penpos = c.p;
        pointonentity();
        EXPECT_EQ(core.statusflag, c.on);
        // Both calls work on penpos, so the row's point is put back before the second.
        core.penpos = c.p;
        projectpoint();
        EXPECT_EQ(core.statusflag, c.projects);
    }
}

}  // namespace
}  // namespace cnc
