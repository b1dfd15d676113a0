// The crossing of two entities chosen by where they were picked, and the on-entity tests.

#include <cmath>
#include <string>
#include <utility>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/plotent.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/view.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// A failed intersection: the message unless noplot, and statusflag 1.
void refuse(const std::string& text) {
    if (noplot == 0) {
        qntext = text;
        qn(7);
    }
    statusflag = 1;
}

// Point (x, y) of the current frame back in the drawing, offset by `origin`.
vector2 fromframe(float x, float y, vector2 origin) {
    vectorreg = {x, y};
    unrotatexy();
    return {origin.x + vectorreg.x, origin.y + vectorreg.y};
}

void arcarc() {
    const int16_t entry1 = pairentity1, entry2 = pairentity2;
    bool exchanged = false;
    float r1 = 0, r2 = 0;
    vector2 c1, c2;
    for (;;) {
        indexreg = pairentity1;
        calcradius();
        r1 = radiusreg;
        c1 = {entxc, entyc};
        if (r1 < tolerance) {
            refuse("Entity 1. Zero radius");
            break;
        }
        indexreg = pairentity2;
        calcradius();
        r2 = radiusreg;
        c2 = {entxc, entyc};
        if (r2 < tolerance) {
            refuse("Entity 2. Zero radius");
            break;
        }
        // The smaller circle first, when it is less than a tenth of the other.
        if (10 * r2 < r1 && !exchanged) {
            std::swap(pairentity1, pairentity2);
            exchanged = true;
            continue;
        }
        break;
    }
    if (statusflag == 0) {
        const float d = distanceof(c2.x - c1.x, c2.y - c1.y);
        lengthreg = d;
        const float near = 100 * tolerance;
        bool done = false;
        if (std::fabs(d - std::fabs(r1 + r2)) < near) {
            // Touching from outside: the point on the line of centres.
            vectorreg = {c2.x - c1.x, c2.y - c1.y};
            alignxaxis();
            penpos = fromframe(r1, 0, c1);
            pickedentity = 1;
            done = true;
        } else if (d > std::fabs(r1 + r2) || std::fabs(r2 - r1) - near > d) {
            refuse("Circles do not intersect");
            done = true;
        } else if (d < 10 * gaptolerance && std::fabs(r2 - r1) < 10 * gaptolerance) {
            // Two arcs of one circle meeting end to start: their common point.
            const entityrecord& e1 = DWG1.entities[pairentity1];
            const entityrecord& e2 = DWG1.entities[pairentity2];
            if (distanceof(e2.x1 - e1.x2, e2.y1 - e1.y2) < 10 * gaptolerance) {
                penpos = {e1.x2, e1.y2};
                pairentity1 = entry1;
                pairentity2 = entry2;
                return;
            }
        }
        if (!done) {
            sidepoint = pairpick1;
            vectorreg = {c2.x - c1.x, c2.y - c1.y};
            alignxaxis();
            vectorreg = {sidepoint.x - c1.x, sidepoint.y - c1.y};
            rotatexy();
            const float side = vectorreg.y > 0 ? 1.0f : -1.0f;
            if (r1 < tolerance) {
                refuse("Illegal zero radius in intersection calculation");
            } else if (d < tolerance) {
                refuse("zero distance between circle centres");
            } else {
                trigreg = (r1 * r1 + d * d - r2 * r2) / (2 * r1 * d);
                arccosine();
                anglereg = angleresult;
                calcangle(6);
                const double theta = anglereg;
                penpos = fromframe(r1 * static_cast<float>(std::cos(theta)), side * r1 * static_cast<float>(std::sin(theta)), c1);
                pickedentity = 1;
            }
        }
        if (statusflag == 0 && interioronly != 0) checkinterior();
    }
    pairentity1 = entry1;
    pairentity2 = entry2;
}

// Entity 1 the arc, entity 2 the line.
void linearc() {
    indexreg = pairentity1;
    calcradius();
    const float r = radiusreg;
    const vector2 c{entxc, entyc};
    if (r < tolerance) {
        refuse("Entity 1. Zero radius");
        return;
    }
    indexreg = pairentity2;
    getentity();
    const vector2 s{entx1, enty1};
    alignxaxis();  // vectorreg holds the line's chord or direction
    vectorreg = {s.x - c.x, s.y - c.y};
    rotatexy();
    const float h = vectorreg.y;
    lengthreg = h;
    const float g = std::fabs(h) - std::fabs(r);
    float sign;
    if (std::fabs(g) < tolerance + 0.005f) {
        sign = 0;  // touching: the foot of the perpendicular
    } else if (g > 0) {
        refuse("No intersection! Distance from line to arc " + strsingle(h) + " exceeds radius " + strsingle(r));
        return;
    } else {
        vectorreg = {pairpick2.x - c.x, pairpick2.y - c.y};
        rotatexy();
        sign = vectorreg.x > 0 ? 1.0f : -1.0f;
    }
    const float along = std::sqrt(std::fabs(r * r - h * h));
    penpos = fromframe(sign * along, h, c);
    pickedentity = 1;
    if (interioronly != 0) {
        checkinterior();
        if (statusflag != 0) {
            statusflag = 0;
            penpos = fromframe(-sign * along, h, c);
            checkinterior();
        }
    }
}

}  // namespace

void intersect() {
    statusflag = 0;
    if (!entityinuse(pairentity1) || !entityinuse(pairentity2)) {
        statusflag = 1;
        noplot = 0;
        return;
    }
    const int k1 = std::abs(DWG1.entities[pairentity1].kind);
    const int k2 = std::abs(DWG1.entities[pairentity2].kind);
    if (k1 == 1 && k2 == 1) {
        intersectlines();
    } else if (k1 == 2 && k2 == 2) {
        arcarc();
    } else {
        const bool exchange = k1 == 1 && k2 == 2;
        if (exchange) std::swap(pairentity1, pairentity2);
        linearc();
        if (exchange) std::swap(pairentity1, pairentity2);
    }
    noplot = 0;
}

void intersectpair(int16_t e1, int16_t e2) {
    const int16_t keep1 = pairentity1, keep2 = pairentity2;
    pairentity1 = e1;
    pairentity2 = e2;
    intersect();
    pairentity1 = keep1;
    pairentity2 = keep2;
}

void checkinterior() {
    statusflag = 0;
    const vector2 p = penpos;
    if (DWG1.NLS == 0 || !entityinuse(pairentity1)) return;
    auto atend = [&p](int16_t n) {
        tempentity = DWG1.entities[n];
        entx1 = tempentity.x1;
        enty1 = tempentity.y1;
        if (distanceof(p.x - entx1, p.y - enty1) < endtolerance) return true;
        entx1 = tempentity.x2;
        enty1 = tempentity.y2;
        return distanceof(p.x - entx1, p.y - enty1) < endtolerance;
    };
    if (atend(pairentity1) || (entityinuse(pairentity2) && atend(pairentity2))) {
        statusflag = 1;
        return;
    }
    penpos = p;
}

void pickentitydirection() {
    const vector2 pen = penpos;
    const int16_t picked = pickedentity;
    for (;;) {
        qntext = "Select point on entity";
        qn(5);
        uis.strreg2 = qntext;
        pickedentity = 0;
        pickfilter = 3;
        ctrlpointmode = 0;
        snaptoentity();
        if (cancelflag != 0 || !entityinuse(pickedentity)) break;
        pairentity1 = pickedentity;
        pairpick1 = penpos;
        indexreg = pickedentity;
        getentity();
        const int16_t kind = ic;
        if (kind == -1) {
            vectorreg = {entx2, enty2};
            calcangle(1);
        } else {
            // The end nearer the pick (the end on a tie): the direction points out of it.
            const vector2 s{entx1, enty1}, e{entx2, enty2};
            const bool nearstart = distanceof(pairpick1.x - s.x, pairpick1.y - s.y) < distanceof(pairpick1.x - e.x, pairpick1.y - e.y);
            penpos = nearstart ? s : e;
            plothilite();
            if (kind == 1) {
                getentitydirection();
                if (nearstart) anglereg += pi;
            } else {
                getentitychecked();
                anglereg = nearstart ? backangle : exitangle;
            }
        }
        if (statusflag == 0) {
            calcangle(5);
            angleresult = anglereg;
            break;
        }
        statusflag = 0;
    }
    penpos = pen;
    pickedentity = picked;
}

namespace {

// Along-line and across-line coordinates of penpos on the line entity loaded.
void lineframe(float& along, float& across) {
    vectorreg = {entx2 - entx1, enty2 - enty1};
    alignxaxis();
    vectorreg = {penpos.x - entx1, penpos.y - enty1};
    rotatexy();
    along = vectorreg.x;
    across = vectorreg.y;
}

// Angle of penpos about the arc loaded, and the arc's angles, in one increasing range.
void arcrange(float& theta, float& lo, float& hi, float margin) {
    vectorreg = {penpos.x - entxc, penpos.y - entyc};
    calcangle(1);
    theta = anglereg;
    lo = startangle;
    hi = endangle;
    if (ic < 0) std::swap(lo, hi);
    if (hi < lo) hi += twopi;
    if (theta < lo - margin) theta += twopi;
}

}  // namespace

void projectpoint() {
    statusflag = 1;
    if (!entityinuse(pairentity1)) return;
    indexreg = pairentity1;
    getentity();
    if (ic == 1) {
        float along, across;
        lineframe(along, across);
        if (along >= -coarsetolerance && along <= vectorlength + coarsetolerance) statusflag = 0;
    } else if (ic == 2 || ic == -2) {
        getentitychecked();
        statusflag = 1;
        if (fullcircle == 1) {
            statusflag = 0;
            return;
        }
        float theta, lo, hi;
        arcrange(theta, lo, hi, tolerance);
        if (theta >= lo - tolerance && theta <= hi + tolerance) statusflag = 0;
    } else if (ic == -1) {
        statusflag = 0;
    }
}

void pointonentity() {
    statusflag = 1;
    if (!entityinuse(pairentity1)) return;
    indexreg = pairentity1;
    getentity();
    if (ic == 1) {
        float along, across;
        lineframe(along, across);
        if (along >= -tolerance && along <= vectorlength - tolerance && std::fabs(across) <= coarsetolerance) statusflag = 0;
    } else if (ic == 2 || ic == -2) {
        getentitychecked();
        statusflag = 1;
        const float fromcentre = distanceof(penpos.x - entxc, penpos.y - entyc);
        if (std::fabs(fromcentre - distanceof(qreg.x, qreg.y)) > coarsetolerance) return;
        if (fullcircle == 1) {
            statusflag = 0;
            return;
        }
        float theta, lo, hi;
        arcrange(theta, lo, hi, 0);
        if (theta >= lo && theta <= hi) statusflag = 0;
    }
}

}  // namespace cnc
