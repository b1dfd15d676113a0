// Loaders of the current-entity values. They run thousands of times per command: one row, a
// fixed set of values, nothing allocated (the texts reuse their buffers).

#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "core/view.h"

namespace cnc {

void getentity() {
    const entityrecord& e = DWG1.entities[indexreg];
    enttext.clear();
    entx1 = e.x1;
    enty1 = e.y1;
    entx2 = e.x2;
    enty2 = e.y2;
    entxc = e.xc;
    entyc = e.yc;
    ic = e.kind;
    entlayer = e.layer;
    if (ic == 1 || ic == -1) {
        entxc = 0;
        entyc = 0;
    } else if (ic == 0) {
        entx2 = 0;
        enty2 = 0;
    }
    for (int k = 0; k < 5; ++k) entbevel[k] = e.bevelhead[k];
    switch (ic) {
    case 1:
    case 2:
    case -2:
    case 3:
        preg = {entx2 - entx1, enty2 - enty1};
        vectorreg = preg;
        calcdist(preg.x, preg.y, vectorlength);
        if (ic == 3) {
            LT = 0;
            textangle = entxc;
            textheight = entyc < tolerance ? 0 : entyc;
            enttext = e.text;
        } else if (ic != 1) {
            qreg = {entxc - entx1, entyc - enty1};
        }
        break;
    case -1:
        preg = {entx2, enty2};
        vectorreg = preg;
        calcdist(preg.x, preg.y, vectorlength);
        break;
    default:
        break;
    }
}

void getentitychecked() {
    if (indexreg > 0 && indexreg <= DWG1.NLS) {
        getentity();
        calcentityends();
        statusflag = 0;
    } else {
        statusflag = 1;
    }
}

void calcentityends() {
    ic = ic < 0 ? -1 : 1;
    fullcircle = vectorlength < widetolerance ? 1 : 0;
    vectorreg = {penpos.x - entxc, penpos.y - entyc};
    calcangle(1);
    penangle = anglereg;
    qreg = {entxc - entx1, entyc - enty1};
    calcdist(qreg.x, qreg.y, radius);
    vectorreg = {-qreg.x, -qreg.y};
    calcangle(1);
    startangle = anglereg;
    vectorreg = {preg.x - qreg.x, preg.y - qreg.y};
    calcangle(1);
    endangle = anglereg;
    calcarcpoints();
}

void calcarcpoints() {
    anglereg = startangle - ic * halfpi;
    calcangle(2);
    backangle = anglereg;
    anglereg = endangle + ic * halfpi;
    calcangle(2);
    exitangle = anglereg;
    if (fullcircle == 1) {
        anglereg = ic * twopi;
        return;
    }
    const float d = endangle - startangle;
    if (d > 0)
        anglereg = ic == 1 ? d : d - twopi;
    else
        anglereg = ic == 1 ? d + twopi : d;
}

void getentityrec() {
    const entityrecord& e = workentity;
    entx1 = e.x1;
    enty1 = e.y1;
    entx2 = e.x2;
    enty2 = e.y2;
    preg = {entx2 - entx1, enty2 - enty1};
    qreg = {e.xc - entx1, e.yc - enty1};
    calcdist(preg.x, preg.y, chordlength);
    fullcircle = chordlength < widetolerance ? 1 : 0;
    calcdist(qreg.x, qreg.y, radius);
    vectorreg = {-qreg.x, -qreg.y};
    calcangle(1);
    startangle = anglereg;
    vectorreg = {preg.x - qreg.x, preg.y - qreg.y};
    calcangle(1);
    endangle = anglereg;
    ic = e.kind > 0 ? 1 : e.kind < 0 ? -1 : 0;
    calcarcpoints();
}

void getentitydirection() {
    getentity();
    if (ic == -1) {
        const float px = entx2, py = enty2;
        if (std::fabs(px) > tolerance) {
            anglereg = static_cast<float>(std::atan(static_cast<double>(py / px)));
            calcangle(5);
        } else {
            anglereg = std::fabs(py - 1) < tolerance ? halfpi : -halfpi;
        }
    } else if (ic == 0) {
        anglereg = 0;  // a point has no direction
    } else {
        calcangle(1);
    }
    startangle = anglereg;
}

void getbackangle() {
    angleresult = 0;
    if (NL < 1 || NL > DWG1.NLS) {
        statusflag = 1;
        return;
    }
    const int16_t kind = DWG1.entities[NL].kind;
    if (kind == 1) {
        indexreg = NL;
        getentitydirection();
        anglereg += pi;
        calcangle(2);
    } else if (kind == 2 || kind == -2) {
        indexreg = NL;
        getentitychecked();
        anglereg = backangle;
    }
    angleresult = anglereg;
}

}  // namespace cnc
