// Part coordinates to nest coordinates: a placement is the part turned about its reference point
// (the centre of its box), mirrored about the placement position, and moved there.
#include <algorithm>
#include <cmath>
#include <utility>

#include "nesting/engine/enginehooks.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/engine/nestlists.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

namespace {

// fmod(x, turn) to the bit for the x of up to three turns the arc box makes, without the
// library's division: in each band the subtraction is exact (its operands lie within a factor
// of two), as fmod's result always is. Anything else, and what is no number, goes to fmod.
double turnremainder(double x, double turn) {
    if (x >= 0 && x < turn) return x;
    if (x >= turn && x < 2 * turn) return x - turn;
    if (x >= 2 * turn && x < 3 * turn) return x - 2 * turn;
    return std::fmod(x, turn);
}

}  // namespace

void emptybox(float box[4]) {
    box[0] = box[1] = 3.0e38f;
    box[2] = box[3] = -3.0e38f;
}

void widenbox(float box[4], const entityrecord& e) {
    auto widen = [box](double x, double y) {
        box[0] = std::min(box[0], static_cast<float>(x));
        box[1] = std::min(box[1], static_cast<float>(y));
        box[2] = std::max(box[2], static_cast<float>(x));
        box[3] = std::max(box[3], static_cast<float>(y));
    };
    widen(e.x1, e.y1);
    if (e.kind == 1) widen(e.x2, e.y2);
    if (e.kind != 2 && e.kind != -2) return;
    widen(e.x2, e.y2);
    const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
    const double twopi = 2 * 3.14159265358979323846;
    double a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc), a1 = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    if (e.kind < 0) std::swap(a0, a1);
    double sweep = turnremainder(a1 - a0 + 2 * twopi, twopi);
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) < core.widetolerance) sweep = twopi;
    // The quadrant points' directions, worked out once: the same values each time.
    struct quadrants {
        double a[4], c[4], s[4];
        quadrants() {
            const double turn = 2 * 3.14159265358979323846;
            for (int q = 0; q < 4; ++q) a[q] = q * turn / 4, c[q] = std::cos(a[q]), s[q] = std::sin(a[q]);
        }
    };
    static const quadrants quarter;
    for (int q = 0; q < 4; ++q) {
        const double a = quarter.a[q];
        if (turnremainder(a - a0 + 2 * twopi, twopi) <= sweep) widen(e.xc + r * quarter.c[q], e.yc + r * quarter.s[q]);
    }
}

void setnestrotation() {
    const float a = core.anglereg;
    // A matrix made for nearly this angle stands: turning every point again buys nothing.
    if (std::fabs(a - eng.nestmatrixangle) < core.tolerance && std::fabs(a) >= core.tolerance) return;
    eng.nestmatrixangle = a;
    if (std::fabs(a) < core.tolerance) {
        model().nestmatrix = matrix2{};
        return;
    }
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    model().nestmatrix = matrix2{c, -s, s, c};
}

void setpartangle() {
    const float kept = core.anglereg;
    core.anglereg = eng.anglenest;
    setnestrotation();
    core.anglereg = kept;
}

namespace {

// The offset of penpos from the reference point of part n1, turned; false for a part not loaded.
bool turnedoffset(float& dx, float& dy) {
    const parttablerecord& t = model().parttable;
    const int p = eng.n1;
    const bool known = t.valid(p) && p <= eng.partcount;
    const float rx = known ? t.refx[static_cast<std::size_t>(p)] : 0;
    const float ry = known ? t.refy[static_cast<std::size_t>(p)] : 0;
    const float ox = core.penpos.x - rx, oy = core.penpos.y - ry;
    const matrix2& m = model().nestmatrix;
    dx = ox * m.m11 + oy * m.m12;
    dy = ox * m.m21 + oy * m.m22;
    return known;
}

}  // namespace

void nestpoint() {
    float dx = 0, dy = 0;
    turnedoffset(dx, dy);
    if (eng.trialflip & 1) dx = -dx;
    if (eng.trialflip & 2) dy = -dy;
    core.penpos = {eng.xcd + dx, eng.ycd + dy};
}

void nestpointnoflip() {
    if (eng.n1 > eng.partcount || !model().parttable.valid(eng.n1)) {
        core.qntext = enghooks().text(6, 7, "Part ") + strsingle(eng.n1) + enghooks().text(1, 110, " not loaded");
        enghooks().qn(7);
        return;
    }
    float dx = 0, dy = 0;
    turnedoffset(dx, dy);
    core.penpos = {eng.xcd + dx, eng.ycd + dy};
}

void transformentity() {
    entityrecord& e = core.tempentity;
    const vector2 kept = core.penpos;
    auto move = [](float& x, float& y) {
        core.penpos = {x, y};
        nestpoint();
        x = core.penpos.x;
        y = core.penpos.y;
    };
    move(e.x1, e.y1);
    if (e.kind != 0) {
        // A mirror reverses the turning sense: an arc keeps its shape by changing direction,
        // the side value changes with it. Both mirrors together are a half turn.
        const bool mirrored = eng.trialflip == 1 || eng.trialflip == 2;
        if (e.kind == -1) {
            // The end of an infinite line is its unit direction: turned and mirrored, not moved.
            const matrix2& m = model().nestmatrix;
            float dx = e.x2 * m.m11 + e.y2 * m.m12, dy = e.x2 * m.m21 + e.y2 * m.m22;
            if (eng.trialflip & 1) dx = -dx;
            if (eng.trialflip & 2) dy = -dy;
            e.x2 = dx;
            e.y2 = dy;
        } else if (e.kind != 3) {
            move(e.x2, e.y2);
        }
        if (e.kind == 2 || e.kind == -2) {
            move(e.xc, e.yc);
            if (mirrored) e.kind = static_cast<int16_t>(-e.kind);
        } else if (e.kind == 3) {
            core.anglereg = e.xc + eng.nestmatrixangle;
            calcangle(2);
            e.xc = core.anglereg;
        }
        if (mirrored) e.kerfcode = static_cast<int16_t>(-e.kerfcode);
        if (enghooks().settings().bevelmode == 1) {
            e.bevelhead[2] += eng.anglenest;
            e.bevelhead[3] += eng.anglenest;
        }
    }
    e.geomvalid = 0;
    core.penpos = kept;
}

void centrepart() {
    if (core.DWG1.NLS == 0) return;
    enghooks().gio(18);
    eng.anglenest = 0;
    eng.xcd = model().curnest.platelength / 2;
    eng.ycd = model().curnest.platewidth / 2;
    setpartangle();
    eng.n1 = eng.curpart;
    eng.plotoverride = 1;
    eng.overridepen = 15;
    enghooks().drawplacement();
}

void drawentity(int16_t pen) {
    if (core.noplot != 0) return;
    const float x1 = core.workentity.x1, y1 = core.workentity.y1;
    const int16_t kept = enghooks().currentpen();
    getentityrec();
    // An arc is drawn as an arc about its centre; the record's loader leaves only its turning
    // sense and none of its centre, which would draw it as its chord, or a clockwise one as an
    // endless line.
    if (core.workentity.kind == 2 || core.workentity.kind == -2) core.ic = core.workentity.kind;
    core.entxc = core.workentity.xc;
    core.entyc = core.workentity.yc;
    // An infinite line takes the argument as its pen; its plotter falls back on 12 for 0.
    enghooks().setcurrentpen(core.workentity.kind == -1 && pen == 0 ? 12 : pen);
    // Solid whatever the last pen selection left: a rapid's style would hide the part when
    // rapids are off.
    if (core.workentity.kind != -1) enghooks().setlinestyle(1);
    enghooks().drawelement();
    enghooks().setcurrentpen(kept);
    core.workentity.x1 = x1;
    core.workentity.y1 = y1;
    core.penpos = {x1, y1};
}

}  // namespace cnc
