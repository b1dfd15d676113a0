// Start-up of the CAD program: the program entry, the start-up body and the procedures the
// shared code expects of the nesting program.
#include "cad/shell/camformat.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/shell/mainmenu.h"

#include "config/setup.h"
#include "config/statefiles.h"
#include "ui/helpers.h"
#include "exchange/camfile.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "nesting/shell/mainwindow.h"
#include "platform/ui.h"
#include "graphics/plotarea.h"
#include "core/angles.h"
#include "core/core.h"
#include "graphics/extents.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotsetup.h"
#include "nc/ncroutines.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/plates/camplate.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/platedb.h"
#include "paths/pathsettings.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "core/hooks.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {

namespace {

// The plate's drawing from the tracking database; `statusflag` 1 when it could not be had,
// and the program must not go on with an empty drawing that looks like the plate.
void loadtrackingplate() {
    connectdb();
    if (core.statusflag == 0) {
        camloadtext(exch.camtext, 3);
        nest.camreadbuf.clear();
    }
    if (core.statusflag != 0 || core.DWG1.NLS <= 0) {
        closetrackingdb();
        core.qntext = msg(72, 30, "Tracking database not available: plate") + strdouble(cad.platenumber) + msg(72, 31, " not loaded");
        uis.msgboxmode = 1;
        qn(7);
        core.statusflag = 1;
        return;
    }
    dsplay(3);
    plotfile();
}

}  // namespace

void Main() {
    initlanguage();
    if (answerhelp()) return;
    // Drive C has no meaning here: the program folder is taken as it is.
    core.cadmode = 1;
    hooks().freshplotcad = [] { cad.chainfile.clear(); };
    initarrays1();
    initarrays2();
    cad.emailallowed = 1;
    for (core.indexreg = 1; core.indexreg <= 15; ++core.indexreg) cad.penmap[core.indexreg] = core.indexreg;
    cad.penmap[16] = 0;
    cad.cmdlinefile = 0;
    // Every desktop this runs on has the newer window frame.
    cad.xplayout = 1;
    // The main window loads when it is first shown: menus, toolbar and kerf indicator.
    cad.mainmenu.dummy[popupmenuholder].visible = false;
    if (!cad.mainmenu.formloaded) mdiform_load();
    cad.mainmenu.dummy[popupmenuholder].visible = false;
    ui().showmainform(cad.mainmenu);
    // The drawing window loads with the main window: its labels and its event handler.
    Form_Load();
    checkpara();
    cad.platedrawings.assign(11, drawingrecord{});
    core.savedtolerance = core.tolerance;
    cad.drawingext = ".CAM";
    msg(57, 25, "template");
    startcad();
    if (cad.programend) return;
    if (!core.filenamereg.empty() && cad.plothandover >= 1) {
        launchplotprogram();
        if (core.statusflag) {
            core.qntext = msg(33, 110, "Plotting program not found");
            qn(5);
            cad.exitstatus = 1;
        }
        cad.programend = 1;
    }
}

const char* programversion() { return "7.0"; }

void titlewithcontrol() {
    const int16_t kept = nctools.showcontrol;
    nctools.showcontrol = 1;
    unitstitle();
    nctools.showcontrol = kept;
}

void startcad() {
    settolerancefamily();
    core.cadmode = 1;
    readsetup();
    readcamformatmode();
    cad.versiontext = programversion();
    cad.productname = "Korvane";
    cad.abouttext = msg(72, 1, "Korvane Drawing and Pathing system");
    gio(12);
    if (core.statusflag) return;
    gio(33);
    if (core.statusflag) return;
    pathsettingsfile();
    titlewithcontrol();
    showkerf();
    sizemainmenu(12, 9);
    nest.mainmenus[12][9].enabled = true;
    ncoutputstep(0);
    setncunits();
    // The command line and the CHAIN file give the chain file below.
    initplot();
    initjobdefaults();
    if (nctools.chainmode == 0) commandwords();
    cad.plateentry = cad.platenumber;
    if (nctools.chainmode == 3) {
        loadtrackingplate();
        if (core.statusflag != 0) {
            cad.programend = 1;
            cad.exitstatus = 1;
            return;
        }
    }
    if (nctools.chainmode == 2) {
        ui().settoolbarvisible(false);
        menudisable();
        HIDEBMP();
        gio(11);
        batchnc();
        // A batch ends the program whether or not it wrote anything: starting over would run
        // the same list again without end.
        cad.programend = 1;
        return;
    }
    initpathsettings();
    setmenustate();
    if (nctools.chainmode != 3) chainload();
    cad.mainmenu.Toolbar1.enabled = true;
    ui().settoolbarvisible(settings.showtoolbar != 0);
    cad.mainmenu.Toolbar1.visible = settings.showtoolbar != 0;
    cad.mainmenu.dummy[popupmenuholder].visible = false;
    qn(2);
}

// ---------------------------------------------------------------- substitute procedures

void dummysub() {}

void dummysub1(int16_t) {}

void openinputfile() {
    core.statusflag = 0;
    uis.msgboxmode = 1;
    core.qntext = msg(74, 1, "Read-") + cad.chainfile;
    qn(6);
    if (checkfileexists(cad.chainfile)) {
        core.NL = 0;
        return;
    }
    core.qntext = msg(22, 7, "File ") + cad.chainfile + msg(33, 109, " not found");
    qn(7);
    core.statusflag = 1;
}

namespace {

void nestingonly(const char* word) {
    core.qntext = word;
    showerrormsg();
}

}  // namespace

void buildbuildf(int16_t) { nestingonly("BUILDF"); }

void buildexpand() { nestingonly("EXPAND"); }

void buildneststor(int16_t, int16_t) { nestingonly("NESTSTOR"); }

void plotentitycolour(int16_t& pen) {
    const int16_t mapped = pen >= 1 && pen <= 16 ? cad.penmap[pen] : 0;
    gfx.pennumber = mapped == 0 ? 14 : mapped;
    gio(7);
    const vector2 keptpen = gfx.lastpenpos;
    plotentity();
    gfx.lastpenpos = keptpen;
}

void plotentitiesdev() {
    for (int e = 1; e <= core.DWG1.NLS && e <= core.DWG1.entities.capacity(); ++e) {
        core.tempentity = core.DWG1.entities[e];
        plotentity();
    }
}

}  // namespace cnc
