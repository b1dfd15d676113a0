// Full circle, the Arc kinds and Ring driven through the construction frame.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "core/corestate.h"

namespace cnc::testing {
namespace {

// Runs the circle, arc and ring commands from queued answers and checks the rows they store. Each
// test scripts the replies in the order of the questions and then starts a command by number: 1
// for the full circle, 2 for the arcs, 4 for the ring. A refused answer makes the command ask
// again, so the script must hold one more reply for it. Since the log keeps every prompt, this
// helper counts the lines containing a fragment, which shows how often a question was put.
int countlogged(const std::string& fragment) {
    const auto& log = headlessui().log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

TEST_F(ConstructTest, FullCircleAsksItsRadiusOnceAndLeavesThePenAtEachCentre) {
    script({num(10), pt(0, 0)});
    run(1);
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_POINT(core.penpos.x, core.penpos.y, 0, 0);
    // A second radius question would swallow the third centre.
    script({num(10), pt(50, 20), pt(-30, 5)});
    run(1);
    ASSERT_EQ(core.DWG1.NLS, 3);
    for (int n : {2, 3}) {
        const entityrecord& e = row(n);
        EXPECT_EQ(e.kind, 2);
        // A full circle is stored as an arc whose start and end coincide.
        EXPECT_POINT(e.x1, e.y1, e.x2, e.y2);
        EXPECT_NEAR(e.xc - e.x1, 10, 1e-4);  // start at angle pi from the centre
        EXPECT_NEAR(e.yc - e.y1, 0, 1e-4);
    }
    EXPECT_POINT(row(3).xc, row(3).yc, -30, 5);
    EXPECT_FLOAT_EQ(cad.circleradiusmemo, 10);
}

TEST_F(ConstructTest, FullCircleWithZeroRadiusEndsSilently) {
    script({num(0), pt(0, 0)});
    run(1);
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.noplot, 0);
}

// One way of describing an arc, with the answers it takes and the row expected. The sign of
// entkind is the direction: 2 runs counter-clockwise and -2 clockwise.
struct arccase {
    const char* name;
    int kind;
    std::vector<Answer> answers;  // after the kind's menu choice; clicks are marked by button 9
    float x1, y1, x2, y2, xc, yc;
    int16_t entkind;
};

TEST_F(ConstructTest, EachArcKindStoresItsArc) {
    // With ends 20 apart and radius 10 both sides give a half circle about (10, 0), so only this
    // click decides. From (0, 0) to (20, 0) the way over the top is clockwise and the way
    // underneath is counter-clockwise.
    const Answer side_above = clickat(10, 10), side_below = clickat(10, -5);
    const std::vector<arccase> cases = {
        {"three points", 1, {pt(10, 0), pt(0, 10), pt(-10, 0)}, 10, 0, -10, 0, 0, 0, 2},
        {"start centre end ccw", 2, {pt(10, 0), pt(0, 0), pt(0, 10), choice(1)}, 10, 0, 0, 10, 0, 0, 2},
        {"start centre end cw", 2, {pt(10, 0), pt(0, 0), pt(0, 10), choice(2)}, 10, 0, 0, 10, 0, 0, -2},
        {"start end radius, side above", 3, {pt(0, 0), pt(20, 0), num(10), side_above}, 0, 0, 20, 0, 10, 0, -2},
        {"centre radius two angles", 4, {pt(0, 0), num(10), num(0), num(90)}, 10, 0, 0, 10, 0, 0, 2},
        {"angles downwards", 4, {pt(0, 0), num(10), num(90), num(0)}, 0, 10, 10, 0, 0, 0, -2},
        {"negative sweep", 5, {pt(0, 0), num(10), num(90), num(-90)}, 0, 10, 10, 0, 0, 0, -2},
        {"half circle, side below", 6, {pt(0, 0), pt(20, 0), side_below}, 0, 0, 20, 0, 10, 0, 2},
    };
    for (const arccase& c : cases) {
        SCOPED_TRACE(c.name);
        tablesize(60);
        // The last kind is remembered between runs, so it is cleared to let every case start
        // alike.
        cad.arckind = 0;
        headlessui().queue(choice(c.kind));
        for (const Answer& a : c.answers) headlessui().queue(a);
        run(2);
        ASSERT_EQ(core.DWG1.NLS, 1);
        const entityrecord& e = row(1);
        EXPECT_EQ(e.kind, c.entkind);
        EXPECT_POINT(e.x1, e.y1, c.x1, c.y1);
        EXPECT_POINT(e.x2, e.y2, c.x2, c.y2);
        EXPECT_POINT(e.xc, e.yc, c.xc, c.yc);
        EXPECT_EQ(cad.arckind, c.kind);
    }
}

// The start is 10 from the centre and the end 12, hence the 2mm in the message. In the sweep
// script the first zero after the radius is the start angle, which is valid; the second is the
// sweep and is refused, so 45 ends the arc at 45 degrees.
TEST_F(ConstructTest, ArcKindsRefuseBadInputAndAskAgain) {
    // Start and end at different distances from the centre.
    script({choice(2), pt(10, 0), pt(0, 0), pt(0, 12), choice(1)});
    run(2);
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_TRUE(logged("Start, End and center are in disagreement by  2mm"));

    // A zero sweep is asked again; the next sweep serves.
    script({choice(5), pt(0, 0), num(10), num(0), num(0), num(45)});
    run(2);
    EXPECT_TRUE(logged("Zero is not valid as a sweep angle"));
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_POINT(row(1).x2, row(1).y2, 10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4));

    // The same point twice for a half circle.
    script({choice(6), pt(5, 5), pt(5, 5), clickat(10, 10)});
    run(2);
    EXPECT_TRUE(logged("Points identical"));
    EXPECT_EQ(core.DWG1.NLS, 1);

    // A repeat of the command preselects the last kind.
    EXPECT_EQ(cad.arckind, 6);
}

// The lines y = 0 and y = 40 fix the radius at 20, and x = 20 then puts the centre at (0, 20). The
// arc runs from the first tangent point through (20, 20) on the second line to the third, which
// makes it counter-clockwise.
TEST_F(ConstructTest, TangentArcOfThreeLines) {
    line(-50, 0, 50, 0);
    line(20, -50, 20, 50);
    line(-50, 40, 50, 40);
    script({choice(7), clickat(0, 0), clickat(20, 20), clickat(0, 40)});
    run(2);
    ASSERT_EQ(core.DWG1.NLS, 4) << "the construction lines are gone, the arc stays";
    const entityrecord& e = row(4);
    EXPECT_EQ(e.kind, 2);
    EXPECT_POINT(e.x1, e.y1, 0, 0);
    EXPECT_POINT(e.x2, e.y2, 0, 40);
    EXPECT_POINT(e.xc, e.yc, 0, 20);
}

// No circle touches three parallel lines. With no message to look for, the second prompt for the
// first line is the evidence of the restart.
TEST_F(ConstructTest, ThreeParallelLinesRestartThePicksWithoutAMessage) {
    for (float y : {0.0f, 10.0f, 20.0f}) line(-50, y, 50, y);
    script({choice(7), clickat(0, 0), clickat(0, 10), clickat(0, 20)});
    run(2);
    EXPECT_EQ(core.DWG1.NLS, 3);
    EXPECT_FALSE(logged("parallel"));
    EXPECT_EQ(countlogged("First line"), 2) << "the picks start again";
}

TEST_F(ConstructTest, RingAddsTwoConcentricCirclesAtEachCentre) {
    // The pair holds the inner and outer diameters, so the radii are 10 and 15 and the circles
    // start at x = -10 and -15.
    script({pt(20, 30), pt(0, 0)});
    run(4);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_POINT(row(1).x1, row(1).y1, -10, 0);
    EXPECT_POINT(row(2).x1, row(2).y1, -15, 0);
    for (int n : {1, 2}) {
        EXPECT_EQ(row(n).kind, 2);
        EXPECT_POINT(row(n).xc, row(n).yc, 0, 0);
    }
    EXPECT_FLOAT_EQ(cad.ringinnermemo, 20);
    EXPECT_FLOAT_EQ(cad.ringoutermemo, 30);

    // A zero diameter ends the command with nothing added.
    script({pt(0, 30), pt(50, 50)});
    run(4);
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(ConstructTest, RingOnAFullTableAddsNeitherCircle) {
    // One row is free, enough for the first circle but not for both. A lone circle would be half a
    // ring, so nothing is added.
    tablesize(1);
    script({pt(20, 30), pt(0, 0)});
    run(4);
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_TRUE(logged("Too many entities. "));
}

}  // namespace
}  // namespace cnc::testing
