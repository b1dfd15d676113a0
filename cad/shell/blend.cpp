// Fillet-Blend: an arc of one radius that joins two picked entities (lines, arcs, points), and
// the shared helpers of the construction commands.
#include <cmath>

#include "cad/shell/construct.h"
#include "cad/shell/constructgeometry.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// ---------------------------------------------------------------- shared helpers

double foldangle(double a, double lo, double period) { return foldturns(a, lo, lo + period, period); }

// An entity of kind -1 is an infinite line whose x2, y2 already hold a direction, while other
// kinds store a second end point. The direction is returned with length 1, so (0,0)-(3,4) gives
// (0.6, 0.8); a line of zero length keeps a zero direction.
geomline lineof(int16_t n) {
    const entityrecord& e = core.DWG1.entities[n];
    gvec d = e.kind == -1 ? gvec{e.x2, e.y2} : gvec{e.x2 - e.x1, e.y2 - e.y1};
    const double l = length(d);
    if (l > 0) d = (1 / l) * d;
    return {{e.x1, e.y1}, d};
}

// Solves p1 + t * d1 for the point on the second line, both taken as unlimited. With p1 (0,0), d1
// (1,0), p2 (5,-2), d2 (0,1) the determinant is 1 and t is 5, giving (5,0). Nearly parallel
// directions return false and leave x untouched; the limit grows with the lengths of the
// directions.
bool crosslines(gvec p1, gvec d1, gvec p2, gvec d2, gvec& x) {
    const double den = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(den) < 1e-9 * std::max(1.0, length(d1) * length(d2))) return false;
    const gvec w = p2 - p1;
    const double t = (w.x * d2.y - w.y * d2.x) / den;
    x = p1 + t * d1;
    return true;
}

// The projection divides by no length, so l.d must have length 1, as lineof delivers it.
gvec foot(gvec c, const geomline& l) {
    const double t = (c.x - l.p.x) * l.d.x + (c.y - l.p.y) * l.d.y;
    return l.p + t * l.d;
}

// Exactly filling the table still counts as room. On refusal statusflag is set to 1, so a caller
// can give up before it has changed any entity.
bool roomfor(int n) {
    drawingrecord& d = core.DWG1;
    if (d.NLS + n <= d.entities.capacity()) return true;
    // The table's own refusal shows the message; the count is put back untouched.
    const int16_t kept = d.NLS;
    d.NLS = static_cast<int16_t>(d.entities.capacity());
    newentity();
    d.NLS = kept;
    core.statusflag = 1;
    return false;
}

void parallelmessage() {
    core.qntext = "Lines are parallel. Perhaps you have picked the same line twice.";
    qn(7);
}

// Lengths are divided by the unit factor for display: with a factor of 25.4, 50.8 is shown as 2.
// With raw set the value is shown undivided. A factor near zero counts as 1, which avoids the
// division by zero.
std::string lengthtext(double v, bool raw) {
    const float f = settings.unitfactor < core.tolerance ? 1.0f : settings.unitfactor;
    return numtext(static_cast<float>(raw ? v : v / f));
}

// Repeats the prompt until a usable entity is picked or the user cancels, and only a cancel
// returns false. pairentity1 must be set beforehand, since the new pick is compared with it. The
// pen position is kept along with the entity because the blend cases use it to choose among
// several possible arcs.
bool picksecond(const char* prompt, int16_t filter, bool finiteonly) {
    for (;;) {
        uis.strreg2 = prompt;
        core.pickfilter = filter;
        gpoint(3);
        if (core.cancelflag != 0) return false;
        if (!entityinuse(core.pickedentity)) continue;
        if (finiteonly && core.DWG1.entities[core.pickedentity].kind == -1) {
            core.qntext = "Not infinite line";
            qn(7);
            continue;
        }
        if (core.pickedentity == core.pairentity1) {
            core.qntext = "Second entity identical. Try again";
            qn(7);
            continue;
        }
        core.pairentity2 = core.pickedentity;
        core.pairpick2 = core.penpos;
        return true;
    }
}

// Common exit of the blend cases: tangent point on the first entity, tangent point or end on the
// second, centre, and direction. A direction of 1 runs counter-clockwise from t1 to t2, and -1
// clockwise. The geometry is worked out in double and narrowed to float only here.
void setresult(gvec t1, gvec t2, gvec p, int16_t dir) {
    core.entx1 = static_cast<float>(t1.x);
    core.enty1 = static_cast<float>(t1.y);
    core.entx2 = static_cast<float>(t2.x);
    core.enty2 = static_cast<float>(t2.y);
    core.entxc = static_cast<float>(p.x);
    core.entyc = static_cast<float>(p.y);
    cad.constructdirection = dir;
}

namespace {

// Setting statusflag is what tells calcblend that no arc was made. After inform, by contrast, the
// calculation carries on.
bool refuse(const std::string& text) {
    core.qntext = text;
    qn(7);
    core.statusflag = 1;
    return false;
}

void inform(const std::string& text) {
    core.qntext = text;
    qn(7);
}

struct circlegeom {
    gvec c;
    double r;
};
// The radius is measured from the centre to the first end point, so an arc whose end coincides
// with its centre yields zero; the cases test for that before dividing.
circlegeom circleof(int16_t n) {
    const entityrecord& e = core.DWG1.entities[n];
    return {{e.xc, e.yc}, std::hypot(e.x1 - e.xc, e.y1 - e.yc)};
}

// Rounding can push a cosine or sine slightly past 1, for instance to 1.0000001, and acos or asin
// would then return NaN.
double clampunit(double v) { return v < -1 ? -1 : (v > 1 ? 1 : v); }

// Angles of a triangle at its ends from the sides a (at the first end), b and the base d.
bool triangle(double a, double b, double d, double& t1, double& t2) {
    // The sides go in crosswise, b as sidea and a as sideb. triangleangles serves here as the
    // check through statusflag; the angles returned are computed again below in double.
    core.sidea = static_cast<float>(b);
    core.sideb = static_cast<float>(a);
    core.lengthreg = static_cast<float>(d);
    triangleangles();
    if (core.statusflag != 0) return false;
    // When both sides together just span the base the triangle is flat, and both angles are set to
    // zero directly.
    if (std::fabs(a + b - d) < 100 * core.tolerance) {
        t1 = t2 = 0;
        return true;
    }
    // Cosine rule at each end of the base. Sides 3 and 4 on a base of 5 give t1 = acos(0.6), about
    // 53.1 degrees, and t2 = acos(0.8), about 36.9 degrees.
    t1 = std::acos(clampunit((a * a + d * d - b * b) / (2 * a * d)));
    t2 = std::acos(clampunit((b * b + d * d - a * a) / (2 * b * d)));
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the cases

void swapblendpair() {
    // Brings a pair into the order its case expects. Entities, kinds and picks must move together,
    // and blendswapped tells calcblend to turn the result round afterwards.
    std::swap(core.pairentity1, core.pairentity2);
    std::swap(cad.blendkind1, cad.blendkind2);
    std::swap(core.pairpick1, core.pairpick2);
    cad.blendswapped = 1;
}

// Works in a frame with the first centre at the origin and the second at (d, 0), then turns the
// result back into the drawing. The blend centre is the apex of a triangle over d, whose sides are
// r + rb where the blend touches a circle from outside and a difference of radii where one lies
// within the other. The two picks decide which applies.
void blendarcs() {
    core.statusflag = 0;
    const circlegeom e1 = circleof(core.pairentity1), e2 = circleof(core.pairentity2);
    const double r1 = e1.r, r2 = e2.r, rb = cad.blendradius;
    const gvec c1 = e1.c;
    const double d = length(e2.c - c1);
    if (r1 < core.tolerance) { refuse("Entity 1. Zero radius"); return; }
    if (r2 < core.tolerance) { refuse("Entity 2. Zero radius"); return; }
    if (rb < core.tolerance) { refuse("Zero radius blend"); return; }
    if (d < core.tolerance) { refuse("Circles concentric"); return; }
    // The blend circle must at least bridge the gap between the circles. Radii of 10 and 10 with
    // centres 50 apart need (50 - 20) / 2 = 15.
    if (2 * rb + r1 + r2 + 100 * core.tolerance < d) {
        refuse("Impossible to blend. Radius of " + lengthtext((d - r1 - r2) / 2) + " required");
        return;
    }
    const double axis = angleof(e2.c - c1);
    auto back = [&](double x, double y) { return c1 + rotated({x, y}, axis); };
    const gvec u1 = rotated(tovec(core.pairpick1) - c1, -axis), u2 = rotated(tovec(core.pairpick2) - e2.c, -axis);
    // The construction is done for the upper half plane and mirrored by s to the side of the first
    // pick; mirroring also reverses the direction of the arc.
    const int s = u1.y > 0 ? 1 : -1;
    const bool crossed = sgn(u1.y) != sgn(u2.y);

    // Picks on the far sides of both circles ask for a blend that encloses them. It must span r1 +
    // d + r2, so radii 10 and 20 at distance 50 need at least 40. At exactly 40 the centre lies on
    // the axis at 30, and the tangent points are at -10 and 70.
    if (u1.x < 0 && u2.x > 0) {
        const double q = (r1 + r2 + d) / 2;
        if (rb < q) { refuse("For tangential blend, radius must be at least " + lengthtext(q)); return; }
        const double a = rb - r1, b = rb - r2;
        if (a < core.tolerance || b < core.tolerance) { refuse("Blend radius too small"); return; }
        const double t = std::acos(clampunit((a * a + d * d - b * b) / (2 * d * a)));
        const double f = std::acos(clampunit((d * d + b * b - a * a) / (2 * d * b)));
        setresult(back(r1 * std::cos(M_PI - t), s * r1 * std::sin(M_PI - t)), back(d + r2 * std::cos(f), s * r2 * std::sin(f)),
                  back(a * std::cos(t), -s * a * std::sin(t)), static_cast<int16_t>(-s));
        return;
    }

    double a, b;
    int form = 0, dir;
    if (r1 + r2 - core.tolerance >= d && d + r1 >= r2 && d + r2 >= r1) {
        // The circles cross. Each pick is compared by angle with the crossing point, and the two
        // signs tell which of the four corners there is to be rounded.
        const double xa = std::acos(clampunit((r1 * r1 + d * d - r2 * r2) / (2 * r1 * d)));
        const gvec x = polar(r1, xa);
        auto fold = [](double v) { return foldangle(v, -M_PI / 2, M_PI); };
        const double aa = fold(std::atan2(std::fabs(u1.y), u1.x) - angleof(x));
        const double bb = fold(std::atan2(std::fabs(u2.y), u2.x) - angleof(x - gvec{d, 0}));
        const int k = aa < 0 ? -1 : 1;
        double m;
        // Equal signs mean the corner is inside one circle and outside the other, so rb is
        // subtracted on one side and added on the other. Different signs mean outside both (k = 1,
        // no upper limit) or inside both.
        if (sgn(aa) == sgn(bb)) {
            a = r1 - k * rb;
            b = r2 + k * rb;
            dir = -1;
            // The largest radius is half the width of the region along the axis. For radii 10 and
            // 10 at distance 12, the part inside one circle only is 12 wide and allows 6; the
            // overlap is 8 wide and allows 4.
            m = k == 1 ? (r1 + d - r2) / 2 : (d - r1 + r2) / 2;
        } else {
            a = r1 + k * rb;
            b = r2 + k * rb;
            dir = 1;
            m = k == 1 ? 0 : std::fabs(r1 - d + r2) / 2;
        }
        if (m > 100 * core.tolerance && rb > m + 100 * core.tolerance) {
            refuse("Cannot blend with radius " + lengthtext(rb) + ". Maximum is " + lengthtext(m));
            return;
        }
    } else if (r1 + r2 - core.tolerance >= d && d + r2 < r1) {
        // The second circle lies wholly inside the first, so the blend touches the first from
        // within and the second from outside. With picks on opposite sides of the axis and rb
        // above 2 * r2, it encloses the small circle instead. The next branch is the same with the
        // circles exchanged.
        a = r1 - rb;
        b = r2 + rb;
        dir = -1;
        if (crossed && 2 * r2 < rb) {
            b = rb - r2;
            form = 2;
        }
    } else if (r1 + r2 - core.tolerance >= d) {
        a = r1 + rb;
        b = r2 - rb;
        dir = -1;
        if (crossed && 2 * r1 < rb) {
            a = rb - r1;
            form = 1;
            dir = 1;
        }
    } else {
        b = r2 + rb;
        a = r1 + rb;
        dir = 1;
        const double a2 = rb - r1;
        if (crossed && a2 >= core.tolerance) {
            // For separate circles picked on opposite sides, the blend may enclose the first and
            // touch the second from outside. This form is taken only when the angle at the first
            // centre is at least a right angle. With radii 10 and 10, d 40 and rb 40, w is 50 and
            // b is 50, which just suffices. Otherwise a message appears and the plain outside
            // blend is used.
            const double w = std::sqrt(d * d + a2 * a2);
            if (b >= w) {
                a = a2;
                form = 1;
                dir = -1;
            } else {
                inform("Cross over outside blend minimum radius " + lengthtext(w, true));
            }
        }
    }
    double t1, t2;
    if (!triangle(a, b, d, t1, t2)) return;
    // The triangle angles become angles on the circles. Normally t2 is measured back from the far
    // end and needs its supplement. In form 1 the centre lies across the first centre from the
    // tangent point, hence the supplement of t1 and the sign z.
    double z = 1;
    if (form == 2) {
        t2 = -t2;
    } else if (form == 1) {
        t1 = M_PI - t1;
        z = -1;
    } else {
        t2 = M_PI - t2;
    }
    // For radii 10 and 10, d 30 and rb 10, a and b are 20 and cos t1 is 0.75. The tangent points
    // are then at x 7.5 and 22.5, and the centre is at x 15.
    setresult(back(r1 * std::cos(t1), s * r1 * std::sin(t1)), back(d + z * r2 * std::cos(t2), z * s * r2 * std::sin(t2)),
              back(z * a * std::cos(t1), z * s * a * std::sin(t1)), static_cast<int16_t>(dir * s));
}

// Uses a frame with the arc centre at the origin and the line horizontal below it, turning the
// axis by half a circle if the pick is above. The midpoint of the two picks then selects the
// corner: h is left or right, i is 1 inside the circle, and j is -1 when the blend centre is above
// the line.
void blendarcline() {
    core.statusflag = 0;
    const circlegeom arc = circleof(core.pairentity1);
    const double r1 = arc.r, rb = cad.blendradius;
    const gvec c = arc.c;
    if (r1 < core.tolerance) { refuse("Entity 1. Zero radius"); return; }
    if (rb < core.tolerance) { refuse("Zero radius blend"); return; }
    const geomline line = lineof(core.pairentity2);
    double axis = angleof(line.d);
    gvec v = rotated(tovec(core.pairpick2) - c, -axis);
    if (v.y > 0) {
        axis += M_PI;
        v = rotated(tovec(core.pairpick2) - c, -axis);
    }
    // The pick lies on the line; its foot is the line's distance.
    const gvec onl = rotated(foot(tovec(core.pairpick2), line) - c, -axis);
    const double y0 = onl.y, d = std::fabs(y0);
    auto back = [&](double x, double y) { return c + rotated({x, y}, axis); };
    if (d - r1 - 2 * rb > 100 * core.tolerance) { refuse("Blend radius too small. Circle + Fillet cannot reach line."); return; }
    const gvec m = rotated(0.5 * (tovec(core.pairpick1) + tovec(core.pairpick2)) - c, -axis);
    int h = sgn(m.x), i = -1, j = -1;
    if (h == 0) h = 1;
    // The line misses or just touches the circle. Picks on opposite sides of the vertical through
    // the centre ask for a blend enclosing the circle; otherwise the general solution below is
    // used with i = j = -1.
    if (y0 <= -r1) {
        const int side1 = sgn(rotated(tovec(core.pairpick1) - c, -axis).x), side2 = sgn(v.x);
        if (side1 != side2) {
            h = side1 == 0 ? -1 : -side1;
            const double q = rb - r1;
            if (q < core.tolerance) {
                refuse("Impossible to make tangential blend with radii" + lengthtext(r1, true) + " and " + lengthtext(rb, true));
                return;
            }
            const double e = rb - d;
            if (e < 0) { refuse("Radius must be at least " + lengthtext(d, true) + " for tangential blend"); return; }
            // The blend centre is q from the arc centre and rb - d above it, so Pythagoras gives
            // its sideways offset. With r1 10, d 20 and rb 30, q is 20, e is 10 and w is about
            // 17.3.
            double w = q * q - e * e;
            if (w < core.tolerance) { refuse("Impossible numbers in tangential blend calculation"); return; }
            w = std::sqrt(w);
            setresult(back(-r1 * h * w / q, -r1 * e / q), back(h * w, -d), back(h * w, rb - d), static_cast<int16_t>(h));
            return;
        }
    } else {
        j = m.y >= y0 ? -1 : 1;
        i = length(m) >= r1 ? -1 : 1;
        if (r1 * r1 - y0 * y0 < 0) { refuse("intersection error"); return; }
        // Between the line and the near part of the circle the space is only r1 - d high: with r1
        // 10 and d 4, a radius above 3 does not fit.
        if (i == 1 && j == 1 && rb > (r1 - d) / 2) {
            refuse("Blend radius too large. Max. radius for inside fillet is " + lengthtext((r1 - d) / 2, true));
            return;
        }
    }
    const double l = r1 - i * rb;
    if (std::fabs(l) < core.tolerance) { refuse("Blend radius equals the arc radius. Blend impossible"); return; }
    // The blend centre lies j * rb + d below the arc centre at distance l, which gives the sine.
    // With r1 10, d 4, rb 5 and i = j = -1, l is 15 and the centre comes out 1 above the arc
    // centre, exactly 5 above the line.
    const double sa = std::asin(clampunit((j * rb + d) / l));
    const gvec t1 = back(h * r1 * std::cos(sa), -r1 * std::sin(sa));
    const gvec p = t1 - (i * rb / r1) * (t1 - c);
    const gvec t2 = p + rotated({0, j * rb}, axis);
    // The direction is chosen so that the arc from t1 to t2 takes the shorter way round.
    const double sweep = foldangle(angleof(t2 - p) - angleof(t1 - p), 0, 2 * M_PI);
    setresult(t1, t2, p, static_cast<int16_t>(sweep < M_PI ? 1 : -1));
}

// The second pick is used unchanged as the end of the blend, so only the tangent point on the arc
// and the centre are computed. The frame has the arc centre at the origin and the point on the
// positive x axis.
void blendarcpoint() {
    core.statusflag = 0;
    const circlegeom arc = circleof(core.pairentity1);
    const double r1 = arc.r, rb = cad.blendradius;
    const gvec c = arc.c, pt = tovec(core.pairpick2);
    if (r1 < core.tolerance) { refuse("Entity 1. Zero radius"); return; }
    if (rb < core.tolerance) { refuse("Zero radius blend"); return; }
    const double d = length(pt - c);
    if (d < core.tolerance) { refuse("Point is at circle centre"); return; }
    const double axis = angleof(pt - c);
    auto back = [&](double x, double y) { return c + rotated({x, y}, axis); };
    const gvec u = rotated(tovec(core.pairpick1) - c, -axis);
    int s = sgn(u.y);
    if (s == 0) s = 1;
    double a;
    int dir = s;
    if (d >= r1 - core.tolerance) {
        core.vectorreg = tofloat(u);
        calcangle(1);
        calcangle(6);
        // beta is the angle at which a straight tangent from the point touches the circle, 60
        // degrees for r1 10 and d 20. A pick farther round asks for a blend enclosing the circle,
        // which needs a radius of at least (d + r1) / 2, here 15. A smaller radius gives a message
        // and then tries the outside blend.
        const double alpha = core.anglereg, beta = std::acos(clampunit(r1 / d));
        if (std::fabs(alpha) > std::fabs(beta)) {
            if (rb >= (d + r1) / 2 - core.tolerance) {
                a = rb - r1;
                if (std::fabs(a) < core.tolerance) { refuse("Radii identical. Blend impossible"); return; }
                const double th = M_PI - std::acos(clampunit((a * a + d * d - rb * rb) / (2 * a * d)));
                setresult(back(r1 * std::cos(th), s * r1 * std::sin(th)), pt, back(a * std::cos(th + M_PI), s * a * std::sin(th + M_PI)),
                          static_cast<int16_t>(-s));
                return;
            }
            inform("Minimum Radius " + lengthtext((d + r1) / 2) + " required. ");
        }
        a = r1 + rb;
        if (d > a) { refuse("Minimum Radius " + lengthtext(d - r1) + " required. "); return; }
    } else {
        // From a point inside the circle the radius has limits both ways: with r1 10 and d 4 it
        // must lie between 3 and 7, within the tolerance.
        if (rb > (d + r1 + core.tolerance) / 2) {
            inform("Maximum radius is " + lengthtext((d + r1) / 2));
            refuse("Radius too large on inside blend");
            return;
        }
        if (rb < (r1 - d - core.tolerance) / 2) {
            inform("Minimum radius is " + lengthtext((r1 - d) / 2));
            refuse("Radius too small on inside blend");
            return;
        }
        a = r1 - rb;
        dir = -s;
        // Equal radii would put both centres in one place and make the division by a below
        // meaningless.
        if (std::fabs(a) < core.tolerance) { refuse("Radii identical. Blend impossible"); return; }
    }
    const double th = std::acos(clampunit((a * a + d * d - rb * rb) / (2 * a * d)));
    setresult(back(r1 * std::cos(th), s * r1 * std::sin(th)), pt, back(a * std::cos(th), s * a * std::sin(th)), static_cast<int16_t>(dir));
}

void blendlinepoint() {
    core.statusflag = 0;
    const double rb = cad.blendradius;
    if (rb < core.tolerance) { refuse("Zero radius blend"); return; }
    const geomline line = lineof(core.pairentity1);
    // Folding the axis into a half turn makes the result independent of the direction in which the
    // line was drawn.
    const double axis = foldangle(angleof(line.d), -M_PI / 2, M_PI);
    const gvec o = tovec(core.pairpick1), pt = tovec(core.pairpick2);
    const gvec v = rotated(pt - o, -axis);
    const int g = sgn(v.x), s = sgn(v.y);
    const double d = std::fabs(v.x), h = std::fabs(v.y);
    if (rb < h - core.tolerance) { refuse("Radius must be at least " + lengthtext(h)); return; }
    if (h < core.tolerance) { refuse("Point lies on the line. Blend impossible"); return; }
    const double e = std::fabs(rb - h);
    double w = rb * rb - e * e;
    if (w < 0) { refuse("Radius too small to form tangent to line"); return; }
    w = std::sqrt(w);
    setresult(o + rotated({g * (d - w), 0}, axis), pt, o + rotated({g * (d - w), s * rb}, axis), static_cast<int16_t>(g * s));
}

// Chooses the case from the absolute kinds, 0 for a point, 1 for a line and 2 for an arc, so
// infinite lines are handled as lines. Mixed pairs are solved only as arc-line, arc-point and
// line-point; other orders are swapped first. On success the arc is left in the registers filled
// by the case, and statusflag stays 0.
void calcblend() {
    core.statusflag = 0;
    cad.blendswapped = 0;
    auto is = [](int16_t kind, int want) { return std::abs(kind) == want; };
    bool ran = false;
    if (is(cad.blendkind1, 1) && is(cad.blendkind2, 1)) {
        filletlines();
        ran = true;
    } else if (is(cad.blendkind1, 2) && is(cad.blendkind2, 2)) {
        blendarcs();
        ran = true;
    } else {
        if (is(cad.blendkind1, 1) && is(cad.blendkind2, 2)) swapblendpair();
        if (is(cad.blendkind1, 2) && is(cad.blendkind2, 1)) { blendarcline(); ran = true; }
        if (is(cad.blendkind1, 0) && is(cad.blendkind2, 2)) swapblendpair();
        if (is(cad.blendkind1, 2) && is(cad.blendkind2, 0) && !ran) { blendarcpoint(); ran = true; }
        if (is(cad.blendkind1, 0) && is(cad.blendkind2, 1)) swapblendpair();
        if (is(cad.blendkind1, 1) && is(cad.blendkind2, 0) && !ran) { blendlinepoint(); ran = true; }
        // After a swap the arc runs from the second entity to the first. Exchanging its ends and
        // negating the direction describes the same arc in the order the user picked.
        if (cad.blendswapped != 0) {
            std::swap(core.pairentity1, core.pairentity2);
            std::swap(cad.blendkind1, cad.blendkind2);
            std::swap(core.entx1, core.entx2);
            std::swap(core.enty1, core.enty2);
            cad.constructdirection = static_cast<int16_t>(-cad.constructdirection);
            cad.blendswapped = 0;
        }
    }
    if (!ran) {
        core.statusflag = 1;
        return;
    }
    // Only two finite lines are cut back, and only after a successful blend; the test uses the
    // signed kind, which excludes infinite lines.
    if (core.statusflag == 0 && cad.blendkind1 == 1 && cad.blendkind2 == 1) trimfilletlines();
}

// ---------------------------------------------------------------- the command

void blendcommand(bool repeat) {
    for (;;) {
        if (!repeat && cad.blendradius < core.tolerance) {
            for (;;) {
                core.realreg = cad.blendradius;
                core.qntext = "Blend/fillet radius";
                qn(11);
                if (core.cancelflag != 0) {
                    core.statusflag = 1;
                    return;
                }
                cad.blendradius = static_cast<float>(core.realreg);
                // A radius of practically zero is asked for again; only a cancel gets out without
                // one.
                if (std::fabs(cad.blendradius) >= core.tolerance) break;
            }
        }
        repeat = false;
        float f = settings.unitfactor;
        if (f < core.tolerance) f = 1;
        uis.strreg2 = "Blend Radius " + numtext(cad.blendradius / f) + " Select first entity";
        core.pickfilter = 7;
        gpoint(3);
        if (core.cancelflag != 0) return;
        if (!entityinuse(core.pickedentity)) continue;
        core.pairentity1 = core.pickedentity;
        core.pairpick1 = core.penpos;
        cad.blendkind1 = core.DWG1.entities[core.pairentity1].kind;
        if (!picksecond("Select second entity", 7, false)) return;
        cad.blendswapped = 0;
        cad.blendkind2 = core.DWG1.entities[core.pairentity2].kind;
        if (cad.blendkind1 == 0 && cad.blendkind2 == 0) {
            core.qntext = "Two points chosen. Use ARC menu.";
            qn(7);
            core.statusflag = 1;
            return;
        }
        // Two lines are cut back before the arc is stored: make sure the arc will fit first.
        if (!roomfor(1)) return;
        calcblend();
        return;
    }
}

}  // namespace cnc
