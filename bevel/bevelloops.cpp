// Corner loops of the bevel passes (where the head cannot keep its tilt round a corner, the
// stretches either side of it get the compound tilt and rotation of the corner), the fixed
// lead pattern of an oxy bevel ramp, and the breaks near the ends of a cut section.
#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "core/entityedit.h"
#include "nc/ncstate.h"
#include "nc/processtable.h"
#include "paths/pathsstate.h"

namespace cnc {

using namespace bev;

namespace {

constexpr double DEG = twopi / 360;

// Breaks entity n at `at`; the new piece (from the point to the old end) or 0 when the point
// lies at an end or the break fails.
int16_t breakpiece(int16_t n, vector2 at) {
    if (!core.DWG1.entitynumberok(n)) return 0;
    if (gap(at, startof(ent(n))) < core.endtolerance || gap(at, endof(ent(n))) < core.endtolerance) return 0;
    // Success is judged by the table as well as the flags: exactly one entity must have been
    // added. A failed break is told by the 0 alone, since the status flag is cleared either way.
    const int16_t old = core.DWG1.NLS;
    core.breakpoint = at;
    core.statusflag = 0;
    breakatpoint(n);
    const bool done = core.statusflag == 0 && core.breakresult == 0 && core.DWG1.NLS == old + 1;
    core.statusflag = 0;
    if (!done) return 0;
    const int16_t m = core.DWG1.NLS;
    ent(m).role = ent(n).role;
    return m;
}

// The point at distance q from the start of entity e (along an arc in its sense).
vector2 pointat(const entityrecord& e, double q) {
    const double len = lengthof(e);
    if (len <= 0) return startof(e);
    if (isarc(e)) {
        // The sweep carries the sense of the arc: on a quarter arc of length 10, q = 4 lies 0.4 *
        // 90 = 36 degrees past the start.
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc) + q / len * sweepof(e);
        const double r = radiusof(e);
        return {static_cast<float>(e.xc + r * std::cos(a)), static_cast<float>(e.yc + r * std::sin(a))};
    }
    return {static_cast<float>(e.x1 + q / len * (e.x2 - e.x1)), static_cast<float>(e.y1 + q / len * (e.y2 - e.y1))};
}

float headof(int16_t n) {
    // entityheadangle works on core.NL, so the number is swapped in and put back; bevel.headangle
    // keeps the new value.
    const int16_t kept = core.NL;
    core.NL = n;
    entityheadangle();
    core.NL = kept;
    return static_cast<float>(turn(bevel.headangle));
}

}  // namespace

// Sets nc.oxybevel when a selected process has class 5; setramplength and addoxyleads depend on
// that flag. The selection counts from 1, so element 0 is not looked at.
void checkoxybevel() {
    nc.oxybevel = 0;
    bevel.oxysteplength = 60;
    bevel.oxypassflag = 1;
    for (int i = 1; i <= pth.selectedcount && i < static_cast<int>(pth.selectedprocesses.size()); ++i) {
        const int16_t p = pth.selectedprocesses[static_cast<std::size_t>(i)];
        if (processexists(p) && nc.processclass[static_cast<std::size_t>(p)] == 5) {
            nc.oxybevel = 1;
            break;
        }
    }
}

void addcornerloops(int16_t& /*runcount*/, int16_t& pass1, int16_t& pass2, int16_t& pass3, int16_t& /*passcount*/) {
    bevel.headside = pathside();
    bevel.pathreversed = pathisreversed() ? 1 : 0;
    const int16_t starts[4] = {0, pass1, pass2, pass3};
    for (int16_t i = 1; i <= 3; ++i) {
        int16_t N = starts[i];
        if (!core.DWG1.entitynumberok(N)) continue;
        // The start tilt of the pass's first entity serves for its corners, and addcornerloop
        // reads it from here.
        bevel.bevelangle = ent(N).bevelhead[0];
        int16_t f = ent(N).next;
        for (int steps = 0; steps < core.DWG1.NLS && core.DWG1.entitynumberok(f) && passnumberof(ent(f)) == i && f != starts[i]; ++steps) {
            // Kept because a loop may split f. The number stays with the front piece, so the walk
            // goes on from there and meets the rest next.
            const int16_t following = f;
            if (marker(ent(N)) <= 0 && marker(ent(f)) <= 0 && std::fabs(bevel.bevelangle) > core.tolerance) {
                float c = static_cast<float>(cornerangle(N, f));
                // A loop is wanted where c lies above pi for a positive tilt or below pi for a
                // negative one.
                const bool opens = (bevel.bevelangle >= 0 && c > pi) || (bevel.bevelangle < 0 && c < pi);
                if (std::fabs(c) >= core.tolerance && std::fabs(std::fabs(c) - pi) >= core.tolerance && opens) {
                    int16_t a = N, b = f, flag = 0;
                    addcornerloop(a, b, c, flag);
                }
            }
            N = following;
            f = ent(N).next;
        }
    }
}

void addcornerloop(int16_t& a, int16_t& b, float& c, int16_t& flag) {
    if (!core.DWG1.entitynumberok(a) || !core.DWG1.entitynumberok(b)) return;
    if (bevel.headside == 0) bevel.headside = -1;
    const double t = bevel.bevelangle, T = core.DWG1.thickness;
    if (std::fabs(c - pi) < core.tolerance) return;
    // Length of the stretch beside the corner: thickness 20, tilt 30 degrees and a corner of 90
    // give 20 * 0.577 / 1 = 11.5.
    double L = std::fabs(T * std::tan(t) / std::tan(c / 2.0));
    // Half the corner in degrees within 5 of 90 means a corner between 170 and 190, too nearly
    // straight for a loop.
    if (std::fabs(c) < core.tolerance || std::fabs(std::fabs(c) / (2 * DEG) - 90) < 5) return;
    // The compound tilt is steeper than the pass tilt: 30 degrees at a 90 degree corner gives
    // atan(0.577 / 0.707), about 39. At 45 degrees it would be about 55 and is capped at 45.
    double r = std::atan(std::tan(t) / std::sin(std::fabs(c) / 2.0));
    if (std::fabs(r) < core.tolerance) return;
    if (std::fabs(r) > pi / 4) r = (r < 0 ? -1 : 1) * pi / 4;
    if (flag == 1) L = 4;
    const double hs = bevel.headside;
    // Taken before the break, since afterwards a is the front piece and an arc would end in
    // another direction.
    const float r1 = static_cast<float>(turn(enddir(ent(a)) - hs * pi / 2 + hs * (c - pi) / 2));
    if (chord(ent(a)) < L) {
        ent(a).bevelhead[3] = r1;
        ent(a).bevelhead[1] = static_cast<float>(r);
        ent(a).role = 6;
    } else {
        const entityrecord& e = ent(a);
        const int16_t piece = breakpiece(a, pointat(e, lengthof(e) - L));
        if (piece == 0) return;
        ent(piece).bevelhead[1] = static_cast<float>(r);
        ent(piece).role = 6;
    }
    const float r2 = headof(b);
    if (chord(ent(b)) < L) {
        ent(b).bevelhead[2] = r2;
        ent(b).bevelhead[0] = static_cast<float>(r);
    } else {
        // Entity b keeps its number as the front piece, which starts at the corner tilt and
        // returns to the pass tilt at its end. If no break is made, the whole of b does this.
        breakpiece(b, pointat(ent(b), L));
        ent(b).bevelhead[2] = r2;
        ent(b).bevelhead[0] = static_cast<float>(r);
        ent(b).bevelhead[3] = headof(b);
        ent(b).bevelhead[1] = static_cast<float>(t);
    }
    // Set after the break, because breakpiece copies the role and the rest of b would otherwise be
    // marked as well.
    ent(b).role = 7;
}

// Turns the ramp just made into nine pieces: a loop of six legs with right-angle turns and a
// straight approach of three. The ramp must be the last entity and already linked to the one it
// leads to.
void addoxyleads() {
    if (nc.oxybevel == 0) return;
    const int16_t R = core.DWG1.NLS;
    if (!core.DWG1.entitynumberok(R) || !core.DWG1.entitynumberok(ent(R).next)) return;
    const int16_t X = ent(R).next;
    bevel.oxysteplength = 40;
    const double s = bevel.oxysteplength;
    const double u = startdir(ent(R));
    // The approach pieces measure 20, 20 and 10 for a step of 40, together 50, so from here they
    // end exactly at the start of X.
    const vector2 S = along(startof(ent(X)), u, -1.25 * s);
    const int16_t side = pth.offsetside == 0 ? int16_t{-1} : pth.offsetside;
    struct piece {
        double dir, length;
        float marker;
        bool approach;
    };
    piece pieces[9];
    double d = u;
    const double pattern[6] = {30, s / 2, 60, s, 60, s / 2};
    for (int k = 0; k < 6; ++k) {
        d = turn(d - side * pi / 2);
        pieces[k] = {d, pattern[k], 9, false};
    }
    pieces[6] = {u, s / 2, -9, true};
    pieces[7] = {u, s / 2, -9, true};
    pieces[8] = {u, s / 4, 9, true};
    const int16_t imp = ent(X).weldjoint.ImpOpt;
    vector2 at = S;
    int16_t previous = 0;
    for (int k = 0; k < 9; ++k) {
        // The loop ends where its first leg ended, 30 beside S, so the approach is started again
        // from S.
        if (k == 6) at = S;
        const vector2 to = along(at, pieces[k].dir, pieces[k].length);
        int16_t n = R;
        if (k == 0) {
            entityrecord& r = ent(R);
            // The ramp itself becomes the first leg, which keeps its link to what lies before it.
            r.x1 = at.x, r.y1 = at.y, r.x2 = to.x, r.y2 = to.y;
            r.percent = 100;
        } else {
            n = newline(at, to, previous);
            if (n == 0) {
                at = to;
                continue;
            }
            // newline clears the head values, so the ramp's tilts are handed on from piece to
            // piece.
            ent(n).bevelhead[0] = ent(previous).bevelhead[0];
            ent(n).bevelhead[1] = ent(previous).bevelhead[1];
            linkafter(n, previous);
            ent(n).percent = pieces[k].approach ? 60.0f : 0.0f;
        }
        ent(n).role = pieces[k].marker;
        ent(n).weldjoint.ImpOpt = pieces[k].approach ? imp : int16_t{0};
        previous = n;
        at = to;
    }
}

void breakoxylead(int16_t& which, float& length) {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = ent(core.NL);
    if (!isline(e) && !isarc(e)) return;
    const double len = lengthof(e);
    double q = length;
    // An entity shorter than four times the length is broken at a quarter instead: length 20 on an
    // entity of 60 gives 15, or 45 when counted from the end.
    if (len < 4 * length) {
        q = len / 4;
        if (bevel.shortbreak > core.tolerance) q = std::min<double>(q, bevel.shortbreak);
    }
    if (which != 0) q = len - q;
    const weldjointrecord joint = e.weldjoint;
    const int16_t piece = breakpiece(core.NL, pointat(e, q));
    if (piece == 0) return;
    ent(piece).weldjoint = joint;
    // The caller goes on with the piece behind the break.
    core.NL = piece;
}

}  // namespace cnc
