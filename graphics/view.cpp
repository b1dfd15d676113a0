/*
 * Changes which part of the drawing is shown. The view is kept as a centre and a scale, and
 * setviewwindow turns them into the four window edges using the drawing area's size. dsplay picks
 * an item from the popup or a pending choice, and carryout performs it. Prompts pass their values
 * through shared registers and report a cancel in cancelflag, so that flag is tested after each
 * prompt before an answer is used. Stored views are slots of centre and scale, where a scale near
 * zero means the slot is empty.
 */
#include "graphics/view.h"

#include <cmath>
#include <string>

#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/screen.h"
#include "nctools/nctoolsroutines.h"
#include "ui/toolbar.h"
#include "nesting/nesting.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Slots 1 to 10 are the views the user numbers; these two lie above them, so Clear all and the
// search for a free number pass them by. The fitted slot also holds the current view while others
// are shown or defined.
constexpr int fittedslot = 11;
constexpr int previousslot = 12;

// An entry's position is the item number carryout switches on: Indicate corners is 1, Scale only
// is 12. Moving or inserting an entry means renumbering the cases there and the mask positions in
// displaypopup.
const char* const displaymenu =
    "PLOT%Indicate corners/Indicate centre/Enter centre/Zoom in/Zoom out/Auto-scale/Repeat/Previous view/Display/"
    "Plate size/Stored Views/Scale only/";

// Guards the array index and nothing more; whether the slot holds a view is told by its scale.
bool validslot(int slot) { return slot >= 0 && slot < viewslotcount; }

// Takes centre and scale, not the window, so a window set directly must be fitted before it is
// stored.
void storeview(int slot) {
    core.viewslotx[slot] = core.viewcentre.x;
    core.viewsloty[slot] = core.viewcentre.y;
    core.viewscales[slot] = core.viewscale;
}

// An empty slot leaves the view as it was, though viewindex has moved to it.
void recallslot(int slot) {
    core.viewindex = static_cast<int16_t>(slot);
    recallview();
}

// While this holds, autoscale measures the drawing instead of taking the plate and adds no margin,
// and dsplay leaves the toolbar alone.
bool editstate() { return nest.nesteditstate != 0; }

// A plain number typed by the user, offered `value` first.
void asknumber(const char* prompt, float value) {
    // realreg carries the offered value in and the answer out, so callers read it only after
    // finding cancelflag clear.
    core.realreg = value;
    uis.plainnumber = 1;
    core.qntext = prompt;
    qn(11);
}

// The end of a view change: window from centre and scale, and the plot window fitted.
void applyview() {
    // After a cancel the window keeps its edges, yet viewchanged is still set.
    if (!core.cancelflag) setviewwindow();
    core.viewchanged = 1;
    if (!core.cancelflag && nest.irregular == 0) setplotwindow();
}

// For callers whose window is already in place: unlike applyview it does not derive the edges from
// centre and scale again.
void repeatview() {
    core.viewchanged = 1;
    if (!core.cancelflag && nest.irregular == 0) setplotwindow();
}

// The scale multiplies the area size, so a smaller scale shows less of the drawing: zooming in by
// 2 takes scale 8 to 4 and halves the window. The factor is kept and offered next time.
void zoom(bool in) {
    float offered = core.zoomfactor < core.tolerance ? 2 : core.zoomfactor;
    asknumber(in ? "Zoom factor" : "Zoom out factor", offered);
    if (!core.cancelflag) {
        float answer = static_cast<float>(core.realreg);
        // A factor near zero would make the division blow up, so 2 stands in for it; the sign is
        // dropped, and -3 works as 3.
        if (std::fabs(answer) < core.tolerance) answer = 2;
        core.zoomfactor = std::fabs(answer);
        if (in) core.viewscale /= core.zoomfactor;
        else core.viewscale *= core.zoomfactor;
    }
    applyview();
}

// Measuring pass over the drawing: the view window grows to what is plotted.
void measuredrawing() {
    if (gfx.plotdevice != 0) gio(12);
    if (core.cadmode) {
        // Entities count from 1. The window is shrunk to the first one's start point, so that
        // edges left from the earlier view do not widen the result. An empty drawing keeps the old
        // window.
        if (core.DWG1.NLS >= 1) {
            const entityrecord& first = core.DWG1.entities[1];
            core.viewwindow[0] = core.viewwindow[2] = first.x1;
            core.viewwindow[1] = core.viewwindow[3] = first.y1;
        }
    } else {
        resetplotpos();
    }
    // Set before plotfile, so that this pass runs with plotting suppressed.
    gfx.plotsuppress = 1;
    plotfile();
    if (editstate()) restoreplotwindow();
}

void autoscale(int16_t ifun) {
    if (editstate()) {
        // Empties the fitted slot until the measured view is stored in it below.
        core.viewscales[fittedslot] = 0;
    } else if (nest.nestdata || (core.cadmode && settings.platelength > 0)) {
        // The plate gives the window directly, so the measuring pass, the part size and the fitted
        // slot are all passed over, even for ifun 3.
        setplatewindow();
        repeatview();
        return;
    }
    measuredrawing();
    // The part size is the plate when both its sides are set, otherwise the measured extent: a
    // window from 10,20 to 110,70 gives 100 by 50.
    if (ifun == 3) {
        if (settings.platelength > 0 && settings.platewidth > 0) {
            core.DWG1.partwidth = settings.platelength;
            core.DWG1.partheight = settings.platewidth;
        } else {
            core.DWG1.partwidth = std::fabs(core.viewwindow[2] - core.viewwindow[0]);
            core.DWG1.partheight = std::fabs(core.viewwindow[3] - core.viewwindow[1]);
        }
    }
    if (!nest.irregular) setplotwindow();
    // Leaves a margin round the drawing: scale 10 becomes 10.6, and the window grows by 6 percent
    // about its centre. The edges must then be derived again, before the view is stored.
    if (!editstate()) core.viewscale *= 1.06f;
    setviewwindow();
    storeview(fittedslot);
    repeatview();
}

// View number for Store Current and Define; the slot, with cancelflag as the user left it.
int16_t chooseviewnumber() {
    // The lowest empty slot is offered. With all ten filled the offer stays 11, which the limit
    // check below refuses, so the user has to name a slot to overwrite.
    int16_t offered = 11;
    for (int s = 1; s <= 10; ++s)
        if (core.viewscales[s] < core.tolerance) {
            offered = static_cast<int16_t>(s);
            break;
        }
    asknumber("View No.", offered);
    if (core.cancelflag) return offered;
    int16_t n = cint16(core.realreg);
    while (n < 0 || n > 10) {
        core.qntext = "Limit is 10";
        qn(7);
        asknumber("View No.", n);
        if (core.cancelflag) break;
        n = cint16(core.realreg);
    }
    // Reached with a number out of range when the repeated prompt is cancelled; callers test
    // cancelflag before using the slot.
    if (n < 0 || n > 10) n = 1;
    return n;
}

void storedviews() {
    for (;;) {
        core.qntext = "View%Store Current/Recall/Show all/Define/Clear all/";
        uis.defaultanswer = 2;
        qn(9);
        if (core.cancelflag) {
            // The cancel closes this submenu and is cleared so that it does not reach the code
            // that called it.
            core.cancelflag = 0;
            return;
        }
        switch (uis.choicereg) {
            case 1:
                if (core.viewscale < core.tolerance) {
                    core.qntext = "Zero scale";
                    qn(7);
                    core.statusflag = 1;
                } else {
                    int16_t n = chooseviewnumber();
                    if (!core.cancelflag) storeview(n);
                }
                break;
            case 2: {
                asknumber("View No.", 1);
                if (core.cancelflag) break;
                int16_t n = cint16(core.realreg);
                if (n == 0) n = 1;
                if (!validslot(n) || core.viewscales[n] < core.tolerance) {
                    core.qntext = "zero scale in View";
                    qn(7);
                    core.statusflag = 1;
                    break;
                }
                recallslot(n);
                core.qntext = "New Scale:" + strsingle(core.viewscale);
                qn(5);
                core.viewchanged = 1;
                plotfile();
                break;
            }
            case 3:
                // The loop recalls each slot into the live registers, so the current view is
                // parked here and brought back after every one.
                storeview(fittedslot);
                for (int s = 1; s <= 10; ++s) {
                    if (core.viewscales[s] < core.tolerance) continue;
                    recallslot(s);
                    // Copied before the next recall, which overwrites viewwindow with the parked
                    // view's edges.
                    float window[4] = {core.viewwindow[0], core.viewwindow[1], core.viewwindow[2], core.viewwindow[3]};
                    recallslot(fittedslot);
                    core.realreg = window[0];
                    uis.realreg2 = window[1];
                    gfx.realreg3 = window[2];
                    gfx.realreg4 = window[3];
                    core.strreg = strsingle(static_cast<float>(s));
                    core.enttext = core.strreg;
                    gio(22);
                }
                break;
            case 4:
                storeview(fittedslot);
                for (;;) {
                    int16_t n = chooseviewnumber();
                    // Number 0 ends defining, as a cancel does.
                    if (core.cancelflag || n == 0) break;
                    gfx.rubberkind = 0;
                    gio(9);
                    if (core.cancelflag) break;
                    for (int i = 0; i < 4; ++i) core.viewwindow[i] = core.extents[i];
                    // The fit comes between setting the edges and storing, since storeview reads
                    // centre and scale.
                    setplotwindow();
                    storeview(n);
                    recallslot(fittedslot);
                    core.viewchanged = 0;
                }
                recallslot(fittedslot);
                break;
            case 5:
                // A zero scale is what marks a slot empty; the stored centres can stay.
                for (int s = 1; s <= 10; ++s) core.viewscales[s] = 0;
                break;
            default: break;
        }
    }
}

// Carries out one display item; false when the display menu is to be offered again.
bool carryout(int16_t item, int16_t ifun) {
    switch (item) {
        case 9: {
            int16_t keptbar = settings.showtoolbar;
            editplotparms();
            core.viewchanged = 1;
            if (core.cadmode) {
                if (settings.showtoolbar != keptbar) {
                    // Centre and scale are held across gio(11) and put back, so a toolbar change
                    // does not move the view; window and plot are then rebuilt from them.
                    vector2 centre = core.viewcentre;
                    float scale = core.viewscale;
                    gio(11);
                    core.viewcentre = centre;
                    core.viewscale = scale;
                    setviewwindow();
                    setplotwindow();
                    plotfile();
                }
            } else {
                settings.showtoolbar = 0;
            }
            return gfx.plotdevice == 0;
        }
        case 10:
            if (nest.nestdata || (settings.platelength > core.tolerance && settings.platewidth > core.tolerance)) {
                setplatewindow();
            } else {
                core.qntext = "Not nesting";
                qn(7);
            }
            return true;
        case 11: storedviews(); return true;
        case 13:
            if (!core.cadmode && !core.nestmode) {
                showdistance();
                return false;
            }
            if (!core.cancelflag) gio(6);
            gfx.plotdevice = 0;
            core.pendingitem = 0;
            return true;
        case 14:
            if (nest.nestdata) {
                core.qntext = "Output nest first";
                qn(7);
                return false;
            }
            costnest();
            return true;
        case 15: showdistance(); return false;
        default: break;
    }
    if (item < 1 || item > 12) return true;
    // These items work from the present scale. Items 3, 6 and 12 are let through because they can
    // establish one.
    if (core.viewscale < core.tolerance && item != 3 && item != 6 && item != 12) {
        core.qntext = "No scale";
        qn(7);
        return true;
    }
    // Item 7 changes nothing worth going back to. Item 8 must not store first: the slot would then
    // hold the current view and the swap would have no effect.
    if (item <= 6 || item == 12) storeview(previousslot);
    switch (item) {
        case 1:
            core.qntext = "Indicate corners";
            qn(5);
            gfx.rubberkind = 2;
            gio(9);
            if (!core.cancelflag) {
                // The corners may be picked in any order: 80,10 then 20,50 gives the window 20,10
                // to 80,50.
                core.viewwindow[0] = std::fmin(core.extents[0], core.extents[2]);
                core.viewwindow[2] = std::fmax(core.extents[0], core.extents[2]);
                core.viewwindow[1] = std::fmin(core.extents[1], core.extents[3]);
                core.viewwindow[3] = std::fmax(core.extents[1], core.extents[3]);
                setplotwindow();
            }
            repeatview();
            break;
        case 2:
            core.qntext = "Indicate centre";
            qn(5);
            gio(8);
            if (!core.cancelflag) {
                core.viewcentre = {core.extents[0], core.extents[1]};
                asknumber("New scale? (1/", core.viewscale);
                if (!core.cancelflag) core.viewscale = static_cast<float>(core.realreg);
            }
            applyview();
            break;
        case 3:
            // The present centre is offered, and stays if the entry is cancelled, empty or
            // flagged; the scale is asked for in either case.
            core.realreg = core.viewcentre.x;
            uis.realreg2 = core.viewcentre.y;
            core.qntext = "Center? X,Y ";
            qn(12);
            if (!core.cancelflag && core.statusflag == 0 && !core.strreg.empty())
                core.viewcentre = {static_cast<float>(core.realreg), static_cast<float>(uis.realreg2)};
            else
                core.statusflag = 0;
            asknumber("Scale? (1/", core.viewscale);
            if (!core.cancelflag) core.viewscale = static_cast<float>(core.realreg);
            applyview();
            break;
        case 4: zoom(true); break;
        case 5: zoom(false); break;
        case 6: autoscale(ifun); break;
        case 7: repeatview(); break;
        case 8:
            if (core.viewscales[previousslot] > core.tolerance) {
                // Swapped rather than copied, so choosing Previous view twice returns to the
                // starting view.
                std::swap(core.viewcentre.x, core.viewslotx[previousslot]);
                std::swap(core.viewcentre.y, core.viewsloty[previousslot]);
                std::swap(core.viewscale, core.viewscales[previousslot]);
            } else {
                core.qntext = "No previous view";
                qn(7);
            }
            applyview();
            break;
        case 12:
            if (nest.nestdata) {
                setplatewindow();
            } else if (core.viewscale < core.tolerance) {
                core.qntext = "Establish limits first";
                qn(7);
                measuredrawing();
            }
            asknumber("Scale ", core.viewscale);
            if (!core.cancelflag) {
                core.viewscale = static_cast<float>(core.realreg);
                // The centre is the middle of the window: edges 0,0 and 100,50 give 50,25.
                core.viewcentre = {(core.viewwindow[0] + core.viewwindow[2]) / 2, (core.viewwindow[1] + core.viewwindow[3]) / 2};
            }
            applyview();
            break;
        default: break;
    }
    // A cancelled prompt ends this item alone; dsplay's caller does not see it.
    core.cancelflag = 0;
    return true;
}

// The display popup; the item chosen, 0 when cancelled.
int16_t displaypopup() {
    core.cancelflag = 0;
    core.pendingmenu = 0;
    core.pendingitem = 0;
    uis.strreg2.clear();
    uis.defaultanswer = 7;
    std::string text = displaymenu;
    if (!core.cadmode) text += "Show Distance/";
    text += "Exit/";
    // Exit is the last entry: 13 in CAD mode, 14 otherwise, where Show Distance takes 13. The mask
    // counts from 0, so position 9 is item 10, Plate size.
    int16_t items = core.cadmode ? 13 : 14;
    uis.menumask.assign(static_cast<std::size_t>(items), 'Y');
    if (core.cadmode) uis.menumask[9] = 'N';
    if (core.cadmode || core.nestmode) uis.menumask[12] = 'N';
    core.qntext = text;
    qn(9);
    // Exit is turned into a cancel, so its number never reaches carryout, where 13 and 14 mean
    // other things.
    if (!core.cancelflag && uis.choicereg == items) core.cancelflag = 1;
    if (core.cancelflag) {
        menudisable();
        return 0;
    }
    return uis.choicereg;
}

}  // namespace

// Whatever the request, the view limits are refreshed and the mouse pointer restored at the end.
// choicereg leaves with the last item taken from the popup, or 0 if there was none.
void dsplay(int16_t ifun) {
    if (!editstate()) disabletoolbar();
    int keptpointer = gfx.PLOTAREA.mousepointer;
    int16_t chosen = 0;
    if (ifun <= 0) {
        core.qntext = "Dsplay, ifun=" + strsingle(ifun);
        qn(7);
    } else if (ifun == 1) {
        // A pending View item is carried out once; offering the menu again shows the popup.
        bool first = true;
        for (;;) {
            int16_t item = 0;
            bool onlyview = nest.nestscreen || nest.nesteditstate == 3;
            // On the nest screen, or in nest edit state 3, a pending item counts only when it came
            // from menu 5; otherwise the popup opens.
            if (first && core.pendingitem != 0 && (!onlyview || core.pendingmenu == 5)) {
                item = core.pendingitem;
                core.pendingmenu = 0;
                core.pendingitem = 0;
            } else {
                item = displaypopup();
                if (item == 0) break;
                chosen = item;
            }
            first = false;
            core.lastdisplaychoice = item;
            core.pendingitem = item;
            if (carryout(item, ifun)) break;
        }
        core.pendingitem = 0;
    } else if (ifun == 2) {
        carryout(uis.choicereg, ifun);
    } else if (ifun == 3) {
        carryout(6, ifun);
    } else if (ifun == 4) {
        bumpscale();
    } else if (ifun == 5) {
        setviewwindow();
        setplotwindow();
    }
    setviewlimits();
    uis.choicereg = chosen;
    gfx.PLOTAREA.mousepointer = keptpointer;
    if (!editstate()) settoolbardraw();
}

// The area is measured first, so a resized window is taken into account. Scale 2 on an area of 300
// by 200 about centre 50,40 gives half sizes 300 and 200, and edges -250,-160 to 350,240.
void setviewwindow() {
    getareasize();
    core.viewhalfwidth = core.viewscale * core.areawidth / 2;
    core.viewhalfheight = core.viewscale * core.areaheight / 2;
    core.viewwindow[0] = core.viewcentre.x - core.viewhalfwidth;
    core.viewwindow[1] = core.viewcentre.y - core.viewhalfheight;
    core.viewwindow[2] = core.viewcentre.x + core.viewhalfwidth;
    core.viewwindow[3] = core.viewcentre.y + core.viewhalfheight;
}

// Scale 25 gives 251.25 tenths, cut to 251, so 25.1; 10 gives 100.5, cut to 100, and stays 10.
// Below 10 neither scale nor window is touched.
void bumpscale() {
    if (core.viewscale < 10) return;
    core.viewscale = static_cast<float>(std::trunc(static_cast<double>(core.viewscale) * 1.005 * 10) / 10);
    setviewwindow();
}

void recallview() {
    // An index out of range or an empty slot is passed over without a message, so callers that
    // want one check beforehand.
    if (!validslot(core.viewindex) || core.viewscales[core.viewindex] <= core.tolerance) return;
    core.viewcentre = {core.viewslotx[core.viewindex], core.viewsloty[core.viewindex]};
    core.viewscale = core.viewscales[core.viewindex];
    setviewwindow();
}

// The four edges go to places 0 to 3 and the scale to place 4.
void setviewlimits() {
    for (int i = 0; i < 4; ++i) core.lastview[i] = core.viewwindow[i];
    core.lastview[4] = core.viewscale;
}

void editplotparms() {
    // Drops a cancel left by an earlier prompt before the form runs.
    core.cancelflag = 0;
    runplotparms();
}

}  // namespace cnc
