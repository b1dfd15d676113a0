// The add routines every command ends with, and the small geometry around them.

#include "core/addentity.h"

#include <cmath>
#include <string>

#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/neighbourroutines.h"
#include "core/numbers.h"
#include "core/plotent.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screen.h"
#include "ui/listwindow.h"
#include "ui/qn.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The drawing window's entity count, except while the nesting program runs its own loop.
void refreshcount() {
    if (cadmode != 0 || nestmode == 0) entitynum();
}

// Moves the centre (entxc, entyc) onto the perpendicular bisector of the chord when the two
// ends are not on one radius, keeping the side of the chord it was on.
void matchradii() {
    const float r1 = distanceof(entx1 - entxc, enty1 - entyc);
    const float r2 = distanceof(entx2 - entxc, enty2 - entyc);
    if (std::fabs(r1 - r2) <= 10000 * tolerance) return;
    const float c = distanceof(entx1 - entx2, enty1 - enty2);
    const float t = 2 * r1 > c ? r1 : r2;
    vectorreg = {entx2 - entx1, enty2 - enty1};
    calcangle(1);
    const float theta = anglereg;
    anglereg = -theta;
    rotatevector();
    const float chord = vectorreg.x;
    vectorreg = {entxc - entx1, entyc - enty1};
    anglereg = -theta;
    rotatevector();
    const float side = vectorreg.y > 0 ? 1.0f : -1.0f;
    const float half = chord / 2;
    vectorreg = {half, side * std::sqrt(std::fabs(t * t - half * half))};
    anglereg = theta;
    rotatevector();
    entxc = entx1 + vectorreg.x;
    entyc = enty1 + vectorreg.y;
}

void writearc(entityrecord& e) {
    e.kind = static_cast<int16_t>(2 * ic);
    e.xc = entxc;
    e.yc = entyc;
    e.x1 = entx1;
    e.y1 = enty1;
    e.x2 = entx2;
    e.y2 = enty2;
}

// Writes the line from penpos by preg into row n; false (statusflag 1) for a zero length.
bool writeline(entityrecord& e) {
    if (ic == 0) ic = 1;
    if (ic == 1 && distanceof(preg.x, preg.y) < tolerance) return false;
    e.kind = ic;
    e.x1 = penpos.x;
    e.y1 = penpos.y;
    if (ic == -1) {
        e.x2 = preg.x;
        e.y2 = preg.y;
    } else {
        e.x2 = penpos.x + preg.x;
        e.y2 = penpos.y + preg.y;
    }
    return true;
}

}  // namespace

void addentity() {
    newentity();
    if (statusflag != 0) {
        refreshcount();
        return;
    }
    if (!writeline(DWG1.entities[DWG1.NLS])) {
        qntext = "Line zero length - ignored";
        errorflag = 1;
        --DWG1.NLS;
        statusflag = 1;
        return;
    }
    initentity();
    copybevelvalues();
    DWG1.entities[DWG1.NLS].layer = newlayer;
    refreshcount();
}

void addentity2() {
    if (NL < 1 || NL > DWG1.NLS) return;
    entityrecord row = DWG1.entities[NL];
    if (!writeline(row)) {
        qntext = "Line zero length - ignored";
        if (uis.previewbusy == 0) qn(5);
        errorflag = 1;
        statusflag = 1;
        return;
    }
    DWG1.entities[NL] = std::move(row);
    statusflag = 0;
    refreshcount();
}

void addline() {
    if (distanceof(preg.x, preg.y) < tolerance) {
        qntext = "Line zero length - ignored";
        qn(7);
        errorflag = 1;
        statusflag = 1;
        return;
    }
    newentity();
    if (statusflag != 0) return;
    if (ic == -1) {
        qntext = "Not prepared to add infinite line";
        qn(7);
        --DWG1.NLS;
        statusflag = 1;
        return;
    }
    entityrecord& e = DWG1.entities[DWG1.NLS];
    e.kind = ic;
    e.x1 = entx1;
    e.y1 = enty1;
    e.x2 = entx2;
    e.y2 = enty2;
    initentity();
    refreshcount();
}

void addarc() {
    matchradii();
    newentity();
    if (statusflag != 0) {
        refreshcount();
        return;
    }
    writearc(DWG1.entities[DWG1.NLS]);
    initentity();
    copybevelvalues();
    DWG1.entities[DWG1.NLS].layer = newlayer;
    refreshcount();
}

void addarc2() {
    if (NL < 1 || NL > DWG1.NLS) return;
    matchradii();
    entityrecord& e = DWG1.entities[NL];
    writearc(e);
    e.layer = newlayer;
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = entbevel[k];
    statusflag = 0;
    refreshcount();
}

void storeworkentity() {
    penpos = {entx1, enty1};
    const int16_t kind = ic;
    switch (kind) {
    case 0:
        addpoint();
        break;
    case 2:
    case -2:
        ic = static_cast<int16_t>(kind / 2);
        addarc();
        break;
    case 3:
        addtextentity();
        break;
    case 1:
    case -1:
        preg = {entx2 - entx1, enty2 - enty1};
        addentity();
        break;
    default:
        return;
    }
    if (DWG1.NLS < 1) return;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    if (statusflag == 0) e.layer = entlayer;
    if (kind != 3) e.textno = 0;
}

void copybevelvalues() {
    if (DWG1.NLS < 1) return;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    for (int k = 0; k < 5; ++k) e.bevelhead[k] = entbevel[k];
}

void copybevelfrom(int16_t n) {
    if (DWG1.NLS < 1) return;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    if (n == 0) {
        for (float& v : e.bevelhead) v = 0;
    } else if (n >= 1 && n <= DWG1.NLS) {
        const entityrecord& from = DWG1.entities[n];
        for (int k = 0; k < 5; ++k) e.bevelhead[k] = from.bevelhead[k];
    }
}

void resetentities() {
    plotlinetype = 1;
    DWG1.NLS = 0;
    penpos = {};
    refpoint = {};
    gfx.linestyle = 0;
    forceplotflag = 0;
    gio(16);
    setpencolour();
}

void circle3points() {
    ic = 0;
    statusflag = 0;
    qntext = "Points identical";
    const vector2 s{entx1, enty1}, e{entx2, enty2}, t = thirdpoint;
    const char* pair = nullptr;
    if (distanceof(e.x - s.x, e.y - s.y) < tolerance)
        pair = "1,3 ";
    else if (distanceof(t.x - e.x, t.y - e.y) < tolerance)
        pair = "2,3 ";
    else if (distanceof(t.x - s.x, t.y - s.y) < tolerance)
        pair = "1,2 ";
    if (pair != nullptr) {
        qntext += pair;
        qn(5);
        errorflag = 1;
        statusflag = 1;
        return;
    }
    qntext.clear();

    // Work in the frame of the chord S->E.
    vectorreg = {e.x - s.x, e.y - s.y};
    calcangle(1);
    anglereg = -anglereg;
    setrotation();
    rotatexy();
    const float c = vectorreg.x;
    vectorreg = {t.x - s.x, t.y - s.y};
    rotatexy();
    const float u = vectorreg.x, v = vectorreg.y;
    if (std::fabs(v) < tolerance) {
        qntext = "Points collinear";
        qn(5);
        errorflag = 1;
        statusflag = 1;
        return;
    }
    ic = v > 0 ? -1 : 1;
    // The centre lies on x = c/2 and on the perpendicular bisector of S-T.
    const float k = -u / v;
    const float b = (v - u * k) / 2;
    const vector2 centre{c / 2, (c / 2) * k + b};
    radiusreg = distanceof(centre.x, centre.y);
    if (centre.y * v > 0) radiusreg = -radiusreg;  // the arc is longer than a half circle
    vectorreg = centre;
    unrotatexy();
    centreij = vectorreg;
    entxc = s.x + centreij.x;
    entyc = s.y + centreij.y;
}

void arc2points() {
    statusflag = 0;
    const vector2 s{entx1, enty1};
    vectorreg = {entx2 - s.x, enty2 - s.y};
    calcangle(1);
    anglereg = -anglereg;
    setrotation();
    rotatexy();
    const float c = vectorreg.x;
    lengthreg = c;
    const float r = radius;
    if (2 * r - c < -1000 * tolerance) {
        qntext = "2xRadius" + numtext(2 * r / settings.unitfactor) + " is less than the point separation " + numtext(c / settings.unitfactor);
        qn(7);
        uis.listlines = 24;
        errorflag = 1;
        statusflag = 1;
        return;
    }
    vectorreg = {sidepoint.x - s.x, sidepoint.y - s.y};
    rotatexy();
    const float side = vectorreg.y > 0 ? 1.0f : -1.0f;
    vectorreg = {c / 2, arcsign * side * std::sqrt(std::fabs(r * r - c * c / 4))};
    unrotatexy();
    entxc = s.x + vectorreg.x;
    entyc = s.y + vectorreg.y;
}

void directangle() {
    realreg = lastangledeg;
    qntext = "Angle (CCW +ve)" + uis.strreg2;
    uis.plainnumber = 1;
    qn(11);
    lastangledeg = static_cast<float>(realreg);
    angleresult = pi * static_cast<float>(realreg) / 180;
}

void getangle() {
    const float cx = entxc, cy = entyc, r = radius, rr = radiusreg;
    const int16_t kind = ic;
    const vector2 pick = pairpick1, pen = penpos;
    if (lastanglechoice == 0) lastanglechoice = 1;
    errorflag = 0;
    uis.defaultanswer = lastanglechoice;
    qntext = "Angle%Direct entry/Two sides/Same as/Relative to/";
    qn(9);
    if (cancelflag == 0) {
        lastanglechoice = uis.choicereg;
        switch (uis.choicereg) {
        case 1:
            directangle();
            break;
        case 2:
            realreg = 0;
            uis.realreg2 = 0;
            qntext = "Sides please, X,Y ";
            qn(12);
            if (cancelflag != 0) break;
            vectorreg = {static_cast<float>(realreg), static_cast<float>(uis.realreg2)};
            calcangle(1);
            break;
        case 3:
            anglereg = 0;
            pickentitydirection();
            break;
        case 4:
            pickentitydirection();
            if (cancelflag != 0) break;
            qntext = "Selected angle is " + numtext(anglereg * 180 / pi);
            qn(5);
            errorflag = 1;
            realreg = lastangleincrement;
            qntext = "Increment by angle (CCW +ve)";
            uis.plainnumber = 1;
            qn(11);
            if (cancelflag == 0) {
                anglereg += static_cast<float>(realreg) * pi / 180;
                lastangleincrement = static_cast<float>(realreg);
            }
            break;
        default:
            break;
        }
        if (uis.choicereg >= 2 && uis.choicereg <= 4) angleresult = anglereg;
    }
    entxc = cx;
    entyc = cy;
    radius = r;
    radiusreg = rr;
    ic = kind;
    pairpick1 = pick;
    penpos = pen;
}

void pointalong(int16_t n, float d) {
    if (d < tolerance || n < 1 || n > DWG1.NLS) return;
    indexreg = n;
    getentity();
    if (1.01f * d > vectorlength) return;
    entityrecord& e = DWG1.entities[n];
    if (ic == 1) {
        e.x1 += d / vectorlength * preg.x;
        e.y1 += d / vectorlength * preg.y;
    } else if (ic == 2 || ic == -2) {
        getentitychecked();
        const double a = startangle + static_cast<float>(ic) * d / radius;
        e.x1 = entxc + radius * static_cast<float>(std::cos(a));
        e.y1 = entyc + radius * static_cast<float>(std::sin(a));
    }
}

void trimentityend(int16_t n, float d) {
    if (d < tolerance || n < 1 || n > DWG1.NLS) return;
    indexreg = n;
    getentity();
    if (d > vectorlength) return;
    entityrecord& e = DWG1.entities[n];
    if (ic == 1) {
        e.x2 -= d / vectorlength * preg.x;
        e.y2 -= d / vectorlength * preg.y;
    } else if (ic == 2 || ic == -2) {
        getentitychecked();
        const double a = endangle - static_cast<float>(ic) * d / radius;
        e.x2 = entxc + radius * static_cast<float>(std::cos(a));
        e.y2 = entyc + radius * static_cast<float>(std::sin(a));
    }
}

void collectlayers() {
    constexpr int censusroom = 1000;
    layercensus.create(censusroom);
    layercensuscount = 0;
    for (NL = 1; NL <= DWG1.NLS; ++NL) {
        const std::string& name = DWG1.entities[NL].layer;
        if (name.empty()) continue;
        int row = 1;
        while (row <= layercensuscount && layercensus[row].layername != name) ++row;
        if (row <= layercensuscount) {
            ++layercensus[row].usecount;
        } else if (layercensuscount < censusroom) {
            ++layercensuscount;
            layercensus[layercensuscount] = {1, name};
        }
    }
    layercensus.redim(layercensuscount);
}

void initentity() {
    setcurrentpen(defaultcolour);
    if (DWG1.NLS < 1) return;
    entityrecord& e = DWG1.entities[DWG1.NLS];
    e.path = 0;
    e.prev = 0;
    e.next = 0;
    e.erasemark = 0;
    e.role = 0;
    e.block = 0;
    e.layer.clear();
    e.contourmark = 0;
    for (float& v : e.bevelhead) v = 0;
    e.nestmarks[0] = 0;
    e.nestmarks[1] = 0;
    e.weldjoint = weldjointrecord{};
    e.bevelmarks[0] = 0;
}

}  // namespace cnc
