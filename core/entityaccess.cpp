// Loaders of the current-entity values. They run thousands of times per command: one row, a
// fixed set of values, nothing allocated (the texts reuse their buffers).

#include <cmath>

#include "core/angles.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "core/corestate.h"

namespace cnc {

// Does not test indexreg, so the caller must already have a valid row number; getentitychecked is
// the variant that tests it. A point (kind 0) leaves preg, vectorreg and vectorlength at their
// earlier values.
void getentity() {
    const entityrecord& e = core.DWG1.entities[core.indexreg];
    core.enttext.clear();
    core.entx1 = e.x1;
    core.enty1 = e.y1;
    core.entx2 = e.x2;
    core.enty2 = e.y2;
    core.entxc = e.xc;
    core.entyc = e.yc;
    core.ic = e.kind;
    core.entlayer = e.layer;
    if (core.ic == 1 || core.ic == -1) {
        core.entxc = 0;
        core.entyc = 0;
    } else if (core.ic == 0) {
        core.entx2 = 0;
        core.enty2 = 0;
    }
    for (int k = 0; k < 5; ++k) core.entbevel[k] = e.bevelhead[k];
    switch (core.ic) {
    case 1:
    case 2:
    case -2:
    case 3:
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        core.vectorreg = core.preg;
        calcdist(core.preg.x, core.preg.y, core.vectorlength);
        if (core.ic == 3) {
            core.LT = 0;
            // A text row has no centre: its xc field carries the angle and its yc field the
            // height.
            core.textangle = core.entxc;
            core.textheight = core.entyc < core.tolerance ? 0 : core.entyc;
            core.enttext = e.text;
        } else if (core.ic != 1) {
            core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
        }
        break;
    case -1:
        // Kind -1 keeps a direction in x2, y2 instead of an end point, so the start is not
        // subtracted.
        core.preg = {core.entx2, core.enty2};
        core.vectorreg = core.preg;
        calcdist(core.preg.x, core.preg.y, core.vectorlength);
        break;
    default:
        break;
    }
}

// Meant for arcs, since calcentityends reads a centre. For a row outside 1 to NLS only statusflag
// changes, and the entity registers still describe the previous entity.
void getentitychecked() {
    if (core.indexreg > 0 && core.indexreg <= core.DWG1.NLS) {
        getentity();
        calcentityends();
        core.statusflag = 0;
    } else {
        core.statusflag = 1;
    }
}

// Needs preg, vectorlength and the centre from getentity. It reduces ic to the turning sense, 1 or
// -1, so ic no longer tells the kind afterwards.
void calcentityends() {
    core.ic = core.ic < 0 ? -1 : 1;
    core.fullcircle = core.vectorlength < core.widetolerance ? 1 : 0;
    core.vectorreg = {core.penpos.x - core.entxc, core.penpos.y - core.entyc};
    calcangle(1);
    core.penangle = core.anglereg;
    core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
    calcdist(core.qreg.x, core.qreg.y, core.radius);
    core.vectorreg = {-core.qreg.x, -core.qreg.y};
    calcangle(1);
    core.startangle = core.anglereg;
    // End minus start, less centre minus start, gives the centre-to-end vector. Start (10,0), end
    // (0,10), centre (0,0): (-10,10) - (-10,0) = (0,10).
    core.vectorreg = {core.preg.x - core.qreg.x, core.preg.y - core.qreg.y};
    calcangle(1);
    core.endangle = core.anglereg;
    calcarcpoints();
}

void calcarcpoints() {
    core.anglereg = core.startangle - core.ic * core.halfpi;
    calcangle(2);
    core.backangle = core.anglereg;
    core.anglereg = core.endangle + core.ic * core.halfpi;
    calcangle(2);
    core.exitangle = core.anglereg;
    if (core.fullcircle == 1) {
        core.anglereg = core.ic * core.twopi;
        return;
    }
    // The sweep left in anglereg takes the sign of ic. From 90 to 30 degrees d is -60: ic 1 gives
    // 300, ic -1 keeps -60.
    const float d = core.endangle - core.startangle;
    if (d > 0)
        core.anglereg = core.ic == 1 ? d : d - core.twopi;
    else
        core.anglereg = core.ic == 1 ? d + core.twopi : d;
}

// Does the work of getentity and calcentityends for workentity, but stores the chord in
// chordlength and leaves entxc, entyc and penangle alone.
void getentityrec() {
    const entityrecord& e = core.workentity;
    core.entx1 = e.x1;
    core.enty1 = e.y1;
    core.entx2 = e.x2;
    core.enty2 = e.y2;
    core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    core.qreg = {e.xc - core.entx1, e.yc - core.enty1};
    calcdist(core.preg.x, core.preg.y, core.chordlength);
    core.fullcircle = core.chordlength < core.widetolerance ? 1 : 0;
    calcdist(core.qreg.x, core.qreg.y, core.radius);
    core.vectorreg = {-core.qreg.x, -core.qreg.y};
    calcangle(1);
    core.startangle = core.anglereg;
    core.vectorreg = {core.preg.x - core.qreg.x, core.preg.y - core.qreg.y};
    calcangle(1);
    core.endangle = core.anglereg;
    core.ic = e.kind > 0 ? 1 : e.kind < 0 ? -1 : 0;
    calcarcpoints();
}

void getentitydirection() {
    getentity();
    if (core.ic == -1) {
        const float px = core.entx2, py = core.enty2;
        if (std::fabs(px) > core.tolerance) {
            core.anglereg = static_cast<float>(std::atan(static_cast<double>(py / px)));
            calcangle(5);
        } else {
            // The comparison with 1 expects a direction of unit length: (0,1) gives halfpi and
            // (0,-1) gives -halfpi.
            core.anglereg = std::fabs(py - 1) < core.tolerance ? core.halfpi : -core.halfpi;
        }
    } else if (core.ic == 0) {
        core.anglereg = 0;  // a point has no direction
    } else {
        // vectorreg still holds end minus start from getentity, so an arc yields the direction of
        // its chord, not of its tangent.
        calcangle(1);
    }
    core.startangle = core.anglereg;
}

void getbackangle() {
    core.angleresult = 0;
    if (core.NL < 1 || core.NL > core.DWG1.NLS) {
        core.statusflag = 1;
        return;
    }
    const int16_t kind = core.DWG1.entities[core.NL].kind;
    if (kind == 1) {
        core.indexreg = core.NL;
        getentitydirection();
        core.anglereg += core.pi;
        calcangle(2);
    } else if (kind == 2 || kind == -2) {
        core.indexreg = core.NL;
        getentitychecked();
        // getentitychecked leaves the sweep in anglereg, so backangle has to be loaded before the
        // common exit copies anglereg to angleresult.
        core.anglereg = core.backangle;
    }
    core.angleresult = core.anglereg;
}

}  // namespace cnc
