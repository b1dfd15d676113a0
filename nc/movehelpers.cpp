#include <algorithm>
#include <cmath>

#include "bevel/bevel.h"
#include "config/settings.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nc/movehelpers.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// Angle of (dx, dy) by the angle routine, through the registers as the arc moves expect.
float angleof(float dx, float dy) {
    core.vectorreg = {dx, dy};
    calcangle(1);
    return core.anglereg;
}

}  // namespace

void scalemove() {
    if (nctools.expanding == 0) return;
    if (nctools.expandfactor >= 1 && nc.movekind == 5 && distanceof(core.preg.x, core.preg.y) >= core.tolerance) {
        const float r = distanceof(core.qreg.x, core.qreg.y), c = distanceof(core.preg.x, core.preg.y);
        if (r >= core.tolerance && c <= 2 * r + core.gaptolerance) {
            // The centre moves onto the chord's bisector, the nearest point where both ends are
            // equally far. Keeping the start radius instead swings the centre of a near half
            // circle far along the bisector, and refuses one whose rounded words put its ends a
            // hair more than a diameter apart, which then stays unscaled and shifts every move
            // after it.
            const double mx = core.preg.x / 2.0, my = core.preg.y / 2.0, nx = -core.preg.y / c, ny = core.preg.x / c;
            const double along = (core.qreg.x - mx) * nx + (core.qreg.y - my) * ny;
            core.qreg = {static_cast<float>(mx + along * nx), static_cast<float>(my + along * ny)};
            core.statusflag = 0;
        } else {
            recentrearc();
            if (core.statusflag != 0) return;
        }
    }
    core.preg.x *= nctools.expandfactor;
    core.preg.y *= nctools.expandfactor;
    core.qreg.x *= nctools.expandfactor;
    core.qreg.y *= nctools.expandfactor;
}

void arcstartchord(void (*writepiece)()) {
    const double chord = nc.controlsettings.switchvalues[2];
    const double r = std::hypot(core.qreg.x, core.qreg.y);
    const double a0 = std::atan2(-core.qreg.y, -core.qreg.x);
    const double a = a0 + core.ic * std::asin(std::min(1.0, chord / r));
    const vector2 m{static_cast<float>(core.qreg.x + r * std::cos(a)), static_cast<float>(core.qreg.y + r * std::sin(a))};
    const vector2 keptp = core.preg;
    const int16_t keptnumber = nc.motionnumber, keptkind = nc.movekind;
    core.preg = m;
    nc.motionnumber = 1;
    nc.movekind = 2;
    writepiece();
    nc.motionnumber = keptnumber;
    nc.movekind = keptkind;
    core.qreg = {core.qreg.x - m.x, core.qreg.y - m.y};
    core.preg = {keptp.x - m.x, keptp.y - m.y};
}

void arctolines(float x, float y, float i, float j, int16_t /*dir: the direction is in ic*/) {
    core.preg = {x, y};
    core.qreg = {i, j};
    nc.movekind = 5;
    nc.motionnumber = 3;
    nc.motionword = 'G';
    nc.wordclass = 2;
    if (settings.weldprepmode == 2) {
        const entityrecord* e = core.DWG1.entities.at(core.NL);
        if (!e || std::fabs(e->role - 6) >= 0.5f) bevelsegangle();
    }
    const float r = distanceof(core.qreg.x, core.qreg.y);
    if (r > settings.maxarcradius) {
        const float f = settings.ncfactor >= core.tolerance ? settings.ncfactor : 1.0f;
        core.qntext = "Radius " + numtext(r / f) + " > " + numtext(settings.maxarcradius / f) + "replacing with line segments";
        qn(7);
        arctosegments();
        if (core.statusflag == 0) return;
        core.statusflag = 0;
    }
    buildnc(3);
}

void arctosegments() {
    if (core.fitmaxlength < core.tolerance) core.fitmaxlength = core.gaptolerance;
    const float h = core.fitmaxlength;
    core.statusflag = 0;
    const vector2 s = nc.ncposition;
    const float r = distanceof(core.qreg.x, core.qreg.y);
    if (r < settings.maxarcradius) return;
    const float c = distanceof(core.preg.x, core.preg.y);
    if (c < core.widetolerance || r < core.tolerance || h < core.tolerance) {
        core.statusflag = 1;
        return;
    }
    const vector2 e{s.x + core.preg.x, s.y + core.preg.y};
    const vector2 centre{s.x + core.qreg.x, s.y + core.qreg.y};
    const int dir = core.ic < 0 ? -1 : 1;
    const float a0 = angleof(-core.qreg.x, -core.qreg.y);
    const float a1 = angleof(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y);
    const float d = a1 - a0;
    float sweep;
    if (d > 0)
        sweep = dir == 1 ? d : d - core.twopi;
    else
        sweep = dir == 1 ? d + core.twopi : d;
    // The count follows the length of the arc, so an arc of nearly a full turn (whose chord
    // is short) still gets its chords.
    const double arclength = static_cast<double>(r) * std::fabs(sweep);
    int32_t n = cint32(arclength / std::sqrt(4.0 * r * h));
    if (n < 1) n = 1;
    const double step = static_cast<double>(sweep) / n;
    for (int32_t k = 1; k <= n; ++k) {
        const vector2 from = k == 1 ? s : nc.ncposition;
        vector2 to = e;
        if (k < n) {
            const double a = a0 + k * step;
            to = {centre.x + static_cast<float>(r * std::cos(a)), centre.y + static_cast<float>(r * std::sin(a))};
        }
        core.entx1 = from.x;
        core.enty1 = from.y;
        core.entx2 = to.x;
        core.enty2 = to.y;
        core.entxc = centre.x;
        core.entyc = centre.y;
        core.penpos = from;
        core.preg = {to.x - from.x, to.y - from.y};
        nc.movekind = 2;
        core.ic = 1;
        nc.motionnumber = 1;
        nc.motionword = 'G';
        nc.wordclass = 2;
        buildnc(3);
    }
}

void emitlinemove(float x, float y) {
    core.preg = {x, y};
    nc.movekind = 2;
    nc.motionword = 'G';
    nc.wordclass = 1;
    nc.motionnumber = nc.rapidmode != 0 ? 0 : 1;
    buildnc(3);
}

}  // namespace cnc
