// Trial placement: at one start position and angle, test the fit, slide the part left and down
// by the free distances, try it turned by a half turn, and turn a part whose centre of gravity
// lies high.
#include <algorithm>
#include <cmath>

#include "nesting/enginehooks.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "nesting/nesting.h"
#include "nesting/nestfit.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

std::size_t row(int p) { return static_cast<std::size_t>(p); }

constexpr float halfturn = 3.14159265f;

// A current part outside the table counts as option 0, which placetrialpart handles without
// turning the part.
int16_t rotation() {
    const parttablerecord& t = nest.parttable;
    return t.valid(nest.curpart) ? t.rotoption[row(nest.curpart)] : 0;
}

// One trial step: (dx, dy) taken off the trial position when the part fits there.
void trialstep(float dx, float dy) {
    nest.xdist = dx;
    nest.ydist = dy;
    stepbacktrial();
}

// The trial part shown in pen 13 for a pause when its placement number lies in the range asked
// for; the wait ends early on abort.
void showattempt() {
    if (nest.showattempts == 0) return;
    // The number compared is the one this part would get, one above those placed. A last number
    // below the first is raised to it, so 3 and 0 show attempt 3 alone; 0 and 0 show whichever
    // attempt is running.
    int a = nest.attemptfirst, b = nest.attemptlast;
    if (b < a) b = a;
    const int c = placedcount() + 1;
    if (b == 0) b = c;
    if (a > c || c > b) return;
    nest.diagnosticstate = 8;
    const bool keptredraw = enghooks().keeppicture();
    enghooks().keeppicture() = true;
    nest.n1 = nest.curpart;
    nest.plotoverride = 1;
    nest.overridepen = 13;
    enghooks().drawplacement();
    nest.plotoverride = 0;
    const double pause = nest.attemptpause < 0.001f ? 0.01 : nest.attemptpause;
    const double start = enghooks().seconds();
    while (enghooks().seconds() - start < pause) {
        enghooks().pumpevents();
        // Leaves the wait but not the function, so the redraw flag kept above is put back after an
        // abort too.
        if (core.cancelflag != 0) break;
        enghooks().sleep(0.01);
    }
    enghooks().gio(18);
    enghooks().keeppicture() = keptredraw;
    nest.diagnosticstate = 0;
}

bool diagnosticin(int first, int last) { return nest.diagnosticstate >= first && nest.diagnosticstate <= last; }

// The fit test at the trial position as it stands.
void fittest() {
    nest.n1 = nest.curpart;
    checktrial();
}

}  // namespace

// Leaves its verdict in ifit, with intersectionflag 1 for a position that was refused. The
// position is judged first, and a refusal there skips the attempt display and the intersection
// test.
void checkonce() {
    nest.intersectionflag = 0;
    const int state = nest.diagnosticstate;
    if (state == 1 || state == 3 || state == 5) {
        drawtrialpart(4);
        debugbox("<debug> In Checkonce at xcd,ycd=" + strsingle(nest.xcd) + strsingle(nest.ycd) + " angle is " +
                  strsingle(nest.anglenest * 180 / core.pi));
    }
    if (diagnosticin(1, 7)) {
        const float w = core.DWG1.partwidth / 2, h = core.DWG1.partheight / 2;
        enghooks().drawline(nest.xcd - w, nest.ycd - h, nest.xcd + w, nest.ycd + h, 14);
    }
    legalposition();
    if (core.answerflag != 0) {
        nest.intersectionflag = 1;
        nest.ifit = 0;
        return;
    }
    if (diagnosticin(4, 7)) {
        drawtrialpart(5);
        enghooks().showwaiting();
    }
    // Cleared for each start position; movedown gives up its slide when it finds this set after
    // handling events.
    nest.pauseflag = 0;
    nest.n1 = nest.curpart;
    showattempt();
    setpartextents();
    checkinters();
    if (nest.ifit == 0) nest.intersectionflag = 1;
}

// Needs a part that fits on entry. The free distance is tried first, then up to four shorter ones,
// each less by half the spacing: 30 free at spacing 10 tries 30, 25, 20, 15 and 10. movedleft
// becomes 1 only when one of them fits.
void moveleft() {
    nest.movedleft = 0;
    if (nest.ifit == 0) return;
    calcmovedistance(1, 0, 0, 0);
    // Copied because trialstep writes its own distances into xdist and ydist.
    const float free = nest.xdist, s = nest.partspacing;
    if (free > 0.1f * s) {
        float dx = free;
        for (int i = 0; i < 5; ++i) {
            if (nest.diagnosticstate == 7) debugbox("<debug> move left number " + strsingle(static_cast<float>(i + 1)));
            trialstep(dx, 0);
            if (nest.ifit != 0) {
                nest.movedleft = 1;
                return;
            }
            dx -= s / 2;
        }
        return;
    }
    nest.ifit = 1;
}

// trieddown tells the caller that a downward slide was attempted, not that it gained anything.
void movedown() {
    nest.trieddown = 0;
    if (nest.ifit == 0) return;
    calcmovedistance(0, 0, 0, 0);
    float down = nest.ydist;
    enghooks().pumpevents();
    if (nest.pauseflag != 0) return;
    const float s = nest.partspacing;
    const int state = nest.diagnosticstate;
    if (state == 5 || state == 6) {
        refreshnestview();
        drawtrialpart(14);
        debugbox("<debug> Initial position in movedown with ydist=" + strsingle(down));
    }
    // A gap of a fifth of the spacing or less is not worth a trial. Each retry is shorter by the
    // spacing but by at least 1, so the distance still shrinks at spacing 0: 47 is followed by 37
    // at spacing 10, by 46 at spacing 0.
    if (down > s / 5) {
        for (int i = 0; i < 10; ++i) {
            if (state == 7) debugbox("<debug> move down #" + strsingle(static_cast<float>(i + 1)));
            trialstep(0, down);
            if (nest.ifit != 0) break;
            if (state == 5) {
                drawtrialpart(10);
                debugbox("<debug> Did not fit at ydist=" + strsingle(down));
            }
            down -= std::max(s, 1.0f);
            if (state == 5) debugbox("<debug> try again #" + strsingle(static_cast<float>(i + 2)) + " at ydist=" + strsingle(down));
        }
        nest.trieddown = 1;
    }
    if (state == 5) {
        drawtrialpart(9);
        debugbox("<debug> Final position in movedown");
    }
    // The part fitted on entry and a failed trial does not move it, so it still fits after ten
    // refusals.
    nest.ifit = 1;
}

// Keeps the slides only when one direction gains at least a twentieth of the part's height. At
// height 200 the limit is 10: 4 left and 12 down stays, 4 left and 6 down goes back to the start.
void leftanddown() {
    const float x = nest.xcd, y = nest.ycd;
    const int16_t f = nest.ifit;
    const float h = core.DWG1.partheight;
    moveleft();
    const float left = x - nest.xcd;
    movedown();
    if (left >= h / 20) return;
    if (y - nest.ycd < h / 20) {
        nest.xcd = x, nest.ycd = y, nest.ifit = f;
        setpartextents();
    }
}

// Repeats the pair because a slide one way can open room for the other.
void loopleftanddown() {
    for (int i = 0; i < 5; ++i) {
        moveleft();
        movedown();
    }
}

// The lift by an eighth of the height is not tested itself. It stays only if the slide left, which
// tests its steps, then gains a twentieth of the height; otherwise the old position and fit
// return.
void upandleft() {
    const float x = nest.xcd, y = nest.ycd;
    const int16_t f = nest.ifit;
    const float h = core.DWG1.partheight;
    nest.ycd += h / 8;
    setpartextents();
    moveleft();
    if (x - nest.xcd < h / 20) {
        nest.xcd = x, nest.ycd = y, nest.ifit = f;
        setpartextents();
    }
}

// Remembers one state only, so a second turn overwrites the first and restoretrialpart undoes just
// the latest.
void turntrialpart() {
    nest.turnangle = nest.anglenest;
    nest.turnx = nest.xcd;
    nest.turny = nest.ycd;
    nest.turnindex = nest.angleindex;
    const int16_t n = nest.anglesteps;
    // The index moves half the steps round: with 8 steps, 6 becomes 2. An odd count has no step at
    // a half turn, so the index stays.
    if (n != 0 && n % 2 == 0) nest.angleindex = static_cast<int16_t>((nest.angleindex + n / 2) % n);
    nest.anglenest += halfturn;
    // Brings the angle back under a full turn, 270 degrees becoming 90; the tolerance also catches
    // sums that rounding leaves just short of it.
    if (nest.anglenest + core.tolerance >= 2 * halfturn) nest.anglenest -= 2 * halfturn;
    setpartangle();
}

void restoretrialpart() {
    nest.anglenest = nest.turnangle;
    nest.xcd = nest.turnx;
    nest.ycd = nest.turny;
    nest.angleindex = nest.turnindex;
    setpartangle();
    setpartextents();
}

// The start position must fit, or nothing is moved. What follows improves it, and a move that is
// refused goes back to the last position that fitted.
void placetrialpart() {
    checkonce();
    if (nest.ifit == 0) return;
    const float s = nest.partspacing;
    const int16_t rot = rotation();
    // Slide, then try the part turned a quarter of its width further left; a turned part that
    // fits is slid and tried turned back, so the turns alternate while they gain ground.
    for (int turns = 0;; ++turns) {
        moveleft();
        movedown();
        if (nest.trieddown != 0) moveleft();
        savepartposition();
        if (rot == 0) {
            const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
            float cx = nest.xcd, cy = nest.ycd;
            // dy is negative and gets subtracted, so each step climbs while going left: a part 240
            // by 80 at spacing 10 moves 20 left and 10 up.
            const float dx = std::max(w / 12, s), dy = -std::max(h / 8, s / 2);
            bool climbed = false;
            for (int i = 0; i < 5; ++i) {
                nest.xcd -= dx;
                nest.ycd -= dy;
                fittest();
                // The first refused step ends the climb at the last position that fitted.
                if (nest.ifit == 0) {
                    nest.xcd = cx, nest.ycd = cy;
                    setpartextents();
                    nest.ifit = 1;
                    break;
                }
                cx = nest.xcd, cy = nest.ycd;
                climbed = true;
            }
            if (climbed) loopleftanddown();
            return;
        }
        if (rot == 2) break;
        // Each turn gains a quarter width; a part cannot gain ground without end on a plate.
        if (turns > 64) break;
        const float lastx = nest.xcd;
        turntrialpart();
        nest.xcd = lastx - core.DWG1.partwidth / 4;
        fittest();
        // With no room a quarter width to the left, the part is turned back and the same turn is
        // tried a quarter of its height lower. Success there ends the placement; a second refusal
        // restores the unturned part.
        if (nest.ifit == 0) {
            restoretrialpart();
            nest.ifit = 1;
            const float lasty = nest.ycd;
            turntrialpart();
            nest.ycd = lasty - core.DWG1.partheight / 4;
            fittest();
            if (nest.ifit != 0) {
                movedown();
                moveleft();
                return;
            }
            restoretrialpart();
            nest.ifit = 1;
            break;
        }
    }
    nest.ifit = 1;
    const parttablerecord& t = nest.parttable;
    const int p = nest.curpart;
    // Only irregular parts, class 0, go on to the centre of gravity test, and options 0 and 2
    // never turn.
    if (!t.valid(p) || std::fabs(t.shapeclass[row(p)]) > 0.5f || rot == 0 || rot == 2) return;
    // The vector from the centre of gravity to the box centre, at the trial angle.
    const float vx = t.refx[row(p)] - t.cgx[row(p)], vy = t.refy[row(p)] - t.cgy[row(p)];
    // The Y component of that vector after rotation. Negative means the centre of gravity lies
    // above the box centre: (0, -5) gives -5 at angle 0, so a half turn is tried, but +5 at a half
    // turn, which stays.
    const float ty = std::sin(nest.anglenest) * vx + std::cos(nest.anglenest) * vy;
    if (ty < -core.endtolerance) {
        turntrialpart();
        nest.xcd += s;
        fittest();
        if (nest.ifit != 0) {
            upandleft();
            leftanddown();
        } else {
            restoretrialpart();
            nest.ifit = 1;
        }
    }
}

// Tests the trial position as a point, not the part's outline, with the plate's edges counted as
// inside. It can clear ifit but never sets it.
void checkinplate() {
    if (nest.ifit == 0) return;
    if (nest.xcd < 0 || nest.xcd > nest.curnest.platelength || nest.ycd < 0 || nest.ycd > nest.curnest.platewidth) {
        nest.ifit = 0;
        return;
    }
    if (nest.irregular != 0 && !nest.curnest.platename.empty()) {
        core.testpoint = {nest.xcd, nest.ycd};
        pointinplate();
        if (core.answerflag != 1) nest.ifit = 0;
    }
}

}  // namespace cnc
