// The temporary and work entities outside the tables, their derived geometry, the tests
// whether a point or an angle lies on an entity, and the sorted end-point arrays.

#include <cmath>
#include <utility>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

int16_t signof(int16_t k) { return k > 0 ? 1 : k < 0 ? -1 : 0; }

void calcgeom(entityrecord& e) {
    if (e.kind == 1) {
        core.vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcdist(core.vectorreg.x, core.vectorreg.y, e.entlength);
        calcangle(1);
        const double a = core.anglereg;
        e.dircos = static_cast<float>(std::cos(a));
        e.dirsin = static_cast<float>(std::sin(a));
        e.intercept = std::fabs(e.dircos) < core.tolerance ? 0.0f : e.y1 - static_cast<float>(std::tan(a)) * e.x1;
    } else if (e.kind == 2 || e.kind == -2) {
        if (&e != &core.workentity) core.workentity = e;
        getentityrec();
        e.entradius = core.radius;
        calcdist(e.x2 - e.x1, e.y2 - e.y1, e.entlength);
        e.closedarc = e.entlength < core.widetolerance ? 1 : 0;
        e.intercept = 0;
        if (e.kind < 0) std::swap(core.startangle, core.endangle);
        orderarcangles();
        e.dircos = core.startangle;
        e.dirsin = core.endangle;
    }
    e.geomvalid = 1;
}

}  // namespace

void calctempgeom() { calcgeom(core.tempentity); }
void calcworkgeom() { calcgeom(core.workentity); }

void orderarcangles() {
    if (core.startangle > core.endangle) {
        if (core.startangle > 0)
            core.startangle -= core.twopi;
        else
            core.endangle += core.twopi;
    }
    if (core.endangle <= 0) {
        core.startangle += core.twopi;
        core.endangle += core.twopi;
    }
}

void gettempentity() {
    const entityrecord& e = core.tempentity;
    core.fullcircle = 0;
    core.entabskind = static_cast<int16_t>(e.kind < 0 ? -e.kind : e.kind);
    core.ic = signof(e.kind);
    core.thirdpoint = {e.x1, e.y1};
    core.fourthpoint = {e.x2, e.y2};
    if (e.geomvalid == 1)
        core.chordlength = e.entlength;
    else
        calcdist(e.x2 - e.x1, e.y2 - e.y1, core.chordlength);
    core.vectorlength = core.chordlength;
    if (core.entabskind == 2) {
        core.entxc = e.xc;
        core.entyc = e.yc;
        if (e.geomvalid == 1) {
            core.radius = e.entradius;
            core.fullcircle = e.closedarc;
        } else {
            core.qreg = {e.xc - e.x1, e.yc - e.y1};
            calcdist(core.qreg.x, core.qreg.y, core.radius);
            core.fullcircle = core.chordlength < core.widetolerance ? 1 : 0;
        }
    } else if (core.entabskind == 3) {
        core.vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcdist(core.vectorreg.x, core.vectorreg.y, core.vectorlength);
        core.textangle = e.xc;
        core.textheight = e.yc < core.tolerance ? 0 : e.yc;
        core.enttext = e.text;
        core.LT = 0;
    }
}

void loadtempentity() {
    gettempentity();
    core.entx1 = core.tempentity.x1;
    core.enty1 = core.tempentity.y1;
    core.entx2 = core.tempentity.x2;
    core.enty2 = core.tempentity.y2;
}

void settempentitygeometry() {
    entityrecord& e = core.tempentity;
    const bool arc = e.kind == 2 || e.kind == -2;
    if (e.kind != 1 && !arc) return;
    if (e.geomvalid == 0) {
        const int16_t keptic = core.ic;  // the caller's direction survives the arc load
        calctempgeom();
        core.ic = keptic;
    }
    if (arc) {
        core.entxc = e.xc;
        core.entyc = e.yc;
        core.fullcircle = e.closedarc;
        core.radius = e.entradius;
        core.startangle = e.dircos;
        core.endangle = e.dirsin;
    }
}

void rotatevector() {
    const double a = core.anglereg;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    const float x = core.vectorreg.x, y = core.vectorreg.y;
    core.vectorreg = {x * c - y * s, x * s + y * c};
}

void ifonents(int16_t mode) {
    if (core.nestmode == 0 && hooks().partspacing() < core.tolerance) hooks().partspacing() = 0.1f;
    ifonents(mode, hooks().partspacing());
}

bool ifonents(int16_t mode, float spacing) {
    core.answerflag = 0;
    if (core.nestmode == 0 && spacing < core.tolerance) spacing = 0.1f;
    float b = 0.45f * spacing;
    if (mode == 3) b = spacing;
    if (mode == 2) b = 2 * core.widetolerance;
    calcworkgeom();
    const entityrecord& e = core.workentity;
    if (e.kind == 1) {
        const float dx = core.testpoint.x - e.x1, dy = core.testpoint.y - e.y1;
        const float x = dx * e.dircos + dy * e.dirsin;
        const float y = -dx * e.dirsin + dy * e.dircos;
        if (x > -b && x < e.entlength + b && std::fabs(y) < b) core.answerflag = 1;
        return core.answerflag == 1;
    }
    if (e.kind != 2 && e.kind != -2) return false;
    float d;
    calcdist(core.testpoint.x - e.xc, core.testpoint.y - e.yc, d);
    if (std::fabs(d - e.entradius) >= b) return false;
    if (e.geomvalid != 1) ui().messagebox("<debug> in ifonents, extras undefined", MB_OK);
    if (e.closedarc == 1 || b > 5 * d) {
        core.answerflag = 1;
        return true;
    }
    core.vectorreg = {core.testpoint.x - e.xc, core.testpoint.y - e.yc};
    calcangle(1);
    core.startangle = e.dircos;
    core.endangle = e.dirsin;
    core.ic = e.kind;
    float h = d <= core.tolerance ? 0.0f : b / d;
    if (mode != 0) h = 0;
    if ((h > core.halfpi && b > 0.8f * d) || core.endangle - core.startangle + 2 * h + core.tolerance >= core.twopi) {
        core.answerflag = 1;
        return true;
    }
    core.startangle -= h;
    core.endangle += h;
    angleonarc();
    return core.answerflag == 1;
}

void angleonarc() {
    const float a = core.anglereg;
    const float lo = core.startangle - core.angletolerance;
    float hi = core.endangle + core.angletolerance;
    if (core.endangle < core.startangle) hi += core.twopi;
    core.answerflag = 0;
    for (float t : {a, a + core.twopi, a - core.twopi})
        if (t >= lo && t <= hi) core.answerflag = 1;
}

void angleinsweep() {
    if (core.fullcircle == 1) {
        core.answerflag = 1;
        return;
    }
    core.anglereg = core.endangle - core.startangle;
    calcangle(5);
    const float s = core.anglereg;
    core.anglereg = core.testangle - core.startangle;
    calcangle(5);
    const float t = core.anglereg;
    core.answerflag = core.ic > 0 ? (t < s) : core.ic < 0 ? (t > s) : 0;
}

void buildpointarrays(int16_t mode) {
    pointarrays& p = core.sortedpoints;
    if (mode == 1) {
        p.distance.release();
        p.entity.release();
        p.code.release();
        p.count = 1;
        return;
    }
    const drawingrecord& d = core.DWG1;
    int32_t rows = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        const int16_t k = d.entities[i].kind;
        rows += k == 0 ? 1 : k == 1 ? 2 : (k == 2 || k == -2) ? 3 : 0;
    }
    p.distance.create(rows);
    p.entity.create(rows);
    p.code.create(rows);
    p.count = 0;
    auto add = [&p](float x, float y, int i, int16_t code) {
        ++p.count;
        calcdist(x, y, p.distance[p.count]);
        p.entity[p.count] = static_cast<int16_t>(i);
        p.code[p.count] = code;
    };
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        const bool arc = e.kind == 2 || e.kind == -2;
        if (e.kind == 0 || e.kind == 1 || arc) add(e.x1, e.y1, i, 1);
        if (e.kind == 1 || arc) add(e.x2, e.y2, i, 2);
        if (arc) add(e.xc, e.yc, i, 3);
    }
    // Shell sort; the three arrays move together.
    const int32_t n = p.count;
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int32_t i = 1; i + gap <= n; ++i) {
                if (p.distance[i] > p.distance[i + gap]) {
                    std::swap(p.distance[i], p.distance[i + gap]);
                    std::swap(p.entity[i], p.entity[i + gap]);
                    std::swap(p.code[i], p.code[i + gap]);
                    exchanged = true;
                }
            }
        }
    }
}

}  // namespace cnc
