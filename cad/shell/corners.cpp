// The Corners command: the corner between two picked lines finished as a fillet, a chamfer, an
// arc chamfer, an outside sharp corner, an outside loop or a relief notch; and the two-line
// fillet that Fillet-Blend shares.
#include <cmath>

#include "cad/shell/construct.h"
#include "cad/shell/constructgeometry.h"
#include "core/addentity.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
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

// Draws at p by moving the pen there for the forced plot, then puts the pen back so that a
// construction in progress keeps its start point.
void markpoint(vector2 p) {
    const vector2 kept = core.penpos;
    core.penpos = p;
    forceplot();
    core.penpos = kept;
}

void redraw(int16_t n) {
    core.indexreg = n;
    replotentity();
}

// Looks for a mark first, so erasemarked runs only when there is something to erase. quieterase is
// 1 during the erase and ends at 0, whatever it was before.
void removemarked() {
    bool any = false;
    for (int i = 1; i <= core.DWG1.NLS; ++i) any = any || core.DWG1.entities[i].erasemark != 0;
    if (!any) return;
    core.quieterase = 1;
    erasemarked();
    core.quieterase = 0;
}

// Swaps the ends without moving the entity. For an arc the sign of kind is its direction, so it
// must flip too, or the swapped ends would describe the other part of the circle.
void reverseinplace(entityrecord& e) {
    std::swap(e.x1, e.x2);
    std::swap(e.y1, e.y2);
    if (e.kind == 2 || e.kind == -2) e.kind = static_cast<int16_t>(-e.kind);
    e.geomvalid = 0;
}

// Picks: 0 both lines, 1 back to the menu, 2 cancelled.
int picklines(vector2& pick1, vector2& pick2) {
    uis.strreg2 = "Select First line";
    core.pickfilter = 1;
    gpoint(3);
    if (core.cancelflag != 0) return 2;
    // Kind -1 is an infinite line, which has no end to cut back or extend. It gives the message
    // and returns 1, and the second pick refuses such lines through its last argument.
    if (!entityinuse(core.pickedentity) || core.DWG1.entities[core.pickedentity].kind == -1) {
        core.qntext = "Not infinite line";
        qn(7);
        core.statusflag = 1;
        return 1;
    }
    core.pairentity1 = core.pickedentity;
    pick1 = core.penpos;
    if (!picksecond("Select Second line", 1, true)) return 2;
    pick2 = core.pairpick2;
    return 0;
}

// Start on the kept side, end at the corner side of x.
void orient(int16_t n, gvec x, gvec pick) {
    // Afterwards x1, y1 is the end that stays and x2, y2 the end at the corner, which cornersteps
    // then moves. A start within 0.1 of the crossing settles it at once.
    entityrecord& e = core.DWG1.entities[n];
    const gvec s{e.x1, e.y1}, en{e.x2, e.y2};
    if (length(s - x) < 0.1) {
        reverseinplace(e);
        return;
    }
    gvec u = en - s;
    const double l = length(u);
    if (l <= 0) return;
    u = (1 / l) * u;
    // Signed distance from the crossing, measured along the line from start towards end.
    auto along = [&](gvec p) { return (p.x - x.x) * u.x + (p.y - x.y) * u.y; };
    const double ps = along(s), pe = along(en), pp = along(pick);
    if (std::fabs(pe) < 0.1) return;
    bool reverse;
    // With both ends on one side of the crossing, the nearer one becomes the corner end: start at
    // 2 and end at 10 are swapped. With the crossing between them the pick decides: start at -4,
    // end at 6 and a pick at 3 also swap, so the side reaching to 6 is kept.
    if (ps * pe > 0)
        reverse = std::fabs(ps) < std::fabs(pe);
    else
        reverse = pp * pe > 0;
    if (reverse) reverseinplace(e);
}

// Steps of the corner kinds 2 to 6 on the picked pair.
void cornersteps(double d1, double d2, vector2 pick1, vector2 pick2) {
    intersectlines();
    if (core.statusflag != 0) return;
    const gvec x = tovec(core.thirdpoint);
    markpoint(core.thirdpoint);
    markpoint(pick1);
    markpoint(pick2);
    // Kind 6 adds two lines, the others one entity. Room is checked before either line is turned
    // or cut, so a full table leaves both as they were.
    const int needed = cad.cornerkind == 6 ? 2 : 1;
    if (!roomfor(needed)) return;
    orient(core.pairentity1, x, tovec(pick1));
    orient(core.pairentity2, x, tovec(pick2));

    gvec u[2], p[2];
    const int16_t lines[2] = {core.pairentity1, core.pairentity2};
    const double dist[2] = {d1, d2};
    for (int k = 0; k < 2; ++k) {
        entityrecord& e = core.DWG1.entities[lines[k]];
        u[k] = x - gvec{e.x1, e.y1};
        const double l = length(u[k]);
        if (l > 0) u[k] = (1 / l) * u[k];
        // u points from the kept end to the corner, so a negative distance stops short of it and a
        // positive one runs past. With a distance of 10, kinds 2, 3 and 6 end 10 before the
        // corner, kind 4 ends 10 beyond it and kind 5 ends 5 beyond.
        double along = -dist[k];
        if (cad.cornerkind == 4) along = dist[k];
        if (cad.cornerkind == 5) along = dist[k] / 2;
        p[k] = x + along * u[k];
        e.x2 = static_cast<float>(p[k].x);
        e.y2 = static_cast<float>(p[k].y);
        e.geomvalid = 0;
        // A line cut down to almost nothing is only marked here. It is still needed for its layer,
        // and removemarked takes it out at the end.
        if (distanceof(e.x2 - e.x1, e.y2 - e.y1) < 100 * core.tolerance)
            e.erasemark = 1;
        else
            redraw(lines[k]);
    }
    // addentity takes its start from penpos and the offset to the other end from preg, so preg
    // holds a difference and not a point.
    core.penpos = tofloat(p[0]);
    core.preg = tofloat(p[1] - p[0]);
    const double a1 = angleof(u[0]), a2 = angleof(u[1]);
    // The turn from the first line's direction to the second's, both pointing into the corner,
    // folded to the shorter way round. Directions of 0 and 90 degrees give d = 90, a
    // counterclockwise turn and h = 45.
    const double d = foldangle(a2 - a1, -M_PI, 2 * M_PI);
    const int16_t turn = d > 0 ? 1 : -1;
    const double h = d / 2;
    const std::string layer = core.DWG1.entities[core.pairentity1].layer;
    core.newlayer = layer;
    switch (cad.cornerkind) {
    case 2:
    case 4:
        core.ic = 1;
        addentity();
        break;
    case 3:
        // The arc is centred on the corner itself, so its radius is the corner distance. That
        // needs equal distances on both lines, which cornercommand ensures by copying the first
        // into the second.
        setresult(p[0], p[1], x, turn);
        core.ic = turn;
        addarc();
        break;
    case 5: {
        // At h near 90 degrees the two directions are opposite and the cosine below goes to zero,
        // which would send the centre off without limit.
        if (std::fabs(std::fabs(h) - M_PI / 2) < 100 * core.tolerance) {
            core.qntext = "lines parallel";
            qn(7);
            core.statusflag = 1;
            return;
        }
        // r is the distance from the corner to the centre along the bisector, not the arc's
        // radius. For d1 = 10 and a 90 degree turn r is 7.07: with the corner at 0,0 the centre is
        // 5,5, the ends are 5,0 and 0,5, and a loop of radius 5 runs through 270 degrees, tangent
        // to both lines.
        const double r = d1 / (2 * std::cos(h));
        const gvec c = x + polar(r, a1 + h);
        setresult(p[0], p[1], c, turn);
        core.ic = turn;
        addarc();
        break;
    }
    case 6: {
        // q completes the parallelogram of the corner and the two cut ends. With the corner at
        // 0,0, directions 1,0 and 0,1 and distances 4 and 3, the ends are -4,0 and 0,-3 and q is
        // -4,-3.
        const gvec q = p[0] - d2 * u[1];
        core.preg = tofloat(q - p[0]);
        core.ic = 1;
        addentity();
        if (core.statusflag != 0) return;
        // The first side is redrawn before the second is added, because NLS is used as the number
        // of the newest entity.
        redraw(core.DWG1.NLS);
        core.penpos = tofloat(q);
        core.preg = tofloat(p[1] - q);
        core.ic = 1;
        addentity();
        break;
    }
    default:
        return;
    }
    // After a failed add the marked lines are still in the table; cornercommand calls removemarked
    // at the end of the pass.
    if (core.statusflag != 0) return;
    redraw(core.DWG1.NLS);
    removemarked();
}

}  // namespace

// Works in a frame with the crossing as origin and the first line along the x axis. The fillet is
// built in the upper right sector, mirrored into the sector that was picked and turned back. Needs
// pairentity1/2, pairpick1/2 and blendradius; a missing crossing leaves statusflag set and no
// result.
void filletlines() {
    core.statusflag = 0;
    intersectlines();
    if (core.statusflag != 0) return;
    const gvec x = tovec(core.thirdpoint);
    setlinepair();
    const gvec s{core.DWG1.entities[core.pairentity1].x1, core.DWG1.entities[core.pairentity1].y1};
    const double a1 = core.anglepair[0], a2 = core.anglepair[1];
    // Distance of the crossing from the first line's start, measured along that line; back adds it
    // again before turning the result into drawing coordinates.
    const double x0 = rotated(x - s, -a1).x;
    double beta = foldangle(a2 - a1, 0, M_PI);
    if (beta >= M_PI - core.tolerance) beta = 0;
    const double h = beta / 2;
    // Seen from the crossing, the first pick lies near 0 or near 180 degrees, which tells the side
    // of the first line. The sign of q2 tells on which side of that line the second pick lies.
    const double q1 = foldangle(angleof(rotated(tovec(core.pairpick1) - x, -a1)), -M_PI, 2 * M_PI);
    const double q2 = foldangle(angleof(rotated(tovec(core.pairpick2) - x, -a1)), -M_PI, 2 * M_PI);
    const bool onfirst = std::fabs(q1) <= 0.01;
    // Half the angle of the picked sector. Opposite sectors are equal and neighbours add up to 180
    // degrees, so lines at 60 degrees give 30 or 60.
    const double hh = onfirst == (q2 > 0) ? h : M_PI / 2 - h;
    const double r = cad.blendradius;
    // Distance from the crossing to each tangent point. Radius 5 in a right angle gives t = 5,
    // tangent points 5,0 and 0,5 and centre 5,5, joined clockwise.
    const double t = r / std::tan(hh);
    gvec t1{t, 0}, c{t, r}, t2 = polar(t, 2 * hh);
    int16_t dir = -1;
    auto flipx = [](gvec& v) { v.x = -v.x; };
    auto flipy = [](gvec& v) { v.y = -v.y; };
    // One mirroring reverses the sense of the arc, so dir becomes 1. Mirroring in both axes is a
    // half turn and keeps -1.
    if (onfirst && q2 <= 0) {
        flipy(t1), flipy(c), flipy(t2);
        dir = 1;
    } else if (!onfirst && q2 > 0) {
        flipx(t1), flipx(c), flipx(t2);
        dir = 1;
    } else if (!onfirst) {
        flipx(t1), flipx(c), flipx(t2);
        flipy(t1), flipy(c), flipy(t2);
    }
    auto back = [&](gvec v) { return s + rotated(v + gvec{x0, 0}, a1); };
    setresult(back(t1), back(t2), back(c), dir);
}

void trimfilletlines() {
    // The arc is stored only after this routine, so its values and direction are kept here and put
    // back at the end, whatever the redraws and the erasing load into the same registers.
    const float k1 = core.entx1, k2 = core.enty1, k3 = core.entx2, k4 = core.enty2, k5 = core.entxc, k6 = core.entyc;
    const int16_t keptdir = cad.constructdirection;
    const gvec tp[2] = {{core.entx1, core.enty1}, {core.entx2, core.enty2}};
    const gvec c{core.entxc, core.entyc};
    const int16_t lines[2] = {core.pairentity1, core.pairentity2};
    bool marked = false;
    for (int k = 0; k < 2; ++k) {
        entityrecord& e = core.DWG1.entities[lines[k]];
        if (e.kind != 1) continue;
        const double side = k == 0 ? -1 : 1;
        // Direction of the line leaving the fillet at its tangent point: against the arc's travel
        // at its start, along it at its end.
        const double theta = angleof(tp[k] - c) + side * keptdir * M_PI / 2;
        const double alpha = std::atan2(e.y2 - e.y1, e.x2 - e.x1);
        // Compared as directions: a difference a hair below zero is no reversal.
        if (std::fabs(foldangle(theta - alpha, -M_PI, 2 * M_PI)) > M_PI / 60) {
            // More than 3 degrees off means the line runs towards the fillet, so its start is the
            // end to keep. It is copied to x2, y2 before the tangent point overwrites x1, y1.
            e.x2 = e.x1;
            e.y2 = e.y1;
        }
        e.x1 = static_cast<float>(tp[k].x);
        e.y1 = static_cast<float>(tp[k].y);
        e.geomvalid = 0;
        redraw(lines[k]);
        core.penpos = {e.x1, e.y1};
        if (distanceof(e.x2 - e.x1, e.y2 - e.y1) < 100 * core.tolerance) {
            e.erasemark = 1;
            marked = true;
            if (k == 0 || core.quieterase == 0) {
                core.qntext = k == 0 ? "Trim line #1 is now zero length" : "Trim line #2 is now zero length";
                qn(5);
            }
        }
    }
    if (marked) removemarked();
    core.entx1 = k1, core.enty1 = k2, core.entx2 = k3, core.enty2 = k4, core.entxc = k5, core.entyc = k6;
    cad.constructdirection = keptdir;
}

// The outer loop asks for the corner kind, and the inner one repeats that kind on pair after pair
// until a break leads back to the menu or a cancel ends the command.
void cornercommand() {
    float second = 0;
    for (;;) {
        bool asked = false;
        if (core.cancelflag != 0) return;
        core.tolerance = core.savedtolerance;
        if (cad.cornerkind == 0) cad.cornerkind = 1;
        uis.defaultanswer = cad.cornerkind;
        core.qntext = "Corners%Fillet/Chamfer/Arc Chamfer/Outside Sharp/Outside Loop/Notch Corner/";
        qn(9);
        if (core.cancelflag != 0) return;
        cad.cornerkind = uis.choicereg;
        for (bool pass = true; pass;) {
            auto firstdefault = [] { return cad.cornerdistance > core.tolerance ? cad.cornerdistance : cad.blendradius; };
            if (cad.cornerkind == 1) {
                bool ok = false;
                for (;;) {
                    // The last radius is offered, or the corner distance when no usable radius has
                    // been set; firstdefault does the reverse for the other kinds.
                    core.realreg = cad.blendradius > core.tolerance ? cad.blendradius : cad.cornerdistance;
                    core.qntext = "Fillet radius";
                    qn(11);
                    if (core.cancelflag != 0) break;
                    if (core.realreg < core.tolerance) {
                        core.qntext = "Illegal zero radius";
                        qn(7);
                        continue;
                    }
                    cad.blendradius = static_cast<float>(core.realreg);
                    ok = true;
                    break;
                }
                // Only a cancel leaves ok false. cancelflag is still set, so the outer loop
                // returns at its first test and does not show the menu again.
                if (!ok) break;
            } else if (cad.cornerkind == 2 || cad.cornerkind == 6) {
                // Kinds 2 and 6 ask once and reuse both distances for the following pairs. A first
                // distance of zero goes back to the menu, and a zero second one takes the value of
                // the first.
                if (!asked) {
                    core.realreg = firstdefault();
                    uis.realreg2 = second > core.tolerance ? second : cad.cornerdistance;
                    core.qntext = "First, Second distances";
                    qn(12);
                    if (core.cancelflag != 0) return;
                    cad.cornerdistance = static_cast<float>(core.realreg);
                    second = static_cast<float>(uis.realreg2);
                    if (cad.cornerdistance < core.tolerance) break;
                    if (second < core.tolerance) second = cad.cornerdistance;
                    asked = true;
                }
            } else {
                core.realreg = firstdefault();
                core.qntext = "Corner Distance";
                qn(11);
                if (core.cancelflag != 0) return;
                cad.cornerdistance = static_cast<float>(core.realreg);
                second = cad.cornerdistance;
            }
            vector2 pick1, pick2;
            core.statusflag = 0;
            const int picked = picklines(pick1, pick2);
            if (picked == 2) {
                // For kinds 2 and 6 a cancelled pick goes back to the distance question; for the
                // others it ends the command with cancelflag still set.
                if (cad.cornerkind == 2 || cad.cornerkind == 6) {
                    core.cancelflag = 0;
                    asked = false;
                    continue;
                }
                return;
            }
            if (picked == 1) {
                core.statusflag = 0;
                break;
            }
            core.pairpick1 = pick1;
            core.pairpick2 = pick2;
            if (cad.cornerkind == 1) {
                filletlines();
                // Room for the arc is checked before the lines are trimmed, or a full table would
                // leave them cut with no fillet between them.
                if (core.statusflag == 0 && roomfor(1)) {
                    markpoint(core.thirdpoint);
                    markpoint(pick1);
                    markpoint(pick2);
                    trimfilletlines();
                    core.ic = cad.constructdirection;
                    core.newlayer = core.DWG1.entities[core.pairentity1].layer;
                    addarc();
                    if (core.statusflag == 0) redraw(core.DWG1.NLS);
                }
            } else {
                cornersteps(cad.cornerdistance, second, pick1, pick2);
            }
            // A pair that failed does not end the run: both flags are cleared and the next pair is
            // asked for.
            core.cancelflag = 0;
            core.statusflag = 0;
            removemarked();
        }
    }
}

}  // namespace cnc
