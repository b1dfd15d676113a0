// LEAST FORM of the weld preparation dialog object until it is built: frmPB, initbevelform,
// truncate3, TRUNCATE4 and a compute-only ShowBev (the checks, faces, pass lines, root, edge
// margin, plan edge, tilts, offsets and pass mask). Left out: the boxes of an interactive call,
// the sketch, the root face at the torch limits, the head-geometry machine kind and the kerf of
// a tilted cut (the drawing's kerf serves every tilt).
#include <algorithm>
#include <cmath>

#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/numbers.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {
// Computes the cutting data of a bevelled plate edge without drawing anything. ShowBev cleans and
// checks the joint values in the form's fields, builds the joint in a section whose z is 0 at
// mid-thickness, fits the cuts to the torch limits, and writes offsets, tilts and a pass mask back
// to the fields. The drawing's thickness has to be in the form first, which initbevelform sees to.
// BevErr carries the outcome, and the text helpers take their number through the shared
// core.realreg.
constexpr double degree = 3.14159265358979323846 / 180;
struct pt {
    double x = 0, z = 0;
};
// Takes degrees, and the angle must not be a multiple of 180. The sign matters to the callers:
// cot(60) is 0.577 and cot(120) is -0.577.
double cot(double deg) { return std::cos(deg * degree) / std::sin(deg * degree); }
double sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// Height at x on the straight line through a and b. A vertical line has no single height there, so
// a.z is returned instead of dividing by zero.
double zat(pt a, pt b, double x) { return std::fabs(b.x - a.x) < 1e-12 ? a.z : a.z + (x - a.x) * (b.z - a.z) / (b.x - a.x); }
}  // namespace

void initbevelform() {
    // The limits are reset on each call, which also undoes the narrowing ShowBev applies to FAmin
    // and FAmax. The dihedral angle survives unless it is still 0.
    frmPBform& f = bevel.frmPB;
    f.t = core.DWG1.thickness;
    f.MacType = 1;
    f.LimPass = 3;
    f.Tmin = 3, f.Tmax = 200, f.FAmin = 30, f.FAmax = 150, f.Hmin = 50, f.Wmax = 0, f.Hmax = 0, f.Wmin = 20;
    if (f.d == 0) f.d = 90;
    bevel.bevelformready = 1;
}

std::string frmPBform::TRUNCATE4(int16_t nplaces) {
    const double v = core.realreg;
    // Rounding works on the magnitude, so halves go away from zero for both signs. With two
    // places, 2.255 and above would become 226 hundredths, while -2.25 becomes 225 and gets its
    // sign back at the end.
    const double scaled = std::floor(std::fabs(v) * std::pow(10.0, nplaces) + 0.5);
    if (scaled == 0) return "0";
    std::string digits = inttext(static_cast<int32_t>(scaled));
    // Zeros are put in front until a digit stands before the point: 0.5 with two places goes "50",
    // "050", "0.50", "0.5". The point itself stops the trimming, so 12 ends as "12.".
    if (nplaces > 0) {
        while (static_cast<int>(digits.size()) <= nplaces) digits = "0" + digits;
        digits.insert(digits.size() - static_cast<std::size_t>(nplaces), ".");
        while (digits.back() == '0') digits.pop_back();
    } else {
        digits += ".";
    }
    return (v < 0 ? "-" : "") + digits;
}

std::string frmPBform::truncate3(float zz) {
    const double kept = core.realreg;
    // TRUNCATE4 reads its number from core.realreg, so the caller's value is put aside and
    // restored.
    core.realreg = zz;
    std::string s = TRUNCATE4(0);
    core.realreg = kept;
    return s;
}

void frmPBform::ShowBev(int16_t& NoShow, Form*) {
    if (Loading) return;
    // The torch range can only shrink here, to the part it shares with the dihedral range. This
    // happens before the NoShow test, so a call with 0 still narrows it.
    FAmin = std::max(DAmin, FAmin);
    FAmax = std::min(DAmax, FAmax);
    if (NoShow == 0) return;
    double au = a3, al = a1, r3 = z3, r1 = z2;
    A3r = a3, A1r = a1, A2r = 0;
    // Depths or angles under 0.1 count as no groove, and angle and depth are cleared together. A
    // missing upper groove has depth 0, a missing lower one starts at the full thickness t.
    if (A3r < 0.1) A3r = 0, au = 0, r3 = 0;
    if (A1r < 0.1) A1r = 0, al = 0, r1 = t;
    if (r3 < 0.1) r3 = 0, au = 0, A3r = 0;
    else if (r3 > t - 0.1) r3 = t;
    if (r1 < 0.1) r1 = 0;
    else if (r1 > t - 0.1) r1 = t, A1r = 0, al = 0;
    if (z < 0.1) z = 0;
    else if (z > t - 0.1) z = t;
    int32_t err = 0;
    // Each failed check adds its own bit, so one value reports several faults: a bad thickness and
    // a bad upper angle give 1 + 4 = 5. With d = 60 and a3 = 58 only 2 degrees remain, under the
    // required 5, which sets bit 4.
    if (t < Tmin || t > Tmax) err += 1;
    if (d < DAmin || d > DAmax) err += 2;
    if (a3 < GAmin || a3 > GAmax || d - a3 < 5) err += 4;
    if (a1 < GAmin || a1 > GAmax || d + a1 > 175) err += 8;
    if (r1 < r3 && a1 > 0.1 && a3 > 0.1) err += 16;
    BevErr = err;
    if (err != 0) return;
    // 128 stands until the end is reached, so an early return below leaves a nonzero result.
    BevErr = 128;
    // Bits of faces the joint does not have are removed from ImpOpt itself, so the choice stays
    // reduced for later calls too. Bit 1 is the lower groove, 2 the root face and 4 the upper
    // groove.
    if (a1 < 0.1 || z2 > t - 0.1) ImpOpt = static_cast<int16_t>(ImpOpt & ~1);
    if (z2 - z3 < 0.1) ImpOpt = static_cast<int16_t>(ImpOpt & ~2);
    if (a3 < 0.1 || z3 < 0.1) ImpOpt = static_cast<int16_t>(ImpOpt & ~4);
    if (MacType == 1) {
        int n = 0;
        if (a1 > 0.1 && z2 < t - 0.1 && (ImpOpt & 1)) ++n;
        if (z3 + 0.1 < z2 && (ImpOpt & 2)) ++n;
        if (a3 > 0.1 && z3 > 0.1 && (ImpOpt & 4)) ++n;
        if (n > LimPass) {
            BevErr = 32;
            return;
        }
    }
    const double h = t / 2.0, s = std::sin(d * degree), c = std::cos(d * degree);
    if (std::fabs(s) < core.tolerance) return;
    // F is the supporting face through the origin and J the same face moved by the gap. G is
    // measured square to the face, hence the division by the sine: G = 2 at d = 30 moves J
    // sideways by 4.
    const pt Ftop{h * c / s, h}, Fbot{-h * c / s, -h}, Jtop{G / s + h * c / s, h}, Jbot{G / s - h * c / s, -h};
    pt R3 = Jtop, R1 = Jbot;
    if (r3 >= 0.1 && A3r != 0) R3 = {G / s + (h - r3) * c / s, h - r3};
    else r3 = 0, au = 0, A3r = 0;
    if (t - r1 >= 0.1 && A1r != 0) R1 = {G / s + (h - r1) * c / s, h - r1};
    else r1 = t, al = 0, A1r = 0;
    // The groove as specified, run from its root to the surface. With d = 90, au = 30 and r3 = 10
    // it opens 5.77 at the top; an opening under 0.1 is dropped and the plain edge used.
    pt Utop{R3.x + r3 * cot(d - au), h};
    if (au == 0 || Utop.x - Jtop.x < 0.1) Utop = Jtop, r3 = 0, au = 0, A3r = 0;
    pt Lbot{R1.x - (t - r1) * cot(d + al), -h};
    if (al == 0 || Lbot.x - Jbot.x < 0.1) Lbot = Jbot, r1 = t, al = 0, A1r = 0;
    const pt F3{R3.x - G / s, R3.z}, F1{R1.x - G / s, R1.z};
    pt P3 = R3, P1 = R1;
    // The same groove as the torch can cut it, its angle held within FAmin and FAmax. T3 and B1
    // may therefore differ from Utop and Lbot.
    double u = std::max<double>(d - au, FAmin);
    pt T3{P3.x + r3 * cot(u), h};
    double l = std::min<double>(d + al, FAmax);
    pt B1{P1.x - (t - r1) * cot(l), -h};
    if (T3.x - Jtop.x < 0.1) T3 = Jtop, r3 = 0, au = 0, A3r = 0, u = std::max<double>(d, FAmin);
    if (B1.x - Jbot.x < 0.1) B1 = Jbot, r1 = t, al = 0, A1r = 0, l = std::min<double>(d, FAmax);
    double e = std::min(P3.x, P1.x);
    E1r = static_cast<float>(B1.x), Z1r = static_cast<float>(B1.z);
    double e2x = P1.x, e2z = P1.z, e3x = P3.x, e3z = P3.z;
    if (A1r > 0 && d + A1r > FAmax) A1r = std::max(FAmax - d, 0.0f);
    A2r = d < FAmin ? FAmin - d : (d > FAmax ? FAmax - d : 0);
    if (A3r > 0 && d - A3r < FAmin) A3r = std::max(d - FAmin, 0.0f);
    bool root = false;
    switch (ImpOpt) {
    case 6: B1 = Jbot, A1r = 0, root = true; break;
    case 3: T3 = Jtop, A3r = 0, root = true; break;
    case 5:
        // 180 keeps the root face out of the pass mask, which wants A2r below 90 in size. The two
        // groove planes are carried on until they meet at M: for t = 20, depths 8 and 12, d = 90,
        // no gap and 30 degree grooves, that is x = -1.15 at mid-thickness.
        A2r = 180;
        if (au > 0 && r3 > 0 && al > 0 && r3 < r1 && r1 < t &&
            std::fabs((T3.x - P3.x) * (B1.z - P1.z) - (T3.z - P3.z) * (B1.x - P1.x)) > 0.001) {
            const double ux = T3.x - P3.x, uz = T3.z - P3.z, vx = B1.x - P1.x, vz = B1.z - P1.z;
            const double den = ux * vz - uz * vx;
            const double k = ((P1.x - P3.x) * vz - (P1.z - P3.z) * vx) / den;
            const pt M{P3.x + k * ux, P3.z + k * uz};
            e = M.x, e2x = e3x = M.x, e2z = e3z = M.z;
        }
        break;
    case 4:
        // The upper groove is the single cut, so its plane runs through to the bottom surface.
        B1 = {T3.x - t * cot(u), B1.z}, P1 = B1, P3 = T3, A1r = 0, A2r = 180, e = std::min(T3.x, B1.x);
        e2x = P1.x, e2z = P1.z, e3x = P3.x, e3z = P3.z;
        break;
    case 2:
        T3 = P3 = Jtop, B1 = P1 = Jbot;
        if (d < FAmin) T3.x = B1.x + t * cot(FAmin);
        else if (d > FAmax) B1.x = T3.x - t * cot(FAmax);
        A1r = 0, A3r = 0, e = std::min(T3.x, B1.x);
        e2x = P1.x, e2z = P1.z, e3x = P3.x, e3z = P3.z;
        break;
    case 1:
        T3 = {B1.x + t * cot(l), T3.z}, P1 = B1, P3 = T3, A2r = 180, A3r = 0, e = std::min(T3.x, B1.x);
        e2x = P1.x, e2z = P1.z, e3x = P3.x, e3z = P3.z;
        break;
    case 0: {
        // With no face chosen one vertical cut is placed at the smallest x of the shape. A2r = 90
        // - d makes the tilt b2r come out as 0.
        const double X = std::min({P3.x, T3.x, P1.x, B1.x});
        P3.x = T3.x = P1.x = B1.x = X;
        A1r = 0, A2r = 90 - d, A3r = 0, e = X;
        e2x = P1.x, e2z = P1.z, e3x = P3.x, e3z = P3.z;
        break;
    }
    default: root = true; break;
    }
    if (root) {
        // When the root ends differ in x, the cut edge moves to the smaller one, and the other
        // groove's line is followed to that x to find its new depth.
        if (P3.x < P1.x) {
            e = std::min(P3.x, T3.x);
            if (B1.x > P1.x) e2x = e, e2z = zat(P1, B1, e);
            else A1r = 0;
        } else if (P1.x < P3.x) {
            e = std::min(P1.x, B1.x);
            if (T3.x > P3.x) e3x = e, e3z = zat(P3, T3, e);
            else A3r = 0;
        } else {
            e = P3.x, e2x = e3x = e;
        }
    }
    double en = e;
    // The margin reaches as far as a groove plane carried through the whole thickness. A plane
    // opening 5.77 over a depth of 10 in 20 thick plate ends 5.77 beyond its root.
    if (P3.z < T3.z) en = std::min({en, T3.x - (P3.x - T3.x) * t / (P3.z - T3.z), T3.x});
    if (P1.z > B1.z) en = std::min({en, B1.x + (P1.x - B1.x) * t / (P1.z - B1.z), B1.x});
    double x0 = 0;
    switch (nZopt) {
    case 1: x0 = Ftop.x; break;
    case 2: x0 = F3.x; break;
    case 3: x0 = 0; break;
    case 4: x0 = F1.x; break;
    case 5: x0 = Fbot.x; break;
    case 6: x0 = std::max(Ftop.x, Fbot.x); break;
    case 7: x0 = (h - z) * cot(d); break;
    default: x0 = std::min(Ftop.x, Fbot.x); break;
    }
    E = static_cast<float>(e - x0), En = static_cast<float>(en - x0);
    E1r = static_cast<float>(E1r - x0), E2r = static_cast<float>(e2x - x0), E3r = static_cast<float>(e3x - x0);
    Z1r = t, Z2r = static_cast<float>(h - e2z), Z3r = static_cast<float>(h - e3z);
    b1r = 90 - d - A1r, b2r = 90 - d - A2r, b3r = 90 - d + A3r;
    const float tilts[3] = {b1r, b2r, b3r}, ers[3] = {E1r, E2r, E3r}, zrs[3] = {Z1r, Z2r, Z3r};
    float out[3];
    const bool skip = settings.weldprepvalues[1] != 0;
    const double K = core.DWG1.kerf;
    for (int i = 0; i < 3; ++i) {
        const double b = tilts[i] * degree;
        // Moves each offset along its tilted plane to the top surface: 5.77 at depth 20 with a
        // tilt of -30 becomes -5.77.
        double v = ers[i] + zrs[i] * std::tan(b);
        if (!skip) {
            // A tilted kerf is wider along the plate by 1/cos: a kerf of 2 at 30 degrees adds
            // 0.31.
            if (std::fabs(tilts[i]) > 1) v += sgn(b) * K * (1 / std::cos(b) - 1);
            v += sgn(b) * (K - (pth.adjustgeometry ? 1 : 0) * K);
        }
        out[i] = static_cast<float>(v);
    }
    e1 = out[0], e2 = out[1], e3 = out[2], e0 = E;
    ieopt = 0;
    if (A1r > 0) ieopt |= 1;
    if (std::fabs(A2r) < 90) ieopt |= 2;
    if (A3r > 0) ieopt |= 4;
    // For passes in the mask with a positive tilt, this moves the offset from the top surface to
    // the bottom one.
    if (settings.weldprepvalues[2] != 0) {
        float* es[3] = {&e1, &e2, &e3};
        for (int i = 0; i < 3; ++i)
            if ((ieopt & (1 << i)) && tilts[i] * degree > core.tolerance) *es[i] -= static_cast<float>(t * std::tan(tilts[i] * degree));
    }
    if (NoShow > 0) BevErr = 0;
}

}  // namespace cnc
