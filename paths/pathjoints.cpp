// Entity directions, joints and path numbers.

#include "paths/pathjoints.h"

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "paths/pathchains.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {


// Works out the directions of lines and arcs at their ends, and from two neighbouring entities the
// corner angle on either side of their joint. Registers carry the data: indexreg, entitya and
// entityb choose the entities, anglereg and the joint fields take the result, statusflag tells
// failure. The touching ends are found before the angles, since they decide whether an entity is
// followed forwards or backwards. The rest keeps the path numbers on the entities in order.
double pathjointsfold(double a) {
    a = std::fmod(a, 2 * M_PI);
    if (a < 0) a += 2 * M_PI;
    if (a >= 2 * M_PI - core.tolerance / 10) a = 0;
    return a;
}


double pathjointslinedirection(const entityrecord& e) { return std::atan2(e.y2 - e.y1, e.x2 - e.x1); }

// Direction of travel at the arc's end, and the direction pointing back out of its start.
double arcendtangent(const entityrecord& e) {
    // A positive kind runs counterclockwise, so travel is a quarter turn ahead of the radius: an
    // end at 0 degrees leaves at 90, with a negative kind at 270.
    const double d = e.kind > 0 ? 1 : -1;
    return std::atan2(e.y2 - e.yc, e.x2 - e.xc) + d * M_PI / 2;
}
double arcstarttangent(const entityrecord& e) {
    const double d = e.kind > 0 ? 1 : -1;
    return std::atan2(e.y1 - e.yc, e.x1 - e.xc) - d * M_PI / 2;
}

}  // namespace

// statusflag is raised on failure but not cleared on success, so the caller clears it beforehand.
// On failure anglereg keeps its old value.
void setendangle() {
    if (!entityinuse(core.indexreg)) {
        core.statusflag = 1;
        return;
    }
    const entityrecord& e = core.DWG1.entities[core.indexreg];
    if (e.kind == 1) core.anglereg = static_cast<float>(pathjointsfold(pathjointslinedirection(e)));
    else if (isarc(e)) core.anglereg = static_cast<float>(pathjointsfold(arcendtangent(e)));
    else core.statusflag = 1;
}

void setstartangle() {
    if (!entityinuse(core.indexreg)) {
        core.statusflag = 1;
        return;
    }
    const entityrecord& e = core.DWG1.entities[core.indexreg];
    if (e.kind == 1) core.anglereg = static_cast<float>(pathjointsfold(pathjointslinedirection(e) + M_PI));
    else if (isarc(e)) core.anglereg = static_cast<float>(pathjointsfold(arcstarttangent(e)));
    else core.statusflag = 1;
}

void directionatpoint() {
    if (!entityinuse(core.indexreg)) {
        core.statusflag = 1;
        return;
    }
    const entityrecord& e = core.DWG1.entities[core.indexreg];
    // penpos plays no part for a line; for an arc the angle is that of the radius through penpos,
    // not of the tangent.
    if (e.kind == 1) core.anglereg = static_cast<float>(pathjointsfold(pathjointslinedirection(e)));
    else if (isarc(e)) core.anglereg = static_cast<float>(pathjointsfold(std::atan2(core.penpos.y - e.yc, core.penpos.x - e.xc)));
    else core.statusflag = 1;
}

bool endsmeet(float x1, float y1, float x2, float y2) {
    const double gap = std::hypot(x2 - x1, y2 - y1);
    if (gap < core.gaptolerance) return true;
    // Offset ends of a bevelled joint lie apart by up to the offset.
    const bool weld = (entityinuse(pth.entitya) && core.DWG1.entities[pth.entitya].weldjoint.a3 > 0) || (entityinuse(pth.entityb) && core.DWG1.entities[pth.entityb].weldjoint.a3 > 0);
    // With an offset of -2 and a tolerance of 0.1, say, a weld joint may gape by just under 2.1.
    return weld && gap < std::fabs(pth.offsetdistance) + core.gaptolerance;
}

void findjointends() {
    core.statusflag = 1;
    if (!entityinuse(pth.entitya) || pth.entityb < 0 || pth.entityb > core.DWG1.NLS || pth.entityb == 0) return;
    const entityrecord& a = core.DWG1.entities[pth.entitya];
    const entityrecord& b = core.DWG1.entities[pth.entityb];
    struct pairing {
        float ax, ay, bx, by;
        int16_t fa, fb;
    } const pairs[] = {
        {a.x2, a.y2, b.x1, b.y1, 0, 0},
        {a.x1, a.y1, b.x1, b.y1, 1, 0},
        {a.x2, a.y2, b.x2, b.y2, 0, 1},
        {a.x1, a.y1, b.x2, b.y2, 1, 1},
    };
    // End to start, the normal chain order, is tried first, so two half circles that touch at both
    // ends get both flags 0.
    for (const pairing& p : pairs) {
        if (!endsmeet(p.ax, p.ay, p.bx, p.by)) continue;
        pth.jointendflags[0] = p.fa;
        pth.jointendflags[1] = p.fb;
        core.statusflag = 0;
        return;
    }
}

void jointcorner() {
    core.cancelflag = 0;
    if (pth.entitya < 1 || pth.entitya > core.DWG1.NLS || pth.entityb < 1 || pth.entityb > core.DWG1.NLS) {
        core.statusflag = 1;
        return;
    }
    findjointends();
    if (core.statusflag != 0) return;
    const entityrecord& a = core.DWG1.entities[pth.entitya];
    const entityrecord& b = core.DWG1.entities[pth.entityb];
    // Both angles point along the travel through the joint. A set flag means the entity is
    // followed backwards: a's start tangent then serves as it is, while b's tangents point out of
    // b and need half a turn.
    double in, out;
    if (isarc(a)) in = pth.jointendflags[0] ? arcstarttangent(a) : arcendtangent(a);
    else in = pathjointslinedirection(a) + (pth.jointendflags[0] ? M_PI : 0);
    if (isarc(b)) out = (pth.jointendflags[1] ? arcendtangent(b) : arcstarttangent(b)) + M_PI;
    else out = pathjointslinedirection(b) + (pth.jointendflags[1] ? M_PI : 0);
    double turn = pathjointsfold(pathjointsfold(out) - pathjointsfold(in));
    // Straight on and straight back have no turning sense.
    const bool straight = turn < 1e-6 || turn > 2 * M_PI - 1e-6 || std::fabs(turn - M_PI) < 1e-6;
    // A left turn of 90 degrees gives sign -1, leftangle 90 and rightangle 270; a right turn folds
    // to 270, gives sign 1 and swaps the two. Without a sign both are 180.
    const int sign = straight ? 0 : (turn > M_PI ? 1 : -1);
    core.indexreg = static_cast<int16_t>(sign);
    if (turn > M_PI) turn = 2 * M_PI - turn;
    pth.leftangle = static_cast<float>(sign * turn + M_PI);
    pth.rightangle = static_cast<float>(M_PI - sign * turn);
    core.statusflag = 0;
}

void validatepathnums() {
    drawingrecord& d = core.DWG1;
    const int16_t keep = std::max<int16_t>(pth.firstnewpath, 0);
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        // Negative numbers are cleared too, so signed paths survive this only if unsignpathnums
        // has run before.
        if (e.path <= 0 || e.path > keep) e.path = e.prev = e.next = 0;
    }
    d.pathcount = keep;
    dropmemberindex();
}

void unsignpathnums() {
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        int16_t& p = core.DWG1.entities[i].path;
        // -32768 has no positive counterpart in 16 bits and stays as it is.
        if (p < 0 && p != -32768) p = static_cast<int16_t>(-p);
    }
}

void showsatisfactory() {
    core.qntext = "Satisfactory";
    uis.defaultanswer = 1;
    qn(8);
    uis.defaultanswer = 0;
}

}  // namespace cnc
