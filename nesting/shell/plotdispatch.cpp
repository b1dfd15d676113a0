// The plotting mode's command table: NC File, NC Utilities and Profile run inside the event
// that delivered the pair; Language and Help act through their own click handlers.
#include "nesting/shell/neststartup.h"
#include "nc/ncroutines.h"
#include "nctools/ncprogram.h"
#include "nctools/plotcommands.h"
#include "nesting/costing/nesttools.h"

#include "config/about.h"
#include "config/machines.h"
#include "config/ncdisplay.h"
#include "config/statefiles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "nctools/handover.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/parts/partstore.h"
#include "platform/ui.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

void done() {
    alloff();
    core.cancelflag = 0;
}

// A yes needs answerflag 1 and no cancel. The cancel flag is cleared before returning, so a
// cancelled question reads as no and does not also cancel the command that asked it.
bool yes(const std::string& question) {
    core.qntext = question;
    qn(8);
    const bool answered = core.answerflag == 1 && core.cancelflag == 0;
    core.cancelflag = 0;
    return answered;
}

// The item number is left in ncfileitem before verifync runs. A cancel during the verification
// ends here and is not seen by the caller.
void verifyitem(int16_t item) {
    nest.ncfileitem = item;
    verifync();
    core.cancelflag = 0;
    alloff();
}

void scan() {
    verifyitem(1);
    // Without a program name there is nothing to edit. verifyitem has already cleared the cancel
    // flag and called alloff, so this way out needs no done.
    if (nctools.plotncfilename.empty()) return;
    if (yes(msg(29, 84, "Edit ") + nctools.plotncfilename)) {
        core.pendingitem = 1;
        nctools.chainmode = 1;
        editncfile();
    }
    done();
}

void translate() {
    const std::string keptfolder = core.workdir;
    const int16_t keptmachine = settings.currentmachine;
    translatenc();
    if (nest.translatedcount != 0) {
        // A count of 12 gets a space in front before it joins the message; a negative count gets
        // none, its sign standing in that place.
        const std::string count = nest.translatedcount >= 0 ? " " + inttext(nest.translatedcount) : inttext(nest.translatedcount);
        if (yes(count + msg(43, 84, " Files translated.  Verify"))) {
            // The verification works in the translation's output folder; the kept folder is put
            // back further down, after this use.
            core.workdir = nest.translatefolder;
            core.pendingitem = 1;
            verifync();
        }
        gfx.PLOTAREA.mousepointer = 0;
        core.cancelflag = 0;
    }
    // The machine is selected again when the translation left another one current; writing the
    // number back alone would skip selectncmachine.
    if (settings.currentmachine != keptmachine) {
        settings.currentmachine = keptmachine;
        selectncmachine();
    }
    core.workdir = keptfolder;
    readplotstate(0);
    // The caption still names the run's output folder and machine: it follows the restore.
    // The run reads each program as a drawing, which shows the drawing's entity count; the
    // plotting window has none to show.
    settitle();
    gfx.PLOTAREA.entities.visible = false;
    core.cancelflag = 0;
    core.statusflag = 0;
}

void boxnestcommand() {
    boxnest();
    // A name shorter than two characters or a nonzero status ends the command here, before the
    // current plot file name is replaced.
    if (nestshell.ncoutputname.size() < 2 || core.statusflag != 0) return;
    nctools.plotncfilename = nestshell.ncoutputname;
    core.filenamereg = nctools.plotncfilename;
    loadncentities();
    dsplay(3);
    gio(18);
    if (nest.irregular == 0) setplotwindow();
    dsplay(4);
    interp(2);
    plotfile();
    uis.msgboxmode = 1;
    core.qntext = msg(44, 84, "Array in file ") + nctools.plotncfilename;
    qn(7);
}

void exitprogram(int16_t item) {
    nest.ncfileitem = item;
    writehandover();
    endplotprogram();
}

}  // namespace

// Menus 1 and 2 act while nestmenus is 0; otherwise their pairs match no branch and run no
// command. Menu 3 acts in both modes. Whatever the pair, the picture is hidden first and the menus
// are enabled again at the end.
void plotdispatch(int16_t menu, int16_t item) {
    HIDEBMP();
    const bool plotmenus = nest.nestmenus == 0;
    if (menu == 1 && plotmenus) {
        switch (item) {
        case 1: scan(); break;
        case 2:
            nest.ncfileitem = 2;
            cleardrawing();
            reloadsetup();
            done();
            break;
        case 3:
        case 4:
        case 5: verifyitem(item); break;
        case 6:
            nest.ncfileitem = 6;
            kerfremove();
            break;
        // Any other item number of this menu, 0 included, leaves the program, so a new item needs
        // a case of its own above.
        default: exitprogram(item); break;
        }
    } else if (menu == 2 && plotmenus) {
        switch (item) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 8:
            // pendingitem carries the choice into the call these items share.
            core.pendingitem = item;
            ncutilities();
            done();
            break;
        case 5:
            // The handover is written first, because chaintocad may end this program.
            writehandover();
            chaintocad();
            // Without the CAD program found this one stays.
            break;
        case 9: checkinterference(); break;
        default: break;
        }
    } else if (menu == 3) {
        switch (item) {
        case 1:
            if (settings.machinecount > 0) changencmachine();
            break;
        case 2: showmachinedisplay(); break;
        case 3: showabout(); break;
        case 5: translate(); break;
        case 6:
            if (settings.subroutinelevels != 0) boxnestcommand();
            break;
        case 7: deletetempfiles(); break;
        default: break;
        }
    }
    menuenable();
    // nestmenus is read afresh instead of reusing plotmenus, so a command that switched the menus
    // is taken into account.
    if (nest.nestmenus == 0) {
        // The picture's look-up leaves the command's file name and status as they were.
        const std::string keptname = core.filenamereg;
        const int16_t keptstatus = core.statusflag;
        showbmp();
        core.filenamereg = keptname;
        core.statusflag = keptstatus;
    }
}

}  // namespace cnc
