#pragma once
// The numerical kernel every geometric routine shares: constants, the tolerance family, the
// geometry registers, the angle routine, rotations and arc helpers.
// Routines take their operands in the registers and leave their results there.

#include <cstdint>
#include <string>

namespace cnc {

struct vector2 {
    float x = 0, y = 0;

    bool operator==(const vector2&) const = default;
};

// Rotation matrix (x' = m11 x + m12 y, y' = m21 x + m22 y).
struct matrix2 {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    bool operator==(const matrix2&) const = default;
};






// Derives the tolerance family from `tolerance` (start-up, after the base is known).
void settolerancefamily();

// Whole turns taken off in one step: what "while a < lo add period; while a > hi subtract
// period" gives, also for angles of so many turns that a loop would never end. A value
// already in [lo, hi], or not a number, comes back as it is.
double foldturns(double a, double lo, double hi, double period);

// Angle routine. Code 1: angle of `vectorreg` into `anglereg`, in [0, 2pi). Codes 2-6 bring
// `anglereg` into a range: 2 [-pi, pi], 3 [-pi/2, pi/2], 4 [0, pi), 5 [0, 2pi), 6 [0, pi].
// Any other code does nothing. A non-finite angle sets `errorflag` and `statusflag` and
// leaves `anglereg` 0.
void calcangle(int16_t code);

void arcsine();    // trigreg -> angleresult, clamping trigreg to +-1
void arccosine();  // trigreg -> angleresult in [0, pi]

void setrotation();    // rotmatrix from anglereg (identity below the tolerance)
void setrotation2();   // rotmatrix2 from anglereg
void alignxaxis();     // rotmatrix turning vectorreg onto +X; anglereg = minus its angle
void alignxaxis2();    // the same for rotmatrix2
void rotatexy();       // vectorreg turned by rotmatrix
void unrotatexy();     // vectorreg turned back (transpose of rotmatrix)
void applymatrix1();   // vectorreg turned by the nest rotation
void applymatrix2();   // vectorreg turned by rotmatrix2

// Angles of a triangle with sides sidea, sideb, lengthreg into anglea, angleb.
void triangleangles();

// Centre offset (i, j) of an arc programmed by radius r over the chord (dx, dy); dir is the
// direction word (+1, -1; 0 a line) and becomes 0 when no arc fits.
void radiustocentre(float dx, float dy, float& i, float& j, int16_t& dir, float r);

void arcsweep();      // signed sweep of the arc move (preg, qreg, ic) into anglereg
void recentrearc();   // moves the centre so that both ends lie on the start radius

}  // namespace cnc
