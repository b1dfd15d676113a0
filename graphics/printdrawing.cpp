// The printed drawing and the printer choice: the current picture redrawn on the printing
// surface and the screen put back as it was, and the printer, paper and orientation chosen in
// our print set-up before a print.
#include <cctype>
#include <string>

#include "cad/utilities.h"
#include "config/settings.h"
#include "graphics/defaultprinter.h"
#include "graphics/gioroutines.h"
#include "graphics/indexpage.h"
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

void printdrawing() {
    // Everything the print borrows is put back on the way out, whichever way it ends.
    const std::string keptfile = uis.currentfile, keptname = uis.namepart, keptdir = uis.dirpart;
    const std::string keptcaption = ui().caption();
    const drawingrecord keptdrawing = core.DWG1;
    gfx.plotdevice = 1;
    setplotdev();
    saveplotwindow();
    const int16_t keptcad = core.cadmode, keptnest = gfx.ncnestflag;
    const float keptlength = settings.platelength, keptwidth = settings.platewidth;
    core.filenamereg = settings.plottemplate;
    loadplottemplate();
    gfx.plotdevice = 1;
    initplotdev();
    // The template sheet is not drawn yet: the drawing goes out in the standard dress.
    core.DWG1 = keptdrawing;
    core.cadmode = keptcad;
    gfx.ncnestflag = keptnest;
    settings.platelength = keptlength;
    settings.platewidth = keptwidth;
    restoreplotwindow();
    dsplay(3);
    if (core.cancelflag == 0) {
        setviewwindow();
        // The redraw ends its pass with the end of picture, which prints the title block.
        redrawall();
    }
    gio(15);
    gfx.plotdevice = 0;
    gio(11);
    restoreplotwindow();
    checkscale();
    uis.currentfile = keptfile;
    uis.namepart = keptname;
    uis.dirpart = keptdir;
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
