#pragma once
// The numerical kernel every geometric routine shares: constants, the tolerance family, the
// geometry registers, the angle routine, rotations, arc helpers and the two NC move helpers.
// Routines take their operands in the registers and leave their results there.

#include <cstdint>
#include <string>

namespace cnc {

struct vector2 {
    float x = 0, y = 0;
};

// Rotation matrix (x' = m11 x + m12 y, y' = m21 x + m22 y).
struct matrix2 {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1;
};

// Geometry constants in single precision.
inline float pi = 3.1415927f;
inline float twopi = 6.2831855f;
inline float halfpi = 1.5707964f;
inline float quarterpi = 0.7853982f;
inline float degree = 6.2831855f / 360.0f;  // radians per degree

// Control characters as one-character texts.
inline std::string escchar = "\x1b";
inline std::string crchar = "\r";
inline std::string lfchar = "\n";
inline std::string ffchar = "\f";

// Tolerance family (mm, or radians for the angle tolerance).
inline float tolerance = 0.00001f;          // points identical; zero lengths and components
inline float savedtolerance = 0.00001f;     // copy the construction commands restore from
inline float angletolerance = 0.000001f;    // tolerance / 10: angle routine and angle-on-arc
inline float finetolerance = 0.00000001f;   // tolerance / 1000: margin at +-1 of arcsine/arccosine
inline float widetolerance = 0.001f;        // tolerance x 100: shorter chords are full circles
inline float coarsetolerance = 0.01f;       // tolerance x 1000: coarse limits
inline float gaptolerance = 0.1f;           // ends that count as joined; default chord deviation
inline float endtolerance = 0.6f;           // gaptolerance x 6: a point lying at an entity end
inline float chaintolerance = 0.2f;         // gaptolerance x 2: connection distance of chains

// Geometry registers.
inline float anglereg = 0;       // angle operand and result
inline float anglereg2 = 0;      // second angle; arcsweep leaves the start angle here
inline vector2 vectorreg;        // vector operand of the angle routine and the rotations
inline vector2 preg;             // P: end minus start of the current element
inline vector2 qreg;             // Q: centre minus start of the current arc element
inline float trigreg = 0;        // sine or cosine operand of arcsine/arccosine, clamped in place
inline float angleresult = 0;    // result of arcsine, arccosine and the angle input
inline matrix2 rotmatrix;        // first rotation matrix
inline matrix2 rotmatrix2;       // second rotation matrix
inline float lengthreg = 0;      // length operand/result: third triangle side, chord of recentrearc
inline float sidea = 0;          // first triangle side
inline float sideb = 0;          // second triangle side
inline float anglea = 0;         // triangle angle opposite sidea
inline float angleb = 0;         // triangle angle opposite sideb
inline float radiusreg = 0;      // radius operand or result
inline float anglepair[2] = {};  // a pair of angles (segment angles, line directions)
inline vector2 centreij;         // I, J (centre minus start) found by radiustocentre
inline int16_t errorflag = 0;    // set with failure messages of geometric and NC routines
inline vector2 thirdpoint;       // third point register (x3, y3)
inline vector2 fourthpoint;      // the point register after it (x4, y4)

// Chord height of arc-to-segment output (mm). The arc fitter reads the same value as its
// longest line, so a caller's value stays here.
inline float fitmaxlength = 0;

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
void scalemove();     // scales the current move when move scaling is on

// NC output of an arc move (end x, y and centre i, j relative to the start); as chords when
// its radius exceeds the machine's largest arc. The direction is taken from `ic`.
void arctolines(float x, float y, float i, float j, int16_t dir);
// Emits the arc move in preg/qreg/ic as chords within the chord height.
void arctosegments();
// Emits a straight move by (x, y).
void emitlinemove(float x, float y);

}  // namespace cnc
