// The construction frame with its store step, Full circle, the seven Arc kinds and Ring.
#include "cad/shell/construct.h"

#include <cmath>

#include "cad/shell/constructgeometry.h"
#include "config/setup.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Values one call of construct keeps from pass to pass.
struct constructcall {
    // False on the first pass only; afterwards the commands skip the questions whose answers they
    // still hold.
    bool repeat = false;
    // Offered in degrees as the defaults of the next pass; a new call starts again from zero.
    double startangle = 0, sweep = 0;  // angle kinds, radians
    float ringr1 = 0, ringr2 = 0;      // ring radii
    vector2 centre;                    // Full circle: where the pen goes after the store
};

// The fallback goes into `realreg` before the question, and the answer is read from there by the
// caller. On false, `cancelflag` stays set, which is what ends the loop in construct.
bool constructasknumber(const char* prompt, double fallback) {
    core.realreg = fallback;
    core.qntext = prompt;
    qn(11);
    return core.cancelflag == 0;
}

bool constructaskpoint(const char* prompt, vector2& p) {
    uis.strreg2 = prompt;
    gpoint(1);
    if (core.cancelflag != 0) return false;
    p = core.penpos;
    return true;
}

// Radius and direction are left to the caller. Kind 1 passes its middle point as `c`, and arcside
// a zero point, before the routine that works out the arc is called.
void setarc(vector2 s, vector2 e, vector2 c) {
    core.entx1 = s.x;
    core.enty1 = s.y;
    core.entx2 = e.x;
    core.enty2 = e.y;
    core.entxc = c.x;
    core.entyc = c.y;
}

// A whole circle as one arc that starts and ends at angle pi from the centre.
void setcircle(vector2 c, float r) {
    // With centre (10, 5) and radius 3 both ends lie at (7, 5).
    const vector2 s{c.x + r * std::cos(core.pi), c.y + r * std::sin(core.pi)};
    setarc(s, s, c);
    cad.constructdirection = 1;
}

void fullcirclecommand(constructcall& call) {
    core.qntext = "Full circle";
    qn(5);
    if (core.cancelflag != 0) return;
    if (!call.repeat) {
        if (!constructasknumber("Radius of circle", cad.circleradiusmemo)) return;
        cad.circleradiusmemo = static_cast<float>(core.realreg);
        core.radius = cad.circleradiusmemo;
        // A radius of practically zero leaves through the cancel flag, so nothing is stored.
        if (std::fabs(cad.circleradiusmemo) < core.tolerance) {
            core.cancelflag = 1;
            return;
        }
    }
    vector2 c;
    if (!constructaskpoint("Circle Centre", c)) return;
    // Kept because storeconstruct moves the pen to the circle's start point; construct puts it
    // back on the centre afterwards.
    call.centre = c;
    setcircle(c, cad.circleradiusmemo);
}

// Radius of kinds 3 and 4; an answer below the tolerance ends the command.
bool askradius() {
    // The default is whatever radius the shared register last held, including one computed by
    // another arc kind.
    if (!constructasknumber("Radius", core.radius)) return false;
    core.radius = static_cast<float>(core.realreg);
    if (core.radius < core.tolerance) {
        core.cancelflag = 1;
        return false;
    }
    return true;
}

// The side point of kinds 3 and 6: 0 done, 1 ask again, 2 cancelled.
int arcside(vector2 s, vector2 e) {
    core.qntext = "2 possible.  Approximate position";
    qn(5);
    uis.strreg2 = core.qntext;
    gpoint(2);
    if (core.cancelflag != 0) return 2;
    setarc(s, e, {});
    core.sidepoint = core.penpos;
    core.arcsign = -1;
    // Ends this close give no dependable chord direction, and the side test below needs one.
    if (distanceof(e.x - s.x, e.y - s.y) < 100 * core.tolerance) {
        core.qntext = "Points identical";
        qn(7);
        return 1;
    }
    // The chord is laid on the x axis and the side point, taken from the start, is turned with it,
    // so the sign of y tells the side. From (0, 0) to (10, 0) with the side point at (5, 3), y is
    // 3 and the direction -1: an arc over the top from left to right runs clockwise.
    core.vectorreg = {e.x - s.x, e.y - s.y};
    alignxaxis();
    core.vectorreg = {core.sidepoint.x - s.x, core.sidepoint.y - s.y};
    rotatexy();
    const int16_t dir = core.vectorreg.y > 0 ? -1 : 1;
    arc2points();
    // Put back to 1 before the result is looked at, so a failure does not leave the sign at -1 for
    // later users.
    core.arcsign = 1;
    // The failure is cleared here because the caller simply asks for the points again; construct
    // must not see it.
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return 1;
    }
    cad.constructdirection = dir;
    return 0;
}

// Arc kind 7: the arc touching three picked lines. 0 done, 1 pick again, 2 cancelled.
int tangent3lines() {
    // The centre is where two angle bisectors cross: that of the first and second line, and that
    // of the second and third. Where each line was picked decides which of the possible circles is
    // meant, so the pick points are kept with the lines.
    int16_t n[3];
    vector2 p[3];
    static const char* const prompts[3] = {"First line", "Second line", "Third line"};
    for (int k = 0; k < 3; ++k) {
        for (;;) {
            uis.strreg2 = prompts[k];
            core.pickfilter = 1;
            gpoint(3);
            if (core.cancelflag != 0) return 2;
            if (entityinuse(core.pickedentity)) break;
        }
        n[k] = core.pickedentity;
        p[k] = core.penpos;
    }
    double a[3];
    geomline g[3];
    for (int k = 0; k < 3; ++k) {
        g[k] = lineof(n[k]);
        // Folded into the half turn from 0 up to but not including pi, so that two lines drawn in
        // opposite directions count as parallel.
        a[k] = foldangle(std::atan2(g[k].d.y, g[k].d.x), 0, M_PI);
        if (a[k] >= M_PI) a[k] -= M_PI;
    }
    // All four arrays change together; a line parted from its pick point would give the wrong
    // bisector.
    auto exchange = [&](int i, int j) {
        std::swap(n[i], n[j]);
        std::swap(p[i], p[j]);
        std::swap(g[i], g[j]);
        std::swap(a[i], a[j]);
    };
    // The middle line has to cross both others, so of two parallel lines neither may stand there.
    // Angles of 0, 0 and 90 degrees become 0, 90, 0 by the first exchange; 90, 0, 0 becomes the
    // same by the second.
    if (std::fabs(a[0] - a[1]) < core.tolerance)
        exchange(1, 2);
    else if (std::fabs(a[1] - a[2]) < core.tolerance)
        exchange(0, 1);

    gvec i12, i23;
    if (!crosslines(g[0].p, g[0].d, g[1].p, g[1].d, i12)) return 1;  // silent, as the first crossing
    if (!crosslines(g[1].p, g[1].d, g[2].p, g[2].d, i23)) {
        parallelmessage();
        return 1;
    }
    const double b1 = std::atan2(p[0].y - i12.y, p[0].x - i12.x), b2 = std::atan2(p[1].y - i12.y, p[1].x - i12.x);
    // The mean of the two pick directions is the bisector. For 10 and 350 degrees it gives 180
    // instead of 0, which does no harm: crosslines takes the bisector as a line, and both angles
    // name the same one.
    double s1 = (foldangle(b1, 0, 2 * M_PI) + foldangle(b2, 0, 2 * M_PI)) / 2;
    const double c2 = foldangle(std::atan2(p[1].y - i23.y, p[1].x - i23.x), 0, 2 * M_PI);
    const double c3 = foldangle(std::atan2(p[2].y - i23.y, p[2].x - i23.x), 0, 2 * M_PI);
    const double s2 = (c2 + c3) / 2;
    // Bisectors at the same angle are parallel and would not cross; a quarter turn takes the other
    // bisector of the first pair.
    if (std::fabs(s1 - s2) < core.tolerance) s1 += M_PI / 2;
    gvec c;
    if (!crosslines(i12, {std::cos(s1), std::sin(s1)}, i23, {std::cos(s2), std::sin(s2)}, c)) {
        parallelmessage();
        return 1;
    }
    // A tangent point is the foot of the perpendicular from the centre. The arc runs from the
    // first line to the third in their order after any exchange, which need not be the order of
    // picking.
    const gvec t1 = foot(c, g[0]), t2 = foot(c, g[1]), t3 = foot(c, g[2]);
    core.radius = static_cast<float>(length(t1 - c));
    const double e1 = std::atan2(t1.y - c.y, t1.x - c.x);
    // Both angles are measured counterclockwise from the first tangent point and made positive, so
    // they can be compared. The arc must pass the second point on its way to the third: at 90 and
    // 200 degrees it runs counterclockwise, at 300 and 200 clockwise.
    double d2 = std::atan2(t2.y - c.y, t2.x - c.x) - e1, d3 = std::atan2(t3.y - c.y, t3.x - c.x) - e1;
    if (d2 < core.tolerance) d2 += 2 * M_PI;
    if (d3 < core.tolerance) d3 += 2 * M_PI;
    setarc(tofloat(t1), tofloat(t3), tofloat(c));
    cad.constructdirection = d2 < d3 ? 1 : -1;
    return 0;
}

// The kind is asked on the first pass only. Within the loop `continue` asks again for the same
// kind's points, while a return means either that the arc is ready in the registers or that
// `cancelflag` is set.
void arccommand(constructcall& call) {
    if (!call.repeat) {
        uis.strreg2 = "Specified arcs";
        uis.defaultanswer = cad.arckind;
        core.qntext = "Arc%Start,point,End/Start,Cent,End/Start,End,Radius/Cen,Rad,A1,A2/C,R,A1,Sweep/Half circle/Tangent 3 Lines/";
        qn(9);
        if (core.cancelflag != 0) return;
        cad.arckind = uis.choicereg;
    }
    for (;;) {
        vector2 s, m, e;
        switch (cad.arckind) {
        case 1:
            if (!constructaskpoint("Start", s) || !constructaskpoint("Middle", m) || !constructaskpoint("End", e)) return;
            setarc(s, e, m);
            core.thirdpoint = m;
            circle3points();
            if (core.statusflag != 0) {
                core.statusflag = 0;
                continue;
            }
            // Taken over from `ic` because storeconstruct sets `ic` from `constructdirection`
            // before it adds the arc.
            cad.constructdirection = core.ic;
            return;
        case 2: {
            if (!constructaskpoint("Start", s) || !constructaskpoint("Center", m) || !constructaskpoint("End", e)) return;
            uis.defaultanswer = cad.circledirection == 1 ? 1 : 2;
            core.qntext = "Circle direction%CCW/CW/";
            qn(9);
            if (core.cancelflag != 0) return;
            cad.circledirection = uis.choicereg == 1 ? 1 : -1;
            const float r1 = distanceof(s.x, s.y, m.x, m.y), r2 = distanceof(e.x, e.y, m.x, m.y);
            // With a tolerance of 0.001 the limit is 0.1: radii of 50 and 50.08 pass, 50 and 50.2
            // are refused and all three points asked again.
            if (std::fabs(r1 - r2) > 100 * core.tolerance) {
                core.qntext = "Start, End and center are in disagreement by " + strsingle(std::fabs(r1 - r2)) + "mm";
                qn(7);
                continue;
            }
            setarc(s, e, m);
            cad.constructdirection = cad.circledirection;
            return;
        }
        case 3:
        case 6: {
            if (!constructaskpoint("Arc Start", s) || !constructaskpoint("Arc End", e)) return;
            if (cad.arckind == 3) {
                if (!askradius()) return;
            } else {
                // Half the chord is the smallest radius that reaches both ends and puts the centre
                // midway between them, so the side point only settles the direction.
                core.radius = distanceof(s.x, s.y, e.x, e.y) / 2;
            }
            const int r = arcside(s, e);
            if (r == 2) return;
            if (r == 1) continue;
            return;
        }
        case 4:
        case 5: {
            if (!constructaskpoint("Arc centre", m) || !askradius()) return;
            uis.plainnumber = 1;
            if (!constructasknumber("Start angle", call.startangle * 180 / M_PI)) return;
            call.startangle = core.realreg * M_PI / 180;
            double a2;
            if (cad.arckind == 4) {
                uis.plainnumber = 1;
                if (!constructasknumber("End angle", cad.endanglememo * 180 / M_PI)) return;
                a2 = core.realreg * M_PI / 180;
            } else {
                for (;;) {
                    uis.plainnumber = 1;
                    if (!constructasknumber("Sweep angle (CCW +ve)", call.sweep * 180 / M_PI)) return;
                    call.sweep = core.realreg * M_PI / 180;
                    // A negative sweep is accepted and runs clockwise; only one too small to make
                    // an arc is asked again.
                    if (std::fabs(call.sweep) >= core.tolerance) break;
                    core.qntext = "Zero is not valid as a sweep angle";
                    qn(7);
                }
                a2 = call.startangle + call.sweep;
            }
            cad.endanglememo = static_cast<float>(a2);
            const double a1 = call.startangle;
            setarc({m.x + core.radius * static_cast<float>(std::cos(a1)), m.y + core.radius * static_cast<float>(std::sin(a1))},
                   {m.x + core.radius * static_cast<float>(std::cos(a2)), m.y + core.radius * static_cast<float>(std::sin(a2))}, m);
            // The angles are compared as given, without folding. From 350 to 10 degrees the arc
            // runs clockwise through 340; a counterclockwise arc of 20 needs 370 as its end, which
            // is what kind 5 computes from a sweep of 20.
            cad.constructdirection = a2 > a1 ? 1 : -1;
            return;
        }
        case 7: {
            const int16_t kept = core.DWG1.NLS;
            const int r = tangent3lines();
            // The entity count goes back on every outcome, so nothing added at the table's end
            // during the picks remains.
            core.DWG1.NLS = kept;
            if (r == 2) return;
            if (r == 1) continue;
            return;
        }
        default:
            core.cancelflag = 1;
            return;
        }
    }
}

}  // namespace

// The caller keeps both radii between passes; when they are usable a repeat asks for the centre
// alone.
void ringcommand(float& r1, float& r2, bool repeat) {
    bool asked = repeat && r1 > core.tolerance && r2 > core.tolerance;
    if (!asked) {
        core.qntext = "Ring";
        qn(5);
        if (core.cancelflag != 0) return;
    }
    for (;;) {
        if (!asked) {
            core.realreg = cad.ringinnermemo;
            uis.realreg2 = cad.ringoutermemo;
            core.qntext = "ID OD";
            qn(12);
            if (core.cancelflag != 0) return;
            // The question and its memos hold diameters, the parameters radii: 20 and 50 give 10
            // and 25. The memos change only once both radii have passed the test.
            r1 = static_cast<float>(core.realreg) / 2;
            r2 = static_cast<float>(uis.realreg2) / 2;
            if (r1 < core.tolerance || r2 < core.tolerance) {
                core.cancelflag = 1;
                return;
            }
            cad.ringinnermemo = static_cast<float>(core.realreg);
            cad.ringoutermemo = static_cast<float>(uis.realreg2);
        }
        vector2 c;
        if (constructaskpoint("Circle Centre", c)) {
            // Both circles or neither: a full table must not leave the inner one alone.
            if (!roomfor(2)) return;
            // The inner circle is stored here, while the outer one is left in the registers for
            // the caller's own storeconstruct.
            setcircle(c, r1);
            storeconstruct();
            setcircle(c, r2);
            return;
        }
        // Cancelling the centre goes back to the diameters; the command ends only when that
        // question is cancelled too.
        core.cancelflag = 0;
        asked = false;
    }
}

// Zero radii and no repeat make it ask for everything; the outer circle still has to be stored by
// the caller.
void ringcommand() {
    float r1 = 0, r2 = 0;
    ringcommand(r1, r2, false);
}

// Expects the arc in the entity registers and its direction in `constructdirection`. After a
// failed add it returns with `statusflag` set, before any link is written or anything drawn.
void storeconstruct() {
    if (!roomfor(1)) return;
    core.ic = cad.constructdirection;
    addarc();
    if (core.statusflag != 0) return;
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    // Only a blend that lies on a path is tied to its two neighbours; any other arc gets zero
    // links.
    const bool linked = cad.constructcode == 3 && e.path != 0;
    e.prev = linked ? core.pairentity1 : int16_t{0};
    e.next = linked ? core.pairentity2 : int16_t{0};
    core.indexreg = core.DWG1.NLS;
    getentity();
    core.penpos = {core.entx1, core.enty1};
    // With `noplot` set the arc is stored all the same, just not drawn.
    if (core.noplot == 0) {
        core.NL = core.DWG1.NLS;
        plotent();
    }
}

void construct(int16_t corners) {
    // Copied at the start, so every pass runs the same item even if `pendingitem` changes during
    // the questions.
    const int16_t item = core.pendingitem;
    if (corners != 0) {
        cornercommand();
    } else {
        constructcall call;
        core.tolerance = core.savedtolerance;
        for (;;) {
            cad.constructcode = item;
            core.statusflag = 0;
            switch (cad.constructcode) {
            case 1: fullcirclecommand(call); break;
            case 2: arccommand(call); break;
            case 3: blendcommand(call.repeat); break;
            case 4: ringcommand(call.ringr1, call.ringr2, call.repeat); break;
            case 5: cornerradiuscommand(); break;
            case 6: cornerlengthcommand(); break;
            default: core.cancelflag = 1; break;
            }
            // Cancelling is the normal way out of the repetition, so the flag is cleared and the
            // unfinished pass stores nothing.
            if (core.cancelflag != 0) {
                core.cancelflag = 0;
                break;
            }
            // The two corner commands run once and never reach storeconstruct.
            if (cad.constructcode == 5 || cad.constructcode == 6) break;
            if (core.statusflag != 0) {
                // A full table ends the command with the failure standing: no later pass could add.
                if (core.DWG1.NLS >= core.DWG1.entities.capacity()) break;
                core.statusflag = 0;
            } else {
                storeconstruct();
                // A full table ends the command: every later pass would fail the same way.
                if (core.statusflag != 0) break;
            }
            if (cad.constructcode == 1) core.penpos = call.centre;
            call.repeat = true;
        }
    }
    cad.cornerkind = 0;
    core.cancelflag = 0;
    core.noplot = 0;
    // The result is held across the closing qn call, so the caller sees the command's own status
    // whatever that call does to the flag.
    const int16_t failed = core.statusflag;
    qn(2);
    core.statusflag = failed;
}

}  // namespace cnc
