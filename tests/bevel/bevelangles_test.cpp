// Head rotation of the bevel head: the quarter turn to the bevel side and the unwinding
// against the previous rotation.
#include "tests/bevel/bevelfixture.h"

namespace cnc {

namespace {

// Sets the shared bevel and core state by hand, calls one routine and reads the answer back from
// the same globals: bevel.headangle, core.anglereg or core.answerflag. Each routine takes its
// inputs from whatever those globals hold at the call, so they must be assigned first, and a
// result needed later must be copied.
class BevelAngles : public BevelTest {};

TEST_F(BevelAngles, TurnedDirectionIsUnwoundAgainstThePrevious) {
    // With side 1, direction 0 turns to -pi/2, and previous 3pi/2 makes the head angle 3pi/2,
    // while anglereg keeps the unwound -pi/2. The result is not simply the nearest turn: row four
    // expects 3pi/2 from previous 0, though -pi/2 is closer.
    struct Case {
        int16_t side;
        double direction, previous;
        double head, turned;
        int16_t sideafter;
    } cases[] = {
        {0, 0, 0, kPi / 2, kPi / 2, -1},
        {1, 0, 3 * kPi / 2, 3 * kPi / 2, -kPi / 2, 1},
        {1, 0, 7 * kPi / 2, 3 * kPi / 2, -kPi / 2, 1},
        {-1, kPi, 0, 3 * kPi / 2, 3 * kPi / 2, -1},
        {-1, 3 * kPi / 2, 0, 2 * kPi - 2 * kPi, 2 * kPi, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.direction << " " << c.previous);
        bevel.headside = c.side;
        bevel.prevheadangle = static_cast<float>(c.previous);
        core.anglereg = static_cast<float>(c.direction);
        bevelheadangle();
        EXPECT_NEAR(bevel.headangle, c.head, 1e-5);
        EXPECT_NEAR(core.anglereg, c.turned, 1e-5);
        EXPECT_EQ(bevel.headside, c.sideafter);
    }
}

TEST_F(BevelAngles, EntityRotationsOfLinesAndArcs) {
    const int16_t l = line(0, 0, 0, 10);             // up
    const int16_t ccw = arc(2, 10, 0, 0, 10, 0, 0);  // starts upwards, ends leftwards
    bevel.headside = -1;
    bevel.prevheadangle = 0;
    core.NL = l;
    entitybevelangle();
    EXPECT_NEAR(bevel.headangle, kPi, 1e-5);
    entityheadangle();
    EXPECT_NEAR(bevel.headangle, kPi, 1e-5);
    core.NL = ccw;
    entitybevelangle();
    EXPECT_NEAR(bevel.headangle, kPi, 1e-5) << "at its start";
    entityheadangle();
    // The end heads along pi, so the quarter turn gives 3pi/2; fmod accepts it in whichever whole
    // turn it comes.
    EXPECT_NEAR(std::fmod(bevel.headangle + 4 * kPi, 2 * kPi), 3 * kPi / 2, 1e-5) << "at its end";
    core.NL = 0;
    core.anglereg = 5;
    entityheadangle();
    EXPECT_EQ(core.anglereg, 0);
}

TEST_F(BevelAngles, ClockwiseArcRotationDecreasesAlongIt) {
    // A clockwise quarter from (0,10) to (10,0) about the origin: it starts heading +x.
    const int16_t cw = arc(-2, 0, 10, 10, 0, 0, 0);
    bevel.headside = -1;
    bevel.prevheadangle = 0;
    core.NL = cw;
    entitybevelangle();
    // Copied because entityheadangle() overwrites bevel.headangle. The heading falls from 0 to
    // -pi/2, so the head goes from pi/2 to 0, not up to 2pi.
    const float start = bevel.headangle;
    entityheadangle();
    EXPECT_LT(bevel.headangle, start + 1e-4) << "never a turn the wrong way round";
    EXPECT_NEAR(start - bevel.headangle, kPi / 2, 1e-4);
}

TEST_F(BevelAngles, PathHasBevelOnlyForPositiveEndTilts) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 20, 0);
    chain({a, b}, 1, false);
    makepath(1);
    row(b).bevelhead[1] = -0.5f;
    pth.curpath = 1;
    pathhasbevel();
    EXPECT_EQ(core.answerflag, 0);
    row(b).bevelhead[1] = 0.5f;
    pathhasbevel();
    EXPECT_EQ(core.answerflag, 1);
    // Entity b still has its positive tilt, so the 0 shows that the answer depends on the current
    // path.
    pth.curpath = 2;
    pathhasbevel();
    EXPECT_EQ(core.answerflag, 0);
    // A ring ends the walk too.
    row(b).bevelhead[1] = 0;
    chain({a, b}, 1, true);
    pth.curpath = 1;
    pathhasbevel();
    EXPECT_EQ(core.answerflag, 0);
}

}  // namespace

}  // namespace cnc
