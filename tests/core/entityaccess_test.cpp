/*
 * Checks how one row of DWG1 is unpacked into the registers of `core`: ends, centre, text, angles,
 * radius and sweep. The usual path is to append a row with `add`, put its number in
 * `core.indexreg`, call a loader and read the registers it leaves. The record load takes
 * `core.workentity` instead, and the back angle takes its number from `core.NL`. Since the
 * registers are shared and keep their values between calls, several tests first put a stale value
 * in one to prove that a load replaces it or leaves it alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/drawingfixture.h"
#include "core/corestate.h"

namespace cnc {
namespace {

constexpr float kEntityaccessPi = 3.1415927f;
// Angles are in radians and held as floats, which near 2 pi are about 5e-7 apart, so this leaves
// room for several roundings.
constexpr float kEntityaccessEps = 1e-5f;

class EntityAccess : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Twenty empty rows and a count of zero, so the first `add` of each test returns 1.
        smalldrawing(20);
    }
};

TEST_F(EntityAccess, PointLoadsWithoutEndCentreOrText) {
    core.indexreg = add(0, 4, 5, 9, 9, 7, 7);
    // Both the row and the register hold a text here, and a point must show neither.
    core.DWG1.entities[core.indexreg].text = "stale";
    core.DWG1.entities[core.indexreg].layer = "DRILL";
    core.enttext = "left over";
    getentity();
    EXPECT_FLOAT_EQ(core.entx1, 4);
    EXPECT_FLOAT_EQ(core.enty1, 5);
    EXPECT_FLOAT_EQ(core.entx2, 0);
    EXPECT_FLOAT_EQ(core.enty2, 0);
    EXPECT_FLOAT_EQ(core.entxc, 7);  // a point's centre is not read by anyone; it is left as held
    EXPECT_TRUE(core.enttext.empty());
    EXPECT_EQ(core.entlayer, "DRILL");
    EXPECT_EQ(core.ic, 0);
}

TEST_F(EntityAccess, LineLoadsWithoutCentreAndWithItsLength) {
    core.indexreg = add(1, 1, 1, 4, 5, 8, 8);
    core.DWG1.entities[core.indexreg].bevelhead[4] = 2.5f;
    getentity();
    EXPECT_FLOAT_EQ(core.entxc, 0);
    EXPECT_FLOAT_EQ(core.entyc, 0);
    EXPECT_FLOAT_EQ(core.vectorlength, 5);
    EXPECT_FLOAT_EQ(core.preg.x, 3);
    EXPECT_FLOAT_EQ(core.preg.y, 4);
    EXPECT_FLOAT_EQ(core.vectorreg.y, 4);
    EXPECT_FLOAT_EQ(core.entbevel[4], 2.5f);
    EXPECT_TRUE(core.entlayer.empty());
}

TEST_F(EntityAccess, InfiniteLineDirection) {
    // For kind -1, x2 and y2 hold a direction and not an end point, hence the length of 1 wherever
    // the line starts. The angle is that of the slope: (-0.6, 0.8) gives atan(-4/3) = -0.927,
    // raised by 2 pi to 5.356. Straight down stays at -pi/2.
    const struct {
        float px, py, angle;
    } cases[] = {
        {0, 1, kEntityaccessPi / 2},
        {0, -1, -kEntityaccessPi / 2},
        {0.6f, 0.8f, std::atan(4.0f / 3.0f)},
        {-0.6f, 0.8f, 2 * kEntityaccessPi - std::atan(4.0f / 3.0f)},
    };
    for (const auto& c : cases) {
        core.indexreg = add(-1, 2, 3, c.px, c.py, 5, 5);
        getentitydirection();
        EXPECT_NEAR(core.anglereg, c.angle, kEntityaccessEps) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(core.startangle, core.anglereg);
        EXPECT_NEAR(core.vectorlength, 1, kEntityaccessEps);
        EXPECT_FLOAT_EQ(core.entxc, 0);
    }
}

TEST_F(EntityAccess, LineAndChordDirections) {
    // Straight down is 1.5 pi here, unlike the -pi/2 of an infinite line. The arc of the last case
    // is measured along its chord from (0,0) to (0,10), so its centre at (5,5) plays no part.
    const struct {
        int16_t kind;
        float x2, y2, angle;
    } cases[] = {{1, 1, 0, 0}, {1, 0, 1, kEntityaccessPi / 2}, {1, -1, 0, kEntityaccessPi}, {1, 0, -1, 1.5f * kEntityaccessPi}, {2, 0, 10, kEntityaccessPi / 2}};
    for (const auto& c : cases) {
        core.indexreg = add(c.kind, 0, 0, c.x2, c.y2, 5, 5);
        getentitydirection();
        EXPECT_NEAR(core.anglereg, c.angle, kEntityaccessEps) << c.kind << " " << c.x2 << "," << c.y2;
    }
    core.indexreg = add(0, 3, 3, 0, 0);
    getentitydirection();
    EXPECT_FLOAT_EQ(core.anglereg, 0);
}

// Expected registers for an arc about the origin. `sweep` is signed, positive for
// counter-clockwise. `back` points backwards out of the start: start - pi/2 counter-clockwise,
// start + pi/2 clockwise. `exit` is the direction of travel at the end.
struct ArcCase {
    const char* name;
    int16_t kind;
    float x1, y1, x2, y2;
    float radius, start, end, sweep, back, exit;
    int16_t full;
};

TEST_F(EntityAccess, ArcValues) {
    // Clockwise from 0 to pi/2 goes the long way round: pi/2 - 2 pi = -3 pi/2. Ends 0.0005 apart
    // still count as closed, with a sweep of a whole turn instead of nearly none. In the last case
    // the exit is pi + pi/2, expected as -pi/2.
    const ArcCase cases[] = {
        {"ccw quarter", 2, 10, 0, 0, 10, 10, 0, kEntityaccessPi / 2, kEntityaccessPi / 2, -kEntityaccessPi / 2, kEntityaccessPi, 0},
        {"cw three quarters", -2, 10, 0, 0, 10, 10, 0, kEntityaccessPi / 2, kEntityaccessPi / 2 - 2 * kEntityaccessPi, kEntityaccessPi / 2, 0, 0},
        {"ccw full circle", 2, 10, 0, 10, 0.0005f, 10, 0, 0, 2 * kEntityaccessPi, -kEntityaccessPi / 2, kEntityaccessPi / 2, 1},
        {"cw full circle", -2, 10, 0, 10, 0, 10, 0, 0, -2 * kEntityaccessPi, kEntityaccessPi / 2, -kEntityaccessPi / 2, 1},
        {"ccw from the top to the left", 2, 0, 10, -10, 0, 10, kEntityaccessPi / 2, kEntityaccessPi, kEntityaccessPi / 2, 0, -kEntityaccessPi / 2, 0},
    };
    for (const auto& c : cases) {
        core.indexreg = add(c.kind, c.x1, c.y1, c.x2, c.y2, 0, 0);
        getentitychecked();
        ASSERT_EQ(core.statusflag, 0) << c.name;
        EXPECT_EQ(core.ic, c.kind > 0 ? 1 : -1) << c.name;
        EXPECT_NEAR(core.radius, c.radius, 1e-3) << c.name;
        EXPECT_NEAR(core.startangle, c.start, kEntityaccessEps) << c.name;
        // Looser than the start angle: an end 0.0005 off the axis at radius 10 lies at 0.00005,
        // already beyond `kEntityaccessEps`.
        EXPECT_NEAR(core.endangle, c.end, 1e-4) << c.name;
        EXPECT_NEAR(core.anglereg, c.sweep, 1e-4) << c.name;
        EXPECT_NEAR(core.backangle, c.back, kEntityaccessEps) << c.name;
        EXPECT_NEAR(core.exitangle, c.exit, 1e-4) << c.name;
        EXPECT_EQ(core.fullcircle, c.full) << c.name;
        // The vector from the start to the centre, which is -x1 because the centre is at 0.
        EXPECT_FLOAT_EQ(core.qreg.x, -c.x1) << c.name;
    }
}

TEST_F(EntityAccess, PenAngleIsTheCurrentPointAboutTheCentre) {
    core.indexreg = add(2, 10, 0, 0, 10, 0, 0);
    core.penpos = {0, -3};
    getentitychecked();
    EXPECT_NEAR(core.penangle, 1.5f * kEntityaccessPi, kEntityaccessEps);
}

TEST_F(EntityAccess, CheckedLoadRefusesNumbersOutsideTheDrawing) {
    const int16_t arc = add(2, 10, 0, 0, 10, 0, 0);
    add(1, 100, 100, 200, 200);
    // Two entities exist, so 3 is the first number past the count; 19 is a row of the table but
    // not an entity. The arc is loaded again before each bad number, so its 10s show that a
    // refused load changes neither value.
    for (int16_t bad : {int16_t(0), int16_t(3), int16_t(-1), int16_t(19)}) {
        core.indexreg = arc;
        getentitychecked();
        core.indexreg = bad;
        getentitychecked();
        EXPECT_EQ(core.statusflag, 1) << bad;
        EXPECT_FLOAT_EQ(core.entx1, 10) << bad;
        EXPECT_FLOAT_EQ(core.radius, 10) << bad;
    }
}

TEST_F(EntityAccess, TextLoadsAngleHeightAndText) {
    // A text row keeps its angle in xc and its height in yc.
    core.indexreg = add(3, 5, 6, 15, 6, 0.5f, 2.5f);
    core.DWG1.entities[core.indexreg].text = "PART 7";
    core.LT = 4;
    getentity();
    EXPECT_EQ(core.enttext, "PART 7");
    EXPECT_FLOAT_EQ(core.textangle, 0.5f);
    EXPECT_FLOAT_EQ(core.textheight, 2.5f);
    EXPECT_FLOAT_EQ(core.vectorlength, 10);
    EXPECT_FLOAT_EQ(core.entxc, 0.5f);
    EXPECT_EQ(core.LT, 0);

    // A height this small loads as exactly zero.
    core.DWG1.entities[core.indexreg].yc = 0.000001f;
    getentity();
    EXPECT_FLOAT_EQ(core.textheight, 0);
}

TEST_F(EntityAccess, WorkRecordLoad) {
    // The clockwise three-quarter arc of `ArcValues` again, loaded without any row in DWG1.
    core.workentity = entityrecord{};
    core.workentity.kind = -2;
    core.workentity.x1 = 10;
    core.workentity.x2 = 0;
    core.workentity.y2 = 10;
    getentityrec();
    EXPECT_EQ(core.ic, -1);
    EXPECT_FLOAT_EQ(core.chordlength, std::sqrt(200.0f));
    EXPECT_FLOAT_EQ(core.radius, 10);
    EXPECT_NEAR(core.startangle, 0, kEntityaccessEps);
    EXPECT_NEAR(core.endangle, kEntityaccessPi / 2, kEntityaccessEps);
    EXPECT_NEAR(core.anglereg, kEntityaccessPi / 2 - 2 * kEntityaccessPi, 1e-4);
    EXPECT_EQ(core.fullcircle, 0);
    EXPECT_FLOAT_EQ(core.entxc, 0);  // the centre values are not copied

    core.workentity.kind = 0;
    getentityrec();
    EXPECT_EQ(core.ic, 0);
}

TEST_F(EntityAccess, BackAngle) {
    const int16_t line = add(1, 0, 0, 0, 5);
    const int16_t arc = add(2, 10, 0, 0, 10, 0, 0);
    const int16_t point = add(0, 1, 1, 0, 0);
    const struct {
        // The line runs up and the arc also sets off upwards from (10,0), so looking back from
        // either start is straight down, -pi/2.
        int16_t entity;
        float angle;
    } cases[] = {{line, -kEntityaccessPi / 2}, {arc, -kEntityaccessPi / 2}};
    for (const auto& c : cases) {
        core.NL = c.entity;
        getbackangle();
        EXPECT_NEAR(core.angleresult, c.angle, kEntityaccessEps) << c.entity;
        EXPECT_FLOAT_EQ(core.anglereg, core.angleresult);
    }
    // A point has no direction: the angle already in the register comes through as the result.
    core.anglereg = 0.25f;
    core.NL = point;
    getbackangle();
    EXPECT_FLOAT_EQ(core.angleresult, 0.25f);

    for (int16_t bad : {int16_t(0), int16_t(4)}) {
        // Cleared on each pass, or the 1 left by the first bad number would satisfy the check for
        // the second.
        core.statusflag = 0;
        core.NL = bad;
        getbackangle();
        EXPECT_EQ(core.statusflag, 1) << bad;
        EXPECT_FLOAT_EQ(core.angleresult, 0) << bad;
    }
}

}  // namespace
}  // namespace cnc
