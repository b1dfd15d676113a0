#include <cmath>

#include "bevel/bevel.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/view.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nctools/nctoolsregisters.h"
#include "nesting/nesting.h"
#include "ui/qn.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"

namespace cnc {

void settolerancefamily() {
    savedtolerance = tolerance;
    angletolerance = tolerance / 10;
    finetolerance = tolerance / 1000;
    widetolerance = tolerance * 100;
    coarsetolerance = tolerance * 1000;
}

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
    a = fold(a, 0, twopi, twopi);
    if (std::fabs(a - twopi) < widetolerance / 10) a = 0;
    if (std::fabs(a - twopi) < angletolerance) a = 0;
}

// Angle of (dx, dy) by the angle routine, through the registers as every caller expects.
float angleof(float dx, float dy) {
    vectorreg = {dx, dy};
    calcangle(1);
    return anglereg;
}

}  // namespace

void calcangle(int16_t code) {
    if (code < 1 || code > 6) return;
    float a = anglereg;
    bool finite = std::isfinite(a);
    if (code == 1) {
        const float dx = vectorreg.x, dy = vectorreg.y;
        finite = std::isfinite(dx) && std::isfinite(dy);
        if (finite) {
            a = std::fabs(dx) > tolerance ? static_cast<float>(std::atan(std::fabs(dy / dx))) : halfpi;
            if (dy >= 0)
                a = dx >= 0 ? a : pi - a;
            else
                a = dx >= 0 ? -a : a - pi;
        }
    }
    if (!finite) {
        anglereg = 0;
        errorflag = 1;
        statusflag = 1;
        return;
    }
    switch (code) {
    case 2:
        a = fold(a, -pi, pi, twopi);
        break;
    case 3:
        a = fold(a, -halfpi, halfpi, pi);
        break;
    case 4:
        a = fold(a, 0, pi, pi);
        if (std::fabs(a - pi) < tolerance) a = 0;
        break;
    case 6:
        fullturn(a);
        if (a > pi) a = twopi - a;
        break;
    default:  // 1 and 5
        fullturn(a);
        break;
    }
    anglereg = a;
}

namespace {
void clamptrig() {
    if (std::fabs(trigreg) > 1 + tolerance) trigreg = trigreg > 1 ? 1.0f : -1.0f;
}
}  // namespace

// The margins at +-1 are compared in double: in single precision 1 - finetolerance is 1.
void arcsine() {
    clamptrig();
    const double x = trigreg;
    if (x > 1.0 - finetolerance)
        angleresult = halfpi;
    else if (x < finetolerance - 1.0)
        angleresult = -halfpi;
    else
        angleresult = static_cast<float>(std::atan(x / std::sqrt(std::fabs(1.0 - x * x))));
}

void arccosine() {
    clamptrig();
    const double x = trigreg;
    if (x > 1.0 - finetolerance) {
        angleresult = 0;
    } else if (x < finetolerance - 1.0) {
        angleresult = pi;
    } else {
        arcsine();
        angleresult = halfpi - angleresult;
    }
}

namespace {
void rotationof(float a, matrix2& m) {
    if (std::fabs(a) >= tolerance) {
        const float c = static_cast<float>(std::cos(static_cast<double>(a)));
        const float s = static_cast<float>(std::sin(static_cast<double>(a)));
        m = {c, -s, s, c};
    } else {
        m = {};
    }
}

void turn(const matrix2& m) {
    const float x = vectorreg.x, y = vectorreg.y;
    vectorreg = {m.m11 * x + m.m12 * y, m.m21 * x + m.m22 * y};
}
}  // namespace

void setrotation() { rotationof(anglereg, rotmatrix); }
void setrotation2() { rotationof(anglereg, rotmatrix2); }

void alignxaxis() {
    calcangle(1);
    calcangle(2);
    anglereg = -anglereg;
    setrotation();
}

void alignxaxis2() {
    calcangle(1);
    calcangle(2);
    anglereg = -anglereg;
    setrotation2();
}

void rotatexy() { turn(rotmatrix); }

void unrotatexy() {
    const float x = vectorreg.x, y = vectorreg.y;
    const matrix2& m = rotmatrix;
    vectorreg = {m.m11 * x - m.m12 * y, -m.m21 * x + m.m22 * y};
}

void applymatrix1() { turn(nest.nestmatrix); }
void applymatrix2() { turn(rotmatrix2); }

void triangleangles() {
    statusflag = 0;
    anglea = 0;
    angleb = 0;
    const float a = sidea, b = sideb, c = lengthreg;
    if (std::fabs(a + b - c) < 100 * tolerance) return;  // flat triangle
    if (a + b >= c && std::fabs(a) >= tolerance && std::fabs(b) >= tolerance && std::fabs(c) >= tolerance) {
        trigreg = (c * c + b * b - a * a) / (2 * b * c);
        arccosine();
        anglea = angleresult;
        trigreg = (c * c + a * a - b * b) / (2 * c * a);
        arccosine();
        angleb = angleresult;
        return;
    }
    qntext = "Impossible calculation. Triangle lengths " + numtext(b) + numtext(a) + numtext(c);
    qn(7);
    statusflag = 1;
}

void radiustocentre(float dx, float dy, float& i, float& j, int16_t& dir, float r) {
    i = 0;
    j = 0;
    if (dir == 0 || std::fabs(r) < tolerance) return;
    const float c = std::sqrt(dx * dx + dy * dy);
    if (c > 2 * std::fabs(r) + 0.01f) {
        qntext = "In RADIUS DX,DY >2R";
        qn(5);
        dir = 0;
        errorflag = 1;
        return;
    }
    if (c < tolerance) {
        dir = 0;
        errorflag = 1;
        qntext = "IN RADIUS, CANNOT CALCULATE I,J WHEN (DX,DY)=0";
        qn(5);
        return;
    }
    const float h = std::sqrt(std::fabs(r * r - c * c / 4));  // chord midpoint to centre
    if (h < 0.1f) {
        i = dx / 2;
        j = dy / 2;
        return;
    }
    const double beta = halfpi - std::atan(static_cast<double>(c) / (2.0 * h));
    double theta = dx != 0 ? std::atan(std::fabs(static_cast<double>(dy) / dx)) : static_cast<double>(halfpi);
    if (dy >= 0)
        theta = dx >= 0 ? theta : pi - theta;
    else
        theta = dx >= 0 ? -theta : theta - pi;
    const double phi = dir * (r < 0 ? -1 : 1) * beta + theta;
    i = static_cast<float>(std::fabs(r) * std::cos(phi));
    j = static_cast<float>(std::fabs(r) * std::sin(phi));
}

void arcsweep() {
    const float a0 = angleof(-qreg.x, -qreg.y);
    anglereg2 = a0;
    float a1 = angleof(preg.x - qreg.x, preg.y - qreg.y);
    if (ic == 1) {
        if (a1 <= a0) a1 += twopi;
    } else {
        if (a1 >= a0) a1 -= twopi;
    }
    anglereg = a1 - a0;
}

void recentrearc() {
    statusflag = 0;
    radiusreg = distanceof(qreg.x, qreg.y);
    const float r = radiusreg;
    if (std::fabs(r) < tolerance) {
        qntext = "Illegal zero radius in intersection calculation";
        showerrormsg();
        statusflag = 1;
        return;
    }
    lengthreg = distanceof(preg.x, preg.y);
    const float c = lengthreg;
    if (2 * r < c) {
        qntext = "Circles do not intersect";
        showerrormsg();
        statusflag = 1;
        return;
    }
    vectorreg = preg;
    alignxaxis();
    vectorreg = qreg;
    rotatexy();
    const bool below = vectorreg.y <= 0;
    trigreg = c / (2 * r);
    arccosine();
    anglereg = angleresult;
    calcangle(6);
    const float y = r * static_cast<float>(std::sin(static_cast<double>(anglereg)));
    vectorreg = {c / 2, below ? -y : y};
    unrotatexy();
    qreg = vectorreg;
}

void scalemove() {
    if (nctools.expanding == 0) return;
    if (nctools.expandfactor >= 1 && nc.movekind == 5 && distanceof(preg.x, preg.y) >= tolerance) {
        recentrearc();
        if (statusflag != 0) return;
    }
    preg.x *= nctools.expandfactor;
    preg.y *= nctools.expandfactor;
    qreg.x *= nctools.expandfactor;
    qreg.y *= nctools.expandfactor;
}

void arctolines(float x, float y, float i, float j, int16_t /*dir: the direction is in ic*/) {
    preg = {x, y};
    qreg = {i, j};
    nc.movekind = 5;
    nc.motionnumber = 3;
    nc.motionword = 'G';
    nc.wordclass = 2;
    if (settings.weldprepmode == 2) {
        const entityrecord* e = DWG1.entities.at(NL);
        if (!e || std::fabs(e->role - 6) >= 0.5f) bevelsegangle();
    }
    const float r = distanceof(qreg.x, qreg.y);
    if (r > settings.maxarcradius) {
        const float f = settings.ncfactor >= tolerance ? settings.ncfactor : 1.0f;
        qntext = "Radius " + numtext(r / f) + " > " + numtext(settings.maxarcradius / f) + "replacing with line segments";
        qn(7);
        arctosegments();
        if (statusflag == 0) return;
        statusflag = 0;
    }
    buildnc(3);
}

void arctosegments() {
    if (fitmaxlength < tolerance) fitmaxlength = gaptolerance;
    const float h = fitmaxlength;
    statusflag = 0;
    const vector2 s = nc.ncposition;
    const float r = distanceof(qreg.x, qreg.y);
    if (r < settings.maxarcradius) return;
    const float c = distanceof(preg.x, preg.y);
    if (c < widetolerance || r < tolerance || h < tolerance) {
        statusflag = 1;
        return;
    }
    const vector2 e{s.x + preg.x, s.y + preg.y};
    const vector2 centre{s.x + qreg.x, s.y + qreg.y};
    const int dir = ic < 0 ? -1 : 1;
    const float a0 = angleof(-qreg.x, -qreg.y);
    const float a1 = angleof(preg.x - qreg.x, preg.y - qreg.y);
    const float d = a1 - a0;
    float sweep;
    if (d > 0)
        sweep = dir == 1 ? d : d - twopi;
    else
        sweep = dir == 1 ? d + twopi : d;
    // The count follows the length of the arc, so an arc of nearly a full turn (whose chord
    // is short) still gets its chords.
    const double arclength = static_cast<double>(r) * std::fabs(sweep);
    int32_t n = cint32(arclength / std::sqrt(4.0 * r * h));
    if (n < 1) n = 1;
    const double step = static_cast<double>(sweep) / n;
    for (int32_t k = 1; k <= n; ++k) {
        const vector2 from = k == 1 ? s : nc.ncposition;
        vector2 to = e;
        if (k < n) {
            const double a = a0 + k * step;
            to = {centre.x + static_cast<float>(r * std::cos(a)), centre.y + static_cast<float>(r * std::sin(a))};
        }
        entx1 = from.x;
        enty1 = from.y;
        entx2 = to.x;
        enty2 = to.y;
        entxc = centre.x;
        entyc = centre.y;
        penpos = from;
        preg = {to.x - from.x, to.y - from.y};
        nc.movekind = 2;
        ic = 1;
        nc.motionnumber = 1;
        nc.motionword = 'G';
        nc.wordclass = 2;
        buildnc(3);
    }
}

void emitlinemove(float x, float y) {
    preg = {x, y};
    nc.movekind = 2;
    nc.motionword = 'G';
    nc.wordclass = 1;
    nc.motionnumber = nc.rapidmode != 0 ? 0 : 1;
    buildnc(3);
}

}  // namespace cnc
