// The File menu: saving and restoring drawings, the importers and exporters, the screen and
// scale plots, the part data and the explorer; and New, which clears the work.
#include <string>

#include "cad/shell/cadmenus.h"
#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/importers.h"
#include "cad/shell/recentfiles.h"
#include "cad/shell/utilities.h"
#include "config/jobdefaults.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/extents.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/exchangehelpers.h"
#include "exchange/exchangestate.h"
#include "exchange/iges.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/printdriver.h"
#include "graphics/printvia.h"
#include "graphics/view.h"
#include "nctools/pathstate.h"
#include "nesting/nesting.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Changes only the letters a to z; all other characters pass through as they are.
std::string filemenuupper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool filemenucontains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

void emptymessageline() {
    core.qntext.clear();
    qn(2);
}

// ---------------------------------------------------------------- Save

void savecam() {
    // Cleared before the checks, so every early return reports the drawing as not saved.
    cad.camsaved = 0;
    if (core.statusflag != 0 || core.DWG1.NLS <= 0) return;
    if (core.DWG1.material.empty()) showpartdata();
    if (!core.DWG1.filename.empty()) exch.camfile = core.DWG1.filename;
    // The path count before the part search, which may add paths; the cleanup at the end removes
    // everything above it.
    const int16_t keptpaths = core.DWG1.pathcount;
    if (cad.camformat == 0) {
        cad.camformat = 1;
        exch.pathsequence = 0;
    }
    if (cad.camformatmode == 3) {
        core.qntext = msg(72, 6, "CAM format%Standard/NC Path Sequence/");
        uis.defaultanswer = cad.camformat;
        qn(9);
        if (core.cancelflag != 0) return;
        // Any answer other than 2 falls back to the standard format.
        cad.camformat = uis.choicereg == 2 ? 2 : 1;
        if (cad.camformat == 2) {
            findpartsforsave();
            if (pth.partsfound == 1) {
                // The path sequence is written only for exactly one part. Otherwise camformat
                // still stays 2, so the cleanup after the save also runs for the standard output.
                exch.pathsequence = 1;
            } else {
                core.qntext = msg(72, 7, "Not one part. Standard format");
                qn(7);
                core.cancelflag = 0;
            }
        }
    }
    int16_t mode = 1;
    camfileio(mode);
    // Both flags must be clear: a failed write and a cancelled one each count as not saved.
    cad.camsaved = core.statusflag == 0 && core.cancelflag == 0 ? 1 : 0;
    if (cad.camformat == 2 && cad.camformatmode == 3) {
        exch.pathsequence = 0;
        // With 12 paths before the search, removal starts at path 13 and the user's own paths
        // stay.
        pth.firstnewpath = static_cast<int16_t>(keptpaths + 1);
        removenewpaths();
    }
}

// ---------------------------------------------------------------- Restore

void restorecam() {
    // Menus are off and scanswitch is on for the whole restore; there is no early return, so both
    // are always put back at the end.
    menudisable();
    const std::string ext = cad.drawingext;
    uis.filemask = "*" + filemenuupper(ext);
    // The mask keeps the case of the extension: for ".cam" the upper-case mask does not contain
    // it, so "*.cam" is used.
    if (!filemenucontains(uis.filemask, ext)) uis.filemask = "*" + ext;
    cad.scanswitch = 1;
    core.qntext = msg(72, 8, "Scan file");
    getfilename();
    bool loaded = core.cancelflag == 0 && core.statusflag == 0 && !core.fullpathreg.empty();
    if (loaded) {
        // The chosen drawing is read here; the chooser shows no preview of its own.
        int16_t mode = 3;
        camfileio(mode);
        // The flags are tested again because the read itself can fail or be cancelled after a file
        // was chosen.
        loaded = core.cancelflag == 0 && core.statusflag == 0;
    }
    if (!loaded) {
        // A failed read may leave part of a drawing behind, so the work is set back to an empty
        // start.
        initplot();
        initjobdefaults();
        showentitycount();
    } else {
        setviewwindow();
        plotfile();
        core.strreg = core.fullpathreg;
        addrecentfile();
    }
    menuenable();
    // Only statusflag is cleared here; a cancel is left for filemenu(), which then takes no undo
    // snapshot.
    core.statusflag = 0;
    cad.scanswitch = 0;
    emptymessageline();
}

// ---------------------------------------------------------------- plots

void plotscreen() {
    if (core.DWG1.NLS <= 0) return;
    uis.frmPreview.ensureloaded();
    // The preview's document starts with this picture: the pages of an earlier print go.
    previewpages().clear();
    // Remembered before the flag is cleared below, since it also decides whether the preview is
    // shown.
    const bool printed = core.cancelflag == 0;
    if (printed) {
        plotsafe();
        core.statusflag = 0;
        replot();
    }
    core.cancelflag = 0;
    // The page is shown in the preview, which prints it on the printer the user picks.
    if (printed) uis.frmPreview.show();
}

void scaleplot() {
    // With no drawing and cadmode 0 there is nothing to scale here, so files are plotted in a
    // batch instead.
    if (core.DWG1.NLS <= 0 && core.cadmode == 0) {
        batchplotfiles();
        return;
    }
    // The view choice and the print change scale and centre; these copies bring the user's view
    // back at the end.
    const float keptscale = core.viewscale;
    const vector2 keptcentre = core.viewcentre;
    core.pendingmenu = 0;
    core.pendingitem = 0;
    // The area calculation only supplies the part count and sizes; the rest goes back.
    {
        const drawingrecord before = core.DWG1;
        calcarea();
        const drawingrecord after = core.DWG1;
        // The whole record goes back first and the three results after it; the other way round
        // they would be lost.
        core.DWG1 = before;
        core.DWG1.partcount = after.partcount;
        core.DWG1.partwidth = after.partwidth;
        core.DWG1.partheight = after.partheight;
    }
    savepathstate();
    bool print = true;
    // Bounded by the user: Change display repeats until another choice or a cancel.
    for (;;) {
        dsplay(1);
        if (core.cancelflag != 0) {
            // A cancelled view choice leaves the bar disabled for its caller to give back:
            // without this every menu but View stayed off after the command.
            menuenable();
            print = false;
            break;
        }
        // Choice 9 is Change display: the drawing is plotted in the new view and the question
        // comes again.
        if (uis.choicereg != 9) break;
        plotfile();
    }
    bool shown = false;
    if (print) {
        // Set for the length of the print and cleared after the screen is plotted again;
        // clearwork() tests it and leaves out its gio(14) call.
        gfx.printrun = 1;
        previewpages().clear();
        printviapreview();
        if (core.cancelflag == 0) {
            uis.frmPreview.ensureloaded();
            if ((settings.plotlabelflags & 4) != 0) printdrawing();
            else endplot();
            shown = core.cancelflag == 0;
        }
    }
    core.viewscale = keptscale;
    core.viewcentre = keptcentre;
    checkscale();
    setviewwindow();
    plotfile();
    core.cancelflag = 0;
    core.statusflag = 0;
    gfx.printrun = 0;
    // Shown last, when the view is restored and the flags are clear, and only if the print was not
    // cancelled.
    if (shown) uis.frmPreview.show();
}

// Items that read a drawing in place of the one there; DWG Restore asks nothing.
bool clearsfirst(int16_t item) { return item == 2 || item == 4 || item == 6 || item == 8 || item == 9 || item == 10; }
// Items followed by an undo snapshot, numbered as in the switch of filemenu(), which asks this
// only when nothing was cancelled.
bool snapshotafter(int16_t item) {
    return item == 2 || item == 4 || item == 7 || item == 8 || item == 9 || item == 10 || item == 11 || item == 13;
}

}  // namespace

void clearwork() {
    if (core.DWG1.NLS > 0) {
        core.qntext = msg(74, 34, "This will clear all existing work. Are you sure");
        // The offered answer is No, so work is cleared only on a deliberate Yes.
        uis.defaultanswer = 0;
        qn(8);
        if (core.cancelflag != 0 || core.answerflag == 0) {
            // A refusal is a normal end of the command, so no cancel is passed on to the caller.
            core.cancelflag = 0;
            emptymessageline();
            if (gfx.printrun == 0 && uis.previewbusy == 0) gio(14);
            return;
        }
    }
    initplot();
    initjobdefaults();
    if (uis.previewbusy == 0) showentitycount();
    exch.camfile = "TEMP";
    core.cancelflag = 0;
    // While a preview is busy, the count display, pen position and colour are left alone.
    if (uis.previewbusy == 0) {
        core.DWG1.NLS = 0;
        core.penpos = {};
        setcurrentpen(core.defaultcolour);
    }
    core.cancelflag = 0;
    emptymessageline();
    if (gfx.printrun == 0 && uis.previewbusy == 0) gio(14);
}

void filemenu() {
    // Copied at once, because a command may reset core.pendingitem, as scaleplot() does, and the
    // item is needed again after the switch.
    const int16_t item = core.pendingitem;
    if (clearsfirst(item) && core.DWG1.NLS > 0) {
        core.qntext = msg(72, 5, "Clear all existing work");
        uis.defaultanswer = 0;
        qn(8);
        if (core.answerflag == 0 || core.cancelflag != 0) {
            core.cancelflag = 0;
            return;
        }
        // The work goes before a file is chosen, so cancelling the file choice afterwards leaves
        // an empty drawing.
        initplot();
        initjobdefaults();
    }
    switch (item) {
        case 1: savecam(); break;
        case 2: restorecam(); break;
        case 3: clearwork(); break;
        case 4:
            dxfbatch();
            if (core.statusflag == 0) {
                // The path register holds the name without extension here: "PART1" goes into the
                // recent list as "PART1.DXF".
                core.strreg = core.fullpathreg + ".DXF";
                addrecentfile();
            }
            core.statusflag = 0;
            break;
        case 5:
            savedxf();
            core.cancelflag = 0;
            emptymessageline();
            // The polyline setting holds for one save only and is switched off again.
            settings.polylineoutput = 0;
            break;
        case 6: readiges(); break;
        case 7: writeiges(); break;
        case 8: readscanner(); break;
        case 9: dstvtranslate(); break;
        case 10:
            uis.filemask = "*.CAM";
            // Items 9 and 10 share one translator; the switch is on only during this call so that
            // item 9 runs without it.
            cad.strucadswitch = 1;
            dstvtranslate();
            cad.strucadswitch = 0;
            break;
        case 11: dwgbatch(); break;
        case 12: plotscreen(); break;
        case 13: scaleplot(); break;
        case 14: showpartdata(); break;
        case 15: openexplorer(); break;
        default: break;
    }
    // A cancelled command gets no snapshot, and its flag ends here so that the next command starts
    // clear.
    if (core.cancelflag != 0) core.cancelflag = 0;
    else if (snapshotafter(item)) saveundo();
    // With keepstatus set, a failure stays in statusflag for the caller to read.
    if (cad.keepstatus == 0 && core.statusflag != 0) {
        core.statusflag = 0;
        core.cancelflag = 0;
    }
}

}  // namespace cnc
