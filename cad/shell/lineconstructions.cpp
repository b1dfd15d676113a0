// Line items built from existing entities: Angle only, the tangents, Parallel at dist., at
// Rt.Angles and Bisect Angles. Each is one cycle of the Line command: the line is left in
// penpos and preg (kind in cad.linekind), or cancelflag / statusflag says why not.
#include <cmath>
#include <string>

#include "cad/cadstate.h"
#include "cad/shell/linecommand.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double lineconstructionsonepi = 3.141592653589793;
constexpr double halfpi = lineconstructionsonepi / 2;

vector2 unitof(double a) { return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))}; }
vector2 minus(vector2 a, vector2 b) { return {a.x - b.x, a.y - b.y}; }
vector2 plus(vector2 a, vector2 b) { return {a.x + b.x, a.y + b.y}; }
vector2 times(vector2 a, double k) { return {static_cast<float>(a.x * k), static_cast<float>(a.y * k)}; }
double lineconstructionslengthof(vector2 a) { return std::hypot(static_cast<double>(a.x), static_cast<double>(a.y)); }
double lineconstructionsangleof(vector2 a) { return std::atan2(static_cast<double>(a.y), static_cast<double>(a.x)); }
int signof(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The frame whose x axis runs along u (a unit vector); its y axis is u turned a quarter left.
struct frame {
    // Must have length 1, otherwise across and back would scale the distances. The callers divide
    // by a length they have already tested.
    vector2 u;
    double along(vector2 v) const { return static_cast<double>(v.x) * u.x + static_cast<double>(v.y) * u.y; }
    // Positive to the left of u and negative to the right. For u (0,1) the vector (-5,0) gives 5,
    // and back(0, 5) returns (-5,0).
    double across(vector2 v) const { return static_cast<double>(v.y) * u.x - static_cast<double>(v.x) * u.y; }
    vector2 back(double x, double y) const {
        return {static_cast<float>(x * u.x - y * u.y), static_cast<float>(x * u.y + y * u.x)};
    }
};

void lineconstructionssay(int16_t group, int16_t item, const char* english, int16_t fn) {
    core.qntext = msg(group, item, english);
    qn(fn);
}

// An acknowledged error; false when the acknowledgement was cancelled.
bool acknowledged(int16_t item, const char* english) {
    lineconstructionssay(33, item, english, 7);
    return core.cancelflag == 0;
}

// Ends the Line command after the message.
void refuse(int16_t item, const char* english) {
    lineconstructionssay(33, item, english, 7);
    // linemenu tests cancelflag before statusflag, so a cancelled acknowledgement left standing
    // would open the popup instead of ending the command.
    core.cancelflag = 0;
    core.statusflag = 1;
}

// A point with the prompt of the message, asked again while the input fails; false when cancelled.
bool lineconstructionsaskpoint(int16_t group, int16_t item, const char* english) { return askpointagain(msg(group, item, english)); }

// An entity pick of the kinds in mask; false when cancelled.
bool lineconstructionspickof(int16_t mask, const std::string& prompt) {
    uis.strreg2 = prompt;
    // In the masks used here 1 stands for lines, 2 for arcs and 3 for both. The filter goes back
    // to 0 on either outcome, so that it does not restrict later picks. True means only that there
    // was no cancel: callers still check what pickedentity holds.
    core.pickfilter = mask;
    core.pickedentity = 0;
    core.pickselect = 0;
    core.ctrlpointmode = 0;
    gpoint(3);
    core.pickfilter = 0;
    return core.cancelflag == 0;
}

// Kind 2 or -2. entityinuse comes first, so the record is read only for an entity in use.
bool lineconstructionsisarc(int16_t n) { return entityinuse(n) && std::abs(core.DWG1.entities[n].kind) == 2; }
vector2 centreof(int16_t n) { return {core.DWG1.entities[n].xc, core.DWG1.entities[n].yc}; }
// The radius is not read from a field but measured from the centre to the first point: centre
// (10,10) and point (13,14) give 5.
double lineconstructionsradiusof(int16_t n) {
    const entityrecord& e = core.DWG1.entities[n];
    return lineconstructionslengthof({e.x1 - e.xc, e.y1 - e.yc});
}
// Direction of a line, or the stored direction of an infinite line.
vector2 lineconstructionsdirectionof(const entityrecord& e) { return e.kind > 0 ? vector2{e.x2 - e.x1, e.y2 - e.y1} : vector2{e.x2, e.y2}; }

double arcsineof(double s) {
    // The value passes through the shared trigreg as a float, and the result replaces angleresult.
    // An angle still needed from getangle must be copied before this call.
    core.trigreg = static_cast<float>(s);
    arcsine();
    return core.angleresult;
}
double arccosineof(double c) {
    core.trigreg = static_cast<float>(c);
    arccosine();
    return core.angleresult;
}

// ---------------------------------------------------------------- item 5

void angleonly() {
    const vector2 kept = core.penpos;
    const int16_t mode = core.pointmode;
    auto restore = [&] {
        core.penpos = kept;
        core.pointmode = mode;
    };
    if (!lineconstructionsaskpoint(27, 64, "Point on line")) return restore();
    const vector2 p = core.penpos;
    uis.strreg2 = msg(33, 14, "Line angle");
    getangle();
    if (core.cancelflag != 0) return restore();
    // The point is written again because penpos is shared with the angle input. preg has length 1,
    // which is enough since chooseitem gave this item kind -1.
    core.penpos = p;
    core.preg = unitof(core.angleresult);
}

// ---------------------------------------------------------------- item 9

void rightangles() {
    const vector2 kept = core.penpos;
    const int16_t mode = core.pointmode;
    auto restore = [&] {
        core.penpos = kept;
        core.pointmode = mode;
    };
    // Bounded by the user: every pass waits for a point.
    for (;;) {
        if (!lineconstructionsaskpoint(33, 21, "Point on Entity")) return restore();
        core.pickfilter = 3;
        // The search starts from the indicated point and accepts lines and arcs. A miss must have
        // its statusflag cleared before the message, or the flag would end the command instead of
        // letting the user try again.
        findnearest(0, 0, 0, 0);
        core.pickfilter = 0;
        if (core.cancelflag != 0) return restore();
        const int16_t n = core.pickedentity;
        const bool usable = core.statusflag == 0 && entityinuse(n) &&
                            (std::abs(core.DWG1.entities[n].kind) == 1 || std::abs(core.DWG1.entities[n].kind) == 2);
        if (!usable) {
            core.statusflag = 0;
            if (!acknowledged(22, "Not on line or arc entity")) return restore();
            continue;
        }
        const entityrecord& e = core.DWG1.entities[n];
        const vector2 p = core.penpos;
        // On a line this is its direction plus a quarter turn; on an arc it is the direction from
        // the centre through the point. A horizontal line gives (0,1) within rounding, and an arc
        // centred on (0,0) with the point at (3,4) gives (0.6,0.8).
        const double a = std::abs(e.kind) == 1 ? lineconstructionsangleof(lineconstructionsdirectionof(e)) + halfpi : lineconstructionsangleof(minus(p, centreof(n)));
        core.preg = unitof(a);
        return;
    }
}

// ---------------------------------------------------------------- item 11

void bisectangles() {
    const int16_t kept = core.DWG1.NLS;
    if (!lineconstructionspickof(1, msg(33, 44, "First line"))) return;
    const int16_t first = core.pickedentity;
    const vector2 q1 = core.penpos;
    if (!lineconstructionspickof(1, msg(33, 45, "Second line"))) return;
    const int16_t second = core.pickedentity;
    const vector2 q2 = core.penpos;
    core.statusflag = 0;
    intersectpair(first, second);
    // NLS returns to its value from before the picks, whatever the intersection did to it, and
    // this happens before the failure test so that both outcomes leave the same count.
    core.DWG1.NLS = kept;
    if (core.statusflag != 0) {
        // With cancelflag down and statusflag still up, lines that do not meet end the command
        // rather than open the popup.
        core.cancelflag = 0;
        return;
    }
    const vector2 x = core.penpos;
    // The picked points choose which of the two bisectors is meant: picks seen from the crossing
    // at 20 and 80 degrees give 50. Picks at 170 and -170 average to 0 instead of 180, which is
    // the same line because it is infinite.
    const double a = (lineconstructionsangleof(minus(q1, x)) + lineconstructionsangleof(minus(q2, x))) / 2;
    core.penpos = x;
    core.ic = -1;
    core.preg = unitof(a);
}

// ---------------------------------------------------------------- item 8

// The distance of Parallel at dist.; false when cancelled.
bool paralleldistance() {
    for (;;) {
        core.realreg = cad.linedefaults[1];
        lineconstructionssay(33, 36, "Distance from this line", 11);
        if (core.cancelflag != 0) {
            // Clearing the flag makes parallel go back to choosing a line, where a second cancel
            // leads to the popup.
            core.cancelflag = 0;
            return false;
        }
        cad.linedefaults[1] = static_cast<float>(core.realreg);
        // A negative distance passes. It later puts the new line on the side opposite to the one
        // indicated.
        if (std::fabs(cad.linedefaults[1]) >= core.tolerance) return true;
        lineconstructionssay(26, 83, "Zero distance", 5);
    }
}

void parallel() {
    int16_t n = 0;
    double across = 0;
    // Bounded by the user: every pass waits for a pick, a number or a point.
    for (;;) {
        lineconstructionssay(33, 34, "Choose line at any point", 5);
        if (!lineconstructionspickof(1, msg(33, 34, "Choose line at any point"))) return;
        n = core.pickedentity;
        if (!entityinuse(n)) continue;
        // The new line takes the kind of the chosen one, so an infinite line gets an infinite
        // parallel. The other kinds are turned away just below, before the value can reach
        // addentity.
        cad.linekind = core.DWG1.entities[n].kind;
        if (cad.linekind != 1 && cad.linekind != -1) {
            if (!acknowledged(35, "Line please")) return;
            continue;
        }
        if (!paralleldistance()) continue;
        break;
    }
    const entityrecord& e = core.DWG1.entities[n];
    const vector2 direction = lineconstructionsdirectionof(e);
    const double length = lineconstructionslengthof(direction);
    // Keeps the division for the frame away from zero; a line without length ends the command.
    if (length < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    const frame f{times(direction, 1 / length)};
    for (;;) {
        lineconstructionssay(33, 37, "Two lines are possible. Indicate the side required", 5);
        uis.strreg2 = core.qntext;
        gpoint(2);
        if (core.cancelflag != 0) return;
        // Only the sign of this value is used later, to tell the side; the distance itself was
        // typed. A point on the line has no side and is asked for again.
        across = f.across(minus(core.penpos, {e.x1, e.y1}));
        if (std::fabs(across) >= core.tolerance) break;
        lineconstructionssay(33, 38, "Zero distance to chosen line", 5);
    }
    const double distance = cad.linedefaults[1];
    // For a line from (0,0) to (40,0), distance 5 and a point at (10,-3), across is -3, the offset
    // becomes (0,-5) and the new line starts at (0,-5).
    core.penpos = plus({e.x1, e.y1}, f.back(0, signof(across) * distance));
    // For an infinite line these two fields hold the direction, so the result is complete here. A
    // line with two ends gets its preg from direction after the popup.
    core.preg = {e.x2, e.y2};
    if (cad.linekind == -1) return;
    core.qntext = msg(33, 39, "New line%Same length/Infinite line/Extend Both Ends/");
    qn(9);
    if (core.cancelflag != 0) return;
    core.preg = direction;
    if (uis.choicereg == 2) {
        core.preg = f.u;
        cad.linekind = -1;
    } else if (uis.choicereg == 3) {
        core.realreg = cad.linedefaults[2];
        lineconstructionssay(33, 40, "Extra length on each end", 11);
        if (core.cancelflag != 0) {
            // penpos and preg already hold the line of the same length, so cancelling the extra
            // length still adds that one. An extra length under the tolerance does the same and
            // leaves the stored default alone.
            core.cancelflag = 0;
            return;
        }
        const double extra = core.realreg;
        if (std::fabs(extra) < core.tolerance) return;
        cad.linedefaults[2] = static_cast<float>(extra);
        const vector2 step = times(f.u, extra);
        // The start moves back by one step and the length grows by two: 40 with an extra 5 becomes
        // 50. A negative extra shortens both ends.
        core.penpos = minus(core.penpos, step);
        core.preg = plus(core.preg, times(step, 2));
        cad.linekind = 1;
    }
}

// ---------------------------------------------------------------- item 6

void tangentcircle() {
    int16_t arc = 0;
    vector2 pick;
    for (;;) {
        lineconstructionssay(33, 23, "Indicate circle, close to tangent point", 5);
        if (!lineconstructionspickof(2, msg(33, 24, "Tangent circle"))) return;
        if (core.pickedentity == 0) {
            lineconstructionssay(22, 8, " Not found", 5);
            continue;
        }
        arc = core.pickedentity;
        // The search below writes to the same penpos and pickedentity as the pick did, so both
        // results are copied out first and penpos is put back afterwards.
        pick = core.penpos;
        // A real point there takes the tangent without asking.
        core.pickfilter = 0;
        findnearest(0, 0, 0, 0);
        core.pickfilter = 0;
        core.cancelflag = 0;
        const int16_t hit = core.pickedentity;
        core.penpos = pick;
        // The entity found need not be the picked arc itself: one that is in use, is not a line
        // and has snapfeature 0 to 2 is enough. The arc only supplies the centre.
        if (entityinuse(hit) && core.snapfeature >= 0 && core.snapfeature <= 2 &&
            std::abs(core.DWG1.entities[hit].kind) != 1 && lineconstructionsisarc(arc)) {
            lineconstructionssay(33, 25, "Real point found.  Infinite line tangential", 5);
            // The tangent is square to the radius through the pick. Centre (0,0) and pick (0,10)
            // give -90 plus 90 degrees, a horizontal line through (0,10).
            core.preg = unitof(lineconstructionsangleof(minus(centreof(arc), pick)) + halfpi);
            cad.linekind = -1;
            return;
        }
        if (!lineconstructionsisarc(arc)) {
            if (!acknowledged(26, "Arc please")) return;
            continue;
        }
        break;
    }
    const vector2 c = centreof(arc);
    const double r = lineconstructionsradiusof(arc);
    if (r < core.tolerance) return refuse(27, "Entity has zero radius");
    // The last choice is offered again as the default. It is stored only after the cancel test, so
    // a cancelled popup does not replace it.
    if (cad.tangentchoice != 0) uis.defaultanswer = cad.tangentchoice;
    core.qntext = msg(33, 28, "Line Angle%Angle only/Given point/");
    qn(9);
    if (core.cancelflag != 0) return;
    cad.tangentchoice = uis.choicereg;
    if (cad.tangentchoice == 1) {
        cad.linekind = -1;
        uis.strreg2 = msg(33, 14, "Line angle");
        getangle();
        if (core.cancelflag != 0) return;
        const double a = core.angleresult;
        core.preg = unitof(a);
        // Two tangents have this angle, one on each side of the centre, and the one touching
        // nearer to the pick is taken. With centre (0,0), radius 10, angle 0 and pick (3,9), that
        // is (0,10) rather than (0,-10).
        const vector2 t1 = plus(c, times(unitof(a + halfpi), r));
        const vector2 t2 = plus(c, times(unitof(a - halfpi), r));
        core.penpos = lineconstructionslengthof(minus(t1, pick)) < lineconstructionslengthof(minus(t2, pick)) ? t1 : t2;
        return;
    }
    if (cad.tangentchoice != 2) return;
    if (!lineconstructionsaskpoint(27, 64, "Point on line")) return;
    const vector2 p = core.penpos;
    const vector2 tocentre = minus(c, p);
    const double d = lineconstructionslengthof(tocentre);
    // Past this test d is at least r, so the division below is not by zero and r / d stays within
    // the range of the arcsine.
    if (d < r) return refuse(29, "Point is inside circle.");
    const frame f{times(tocentre, 1 / d)};
    // The frame points from p to the centre, and the touch point is worked out from the centre.
    // With r 5 and d 10, alpha is 30 degrees, tx -2.5 and ty 4.33: back towards p and to the left.
    // The line from p then meets that radius at a right angle.
    const double alpha = arcsineof(r / d);
    const double tx = r * std::cos(alpha + halfpi);
    double ty = r * std::sin(alpha + halfpi);
    // The pick tells which of the two tangents is wanted. One exactly on the line from p to the
    // centre counts as the right side.
    if (f.across(minus(pick, c)) <= 0) ty = -ty;
    const vector2 touch = plus(c, f.back(tx, ty));
    core.penpos = p;
    core.preg = minus(touch, p);
}

// ---------------------------------------------------------------- item 7

// One arc of Tan to 2 circles; false when cancelled.
bool tangentarc(int16_t item, const char* english, int16_t& n, vector2& p) {
    for (;;) {
        lineconstructionssay(33, item, english, 5);
        if (!lineconstructionspickof(2, msg(33, item, english))) return false;
        n = core.pickedentity;
        p = core.penpos;
        // n and p are for use only after true. On false they may hold a pick that was turned away,
        // and cancelflag is up for linemenu.
        if (lineconstructionsisarc(n)) return true;
        if (!acknowledged(26, "Arc please")) return false;
    }
}

void tangenttwocircles() {
    int16_t first = 0, second = 0;
    vector2 p1, p2;
    if (!tangentarc(30, "Select first arc, close to tangent point", first, p1)) return;
    const vector2 c1 = centreof(first);
    const double r1 = lineconstructionsradiusof(first);
    // Both constructions scale by the first radius.
    if (r1 < core.tolerance) return refuse(27, "Entity has zero radius");
    if (!tangentarc(31, "Select second arc, close to tangent point", second, p2)) return;
    const vector2 c2 = centreof(second);
    const double r2 = lineconstructionsradiusof(second);
    const vector2 between = minus(c2, c1);
    const double d = lineconstructionslengthof(between);
    if (d < core.tolerance) return refuse(32, "Circles concentric");
    const frame f{times(between, 1 / d)};
    // Both picks are measured from the line through the two centres, the second one too, so equal
    // signs mean that the tangent stays on one side and different signs that it crosses over.
    const double y1 = f.across(minus(p1, c1)), y2 = f.across(minus(p2, c1));
    const double s = y1 < 0 ? -1 : 1;
    vector2 t1, t2;
    if (signof(y1) == signof(y2)) {
        // Outer tangent: both radii to the touch points are parallel, so one vector scaled by r2 /
        // r1 serves both. With r1 10, r2 20 and d 50, v is (-2,9.8) in the frame, and the touch
        // points lie at (-2,9.8) and (46,19.6) from the first centre.
        const double alpha = arcsineof((r2 - r1) / d);
        const vector2 v = f.back(r1 * std::cos(halfpi + alpha), s * r1 * std::sin(halfpi + alpha));
        t1 = plus(c1, v);
        t2 = plus(c2, times(v, r2 / r1));
    } else {
        // Circles that overlap have no crossing tangent. The test also keeps r1 / k, which equals
        // (r1 + r2) / d, at 1 or below for the arccosine.
        if (r1 + r2 > d) return refuse(33, "Crossover indicated is impossible");
        // k is the distance from the first centre to where the tangent crosses the centre line.
        // With r1 10, r2 20 and d 50 it is 16.67, the cosine is 0.6 and v is (6,8). The second
        // radius points the opposite way, so t2 lies at (38,-16).
        const double k = d * r1 / (r1 + r2);
        const double beta = arccosineof(r1 / k);
        const vector2 v = f.back(r1 * std::cos(beta), s * r1 * std::sin(beta));
        t1 = plus(c1, v);
        t2 = minus(c2, times(v, r2 / r1));
    }
    core.penpos = t1;
    core.preg = minus(t2, t1);
}

}  // namespace

void lineconstruction(int16_t item) {
    switch (item) {
        case 5: angleonly(); break;
        case 6: tangentcircle(); break;
        case 7: tangenttwocircles(); break;
        case 8: parallel(); break;
        case 9: rightangles(); break;
        case 11: bisectangles(); break;
        // An item without a construction here raises statusflag, so linemenu ends instead of
        // adding whatever penpos and preg still hold.
        default: core.statusflag = 1; break;
    }
}

}  // namespace cnc
