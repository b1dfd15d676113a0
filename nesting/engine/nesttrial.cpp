// Trial placement: at one start position and angle, test the fit, slide the part left and down
// by the free distances, try it turned by a half turn, and turn a part whose centre of gravity
// lies high.
#include <algorithm>
#include <cmath>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

constexpr float halfturn = 3.14159265f;

// The rotation option decides how placetrialpart goes on after the first slides: 0 climbs in steps
// without turning, 2 stops there, and other values try half turns. A part outside the table counts
// as 0.
int16_t nesttrialrotation() {
    const parttablerecord& t = model().parttable;
    return t.valid(eng.curpart) ? t.rotoption[row(eng.curpart)] : 0;
}

// One trial step: (dx, dy) taken off the trial position when the part fits there.
void trialstep(float dx, float dy) {
    eng.xdist = dx;
    eng.ydist = dy;
    stepbacktrial();
}

// The trial part shown in pen 13 for a pause when its placement number lies in the range asked
// for; the wait ends early on abort.
void showattempt() {
    if (eng.showattempts == 0) return;
    int a = eng.attemptfirst, b = eng.attemptlast;
    // An end below the start means the start alone, and both at 0 mean the current attempt: 5 and
    // 0 show just placement 5, 3 and 7 show 3 to 7.
    if (b < a) b = a;
    const int c = placedcount() + 1;
    if (b == 0) b = c;
    if (a > c || c > b) return;
    eng.diagnosticstate = 8;
    const bool keptredraw = enghooks().keeppicture();
    enghooks().keeppicture() = true;
    eng.n1 = eng.curpart;
    eng.plotoverride = 1;
    eng.overridepen = 13;
    enghooks().drawplacement();
    eng.plotoverride = 0;
    const double pause = eng.attemptpause < 0.001f ? 0.01 : eng.attemptpause;
    const double start = enghooks().seconds();
    while (enghooks().seconds() - start < pause) {
        enghooks().pumpevents();
        if (core.cancelflag != 0) break;
        enghooks().sleep(0.01);
    }
    enghooks().gio(18);
    enghooks().keeppicture() = keptredraw;
    eng.diagnosticstate = 0;
}

bool diagnosticin(int first, int last) { return eng.diagnosticstate >= first && eng.diagnosticstate <= last; }

// The fit test at the trial position as it stands.
void fittest() {
    // n1 is shared with the drawing and transform routines, so it is pointed at the trial part
    // again before each test.
    eng.n1 = eng.curpart;
    checktrial();
}

}  // namespace

// Expects the trial position and angle to be set. An illegal position clears ifit and skips the
// interference test; an overlap found by that test is reported here through intersectionflag.
void checkonce() {
    eng.intersectionflag = 0;
    const int state = eng.diagnosticstate;
    if (state == 1 || state == 3 || state == 5) {
        drawtrialpart(4);
        debugbox("<debug> In Checkonce at xcd,ycd=" + strsingle(eng.xcd) + strsingle(eng.ycd) + " angle is " +
                  strsingle(eng.anglenest * 180 / core.pi));
    }
    if (diagnosticin(1, 7)) {
        const float w = core.DWG1.partwidth / 2, h = core.DWG1.partheight / 2;
        enghooks().drawline(eng.xcd - w, eng.ycd - h, eng.xcd + w, eng.ycd + h, 14);
    }
    if (!legalposition()) {
        eng.intersectionflag = 1;
        eng.ifit = 0;
        return;
    }
    if (diagnosticin(4, 7)) {
        drawtrialpart(5);
        enghooks().showwaiting();
    }
    // movedown gives up while this flag is set, so a pause left from an earlier trial must not
    // reach the slides of this one.
    model().pauseflag = 0;
    eng.n1 = eng.curpart;
    showattempt();
    setpartextents();
    if (!checkinters().fits) eng.intersectionflag = 1;
}

// Needs a nonzero ifit on entry. movedleft tells whether a step fitted; if five tries miss, ifit
// stays 0 and a movedown called next returns at once.
void moveleft() {
    eng.movedleft = 0;
    if (eng.ifit == 0) return;
    calcmovedistance(1, 0, 0, 0);
    // The distance is copied because trialstep overwrites xdist.
    const float free = eng.xdist, s = model().partspacing;
    if (free > 0.1f * s) {
        float dx = free;
        for (int i = 0; i < 5; ++i) {
            if (eng.diagnosticstate == 7) debugbox("<debug> move left number " + strsingle(static_cast<float>(i + 1)));
            trialstep(dx, 0);
            if (eng.ifit != 0) {
                eng.movedleft = 1;
                return;
            }
            // Each miss shortens the step by half the spacing: with 10 free and a spacing of 2 the
            // tries are 10, 9, 8, 7 and 6.
            dx -= s / 2;
        }
        return;
    }
    eng.ifit = 1;
}

// Unlike moveleft this ends with ifit at 1 even when no step fitted, since the part then counts as
// placed where it stood. trieddown says that steps were tried, not that one succeeded.
void movedown() {
    eng.trieddown = 0;
    if (eng.ifit == 0) return;
    calcmovedistance(0, 0, 0, 0);
    float down = eng.ydist;
    enghooks().pumpevents();
    // Events were just handled and may have raised the pause; leaving here keeps ifit as it was
    // and trieddown at 0.
    if (model().pauseflag != 0) return;
    const float s = model().partspacing;
    const int state = eng.diagnosticstate;
    if (state == 5 || state == 6) {
        enghooks().refreshnestview();
        drawtrialpart(14);
        debugbox("<debug> Initial position in movedown with ydist=" + strsingle(down));
    }
    if (down > s / 5) {
        for (int i = 0; i < 10; ++i) {
            if (state == 7) debugbox("<debug> move down #" + strsingle(static_cast<float>(i + 1)));
            trialstep(0, down);
            if (eng.ifit != 0) break;
            if (state == 5) {
                drawtrialpart(10);
                debugbox("<debug> Did not fit at ydist=" + strsingle(down));
            }
            // The step shrinks by at least 1, so that a tiny spacing doesn't use up the ten tries
            // on nearly equal distances.
            down -= std::max(s, 1.0f);
            if (state == 5) debugbox("<debug> try again #" + strsingle(static_cast<float>(i + 2)) + " at ydist=" + strsingle(down));
        }
        eng.trieddown = 1;
    }
    if (state == 5) {
        drawtrialpart(9);
        debugbox("<debug> Final position in movedown");
    }
    eng.ifit = 1;
}

// Keeps the slide only if it gained a twentieth of the part height in either direction; at height
// 200 that is 10 to the left or 10 down. Otherwise position, ifit and extents go back to the
// start.
void leftanddown() {
    const float x = eng.xcd, y = eng.ycd;
    const int16_t f = eng.ifit;
    const float h = core.DWG1.partheight;
    moveleft();
    const float left = x - eng.xcd;
    movedown();
    if (left >= h / 20) return;
    if (y - eng.ycd < h / 20) {
        eng.xcd = x, eng.ycd = y, eng.ifit = f;
        setpartextents();
    }
}

// A slide down can open room to the left, hence the repeated rounds. With ifit at 0 both calls
// return at once.
void loopleftanddown() {
    for (int i = 0; i < 5; ++i) {
        moveleft();
        movedown();
    }
}

// Lifts the part by an eighth of its height to slide left over an obstacle. The lifted position is
// not tested by itself, so it is given up unless the slide gains a twentieth of the height: at
// height 200, 25 up for at least 10 left.
void upandleft() {
    const float x = eng.xcd, y = eng.ycd;
    const int16_t f = eng.ifit;
    const float h = core.DWG1.partheight;
    eng.ycd += h / 8;
    setpartextents();
    moveleft();
    if (x - eng.xcd < h / 20) {
        eng.xcd = x, eng.ycd = y, eng.ifit = f;
        setpartextents();
    }
}

// Saves angle, position and index in a single slot, so restoretrialpart undoes just the latest
// turn. The extents are not renewed here; callers shift the part and test it next.
void turntrialpart() {
    eng.turnangle = eng.anglenest;
    eng.turnx = eng.xcd;
    eng.turny = eng.ycd;
    eng.turnindex = eng.angleindex;
    const int16_t n = eng.anglesteps;
    // Half a turn is a whole number of angle steps only for an even count: of 8 steps, index 6
    // becomes 2. With an odd count the index stays.
    if (n != 0 && n % 2 == 0) eng.angleindex = static_cast<int16_t>((eng.angleindex + n / 2) % n);
    eng.anglenest += halfturn;
    // Keeps the angle below a full turn; the tolerance makes a sum just short of it wrap to about
    // 0 too.
    if (eng.anglenest + core.tolerance >= 2 * halfturn) eng.anglenest -= 2 * halfturn;
    setpartangle();
}

void restoretrialpart() {
    eng.anglenest = eng.turnangle;
    eng.xcd = eng.turnx;
    eng.ycd = eng.turny;
    eng.angleindex = eng.turnindex;
    setpartangle();
    setpartextents();
}

void placetrialpart() {
    checkonce();
    if (eng.ifit == 0) return;
    const float s = model().partspacing;
    const int16_t rot = nesttrialrotation();
    // Slide, then try the part turned a quarter of its width further left; a turned part that
    // fits is slid and tried turned back, so the turns alternate while they gain ground.
    for (int turns = 0;; ++turns) {
        moveleft();
        movedown();
        if (eng.trieddown != 0) moveleft();
        savepartposition();
        if (rot == 0) {
            const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
            float cx = eng.xcd, cy = eng.ycd;
            // dy is negative and gets subtracted, so each step goes left and up. Width 120, height
            // 80 and spacing 5 give 10 left and 10 up.
            const float dx = std::max(w / 12, s), dy = -std::max(h / 8, s / 2);
            bool climbed = false;
            for (int i = 0; i < 5; ++i) {
                eng.xcd -= dx;
                eng.ycd -= dy;
                fittest();
                if (eng.ifit == 0) {
                    // Back to the last position that fitted, with ifit set again because the
                    // slides do nothing while it is 0.
                    eng.xcd = cx, eng.ycd = cy;
                    setpartextents();
                    eng.ifit = 1;
                    break;
                }
                cx = eng.xcd, cy = eng.ycd;
                climbed = true;
            }
            if (climbed) loopleftanddown();
            return;
        }
        if (rot == 2) break;
        // Each turn gains a quarter width; a part cannot gain ground without end on a plate.
        if (turns > 64) break;
        const float lastx = eng.xcd;
        turntrialpart();
        eng.xcd = lastx - core.DWG1.partwidth / 4;
        fittest();
        // No fit further left: the turn is undone and tried again a quarter of the height lower. A
        // fit there ends the trial after one more slide each way; a miss restores the unturned
        // part.
        if (eng.ifit == 0) {
            restoretrialpart();
            eng.ifit = 1;
            const float lasty = eng.ycd;
            turntrialpart();
            eng.ycd = lasty - core.DWG1.partheight / 4;
            fittest();
            if (eng.ifit != 0) {
                movedown();
                moveleft();
                return;
            }
            restoretrialpart();
            eng.ifit = 1;
            break;
        }
    }
    eng.ifit = 1;
    const parttablerecord& t = model().parttable;
    const int p = eng.curpart;
    if (!t.valid(p) || std::fabs(t.shapeclass[row(p)]) > 0.5f || rot == 0 || rot == 2) return;
    // The vector from the centre of gravity to the box centre, at the trial angle.
    const float vx = t.refx[row(p)] - t.cgx[row(p)], vy = t.refy[row(p)] - t.cgy[row(p)];
    // This is the vertical part of the turned vector. A centre of gravity 3 above the box centre
    // gives -3 at angle 0, so the part is turned; at a half turn it gives 3 and the part stays.
    const float ty = std::sin(eng.anglenest) * vx + std::cos(eng.anglenest) * vy;
    if (ty < -core.endtolerance) {
        turntrialpart();
        // The turned part is tried one spacing further right; restoretrialpart takes back this
        // shift along with the turn.
        eng.xcd += s;
        fittest();
        if (eng.ifit != 0) {
            upandleft();
            leftanddown();
        } else {
            restoretrialpart();
            eng.ifit = 1;
        }
    }
}

// Can only clear ifit, never set it. Just the reference point is tested, not the outline, and a
// point exactly on the plate's edge passes the rectangle test.
void checkinplate() {
    if (eng.ifit == 0) return;
    if (eng.xcd < 0 || eng.xcd > model().curnest.platelength || eng.ycd < 0 || eng.ycd > model().curnest.platewidth) {
        eng.ifit = 0;
        return;
    }
    // An irregular plate with a name needs the second test, as a point inside its bounding
    // rectangle can still lie off the plate.
    if (model().irregular != 0 && !model().curnest.platename.empty()) {
        core.testpoint = {eng.xcd, eng.ycd};
        if (!pointinplate()) eng.ifit = 0;
    }
}

}  // namespace cnc
