// Head rotation of a bevel head: the direction of travel turned a quarter turn away from the
// bevel side, kept within a turn of the previous rotation so the head never spins round.
#include <cmath>

#include "bevel/bevel.h"
#include "bevel/bevelgeometry.h"
#include "bevel/bevelstate.h"
#include "core/drawing.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathsstate.h"

namespace cnc {

using namespace bev;

namespace {
// Turns the direction of travel in core.anglereg into the head rotation bevel.headangle. Lines and
// arcs first reduce to a travel direction in that register, then pass through bevelheadangle,
// which adds the quarter turn and compares with bevel.prevheadangle. The arc routines read
// core.ic, core.preg and core.qreg, so getentity has to run before them.
double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

void bevelheadangle() {
    if (bevel.headside == 0) bevel.headside = -1;
    // The register itself is turned, so a second call without a fresh direction turns it another
    // quarter.
    core.anglereg = static_cast<float>(core.anglereg - bevel.headside * pi / 2);
    double h = core.anglereg;
    const double c = std::fabs(core.anglereg - bevel.prevheadangle);
    // A rotation about one full turn from the previous one is brought back by a turn. With side
    // -1, travel 3pi/2 gives 2pi; if the previous rotation was 0, the head gets 0 instead of
    // spinning round.
    if (std::fabs(c - twopi) < 0.1) h = h == 0 ? h - twopi : h - sign(h) * twopi;
    else if (c > twopi + 0.1) h = h == 0 ? h + twopi : h - sign(h) * twopi;
    bevel.headangle = static_cast<float>(h);
}

void stepbevel() { bevelheadangle(); }

void arcbevelangle() {
    // The vector qreg runs from the start to the centre, so its negative points from the centre to
    // the start.
    const double f = std::atan2(-core.qreg.y, -core.qreg.x);
    bevel.lineangle = static_cast<float>(f);
    core.ic = static_cast<int16_t>(core.ic < 0 ? -1 : 1);
    // This points against the travel, and adding pi below gives the travel itself. A
    // counterclockwise arc starting due east has f = 0, so 3pi/2 here and pi/2, straight up, in
    // anglereg.
    bevel.arcstartangle = static_cast<float>(turn(f - core.ic * pi / 2));
    core.anglereg = static_cast<float>(turn(pi + bevel.arcstartangle));
    bevelheadangle();
}

void bevelsegangle() {
    // Kept because arcbevelangle cuts core.ic down to 1 or -1.
    const int16_t kind = core.ic;
    const double g = std::atan2(core.preg.y - core.qreg.y, core.preg.x - core.qreg.x);
    const double t = half(g + (kind < 0 ? -1 : 1) * pi / 2);
    bevel.arcendtangent = static_cast<float>(t);
    arcbevelangle();
    const double h = turn(bevel.headangle);
    bevel.headangle = static_cast<float>(h);
    const int16_t k = core.DWG1.entitynumberok(core.NL) ? ent(core.NL).kind : kind;
    // The end direction is unwrapped in the arc's own sense against the start rotation h. A
    // counterclockwise half circle from top to bottom with side -1 and previous rotation 3pi/2 has
    // h = 3pi/2 and t = 0, so 2pi is used and the head ends at 5pi/2.
    double use = t;
    if (t - h <= core.tolerance && t - h < -core.tolerance && k == 2) use = t + twopi;
    else if (t - h > core.tolerance && k == -2) use = t - twopi;
    core.ic = kind;
    core.anglereg = static_cast<float>(use);
    bevelheadangle();
}

void entityheadangle() {
    if (!core.DWG1.entitynumberok(core.NL)) {
        core.anglereg = 0;
        return;
    }
    const entityrecord& e = ent(core.NL);
    if (isline(e)) {
        const int16_t kept = core.indexreg;
        core.indexreg = core.NL;
        getentityangle();
        core.indexreg = kept;
        stepbevel();
    } else if (isarc(e)) {
        core.indexreg = core.NL;
        getentity();
        // An arc yields the rotation at its end here, whereas entitybevelangle yields the one at
        // its start.
        bevelsegangle();
    }
}

void entitybevelangle() {
    if (!core.DWG1.entitynumberok(core.NL)) return;
    const entityrecord& e = ent(core.NL);
    if (isline(e)) {
        core.anglereg = static_cast<float>(turn(std::atan2(e.y2 - e.y1, e.x2 - e.x1)));
        stepbevel();
    } else if (isarc(e)) {
        core.indexreg = core.NL;
        getentity();
        arcbevelangle();
    }
}

void pathhasbevel() {
    core.answerflag = 0;
    if (pth.curpath == 0 || std::abs(pth.curpath) > core.DWG1.pathcount) return;
    const int16_t kept = core.NL;
    findpathfirst();
    int16_t e = core.NL;
    // A closed chain has no last entity, so the step count ends the walk.
    for (int steps = 0; steps <= core.DWG1.NLS && core.DWG1.entitynumberok(e); ++steps) {
        if (ent(e).bevelhead[1] > core.tolerance) {
            core.answerflag = 1;
            break;
        }
        e = ent(e).next;
    }
    core.NL = kept;
}

}  // namespace cnc
