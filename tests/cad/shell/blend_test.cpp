// Blends between two entities: the calculation by pairs of kinds, its refusals, and the
// Fillet-Blend and Corners commands on picked lines.
#include <cmath>
#include <string>
#include <vector>

#include "cad/shell/constructgeometry.h"
#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "core/corestate.h"

namespace cnc::testing {
namespace {

class BlendTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.noplot = 1;
    }
    // calcblend on two entities picked at the points given.
    static void blend(int16_t e1, vector2 p1, int16_t e2, vector2 p2, float rb) {
        core.pairentity1 = e1;
        core.pairentity2 = e2;
        core.pairpick1 = p1;
        core.pairpick2 = p2;
        // calcblend is called directly here, so the kinds have to be copied from the rows along
        // with the entity numbers.
        cad.blendkind1 = row(e1).kind;
        cad.blendkind2 = row(e2).kind;
        cad.blendradius = rb;
        // Cleared beforehand so that a 1 after the call comes from this calculation and not from
        // an earlier refusal.
        core.statusflag = 0;
        calcblend();
    }
    // These three helpers read the shared result fields, so they describe the latest calculation
    // only and must be used before the next blend.
    static gvec start() { return {core.entx1, core.enty1}; }
    static gvec end() { return {core.entx2, core.enty2}; }
    static gvec centre() { return {core.entxc, core.entyc}; }
};

TEST_F(BlendTest, TwoSeparateCirclesPickedAboveGiveTheOuterBlend) {
    const int16_t a = circle(0, 0, 5), b = circle(14, 0, 5);
    blend(a, {3, 4}, b, {11, 4}, 3);
    ASSERT_EQ(core.statusflag, 0);
    // The blend centre is 5 + 3 = 8 from both circle centres and midway between them, so x is 7
    // and y is about 3.87. The tangent point on circle 1 lies 5/8 of the way to it, at x = 4.375
    // and h = 2.42 or so.
    const double h = 5 * std::sqrt(1 - 0.875 * 0.875);
    EXPECT_POINT(core.entxc, core.entyc, 7, 8 * std::sqrt(1 - 0.875 * 0.875));
    EXPECT_POINT(core.entx1, core.enty1, 4.375, h);
    EXPECT_POINT(core.entx2, core.enty2, 9.625, h);
    EXPECT_EQ(cad.constructdirection, 1);
    EXPECT_EQ(core.pairentity1, a) << "the pair is as picked afterwards";
}

TEST_F(BlendTest, CirclesPickedOnTheirFarSidesAreEnclosed) {
    const int16_t a = circle(0, 0, 5), b = circle(14, 0, 5);
    // Both circles lie inside this arc, so its centre is 20 - 5 = 15 from each of theirs instead
    // of 20 + 5. With the picks on the upper halves the centre falls below the axis, at y =
    // -sqrt(225 - 49), about -13.3.
    blend(a, {-3, 4}, b, {17, 4}, 20);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_NEAR(length(centre() - start()), 20, 1e-4);
    EXPECT_NEAR(length(centre() - end()), 20, 1e-4);
    EXPECT_NEAR(length(centre() - gvec{0, 0}), 15, 1e-4) << "the arc wraps circle 1";
    EXPECT_NEAR(length(centre() - gvec{14, 0}), 15, 1e-4);
    EXPECT_LT(core.entyc, 0);
    EXPECT_EQ(cad.constructdirection, -1);

    // An enclosing arc has to span 5 + 14 + 5 = 24, so no radius below 12 can work.
    blend(a, {-3, 4}, b, {17, 4}, 10);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("For tangential blend, radius must be at least 12"));
}

TEST_F(BlendTest, SmallCircleInsideALargeOneBlendsInTheRing) {
    const int16_t big = circle(0, 0, 20), small = circle(10, 0, 5);
    // The arc touches the large circle from within, 20 - 3 = 17 from its centre, and the small one
    // from outside, 5 + 3 = 8 from its centre.
    blend(big, {0, 20}, small, {10, 5}, 3);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_NEAR(length(centre()), 17, 1e-4);
    EXPECT_NEAR(length(centre() - gvec{10, 0}), 8, 1e-4);
    EXPECT_NEAR(length(start()), 20, 1e-4);
    EXPECT_NEAR(length(end() - gvec{10, 0}), 5, 1e-4);
}

TEST_F(BlendTest, LineAndPointGiveTheSameArcEitherWayRound) {
    const int16_t l = line(0, 0, 100, 0), p = point(30, 5);
    blend(l, {10, 0}, p, {30, 5}, 10);
    ASSERT_EQ(core.statusflag, 0);
    // The centre is 10 above the line and 10 from the point, which is 5 up, so it lies sqrt(100 -
    // 25) = 8.66 to one side. The pick at x = 10 selects the left side, giving t = 21.34.
    const double t = 30 - std::sqrt(75.0);
    EXPECT_POINT(core.entx1, core.enty1, t, 0);
    EXPECT_POINT(core.entxc, core.entyc, t, 10);
    EXPECT_POINT(core.entx2, core.enty2, 30, 5);
    EXPECT_EQ(cad.constructdirection, 1);
    // The calculation leaves the line itself alone; only the commands further down trim it.
    EXPECT_POINT(row(l).x1, row(l).y1, 0, 0);

    // With the picks reversed the arc is the same, but start and end change places and the
    // direction changes sign. The pair and the kinds must come back in picking order, the point
    // being kind 0.
    blend(p, {30, 5}, l, {10, 0}, 10);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_POINT(core.entx1, core.enty1, 30, 5);
    EXPECT_POINT(core.entx2, core.enty2, t, 0);
    EXPECT_EQ(cad.constructdirection, -1);
    EXPECT_EQ(core.pairentity1, p);
    EXPECT_EQ(cad.blendkind1, 0);
}

TEST_F(BlendTest, LinePickedBeforeTheArcIsSwappedBack) {
    const int16_t c = circle(0, 0, 5), l = line(-20, -8, 20, -8);
    // The centre is 2 above the line, at y = -6, and 5 + 2 = 7 from the circle centre, so x is
    // sqrt(49 - 36). The tangent point on the circle is 5/7 of that centre, hence 5s/7 and -30/7.
    const double s = std::sqrt(13.0);
    blend(c, {3, -4}, l, {4, -8}, 2);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_POINT(core.entx1, core.enty1, 5 * s / 7, -30.0 / 7);
    EXPECT_POINT(core.entxc, core.entyc, s, -6);
    EXPECT_POINT(core.entx2, core.enty2, s, -8);
    const int16_t dir = cad.constructdirection;

    blend(l, {4, -8}, c, {3, -4}, 2);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_POINT(core.entx1, core.enty1, s, -8);
    EXPECT_POINT(core.entx2, core.enty2, 5 * s / 7, -30.0 / 7);
    EXPECT_POINT(core.entxc, core.entyc, s, -6);
    EXPECT_EQ(cad.constructdirection, -dir);
    EXPECT_EQ(core.pairentity1, l);
    EXPECT_EQ(core.pairentity2, c);
}

// One pair that cannot be blended: the two rows to build, where each is picked, the radius tried
// and the message expected.
struct refusal {
    const char* message;
    std::vector<float> e1, e2;  // kind, then x1 y1 x2 y2 xc yc
    vector2 p1, p2;
    float rb;
};

TEST_F(BlendTest, ImpossibleBlendsAreRefusedWithTheirMessage) {
    // Two circles of radius 1 standing 100 apart leave a gap of 98, hence the required 49. For the
    // point 2 off the centre of a circle of radius 10, an inside blend needs a radius between (10
    // - 2) / 2 = 4 and (10 + 2) / 2 = 6, so 7 and 1 fall on either side.
    const std::vector<refusal> cases = {
        {"Circles concentric", {2, -5, 0, -5, 0, 0, 0}, {2, -8, 0, -8, 0, 0, 0}, {0, 5}, {0, 8}, 1},
        {"Entity 1. Zero radius", {2, 0, 0, 0, 0, 0, 0}, {2, 10, 0, 10, 0, 15, 0}, {0, 0}, {15, 5}, 1},
        {"Zero radius blend", {2, -5, 0, -5, 0, 0, 0}, {2, 9, 0, 9, 0, 14, 0}, {0, 5}, {14, 5}, -3},
        {"Impossible to blend. Radius of 49 required", {2, -1, 0, -1, 0, 0, 0}, {2, 99, 0, 99, 0, 100, 0}, {0, 1}, {100, 1}, 2},
        {"Blend radius too small. Circle + Fillet cannot reach line.", {2, -5, 0, -5, 0, 0, 0}, {1, -50, -30, 50, -30}, {0, -5}, {0, -30}, 2},
        {"Radius must be at least 20", {1, 0, 0, 100, 0}, {0, 30, 20}, {10, 0}, {30, 20}, 5},
        {"Point is at circle centre", {2, -5, 0, -5, 0, 0, 0}, {0, 0, 0}, {0, 5}, {0, 0}, 2},
        {"Radius too large on inside blend", {2, -10, 0, -10, 0, 0, 0}, {0, 2, 0}, {0, 10}, {2, 0}, 7},
        {"Radius too small on inside blend", {2, -10, 0, -10, 0, 0, 0}, {0, 2, 0}, {0, 10}, {2, 0}, 1},
        // Degenerate pairs the formulas would divide by zero on.
        {"Point lies on the line", {1, 0, 0, 100, 0}, {0, 30, 0}, {10, 0}, {30, 0}, 5},
        {"Radii identical", {2, -10, 0, -10, 0, 0, 0}, {0, 10, 0}, {-10, 0.5f}, {10, 0}, 10},
        {"Blend radius equals the arc radius", {2, -5, 0, -5, 0, 0, 0}, {1, -50, -1, 50, -1}, {0, 2}, {0, -1}, 5},
    };
    // Appends a row and returns its number. Rows count from 1, so NLS is raised before it is used
    // as the index. The record is blanked first because a point gives just three values and a line
    // five, and the remaining coordinates must be zero.
    auto make = [](const std::vector<float>& v) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = static_cast<int16_t>(v[0]);
        float* f[] = {&e.x1, &e.y1, &e.x2, &e.y2, &e.xc, &e.yc};
        for (std::size_t k = 1; k < v.size(); ++k) *f[k - 1] = v[k];
        return core.DWG1.NLS;
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.message);
        tablesize(10);
        headlessui().clearlog();
        const int16_t a = make(c.e1), b = make(c.e2);
        // A refusal has to leave the whole drawing as it was, so a full copy is compared and not
        // just the entity count.
        const drawingrecord before = core.DWG1;
        blend(a, c.p1, b, c.p2, c.rb);
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(c.message));
        EXPECT_TRUE(core.DWG1 == before);
    }
}

// ---------------------------------------------------------------- commands on picked lines

TEST_F(BlendTest, FilletBlendOfTwoPerpendicularLines) {
    const int16_t a = line(0, 0, 100, 0), b = line(0, 0, 0, 100);
    // The radius is the first answer, then the two picks. Tests that set cad.blendradius
    // themselves queue no radius, because the command does not ask for one it already holds.
    script({num(5), clickat(50, 0), clickat(0, 50)});
    run(3);
    ASSERT_EQ(core.DWG1.NLS, 3);
    const entityrecord& arc = row(3);
    // A negative arc kind runs clockwise: from (5, 0), straight below the centre, to (0, 5),
    // straight left of it, is a quarter turn that way.
    EXPECT_EQ(arc.kind, -2);
    EXPECT_POINT(arc.x1, arc.y1, 5, 0);
    EXPECT_POINT(arc.x2, arc.y2, 0, 5);
    EXPECT_POINT(arc.xc, arc.yc, 5, 5);
    EXPECT_POINT(row(a).x1, row(a).y1, 5, 0);
    EXPECT_POINT(row(a).x2, row(a).y2, 100, 0);
    EXPECT_POINT(row(b).x1, row(b).y1, 0, 5);
    EXPECT_POINT(row(b).x2, row(b).y2, 0, 100);
    EXPECT_FLOAT_EQ(cad.blendradius, 5);
}

// The pick at x = -50 keeps the left half of the first line, and everything from the corner to x =
// 100 is dropped. The kept line is also turned round to start at the tangent point, so it now runs
// from -5 to -100.
TEST_F(BlendTest, PickingTheOtherSideOfALineFilletsTheOppositeQuadrant) {
    const int16_t a = line(-100, 0, 100, 0), b = line(0, 0, 0, 100);
    cad.blendradius = 5;
    script({clickat(-50, 0), clickat(0, 50)});
    run(3);
    ASSERT_EQ(core.DWG1.NLS, 3);
    const entityrecord& arc = row(3);
    EXPECT_EQ(arc.kind, 2);
    EXPECT_POINT(arc.x1, arc.y1, -5, 0);
    EXPECT_POINT(arc.x2, arc.y2, 0, 5);
    EXPECT_POINT(arc.xc, arc.yc, -5, 5);
    EXPECT_POINT(row(a).x1, row(a).y1, -5, 0);
    EXPECT_POINT(row(a).x2, row(a).y2, -100, 0);
    EXPECT_POINT(row(b).x1, row(b).y1, 0, 5);
}

TEST_F(BlendTest, ALineTrimmedToNothingIsRemovedWithAMessage) {
    line(0, 0, 5, 0);
    const int16_t b = line(0, 0, 0, 100);
    script({num(5), clickat(4.6f, 0), clickat(0, 50)});
    run(3);
    EXPECT_TRUE(logged("Trim line #1 is now zero length"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_POINT(row(b - 1).x1, row(b - 1).y1, 0, 5);
    EXPECT_EQ(row(2).kind, -2);
    EXPECT_POINT(row(2).x1, row(2).y1, 5, 0);
}

// The two lines fill the table, leaving no row for the arc. The lines must then stay untrimmed as
// well, or the drawing would keep an open corner.
TEST_F(BlendTest, FilletBlendOnAFullTableChangesNothing) {
    tablesize(2);
    line(0, 0, 100, 0);
    line(0, 0, 0, 100);
    const drawingrecord before = core.DWG1;
    cad.blendradius = 5;
    script({clickat(50, 0), clickat(0, 50)});
    run(3);
    EXPECT_TRUE(core.DWG1 == before);
    EXPECT_TRUE(logged("Too many entities. "));
    EXPECT_EQ(core.statusflag, 1);
}

// Repeating the first pick only rejects the second one, so the third click completes the pair.
// That pair is then refused for being two points.
TEST_F(BlendTest, SameEntityTwiceAndTwoPointsAddNothing) {
    point(10, 10);
    point(40, 10);
    cad.blendradius = 5;
    script({clickat(10, 10), clickat(10, 10), clickat(40, 10)});
    run(3);
    EXPECT_TRUE(logged("Second entity identical. Try again"));
    EXPECT_TRUE(logged("Two points chosen. Use ARC menu."));
    EXPECT_EQ(core.DWG1.NLS, 2);
}

struct cornercase {
    const char* name;
    int kind;
    Answer values;
    vector2 end1, end2;           // the corner ends of the two lines
    // Lines take five values here and arcs seven, so the checking loop steps by the kind it has
    // just read.
    std::vector<float> added;     // kind, start, end (and centre) of each new entity
};

TEST_F(BlendTest, CornerKindsOnARightAngle) {
    // A second chamfer distance of 0 takes over the first, so both lines are cut back by 10. The
    // loop value of 10 is a diameter: the lines run 5 past the corner and the arc has radius 5
    // about (-5, -5).
    const std::vector<cornercase> cases = {
        {"chamfer 10 and 0", 2, pt(10, 0), {10, 0}, {0, 10}, {1, 10, 0, 0, 10}},
        {"outside sharp 5", 4, num(5), {-5, 0}, {0, -5}, {1, -5, 0, 0, -5}},
        {"outside loop 10", 5, num(10), {-5, 0}, {0, -5}, {2, -5, 0, 0, -5, -5, -5}},
        {"notch 4 by 6", 6, pt(4, 6), {4, 0}, {0, 6}, {1, 4, 0, 4, 6, 1, 4, 6, 0, 6}},
    };
    for (const cornercase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(20);
        // The first line starts at the corner and is turned round; the second ends there.
        const int16_t a = line(0, 0, 100, 0), b = line(0, 100, 0, 0);
        script({choice(c.kind), c.values, clickat(50, 0), clickat(0, 50)});
        runcorners();
        EXPECT_EQ(cad.cornerkind, 0);
        EXPECT_POINT(row(a).x1, row(a).y1, 100, 0);
        EXPECT_POINT(row(a).x2, row(a).y2, c.end1.x, c.end1.y);
        EXPECT_POINT(row(b).x1, row(b).y1, 0, 100);
        EXPECT_POINT(row(b).x2, row(b).y2, c.end2.x, c.end2.y);
        std::size_t k = 0;
        int16_t n = 3;
        for (; k < c.added.size(); ++n) {
            ASSERT_LE(n, core.DWG1.NLS);
            const entityrecord& e = row(n);
            EXPECT_EQ(std::abs(e.kind), static_cast<int>(c.added[k]));
            EXPECT_POINT(e.x1, e.y1, c.added[k + 1], c.added[k + 2]);
            EXPECT_POINT(e.x2, e.y2, c.added[k + 3], c.added[k + 4]);
            if (c.added[k] == 2) {
                EXPECT_POINT(e.xc, e.yc, c.added[k + 5], c.added[k + 6]);
                EXPECT_EQ(e.kind, 2) << "the loop turns 270 degrees counter-clockwise";
                k += 7;
            } else {
                k += 5;
            }
        }
        // n has stopped one past the last expected row, so this catches surplus entities.
        EXPECT_EQ(core.DWG1.NLS, n - 1);
    }
}

TEST_F(BlendTest, CornerPicksRefuseInfiniteAndRepeatedLines) {
    const int16_t inf = line(0, -50, 1, 0);
    row(inf).kind = -1;
    line(-100, 0, 100, 0);
    line(50, -100, 50, 100);
    // The infinite line ends the first attempt, so the kind and distances are queued again. In the
    // second attempt the repeated click costs only itself, and the last click supplies the other
    // line.
    script({choice(2), pt(5, 5), clickat(0, -50), choice(2), pt(5, 5), clickat(10, 0), clickat(10, 0), clickat(50, 30)});
    runcorners();
    EXPECT_TRUE(logged("Not infinite line"));
    EXPECT_TRUE(logged("Second entity identical. Try again"));
    EXPECT_EQ(core.DWG1.NLS, 4) << "the chamfer of the second attempt";
}

TEST_F(BlendTest, FilletOfTheCornersCommandRefusesAZeroRadius) {
    line(0, 0, 100, 0);
    line(0, 0, 0, 100);
    // The zero is refused and the radius asked again, so the 5 that follows serves without
    // choosing the kind anew.
    script({choice(1), num(0), num(5), clickat(50, 0), clickat(0, 50)});
    runcorners();
    EXPECT_TRUE(logged("Illegal zero radius"));
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_POINT(row(3).xc, row(3).yc, 5, 5);
}

}  // namespace
}  // namespace cnc::testing
