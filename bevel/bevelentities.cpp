// Bevel data of drawing entities: the bevel tests, the joint copied between an entity and the
// weld preparation dialog, the double-click edit, the plot of an entity with its pass lines and
// the parallel offset that plot uses.
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "bevel/weldform.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nc/ncstate.h"
#include "nesting/nesting.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"

namespace cnc {

using namespace bev;

namespace {
// Tests entities for bevels, moves joint values between an entity and the weld form, and plots an
// entity with its pass lines. The entity at hand is core.NL, except for isbeveled2, which takes
// bevel.probeentity, and hasbeveltilt, which takes an argument; the is... tests answer through
// core.answerflag. Editing reads the joint into the form, shows it and stores it back unless
// cancelled. Plotting takes the pass offsets from ShowBev and draws each through offsetentity,
// which works in the current-entity registers and leaves the stored entity alone.
bool grooved(const entityrecord& e, bool orequal) {
    const float t = core.tolerance;
    return orequal ? (e.weldjoint.a1 >= t || e.weldjoint.a3 >= t) : (e.weldjoint.a1 > t || e.weldjoint.a3 > t);
}
int16_t pen(int k) { return settings.pencolours[static_cast<std::size_t>(k)]; }
}  // namespace

// A tilt of either sign at either end is enough, even when both groove angles are 0.
void isbeveled() {
    core.answerflag = 0;
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = ent(core.NL);
    if (grooved(e, false) || std::fabs(e.bevelhead[0]) > core.tolerance || std::fabs(e.bevelhead[1]) > core.tolerance) core.answerflag = 1;
}

void isbeveled2() {
    core.answerflag = 0;
    if (core.DWG1.entitynumberok(bevel.probeentity) && grooved(ent(bevel.probeentity), false)) core.answerflag = 1;
}

// An angle exactly at the tolerance counts here but not in isbeveled.
void isbeveledpick() {
    core.answerflag = 0;
    if (core.DWG1.entitynumberok(core.NL) && grooved(ent(core.NL), true)) core.answerflag = 1;
}

// Leaves core.answerflag as it is, so it can be asked between a test and the use of its answer.
bool hasbeveltilt(int16_t entity) {
    if (!core.DWG1.entitynumberok(entity)) return false;
    const entityrecord& e = ent(entity);
    return std::fabs(e.bevelhead[0]) > core.tolerance || std::fabs(e.bevelhead[1]) > core.tolerance;
}

void getbeveldata(int16_t highlight) {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    bevel.entitybuffer = ent(core.NL);
    if (highlight != 0) drawentity(pen(14));
    const weldjointrecord& w = bevel.entitybuffer.weldjoint;
    frmPBform& f = bevel.frmPB;
    f.d = w.d, f.G = w.G, f.a1 = w.a1, f.a3 = w.a3, f.z2 = w.z2, f.z3 = w.z3;
    f.ImpOpt = w.ImpOpt, f.nZopt = w.nZopt, f.z = w.z;
}

void storebeveldata() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    bevel.entitybuffer = ent(core.NL);
    drawentity(pen(14));
    const frmPBform& f = bevel.frmPB;
    weldjointrecord& w = bevel.entitybuffer.weldjoint;
    w.d = f.d, w.G = f.G, w.a1 = f.a1, w.a3 = f.a3, w.z2 = f.z2, w.z3 = f.z3;
    w.ImpOpt = f.ImpOpt, w.nZopt = f.nZopt, w.z = f.z;
    // Only the joint block goes back; the tilts and geometry of the entity stay untouched.
    ent(core.NL).weldjoint = w;
}

void editentitybevel() {
    if (core.pointwait != 0 || !core.DWG1.entitynumberok(core.NL)) return;
    if (bevel.bevelformready == 0) initbevelform();
    frmPBform& f = bevel.frmPB;
    f.Loading = 1;
    getbeveldata(1);
    initbevelform();
    f.cancelled = false;
    ui().showmodal(f);
    if (f.cancelled) core.cancelflag = 1;
    // A cancel flag that was already set before the dialog also keeps the values from being
    // stored.
    if (core.cancelflag == 0) storebeveldata();
}

void offsetentity() {
    if (!core.DWG1.entitynumberok(core.NL)) {
        bevel.entityoffsetside = 0;
        core.statusflag = 1;
        return;
    }
    core.statusflag = 0;
    core.indexreg = core.NL;
    getentity();
    // Side 0 gives -1, which moves a positive distance to the right of travel; any other value
    // moves it to the left.
    double s = bevel.entityoffsetside == 0 ? -1 : 1;
    const double dist = bevel.offsetdist;
    if (core.ic == 1) {
        // For a line heading east with distance 2 and side 0, theta is pi/2, so dx is 0 and dy is
        // -2.
        const double theta = std::atan2(core.enty2 - core.enty1, core.entx2 - core.entx1) - s * pi / 2;
        const float dx = static_cast<float>(-dist * std::cos(theta)), dy = static_cast<float>(-dist * std::sin(theta));
        core.entx1 += dx, core.enty1 += dy, core.entx2 += dx, core.enty2 += dy;
    } else if (core.ic == 2 || core.ic == -2) {
        // Right of travel is outside a counterclockwise arc but inside a clockwise one, hence the
        // flip. With radius 10, distance 2 and side 0 the new radius is 12 for kind 2 and 8 for
        // kind -2.
        if (core.ic == -2) s = -s;
        const entityrecord& e = ent(core.NL);
        const double r = radiusof(e);
        const double nr = s > 0 ? r - dist : r + dist;
        const double a = std::atan2(e.y1 - e.yc, e.x1 - e.xc), b = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
        // When the ends meet, the end is copied from the start so that rounding cannot open the
        // circle.
        const bool full = chord(e) < core.widetolerance;
        core.entx1 = static_cast<float>(e.xc + nr * std::cos(a));
        core.enty1 = static_cast<float>(e.yc + nr * std::sin(a));
        core.entx2 = full ? core.entx1 : static_cast<float>(e.xc + nr * std::cos(b));
        core.enty2 = full ? core.enty1 : static_cast<float>(e.yc + nr * std::sin(b));
        core.radius = static_cast<float>(nr);
        // The vectors from the start to the end and to the centre are rebuilt because the start
        // has moved while the centre has not.
        core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
        core.qreg = {core.entxc - core.entx1, core.entyc - core.enty1};
    }
    if (core.ic == 1) core.preg = {core.entx2 - core.entx1, core.enty2 - core.enty1};
    // The side holds for one call only; the next call falls back to the default unless it is set
    // again.
    bevel.entityoffsetside = 0;
}

void plotentitypasses() {
    isbeveled();
    if (core.answerflag != 1) return;
    getbeveldata(0);
    frmPBform& f = bevel.frmPB;
    f.Loading = 0;
    int16_t noshow = -1;
    // ShowBev runs without a plot area here, and the pass selection and offsets are then read from
    // the form.
    f.ShowBev(noshow, nullptr);
    const int16_t ie = f.ieopt;
    const float e1 = f.e1, E = f.E, e3 = f.e3, En = f.En;
    auto plot = [](float offset, int16_t style, int16_t entry) {
        bevel.plotstyle = style;
        gfx.linestyle = style;
        gfx.pennumber = pen(entry);
        bevel.offsetdist = offset;
        gio(7);
        offsetentity();
        plotelement();
    };
    // With oxybevel set there is one line only: offset by the root gap, or on the entity itself
    // when the gap is within the tolerance.
    if (nc.oxybevel != 0) {
        bevel.rootgap = f.G;
        if (f.G > core.tolerance) {
            if (pth.offsetside == 0) pth.offsetside = -1;
            plot(pth.offsetside * f.G, 2, 10);
        } else {
            bevel.plotstyle = 1;
            gfx.linestyle = 1;
            gfx.pennumber = pen(10);
            gio(7);
            core.indexreg = core.NL;
            getentity();
            plotelement();
        }
        return;
    }
    // Entries left at 0 also take part in the comparison below, so an En near 0 draws no extra
    // line. With ieopt 3, e1 = 4 and E = 0, the first two lines are drawn; En = 4 adds nothing,
    // while En = 6 adds a line in style 2.
    float list[5] = {};
    if (ie & 1) plot(list[1] = e1, 1, 12);
    if (ie & 2) plot(list[2] = E, 1, 10);
    if (ie & 4) plot(list[3] = e3, 1, 9);
    bool plotted = false;
    for (int k = 1; k <= 4; ++k) plotted = plotted || std::fabs(En - list[k]) <= core.tolerance;
    if (!plotted) plot(list[4] = En, 2, 12);
}

}  // namespace cnc
