// The CAD program's command dispatcher: every menu click and toolbar button arrives here as a
// (menu, item) pair. The File menu's exit and recent-file entries are handled here, as is the
// View menu's entry.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/shell/cadmenus.h"
#include "cad/edit/cleanup.h"
#include "cad/shell/construct.h"
#include "cad/shell/filemenu.h"
#include "cad/shell/mainmenu.h"

#include "config/statefiles.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/filenames.h"
#include "ui/helpers.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "exchange/exchangehelpers.h"
#include "exchange/exchangeregisters.h"
#include "graphics/plotarea.h"
#include "graphics/plotfile.h"
#include "nctools/nctoolsregisters.h"
#include "nesting/dialogs/platedb.h"
#include "paths/pathsettings.h"
#include "paths/tidy.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "cad/shell/recentfiles.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

bool dispatchercontains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The drawing goes back to the nesting program that handed it over.
bool handbacktonesting() {
    exch.camfile = core.workdir + "CHAIN.CAM";
    int16_t mode = 5;
    core.statusflag = 0;
    camfileio(mode);
    // Without its CHAIN.CAM the nesting program would resume with a stale drawing.
    if (core.statusflag != 0) return false;
    ui().setclipboardtext("LUMETRA RESUME");
    return true;
}

// Writes the plate back on Yes; false when that failed, so the program stays with the drawing
// (the writer has said why) and nothing of another user's is overwritten.
bool handbacktotracking() {
    core.qntext = msg(68, 21, "Update record ") + strdouble(cad.platenumber);
    qn(8);
    bool updated = false;
    if (core.answerflag == 1 && core.cancelflag == 0) {
        core.qntext = msg(68, 22, "Updating plate #") + strdouble(cad.platenumber);
        qn(5);
        core.statusflag = 0;
        saveplaterecord();
        if (core.statusflag != 0) {
            core.qntext = msg(68, 41, "Plate record not updated: the drawing stays open");
            qn(5);
            return false;
        }
        updated = true;
    }
    closetrackingdb();
    ui().setclipboardtext(updated ? "QUORELL UPDATE" : "QUORELL RESUME");
    return true;
}

// Saves the drawing before leaving; false when the save was cancelled or failed, so the
// program stays with the drawing (the writer has said why).
bool savebeforeleaving() {
    ui().setclipboardtext("GENERAL RESUME");
    core.statusflag = 0;
    core.cancelflag = 0;
    if (cad.cmdlinefile != 0) {
        int16_t slot = 1;
        makedrawingsum(slot);
        comparedrawingsum();
        if (cad.drawingchanged != 0) {
            core.pendingitem = 1;
            // Its own name is the one the command line gave.
            const std::string own = dispatchercontains(uppertext(cad.chainfile), ".CAM") ? resolvefilename(cad.chainfile) : std::string();
            if (exch.camfile.empty()) exch.camfile = own;
            // The file it was loaded from is written back as it is named, without asking
            // whether to overwrite it; any other name is the writer's to ask about.
            int16_t mode = !own.empty() && exch.camfile == own ? 5 : 4;
            camfileio(mode);
            return core.statusflag == 0 && core.cancelflag == 0;
        }
        return true;
    }
    core.qntext = msg(68, 23, "Save existing work");
    uis.defaultanswer = 1;
    uis.questioncancel = 1;
    qn(8);
    uis.defaultanswer = 0;
    if (uis.questioncancel != 0 || core.cancelflag != 0) {
        uis.questioncancel = 0;
        return false;
    }
    if (core.answerflag != 1) return true;
    core.pendingitem = 1;
    core.statusflag = 0;
    cad.camsaved = 0;
    filemenu();
    // The File menu clears its failures on the way out; whether it wrote the drawing stays.
    return cad.camsaved != 0;
}

void leaveprogram() {
    bool leave = true;
    if (nctools.chainmode == 2) {
        leave = handbacktonesting();
    } else if (nctools.chainmode == 3 && cad.plateentry > 0 && cad.trackingenabled == 1) {
        leave = handbacktotracking();
    } else if (core.DWG1.NLS > 0) {
        leave = savebeforeleaving();
    }
    if (!leave) {
        core.cancelflag = 0;
        return;
    }
    savestate();
    cad.programend = 1;
    cad.exitstatus = 0;
    // Every wait ends and the window's loop returns: the program has finished.
    ui().requestclose();
}

// The recent-file entry `j` (1 the newest shown) of the File menu, when `item` is one.
bool recententry(int16_t item, int& file) {
    const int n = cadfilemenucount();
    const int k = core.recentmenucount;
    const int r = core.recentcount;
    if (k <= 0 || item < n - k - 1 || item > n - 2) return false;
    const int j = item - (n - k - 1) + 1;
    if (j < 1 || j > r) return false;
    file = r - j + 1;
    return true;
}

void openrecent(int file) {
    core.fullpathreg = core.recentfiles[static_cast<std::size_t>(file)];
    // A file that vanished since it was listed must not cost the drawing on screen.
    core.filenamereg = core.fullpathreg;
    checkfile();
    if (core.answerflag == 0) {
        core.qntext = msg(22, 7, "File ") + core.fullpathreg + msg(33, 109, " not found");
        uis.msgboxmode = 1;
        qn(7);
        core.statusflag = 0;
        setprocessfeed();
        return;
    }
    core.DWG1.NLS = 0;
    drawingcanvas().clear();
    drawingcanvas().refresh();
    const std::string name = uppertext(core.fullpathreg);
    if (dispatchercontains(name, ".DXF")) {
        exch.extrusionflip = 1;
        core.filenamereg = core.fullpathreg;
        readdxf();
        core.strreg = core.fullpathreg;
        splitfilename();
        core.DWG1.partname = uis.basepart;
        reportentities();
        redrawscreen();
    } else if (dispatchercontains(name, ".CAM")) {
        int16_t mode = 3;
        camfileio(mode);
        finishcamload();
    } else if (dispatchercontains(name, ".DWG")) {
        core.filenamereg = core.fullpathreg;
        exch.dwgpathreg = core.fullpathreg;
        importdrawing();
        reportentities();
        redrawscreen();
        core.strreg = cad.chainfile;
        splitfilename();
        core.strreg = uis.namepart;
        splitfilename();
        core.DWG1.partname = uis.basepart;
        core.cancelflag = 0;
        tidydrawing();
        if (core.cancelflag == 0 && exch.orphansopt != 0) {
            // The orphan check begins by clearing every erase mark: what the tidy-up marked goes
            // first, or it would stay in the drawing.
            erasemarked();
            core.cancelflag = 0;
            eraseorphans();
        }
        core.cancelflag = 0;
        erasemarked();
        core.cancelflag = 0;
        plotfile();
    }
    setprocessfeed();
}

void runmenu(int16_t menu) {
    switch (menu) {
        case 1: filemenu(); break;
        case 2: linemenu(); break;
        case 3: construct(0); break;
        case 4:
            core.addpointsmode = 1;
            uis.strreg2.clear();
            gpoint(core.pendingitem != 0 ? 5 : 1);
            core.addpointsmode = 0;
            break;
        case 5: constructsmenu(); break;
        case 6: erasemenu(); break;
        case 7: blockmenu(); break;
        case 8: redrawdrawing(); break;
        case 9: utilitymenu(); break;
        case 10: textmarking(); break;
        case 11: cadlayermenu(); break;
        case 12: verifymenu(); break;
        case 13: trimmenu(); break;
        case 14: ncpathmenu(); break;
        case 15: controlpointsmenu(); break;
        default: break;  // 16 Bevel and any other number: nothing is run
    }
}

}  // namespace

void runcommand(int16_t& menu, int16_t& item) {
    const int16_t given = item;
    core.pendingitem = item;
    core.pendingmenu = menu;
    core.statusflag = 0;
    core.cancelflag = 0;
    HIDEBMP();
    core.cancelflag = 0;

    if (menu == filesmenu) {
        if (item == cadfilemenucount()) {
            leaveprogram();
            return;
        }
        int file = 0;
        if (recententry(item, file)) {
            openrecent(file);
            return;
        }
    }
    runmenu(menu);

    core.cancelflag = 0;
    core.pendingitem = given;
}

void savestate() { writehandover(); }

void finishcamload() {
    plotfile();
    core.strreg = core.fullpathreg;
    splitfilename();
    if (!uis.dirpart.empty()) core.workdir = uis.dirpart;
    refreshtitle();
    gfx.PLOTAREA.mousepointer = 0;
    core.strreg = core.fullpathreg;
    addrecentfile();
}

void closetrackingdb() {
    // The recordset and the connection exist only while a plate is open.
    if (cad.trackingopen == 0) return;
    closeplatedb();
}

void redrawdrawing() {
    HIDEBMP();
    core.viewscales[12] = core.viewscale;
    core.viewslotx[12] = core.viewcentre.x;
    core.viewsloty[12] = core.viewcentre.y;
    if (core.pendingmenu != viewmenu) core.pendingmenu = 0;
    dsplay(1);
    if (core.cancelflag == 0 && uis.choicereg <= 12) {
        plotfile();
        showplotter();
        unitstitle();
    }
    core.cancelflag = 0;
}

}  // namespace cnc
