#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/drawingfixture.h"

namespace cnc {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kEps = 1e-5f;

class EntityAccess : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        smalldrawing(20);
    }
};

TEST_F(EntityAccess, PointLoadsWithoutEndCentreOrText) {
    indexreg = add(0, 4, 5, 9, 9, 7, 7);
    DWG1.entities[indexreg].text = "stale";
    DWG1.entities[indexreg].layer = "DRILL";
    enttext = "left over";
    getentity();
    EXPECT_FLOAT_EQ(entx1, 4);
    EXPECT_FLOAT_EQ(enty1, 5);
    EXPECT_FLOAT_EQ(entx2, 0);
    EXPECT_FLOAT_EQ(enty2, 0);
    EXPECT_FLOAT_EQ(entxc, 7);  // a point's centre is not read by anyone; it is left as held
    EXPECT_TRUE(enttext.empty());
    EXPECT_EQ(entlayer, "DRILL");
    EXPECT_EQ(ic, 0);
}

TEST_F(EntityAccess, LineLoadsWithoutCentreAndWithItsLength) {
    indexreg = add(1, 1, 1, 4, 5, 8, 8);
    DWG1.entities[indexreg].bevelhead[4] = 2.5f;
    getentity();
    EXPECT_FLOAT_EQ(entxc, 0);
    EXPECT_FLOAT_EQ(entyc, 0);
    EXPECT_FLOAT_EQ(vectorlength, 5);
    EXPECT_FLOAT_EQ(preg.x, 3);
    EXPECT_FLOAT_EQ(preg.y, 4);
    EXPECT_FLOAT_EQ(vectorreg.y, 4);
    EXPECT_FLOAT_EQ(entbevel[4], 2.5f);
    EXPECT_TRUE(entlayer.empty());
}

TEST_F(EntityAccess, InfiniteLineDirection) {
    const struct {
        float px, py, angle;
    } cases[] = {
        {0, 1, kPi / 2},
        {0, -1, -kPi / 2},
        {0.6f, 0.8f, std::atan(4.0f / 3.0f)},
        {-0.6f, 0.8f, 2 * kPi - std::atan(4.0f / 3.0f)},
    };
    for (const auto& c : cases) {
        indexreg = add(-1, 2, 3, c.px, c.py, 5, 5);
        getentitydirection();
        EXPECT_NEAR(anglereg, c.angle, kEps) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(startangle, anglereg);
        EXPECT_NEAR(vectorlength, 1, kEps);
        EXPECT_FLOAT_EQ(entxc, 0);
    }
}

TEST_F(EntityAccess, LineAndChordDirections) {
    const struct {
        int16_t kind;
        float x2, y2, angle;
    } cases[] = {{1, 1, 0, 0}, {1, 0, 1, kPi / 2}, {1, -1, 0, kPi}, {1, 0, -1, 1.5f * kPi}, {2, 0, 10, kPi / 2}};
    for (const auto& c : cases) {
        indexreg = add(c.kind, 0, 0, c.x2, c.y2, 5, 5);
        getentitydirection();
        EXPECT_NEAR(anglereg, c.angle, kEps) << c.kind << " " << c.x2 << "," << c.y2;
    }
    indexreg = add(0, 3, 3, 0, 0);
    getentitydirection();
    EXPECT_FLOAT_EQ(anglereg, 0);
}

struct ArcCase {
    const char* name;
    int16_t kind;
    float x1, y1, x2, y2;
    float radius, start, end, sweep, back, exit;
    int16_t full;
};

TEST_F(EntityAccess, ArcValues) {
    const ArcCase cases[] = {
        {"ccw quarter", 2, 10, 0, 0, 10, 10, 0, kPi / 2, kPi / 2, -kPi / 2, kPi, 0},
        {"cw three quarters", -2, 10, 0, 0, 10, 10, 0, kPi / 2, kPi / 2 - 2 * kPi, kPi / 2, 0, 0},
        {"ccw full circle", 2, 10, 0, 10, 0.0005f, 10, 0, 0, 2 * kPi, -kPi / 2, kPi / 2, 1},
        {"cw full circle", -2, 10, 0, 10, 0, 10, 0, 0, -2 * kPi, kPi / 2, -kPi / 2, 1},
        {"ccw from the top to the left", 2, 0, 10, -10, 0, 10, kPi / 2, kPi, kPi / 2, 0, -kPi / 2, 0},
    };
    for (const auto& c : cases) {
        indexreg = add(c.kind, c.x1, c.y1, c.x2, c.y2, 0, 0);
        getentitychecked();
        ASSERT_EQ(statusflag, 0) << c.name;
        EXPECT_EQ(ic, c.kind > 0 ? 1 : -1) << c.name;
        EXPECT_NEAR(radius, c.radius, 1e-3) << c.name;
        EXPECT_NEAR(startangle, c.start, kEps) << c.name;
        EXPECT_NEAR(endangle, c.end, 1e-4) << c.name;
        EXPECT_NEAR(anglereg, c.sweep, 1e-4) << c.name;
        EXPECT_NEAR(backangle, c.back, kEps) << c.name;
        EXPECT_NEAR(exitangle, c.exit, 1e-4) << c.name;
        EXPECT_EQ(fullcircle, c.full) << c.name;
        EXPECT_FLOAT_EQ(qreg.x, -c.x1) << c.name;
    }
}

TEST_F(EntityAccess, PenAngleIsTheCurrentPointAboutTheCentre) {
    indexreg = add(2, 10, 0, 0, 10, 0, 0);
    penpos = {0, -3};
    getentitychecked();
    EXPECT_NEAR(penangle, 1.5f * kPi, kEps);
}

TEST_F(EntityAccess, CheckedLoadRefusesNumbersOutsideTheDrawing) {
    const int16_t arc = add(2, 10, 0, 0, 10, 0, 0);
    add(1, 100, 100, 200, 200);
    for (int16_t bad : {int16_t(0), int16_t(3), int16_t(-1), int16_t(19)}) {
        indexreg = arc;
        getentitychecked();
        indexreg = bad;
        getentitychecked();
        EXPECT_EQ(statusflag, 1) << bad;
        EXPECT_FLOAT_EQ(entx1, 10) << bad;
        EXPECT_FLOAT_EQ(radius, 10) << bad;
    }
}

TEST_F(EntityAccess, TextLoadsAngleHeightAndText) {
    indexreg = add(3, 5, 6, 15, 6, 0.5f, 2.5f);
    DWG1.entities[indexreg].text = "PART 7";
    LT = 4;
    getentity();
    EXPECT_EQ(enttext, "PART 7");
    EXPECT_FLOAT_EQ(textangle, 0.5f);
    EXPECT_FLOAT_EQ(textheight, 2.5f);
    EXPECT_FLOAT_EQ(vectorlength, 10);
    EXPECT_FLOAT_EQ(entxc, 0.5f);
    EXPECT_EQ(LT, 0);

    DWG1.entities[indexreg].yc = 0.000001f;
    getentity();
    EXPECT_FLOAT_EQ(textheight, 0);
}

TEST_F(EntityAccess, WorkRecordLoad) {
    workentity = entityrecord{};
    workentity.kind = -2;
    workentity.x1 = 10;
    workentity.x2 = 0;
    workentity.y2 = 10;
    getentityrec();
    EXPECT_EQ(ic, -1);
    EXPECT_FLOAT_EQ(chordlength, std::sqrt(200.0f));
    EXPECT_FLOAT_EQ(radius, 10);
    EXPECT_NEAR(startangle, 0, kEps);
    EXPECT_NEAR(endangle, kPi / 2, kEps);
    EXPECT_NEAR(anglereg, kPi / 2 - 2 * kPi, 1e-4);
    EXPECT_EQ(fullcircle, 0);
    EXPECT_FLOAT_EQ(entxc, 0);  // the centre values are not copied

    workentity.kind = 0;
    getentityrec();
    EXPECT_EQ(ic, 0);
}

TEST_F(EntityAccess, BackAngle) {
    const int16_t line = add(1, 0, 0, 0, 5);
    const int16_t arc = add(2, 10, 0, 0, 10, 0, 0);
    const int16_t point = add(0, 1, 1, 0, 0);
    const struct {
        int16_t entity;
        float angle;
    } cases[] = {{line, -kPi / 2}, {arc, -kPi / 2}};
    for (const auto& c : cases) {
        NL = c.entity;
        getbackangle();
        EXPECT_NEAR(angleresult, c.angle, kEps) << c.entity;
        EXPECT_FLOAT_EQ(anglereg, angleresult);
    }
    anglereg = 0.25f;
    NL = point;
    getbackangle();
    EXPECT_FLOAT_EQ(angleresult, 0.25f);

    for (int16_t bad : {int16_t(0), int16_t(4)}) {
        statusflag = 0;
        NL = bad;
        getbackangle();
        EXPECT_EQ(statusflag, 1) << bad;
        EXPECT_FLOAT_EQ(angleresult, 0) << bad;
    }
}

}  // namespace
}  // namespace cnc
