// The printed drawing and the printer choice: the current picture redrawn on the printing
// surface and the screen put back as it was, and the printer, paper and orientation chosen in
// our print set-up before a print.
#include <cctype>
#include <string>

#include "cad/shell/utilities.h"
#include "config/settings.h"
#include "graphics/defaultprinter.h"
#include "graphics/gioroutines.h"
#include "exchange/sparestore.h"
#include "graphics/extents.h"
#include "graphics/indexpage.h"
#include "graphics/layoutindex.h"
#include "graphics/plotfile.h"
#include "graphics/plottemplate.h"
#include "graphics/printdriver.h"
#include "graphics/screen.h"
#include "graphics/view.h"
#include "nesting/nesting.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "platform/ui.h"
#include "ui/printsetup.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void redrawall() {
    const int16_t keptpen = settings.pencolours[14];
    if (gfx.plotdevice != 0) settings.pencolours[14] = 9;
    if (gfx.nestplot) refreshnestview();
    else plotfile();
    if (gfx.plotdevice != 0) settings.pencolours[14] = keptpen;
}

namespace {

struct fit {
    float fx = 0, fy = 0;  // the area's lower left corner as a fraction of the window
};

// Fraction of the current window at the area's corner, and the device sizes set to the area's
// size on paper where it has one.
fit fitdevicetoarea(const float (&area)[4]) {
    const float tol = core.tolerance;
    float w = core.viewwindow[2] - core.viewwindow[0];
    float h = core.viewwindow[3] - core.viewwindow[1];
    if (w < tol) w = 1;
    if (h < tol) h = 1;
    fit f{(area[0] - core.viewwindow[0]) / w, (area[1] - core.viewwindow[1]) / h};
    const float scale = core.viewscale > tol ? core.viewscale : 1;
    const float aw = (area[2] - area[0]) / scale, ah = (area[3] - area[1]) / scale;
    if (aw > tol) gfx.devicesizex = aw;
    if (ah > tol) gfx.devicesizey = ah;
    return f;
}

void paperbox(const float (&area)[4], float (&box)[4]) {
    const float tol = core.tolerance;
    float w = core.viewwindow[2] - core.viewwindow[0];
    float h = core.viewwindow[3] - core.viewwindow[1];
    if (w < tol) w = 1;
    if (h < tol) h = 1;
    box[0] = (area[0] - core.viewwindow[0]) * gfx.devicesizex / w;
    box[2] = (area[2] - core.viewwindow[0]) * gfx.devicesizex / w;
    box[1] = (area[1] - core.viewwindow[1]) * gfx.devicesizey / h;
    box[3] = (area[3] - core.viewwindow[1]) * gfx.devicesizey / h;
}

// The drawing's window: the plate in the nest display, the drawing's extents in the CAD
// program, the kept view otherwise; fitted when the view choice was Auto-scale.
void drawingwindow(bool nestdisplay, bool cad) {
    if (nestdisplay) setplatewindow();
    else if (cad) windowtoextents();
    else restoreplotwindow();
    if (core.lastdisplaychoice == 6 || nestdisplay) {
        setplotwindow();
    } else {
        restoreplotwindow();
        setviewwindow();
    }
}

}  // namespace

void printdrawing() {
    // Everything the print borrows is put back on the way out, whichever way it ends.
    const std::string keptfile = uis.currentfile, keptname = uis.namepart, keptdir = uis.dirpart;
    const std::string keptcamfile = exch.camfile;
    const std::string keptcaption = ui().caption();
    const bool cad = core.cadmode != 0;
    nctools.nestbackup = model().curnest;
    core.dwgsave = core.DWG1;
    savedxfstate();
    gfx.plotdevice = 1;
    setplotdev();
    saveplotwindow();
    const int16_t keptcad = core.cadmode, keptnest = gfx.ncnestflag;
    const float keptlength = settings.platelength, keptwidth = settings.platewidth;
    loadplottemplate();
    // The fields are filled in the program's own edition, whatever the template file's read left.
    core.cadmode = keptcad;
    gfx.plotdevice = 1;
    initplotdev();
    const bool nestdisplay = gfx.nestplot != 0 && !cad;
    // Only a template this print found dresses it: one gone since an earlier print leaves the
    // drawing in the standard dress.
    const bool withtemplate = gfx.templatefound != 0;
    const bool drawarea = withtemplate && gfx.drawareaset != 0;
    if (withtemplate) {
        const int16_t keptdim = nctools.autodimoption;
        nctools.autodimoption = 0;
        const float keptsavedscale = savedplotscale();
        if (gfx.drawareaset) {
            windowtoextents();
            setplotwindow();
            setviewwindow();
            const float keptx = gfx.devicesizex, kepty = gfx.devicesizey;
            fitdevicetoarea(gfx.templatedrawarea);
            drawingwindow(nestdisplay, false);
            setsavedplotscale(core.viewscale);
            gfx.devicesizex = keptx;
            gfx.devicesizey = kepty;
            checkscale();
        }
        plottemplatedrawing();
        setsavedplotscale(keptsavedscale);
        nctools.autodimoption = keptdim;
        core.DWG1 = core.dwgsave;
        model().curnest = nctools.nestbackup;
        restoredxfstate();
        redimtables();
        core.cadmode = keptcad;
        settings.platelength = keptlength;
        settings.platewidth = keptwidth;
        gfx.ncnestflag = keptnest;
        if (gfx.indexareaset) paperbox(gfx.templateindexarea, gfx.indexbox);
        if (gfx.drillareaset) {
            paperbox(gfx.templatedrillarea, gfx.drillbox);
            if (gfx.plotdevice != 0 && !nestdisplay) printdrilltable();
        }
    } else {
        core.DWG1 = core.dwgsave;
        core.cadmode = keptcad;
        gfx.ncnestflag = keptnest;
        settings.platelength = keptlength;
        settings.platewidth = keptwidth;
    }
    if (drawarea) {
        const float keptx = gfx.devicesizex, kepty = gfx.devicesizey;
        const fit f = fitdevicetoarea(gfx.templatedrawarea);
        drawingwindow(nestdisplay, cad);
        gfx.devicesizex = keptx;
        gfx.devicesizey = kepty;
        checkscale();
        // The window covers the whole page at the same scale, its lower left corner put so
        // that the drawing falls into the area.
        core.viewwindow[0] -= f.fx * core.viewscale * gfx.devicesizex;
        core.viewwindow[1] -= f.fy * core.viewscale * gfx.devicesizey;
        core.viewwindow[2] = core.viewwindow[0] + core.viewscale * gfx.devicesizex;
        core.viewwindow[3] = core.viewwindow[1] + core.viewscale * gfx.devicesizey;
        if (cad && !nestdisplay && core.DWG1.pointcount > 0) printlayoutindex();
        redrawall();
        gio(15);
    } else {
        restoreplotwindow();
        dsplay(3);
        if (core.cancelflag == 0) {
            setviewwindow();
            // The redraw ends its pass with the end of picture, which prints the title block.
            redrawall();
        }
        gio(15);
    }
    gfx.plotdevice = 0;
    gio(11);
    restoreplotwindow();
    checkscale();
    uis.currentfile = keptfile;
    uis.namepart = keptname;
    uis.dirpart = keptdir;
    exch.camfile = keptcamfile;
    ui().setcaption(keptcaption);
}

void switchprinter() {
    findprinternumber();
    PrintSurface& s = printsurface();
    if (upper(settings.printername) == upper(s.devicename())) return;
    // The preview stays the surface and prints on the chosen device.
    s.setdevicename(settings.printername);
}

void selectprinter() {
    if (gfx.printernumber != 0) {
        defaultprinterkeeper().SetPrinterAsDefault(settings.printername);
    } else {
        setprintsurface(nullptr);
        initprintfont();
        std::string device = previewpages().devicename();
        if (device.empty()) device = printservice().defaultprinter();
        gfx.defaultprintername = device;
        settings.printername = device;
    }
    findprinternumber();
    core.cancelflag = 0;
    PageRecorder page;
    page.setdevicename(settings.printername);
    page.setorientation(settings.printorientation == 2 ? 2 : 1);
    page.setpapersize(settings.papersize == 0 ? static_cast<int>(PAPER_A4) : settings.papersize);
    const bool chosen = printsetup(page);
    if (!chosen) {
        core.cancelflag = 1;
        gfx.plotdevice = 0;
    } else {
        settings.printername = page.devicename();
        defaultprinterkeeper().SetPrinterAsDefault(settings.printername);
        settings.printorientation = static_cast<int16_t>(page.orientation());
        settings.papersize = static_cast<int16_t>(page.papersize());
    }
    switchprinter();
    if (!settings.printername.empty()) {
        previewpages().setdevicename(settings.printername);
        uis.frmPreview.devicename = settings.printername;
    }
    printsurface().setfontsize(8);
    if (gfx.plotdevice == 0) uis.frmPreview.orientation = settings.printorientation == 2 ? 1 : 0;
    if (gfx.plotdevice == 1) gio(11);
}

}  // namespace cnc
