// Edit Entity: picked lines, arcs and texts changed in place, one after the other.
#include <cmath>
#include <cstdlib>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/textmarking.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "graphics/graphicsstate.h"
#include "nesting/nesting.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

// One full turn in radians; it brings an arc's sweep into the positive range and limits the length
// that can be asked for.
constexpr double twopi = 6.283185307179586;

using cadentity::at;

void draw(int n) {
    core.indexreg = static_cast<int16_t>(n);
    replotentity();
}

// Draws the entity in the background pen, which takes it off the screen.
void wipe(int n) {
    // The mode is put back because the next draw() of the changed entity must show in its usual
    // pen.
    const int16_t kept = gfx.highlightmode;
    gfx.highlightmode = 1;
    draw(n);
    gfx.highlightmode = kept;
}

// Call this after the new values are stored: it redraws the entity from them, and the undo
// snapshot comes last so that it holds the finished edit.
void changed(int n) {
    at(n).geomvalid = 0;
    draw(n);
    saveundo();
}

// An entity of the mask with the prompt; 0 when cancelled.
int editentitypickof(int16_t mask, const std::string& prompt, vector2& pick) {
    for (;;) {
        uis.strreg2 = prompt;
        // The filter applies to this one pick and is cleared before either return, so later point
        // entries are not limited by it.
        core.pickfilter = mask;
        // Cleared first, so that a pick which hits nothing is not taken for the entity picked
        // before.
        core.pickedentity = 0;
        gpoint(3);
        core.pickfilter = 0;
        if (core.cancelflag != 0) return 0;
        if (entityinuse(core.pickedentity)) {
            pick = core.penpos;
            return core.pickedentity;
        }
    }
}

// Where entity n meets another picked entity; false when cancelled.
bool meetingpoint(int n, vector2& where) {
    for (;;) {
        vector2 pick;
        const int other = editentitypickof(3, msg(33, 95, "On Entity"), pick);
        if (other == 0) return false;
        // Both pick registers get the point picked on the other entity; the pick on entity n
        // itself is not used here.
        core.pairpick1 = pick;
        core.pairpick2 = pick;
        core.statusflag = 0;
        intersectpair(static_cast<int16_t>(n), static_cast<int16_t>(other));
        if (core.statusflag == 0) {
            where = core.penpos;
            return true;
        }
        // The two did not meet, so the flags are cleared and another entity is asked for; only a
        // cancelled pick ends the loop.
        core.statusflag = 0;
        core.cancelflag = 0;
    }
}

// A number entry offering the value; false when cancelled.
bool editentityasknumber(int16_t item, const char* english, double offered, double& value) {
    // core.realreg carries the offered number in and the typed one out; on a cancel the caller's
    // value stays untouched.
    core.realreg = offered;
    core.qntext = msg(33, item, english);
    qn(11);
    if (core.cancelflag != 0) return false;
    value = core.realreg;
    return true;
}

void editline(int n, vector2 pick) {
    entityrecord& e = at(n);
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    const double length = std::hypot(dx, dy);
    // A line this short has no usable direction, and the division by length further down would
    // fail.
    if (length < core.tolerance) return;
    // The end nearer to the pick moves and the other stays fixed; at equal distances the second
    // end moves.
    const bool movestart = distanceof(pick.x - e.x1, pick.y - e.y1) < distanceof(pick.x - e.x2, pick.y - e.y2);
    uis.defaultanswer = cad.editlinechoice;
    core.qntext = msg(33, 90, "Move end pt%Point/Length/Entity/");
    qn(9);
    if (core.cancelflag != 0) return;
    cad.editlinechoice = uis.choicereg;
    vector2 to;
    if (uis.choicereg == 1) {
        uis.strreg2.clear();
        gpoint(1);
        if (core.cancelflag != 0 || core.statusflag != 0) return;
        to = core.penpos;
    } else if (uis.choicereg == 2) {
        double l = 0;
        if (!editentityasknumber(91, "New Length", length, l) || std::fabs(l) < core.tolerance) return;
        // Scales the line about its fixed end. From (0,0) to (100,0) with new length 150, r is
        // 1.5: x2 becomes 150, or x1 becomes -50 when the start moves.
        const double r = l / length;
        to = movestart ? vector2{static_cast<float>(e.x2 - r * dx), static_cast<float>(e.y2 - r * dy)}
                       : vector2{static_cast<float>(e.x1 + r * dx), static_cast<float>(e.y1 + r * dy)};
    } else if (uis.choicereg == 3) {
        if (!meetingpoint(n, to)) return;
    } else {
        return;
    }
    // The wipe draws the entity where it still is, so it must come before the new coordinates or
    // the old line stays on the screen.
    wipe(n);
    entityrecord& f = at(n);
    if (movestart) f.x1 = to.x, f.y1 = to.y;
    else f.x2 = to.x, f.y2 = to.y;
    changed(n);
}

// The radius is a parameter, not taken from the entity, so that a point can be found for a radius
// the arc does not have yet.
vector2 onarc(const entityrecord& e, double r, double angle) {
    return {static_cast<float>(e.xc + r * std::cos(angle)), static_cast<float>(e.yc + r * std::sin(angle))};
}

void editarc(int n, vector2 pick) {
    entityrecord& e = at(n);
    const double r = distanceof(e.x1 - e.xc, e.y1 - e.yc);
    const double as = std::atan2(e.y1 - e.yc, e.x1 - e.xc), ae = std::atan2(e.y2 - e.yc, e.x2 - e.xc);
    // Ends this close count as a full circle, for which only the radius can be changed; the
    // question is skipped and the remembered arc choice is kept.
    const bool full = distanceof(e.x2 - e.x1, e.y2 - e.y1) < 100 * core.tolerance;
    int16_t choice = 1;
    if (!full) {
        uis.defaultanswer = cad.editarcchoice;
        core.qntext = msg(33, 92, "Edit Arc%Radius/Touch Entity/Arc length/Full Circle/Complementary arc/");
        qn(9);
        if (core.cancelflag != 0) return;
        choice = uis.choicereg;
        cad.editarcchoice = choice;
    }
    const bool movestart = distanceof(pick.x - e.x1, pick.y - e.y1) < distanceof(pick.x - e.x2, pick.y - e.y2);
    switch (choice) {
        case 1: {
            double nr = 0;
            if (!editentityasknumber(93, "New Radius", r, nr) || std::fabs(nr) < core.tolerance) return;
            wipe(n);
            // The ends keep their angles about the centre: with centre (0,0) and start (10,0), a
            // new radius of 20 moves the start to (20,0).
            const vector2 s = onarc(at(n), nr, as), t = onarc(at(n), nr, ae);
            at(n).x1 = s.x, at(n).y1 = s.y, at(n).x2 = t.x, at(n).y2 = t.y;
            break;
        }
        case 2: {
            vector2 to;
            if (!meetingpoint(n, to)) return;
            wipe(n);
            if (movestart) at(n).x1 = to.x, at(n).y1 = to.y;
            else at(n).x2 = to.x, at(n).y2 = to.y;
            break;
        }
        case 3: {
            if (r < core.tolerance) return;
            // The sign of kind is the direction, positive for counterclockwise. Measured that way,
            // the sweep is raised above zero: from 90 to -90 degrees it is -180, then 180 after
            // one turn is added.
            const int s = e.kind > 0 ? 1 : -1;
            double sweep = s * (ae - as);
            while (sweep <= 0) sweep += twopi;
            double l = 0;
            if (!editentityasknumber(91, "New Length", std::fabs(sweep * r), l) || std::fabs(l) < core.tolerance) return;
            wipe(n);
            const double theta = s * l / r;
            // More than a full turn is refused. The arc is already wiped by now, so it has to be
            // drawn again before leaving.
            if (std::fabs(theta) > twopi) {
                core.qntext = msg(33, 94, "Too long");
                qn(7);
                core.cancelflag = 0;
                draw(n);
                return;
            }
            // The moving end is measured from the fixed one. Counterclockwise, radius 10 and
            // length 15.708 give theta 1.5708, a quarter turn past the start.
            const vector2 p = movestart ? onarc(at(n), r, ae - theta) : onarc(at(n), r, as + theta);
            if (movestart) at(n).x1 = p.x, at(n).y1 = p.y;
            else at(n).x2 = p.x, at(n).y2 = p.y;
            break;
        }
        case 4:
            wipe(n);
            // With the end on the start, the next edit sees this entity as a full circle.
            at(n).x2 = at(n).x1;
            at(n).y2 = at(n).y1;
            break;
        case 5:
            wipe(n);
            // The same ends run through in the opposite direction give the rest of the circle.
            at(n).kind = static_cast<int16_t>(-at(n).kind);
            break;
        default:
            saveundo();
            return;
    }
    changed(n);
}

}  // namespace

void editentity() {
    if (core.DWG1.NLS <= 0) {
        core.qntext = msg(33, 86, "No entities");
        qn(7);
        core.cancelflag = 0;
        menuenable();
        return;
    }
    menudisable();
    // Indexed by the answer; Any is 15, the sum of the four single bits, and entry 0 stands for no
    // choice.
    static const int16_t masks[] = {0, 15, 1, 2, 4, 8};
    int16_t choice = 0;
    for (;;) {
        core.qntext = msg(33, 87, "Entity type%Any/Line/Arc/Point/Text/");
        qn(9);
        if (core.cancelflag != 0) break;
        if (uis.choicereg >= 1 && uis.choicereg <= 5) {
            choice = uis.choicereg;
            break;
        }
    }
    if (choice != 0) {
        const std::string names[] = {"", msg(33, 88, "Any"), msg(15, 6, "Line"), msg(27, 4, "Arc"), msg(27, 3, "Point"),
                                     msg(27, 5, "Text")};
        const std::string prompt = names[choice] + msg(33, 89, " Entity");
        if (cad.editlinechoice == 0) cad.editlinechoice = 2;
        if (cad.editarcchoice == 0) cad.editarcchoice = 1;
        // Bounded by the user: every pass waits for a pick.
        for (;;) {
            // A cancel within one edit only drops that edit; the command ends when the pick itself
            // is cancelled.
            core.cancelflag = 0;
            vector2 pick;
            const int n = editentitypickof(masks[choice], prompt, pick);
            if (n == 0) break;
            const int16_t kind = at(n).kind;
            if (kind == 1) {
                editline(n, pick);
            } else if (kind == 2 || kind == -2) {
                editarc(n, pick);
            } else if (kind == 3) {
                core.pickedentity = static_cast<int16_t>(n);
                edittext();
                saveundo();
            } else {
                saveundo();
            }
        }
    }
    core.cancelflag = 0;
    menuenable();
}

}  // namespace cnc
