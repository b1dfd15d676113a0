/*
 * Computes angles, rotations and arc geometry, largely through registers in `core`: operands are
 * stored there first and results read back after the call. calcangle is the centre of it;
 * alignxaxis, arcsweep and recentrearc build on it, and foldturns does its range reduction.
 * Because the registers are shared, a call may overwrite what an earlier one left in anglereg or
 * vectorreg, so a caller must copy what it still needs. Failures show in errorflag, statusflag or
 * both.
 */
#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

// With a tolerance of 0.001 the angle tolerance becomes 0.0001, the fine one 0.000001, the wide
// one 0.1 and the coarse one 1.
void settolerancefamily() {
    core.savedtolerance = core.tolerance;
    core.angletolerance = core.tolerance / 10;
    core.finetolerance = core.tolerance / 1000;
    core.widetolerance = core.tolerance * 100;
    core.coarsetolerance = core.tolerance * 1000;
}

// fmod gives the part turn by which a lies outside. With range 0 to 6 and period 6, -7 gives
// fmod(7, 6) = 1 and so 0 - 1 + 6 = 5. A whole number of periods outside lands on the bound that
// was crossed.
double foldturns(double a, double lo, double hi, double period) {
    if (!(a < lo || a > hi)) return a;
    if (!std::isfinite(a)) return a;
    if (a < lo) {
        double m = std::fmod(lo - a, period);
        return m == 0 ? lo : lo - m + period;
    }
    double m = std::fmod(a - hi, period);
    return m == 0 ? hi : hi - period + m;
}

namespace {

// The single-precision form: the turn taken off in double precision may land a rounding step
// outside the range in float.
float fold(float a, float lo, float hi, float period) {
    if (a >= lo && a <= hi) return a;
    float f = static_cast<float>(foldturns(a, lo, hi, period));
    if (f < lo) f += period;
    if (f > hi) f -= period;
    return f;
}

void fullturn(float& a) {
    a = fold(a, 0, core.twopi, core.twopi);
    // Makes the range half open: an angle within ten tolerances of a full turn counts as 0. With a
    // tolerance of 0.001, 6.28 is about 0.003 short of 2pi and becomes 0.
    if (std::fabs(a - core.twopi) < core.widetolerance / 10) a = 0;
    if (std::fabs(a - core.twopi) < core.angletolerance) a = 0;
}

// Angle of (dx, dy) by the angle routine, through the registers as every caller expects.
float angleof(float dx, float dy) {
    core.vectorreg = {dx, dy};
    calcangle(1);
    return core.anglereg;
}

}  // namespace

void calcangle(int16_t code) {
    if (code < 1 || code > 6) return;
    float a = core.anglereg;
    bool finite = std::isfinite(a);
    if (code == 1) {
        const float dx = core.vectorreg.x, dy = core.vectorreg.y;
        finite = std::isfinite(dx) && std::isfinite(dy);
        if (finite) {
            // The first-quadrant angle comes first and the signs then place it: (-1, -1) gives
            // pi/4, then -3pi/4, and fullturn makes it 5pi/4. A dx within the tolerance counts as
            // vertical, so a zero vector yields pi/2.
            a = std::fabs(dx) > core.tolerance ? static_cast<float>(std::atan(std::fabs(dy / dx))) : core.halfpi;
            if (dy >= 0)
                a = dx >= 0 ? a : core.pi - a;
            else
                a = dx >= 0 ? -a : a - core.pi;
        }
    }
    if (!finite) {
        core.anglereg = 0;
        core.errorflag = 1;
        core.statusflag = 1;
        return;
    }
    switch (code) {
    case 2:
        a = fold(a, -core.pi, core.pi, core.twopi);
        break;
    case 3:
        a = fold(a, -core.halfpi, core.halfpi, core.pi);
        break;
    case 4:
        a = fold(a, 0, core.pi, core.pi);
        if (std::fabs(a - core.pi) < core.tolerance) a = 0;
        break;
    case 6:
        fullturn(a);
        // Mirrors the upper half turn, which drops the sense of rotation: 3pi/2 becomes pi/2.
        if (a > core.pi) a = core.twopi - a;
        break;
    default:  // 1 and 5
        fullturn(a);
        break;
    }
    core.anglereg = a;
}

namespace {
void clamptrig() {
    // An excess of up to the tolerance is left as it is; the margin tests of the callers take it
    // as +-1.
    if (std::fabs(core.trigreg) > 1 + core.tolerance) core.trigreg = core.trigreg > 1 ? 1.0f : -1.0f;
}
}  // namespace

// The margins at +-1 are compared in double: in single precision 1 - finetolerance is 1.
void arcsine() {
    clamptrig();
    const double x = core.trigreg;
    // Near +-1 the divisor sqrt(1 - x * x) below goes to zero, so the limit angle is set directly.
    if (x > 1.0 - core.finetolerance)
        core.angleresult = core.halfpi;
    else if (x < core.finetolerance - 1.0)
        core.angleresult = -core.halfpi;
    else
        core.angleresult = static_cast<float>(std::atan(x / std::sqrt(std::fabs(1.0 - x * x))));
}

void arccosine() {
    clamptrig();
    const double x = core.trigreg;
    if (x > 1.0 - core.finetolerance) {
        core.angleresult = 0;
    } else if (x < core.finetolerance - 1.0) {
        core.angleresult = core.pi;
    } else {
        arcsine();
        core.angleresult = core.halfpi - core.angleresult;
    }
}

namespace {
void rotationof(float a, matrix2& m) {
    if (std::fabs(a) >= core.tolerance) {
        const float c = static_cast<float>(std::cos(static_cast<double>(a)));
        const float s = static_cast<float>(std::sin(static_cast<double>(a)));
        m = {c, -s, s, c};
    } else {
        m = {};
    }
}

void turn(const matrix2& m) {
    const float x = core.vectorreg.x, y = core.vectorreg.y;
    core.vectorreg = {m.m11 * x + m.m12 * y, m.m21 * x + m.m22 * y};
}
}  // namespace

void setrotation() { rotationof(core.anglereg, core.rotmatrix); }
void setrotation2() { rotationof(core.anglereg, core.rotmatrix2); }

// Code 2 after code 1 picks the shorter turn: for (0, -1) the angle 3pi/2 becomes -pi/2, and
// anglereg ends at +pi/2. Only the matrix is prepared; vectorreg is turned by a later rotatexy.
void alignxaxis() {
    calcangle(1);
    calcangle(2);
    core.anglereg = -core.anglereg;
    setrotation();
}

void alignxaxis2() {
    calcangle(1);
    calcangle(2);
    core.anglereg = -core.anglereg;
    setrotation2();
}

void rotatexy() { turn(core.rotmatrix); }

void unrotatexy() {
    const float x = core.vectorreg.x, y = core.vectorreg.y;
    const matrix2& m = core.rotmatrix;
    // Flipping the signs of m12 and m21 equals the transpose only because a rotation has m12 =
    // -m21; a matrix without that property would not be undone here.
    core.vectorreg = {m.m11 * x - m.m12 * y, -m.m21 * x + m.m22 * y};
}

void applymatrix1() { turn(hooks().nestmatrix()); }
void applymatrix2() { turn(core.rotmatrix2); }

void triangleangles() {
    core.statusflag = 0;
    core.anglea = 0;
    core.angleb = 0;
    const float a = core.sidea, b = core.sideb, c = core.lengthreg;
    if (std::fabs(a + b - c) < 100 * core.tolerance) return;  // flat triangle
    if (a + b >= c && std::fabs(a) >= core.tolerance && std::fabs(b) >= core.tolerance && std::fabs(c) >= core.tolerance) {
        // Law of cosines, each angle lying opposite its side: sides 3, 4 and lengthreg 5 give
        // cosines 0.8 and 0.6.
        core.trigreg = (c * c + b * b - a * a) / (2 * b * c);
        arccosine();
        core.anglea = core.angleresult;
        core.trigreg = (c * c + a * a - b * b) / (2 * c * a);
        arccosine();
        core.angleb = core.angleresult;
        return;
    }
    core.qntext = "Impossible calculation. Triangle lengths " + numtext(b) + numtext(a) + numtext(c);
    hooks().qn(7);
    core.statusflag = 1;
}

void radiustocentre(float dx, float dy, float& i, float& j, int16_t& dir, float r) {
    i = 0;
    j = 0;
    if (dir == 0 || std::fabs(r) < core.tolerance) return;
    const float c = std::sqrt(dx * dx + dy * dy);
    if (c > 2 * std::fabs(r) + 0.01f) {
        core.qntext = "In RADIUS DX,DY >2R";
        hooks().qn(5);
        dir = 0;
        core.errorflag = 1;
        return;
    }
    if (c < core.tolerance) {
        dir = 0;
        core.errorflag = 1;
        core.qntext = "IN RADIUS, CANNOT CALCULATE I,J WHEN (DX,DY)=0";
        hooks().qn(5);
        return;
    }
    // The check above lets the chord exceed the diameter by 0.01, which makes the difference
    // negative; fabs keeps the root real.
    const float h = std::sqrt(std::fabs(r * r - c * c / 4));  // chord midpoint to centre
    if (h < 0.1f) {
        i = dx / 2;
        j = dy / 2;
        return;
    }
    const double beta = core.halfpi - std::atan(static_cast<double>(c) / (2.0 * h));
    double theta = dx != 0 ? std::atan(std::fabs(static_cast<double>(dy) / dx)) : static_cast<double>(core.halfpi);
    if (dy >= 0)
        theta = dx >= 0 ? theta : core.pi - theta;
    else
        theta = dx >= 0 ? -theta : theta - core.pi;
    // beta is the angle between the chord and the radius to the centre. For chord (6, 0) and r =
    // 5, h is 4 and dir = 1 gives (3, 4); a negative r puts the centre on the other side, at (3,
    // -4).
    const double phi = dir * (r < 0 ? -1 : 1) * beta + theta;
    i = static_cast<float>(std::fabs(r) * std::cos(phi));
    j = static_cast<float>(std::fabs(r) * std::sin(phi));
}

void arcsweep() {
    const float a0 = angleof(-core.qreg.x, -core.qreg.y);
    core.anglereg2 = a0;
    float a1 = angleof(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y);
    // The end angle is moved past the start angle in the direction of travel. Equal angles
    // therefore give a full turn, 2pi or -2pi, not a zero sweep.
    if (core.ic == 1) {
        if (a1 <= a0) a1 += core.twopi;
    } else {
        if (a1 >= a0) a1 -= core.twopi;
    }
    core.anglereg = a1 - a0;
}

void recentrearc() {
    core.statusflag = 0;
    core.radiusreg = distanceof(core.qreg.x, core.qreg.y);
    const float r = core.radiusreg;
    if (std::fabs(r) < core.tolerance) {
        core.qntext = "Illegal zero radius in intersection calculation";
        hooks().qn(5);
        core.statusflag = 1;
        return;
    }
    core.lengthreg = distanceof(core.preg.x, core.preg.y);
    const float c = core.lengthreg;
    if (2 * r < c) {
        core.qntext = "Circles do not intersect";
        hooks().qn(5);
        core.statusflag = 1;
        return;
    }
    // Works in a frame with the chord on +X, where the centre must have x = c / 2. For preg (8, 0)
    // and qreg (3, 4), r is 5, the cosine 0.8 and the height 3, so the centre moves to (4, 3).
    // rotmatrix must stay untouched until unrotatexy.
    core.vectorreg = core.preg;
    alignxaxis();
    core.vectorreg = core.qreg;
    rotatexy();
    const bool below = core.vectorreg.y <= 0;
    core.trigreg = c / (2 * r);
    arccosine();
    core.anglereg = core.angleresult;
    calcangle(6);
    const float y = r * static_cast<float>(std::sin(static_cast<double>(core.anglereg)));
    core.vectorreg = {c / 2, below ? -y : y};
    unrotatexy();
    core.qreg = core.vectorreg;
}

}  // namespace cnc
