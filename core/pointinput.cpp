/*
 * Turns one request for a position into a point in `core.penpos`, by a click, typed numbers or a
 * pick on the drawing. `gpoint` either calls a picking routine directly or sends a mode number
 * through `runmode` and then `completemode`, which settles the outcome. Everything passes through
 * shared registers: `strreg2` carries the prompt, `cancelflag` and `statusflag` the outcome,
 * `lastpoint` the base for the next relative entry. Picks build on one another: `snaptoentity`
 * loops over `waitpoint` and `findnearest`, and the control point and intersection modes loop over
 * or wrap `snaptoentity`. Callers test `cancelflag` before they use the point.
 */
#include "core/pointinput.h"

#include <cmath>
#include <string>

#include "core/addentity.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "core/corestate.h"
#include "core/hooks.h"

namespace cnc {

namespace {

std::string pointtext(vector2 p) {
    // A unit factor below the tolerance counts as 1, which keeps the divisions below away from
    // zero. With factor 10, a stored x of 50 is shown as 5.
    float f = hooks().unitfactor() < core.tolerance ? 1 : hooks().unitfactor();
    return strsingle(p.x / f) + "," + strsingle(p.y / f);
}

// The cross mark at the point, the point shown, the reference question. True for Yes.
bool askreference() {
    hooks().gio(25);
    core.qntext = "Last point was " + pointtext(core.penpos);
    hooks().qn(5);
    // The default answer is a shared register, so it is changed for this one question and put
    // back. A cancelled question also returns through here, so callers look at `cancelflag` as
    // well as the result.
    int16_t keptdefault = hooks().defaultanswer();
    hooks().defaultanswer() = 1;
    core.qntext = "Use this position for reference";
    hooks().qn(8);
    hooks().defaultanswer() = keptdefault;
    hooks().gio(26);
    return core.answerflag == 1;
}

void snapcontrolpoint() {
    // The mode holds for this one snap and is restored whether the pick succeeds or is cancelled.
    int16_t kept = core.ctrlpointmode;
    core.ctrlpointmode = 1;
    snaptoentity();
    core.ctrlpointmode = kept;
}

void incremental() {
    // `askreference` displays `penpos`, so the last point has to be there before the question.
    core.penpos = core.lastpoint;
    vector2 reference = core.lastpoint;
    // `refset` limits the reference question to once per `gpoint` call, which clears it at its
    // end. Further increments in the same call start from `lastpoint`.
    if (core.refset == 0) {
        bool yes = askreference();
        if (core.cancelflag) return;
        core.refset = 1;
        if (!yes) {
            std::string prompt = hooks().strreg2();
            hooks().strreg2() = "New Reference - Control point";
            snapcontrolpoint();
            if (core.cancelflag) {
                core.penpos = core.lastpoint;
                return;
            }
            reference = core.penpos;
            hooks().strreg2() = prompt;
        }
    }
    // Slots 1 and 2 of `lastinput` hold the previous X and Y increments and are offered as the
    // starting values; slot 0 belongs to the length in `lengthandangle`.
    core.realreg = core.lastinput[1];
    hooks().realreg2() = core.lastinput[2];
    core.qntext = "Incremental position of point. X,Y from last point";
    hooks().qn(12);
    if (core.cancelflag) {
        core.refset = 0;
        return;
    }
    float dx = static_cast<float>(core.realreg), dy = static_cast<float>(hooks().realreg2());
    // Reference (10, 20) with an entry of 5, -3 gives (15, 17). That becomes `lastpoint`, so the
    // same entry repeated gives (20, 14).
    core.penpos = {reference.x + dx, reference.y + dy};
    core.ic = 0;
    core.lastinput[1] = dx;
    core.lastinput[2] = dy;
    core.lastpoint = core.penpos;
}

void lengthandangle() {
    vector2 reference;
    for (;;) {
        core.penpos = core.lastpoint;
        bool yes = askreference();
        // Here a cancelled question means the same as No: the flag is cleared and the user picks a
        // reference. Cancelling that pick does leave the mode, while a nonzero `statusflag` after
        // it starts again from the last point.
        if (!yes || core.cancelflag) {
            core.cancelflag = 0;
            hooks().strreg2() = "Reference ";
            snaptoentity();
            if (core.statusflag) {
                core.statusflag = 0;
                continue;
            }
            if (core.cancelflag) return;
        }
        reference = core.penpos;
        break;
    }
    core.realreg = core.lastinput[0];
    core.qntext = "Length";
    hooks().qn(11);
    core.lastinput[0] = static_cast<float>(core.realreg);
    if (core.cancelflag) return;
    float length = static_cast<float>(core.realreg);
    // A zero length has no direction. Setting `statusflag` makes `completemode` report it as a
    // cancel. Negative lengths pass this test.
    if (std::fabs(length) < core.tolerance) {
        core.qntext = "zero length line specified.  Ignore";
        hooks().qn(7);
        core.statusflag = 1;
        return;
    }
    hooks().strreg2() = "Line angle";
    getangle();
    if (core.cancelflag) return;
    // The angle is in radians. From (10, 10) at angle 0, length 5 gives (15, 10) and length -5
    // gives (5, 10).
    core.penpos = {reference.x + length * std::cos(core.angleresult), reference.y + length * std::sin(core.angleresult)};
    core.ic = 0;
    hooks().strreg2().clear();
}

void linemidpointmode() {
    for (;;) {
        waitpoint();
        if (core.cancelflag) return;
        // Set again on every pass, after the wait, so that each search starts with the same filter
        // and selection.
        core.pickfilter = 1;
        core.pickselect = 0;
        core.ctrlpointmode = 0;
        findnearest(0, 0, 0, 0);
        if (core.cancelflag) return;
        if (core.pickedentity == 0) {
            core.qntext = "No point found.";
            hooks().qn(5);
            continue;
        }
        const entityrecord* e = core.DWG1.entities.at(core.pickedentity);
        if (!e) continue;
        // A negative `kind` marks an infinite line, whose stored ends give no midpoint, so the
        // user picks again.
        if (e->kind < 0) {
            core.qntext = "Entity #" + strsingle(core.pickedentity) + "is an infinite line. It has no midpoint";
            hooks().qn(7);
            continue;
        }
        // The mean of the two stored ends: (0, 0) and (10, 4) give (5, 2).
        core.penpos = {(e->x1 + e->x2) / 2, (e->y1 + e->y2) / 2};
        return;
    }
}

void intersectionmode() {
    for (;;) {
        // The two passes below differ only in where they store. The pick position comes from
        // `extents`, where `waitpoint` reads the click, and not from `penpos`.
        int16_t* entity[2] = {&core.pairentity1, &core.pairentity2};
        vector2* pick[2] = {&core.pairpick1, &core.pairpick2};
        const char* prompt[2] = {"Select first entity", "Select second entity"};
        bool restart = false;
        for (int i = 0; i < 2 && !restart; ++i) {
            core.qntext = prompt[i];
            hooks().qn(5);
            hooks().strreg2() = prompt[i];
            core.pickedentity = 0;
            snaptoentity();
            if (core.cancelflag) return;
            *entity[i] = core.pickedentity;
            *pick[i] = {core.extents[0], core.extents[1]};
            const entityrecord* e = core.DWG1.entities.at(core.pickedentity);
            // An entity of kind 0 is refused, and the restart asks for both entities again even if
            // only the second was wrong. `intersect` therefore runs after two accepted picks in a
            // row.
            if (e && e->kind == 0) {
                core.qntext = "Line or arc please";
                hooks().qn(7);
                if (core.cancelflag) return;
                restart = true;
            }
        }
        if (restart) continue;
        intersect();
        return;
    }
}

void runmode(int16_t mode) {
    switch (mode) {
        case 1: waitpoint(); break;
        case 2:
            // The last point is offered as the starting value; a cancel leaves both `penpos` and
            // `lastpoint` as they were.
            core.realreg = core.lastpoint.x;
            hooks().realreg2() = core.lastpoint.y;
            core.qntext = "Absolute position of point. X,Y ";
            hooks().qn(12);
            if (!core.cancelflag) {
                core.penpos = {static_cast<float>(core.realreg), static_cast<float>(hooks().realreg2())};
                core.lastpoint = core.penpos;
            }
            break;
        case 3: incremental(); break;
        case 4: lengthandangle(); break;
        case 5: linemidpointmode(); break;
        case 6: snapcontrolpoint(); break;
        case 7: intersectionmode(); break;
        case 8: snaptoentity(); break;
        default: break;
    }
}

// The mode's completion: a failure counts as a cancel; a point is kept, added or marked.
void completemode(int16_t mode, const std::string& prompt) {
    hooks().strreg2() = prompt;
    if (!core.cancelflag) {
        // `statusflag` is turned into `cancelflag` before it is cleared below, so `gpoint` has one
        // flag to test after a mode.
        if (core.statusflag != 0) {
            core.cancelflag = 1;
        } else {
            // A screen click (mode 1) does not move `lastpoint` at this step; the typed and picked
            // modes do.
            if (mode != 1) core.lastpoint = core.penpos;
            if (core.addpointsmode) {
                core.ic = 0;
                addpoint();
                hooks().setlayerpen();
            } else if (core.noplot == 0) {
                hooks().plothilite();
            }
        }
    }
    core.statusflag = 0;
}

}  // namespace

void splitmenuitems() {
    // Drops the title: "Point%Screen position/..." becomes "Screen position/...". A text without
    // '%' is split whole.
    std::size_t p = core.qntext.find('%');
    core.qntext = p == std::string::npos ? core.qntext : core.qntext.substr(p + 1);
    hooks().delimiter() = "/";
    hooks().analyse();
}

void gpoint(int16_t ifn) {
    // Tested before anything is saved or disabled, so this early return has nothing to undo.
    if (ifn < 1 || ifn > 6) {
        core.qntext = "Illegal call to gpoint with ifn=" + strsingle(ifn);
        hooks().qn(7);
        return;
    }
    hooks().menudisable();
    // Modes overwrite `strreg2`, so the caller's prompt is kept here to rebuild it for each point.
    // It is cleared on the way out, so a caller sets it before each call.
    std::string prompt = hooks().strreg2();
    float keptradius = core.radius;
    core.cancelflag = 0;

    switch (ifn) {
        case 2: waitpoint(); break;
        case 3: snaptoentity(); break;
        case 4: {
            hooks().strreg2() += " - ";
            hooks().strreg2() += "Control Point";
            snapcontrolpoint();
            break;
        }
        case 6:
            runmode(core.pointmode);
            completemode(core.pointmode, prompt);
            break;
        default: {
            vector2 keptpos = core.penpos;
            core.pickfilter = 0;
            hooks().defaultanswer() = core.pointmode;
            int16_t mode = 0;
            bool ask = true;
            if (ifn == 5) {
                mode = core.pendingitem;
                ask = false;
            } else if (core.pointmode >= 1 && core.pointmode <= 8) {
                mode = core.pointmode;
                ask = false;
            }
            // A mode from `pendingitem` or the menu is checked and then remembered in `pointmode`;
            // a mode already remembered skips both steps.
            bool needcheck = ifn == 5;
            for (;;) {
                if (ask) {
                    core.qntext = pointmenu;
                    hooks().qn(9);
                    if (core.cancelflag) {
                        core.penpos = keptpos;
                        core.ic = 0;
                        break;
                    }
                    mode = hooks().choicereg();
                    needcheck = true;
                }
                if (needcheck) {
                    needcheck = false;
                    // Modes 5 to 8 pick existing entities, so in an empty drawing they lead back
                    // to the menu. Modes 1 to 4 are accepted there.
                    if (core.DWG1.NLS == 0 && mode > 4) {
                        core.qntext = "No entities";
                        hooks().qn(7);
                        if (core.cancelflag) {
                            core.penpos = keptpos;
                            core.ic = 0;
                            break;
                        }
                        ask = true;
                        continue;
                    }
                    core.pointmode = mode;
                }
                // The menu text is loaded again because questions and messages overwrite `qntext`.
                // The item found under the mode number becomes part of the prompt.
                core.qntext = pointmenu;
                splitmenuitems();
                const std::string item = mode >= 1 && mode <= core.fieldcount ? core.fieldlist[static_cast<std::size_t>(mode)] : std::string();
                hooks().strreg2() = prompt.empty() ? item : prompt + " - " + item;
                std::string modeprompt = hooks().strreg2();
                runmode(mode);
                completemode(mode, modeprompt);
                hooks().strreg2() = prompt;
                // Cancelling a mode goes back to the menu; cancelling the menu is what ends the
                // request, with the old `penpos` restored.
                if (core.cancelflag) {
                    ask = true;
                    continue;
                }
                // `ifn` 5 keeps taking points in the same mode, so it leaves this loop through a
                // cancel.
                if (ifn == 5) continue;
                core.lastpoint = core.penpos;
                break;
            }
            break;
        }
    }

    // `ifn` 2 to 4 do not pass through `completemode`, so their point becomes `lastpoint` here.
    if (!core.cancelflag && core.statusflag == 0) core.lastpoint = core.penpos;
    core.radius = keptradius;
    core.pickfilter = 0;
    // `noplot` lasts for one request; a caller that wants it again sets it before the next call.
    core.noplot = 0;
    hooks().strreg2().clear();
    hooks().hideusermsg();
    hooks().menuenable();
    core.refset = 0;
}

void waitpoint() {
    core.pointwait = 1;
    core.cancelflag = 0;
    hooks().allmenudisable();
    if (hooks().nesteditstate() == 3 && !core.cadmode) hooks().disabletoolbar();
    else hooks().settoolbarstate();
    for (;;) {
        hooks().boxrequested() = 0;
        if (hooks().reseqrequest()) return;
        // The cancel test below is about this wait's own key, not one left from before.
        hooks().keycode() = 0;
        core.giocode = 23;
        hooks().giorun();
        core.penpos = {core.extents[0], core.extents[1]};
        core.giocode = 0;
        // A box request raised during the wait means there is no point yet, so the wait is
        // repeated.
        if (!hooks().boxrequested()) break;
        hooks().boxrequested() = 0;
        if (hooks().reseqrequest()) return;
    }
    hooks().allmenuenable();
    hooks().settoolbardraw();
    // Key code 27 is Escape. The button is cleared after the test so that the next wait does not
    // see this click.
    if (hooks().keycode() == 27 || hooks().clickbutton() == 2) core.cancelflag = 1;
    hooks().clickbutton() = 0;
    hooks().keeppicture();
    core.pointwait = 0;
}

void snaptoentity() {
    int16_t keptfilter = core.pickfilter;
    core.snapwait = 1;
    for (;;) {
        waitpoint();
        if (core.cancelflag) break;
        // The filter is put back after each wait, so the search uses the one the caller set.
        core.pickfilter = keptfilter;
        findnearest(0, 0, 0, 0);
        // `pickedentity` 0 means nothing was found: the user is told and clicks again, with both
        // flags cleared first. The exits are breaks, so `snapwait` is cleared on each of them.
        if (core.cancelflag || core.pickedentity != 0) break;
        core.qntext = "point not found";
        if (core.noplot) {
            hooks().qn(5);
        } else {
            hooks().qn(7);
            if (core.cancelflag) break;
        }
        core.statusflag = 0;
        core.cancelflag = 0;
    }
    core.snapwait = 0;
}

}  // namespace cnc
