// Start-up of the nesting program: from the process start to the nest main loop and back.
#include "nesting/shell/nestmenus.h"
#include "nesting/shell/neststartup.h"

#include <cmath>
#include <string>

#include "config/controls.h"
#include "config/jobdefaults.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "graphics/view.h"
#include "nc/ncroutines.h"
#include "ncread/ncread.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/parts/partstore.h"
#include "nesting/dialogs/platedb.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// The characters, angles, notice and process names both programs start with.
void startconstants() {
    core.lfchar = "\n";
    core.crchar = "\r";
    core.ffchar = "\f";
    nest.noticetext = msg(1, 72, "");
    core.escchar = "\x1b";
    core.twopi = 6.2831855f;
    core.pi = 3.1415927f;
    core.halfpi = 1.5707964f;
    nest.degtorad = core.twopi / 360;
    static constexpr struct { int16_t group, item; const char* english; } names[] = {
        {33, 119, "Cutting"}, {15, 57, "Rapid"}, {69, 24, "Marking"}, {4, 84, "Punching"},
        {5, 84, "Plate outline"}, {6, 84, "Lettering"}, {7, 84, "Movement at feedrate"}};
    nestshell.processnames.resize(11);
    for (std::size_t k = 0; k < std::size(names); ++k) nestshell.processnames[k + 1] = msg(names[k].group, names[k].item, names[k].english);
}

namespace {

constexpr int16_t majorversion = 7, minorversion = 0;
constexpr float mmperinch = 25.4f, inchesperfoot = 12;

void disable(int16_t menu, int16_t item) {
    sizemainmenu(menu, item);
    nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].enabled = false;
}

void plateddatabase() {
    if (settings.platedbmode != 2) return;
    connectdb();
    if (nest.platedbcount == 0 && cad.trackingenabled != 0 && settings.platedbmode == 2) {
        settings.platedbmode = 0;
        // The built-in name, whatever the data source is called.
        core.qntext = msg(12, 84, "No plates in database ") + "PLATESDB";
        qn(7);
    }
    if (settings.platedbmode > 0 && nest.platedbinch == 1 && settings.inchinput == 0) {
        core.qntext = msg(13, 84, "Quorell database in INCH. Change to INCH");
        uis.msgboxmode = 1;
        qn(7);
        settings.inchinput = 1;
        settings.unitfactor = settings.inchfactor;
        settings.displayfactor = settings.inchfactor;
        setunitlabels();
    }
}

}  // namespace

namespace {
// A number's text with the blank that stands for the sign of a non-negative value.
}  // namespace

void versionnumbers(int16_t major, int16_t minor) { nest.versiontext = strwhole(major) + "." + strwhole(minor); }

void nestprogramentry() {
    initlanguage();
    // Drive C has no meaning here: the program folder is taken as it is. A language switch
    // unwinds to here and starts again rather than nesting a second main loop.
    for (;;) {
        try {
            startnestprogram();
            return;
        } catch (const ProgramRestart&) {
            core.statusflag = 0;
        }
    }
}

void startnestprogram() {
    initarrays1();
    initarrays2();
    for (core.indexreg = 1; core.indexreg <= 15; ++core.indexreg) settings.pencolours[static_cast<std::size_t>(core.indexreg)] = core.indexreg;
    settings.pencolours[16] = 0;
    cad.drawingext = ".CAM";
    core.nestmode = 1;
    // The main window loads when it is first touched, now in nesting mode; the drawing window
    // loads with it.
    if (!nestshell.mainmenu.formloaded) nestshell.mainmenu.load();
    ui().showmainform(nestshell.mainmenu);
    Form_Load();
    ui().settoolbarvisible(false);
    gfx.PLOTAREA.entities.visible = false;
    gfx.PLOTAREA.caption = msg(8, 47, "Lumetra ");
    startconstants();
    nest.plotterspeed = 420;
    ncread.ncr.substacklimit = 8;
    nest.interactivemode = 0;
    loadnestmenus();
    settings.platedbmode = 2;
    settings.nestdatabase = 1;
    readsetup();
    initpathsettings();
    if (nest.interactivemode == 0 || settings.inputfiletype != 0) {
        disable(2, 5);
        disable(2, 6);
    }
    disable(2, 7);
    if (settings.machinecount == 0) disable(7, 6);
    if (settings.nestdatabase) nestdbcheck();
    screenplot();
    gio(12);
    if (core.statusflag != 0) return;
    gio(33);
    if (core.statusflag != 0) return;
    settolerancefamily();
    cad.plothandover = 0;
    plateddatabase();
    core.statusflag = 0;
    resetplot();
    if (settings.platelength < core.tolerance || settings.platewidth < core.tolerance) {
        const bool inch = settings.inchinput == 1;
        settings.platelength = inch ? mmperinch * 6 * inchesperfoot : 3000.0f;
        settings.platewidth = inch ? mmperinch * 3 * inchesperfoot : 2000.0f;
        nestshell.jobplatecount = 1;
        nest.jobplatelength = settings.platelength;
        nest.jobplatewidth = settings.platewidth;
    }
    nestentry();
}

void nestentry() {
    readpathdefaults();
    readpnum();
    settolerances();
    gfx.PLOTAREA.caption = msg(8, 47, "Lumetra");
    core.nestmode = 1;
    nest.defaultpartsep = settings.inchinput == 1 ? settings.unitfactor * 0.5f : 10.0f;
    if (settings.parttopart < core.tolerance) settings.parttopart = nest.defaultpartsep;
    if (settings.parttoplate < core.tolerance) settings.parttoplate = settings.parttopart;
    gfx.PLOTAREA.entities.visible = false;
    gfx.PLOTAREA.nestlabel.visible = false;
    gfx.PLOTAREA.plotlabel.visible = false;
    gfx.PLOTAREA.label4.visible = false;
    nextnestnumber();
    if (nestshell.jobplatecount == 0) nestshell.jobplatecount = 1;
    if (std::fabs(nest.jobplatelength) < core.tolerance || std::fabs(nest.jobplatewidth) < core.tolerance) {
        showblanksandparts();
        savenestdefaults();
    }
    // NEST.DAT gave no plate and none was chosen (no plate list, or nobody to ask): the sheet
    // settled on above is the plate, and NEST.DAT keeps it for the next start.
    if (std::fabs(nest.curnest.platelength) < core.tolerance && std::fabs(nest.curnest.platewidth) < core.tolerance) {
        nest.curnest.platelength = nest.nestinglength = settings.platelength;
        nest.curnest.platewidth = nest.nestingwidth = settings.platewidth;
        savenestdefaults();
    }
    nestshell.listingpage = 1;
    nestshell.listingpages = 1;
    nest.programname = "lumetra";
    versionnumbers(majorversion, minorversion);
    core.qntext = "Lumetra" + nest.versiontext + msg(1, 92, "");
    resettorches();
    resetnestsession();
    initnestarrays(0);
    dsplay(4);
    ncoutputstep(0);
    interp(2);
    setrotoptions();
    mainloop();
    core.nestmode = 0;
    nest.nestmenus = 0;
    ui().settoolbarvisible(false);
}

}  // namespace cnc
