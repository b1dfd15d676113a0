// Trim and Smart Trim: a piece between two trim points is cut out of a line, arc, circle or
// infinite line.
#include <algorithm>
#include <cmath>
#include <string>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/trim.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double twopi = 6.283185307179586;
constexpr double trimonepi = 3.141592653589793;

// No range check here: pickentity stores numbers from 1 to NLS and chopentity tests that range
// before its first use.
entityrecord& trimmed() { return core.DWG1.entities[cad.trimentnum]; }

double trimangleof(double x, double y) { return std::atan2(y, x); }

// Into [0, 2pi).
double positive(double a) {
    // fmod keeps the sign of its argument, so -0.5 stays -0.5 and the next step lifts it to about
    // 5.783. A tiny negative such as -1e-20 rounds to exactly twopi when lifted, and the last test
    // turns that into 0.
    a = std::fmod(a, twopi);
    if (a < 0) a += twopi;
    if (a >= twopi) a -= twopi;
    return a;
}

// A full circle is an arc whose two ends coincide, so there is no kind of its own to test for.
bool trimisfullcircle(const entityrecord& e) {
    return distanceof(e.x2 - e.x1, e.y2 - e.y1) < 100 * core.tolerance;
}

void trimsay(int16_t item, const char* english, int16_t fn) {
    core.qntext = msg(33, item, english);
    qn(fn);
}

void blockrefusal(int16_t block) {
    core.qntext = msg(33, 47, "Item is in block #") + strsingle(block) + msg(33, 48, " Please remove blocking before trim");
    qn(7);
}

// Draws in the background pen while it lives: a forced plot then takes the picture off the screen.
struct backgroundpen {
    // The mode found on entry is put back on every way out of the scope, including the early
    // return in cutpiece. Copying is barred so that the restore happens once.
    int16_t kept = gfx.highlightmode;
    backgroundpen() { gfx.highlightmode = 1; }
    ~backgroundpen() { gfx.highlightmode = kept; }
    backgroundpen(const backgroundpen&) = delete;
    backgroundpen& operator=(const backgroundpen&) = delete;
};

// Wipes the entity's picture and reports one in a block.
void unplot(int16_t n) {
    // Call this while the record still holds its old geometry, since it has to cover the picture
    // that is on the screen. The pen mode is back to its former value before the caller replots.
    const backgroundpen wipe;
    core.indexreg = n;
    checkentityblock();
}

void replot(int16_t n) {
    core.indexreg = n;
    replotentity();
}

// The trimmed entity becomes the piece between the two trim points, of the given kind.
void keepbetweentrimpoints(int16_t kind) {
    // The order matters: wipe with the old shape, change the record, clear geomvalid, then draw.
    // Centre fields are left alone, so an arc keeps its centre while its start, end and direction
    // change.
    unplot(cad.trimentnum);
    entityrecord& t = trimmed();
    t.x1 = cad.trimpointa.x;
    t.y1 = cad.trimpointa.y;
    t.x2 = cad.trimpointb.x;
    t.y2 = cad.trimpointb.y;
    t.kind = kind;
    t.geomvalid = 0;
    replot(cad.trimentnum);
}

// The piece beyond B as a new entity, like the trimmed one; the room was taken beforehand.
void storepiece(const entityrecord& before, vector2 from) {
    // Writes to row NLS, so newentity must have succeeded just before. Copying the whole old
    // record brings along the old end point, centre and kind, and just the start is replaced;
    // links and marks are zeroed because they belong to the original row.
    entityrecord& e = core.DWG1.entities[core.DWG1.NLS];
    e = before;
    e.x1 = from.x;
    e.y1 = from.y;
    e.prev = e.next = 0;
    e.erasemark = e.workmark = e.geomvalid = 0;
    replot(core.DWG1.NLS);
}

// Steps shared by the line and arc chop once A and B are ordered.
void cutpiece() {
    float ax = cad.trimpointa.x, ay = cad.trimpointa.y, bx = cad.trimpointb.x, by = cad.trimpointb.y;
    entityrecord& e = trimmed();
    float sx = e.x1, sy = e.y1, ex = e.x2, ey = e.y2;
    testsamepoint(ax, ay, sx, sy);
    // testsamepoint answers through core.answerflag, which the second call overwrites, so each
    // answer is saved at once.
    cad.trimatstart = core.answerflag;
    testsamepoint(bx, by, ex, ey);
    cad.trimatend = core.answerflag;
    // The cut covers the whole entity, so nothing would remain of it. Marks are cleared first so
    // that erasemarked finds this entity alone.
    if (cad.trimatstart != 0 && cad.trimatend != 0) {
        clearerasemarks();
        e.erasemark = 1;
        core.quieterase = 1;
        const backgroundpen wipe;
        erasemarked();
        return;
    }
    // With neither end touched, two pieces remain. On a line from 0 to 10 cut at A=3 and B=7, the
    // trimmed entity becomes 0 to 3 and the new one 7 to 10.
    const bool split = cad.trimatstart == 0 && cad.trimatend == 0;
    if (split) {
        // Room first: a full table leaves the entity as it was.
        newentity();
        if (core.statusflag != 0) return;
    }
    // The record is looked up again after newentity instead of relying on the earlier reference.
    // The copy is taken before any end moves, because storepiece needs the old end point.
    entityrecord& t = trimmed();
    const entityrecord before = t;
    unplot(cad.trimentnum);
    // A cut that begins at the start leaves B to the end; any other leaves the start to A. On a
    // line from 0 to 10, A=6 and B=10 leave 0 to 6.
    if (cad.trimatstart != 0) {
        t.x1 = cad.trimpointb.x;
        t.y1 = cad.trimpointb.y;
    } else {
        t.x2 = cad.trimpointa.x;
        t.y2 = cad.trimpointa.y;
    }
    t.geomvalid = 0;
    replot(cad.trimentnum);
    if (split) storepiece(before, cad.trimpointb);
}

// Trim's on-line test of P against the trimmed line or infinite line.
bool trimonline(vector2 p) {
    const entityrecord& e = trimmed();
    vector2 s{e.x1, e.y1}, t{e.x2, e.y2};
    if (e.kind == -1) {
        const float dx = e.x2, dy = e.y2;
        const float w = core.viewwindow[2] - core.viewwindow[0];
        if (std::fabs(dx) >= core.tolerance && std::fabs(dy) >= core.tolerance) {
            s = {e.x1 - w * dx, e.y1 - w * dy};
            t = {e.x1 + w * dx, e.y1 + w * dy};
        } else if (std::fabs(dx) >= core.tolerance) {
            s = {core.viewwindow[0], e.y1};
            t = {core.viewwindow[2], e.y1};
        } else {
            s = {e.x1, core.viewwindow[1]};
            t = {e.x1, core.viewwindow[3]};
        }
    }
    // The cross product divided by the length is the distance from the carrier line. For s=(0,0),
    // t=(10,0) and p=(4,2) it is |10*2 - 0*(-6)| / 10 = 2. A segment too short to have a direction
    // is rejected before the division.
    const double ux = t.x - s.x, uy = t.y - s.y, len = std::hypot(ux, uy);
    if (len < core.tolerance) return false;
    const double vx = p.x - t.x, vy = p.y - t.y;
    const double d = std::fabs(ux * vy - uy * vx) / len;
    // The distance test alone would accept points past the ends, so a finite line also needs P
    // inside its box, widened by the aperture. An infinite line has no ends to check.
    if (e.kind == 1) {
        const float a = cad.pickaperture;
        if (p.x < std::min(s.x, t.x) - a || p.x > std::max(s.x, t.x) + a) return false;
        if (p.y < std::min(s.y, t.y) - a || p.y > std::max(s.y, t.y) + a) return false;
    }
    return d < 5000 * core.tolerance;
}

// Both trim loops call this at the start of each cycle, so the aperture follows the current view
// scale.
void setaperture() { cad.pickaperture = 2.5f * core.viewscale; }

// Entity pick of a trim cycle: 1 picked, 0 ask again, -1 cancelled.
int pickentity(bool smart) {
    trimsay(46, "Indicate item to trim", 5);
    uis.strreg2 = msg(33, 46, "Indicate item to trim");
    core.pickfilter = 3;
    // Cleared before the input so that the arc-centre test below reads the feature of this pick
    // and not one left from earlier.
    core.snapfeature = 0;
    gpoint(3);
    if (core.cancelflag != 0) return -1;
    const int16_t n = core.pickedentity;
    if (n < 1 || n > core.DWG1.NLS) return 0;
    // A pick that went to an arc's centre says nothing about the piece.
    const int16_t kind = core.DWG1.entities[n].kind;
    if (smart && core.snapfeature == 3 && (kind == 2 || kind == -2)) return 0;
    // An entity in a block is refused and the user picks again. cancelflag was zero before the
    // message, so clearing it afterwards keeps the message from ending the command.
    if (core.DWG1.entities[n].block != 0) {
        blockrefusal(core.DWG1.entities[n].block);
        core.cancelflag = 0;
        return 0;
    }
    cad.trimentnum = n;
    cad.trimentkind = core.DWG1.entities[n].kind;
    return 1;
}

// A point input of Trim: false when cancelled.
bool trimpoint(int16_t item, const char* english, vector2& p) {
    // On cancel p keeps its old value, since it is assigned after the test.
    uis.strreg2 = msg(33, item, english);
    gpoint(1);
    if (core.cancelflag != 0) return false;
    p = core.penpos;
    return true;
}

// The radius is measured from centre to start point, so the start must lie on the arc.
float trimradiusof(const entityrecord& e) { return distanceof(e.x1 - e.xc, e.y1 - e.yc); }

}  // namespace

// ---------------------------------------------------------------- chop

void testsamepoint(float& x1, float& y1, float& x2, float& y2) {
    // The result comes back in registers: the distance in lengthreg and 1 or 0 in answerflag. The
    // inputs are not changed, although they are passed by non-const reference.
    float d = 0;
    calcdist(x2 - x1, y2 - y1, d);
    core.lengthreg = d;
    core.answerflag = d < 1000 * core.tolerance ? 1 : 0;
}

// Needs trimentnum and trimpointa set. trimdistance is shared with setsecondtrimangle, so the
// caller must compare it with the radius before the second point is measured.
void setfirsttrimangle() {
    const entityrecord& e = trimmed();
    cad.trimstartangle = static_cast<float>(trimangleof(e.x1 - e.xc, e.y1 - e.yc));
    cad.trimanglea = static_cast<float>(trimangleof(cad.trimpointa.x - e.xc, cad.trimpointa.y - e.yc));
    cad.trimdistance = distanceof(cad.trimpointa.x - e.xc, cad.trimpointa.y - e.yc);
}

void setsecondtrimangle() {
    const entityrecord& e = trimmed();
    cad.trimangleb = static_cast<float>(trimangleof(cad.trimpointb.x - e.xc, cad.trimpointb.y - e.yc));
    cad.trimdistance = distanceof(cad.trimpointb.x - e.xc, cad.trimpointb.y - e.yc);
}

// Success is reported as statusflag 0. An infinite line is refused here, whereas chopline accepts
// one; trimtwopoints calls chopline directly for that reason.
void chopentity(int16_t fullcircleflag) {
    core.statusflag = 0;
    if (cad.trimentnum < 1 || cad.trimentnum > core.DWG1.NLS) {
        core.statusflag = 1;
        return;
    }
    cad.trimentkind = trimmed().kind;
    switch (cad.trimentkind) {
        case 0: trimsay(59, "Points illegal", 7); core.statusflag = 1; break;
        case -1: trimsay(60, "Infinite line.  Cannot trim", 7); core.statusflag = 1; break;
        case 1: chopline(); break;
        case 2:
        case -2: choparc(fullcircleflag); break;
        default: break;
    }
}

void chopline() {
    core.statusflag = 0;
    entityrecord& e = trimmed();
    // The sense is reversed for an infinite line: the part between the points is kept as a finite
    // line and the rest goes.
    if (e.kind == -1) {
        trimsay(63, "Infinite line. Chop ends", 5);
        keepbetweentrimpoints(1);
        return;
    }
    const double abx = cad.trimpointb.x - cad.trimpointa.x, aby = cad.trimpointb.y - cad.trimpointa.y;
    const double ab = std::hypot(abx, aby);
    if (ab < core.tolerance) {
        trimsay(62, "Trim points identical", 7);
        core.statusflag = 1;
        return;
    }
    // A is the end nearer the start when A->B runs the line's way.
    const double lx = e.x2 - e.x1, ly = e.y2 - e.y1, len = std::hypot(lx, ly);
    // The sign of dot tells whether A to B runs with the line or against it. The length test comes
    // first so that acos never divides by zero, and min holds a rounded ratio such as 1.0000001 at
    // 1, where acos is still defined. Directions one radian or more apart are refused.
    const double dot = abx * lx + aby * ly;
    if (len < core.tolerance || std::acos(std::min(1.0, std::fabs(dot) / (ab * len))) >= 1) {
        trimsay(64, "both points not on line", 5);
        core.statusflag = 1;
        return;
    }
    // cutpiece expects A nearer the start. On a line from (0,0) to (10,0), A=(7,0) and B=(3,0)
    // give dot = -40, so they change places.
    if (dot < 0) std::swap(cad.trimpointa, cad.trimpointb);
    cutpiece();
}

void choparc(int16_t fullcircleflag) {
    core.statusflag = 0;
    const entityrecord& e = trimmed();
    // A circle has no ends to order the points by, so a third point tells which of the two pieces
    // goes.
    if (trimisfullcircle(e)) {
        vector2 r = cad.trimreference;
        // With flag 1 the caller has already put that point in trimreference. Otherwise it is
        // asked for, and a cancel returns with statusflag still 0, so the caller must look at
        // cancelflag as well.
        if (fullcircleflag != 1) {
            trimsay(61, "Indicate segment to ERASE", 5);
            uis.strreg2 = msg(33, 61, "Indicate segment to ERASE");
            gpoint(2);
            if (core.cancelflag != 0) return;
            r = core.penpos;
        }
        // a and b are how far the reference lies counterclockwise past A and past B. With A at 0,
        // B at 90 and the reference at 45 degrees, a is 45 and b is 315. As b > a, the reference
        // lies on the counterclockwise way from A to B, so the clockwise way, kind -2, is kept:
        // the other 270 degrees.
        const double phi = trimangleof(r.x - e.xc, r.y - e.yc);
        const double a = positive(phi - trimangleof(cad.trimpointa.x - e.xc, cad.trimpointa.y - e.yc));
        const double b = positive(phi - trimangleof(cad.trimpointb.x - e.xc, cad.trimpointb.y - e.yc));
        cad.trimentkind = b > a ? -2 : 2;
        keepbetweentrimpoints(cad.trimentkind);
        return;
    }
    if (distanceof(cad.trimpointb.x - cad.trimpointa.x, cad.trimpointb.y - cad.trimpointa.y) < 10 * core.tolerance) {
        trimsay(62, "Trim points identical", 5);
        core.statusflag = 1;
        return;
    }
    // Offsets are counted counterclockwise from the arc's start, so kind 2 meets the smaller one
    // first and kind -2 the larger. On a clockwise arc starting at 90 degrees, points at 60 and 30
    // have offsets 330 and 300, and 60 comes first.
    const double sigma = trimangleof(e.x1 - e.xc, e.y1 - e.yc);
    const double oa = positive(trimangleof(cad.trimpointa.x - e.xc, cad.trimpointa.y - e.yc) - sigma);
    const double ob = positive(trimangleof(cad.trimpointb.x - e.xc, cad.trimpointb.y - e.yc) - sigma);
    const double sign = e.kind == 2 ? 1 : -1;
    // A point at the start has offset 0, which on a clockwise arc would read as the last one met.
    // It is therefore settled by itself: A at the start comes first, and B at the start forces the
    // swap.
    bool afirst = oa < core.tolerance;
    if (!afirst) afirst = ob >= core.tolerance && (ob - oa > 0 ? 1.0 : -1.0) == sign;
    if (!afirst) std::swap(cad.trimpointa, cad.trimpointb);
    cutpiece();
}

// ---------------------------------------------------------------- Trim

void trimtwopoints() {
    // A point off the entity is asked for again by itself, a failed chop asks for both points
    // again, and a cancel at any prompt ends the command.
    for (;;) {
        cad.trimatstart = cad.trimatend = 0;
        setaperture();
        const int picked = pickentity(false);
        if (picked < 0) break;
        if (picked == 0) continue;
        const entityrecord& e = trimmed();
        bool cancelled = false;
        if (e.kind == 2 || e.kind == -2) {
            for (;;) {
                if (!trimpoint(54, "Arc trim", cad.trimpointa)) { cancelled = true; break; }
                setfirsttrimangle();
                // The point counts as on the arc when its distance from the centre matches the
                // radius within gaptolerance.
                if (std::fabs(cad.trimdistance - trimradiusof(trimmed())) > core.gaptolerance) {
                    trimsay(55, "First trim point not on arc", 5);
                    continue;
                }
                for (;;) {
                    if (!trimpoint(56, "Second arc trim", cad.trimpointb)) { cancelled = true; break; }
                    setsecondtrimangle();
                    if (std::fabs(cad.trimdistance - trimradiusof(trimmed())) <= core.gaptolerance) break;
                    trimsay(57, "Second trim point not on arc", 5);
                }
                if (cancelled) break;
                choparc(0);
                // choparc can ask for a third point on a full circle. A cancel there leaves
                // statusflag 0, so without this test it would pass for a finished trim and be
                // saved for undo.
                if (core.cancelflag != 0) { cancelled = true; break; }
                if (core.statusflag == 0) break;
                core.statusflag = 0;
            }
        } else if (e.kind != 1 && e.kind != -1) {
            trimsay(49, "Line expected", 5);
            continue;
        } else if (e.kind == 1 && distanceof(e.x2 - e.x1, e.y2 - e.y1) < core.tolerance) {
            trimsay(50, "Zero length line", 5);
            continue;
        } else {
            for (;;) {
                if (!trimpoint(51, "First trim", cad.trimpointa)) { cancelled = true; break; }
                if (!trimonline(cad.trimpointa)) {
                    trimsay(52, "Point not on line", 5);
                    continue;
                }
                for (;;) {
                    if (!trimpoint(53, "Second trim", cad.trimpointb)) { cancelled = true; break; }
                    if (trimonline(cad.trimpointb)) break;
                    trimsay(52, "Point not on line", 5);
                }
                if (cancelled) break;
                chopline();
                if (core.statusflag == 0) break;
                core.statusflag = 0;
            }
        }
        if (cancelled) break;
        // Saved after the change, once per trimmed entity; a cancelled cycle leaves the loop
        // before this.
        saveundo();
    }
    core.cancelflag = 0;
    core.statusflag = 0;
}

// ---------------------------------------------------------------- Smart Trim

namespace {

// Entries count from 1, which leaves index 0 free to mean "none" in trimchosen. Points beyond the
// capacity are dropped. Each key carries the index of its point.
void addtrimpoint(vector2 p, float key = 0) {
    if (cad.trimpointcount >= cad.trimcapacity) return;
    ++cad.trimpointcount;
    cad.trimpoints[cad.trimpointcount] = p;
    cad.trimkeys[cad.trimpointcount] = {key, cad.trimpointcount};
}

// An arc gets the box of its whole circle, which may be too large but never too small, so a
// rejection by box loses no crossing. For an infinite line the result has no meaning, and
// boxesapart does not use it.
void entitybox(const entityrecord& e, float box[4]) {
    if (e.kind == 2 || e.kind == -2) {
        const float r = trimradiusof(e);
        box[0] = e.xc - r, box[1] = e.yc - r, box[2] = e.xc + r, box[3] = e.yc + r;
    } else {
        box[0] = std::min(e.x1, e.x2), box[1] = std::min(e.y1, e.y2);
        box[2] = std::max(e.x1, e.x2), box[3] = std::max(e.y1, e.y2);
    }
}

// Base point and unit direction of a line or infinite line.
void lineof(const entityrecord& e, double& px, double& py, double& dx, double& dy) {
    px = e.x1, py = e.y1;
    dx = e.kind == -1 ? e.x2 : e.x2 - e.x1;
    dy = e.kind == -1 ? e.y2 : e.y2 - e.y1;
    const double l = std::hypot(dx, dy);
    // A line of zero length keeps the direction (0,0); crossings then finds a zero denominator and
    // reports no crossing with another line.
    if (l > 0) dx /= l, dy /= l;
}

// Both crossings of the carriers of n and the trimmed entity; false when they miss.
bool crossings(const entityrecord& a, const entityrecord& b, vector2 out[2], int& count) {
    // Works on unbounded lines and whole circles, so the points found may lie off the entities
    // themselves; smartcycle passes each one through within for both.
    count = 0;
    const bool arca = a.kind == 2 || a.kind == -2, arcb = b.kind == 2 || b.kind == -2;
    if (!arca && !arcb) {
        double px, py, dx, dy, qx, qy, ex, ey;
        lineof(a, px, py, dx, dy);
        lineof(b, qx, qy, ex, ey);
        // With unit directions this is the sine of the angle between the lines, so parallel and
        // coinciding lines both end here without a crossing.
        const double den = dx * ey - dy * ex;
        if (std::fabs(den) < 1e-9) return false;
        const double t = ((qx - px) * ey - (qy - py) * ex) / den;
        out[count++] = {static_cast<float>(px + t * dx), static_cast<float>(py + t * dy)};
        return true;
    }
    if (arca != arcb) {
        const entityrecord& c = arca ? a : b;
        const entityrecord& l = arca ? b : a;
        double px, py, dx, dy;
        lineof(l, px, py, dx, dy);
        const double r = trimradiusof(c);
        // t0 leads to the foot of the perpendicular from the centre, and h is half the chord. With
        // radius 5 and the foot 3 away, h2 = 25 - 9 = 16, so the crossings lie 4 to each side.
        const double t0 = (c.xc - px) * dx + (c.yc - py) * dy;
        const double fx = px + t0 * dx - c.xc, fy = py + t0 * dy - c.yc;
        const double h2 = r * r - (fx * fx + fy * fy);
        // A slightly negative h2 is taken as a tangent: the root is held at 0 and a single point
        // results.
        if (h2 < -core.tolerance) return false;
        const double h = std::sqrt(std::max(0.0, h2));
        out[count++] = {static_cast<float>(c.xc + fx + h * dx), static_cast<float>(c.yc + fy + h * dy)};
        if (h > core.tolerance) out[count++] = {static_cast<float>(c.xc + fx - h * dx), static_cast<float>(c.yc + fy - h * dy)};
        return true;
    }
    const double r1 = trimradiusof(a), r2 = trimradiusof(b);
    const double ux = b.xc - a.xc, uy = b.yc - a.yc, d = std::hypot(ux, uy);
    // Circles that share a centre, lie too far apart or lie one inside the other have no crossing.
    // The first test also protects the divisions by d.
    if (d < core.tolerance || d > r1 + r2 + core.tolerance || d < std::fabs(r1 - r2) - core.tolerance) return false;
    // The distance from a's centre to the common chord. Radii of 5 and 5 with centres 6 apart give
    // along = 36 / 12 = 3 and h = 4.
    const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const double mx = a.xc + along * ux / d, my = a.yc + along * uy / d;
    out[count++] = {static_cast<float>(mx - h * uy / d), static_cast<float>(my + h * ux / d)};
    if (h > core.tolerance) out[count++] = {static_cast<float>(mx + h * uy / d), static_cast<float>(my - h * ux / d)};
    return true;
}

// projectpoint takes its input from pairentity1 and penpos and answers in statusflag. pairentity1
// is restored and statusflag cleared, but penpos stays overwritten, so a caller that still needs
// the pick must hold its own copy.
bool within(int16_t n, vector2 p) {
    const int16_t keep = core.pairentity1;
    core.pairentity1 = n;
    core.penpos = p;
    projectpoint();
    core.pairentity1 = keep;
    const bool inside = core.statusflag == 0;
    core.statusflag = 0;
    return inside;
}

// Chooses among the keys beyond `tolerance` on one side; `after` the positive side.
void choose(bool after, int16_t mode) {
    cad.trimchosen = 0;
    cad.trimbestkey = 0;
    const float tol = core.tolerance, tie = 10 * core.tolerance;
    for (int i = 1; i <= cad.trimpointcount; ++i) {
        const float k = cad.trimkeys[i].first;
        // Keys within the tolerance of 0 belong to neither side, since they lie at the pick
        // itself.
        if (after ? !(k > tol) : !(k < -tol)) continue;
        bool take = cad.trimchosen == 0;
        if (!take) {
            const float best = cad.trimbestkey;
            // Keys 2, 5, -1 and -4 give 2 as nearest after and 5 as farthest, -1 as nearest before
            // and -4 as farthest. Within the tie margin the later entry wins, so a crossing found
            // at an end point replaces that end.
            const bool nearer = after == (mode == 0);  // a smaller key replaces
            take = nearer ? k < best + tie : k > best - tie;
        }
        if (take) {
            cad.trimchosen = cad.trimkeys[i].second;
            cad.trimbestkey = k;
        }
    }
    if (cad.trimchosen != 0) core.penpos = cad.trimpoints[cad.trimchosen];
}

}  // namespace

// Reads trimkeys and leaves the result in trimchosen, trimbestkey and penpos; penpos is unchanged
// when nothing qualifies.
void nearestafter(int16_t mode) { choose(true, mode); }
void nearestbefore(int16_t mode) { choose(false, mode); }

// A quick rejection: 1 means the boxes are surely apart, 0 means the crossing must be computed.
// trimbox has to be filled first, and the added margin keeps entities that just touch.
void boxesapart() {
    core.answerflag = 0;
    if (core.NL < 1 || core.NL > core.DWG1.NLS) return;
    const entityrecord& e = core.DWG1.entities[core.NL];
    if (e.kind == -1 || trimmed().kind == -1) return;
    float box[4];
    entitybox(e, box);
    const float w = 2 * 100 * core.tolerance;
    if (box[2] + w < cad.trimbox[0] || cad.trimbox[2] + w < box[0] || box[3] + w < cad.trimbox[1] ||
        cad.trimbox[3] + w < box[1])
        core.answerflag = 1;
}

namespace {

// One Smart Trim cycle on the picked entity, the pick at p.
void smartcycle(vector2 p) {
    if (cad.trimcapacity == 0) cad.trimcapacity = 1000;
    cad.trimpoints.assign(static_cast<std::size_t>(cad.trimcapacity) + 1, vector2{});
    cad.trimkeys.assign(static_cast<std::size_t>(cad.trimcapacity) + 1, {0.0f, int16_t{0}});
    cad.trimpointcount = 0;
    // A copy, because the keys and cases below must go by the entity as it was picked while the
    // chop rewrites the record.
    const entityrecord e = trimmed();
    const bool arc = e.kind == 2 || e.kind == -2;
    const bool full = arc && trimisfullcircle(e);
    int16_t atend = 0;
    // The ends go in first and so get indexes 1 and 2, which lets atend serve directly as an index
    // into trimkeys. A full circle is left out, as its coinciding ends bound nothing.
    if (e.kind == 1 || (arc && !full)) {
        addtrimpoint({e.x1, e.y1});
        addtrimpoint({e.x2, e.y2});
        if (distanceof(p.x - e.x1, p.y - e.y1) < core.tolerance) atend = 1;
        if (distanceof(p.x - e.x2, p.y - e.y2) < core.tolerance) atend = 2;
    }
    entitybox(e, cad.trimbox);
    for (int16_t n = 1; n <= core.DWG1.NLS; ++n) {
        if (n == cad.trimentnum) continue;
        const entityrecord& o = core.DWG1.entities[n];
        if (o.kind != 1 && o.kind != -1 && o.kind != 2 && o.kind != -2) continue;
        if (e.kind != -1) {
            core.NL = n;
            boxesapart();
            if (core.answerflag != 0) continue;
        }
        vector2 found[2];
        int count = 0;
        if (!crossings(o, e, found, count)) continue;
        for (int k = 0; k < count; ++k)
            if (within(n, found[k]) && within(cad.trimentnum, found[k])) addtrimpoint(found[k]);
    }
    // Keys: signed distance along a line, angle from the pick about an arc's centre.
    double psi = 0;
    const bool clockwise = e.kind == -2;
    if (arc) {
        double sa = trimangleof(e.x1 - e.xc, e.y1 - e.yc), ea = trimangleof(e.x2 - e.xc, e.y2 - e.yc);
        // From here on sa to ea runs counterclockwise for either kind.
        if (clockwise) std::swap(sa, ea);
        psi = trimangleof(p.x - e.xc, p.y - e.yc);
        // The angles are unwound so that the arc does not jump at 180 degrees. For an arc from 170
        // to -170 with the pick at 175, psi becomes -185 and sa becomes -190. The start is then
        // taken as -190 and gets key -5, the end at -170 gets key 15.
        if (psi > ea) psi -= twopi;
        if (sa > ea - core.tolerance) sa -= twopi;
        if (sa > twopi) sa -= twopi;
        for (int i = 1; i <= cad.trimpointcount; ++i) {
            const vector2 q = cad.trimpoints[i];
            double th = trimangleof(q.x - e.xc, q.y - e.yc);
            if (th < sa) th += twopi;
            if (th - sa + core.tolerance > twopi) th -= twopi;
            cad.trimkeys[i].first = static_cast<float>(th - psi);
        }
        if (full) {
            // The count is fixed beforehand because addtrimpoint raises it inside the loop. Each
            // point gets a second key one turn away, so it can be met from both sides: crossings
            // at 30 and 100 degrees also count as -330 and -260, and the piece around the pick
            // runs from the one at 100 to the one at 30.
            const int16_t first = cad.trimpointcount;
            for (int i = 1; i <= first; ++i) {
                const float k = cad.trimkeys[i].first;
                addtrimpoint(cad.trimpoints[i], static_cast<float>(k < 0 ? k + twopi : k - twopi));
            }
        }
    } else {
        double px, py, dx, dy;
        lineof(e, px, py, dx, dy);
        for (int i = 1; i <= cad.trimpointcount; ++i) {
            const vector2 q = cad.trimpoints[i];
            // Negative towards the start and positive towards the end. A pick at 4 on a line from
            // 0 to 10 gives the ends keys -4 and 6.
            cad.trimkeys[i].first = static_cast<float>((q.x - p.x) * dx + (q.y - p.y) * dy);
        }
    }
    auto pick = [&](bool after, int16_t mode, vector2& out, float& key) {
        choose(after, mode);
        if (cad.trimchosen == 0) return false;
        out = cad.trimpoints[cad.trimchosen];
        key = cad.trimbestkey;
        return true;
    };
    vector2 a, b;
    float ka = 0, kb = 0;
    if (e.kind == 1 || (arc && !full)) {
        bool hasa = pick(false, 0, a, ka), hasb = pick(true, 0, b, kb);
        // A pick on an end has no key on the outer side, since the end's own key is about 0. The
        // pick itself then serves as that bound.
        if (!hasa && atend != 0) a = p, ka = cad.trimkeys[atend].first, hasa = true;
        if (!hasb && atend != 0) b = p, kb = cad.trimkeys[atend].first, hasb = true;
        if (!hasa || !hasb) return;
        if (clockwise) std::swap(a, b);
        cad.trimpointa = a;
        cad.trimpointb = b;
        if (arc) setfirsttrimangle(), setsecondtrimangle();
        chopentity(0);
        if (core.statusflag == 0) saveundo();
        core.statusflag = 0;
    } else if (full) {
        const bool hasa = pick(false, 0, a, ka), hasb = pick(true, 0, b, kb);
        if (!hasa || !hasb) return;
        if (clockwise) std::swap(a, b);
        cad.trimpointa = a;
        cad.trimpointb = b;
        // The pick lies on the piece to remove, so choparc can use it and need not ask.
        cad.trimreference = p;
        chopentity(1);
        if (core.statusflag == 0) saveundo();
        core.statusflag = 0;
    } else if (e.kind == -1) {
        const bool hasa = pick(false, 0, a, ka), hasb = pick(true, 0, b, kb);
        // When all crossings lie on one side, the farthest of them becomes the other bound. Keys
        // 2, 5 and 9 keep the stretch from 2 to 9.
        if (hasa && !hasb) pick(false, 1, b, kb);
        else if (!hasa && hasb) pick(true, 1, a, ka);
        else if (!hasa) return;
        // One crossing alone bounds no piece.
        if (distanceof(b.x - a.x, b.y - a.y) < core.tolerance) return;
        unplot(cad.trimentnum);
        entityrecord& t = trimmed();
        // Kind and coordinates must change together, because x2, y2 turn from a direction into an
        // end point.
        t.kind = 1;
        t.x1 = a.x, t.y1 = a.y, t.x2 = b.x, t.y2 = b.y;
        t.geomvalid = 0;
        replot(cad.trimentnum);
        saveundo();
    }
}

}  // namespace

void smarttrim() {
    for (;;) {
        cad.trimrunning = 1;
        cad.trimatstart = cad.trimatend = 0;
        setaperture();
        const int picked = pickentity(true);
        if (picked < 0) break;
        if (picked == 0) continue;
        // penpos is passed by value, which matters because within and choose overwrite it during
        // the cycle.
        smartcycle(core.penpos);
    }
    cad.trimrunning = 0;
    cad.trimpoints.clear();
    cad.trimkeys.clear();
    cad.trimpointcount = 0;
}

void trimmenu() {
    if (core.pendingitem == 1) trimtwopoints();
    else smarttrim();
}

}  // namespace cnc
