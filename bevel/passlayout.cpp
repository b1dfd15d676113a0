// The pass layout of a weld joint: which faces the bevel head cuts, the tilt of each pass and
// its plan offset from the drawn contour.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/msgtable.h"

namespace cnc {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

double cotd(double a) { return std::cos(a * degree) / std::sin(a * degree); }
double sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The z of the line through a and b at x.
double zat(const weldpoint& a, const weldpoint& b, double x) { return a.z + (x - a.x) * (b.z - a.z) / (b.x - a.x); }

// The crossing of the line through a and b with the line through c and e; false when they
// are parallel within `limit`.
bool crossing(const weldpoint& a, const weldpoint& b, const weldpoint& c, const weldpoint& e, double limit, weldpoint& out) {
    const double dx1 = b.x - a.x, dz1 = b.z - a.z, dx2 = e.x - c.x, dz2 = e.z - c.z;
    const double det = dx1 * dz2 - dz1 * dx2;
    if (std::fabs(det) <= limit) return false;
    const double s = ((c.x - a.x) * dz2 - (c.z - a.z) * dx2) / det;
    out = {a.x + s * dx1, a.z + s * dz1};
    return true;
}

// A result must hold as a 32-bit real too.
bool finite(double v) { return std::isfinite(v) && std::isfinite(static_cast<float>(v)); }

}  // namespace

void frmPBform::ShowBev(int16_t& NoShow, Form* frmtemp) {
    // 1. Nothing while the dialog fills its boxes; the torch range within the dihedral limits.
    if (Loading) return;
    FAmin = std::max(DAmin, FAmin);
    FAmax = std::min(DAmax, FAmax);

    // 2. The joint, from the boxes or from the public values.
    double au = 0, al = 0, r3 = 0, r1 = 0;
    if (NoShow == 0) {
        if (!readboxes(au, al, r3, r1)) return;
    } else {
        au = a3, al = a1, A3r = a3, A1r = a1, A2r = 0, r3 = z3, r1 = z2;
        if (A3r < 0.1f) A3r = 0, au = 0, r3 = 0;
        if (A1r < 0.1f) A1r = 0, al = 0, r1 = t;
        if (r3 < 0.1) r3 = 0, au = 0, A3r = 0;
        else if (r3 > t - 0.1) r3 = t;
        if (r1 < 0.1) r1 = 0;
        else if (r1 > t - 0.1) r1 = t, A1r = 0, al = 0;
        if (z < 0.1f) z = 0;
        else if (z > t - 0.1f) z = t;
        int32_t bits = 0;
        if (t < Tmin || t > Tmax) bits |= 1;
        if (d < DAmin || d > DAmax) bits |= 2;
        if (a3 < GAmin || a3 > GAmax || d - a3 < 5) bits |= 4;
        if (a1 < GAmin || a1 > GAmax || d + a1 > 175) bits |= 8;
        if (r1 < r3 && a1 > 0.1f && a3 > 0.1f) bits |= 16;
        BevErr = bits;
        if (BevErr != 0) return;
        BevErr = 128;
    }

    // 3. Faces that the joint does not have cannot be chosen; their boxes are cleared quietly.
    auto dropface = [this](int bit, int box) {
        if ((ImpOpt & bit) == 0 && chkOpt[static_cast<std::size_t>(box)].value == 0) return;
        ImpOpt = static_cast<int16_t>(ImpOpt & ~bit);
        Loading = 1;
        chkOpt[static_cast<std::size_t>(box)].setvalue(0);
        Loading = 0;
    };
    if (a1 < 0.1f || z2 > t - 0.1f) dropface(1, 0);
    if (z2 - z3 < 0.1f) dropface(2, 1);
    if (a3 < 0.1f || z3 < 0.1f) dropface(4, 2);

    // 4. A head that cuts a limited number of passes.
    if (MacType == 1) {
        int n = 0;
        if (a1 > 0.1f && z2 < t - 0.1f && (ImpOpt & 1) != 0) ++n;
        if (z3 + 0.1f < z2 && (ImpOpt & 2) != 0) ++n;
        if (a3 > 0.1f && z3 > 0.1f && (ImpOpt & 4) != 0) ++n;
        if (n > LimPass) {
            if (NoShow != 0) {
                BevErr = 32;
                return;
            }
            ui().messagebox(msg(173, 40, "Too many passes. Please select."), 16, "ERROR");
            cmdOk.enabled = false;
            return;
        }
    }

    // 5. The joint in working coordinates.
    const double h = t / 2.0;
    const double s = std::sin(d * degree), c = std::cos(d * degree);
    if (std::fabs(s) < core.tolerance) return;
    const double gs = G / s, cs = c / s;
    halft = h;
    Ftop = {h * cs, h};
    Fbot = {-h * cs, -h};
    Jtop = {gs + h * cs, h};
    Jbot = {gs - h * cs, -h};
    if (r3 >= 0.1 && A3r != 0) {
        R3 = {gs + (h - r3) * cs, h - r3};
    } else {
        R3 = Jtop;
        r3 = 0, au = 0, A3r = 0;
    }
    if (t - r1 >= 0.1 && A1r != 0) {
        R1 = {gs + (h - r1) * cs, h - r1};
    } else {
        R1 = Jbot;
        r1 = t, al = 0, A1r = 0;
    }
    Utop = {R3.x + r3 * cotd(d - au), h};
    if (Utop.x - Jtop.x < 0.1) {
        Utop = Jtop;
        r3 = 0, au = 0, A3r = 0;
    }
    Lbot = {R1.x - (t - r1) * cotd(d + al), -h};
    if (Lbot.x - Jbot.x < 0.1) {
        Lbot = Jbot;
        r1 = t, al = 0, A1r = 0;
    }
    Xright = std::max(Utop.x, Lbot.x) + h;
    if (NoShow < 0) Xright = std::max(Xright, 3 * h);
    F3 = {R3.x - gs, R3.z};
    F1 = {R1.x - gs, R1.z};

    // 6. Pass lines within the torch range.
    P3 = R3;
    P1 = R1;
    double u = std::max<double>(d - au, FAmin);
    T3 = {P3.x + r3 * cotd(u), h};
    double l = std::min<double>(d + al, FAmax);
    B1 = {P1.x - (t - r1) * cotd(l), -h};
    if (T3.x - Jtop.x < 0.1) {
        T3 = Jtop;
        r3 = 0, au = 0, A3r = 0;
        u = std::max<double>(d, FAmin);
    }
    if (B1.x - Jbot.x < 0.1) {
        B1 = Jbot;
        r1 = t, al = 0, A1r = 0;
        l = std::min<double>(d, FAmax);
    }
    double e = std::min(P3.x, P1.x);
    double e1r = B1.x, z1r = B1.z, e2r = P1.x, z2r = P1.z, e3r = P3.x, z3r = P3.z;

    // 7. Pass angles against the torch range.
    if (A1r > 0 && d + A1r > FAmax) A1r = std::max(FAmax - d, 0.0f);
    A2r = d < FAmin ? FAmin - d : d > FAmax ? FAmax - d : 0.0f;
    if (A3r > 0 && d - A3r < FAmin) A3r = std::max(d - FAmin, 0.0f);

    // 8. A root face beyond the torch range is cut at the limit angle, and the groove pass on
    // the other side is shortened to meet it.
    if (MacType == 1) {
        if (d < FAmin && (ImpOpt & 4) != 0) {
            const weldpoint far{P1.x + std::cos(FAmin * degree), P1.z + std::sin(FAmin * degree)};
            weldpoint x;
            const double test = std::fabs((T3.z - P3.z) * std::cos(FAmin * degree) - (T3.x - P3.x) * std::sin(FAmin * degree));
            if (test > core.coarsetolerance && au > 0 && crossing(P1, far, P3, T3, 0, x)) {
                P3 = x;
            } else {
                P3 = {P1.x + r1 * cotd(FAmin), T3.z};
                A3r = 0;
            }
        } else if (d > FAmax && (ImpOpt & 1) != 0) {
            const weldpoint far{P3.x + std::cos(FAmax * degree), P3.z + std::sin(FAmax * degree)};
            weldpoint x;
            const double test = std::fabs((B1.z - P1.z) * std::cos(FAmax * degree) - (B1.x - P1.x) * std::sin(FAmax * degree));
            if (test > core.coarsetolerance && al > 0 && crossing(P3, far, P1, B1, 0, x)) {
                P1 = x;
            } else {
                P1 = {P3.x - (t - r3) * cotd(FAmax), B1.z};
                A1r = 0;
            }
        }
        e2r = P1.x, z2r = P1.z, e3r = P3.x, z3r = P3.z;
    }

    // 9. Passes by machine kind and chosen faces; 10. the root of the cut.
    bool root = false;
    if (MacType == 2) {
        weldpoint upper, lower;
        if (P3.x < P1.x && B1.x > P1.x) {
            if (T3.x < P3.x) P3.x = T3.x, A3r = 0;
            M = {P3.x, zat(P1, B1, P3.x)};
            upper = P3, lower = M;
        } else if (P1.x < P3.x && T3.x > P3.x) {
            if (P1.x > B1.x) P1.x = B1.x, A1r = 0;
            M = {P1.x, zat(P3, T3, P1.x)};
            upper = M, lower = P1;
        } else {
            M = P3;
            upper = M, lower = P1;
        }
        if ((ImpOpt & 1) == 0) A1r = 0;
        if (A1r < 0.1f) B1.x = P1.x = M.x;
        A2r = 90 - d;
        if ((ImpOpt & 4) == 0) A3r = 0;
        if (A3r < 0.1f) T3.x = P3.x = M.x;
        {
            const double hu = h - upper.z, w = T3.x - upper.x;
            if (w > hu * Wmax / (h + Hmin - upper.z)) {
                T3.x = upper.x + hu * Wmax / (h + Hmin - upper.z);
            } else if (w < hu * Wmin / (h + Hmax - upper.z)) {
                T3.x = upper.x;
                A3r = 0;
            }
        }
        {
            // The divisors take the depth of the base point below the top, not its height.
            const double hl = h + lower.z, w = B1.x - lower.x;
            if (w > hl * Wmax / (h + Hmin - lower.z)) {
                B1.x = lower.x + hl * Wmax / (h + Hmin - lower.z);
            } else if (w < hl * Wmin / (h + Hmax - lower.z)) {
                B1.x = lower.x;
                A1r = 0;
            }
        }
        e = std::min(P3.x, P1.x);
        e2r = P1.x, z2r = P1.z, e3r = P3.x, z3r = P3.z;
    } else {
        switch (ImpOpt) {
        case 6:
            B1 = Jbot;
            A1r = 0;
            M = P3;
            root = true;
            break;
        case 5: {
            A2r = 180;
            weldpoint x;
            if (au > 0 && r3 > 0 && al > 0 && r3 < r1 && r1 < t && crossing(P3, T3, P1, B1, 0.001, x)) {
                M = x;
                e = M.x;
                e2r = e3r = M.x;
                z2r = z3r = M.z;
            } else {
                M = P3;
            }
            break;
        }
        case 3:
            T3 = Jtop;
            A3r = 0;
            M = P3;
            root = true;
            break;
        case 4:
            B1 = {T3.x - t * cotd(u), B1.z};
            P1 = B1;
            P3 = T3;
            M = P3;
            A1r = 0;
            A2r = 180;
            e = std::min(T3.x, B1.x);
            break;
        case 2:
            T3 = P3 = Jtop;
            B1 = P1 = Jbot;
            M = P3;
            if (d < FAmin) T3.x = B1.x + t * cotd(FAmin);
            else if (d > FAmax) B1.x = T3.x - t * cotd(FAmax);
            A1r = 0;
            A3r = 0;
            e = std::min(T3.x, B1.x);
            break;
        case 1:
            T3 = {B1.x + t * cotd(l), T3.z};
            P1 = B1;
            P3 = T3;
            M = P3;
            A2r = 180;
            A3r = 0;
            e = std::min(T3.x, B1.x);
            break;
        case 0: {
            const double x = std::min({P3.x, T3.x, P1.x, B1.x});
            P3.x = T3.x = P1.x = B1.x = M.x = x;
            M.z = P3.z;
            A1r = 0;
            A2r = 90 - d;
            A3r = 0;
            e = x;
            break;
        }
        default:
            M = P3;
            root = true;
            break;
        }
        if (ImpOpt == 4 || ImpOpt == 2 || ImpOpt == 1 || ImpOpt == 0) e2r = P1.x, z2r = P1.z, e3r = P3.x, z3r = P3.z;
    }
    if (root) {
        if (P3.x < P1.x) {
            e = std::min(P3.x, T3.x);
            if (B1.x > P1.x) e2r = e, z2r = zat(P1, B1, e);
            else A1r = 0;
        } else if (P1.x < P3.x) {
            e = std::min(P1.x, B1.x);
            if (T3.x > P3.x) e3r = e, z3r = zat(P3, T3, e);
            else A3r = 0;
        } else {
            e = P3.x;
            e2r = e3r = e;
        }
    }

    // 11. Edge margin: the innermost point any pass line reaches through the whole thickness.
    double en = e;
    XB3 = T3;
    XT1 = B1;
    if (P3.z < T3.z) {
        XB3 = {T3.x - (P3.x - T3.x) * t / (P3.z - T3.z), B1.z};
        en = std::min({en, XB3.x, T3.x});
    }
    if (P1.z > B1.z) {
        XT1 = {B1.x + (P1.x - B1.x) * t / (P1.z - B1.z), T3.z};
        en = std::min({en, XT1.x, B1.x});
    }

    // 12. The plan edge through the reference point of the supporting face.
    double x0 = 0;
    switch (nZopt) {
    case 1: x0 = Ftop.x, planc = 0; break;
    case 2: x0 = F3.x, planc = z3; break;
    case 3: x0 = 0, planc = h; break;
    case 4: x0 = F1.x, planc = z2; break;
    case 5: x0 = Fbot.x, planc = t; break;
    case 6: x0 = std::max(Ftop.x, Fbot.x), planc = d > 90 ? t : 0; break;
    case 7: x0 = (h - z) * cs, planc = z; break;
    default: x0 = std::min(Ftop.x, Fbot.x), planc = d < 90 ? t : 0; break;
    }
    for (weldpoint* p : {&Ftop, &Fbot, &Jtop, &Jbot, &R3, &R1, &Utop, &Lbot, &F3, &F1, &P3, &T3, &P1, &B1, &M, &XB3, &XT1})
        *p = {p->x - x0, h - p->z};
    Xright -= x0;
    e -= x0, en -= x0, e1r -= x0, e2r -= x0, e3r -= x0;
    z1r = t, z2r = h - z2r, z3r = h - z3r;

    // 13. Torch tilts from the vertical.
    const double t1 = 90 - d - A1r, t2 = 90 - d - A2r, t3 = 90 - d + A3r;

    // 14. The kerf of each pass for its tilt, with the job's bevel process current.
    pickbevelprocess();
    double kerf[3] = {};
    const double tilts[3] = {t1, t2, t3};
    for (int i = 0; i < 3; ++i) {
        const float kept = nc.ncwords.bevelangle;
        nc.ncwords.bevelangle = static_cast<float>(tilts[i]);
        calcbevelfeed();
        kerf[i] = nc.ncwords.kerf;
        nc.ncwords.bevelangle = kept;
    }

    // 15. Plan offsets: each pass line taken to the top surface, then moved off the face by its
    // kerf. Every pass line has the part on its inner side, whichever way the torch leans, so a
    // tilted pass's kerf always goes outward: a tilted kerf of k spans k / cos b across the plan.
    // Of that, the kerf the pass gets anyway is taken off: the drawing's kerf, where the path is
    // its kerf contour or where the machine's kerf code stays in force over the tilted passes,
    // so both cut the same face.
    const double er[3] = {e1r, e2r, e3r}, zr[3] = {z1r, z2r, z3r};
    double off[3];
    for (int i = 0; i < 3; ++i) off[i] = er[i] + zr[i] * std::tan(tilts[i] * degree);
    if (settings.weldprepvalues[1] == 0) {
        const bool elsewhere = pth.adjustgeometry != 0 || compensatestiltedmoves() || kerfonlyingeometry();
        const double kept = elsewhere ? core.DWG1.kerf : 0.0;
        for (int i = 0; i < 3; ++i) {
            const double outward = -std::fabs(sgn(tilts[i]));  // an upright pass gets no kerf term
            if (std::fabs(tilts[i]) > 1) off[i] += outward * kerf[i] * (1 / std::cos(tilts[i] * degree) - 1);
            off[i] += outward * (kerf[i] - kept);
        }
    }

    // 16. The passes to cut.
    int16_t mask = 0;
    if (A1r > 0) mask |= 1;
    if (std::fabs(A2r) < 90) mask |= 2;
    if (A3r > 0) mask |= 4;
    if (settings.weldprepvalues[2] != 0) {
        for (int i = 0; i < 3; ++i)
            if ((mask & (1 << i)) != 0 && tilts[i] > core.tolerance) off[i] -= t * std::tan(tilts[i] * degree);
    }

    // A result that is not a number (a head geometry that divides by nothing) is no layout.
    bool sound = finite(e) && finite(en) && finite(Xright);
    for (int i = 0; i < 3; ++i) sound = sound && finite(er[i]) && finite(zr[i]) && finite(off[i]) && finite(tilts[i]);
    if (!sound) {
        if (NoShow != 0) BevErr = 64;
        else cmdOk.enabled = false;
        return;
    }
    E = static_cast<float>(e), En = static_cast<float>(en);
    E1r = static_cast<float>(e1r), Z1r = static_cast<float>(z1r);
    E2r = static_cast<float>(e2r), Z2r = static_cast<float>(z2r);
    E3r = static_cast<float>(e3r), Z3r = static_cast<float>(z3r);
    b1r = static_cast<float>(t1), b2r = static_cast<float>(t2), b3r = static_cast<float>(t3);
    e1 = static_cast<float>(off[0]), e2 = static_cast<float>(off[1]), e3 = static_cast<float>(off[2]);
    e0 = E;
    ieopt = mask;

    // 17. A compute call ends here; the others draw.
    if (NoShow > 0) {
        BevErr = 0;
        return;
    }
    if (NoShow == 0) {
        sketch(NoShow, picB);
        return;
    }
    if (!frmtemp) return;
    for (Control* ctl : frmtemp->controls()) {
        std::string name = ctl->name;
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name != "picb" || ctl->kind != ControlKind::Picture) continue;
        sketch(NoShow, *ctl);
        return;
    }
}

}  // namespace cnc
