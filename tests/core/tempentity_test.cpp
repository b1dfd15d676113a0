/*
 * Checks the geometry worked out for the temporary entity and the questions asked of such
 * geometry: whether a point is on an entity, whether an angle lies in a sweep, and how end points
 * sort by distance. The functions take their input from shared registers in core and leave their
 * results there, so a test loads the registers, calls, and reads them back. tempentity feeds the
 * derived geometry, while workentity and testpoint feed the point test, whose band also depends on
 * the part spacing in nest. Registers keep their values between calls, and some checks rely on
 * that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless.h"
#include "tests/core/drawingfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kEps = 1e-5f;

// Leaves the derived fields at their defaults, so the geometry counts as not yet worked out. For
// arcs xc and yc are the centre, by default the origin; for texts the same pair carries angle and
// height.
entityrecord makeentity(int16_t kind, float x1, float y1, float x2, float y2, float xc = 0, float yc = 0) {
    entityrecord e;
    e.kind = kind;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.xc = xc;
    e.yc = yc;
    return e;
}

class TempEntity : public DrawingTest {};

// The falling line runs 2 across and 4 down, so its length is the root of 20, its slope -2 and its
// intercept 4 + 2 x 2 = 8. A vertical line never gives a usable intercept and gets 0.
TEST_F(TempEntity, LineGeometry) {
    const struct {
        const char* name;
        entityrecord line;
        float cosine, sine, intercept, length;
    } cases[] = {
        {"diagonal", makeentity(1, 0, 1, 3, 4), std::sqrt(0.5f), std::sqrt(0.5f), 1, std::sqrt(18.0f)},
        {"falling", makeentity(1, 2, 4, 4, 0), 1 / std::sqrt(5.0f), -2 / std::sqrt(5.0f), 8, std::sqrt(20.0f)},
        {"vertical", makeentity(1, 5, 0, 5, 7), 0, 1, 0, 7},
    };
    for (const auto& c : cases) {
        core.tempentity = c.line;
        calctempgeom();
        EXPECT_EQ(core.tempentity.geomvalid, 1) << c.name;
        EXPECT_NEAR(core.tempentity.dircos, c.cosine, kEps) << c.name;
        EXPECT_NEAR(core.tempentity.dirsin, c.sine, kEps) << c.name;
        EXPECT_NEAR(core.tempentity.intercept, c.intercept, 1e-4) << c.name;
        EXPECT_NEAR(core.tempentity.entlength, c.length, kEps) << c.name;
    }
}

// For arcs dircos and dirsin hold the start and end angles, not a direction. A clockwise arc is
// stored with its angles swapped, so both quarters give 0 to pi/2. The arc from 3pi/2 to pi/2 has
// its start turned back to -pi/2 to stay below its end, and a full circle has both angles at 2 pi
// with closedarc set.
TEST_F(TempEntity, ArcGeometryRunsFromTheLowerToTheHigherAngle) {
    const struct {
        const char* name;
        entityrecord arc;
        float start, end;
        int16_t closed;
    } cases[] = {
        {"ccw quarter", makeentity(2, 10, 0, 0, 10), 0, kPi / 2, 0},
        {"cw quarter", makeentity(-2, 0, 10, 10, 0), 0, kPi / 2, 0},
        {"ccw across zero", makeentity(2, 0, -10, 0, 10), 1.5f * kPi - 2 * kPi, kPi / 2, 0},
        {"full circle", makeentity(2, 10, 0, 10, 0), 2 * kPi, 2 * kPi, 1},
    };
    for (const auto& c : cases) {
        core.tempentity = c.arc;
        calctempgeom();
        EXPECT_EQ(core.tempentity.geomvalid, 1) << c.name;
        EXPECT_NEAR(core.tempentity.dircos, c.start, 1e-4) << c.name;
        EXPECT_NEAR(core.tempentity.dirsin, c.end, 1e-4) << c.name;
        EXPECT_FLOAT_EQ(core.tempentity.entradius, 10) << c.name;
        EXPECT_EQ(core.tempentity.closedarc, c.closed) << c.name;
        EXPECT_FLOAT_EQ(core.tempentity.intercept, 0) << c.name;
        // A caller that still needs its own workentity must save it before working out an arc.
        EXPECT_EQ(core.workentity.kind, c.arc.kind) << c.name;  // the arc went through the work record
    }
}

// The result has its start below its end and its end between 0 and 2 pi. So 6, 1 becomes -0.283, 1
// and -1, -2 becomes -1, 4.283, while -2, -1 is already in order but has both angles raised by a
// turn.
TEST_F(TempEntity, OrderArcAngles) {
    const struct {
        float start, end, ostart, oend;
    } cases[] = {
        {6, 1, 6 - 2 * kPi, 1},
        {1, 2, 1, 2},
        {-1, -2, -1, 2 * kPi - 2},
        {1, -1, 1, 2 * kPi - 1},
        {-2, -1, -2 + 2 * kPi, -1 + 2 * kPi},
    };
    for (const auto& c : cases) {
        core.startangle = c.start;
        core.endangle = c.end;
        orderarcangles();
        EXPECT_NEAR(core.startangle, c.ostart, kEps) << c.start << "," << c.end;
        EXPECT_NEAR(core.endangle, c.oend, kEps) << c.start << "," << c.end;
    }
}

// The sign of the kind goes into ic as the direction and its size into entabskind, so -2 gives -1
// and 2. The chord from 10, 0 to 0, 10 is the root of 100 + 100.
TEST_F(TempEntity, LoadingTheTemporaryEntity) {
    core.tempentity = makeentity(-2, 10, 0, 0, 10);
    loadtempentity();
    EXPECT_EQ(core.ic, -1);
    EXPECT_EQ(core.entabskind, 2);
    EXPECT_FLOAT_EQ(core.thirdpoint.x, 10);
    EXPECT_FLOAT_EQ(core.fourthpoint.y, 10);
    EXPECT_FLOAT_EQ(core.entx1, 10);
    EXPECT_FLOAT_EQ(core.enty2, 10);
    EXPECT_FLOAT_EQ(core.radius, 10);
    EXPECT_FLOAT_EQ(core.chordlength, std::sqrt(200.0f));
    EXPECT_EQ(core.fullcircle, 0);

    // Filled derived values are taken as they stand.
    core.tempentity.geomvalid = 1;
    // None of these values fits the arc, which has radius 10, chord 14.14 and is open, so finding
    // them again shows that geomvalid stops any recalculation. Code that changes the points has to
    // clear the flag.
    core.tempentity.entradius = 7;
    core.tempentity.entlength = 3;
    core.tempentity.closedarc = 1;
    gettempentity();
    EXPECT_FLOAT_EQ(core.radius, 7);
    EXPECT_FLOAT_EQ(core.vectorlength, 3);
    EXPECT_EQ(core.fullcircle, 1);

    // A text takes its angle from xc and its height from yc, and a height as small as 0.000001 is
    // loaded as exactly 0. LT is set to 2 beforehand to show that loading a text clears it.
    core.tempentity = makeentity(3, 1, 1, 4, 5, 0.3f, 0.000001f);
    core.tempentity.text = "ABC";
    core.LT = 2;
    gettempentity();
    EXPECT_EQ(core.enttext, "ABC");
    EXPECT_FLOAT_EQ(core.textangle, 0.3f);
    EXPECT_FLOAT_EQ(core.textheight, 0);
    EXPECT_FLOAT_EQ(core.vectorlength, 5);
    EXPECT_EQ(core.LT, 0);
}

TEST_F(TempEntity, SetGeometryFillsOnlyWhenNeededAndLoadsTheArc) {
    core.tempentity = makeentity(2, 10, 0, 0, 10);
    // loadtempentity puts the direction into ic, but this call must leave ic as it was; 5 is no
    // direction, so it cannot come out by chance.
    core.ic = 5;
    settempentitygeometry();
    EXPECT_EQ(core.tempentity.geomvalid, 1);
    EXPECT_FLOAT_EQ(core.radius, 10);
    EXPECT_NEAR(core.endangle, kPi / 2, kEps);
    EXPECT_EQ(core.ic, 5);

    core.tempentity.entradius = 4;  // already valid: not worked out again
    settempentitygeometry();
    EXPECT_FLOAT_EQ(core.radius, 4);
}

// The vector is turned in place, and a positive angle turns it counter-clockwise.
TEST_F(TempEntity, RotateVector) {
    core.vectorreg = {2, 0};
    core.anglereg = kPi / 2;
    rotatevector();
    EXPECT_NEAR(core.vectorreg.x, 0, kEps);
    EXPECT_NEAR(core.vectorreg.y, 2, kEps);
}

// The band is 0.45 of the part spacing, and the cases at 4 and 5 lie on either side of 4.5. It
// reaches past both ends of the line too: 104 is still on, 105 is not.
TEST_F(TempEntity, PointOnLineWithinTheBand) {
    nest.partspacing = 10;  // band 4.5
    const struct {
        float x, y;
        int16_t on;
    } cases[] = {
        {50, 4, 1}, {50, -4, 1}, {50, 5, 0}, {104, 0, 1}, {-4, 0, 1}, {105, 0, 0}, {0, 0, 1},
    };
    for (const auto& c : cases) {
        core.workentity = makeentity(1, 0, 0, 100, 0);
        core.testpoint = {c.x, c.y};
        ifonents(0);
        EXPECT_EQ(core.answerflag, c.on) << c.x << "," << c.y;
    }
    // A tilted line, tested in its own frame.
    core.workentity = makeentity(1, 0, 0, 30, 40);
    // The line's direction is 0.6, 0.8 and its left normal -0.8, 0.6, so 5 along gives 3, 4 and 4
    // to the left adds -3.2, 2.4.
    core.testpoint = {3 - 3.2f, 4 + 2.4f};  // 4 mm to the left of the point 5 mm along
    ifonents(0);
    EXPECT_EQ(core.answerflag, 1);
}

// At spacing 10, mode 3 accepts 9 and refuses 11, a band about twice that of mode 0. Mode 2 is
// close to exact, with its limit between 0.0015 and 0.003.
TEST_F(TempEntity, BandByMode) {
    nest.partspacing = 10;
    const struct {
        int16_t mode;
        float offset;
        int16_t on;
    } cases[] = {{3, 9, 1}, {3, 11, 0}, {2, 0.0015f, 1}, {2, 0.003f, 0}, {1, 4, 1}};
    for (const auto& c : cases) {
        core.workentity = makeentity(1, 0, 0, 100, 0);
        core.testpoint = {50, c.offset};
        ifonents(c.mode);
        EXPECT_EQ(core.answerflag, c.on) << c.mode << " " << c.offset;
    }
}

// ifonents writes the raised spacing back into nest, so later callers see 0.1 as well. The band is
// then 0.045 and the offset of 0.04 falls inside; with nestmode set the spacing stays 0 and the
// same point is off.
TEST_F(TempEntity, SpacingBelowTheToleranceBecomesATenthOutsideTheNestLoop) {
    nest.partspacing = 0;
    core.workentity = makeentity(1, 0, 0, 100, 0);
    core.testpoint = {50, 0.04f};
    ifonents(0);
    EXPECT_FLOAT_EQ(nest.partspacing, 0.1f);
    EXPECT_EQ(core.answerflag, 1);

    core.nestmode = 1;
    nest.partspacing = 0;
    ifonents(0);
    EXPECT_FLOAT_EQ(nest.partspacing, 0);
    EXPECT_EQ(core.answerflag, 0);
    core.nestmode = 0;
}

// The point 8, 8 is 11.31 from the centre, 1.31 off the radius and so outside the band. The point
// -0.5, 10 fits the radius but lies 0.05 radians past the end; mode 0 widens the sweep enough to
// take it, mode 1 does not.
TEST_F(TempEntity, PointOnArc) {
    nest.partspacing = 2;  // band 0.9
    const struct {
        const char* name;
        entityrecord arc;
        float x, y;
        int16_t mode, on;
    } cases[] = {
        {"on the sweep", makeentity(2, 10, 0, 0, 10), 7.0711f, 7.0711f, 0, 1},
        {"off the radius", makeentity(2, 10, 0, 0, 10), 8, 8, 0, 0},
        {"outside the sweep", makeentity(2, 10, 0, 0, 10), -7.0711f, -7.0711f, 0, 0},
        {"on the cw sweep", makeentity(-2, 10, 0, 0, -10), 7.0711f, -7.0711f, 0, 1},
        {"outside the cw sweep", makeentity(-2, 10, 0, 0, -10), 7.0711f, 7.0711f, 0, 0},
        {"just past the end, widened", makeentity(2, 10, 0, 0, 10), -0.5f, 10, 0, 1},
        {"just past the end, not widened", makeentity(2, 10, 0, 0, 10), -0.5f, 10, 1, 0},
        {"full circle", makeentity(2, 10, 0, 10, 0), -10, 0, 0, 1},
    };
    for (const auto& c : cases) {
        core.workentity = c.arc;
        core.testpoint = {c.x, c.y};
        ifonents(c.mode);
        EXPECT_EQ(core.answerflag, c.on) << c.name;
    }
}

// A point at the centre has no angle to hold against the sweep, yet it is only 1 away from the
// arc, well within the band.
TEST_F(TempEntity, PointAtTheCentreOfASmallArcIsOnIt) {
    nest.partspacing = 10;  // band 4.5 > 5 x the distance
    core.workentity = makeentity(2, 1, 0, 0, 1);
    core.testpoint = {0, 0};
    ifonents(0);
    EXPECT_EQ(core.answerflag, 1);
    EXPECT_FALSE(headlessui().logged("debug"));
}

// The test point coincides with the entity's first point and the band is wide, so only the kind
// can make the answer 0.
TEST_F(TempEntity, PointsAndTextsAreNeverOn) {
    nest.partspacing = 10;
    for (int16_t kind : {int16_t(0), int16_t(3), int16_t(-1)}) {
        core.workentity = makeentity(kind, 0, 0, 1, 0);
        core.testpoint = {0, 0};
        ifonents(0);
        EXPECT_EQ(core.answerflag, 0) << kind;
    }
}

// The end angle itself is outside: pi/2 is refused for the sweep 0 to pi/2. A sweep from 5 to 1
// runs through 2 pi, so 6 and 0.5 are inside and 3 is not.
TEST_F(TempEntity, AngleInSweep) {
    // Counter-clockwise from 0 to pi/2, clockwise from 0 to -pi/2 (held as 3pi/2).
    const struct {
        int16_t dir;
        float start, end, test;
        int16_t inside;
    } cases[] = {
        {1, 0, kPi / 2, kPi / 4, 1},  {1, 0, kPi / 2, kPi / 2, 0},     {1, 0, kPi / 2, 1.5f * kPi, 0},
        {-1, 0, 1.5f * kPi, 1.75f * kPi, 1}, {-1, 0, 1.5f * kPi, kPi, 0}, {-1, 0, 1.5f * kPi, kPi / 4, 0},
        {1, 5, 1, 6, 1},              {1, 5, 1, 0.5f, 1},              {1, 5, 1, 3, 0},
    };
    for (const auto& c : cases) {
        core.ic = c.dir;
        core.fullcircle = 0;
        core.startangle = c.start;
        core.endangle = c.end;
        core.testangle = c.test;
        angleinsweep();
        EXPECT_EQ(core.answerflag, c.inside) << c.dir << " " << c.start << ".." << c.end << " " << c.test;
    }
    // The angles are still those of the last case, where 3 was outside, so only fullcircle can
    // turn the answer to 1.
    core.fullcircle = 1;
    angleinsweep();
    EXPECT_EQ(core.answerflag, 1);
}

// The angle may be a turn too high or too low: 2 pi - 0.25 matches as -0.25, and 0.5 matches 6 to
// 7 as 6.783. Unlike in angleinsweep, the end angle counts as on the arc.
TEST_F(TempEntity, AngleOnArcAllowsOneTurn) {
    const struct {
        float start, end, angle;
        int16_t on;
    } cases[] = {
        {-0.5f, 0.5f, 2 * kPi - 0.25f, 1}, {-0.5f, 0.5f, 0.25f, 1}, {-0.5f, 0.5f, 1, 0},
        {6, 7, 0.5f, 1},                   {1, 2, 2.0000001f, 1},   {1, 2, 2.01f, 0},
    };
    for (const auto& c : cases) {
        core.startangle = c.start;
        core.endangle = c.end;
        core.anglereg = c.angle;
        angleonarc();
        EXPECT_EQ(core.answerflag, c.on) << c.start << ".." << c.end << " " << c.angle;
    }
}

// Distances are measured from the origin, and the code tells start (1), end (2) and centre (3)
// apart. The line gives 5 and 10, the arc 20, 20 and 0, the point 1, which makes six entries. The
// last is the arc's whichever of its two ends at 20 sorts first.
TEST_F(TempEntity, SortedEndPoints) {
    smalldrawing(20);
    add(1, 3, 4, 6, 8);
    buildpointarrays(0);
    ASSERT_EQ(core.sortedpoints.count, 2);
    EXPECT_FLOAT_EQ(core.sortedpoints.distance[1], 5);
    EXPECT_FLOAT_EQ(core.sortedpoints.distance[2], 10);
    EXPECT_EQ(core.sortedpoints.code[1], 1);
    EXPECT_EQ(core.sortedpoints.code[2], 2);
    EXPECT_EQ(core.sortedpoints.entity[2], 1);

    add(2, 20, 0, 0, 20, 0, 0);  // start 20, end 20, centre 0
    add(0, 1, 0, 0, 0);          // distance 1
    add(3, 2, 0, 0, 0);          // texts add nothing
    add(-1, 0, 0, 1, 0);         // nor infinite lines
    buildpointarrays(0);
    ASSERT_EQ(core.sortedpoints.count, 6);
    for (int i = 1; i < core.sortedpoints.count; ++i) EXPECT_LE(core.sortedpoints.distance[i], core.sortedpoints.distance[i + 1]);
    EXPECT_EQ(core.sortedpoints.entity[1], 2);  // the arc's centre
    EXPECT_EQ(core.sortedpoints.code[1], 3);
    EXPECT_EQ(core.sortedpoints.entity[2], 3);  // the point
    EXPECT_EQ(core.sortedpoints.entity[6], 2);

    // Argument 1 gives the storage back. The count then reads 1 with no array behind it, so the
    // arrays must be built again before anything is read from them.
    buildpointarrays(1);
    EXPECT_EQ(core.sortedpoints.count, 1);
    EXPECT_EQ(core.sortedpoints.distance.capacity(), 0);
}

}  // namespace
}  // namespace cnc
