#include "core/view.h"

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
#include "core/toolbar.h"
#include "nesting/nesting.h"
#include "ui/qn.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

constexpr int fittedslot = 11;
constexpr int previousslot = 12;

const char* displaymenu =
    "PLOT%Indicate corners/Indicate centre/Enter centre/Zoom in/Zoom out/Auto-scale/Repeat/Previous view/Display/"
    "Plate size/Stored Views/Scale only/";

bool validslot(int slot) { return slot >= 0 && slot < viewslotcount; }

void storeview(int slot) {
    viewslotx[slot] = viewcentre.x;
    viewsloty[slot] = viewcentre.y;
    viewscales[slot] = viewscale;
}

void recallslot(int slot) {
    viewindex = static_cast<int16_t>(slot);
    recallview();
}

bool editstate() { return nest.nesteditstate != 0; }

// A plain number typed by the user, offered `value` first.
void asknumber(const char* prompt, float value) {
    realreg = value;
    uis.plainnumber = 1;
    qntext = prompt;
    qn(11);
}

// The end of a view change: window from centre and scale, and the plot window fitted.
void applyview() {
    if (!cancelflag) setviewwindow();
    viewchanged = 1;
    if (!cancelflag && nest.irregularplate == 0) setplotwindow();
}

void repeatview() {
    viewchanged = 1;
    if (!cancelflag && nest.irregularplate == 0) setplotwindow();
}

void zoom(bool in) {
    float offered = zoomfactor < tolerance ? 2 : zoomfactor;
    asknumber(in ? "Zoom factor" : "Zoom out factor", offered);
    if (!cancelflag) {
        float answer = static_cast<float>(realreg);
        if (std::fabs(answer) < tolerance) answer = 2;
        zoomfactor = std::fabs(answer);
        if (in) viewscale /= zoomfactor;
        else viewscale *= zoomfactor;
    }
    applyview();
}

// Measuring pass over the drawing: the view window grows to what is plotted.
void measuredrawing() {
    if (gfx.plotdevice != 0) gio(12);
    if (cadmode) {
        if (DWG1.NLS >= 1) {
            const entityrecord& first = DWG1.entities[1];
            viewwindow[0] = viewwindow[2] = first.x1;
            viewwindow[1] = viewwindow[3] = first.y1;
        }
    } else {
        resetplotpos();
    }
    gfx.plotsuppress = 1;
    plotfile();
    if (editstate()) restoreplotwindow();
}

void autoscale(int16_t ifun) {
    if (editstate()) {
        viewscales[fittedslot] = 0;
    } else if (nest.nestdata || (cadmode && settings.platelength > 0)) {
        setplatewindow();
        repeatview();
        return;
    }
    measuredrawing();
    if (ifun == 3) {
        if (settings.platelength > 0 && settings.platewidth > 0) {
            DWG1.partwidth = settings.platelength;
            DWG1.partheight = settings.platewidth;
        } else {
            DWG1.partwidth = std::fabs(viewwindow[2] - viewwindow[0]);
            DWG1.partheight = std::fabs(viewwindow[3] - viewwindow[1]);
        }
    }
    if (!nest.irregularplate) setplotwindow();
    if (!editstate()) viewscale *= 1.06f;
    setviewwindow();
    storeview(fittedslot);
    repeatview();
}

// View number for Store Current and Define; the slot, with cancelflag as the user left it.
int16_t chooseviewnumber() {
    int16_t offered = 11;
    for (int s = 1; s <= 10; ++s)
        if (viewscales[s] < tolerance) {
            offered = static_cast<int16_t>(s);
            break;
        }
    asknumber("View No.", offered);
    if (cancelflag) return offered;
    int16_t n = cint16(realreg);
    while (n < 0 || n > 10) {
        qntext = "Limit is 10";
        qn(7);
        asknumber("View No.", n);
        if (cancelflag) break;
        n = cint16(realreg);
    }
    if (n < 0 || n > 10) n = 1;
    return n;
}

void storedviews() {
    for (;;) {
        qntext = "View%Store Current/Recall/Show all/Define/Clear all/";
        uis.defaultanswer = 2;
        qn(9);
        if (cancelflag) {
            cancelflag = 0;
            return;
        }
        switch (uis.choicereg) {
            case 1:
                if (viewscale < tolerance) {
                    qntext = "Zero scale";
                    qn(7);
                    statusflag = 1;
                } else {
                    int16_t n = chooseviewnumber();
                    if (!cancelflag) storeview(n);
                }
                break;
            case 2: {
                asknumber("View No.", 1);
                if (cancelflag) break;
                int16_t n = cint16(realreg);
                if (n == 0) n = 1;
                if (!validslot(n) || viewscales[n] < tolerance) {
                    qntext = "zero scale in View";
                    qn(7);
                    statusflag = 1;
                    break;
                }
                recallslot(n);
                qntext = "New Scale:" + strsingle(viewscale);
                qn(5);
                viewchanged = 1;
                plotfile();
                break;
            }
            case 3:
                storeview(fittedslot);
                for (int s = 1; s <= 10; ++s) {
                    if (viewscales[s] < tolerance) continue;
                    recallslot(s);
                    float window[4] = {viewwindow[0], viewwindow[1], viewwindow[2], viewwindow[3]};
                    recallslot(fittedslot);
                    realreg = window[0];
                    uis.realreg2 = window[1];
                    gfx.realreg3 = window[2];
                    gfx.realreg4 = window[3];
                    strreg = strsingle(static_cast<float>(s));
                    enttext = strreg;
                    gio(22);
                }
                break;
            case 4:
                storeview(fittedslot);
                for (;;) {
                    int16_t n = chooseviewnumber();
                    if (cancelflag || n == 0) break;
                    gfx.rubberkind = 0;
                    gio(9);
                    if (cancelflag) break;
                    for (int i = 0; i < 4; ++i) viewwindow[i] = gfx.extents[i];
                    setplotwindow();
                    storeview(n);
                    recallslot(fittedslot);
                    viewchanged = 0;
                }
                recallslot(fittedslot);
                break;
            case 5:
                for (int s = 1; s <= 10; ++s) viewscales[s] = 0;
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
            viewchanged = 1;
            if (cadmode) {
                if (settings.showtoolbar != keptbar) {
                    vector2 centre = viewcentre;
                    float scale = viewscale;
                    gio(11);
                    viewcentre = centre;
                    viewscale = scale;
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
            if (nest.nestdata || (settings.platelength > tolerance && settings.platewidth > tolerance)) {
                setplatewindow();
            } else {
                qntext = "Not nesting";
                qn(7);
            }
            return true;
        case 11: storedviews(); return true;
        case 13:
            if (!cadmode && !nestmode) {
                showdistance();
                return false;
            }
            if (!cancelflag) gio(6);
            gfx.plotdevice = 0;
            pendingitem = 0;
            return true;
        case 14:
            if (nest.nestdata) {
                qntext = "Output nest first";
                qn(7);
                return false;
            }
            costnest();
            return true;
        case 15: showdistance(); return false;
        default: break;
    }
    if (item < 1 || item > 12) return true;
    if (viewscale < tolerance && item != 3 && item != 6 && item != 12) {
        qntext = "No scale";
        qn(7);
        return true;
    }
    if (item <= 6 || item == 12) storeview(previousslot);
    switch (item) {
        case 1:
            qntext = "Indicate corners";
            qn(5);
            gfx.rubberkind = 2;
            gio(9);
            if (!cancelflag) {
                viewwindow[0] = std::fmin(gfx.extents[0], gfx.extents[2]);
                viewwindow[2] = std::fmax(gfx.extents[0], gfx.extents[2]);
                viewwindow[1] = std::fmin(gfx.extents[1], gfx.extents[3]);
                viewwindow[3] = std::fmax(gfx.extents[1], gfx.extents[3]);
                setplotwindow();
            }
            repeatview();
            break;
        case 2:
            qntext = "Indicate centre";
            qn(5);
            gio(8);
            if (!cancelflag) {
                viewcentre = {gfx.extents[0], gfx.extents[1]};
                asknumber("New scale? (1/", viewscale);
                if (!cancelflag) viewscale = static_cast<float>(realreg);
            }
            applyview();
            break;
        case 3:
            realreg = viewcentre.x;
            uis.realreg2 = viewcentre.y;
            qntext = "Center? X,Y ";
            qn(12);
            if (!cancelflag && statusflag == 0 && !strreg.empty())
                viewcentre = {static_cast<float>(realreg), static_cast<float>(uis.realreg2)};
            else
                statusflag = 0;
            asknumber("Scale? (1/", viewscale);
            if (!cancelflag) viewscale = static_cast<float>(realreg);
            applyview();
            break;
        case 4: zoom(true); break;
        case 5: zoom(false); break;
        case 6: autoscale(ifun); break;
        case 7: repeatview(); break;
        case 8:
            if (viewscales[previousslot] > tolerance) {
                std::swap(viewcentre.x, viewslotx[previousslot]);
                std::swap(viewcentre.y, viewsloty[previousslot]);
                std::swap(viewscale, viewscales[previousslot]);
            } else {
                qntext = "No previous view";
                qn(7);
            }
            applyview();
            break;
        case 12:
            if (nest.nestdata) {
                setplatewindow();
            } else if (viewscale < tolerance) {
                qntext = "Establish limits first";
                qn(7);
                measuredrawing();
            }
            asknumber("Scale ", viewscale);
            if (!cancelflag) {
                viewscale = static_cast<float>(realreg);
                viewcentre = {(viewwindow[0] + viewwindow[2]) / 2, (viewwindow[1] + viewwindow[3]) / 2};
            }
            applyview();
            break;
        default: break;
    }
    cancelflag = 0;
    return true;
}

// The display popup; the item chosen, 0 when cancelled.
int16_t displaypopup() {
    cancelflag = 0;
    pendingmenu = 0;
    pendingitem = 0;
    uis.strreg2.clear();
    uis.defaultanswer = 7;
    std::string text = displaymenu;
    if (!cadmode) text += "Show Distance/";
    text += "Exit/";
    int16_t items = cadmode ? 13 : 14;
    uis.menumask.assign(static_cast<std::size_t>(items), 'Y');
    if (cadmode) uis.menumask[9] = 'N';
    if (cadmode || nestmode) uis.menumask[12] = 'N';
    qntext = text;
    qn(9);
    if (!cancelflag && uis.choicereg == items) cancelflag = 1;
    if (cancelflag) {
        menudisable();
        return 0;
    }
    return uis.choicereg;
}

}  // namespace

void dsplay(int16_t ifun) {
    if (!editstate()) disabletoolbar();
    int keptpointer = gfx.PLOTAREA.mousepointer;
    int16_t chosen = 0;
    if (ifun <= 0) {
        qntext = "Dsplay, ifun=" + strsingle(ifun);
        qn(7);
    } else if (ifun == 1) {
        // A pending View item is carried out once; offering the menu again shows the popup.
        bool first = true;
        for (;;) {
            int16_t item = 0;
            bool onlyview = nest.nestscreen || nest.nesteditstate == 3;
            if (first && pendingitem != 0 && (!onlyview || pendingmenu == 5)) {
                item = pendingitem;
                pendingmenu = 0;
                pendingitem = 0;
            } else {
                item = displaypopup();
                if (item == 0) break;
                chosen = item;
            }
            first = false;
            lastdisplaychoice = item;
            pendingitem = item;
            if (carryout(item, ifun)) break;
        }
        pendingitem = 0;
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

void setviewwindow() {
    getareasize();
    viewhalfwidth = viewscale * areawidth / 2;
    viewhalfheight = viewscale * areaheight / 2;
    viewwindow[0] = viewcentre.x - viewhalfwidth;
    viewwindow[1] = viewcentre.y - viewhalfheight;
    viewwindow[2] = viewcentre.x + viewhalfwidth;
    viewwindow[3] = viewcentre.y + viewhalfheight;
}

void bumpscale() {
    if (viewscale < 10) return;
    viewscale = static_cast<float>(std::trunc(static_cast<double>(viewscale) * 1.005 * 10) / 10);
    setviewwindow();
}

void recallview() {
    if (!validslot(viewindex) || viewscales[viewindex] <= tolerance) return;
    viewcentre = {viewslotx[viewindex], viewsloty[viewindex]};
    viewscale = viewscales[viewindex];
    setviewwindow();
}

void setviewlimits() {
    for (int i = 0; i < 4; ++i) lastview[i] = viewwindow[i];
    lastview[4] = viewscale;
}

void editplotparms() {
    cancelflag = 0;
    runplotparms();
}

}  // namespace cnc
