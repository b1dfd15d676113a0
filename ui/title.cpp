/*
 * Builds the window caption, runs short waits and message boxes, plots the current view on a
 * hard-copy device, and turns view keys into a new view. A plot runs as a list of steps that ends
 * with the screen device and the kept view in place; its two entry points differ only in how a
 * failing step is treated. The view keys change the centre or scale in `core` and then redraw
 * through replot, directly or by way of panredraw.
 */
#include "ui/title.h"

#include <exception>

#include "config/machines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/numbers.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "paths/pathregisters.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// The type names come back through strreg, so the input name is copied out before outputtypename
// replaces it, and the caller's text is put back at the end.
void settitle() {
    const std::string keptstrreg = core.strreg;
    std::string caption;
    auto append = [&caption](const std::string& t) {
        caption += "  |  ";
        caption += t;
    };

    if (core.nestmode && !core.cadmode) {
        caption = msg(47, 8, "Lumetra");
        inputtypename();
        std::string types = core.strreg + "->";
        outputtypename();
        types += core.strreg;
        core.strreg = types;
        setunits();
        if (nest.commoncut) append(msg(47, 9, "Common cut"));
    } else if (core.cadmode && !core.plotmode) {
        // The plotting program's conversions work in the drawing mode: its caption stays its own.
        caption = msg(47, 10, "Korvane");
        showunits();
    } else {
        showunits();
        caption = msg(47, 12, "Sarvik");
    }
    // The controller name is left out only in the nesting program when both file types are set.
    if (!(core.nestmode && !core.cadmode && settings.inputfiletype != 0 && settings.outputfiletype != 0)) append(settings.controllername);
    if (settings.currentmachine > 0) append(strsingle(settings.currentmachine));
    append(uis.currentfile.empty() ? core.workdir : uis.currentfile);
    // Blanks set the toolbar text apart: a caption of 80 characters gets 50 and reaches 130, one
    // of 81 gets 20 and reaches 101.
    caption.append(caption.size() > 80 ? 20 : 50, ' ');
    caption += nest.btntoolbarcaption;

    ui().setcaption(caption);
    core.strreg = keptstrreg;
}

// The plot parameters' Path option shows the working folder in the caption.
void refreshtitle() {
    if (nctools.showpath && !core.workdir.empty()) settitle();
}

void unitstitle() {
    // In the CAD program the units are shown even when refreshtitle leaves the caption as it is.
    if (core.cadmode) showunits();
    refreshtitle();
}

// Zero or negative seconds return without running events. clickflag is not cleared here, so one
// already set ends the wait after the first round of events.
void waitsecs(float seconds) {
    const double start = clock().monotonicseconds();
    while (clock().monotonicseconds() - start < seconds) {
        ui().pumpevents();
        if (uis.previewbusy || gfx.clickflag) break;
        clock().sleepseconds(0.01);
    }
}

void presskey() { ui().messagebox(msg(2, 3, "Press key to continue"), MB_OK); }

void showwaiting() { ui().messagebox(msg(2, 10, "Waiting"), MB_OK); }

void plottercoords() { uis.plotterxy = strsingle(static_cast<float>(gfx.devicex)) + " " + strsingle(static_cast<float>(gfx.devicey)); }

namespace {

// The steps of a plot. In a safe plot a step that fails with a run-time error is left where it
// failed and the next one runs, so the device and the view are always put back; leaving the
// program is no run-time error and goes on up.
struct plotsteps {
    bool safe = false;
    bool failed = false;
    template <class Step>
    void operator()(Step&& step) {
        if (!safe) {
            step();
            return;
        }
        // The first matching handler wins, so the two program-leaving types stand before
        // std::exception; behind it they could be taken for a failed step.
        try {
            step();
        } catch (const ProgramEnd&) {
            throw;
        } catch (const ProgramRestart&) {
            throw;
        } catch (const std::exception&) {
            failed = true;
        }
    }
};

void plotview(bool safe) {
    plotsteps run{safe};
    setviewlimits();
    // Holds the four window limits and, in the fifth place, the scale. They are copied before
    // drawing and go back into viewwindow and viewscale afterwards.
    float kept[5];
    for (int k = 0; k < 5; ++k) kept[k] = core.lastview[k];

    run([] {
        // Outside the CAD program a device already chosen is kept; the CAD program sets up device
        // 1 for each plot.
        if (gfx.plotdevice == 0 || core.cadmode) {
            gfx.plotdevice = 1;
            initplotdev();
            gio(11);
        }
    });
    core.statusflag = 0;
    // A view chosen by centre and scale keeps its scale on paper; any other is fitted.
    run([] {
        if (core.lastdisplaychoice == 3 || core.lastdisplaychoice == 12) setviewwindow();
        else setplotwindow();
    });
    run([] { redrawall(); });
    run([] {
        // Tests one bit: flags 3 draw the labels here, flags 4 do not, while replot calls gio(14)
        // for any nonzero flags.
        if (core.nestmode && (settings.plotlabelflags & 2)) gio(14);
        gio(15);
    });

    // The device must be 0 before gio(11) runs again, so that this call and the steps after it
    // work on the screen.
    gfx.plotdevice = 0;
    run([] { gio(11); });
    run([] { unitstitle(); });
    for (int k = 0; k < 4; ++k) core.viewwindow[k] = kept[k];
    core.viewscale = kept[4];
    run([] { checkscale(); });
    core.penpos = {0, 0};
    core.LT = 5;
    run([] { plotncmove(); });
    run([] { pickprinter(); });
    if (core.nestmode) run([] { refreshnestview(); });
    // Only a safe plot can set `failed`; an unsafe one has already left through the exception.
    if (run.failed) core.statusflag = 1;
}

}  // namespace

// An error in a step goes straight to the caller, and the steps after it, including the return to
// the screen, do not run.
void endplot() { plotview(false); }

void plotsafe() { plotview(true); }

void replot() {
    if (!core.nestmode && !core.cadmode && uis.currentfile.empty()) return;
    gio(18);
    gfx.PLOTAREA.entities.visible = false;
    gfx.PLOTAREA.label4.visible = false;
    if (!core.nestmode) {
        plotfile();
        unitstitle();
        if (nctools.verifystate == 2) gfx.PLOTAREA.mousepointer = 13;
    } else if (nest.submode != 0) {
        plotfile();
        replotdrawing();
        showpathsequence();
    } else {
        redrawnest();
    }
    if (settings.plotlabelflags != 0) gio(14);
    gfx.mousecode = 0;
    gfx.keycode = 0;
}

// keycode is cleared here as well because replot returns before its own clearing when there is
// nothing to draw.
void panredraw() {
    setviewwindow();
    setplotwindow();
    replot();
    setviewlimits();
    gfx.keycode = 0;
}

void viewkeys() {
    // The destructor puts pointer and pen back on every way out, including the early return after
    // a cancelled printer choice.
    struct keep {
        int pointer = gfx.PLOTAREA.mousepointer;
        vector2 pen = core.penpos;
        ~keep() {
            gfx.PLOTAREA.mousepointer = pointer;
            core.penpos = pen;
        }
    } kept;
    const float w = core.viewwindow[2] - core.viewwindow[0], h = core.viewwindow[3] - core.viewwindow[1];
    // viewstep starts with a zoom factor of 0, which key 107 would divide by; the first view key
    // replaces it with usable steps.
    if (uis.viewstep.zoomfactor < core.tolerance) uis.viewstep = {2, 0.25f, 1};
    // A diagonal moves X and then Y and redraws once.
    auto pan = [&](int across, int up) {
        // w and h are those on entry: a window 200 wide with panfraction 0.25 moves the centre by
        // 50.
        core.viewcentre.x += static_cast<float>(across) * w * uis.viewstep.panfraction;
        core.viewcentre.y += static_cast<float>(up) * h * uis.viewstep.panfraction;
        panredraw();
    };
    auto zoom = [](float scale) {
        core.viewscale = scale;
        setviewwindow();
        setplotwindow();
        replot();
    };
    // The nest main loop moves all parts with the arrow keys; the CAD program always pans.
    const bool nestarrows = core.nestmode && !core.cadmode;

    // Set in advance for all view keys; the default case takes it back to 0.
    gfx.keyflag = 2;
    switch (gfx.keycode) {
        case 12:
        case 101:
            dsplay(3);
            panredraw();
            break;
        case 13: replot(); break;
        case 33:
            core.viewcentre.y += h;
            panredraw();
            break;
        case 34:
            core.viewcentre.y -= h;
            panredraw();
            break;
        case 37: nestarrows ? menuselect(4, 6) : pan(-1, 0); break;
        case 38: nestarrows ? menuselect(4, 8) : pan(0, 1); break;
        case 39: nestarrows ? menuselect(4, 9) : pan(1, 0); break;
        case 40: nestarrows ? menuselect(4, 7) : pan(0, -1); break;
        case 48:
        case 96:
            // Switches between fine and coarse. The first press after the starting steps gives 1.1
            // and 0.1, the next gives 2 and 0.5, so the starting pan of 0.25 does not return.
            uis.viewstep = uis.viewstep.coarse ? ViewStep{1.1f, 0.1f, 0} : ViewStep{2, 0.5f, 1};
            gfx.keycode = 0;
            break;
        case 97: pan(-1, -1); break;
        case 98: pan(0, -1); break;
        case 99: pan(1, -1); break;
        case 100: pan(-1, 0); break;
        case 102: pan(1, 0); break;
        case 103: pan(-1, 1); break;
        case 104: pan(0, 1); break;
        case 105: pan(1, 1); break;
        case 106:
            if (core.cadmode) {
                plotallentities(1);
                gfx.keycode = 0;
            }
            break;
        case 107:
            // The limit is tested before the step, so the last one may pass it: 1.5e-7 with factor
            // 2 becomes 7.5e-8, and the next press does nothing.
            if (core.viewscale > 1e-7f) zoom(core.viewscale / uis.viewstep.zoomfactor);
            break;
        case 109:
            if (core.viewscale < 1e7f) zoom(core.viewscale * uis.viewstep.zoomfactor);
            break;
        case 111:
            settings.showdxflayers = settings.showdxflayers ? 0 : 1;
            if (!core.cadmode) {
                gio(18);
                settings.showdirections = settings.showdxflayers;
            }
            panredraw();
            gfx.keycode = 0;
            break;
        case 116:
            editplotparms();
            gfx.keycode = 0;
            break;
        case 117:
            gfx.bevelview = gfx.bevelview ? 0 : 1;
            plotfile();
            break;
        case 119:
            if (nest.nestmenus) {
                // With the nest menus active nothing is printed here; the request and the pending
                // menu leave it to the main loop.
                uis.printerrequest = 1;
                core.pendingmenu = 17;
            } else {
                selectprinter();
                // A cancelled choice plots nothing, and the flag is used up here so that later
                // code does not see it.
                if (core.cancelflag) {
                    core.cancelflag = 0;
                    return;
                }
                plotsafe();
                replot();
            }
            gfx.keycode = 0;
            break;
        case 123:
            // Nonzero only during this plot. plotsafe passes over failing steps, so a run-time
            // error in one does not keep the reset below from being reached.
            gfx.hardcopykind = 1;
            plotsafe();
            replot();
            gfx.hardcopykind = 0;
            gfx.keycode = 0;
            break;
        default: gfx.keyflag = 0; break;
    }
}

}  // namespace cnc
