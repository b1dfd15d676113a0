// The temporary and work entities outside the tables, their derived geometry, the tests
// whether a point or an angle lies on an entity, and the sorted end-point arrays.

#include <cmath>
#include <utility>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "nesting/nesting.h"
#include "platform/ui.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

int16_t signof(int16_t k) { return k > 0 ? 1 : k < 0 ? -1 : 0; }

void calcgeom(entityrecord& e) {
    if (e.kind == 1) {
        vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcdist(vectorreg.x, vectorreg.y, e.entlength);
        calcangle(1);
        const double a = anglereg;
        e.dircos = static_cast<float>(std::cos(a));
        e.dirsin = static_cast<float>(std::sin(a));
        e.intercept = std::fabs(e.dircos) < tolerance ? 0.0f : e.y1 - static_cast<float>(std::tan(a)) * e.x1;
    } else if (e.kind == 2 || e.kind == -2) {
        if (&e != &workentity) workentity = e;
        getentityrec();
        e.entradius = radius;
        calcdist(e.x2 - e.x1, e.y2 - e.y1, e.entlength);
        e.closedarc = e.entlength < widetolerance ? 1 : 0;
        e.intercept = 0;
        if (e.kind < 0) std::swap(startangle, endangle);
        orderarcangles();
        e.dircos = startangle;
        e.dirsin = endangle;
    }
    e.geomvalid = 1;
}

}  // namespace

void calctempgeom() { calcgeom(tempentity); }
void calcworkgeom() { calcgeom(workentity); }

void orderarcangles() {
    if (startangle > endangle) {
        if (startangle > 0)
            startangle -= twopi;
        else
            endangle += twopi;
    }
    if (endangle <= 0) {
        startangle += twopi;
        endangle += twopi;
    }
}

void gettempentity() {
    const entityrecord& e = tempentity;
    fullcircle = 0;
    entabskind = static_cast<int16_t>(e.kind < 0 ? -e.kind : e.kind);
    ic = signof(e.kind);
    thirdpoint = {e.x1, e.y1};
    fourthpoint = {e.x2, e.y2};
    if (e.geomvalid == 1)
        chordlength = e.entlength;
    else
        calcdist(e.x2 - e.x1, e.y2 - e.y1, chordlength);
    vectorlength = chordlength;
    if (entabskind == 2) {
        entxc = e.xc;
        entyc = e.yc;
        if (e.geomvalid == 1) {
            radius = e.entradius;
            fullcircle = e.closedarc;
        } else {
            qreg = {e.xc - e.x1, e.yc - e.y1};
            calcdist(qreg.x, qreg.y, radius);
            fullcircle = chordlength < widetolerance ? 1 : 0;
        }
    } else if (entabskind == 3) {
        vectorreg = {e.x2 - e.x1, e.y2 - e.y1};
        calcdist(vectorreg.x, vectorreg.y, vectorlength);
        textangle = e.xc;
        textheight = e.yc < tolerance ? 0 : e.yc;
        enttext = e.text;
        LT = 0;
    }
}

void loadtempentity() {
    gettempentity();
    entx1 = tempentity.x1;
    enty1 = tempentity.y1;
    entx2 = tempentity.x2;
    enty2 = tempentity.y2;
}

void settempentitygeometry() {
    entityrecord& e = tempentity;
    const bool arc = e.kind == 2 || e.kind == -2;
    if (e.kind != 1 && !arc) return;
    if (e.geomvalid == 0) {
        const int16_t keptic = ic;  // the caller's direction survives the arc load
        calctempgeom();
        ic = keptic;
    }
    if (arc) {
        entxc = e.xc;
        entyc = e.yc;
        fullcircle = e.closedarc;
        radius = e.entradius;
        startangle = e.dircos;
        endangle = e.dirsin;
    }
}

void rotatevector() {
    const double a = anglereg;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    const float x = vectorreg.x, y = vectorreg.y;
    vectorreg = {x * c - y * s, x * s + y * c};
}

void ifonents(int16_t mode) {
    answerflag = 0;
    if (nestmode == 0 && nest.partspacing < tolerance) nest.partspacing = 0.1f;
    float b = 0.45f * nest.partspacing;
    if (mode == 3) b = nest.partspacing;
    if (mode == 2) b = 2 * widetolerance;
    calcworkgeom();
    const entityrecord& e = workentity;
    if (e.kind == 1) {
        const float dx = testpoint.x - e.x1, dy = testpoint.y - e.y1;
        const float x = dx * e.dircos + dy * e.dirsin;
        const float y = -dx * e.dirsin + dy * e.dircos;
        if (x > -b && x < e.entlength + b && std::fabs(y) < b) answerflag = 1;
        return;
    }
    if (e.kind != 2 && e.kind != -2) return;
    float d;
    calcdist(testpoint.x - e.xc, testpoint.y - e.yc, d);
    if (std::fabs(d - e.entradius) >= b) return;
    if (e.geomvalid != 1) ui().messagebox("<debug> in ifonents, extras undefined", MB_OK);
    if (e.closedarc == 1 || b > 5 * d) {
        answerflag = 1;
        return;
    }
    vectorreg = {testpoint.x - e.xc, testpoint.y - e.yc};
    calcangle(1);
    startangle = e.dircos;
    endangle = e.dirsin;
    ic = e.kind;
    float h = d <= tolerance ? 0.0f : b / d;
    if (mode != 0) h = 0;
    if ((h > halfpi && b > 0.8f * d) || endangle - startangle + 2 * h + tolerance >= twopi) {
        answerflag = 1;
        return;
    }
    startangle -= h;
    endangle += h;
    angleonarc();
}

void angleonarc() {
    const float a = anglereg;
    const float lo = startangle - angletolerance;
    float hi = endangle + angletolerance;
    if (endangle < startangle) hi += twopi;
    answerflag = 0;
    for (float t : {a, a + twopi, a - twopi})
        if (t >= lo && t <= hi) answerflag = 1;
}

void angleinsweep() {
    if (fullcircle == 1) {
        answerflag = 1;
        return;
    }
    anglereg = endangle - startangle;
    calcangle(5);
    const float s = anglereg;
    anglereg = testangle - startangle;
    calcangle(5);
    const float t = anglereg;
    answerflag = ic > 0 ? (t < s) : ic < 0 ? (t > s) : 0;
}

void buildpointarrays(int16_t mode) {
    pointarrays& p = sortedpoints;
    if (mode == 1) {
        p.distance.release();
        p.entity.release();
        p.code.release();
        p.count = 1;
        return;
    }
    const drawingrecord& d = DWG1;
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
