// The plotting program's entry and its start-up: the same constants as the nesting program,
// then the hand-over (a program to verify, then "View other files") or the banner.
#include "plot/plotshell.h"

#include <iterator>

#include "config/jobdefaults.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "graphics/plotsetup.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/plotcommands.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/shell/neststartup.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

MenuControl& plotitem(int16_t menu, int16_t item) {
    sizemainmenu(menu, item);
    return nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)];
}

void showmainwindow() {
    nestshell.mainmenu.enabledform = true;
    nestshell.mainmenu.Toolbar1.enabled = true;
    nestshell.mainmenu.visible = true;
    ui().showmainform(nestshell.mainmenu);
}

}  // namespace

std::string plotbanner() {
    core.filenamereg = core.homedir + "sarvik";
    filedate();
    core.statusflag = 0;
    return msg(9, 84, "Verification Utility ") + nest.versiontext + " " + uis.strreg2 + core.crchar + core.lfchar + nest.noticetext;
}

void setplotmenus() {
    if (settings.subroutinelevels == 0) plotitem(3, 6).enabled = false;
}

void plotmain() {
    initlanguage();
    core.plotmode = 1;
    if (!nestshell.mainmenu.formloaded) nestshell.mainmenu.load();
    nestshell.mainmenu.enabledform = false;
    nestshell.mainmenu.Toolbar1.enabled = false;
    // Drive C has no meaning here: the program folder is taken as it is.
    core.nestmode = 0;
    nest.quitrequest = 0;
    nestshell.mainmenu.Toolbar1.visible = false;
    ui().settoolbarvisible(false);
    plotstartup();
    if (core.statusflag != 0 && nest.quitrequest == 0) {
        // A window without graphics could do nothing: say so and end.
        core.qntext = msg(40, 1, "Graphics output cannot be opened");
        uis.msgboxmode = 1;
        qn(7);
        nest.quitrequest = 1;
        core.statusflag = 1;
    }
}

void plotstartup() {
    initarrays1();
    if (core.nestmode == 0) initarrays2();
    for (core.indexreg = 1; core.indexreg <= 15; ++core.indexreg) settings.pencolours[static_cast<std::size_t>(core.indexreg)] = core.indexreg;
    settolerances();
    settings.pencolours[16] = 0;
    cad.drawingext = ".CAM";
    core.plotmode = 1;
    Form_Load();
    gfx.PLOTAREA.caption = msg(1, 84, "Sarvik NC Verification");
    gfx.PLOTAREA.entities.visible = false;
    nestshell.mainmenu.Toolbar1.visible = false;
    ui().settoolbarvisible(false);
    nest.quitrequest = 0;
    core.gaptolerance = 0.1f;
    startconstants();
    nest.versiontext = "7.0.0";
    showbmp();
    nest.plotterspeed = 420;
    ncread.ncr.substacklimit = 8;
    plotitem(3, 1).enabled = false;
    readsetup();
    if (settings.machinecount > 0) plotitem(3, 1).enabled = true;
    screenplot();
    gio(12);
    if (core.statusflag != 0) return;
    gio(33);
    if (core.statusflag != 0) return;
    settolerancefamily();
    setplotmenus();
    if (nctools.plotinput == 2) nctools.plotinput = 1;
    if (nctools.chainmode == 0) readstatefile();
    if (nctools.chainmode == 0) checkchain();
    if (nctools.chainmode != 0) {
        nestshell.mainmenu.enabledform = true;
        menuenable();
        // The handed-over program is verified in the main window: its menu bar shows from now.
        ui().showmainform(nestshell.mainmenu);
    }
    core.statusflag = 0;
    nest.programname = msg(12, 47, "Sarvik");
    // Each pass verifies one handed-over program; a yes to "View other files" leads on to the
    // banner, so the loop runs at most twice.
    for (int pass = 0; pass < 2; ++pass) {
        resetplot();
        gfx.PLOTAREA.mousepointer = 1;
        if (nctools.chainmode == 0) {
            qn(2);
            core.qntext = plotbanner();
            qn(5);
            ui().pumpevents();
            showmainwindow();
            return;
        }
        nctools.plotncfilename = core.workdir + nctools.progname;
        // The program handed over is the file shown: the job label and the caption name it.
        uis.currentfile = nctools.plotncfilename;
        reloadsetup();
        nctools.chainmode = 0;
        uis.defaultanswer = 0;
        core.qntext = msg(8, 84, "View other files");
        qn(8);
        if (ui().closerequested()) {
            // The close box during the verification: the program ends as its close box ends
            // it, with the state written for the next start.
            core.cancelflag = 0;
            nestshell.mainmenu.itemclick(1, 0);
            nest.quitrequest = 1;
            return;
        }
        if (core.answerflag != 1 || core.cancelflag != 0) {
            core.cancelflag = 0;
            nest.quitrequest = 1;
            return;
        }
    }
}

}  // namespace cnc
