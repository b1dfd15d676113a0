// Faired Spiral, Slot and Polygon of the Constructs menu: shapes built from a few typed values,
// placed again and again until the user cancels. The values stay for the next use in the run.
#include "cad/edit/shapes.h"

#include <cmath>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/constructgeometry.h"
#include "cad/shell/linecommand.h"
#include "config/settings.h"
#include "core/addentity.h"
#include "core/angles.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr double shapesonepi = 3.141592653589793;
constexpr double fullturn = 2 * shapesonepi;
constexpr double shapesdegree = shapesonepi / 180;

// The point the slot turns its corners about, with the rotation in rotmatrix.
vector2& rotationcentre = cad.rotationcentre;

// Rotates a point about rotationcentre by the matrix last set, so setrotationabout has to run
// first; core.vectorreg is overwritten.
vector2 turned(float x, float y) {
    core.vectorreg = {x - rotationcentre.x, y - rotationcentre.y};
    rotatexy();
    return {rotationcentre.x + core.vectorreg.x, rotationcentre.y + core.vectorreg.y};
}

void setrotationabout(vector2 centre, float angle) {
    rotationcentre = centre;
    core.anglereg = angle;
    setrotation();
}

// A number entry offering `value`; false when cancelled.
bool shapesasknumber(int16_t group, int16_t item, const char* english, double value, bool raw = false) {
    core.realreg = value;
    core.qntext = msg(group, item, english);
    uis.plainnumber = raw ? 1 : 0;
    qn(11);
    return core.cancelflag == 0;
}

bool satisfactory() {
    core.qntext = msg(26, 95, "Satisfactory");
    uis.defaultanswer = 1;
    qn(8);
    return core.answerflag != 0 && core.cancelflag == 0;
}

void plotnew(int16_t from) {
    for (int16_t n = static_cast<int16_t>(from + 1); n <= core.DWG1.NLS; ++n) {
        core.NL = n;
        plotent();
    }
}

// ---------------------------------------------------------------- spiral

enum class spiralend { done, nofit, full };

// Lays the arcs of one spiral about (cx, cy); the arcs stay in the drawing unless the table
// filled, when the caller drops them.
spiralend layspiral(double cx, double cy, int turns) {
    const shapevalues& s = cad.shapeparams;
    const double spacing = s.spiralspacing;
    const double total = turns * fullturn;
    // Angle per arc after the first turn, growing with tolerance over spacing and capped at a full
    // turn: tolerance 2 and spacing 10 give 4 * pi * 0.2 = 2.51 radians, or 144 degrees.
    const double later = std::min(4 * shapesonepi * s.spiraltolerance / spacing, fullturn);
    auto radius = [&](double a) { return spacing * a / fullturn; };
    double theta = 0, previous = 0;
    gvec start{0, 0};
    // Each pass fits one arc through the spiral's points at the start, middle and end of its step.
    // The last step is cut to end at total: two turns with later steps of 144 degrees go on from
    // 360 to 504, 648 and 720 degrees, 21 arcs in all.
    do {
        // Eighteen steps of 20 degrees make the first turn, whatever the rounding of their sum.
        theta = std::min(theta + (theta < fullturn - 1e-9 ? 20 * shapesdegree : later), total);
        const double middle = (theta + previous) / 2;
        const gvec mid = polar(radius(middle), middle);
        const gvec end = polar(radius(theta), theta);
        core.entx1 = static_cast<float>(start.x);
        core.enty1 = static_cast<float>(start.y);
        core.entx2 = static_cast<float>(end.x);
        core.enty2 = static_cast<float>(end.y);
        core.thirdpoint = tofloat(mid);
        arcthrough3();
        // Cleared here so that a nonzero flag after addarc comes from addarc itself; a failed fit
        // is recognised by core.ic being 0 instead.
        core.statusflag = 0;
        if (core.ic == 0) {
            core.errorflag = 0;
            core.qntext = msg(18, 17, "No circle fit");
            qn(7);
            return spiralend::nofit;
        }
        // The fit was made with the spiral's centre at the origin, so both ends and the fitted arc
        // centre are now shifted by (cx, cy).
        core.entx1 = static_cast<float>(start.x + cx);
        core.enty1 = static_cast<float>(start.y + cy);
        core.entx2 = static_cast<float>(end.x + cx);
        core.enty2 = static_cast<float>(end.y + cy);
        core.entxc = static_cast<float>(core.entxc + cx);
        core.entyc = static_cast<float>(core.entyc + cy);
        addarc();
        if (core.statusflag != 0) return spiralend::full;
        core.NL = core.DWG1.NLS;
        plotent();
        start = end;
        previous = theta;
    } while (total - theta > core.tolerance);
    return spiralend::done;
}

// ---------------------------------------------------------------- slot

void slotline(float x1, float y1, float x2, float y2) {
    core.entx1 = x1, core.enty1 = y1, core.entx2 = x2, core.enty2 = y2;
    addrotatedline();
}

// The slot arcs are added with direction 1, so layslot gives their ends in order of increasing
// angle about the centre: the top left corner runs from 90 to 180 degrees.
void slotarc(float x1, float y1, float x2, float y2, float xc, float yc) {
    core.entx1 = x1, core.enty1 = y1, core.entx2 = x2, core.enty2 = y2, core.entxc = xc, core.entyc = yc;
    core.ic = 1;
    addrotatedarc();
}

void layslot(float cx, float cy) {
    const shapevalues& s = cad.shapeparams;
    const float w = s.slotwidth, h = s.slotheight, r = s.slotradius;
    // R and U are half the distances between the corner centres. A 100 by 40 slot with radius 10
    // about (0, 0) has R = 40 and U = 10, so before rotation its top line runs from x = -40 to 40
    // at y = 20. With radius 0 the lines meet at the corners.
    const float R = w / 2 - r, U = h / 2 - r;
    const float x1 = cx - R, x2 = cx + R, y1 = cy - U, y2 = cy + U;
    const float top = cy + h / 2, bottom = cy - h / 2, left = cx - w / 2, right = cx + w / 2;
    setrotationabout({cx, cy}, s.slotangle);
    slotline(x1, top, x2, top);
    slotline(x1, bottom, x2, bottom);
    // With slotends 2 the radius is half the height, so U is about 0 and the sides would have no
    // length; two half circles close the ends instead.
    if (s.slotends != 2) {
        slotline(left, y1, left, y2);
        slotline(right, y1, right, y2);
    }
    if (s.slotends == 1) {
        slotarc(x1, top, left, y2, x1, y2);
        slotarc(right, y2, x2, top, x2, y2);
        slotarc(left, y1, x1, bottom, x1, y1);
        slotarc(x2, bottom, right, y1, x2, y1);
    } else if (s.slotends == 2) {
        slotarc(x1, top, x1, bottom, x1, cy);
        slotarc(x2, bottom, x2, top, x2, cy);
    }
}

// Has to agree with what layslot adds, since drawslot checks for room with it: 4 lines, 4 lines
// and 4 arcs, or 2 lines and 2 arcs.
int slotentities(int16_t ends) { return ends == 0 ? 4 : ends == 1 ? 8 : 4; }

// The corner radius until it fits; false when cancelled.
bool slotradius() {
    shapevalues& s = cad.shapeparams;
    for (;;) {
        if (!shapesasknumber(18, 19, "Corner radius", s.slotradius)) return false;
        const float r = static_cast<float>(core.realreg);
        if (r < core.tolerance) {
            s.slotends = 0;
            s.slotradius = 0;
            return true;
        }
        // The tolerance is taken off first, so a radius of exactly half the width or height still
        // fits: 20 passes on a slot 40 high.
        if (r - core.tolerance > s.slotwidth / 2 || r - core.tolerance > s.slotheight / 2) {
            const float unit = settings.unitfactor < core.tolerance ? 1 : settings.unitfactor;
            core.qntext = msg(18, 20, "Radius too large") + strsingle(r / unit);
            qn(7);
            continue;
        }
        s.slotradius = r;
        s.slotends = 1;
        return true;
    }
}

}  // namespace

// Fits the circle through the two ends and core.thirdpoint, then puts penpos and thirdpoint back.
// core.ic 0 signals failure, also for a radius above settings.maxarcradius: with a limit of 1000,
// a radius of 1500 gives ic 0 and errorflag 1. A limit below the tolerance switches that check
// off.
void arcthrough3() {
    const vector2 pen = core.penpos, third = core.thirdpoint;
    circle3points();
    core.penpos = pen;
    core.thirdpoint = third;
    if (core.ic == 0) return;
    if (settings.maxarcradius >= core.tolerance && std::fabs(core.radiusreg) > settings.maxarcradius) {
        core.ic = 0;
        core.errorflag = 1;
    }
}

// Turns the ends held in the current-entity registers and adds the line between them; the rotation
// has to be set before. The registers and penpos are overwritten with turned values.
void addrotatedline() {
    const vector2 a = turned(core.entx1, core.enty1), b = turned(core.entx2, core.enty2);
    core.entx1 = a.x, core.enty1 = a.y, core.entx2 = b.x, core.enty2 = b.y;
    core.ic = 1;
    core.preg = {b.x - a.x, b.y - a.y};
    core.penpos = a;
    addentity();
}

// The direction in core.ic is left as the caller set it, because a rotation does not reverse an
// arc.
void addrotatedarc() {
    const vector2 a = turned(core.entx1, core.enty1), b = turned(core.entx2, core.enty2);
    const vector2 c = turned(core.entxc, core.entyc);
    core.entx1 = a.x, core.enty1 = a.y, core.entx2 = b.x, core.enty2 = b.y;
    core.entxc = c.x, core.entyc = c.y;
    addarc();
}

void drawspiral() {
    shapevalues& s = cad.shapeparams;
    // Read once before the loop: a pass that goes round again has added nothing or been cut back
    // to this count, so at most one spiral stays.
    const int16_t kept = core.DWG1.NLS;
    // Bounded by the user: every pass waits for a centre.
    for (;;) {
        if (!askpointagain(msg(18, 11, "Spiral Centre"))) break;
        const vector2 centre = core.penpos;
        if (!shapesasknumber(18, 12, "Spacing including kerf", s.spiralspacing)) break;
        s.spiralspacing = static_cast<float>(core.realreg);
        if (s.spiralspacing < core.tolerance) break;
        if (!shapesasknumber(18, 13, "Final Diameter", s.spiraldiameter)) break;
        s.spiraldiameter = static_cast<float>(core.realreg);
        if (s.spiraldiameter < core.tolerance) break;
        if (!shapesasknumber(18, 14, "Tolerance", s.spiraltolerance < core.tolerance ? 2.0f : s.spiraltolerance)) break;
        s.spiraltolerance = static_cast<float>(core.realreg);
        if (s.spiraltolerance < core.tolerance) break;
        // The radius grows by one spacing per turn, so the turns are diameter / (2 * spacing),
        // rounded with halves going to even: 100 and 8 give 6.25, so 6 turns; 50 and 10 give 2.5,
        // so 2 turns. The diameter drawn can therefore differ from the one typed.
        const double turns = roundhalfeven(static_cast<double>(s.spiraldiameter) / (2.0 * s.spiralspacing));
        core.qntext = msg(18, 15, "Number of turns is ") + strsingle(static_cast<float>(turns)) + msg(18, 16, " Continue");
        uis.defaultanswer = 1;
        qn(8);
        if (core.cancelflag != 0) break;
        if (core.answerflag == 0) continue;
        // More turns than the table could hold end at the table's limit like any other.
        const int whole = static_cast<int>(std::min(turns, 1.0e6));
        const spiralend how = layspiral(centre.x, centre.y, whole);
        if (how == spiralend::full) {
            // The table's own refusal said so once; half a spiral is not kept.
            core.DWG1.NLS = kept;
            core.statusflag = 0;
            plotfile();
            break;
        }
        if (how == spiralend::nofit) break;
        if (satisfactory()) break;
        core.DWG1.NLS = kept;
        plotfile();
    }
    core.cancelflag = 0;
}

// The outer loop asks for size and radius, the inner one places that slot repeatedly. Cancelling
// the radius goes back to the size; cancelling a centre or an angle, or a lack of room, ends the
// command.
void drawslot() {
    shapevalues& s = cad.shapeparams;
    uis.strreg2.clear();
    // Bounded by the user: every pass waits for values or a centre.
    for (bool ending = false; !ending;) {
        core.qntext = msg(18, 18, "Slot width, height");
        core.realreg = s.slotwidth;
        uis.realreg2 = s.slotheight;
        qn(12);
        if (core.cancelflag != 0) break;
        const float w = static_cast<float>(core.realreg), h = static_cast<float>(uis.realreg2);
        if (w < core.tolerance || h < core.tolerance) break;
        s.slotwidth = w;
        s.slotheight = h;
        if (!slotradius()) continue;
        // slotradius leaves slotends at 0 or 1; rounded ends are chosen here when twice the radius
        // matches the height, as with radius 20 and height 40.
        if (std::fabs(2 * s.slotradius - s.slotheight) < core.tolerance) s.slotends = 2;
        for (;;) {
            if (!askpointagain(msg(18, 21, "Slot centre"))) {
                ending = true;
                break;
            }
            const vector2 centre = core.penpos;
            double offered = s.slotangle / shapesdegree;
            if (std::fabs(offered) < core.tolerance) offered = 0;
            if (!shapesasknumber(18, 22, "Slot angle ", offered, true)) {
                ending = true;
                break;
            }
            s.slotangle = static_cast<float>(core.realreg * shapesdegree);
            // Read before layslot so that plotnew draws just the new entities; room for the whole
            // slot is checked before its first line is added.
            const int16_t before = core.DWG1.NLS;
            if (!roomfor(slotentities(s.slotends))) {
                ending = true;
                break;
            }
            layslot(centre.x, centre.y);
            plotnew(before);
            saveundo();
        }
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    plotfile();
}

void drawpolygon() {
    shapevalues& s = cad.shapeparams;
    uis.strreg2.clear();
    if (s.polygonsides < 3) s.polygonsides = 3;
    const bool answered = shapesasknumber(18, 38, "Number of sides", s.polygonsides, true);
    // A count the 16-bit register cannot hold keeps the stored one, as a count below 3 does.
    if (answered && core.realreg >= 3 && core.realreg < 32767.5) s.polygonsides = static_cast<int16_t>(roundhalfeven(core.realreg));
    // Cancelling the count does not end the command: the stored count is used and the side length
    // is asked next.
    core.cancelflag = 0;
    if (shapesasknumber(18, 39, "Side length", s.polygonside)) {
        s.polygonside = static_cast<float>(core.realreg);
        // Bounded by the user: every pass waits for a centre.
        while (s.polygonside >= core.tolerance) {
            if (!askpointagain(msg(18, 40, "Polygon centre"))) break;
            const vector2 c = core.penpos;
            const int n = s.polygonsides;
            if (!roomfor(n)) break;
            const double step = fullturn / n;
            // Distance of the corners from the centre for the given side length: side 10 and 4
            // sides give 5 / sin(45 degrees) = 7.07.
            const double rho = (s.polygonside / 2.0) / std::sin(shapesonepi / n);
            // The first corner lies half a step before 270 degrees, which makes the first side
            // horizontal below the centre: a square of side 10 starts at 225 degrees, (-5, -5)
            // from the centre, and goes to (5, -5).
            double a = 3 * (shapesonepi / 2) - shapesonepi / n;
            for (int k = 1; k <= n; ++k) {
                const gvec from = tovec(c) + polar(rho, a);
                // Advanced between the two corners, so the next side starts at the same angle
                // where this one ends.
                a += step;
                const gvec to = tovec(c) + polar(rho, a);
                core.penpos = tofloat(from);
                core.preg = tofloat(to - from);
                core.ic = 1;
                addentity();
                if (core.statusflag != 0) break;
                core.NL = core.DWG1.NLS;
                plotent();
            }
            saveundo();
        }
    }
    core.statusflag = 0;
    core.cancelflag = 0;
    plotfile();
}

}  // namespace cnc
