/*
 * Checks the geometry routines that pass data through shared registers in core rather than through
 * arguments and results. A test loads input registers such as vectorreg, anglereg, preg or qreg,
 * calls a routine, then reads back the registers, the flags and the message text. Some routines
 * depend on an earlier call: the matrix has to be set before a vector is turned by it. The later
 * tests raise the geometry to machine moves, where an arc goes out whole or is cut into chords
 * depending on settings.maxarcradius, and the moves are captured for inspection. For arcs, preg is
 * the end and qreg the centre, both measured from the start point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/setup.h"
#include "platform/headless/headless.h"
#include "tests/core/drawingfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "nc/movehelpers.h"

namespace cnc {
namespace {

// The nearest float to pi lies slightly above the true value, so results at the ends of a range
// are compared with this same rounded constant.
constexpr float kPi = 3.1415927f;
constexpr float kEps = 1e-5f;

class Angles : public DrawingTest {
protected:
    // Tests here lower the radius limit to as little as 10 and change ncfactor. Putting the
    // settings back keeps such a limit from cutting up arcs in a test that runs afterwards.
    void TearDown() override {
        settings.maxarcradius = 999000;
        settings.weldprepmode = 0;
        settings.ncfactor = 1;
        DrawingTest::TearDown();
    }
};

TEST_F(Angles, AngleOfAVector) {
    // Code 1 turns vectorreg into an angle from 0 up to, but not including, 2 pi. The zero vector
    // counts as pointing up. A y of -0.000001 is taken as lying on the axis and gives 0; plain
    // arithmetic would give a value just under 2 pi and fail the comparison.
    const struct {
        float dx, dy, angle;
    } cases[] = {
        {0, 0, kPi / 2},       {0, -1, 1.5f * kPi},       {1, -0.000001f, 0},     {-1, 0, kPi},
        {1, 1, kPi / 4},       {-1, -1, 1.25f * kPi},     {-1, 1, 0.75f * kPi},   {1, -1, 1.75f * kPi},
        {0.000005f, 1, kPi / 2}, {1, 0, 0},
    };
    for (const auto& c : cases) {
        core.vectorreg = {c.dx, c.dy};
        calcangle(1);
        EXPECT_NEAR(core.anglereg, c.angle, kEps) << c.dx << "," << c.dy;
        EXPECT_GE(core.anglereg, 0);
        EXPECT_LT(core.anglereg, 2 * kPi);
    }
}

TEST_F(Angles, NormalisationCodes) {
    // Codes 2 to 6 reduce anglereg in place. Code 2 works in whole turns to -pi..pi and keeps both
    // ends; code 3 works in half turns to -pi/2..pi/2. Code 4 works in half turns to 0..pi and
    // code 5 in whole turns to 0..2 pi, and both turn a value just under the upper end into 0.
    // Code 6 folds instead of shifting: -pi/4 becomes pi/4, where code 4 gives 0.75 pi, and pi
    // stays pi.
    const struct {
        int16_t code;
        float in, out;
    } cases[] = {
        {2, -kPi, -kPi},
        {2, kPi, kPi},
        {2, 1.5f * kPi, -0.5f * kPi},
        {2, -7 * kPi / 2, kPi / 2},
        {3, 0.75f * kPi, -0.25f * kPi},
        {3, -0.75f * kPi, 0.25f * kPi},
        {3, kPi / 2, kPi / 2},
        {4, kPi - 0.000005f, 0},
        {4, -kPi / 4, 0.75f * kPi},
        {4, 2.5f * kPi, 0.5f * kPi},
        {5, -kPi / 2, 1.5f * kPi},
        {5, 4.5f * kPi, 0.5f * kPi},
        {5, 2 * kPi - 0.00005f, 0},
        {5, 2 * kPi, 0},
        {6, 1.5f * kPi, 0.5f * kPi},
        {6, -kPi / 4, kPi / 4},
        {6, kPi, kPi},
    };
    for (const auto& c : cases) {
        core.anglereg = c.in;
        calcangle(c.code);
        EXPECT_NEAR(core.anglereg, c.out, 2e-6) << "code " << c.code << " of " << c.in;
    }
}

TEST_F(Angles, CodesOutsideTheRangeDoNothing) {
    // The angle 17 lies outside the ranges of the reducing codes, and the vector points to 1.5 pi,
    // so either kind of calculation would change the register and show up.
    for (int16_t code : {int16_t(0), int16_t(7), int16_t(-1)}) {
        core.anglereg = 17;
        core.vectorreg = {0, -1};
        calcangle(code);
        EXPECT_FLOAT_EQ(core.anglereg, 17) << code;
    }
}

TEST_F(Angles, HugeAnglesAreReducedInOneStep) {
    // At 1e30 neighbouring floats are much further apart than 2 pi, so subtracting one turn at a
    // time would leave the value unchanged and never finish. Only the range is checked, because
    // such a float no longer holds a meaningful direction. A huge but finite angle is not an
    // error.
    const struct {
        int16_t code;
        float in, lo, hi;
    } cases[] = {
        {2, 1e30f, -kPi, kPi},      {2, -1e30f, -kPi, kPi},      {3, 3e25f, -kPi / 2, kPi / 2},
        {4, -8e20f, 0, kPi},        {5, 1e9f, 0, 2 * kPi},       {6, 123456789.0f, 0, kPi},
        {5, -3e38f, 0, 2 * kPi},
    };
    for (const auto& c : cases) {
        core.anglereg = c.in;
        calcangle(c.code);
        EXPECT_GE(core.anglereg, c.lo) << c.code << " " << c.in;
        EXPECT_LE(core.anglereg, c.hi) << c.code << " " << c.in;
        EXPECT_EQ(core.errorflag, 0);
    }
    // A few thousand turns land where turn-by-turn stepping lands.
    core.anglereg = 1000 * 2 * kPi + 1;
    calcangle(5);
    // Near 6284 floats are about 0.0005 apart, which is why this comparison allows 1e-3 instead of
    // kEps.
    EXPECT_NEAR(core.anglereg, 1, 1e-3);
}

TEST_F(Angles, NonFiniteAnglesAreReported) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int16_t code : {int16_t(2), int16_t(3), int16_t(4), int16_t(5), int16_t(6)}) {
        // Both flags are cleared on each pass, since a 1 left by the previous input would hide a
        // missing report. The angle must come back as 0 so that callers do not carry on with an
        // infinity or a NaN.
        for (float in : {inf, -inf, nan}) {
            core.errorflag = 0;
            core.statusflag = 0;
            core.anglereg = in;
            calcangle(code);
            EXPECT_FLOAT_EQ(core.anglereg, 0) << code << " " << in;
            EXPECT_EQ(core.errorflag, 1) << code << " " << in;
            EXPECT_EQ(core.statusflag, 1) << code << " " << in;
        }
    }
    // Code 1 has to look at the components themselves: atan2 gives an ordinary angle for an
    // infinite x or y, so testing only the result would let {inf, 0} through.
    for (vector2 v : {vector2{nan, 1}, vector2{1, nan}, vector2{inf, 0}, vector2{0, -inf}}) {
        core.errorflag = 0;
        core.vectorreg = v;
        calcangle(1);
        EXPECT_EQ(core.errorflag, 1) << v.x << "," << v.y;
        EXPECT_FLOAT_EQ(core.anglereg, 0);
    }
}

TEST_F(Angles, ArcsineAndArccosineClamp) {
    // The input is trigreg and the result angleresult. An input well out of range is also written
    // back clamped, so -2 leaves -1 in trigreg. The literal 1.00000001f rounds to exactly 1 as a
    // float, so that row tests the end of the range itself.
    const struct {
        bool cosine;
        float in, out, clamped;
    } cases[] = {
        {true, -1, kPi, -1},
        {true, 1.00000001f, 0, 1},
        {true, 2, 0, 1},
        {true, -3, kPi, -1},
        {true, 0.5f, kPi / 3, 0.5f},
        {true, 0, kPi / 2, 0},
        {false, 0.5f, kPi / 6, 0.5f},
        {false, -2, -kPi / 2, -1},
        {false, 1.000005f, kPi / 2, 1.000005f},  // within 1 + tolerance: kept, taken as 1
        {false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        core.trigreg = c.in;
        if (c.cosine)
            arccosine();
        else
            arcsine();
        EXPECT_NEAR(core.angleresult, c.out, kEps) << (c.cosine ? "acos " : "asin ") << c.in;
        EXPECT_FLOAT_EQ(core.trigreg, c.clamped) << c.in;
    }
}

TEST_F(Angles, RotationMatrices) {
    // An angle this close to 0 must give the exact identity, hence EXPECT_EQ. Otherwise the sine,
    // 0.000005, would remain in the off-diagonal terms and tilt long vectors slightly.
    core.anglereg = 0.000005f;
    setrotation();
    EXPECT_EQ(core.rotmatrix.m11, 1);
    EXPECT_EQ(core.rotmatrix.m12, 0);
    EXPECT_EQ(core.rotmatrix.m21, 0);
    EXPECT_EQ(core.rotmatrix.m22, 1);

    // setrotation builds the matrix from anglereg, and rotatexy then turns vectorreg
    // counter-clockwise by it. unrotatexy undoes the turn with the same matrix, so no second
    // setrotation is needed.
    core.anglereg = kPi / 2;
    setrotation();
    core.vectorreg = {1, 0};
    rotatexy();
    EXPECT_NEAR(core.vectorreg.x, 0, kEps);
    EXPECT_NEAR(core.vectorreg.y, 1, kEps);
    unrotatexy();
    EXPECT_NEAR(core.vectorreg.x, 1, kEps);
    EXPECT_NEAR(core.vectorreg.y, 0, kEps);

    core.anglereg = kPi;
    setrotation2();
    core.vectorreg = {2, 3};
    applymatrix2();
    EXPECT_NEAR(core.vectorreg.x, -2, kEps);
    EXPECT_NEAR(core.vectorreg.y, -3, kEps);

    // The matrix is written directly here, which fixes the order of its terms: the first two make
    // x, 0*2 - 1*3 = -3, and the last two make y, 1*2 + 0*3 = 2.
    nest.nestmatrix = {0, -1, 1, 0};
    core.vectorreg = {2, 3};
    applymatrix1();
    EXPECT_FLOAT_EQ(core.vectorreg.x, -3);
    EXPECT_FLOAT_EQ(core.vectorreg.y, 2);
}

TEST_F(Angles, AlignXAxisTurnsTheVectorOntoPlusX) {
    const vector2 vectors[] = {{3, 4}, {-3, 4}, {-3, -4}, {0, -2}, {5, 0}};
    for (vector2 v : vectors) {
        core.vectorreg = v;
        // This sets the rotation as well as anglereg, so rotatexy follows without setrotation. For
        // {3, 4} the angle is -0.9273 and the turned vector is {5, 0}. The vector is loaded again
        // before turning, so the check does not depend on what the call leaves in vectorreg.
        alignxaxis();
        EXPECT_NEAR(core.anglereg, -std::atan2(v.y, v.x), kEps) << v.x << "," << v.y;
        core.vectorreg = v;
        rotatexy();
        EXPECT_NEAR(core.vectorreg.x, std::hypot(v.x, v.y), 1e-4) << v.x << "," << v.y;
        EXPECT_NEAR(core.vectorreg.y, 0, 1e-4) << v.x << "," << v.y;

        core.vectorreg = v;
        alignxaxis2();
        core.vectorreg = v;
        applymatrix2();
        EXPECT_NEAR(core.vectorreg.y, 0, 1e-4);
    }
}

TEST_F(Angles, TriangleAngles) {
    // lengthreg is the third side, and each angle lies opposite the side with the same letter:
    // anglea is asin(3/5) = 0.6435 and angleb is asin(4/5) = 0.9273.
    core.sidea = 3;
    core.sideb = 4;
    core.lengthreg = 5;
    triangleangles();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_NEAR(core.anglea, 0.6435f, 1e-4);
    EXPECT_NEAR(core.angleb, 0.9273f, 1e-4);

    // Flat: both angles stay 0 and nothing is reported.
    core.sidea = 2;
    core.sideb = 3;
    core.lengthreg = 5;
    triangleangles();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_FLOAT_EQ(core.anglea, 0);
    EXPECT_FLOAT_EQ(core.angleb, 0);

    // A side longer than the other two together: refused with the lengths b, a, c.
    core.sidea = 1;
    core.sideb = 2;
    core.lengthreg = 10;
    triangleangles();
    EXPECT_EQ(core.statusflag, 1);
    // rfind with position 0 matches only at the beginning of the text, so this is a prefix test.
    // The 2 is sideb, which is printed first.
    EXPECT_EQ(core.qntext.rfind("Impossible calculation. Triangle lengths 2", 0), 0u) << core.qntext;
    // 110 is sidea, 1, followed directly by lengthreg, 10.
    EXPECT_NE(core.qntext.find("110"), std::string::npos) << core.qntext;

    // A zero side is refused too.
    core.sidea = 0;
    core.sideb = 5;
    core.lengthreg = 4;
    triangleangles();
    EXPECT_EQ(core.statusflag, 1);
}

TEST_F(Angles, RadiusToCentre) {
    // The sign of the radius chooses between the two possible centres: positive for the arc up to
    // a half circle, negative for the longer one. For the chord (-10, 10) counter-clockwise,
    // radius 10 gives centre (-10, 0) and a quarter, while -10 gives (0, 10) and three quarters. A
    // chord slightly longer than the diameter is accepted with its middle as the centre. Beyond
    // the tolerance, or with a zero chord, the error flag is set and the direction becomes 0.
    const struct {
        const char* name;
        float dx, dy, r;
        int16_t dir;
        float i, j;
        int16_t outdir, error;
    } cases[] = {
        {"ccw quarter", -10, 10, 10, 1, -10, 0, 1, 0},
        {"ccw three quarters", -10, 10, -10, 1, 0, 10, 1, 0},
        {"cw quarter", 10, 10, 10, -1, 10, 0, -1, 0},
        {"chord exactly 2r", 2, 0, 1, 1, 1, 0, 1, 0},
        {"chord 2r + 0.005", 2.005f, 0, 1, 1, 1.0025f, 0, 1, 0},
        {"chord 2r + 0.02", 2.02f, 0, 1, 1, 0, 0, 0, 1},
        {"zero chord", 0, 0, 5, 1, 0, 0, 0, 1},
        {"a line", 3, 4, 5, 0, 0, 0, 0, 0},
        {"zero radius", 3, 4, 0, 1, 0, 0, 1, 0},
        {"straight down", 0, -20, 10, 1, 0, -10, 1, 0},
    };
    for (const auto& c : cases) {
        core.errorflag = 0;
        // The value 99 proves that i and j are written in each case, including the refused ones
        // and the plain line.
        float i = 99, j = 99;
        int16_t dir = c.dir;
        radiustocentre(c.dx, c.dy, i, j, dir, c.r);
        EXPECT_NEAR(i, c.i, 1e-4) << c.name;
        EXPECT_NEAR(j, c.j, 1e-4) << c.name;
        EXPECT_EQ(dir, c.outdir) << c.name;
        EXPECT_EQ(core.errorflag, c.error) << c.name;
    }
}

TEST_F(Angles, ArcSweep) {
    // The sweep in anglereg is signed by the direction in ic, and anglereg2 is the start's angle
    // seen from the centre. In the last row the centre is 10 above the start, so the start lies at
    // 1.5 pi. A zero preg means a full turn, not an empty arc.
    const struct {
        const char* name;
        int16_t dir;
        vector2 p, q;
        float sweep, start;
    } cases[] = {
        {"ccw full circle", 1, {0, 0}, {-10, 0}, 2 * kPi, 0},
        {"cw full circle", -1, {0, 0}, {-10, 0}, -2 * kPi, 0},
        {"ccw quarter", 1, {-10, 10}, {-10, 0}, kPi / 2, 0},
        {"cw three quarters", -1, {-10, 10}, {-10, 0}, -1.5f * kPi, 0},
        {"ccw half", 1, {0, 20}, {0, 10}, kPi, 1.5f * kPi},
    };
    for (const auto& c : cases) {
        core.ic = c.dir;
        core.preg = c.p;
        core.qreg = c.q;
        arcsweep();
        EXPECT_NEAR(core.anglereg, c.sweep, 1e-5) << c.name;
        EXPECT_NEAR(core.anglereg2, c.start, 1e-5) << c.name;
    }
}

TEST_F(Angles, RecentreArcPutsBothEndsOnTheStartRadius) {
    // The start radius is trusted and the end point stays put; only the centre moves. In the first
    // row the start is 10.0045 from the centre but the end only 9.7, so the centre shifts until
    // both distances are 10.0045.
    const struct {
        vector2 p, q;
    } cases[] = {{{-10, 10}, {-10, 0.3f}}, {{-10, 10}, {-10.2f, -0.1f}}, {{20, 0}, {10, -4}}, {{0, 6}, {3.5f, 3}}};
    for (const auto& c : cases) {
        core.preg = c.p;
        core.qreg = c.q;
        core.vectorreg = c.p;
        const float side = c.p.x * c.q.y - c.p.y * c.q.x;  // which side of the chord the centre lies
        const float r = std::hypot(c.q.x, c.q.y);
        recentrearc();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(std::hypot(core.qreg.x, core.qreg.y), r, 1e-4);
        EXPECT_NEAR(std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y), r, 1e-4);
        // Two centres fit a given chord and radius, mirrored across the chord. Equal signs show
        // that the one on the original side was kept; the other would turn a short arc into a long
        // one.
        EXPECT_GT((c.p.x * core.qreg.y - c.p.y * core.qreg.x) * side, 0);
        EXPECT_FLOAT_EQ(core.radiusreg, r);
        EXPECT_FLOAT_EQ(core.lengthreg, std::hypot(c.p.x, c.p.y));
    }
}

TEST_F(Angles, RecentreArcRefusals) {
    // A radius of 10 spans at most a chord of 20, so the chord of 30 has no centre. After a
    // refusal qreg must still hold the caller's centre.
    const struct {
        vector2 p, q;
        const char* message;
    } cases[] = {
        {{10, 0}, {0, 0.000001f}, "Illegal zero radius in intersection calculation"},
        {{30, 0}, {10, 0}, "Circles do not intersect"},
    };
    for (const auto& c : cases) {
        core.preg = c.p;
        core.qreg = c.q;
        recentrearc();
        EXPECT_EQ(core.statusflag, 1) << c.message;
        EXPECT_EQ(core.qntext, c.message);
        EXPECT_FLOAT_EQ(core.qreg.x, c.q.x);
        EXPECT_FLOAT_EQ(core.qreg.y, c.q.y);
    }
}

TEST_F(Angles, ScaleMove) {
    core.preg = {1, 2};
    core.qreg = {3, 4};
    scalemove();
    EXPECT_FLOAT_EQ(core.preg.x, 1);

    nctools.expanding = 1;
    nctools.expandfactor = 0.5f;
    scalemove();
    EXPECT_FLOAT_EQ(core.preg.y, 1);
    EXPECT_FLOAT_EQ(core.qreg.x, 1.5f);

    // An arc is made consistent before it grows.
    nctools.expandfactor = 2;
    // Kind 5 marks the move as an arc, so scalemove corrects the centre before applying the
    // factor. Here the start radius is about 10.012 and the end radius 9.5.
    nc.movekind = 5;
    core.preg = {-10, 10};
    core.qreg = {-10, 0.5f};
    scalemove();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_NEAR(std::hypot(core.qreg.x, core.qreg.y), std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y), 1e-3);
    EXPECT_FLOAT_EQ(core.preg.x, -20);

    // A half circle whose words put its ends a hair over a diameter apart is scaled about the
    // chord's middle; a near half circle keeps its centre by the chord, not swung along it.
    struct {
        vector2 p, q;
    } halves[] = {{{0.6000004f, 0}, {0.3f, 0}}, {{0, -0.7306f}, {0.0001f, -0.36531f}}, {{0.73f, 0.03f}, {0.365f, 0.0149f}}};
    // In the second row, solving strictly for equal radii would put the centre about 0.0027 to the
    // side of the chord, or 0.0054 after doubling. That exceeds the 1e-3 allowed below, so the row
    // fails if a near half circle is swung that way.
    for (const auto& h : halves) {
        core.preg = h.p;
        core.qreg = h.q;
        scalemove();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_NEAR(core.preg.x, 2 * h.p.x, 1e-5);
        EXPECT_NEAR(core.preg.y, 2 * h.p.y, 1e-5);
        // The chord's middle is p/2, and the factor 2 brings it back to p, so the expected centre
        // equals the unscaled end.
        EXPECT_NEAR(core.qreg.x, h.p.x, 1e-3) << "the chord's middle, scaled";
        EXPECT_NEAR(core.qreg.y, h.p.y, 1e-3) << "the chord's middle, scaled";
        EXPECT_NEAR(std::hypot(core.qreg.x, core.qreg.y), std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y), 1e-5);
    }

    // A move that cannot be made consistent stays unscaled.
    core.preg = {30, 0};
    core.qreg = {10, 0};
    scalemove();
    EXPECT_EQ(core.statusflag, 1);
    // The factor is still 2, so a scaled move would show 60.
    EXPECT_FLOAT_EQ(core.preg.x, 30);
}

TEST_F(Angles, LineMoves) {
    auto& moves = capturemoves();
    // Moves are given as offsets, and ncposition advances after each one: (5, 5) becomes (15, 5),
    // then (15, 8). The captured from is the position before the move. rapidmode changes the
    // motion number from 1 to 0.
    nc.ncposition = {5, 5};
    emitlinemove(10, 0);
    nc.rapidmode = 1;
    emitlinemove(0, 3);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].movekind, 2);
    EXPECT_EQ(moves[0].motionword, "G");
    EXPECT_EQ(moves[0].motionnumber, 1);
    EXPECT_EQ(moves[0].wordclass, 1);
    EXPECT_EQ(moves[1].motionnumber, 0);
    EXPECT_FLOAT_EQ(moves[1].from.x, 15);
    EXPECT_FLOAT_EQ(nc.ncposition.y, 8);
}

TEST_F(Angles, ArcWithinTheMachineRadiusGoesOutWhole) {
    auto& moves = capturemoves();
    core.ic = -1;
    arctolines(-10, 10, -10, 0, -1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].movekind, 5);
    EXPECT_EQ(moves[0].motionnumber, 3);
    EXPECT_EQ(moves[0].wordclass, 2);
    EXPECT_EQ(moves[0].direction, -1);
    EXPECT_FLOAT_EQ(moves[0].q.x, -10);
}

// Checks the chords of an arc about `centre` from `start`: each ends on the circle, the
// last at the arc's end, and no chord strays further from the arc than the chord height.
void expectchords(const std::vector<capturedmove>& moves, vector2 start, vector2 centre, float r, vector2 end,
                  float height) {
    vector2 at = start;
    for (const auto& m : moves) {
        EXPECT_EQ(m.movekind, 2);
        EXPECT_EQ(m.motionnumber, 1);
        EXPECT_EQ(m.direction, 1);
        EXPECT_NEAR(m.from.x, at.x, 1e-2);
        EXPECT_NEAR(m.from.y, at.y, 1e-2);
        const vector2 to{at.x + m.p.x, at.y + m.p.y};
        // The allowance grows with the radius, as float rounding does; for radius 2000 it is 0.02.
        EXPECT_NEAR(std::hypot(to.x - centre.x, to.y - centre.y), r, 1e-2 * r / 1000);
        // The distance from the centre to the chord's middle falls short of the radius by the
        // chord's height, which is where a chord strays furthest from its arc.
        const float mid = std::hypot((at.x + to.x) / 2 - centre.x, (at.y + to.y) / 2 - centre.y);
        EXPECT_LE(r - mid, 1.2f * height);
        at = to;
    }
    EXPECT_NEAR(at.x, end.x, 1e-2);
    EXPECT_NEAR(at.y, end.y, 1e-2);
}

TEST_F(Angles, NearlyFullArcBeyondTheMachineRadiusBecomesManyChords) {
    auto& moves = capturemoves();
    settings.maxarcradius = 1000;
    core.fitmaxlength = 0.5f;
    const float r = 2000;
    // 350 degrees counter-clockwise from angle 0, about the origin; the chord is short.
    const double a = 350 * 3.14159265358979 / 180;
    const vector2 start{r, 0};
    const vector2 end{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
    nc.ncposition = start;
    core.ic = 1;
    arctolines(end.x - start.x, end.y - start.y, -r, 0, 1);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_TRUE(headlessui().logged("replacing with line segments"));
    // With height 0.5 on radius 2000 a chord covers about 2.56 degrees, so 350 degrees need about
    // 137 chords. The short way round, 10 degrees, would need only a handful.
    ASSERT_GT(moves.size(), 100u);
    expectchords(moves, start, {0, 0}, r, end, 0.5f);
    // The chords run the long way round: the first one leaves upwards.
    EXPECT_GT(moves[0].p.y, 0);
}

TEST_F(Angles, LargeRadiusShortChordIsOneChordEndingAtTheArcEnd) {
    auto& moves = capturemoves();
    settings.maxarcradius = 1000;
    core.fitmaxlength = 0.1f;
    nc.ncposition = {100, 200};
    core.ic = -1;
    core.preg = {3, 0.002f};
    // The chord of 3 rises only 9 / (8 * 5000) = 0.000225 from the arc, far below the height of
    // 0.1, so one chord is enough. Its end must come from preg itself, because floats near 5000
    // are about 0.0005 apart and a recomputed end could miss.
    core.qreg = {1.5f, -5000};
    arctosegments();
    EXPECT_EQ(core.statusflag, 0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].from.x + moves[0].p.x, 100 + 3.0f);
    EXPECT_FLOAT_EQ(moves[0].from.y + moves[0].p.y, 200 + 0.002f);
    EXPECT_FLOAT_EQ(core.entxc, 101.5f);
    EXPECT_FLOAT_EQ(core.penpos.x, 100);
}

TEST_F(Angles, ArcToSegmentsRefusals) {
    // Status 0 without moves means there was nothing to split, while 1 means the arc could not be
    // split. The zero radius row uses a limit of 0 so that its tiny radius still exceeds the limit
    // and reaches the later check.
    const struct {
        const char* name;
        vector2 p, q;
        float radiuslimit;
        int16_t status;
    } cases[] = {
        {"radius within the machine", {-10, 10}, {-10, 0}, 1000, 0},
        {"full circle", {0, 0.0001f}, {-2000, 0}, 1000, 1},
        {"zero radius", {0.5f, 0}, {0.000001f, 0}, 0, 1},
    };
    for (const auto& c : cases) {
        auto& moves = capturemoves();
        settings.maxarcradius = c.radiuslimit;
        core.fitmaxlength = 0.1f;
        core.preg = c.p;
        core.qreg = c.q;
        core.ic = 1;
        arctosegments();
        EXPECT_EQ(core.statusflag, c.status) << c.name;
        EXPECT_TRUE(moves.empty()) << c.name;
    }
}

TEST_F(Angles, ChordHeightDefaultsToTheGapTolerance) {
    capturemoves();
    settings.maxarcradius = 10;
    // A chord height of 0 means unset: the gap tolerance replaces it and stays in fitmaxlength
    // after the call.
    core.fitmaxlength = 0;
    core.gaptolerance = 0.25f;
    core.preg = {-100, 100};
    core.qreg = {-100, 0};
    core.ic = 1;
    arctosegments();
    EXPECT_FLOAT_EQ(core.fitmaxlength, 0.25f);
}

TEST_F(Angles, FailedSegmentationEmitsTheArcWhole) {
    auto& moves = capturemoves();
    settings.maxarcradius = 1000;
    // The radius of 2540 is compared with the limit unscaled, but the message divides it by
    // ncfactor: 2540 / 25.4 = 100. The refused split is not passed on as a failure; arctolines
    // falls back to the whole arc and leaves statusflag 0.
    settings.ncfactor = 25.4f;
    core.ic = 1;
    arctolines(0, 0.0001f, -2540, 0, 1);  // a full circle: no chords
    EXPECT_EQ(core.statusflag, 0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].movekind, 5);
    EXPECT_TRUE(headlessui().logged("Radius 100 > "));
}

}  // namespace
}  // namespace cnc
