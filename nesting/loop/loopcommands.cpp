// The File Cut List, Nests and nesting menus of the main loop: plate navigation, the nesting
// commands, their continuation onto further plates and the end steps every command shares,
// with the undo rule of each item.
#include "nesting/engine/enginesettings.h"
#include "nesting/loop/mainloop.h"

#include <cctype>

#include "config/settings.h"
#include "graphics/gioroutines.h"
#include "graphics/printvia.h"
#include "graphics/view.h"
#include "nesting/files/cutlist.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/output/nestoutput.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/parts/partstore.h"
#include "nesting/costing/partslist.h"
#include "nesting/plates/plates.h"
#include "nesting/plates/platestore.h"
#include "nesting/output/printnest.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/loop/measuretool.h"
#include "nesting/shell/filetypesform.h"
#include "paths/pathsettings.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/bridges/nestbridges.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Puts a yes/no question through qn(8); the default has to stand in uis.defaultanswer before the
// call. Cancel counts as no, so a caller that gets false cannot tell the two apart.
bool loopcommandsask(const std::string& question, int16_t yesdefault) {
    uis.defaultanswer = yesdefault;
    core.qntext = question;
    qn(8);
    return core.cancelflag == 0 && core.answerflag == 1;
}

void loopcommandstell(const std::string& text, int16_t kind) {
    core.qntext = text;
    qn(kind);
}

// A popup from a menu text; 0 when cancelled.
int16_t loopcommandspopup(const std::string& menu) {
    // A mask left by an earlier popup would otherwise apply to this menu's items.
    uis.menumask.clear();
    core.qntext = menu;
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1) return 0;
    return uis.choicereg;
}

// True when lockedpartcheck(1) leaves answerflag at 1, which the callers take as a reason to give
// the command up.
bool lockedwithmessage() {
    lockedpartcheck(1);
    return core.answerflag == 1;
}

void loopcommandsredrawextras() {
    if (pth.axecount > 0) addaxetonc();
    // The working plate's bridges are pth's list: curnest keeps a copy only in stored plates.
    if (nest.bridgelist.count > 0) makebridges();
}

// The sweep choice of the path settings stands for the interactive resequence order.
void automaticorder() {
    // Method 7 becomes an odd number worked out from the sweep: nestsweep 0 gives 1, nestsweep 1
    // gives 3. Other methods are left alone, so callers need no test of their own.
    if (filesroom.resequencemethod == 7) filesroom.resequencemethod = static_cast<int16_t>(2 * pth.nestsweep + 1);
}

// The working plate is stored under its own number before curplate changes; with the first two
// steps swapped it would go into the new plate's slot. The range of plate is the callers'
// business.
void gotoplate(int16_t plate) {
    storeplate();
    nest.curplate = plate;
    selectplate();
}

// Step I: the end steps of every nesting command, with the ring rule of its item.
void nestingendsteps(int16_t item) {
    calctrimline();
    trimplate();
    loopcommandsredrawextras();
    shownestinfo();
    showpathsequence();
    // Items 1 to 5 drop the undo steps and start the ring afresh, so undo cannot go back past
    // them. The moves 6 to 10 save a step, 11 only empties the ring, and items above 11 leave it
    // as it is.
    if (item >= 1 && item <= 5) {
        emptyoopsring();
        restartoopsring();
    } else if (item >= 6 && item <= 10) {
        saveoops();
    } else if (item == 11) {
        emptyoopsring();
    }
    core.cancelflag = 0;
}

// Nests from plate 1 on. The plate shown before is kept for a cancel out of startnest, which puts
// its number and highlight back; either way the command goes on into nestcontinuation.
void startcommand() {
    const int16_t kept = nest.curplate;
    nest.curplate = 1;
    if (eng.partcount == 0) {
        loopcommandstell(msg(92, 35, "No parts to nest"), 7);
        return;
    }
    if (nest.irregular != 0 && nest.nlistrows == 0) firstplate();
    // Parts pathed before nesting bring their paths onto the plate.
    changerunsettings([](runsettings& s) { s.pathingmode = settings.addentrymode; });
    startnest();
    automaticorder();
    if (core.cancelflag == 0) {
        resequencemenu(1);
    } else {
        core.cancelflag = 0;
        nest.curplate = kept;
        highlightpart();
    }
    nestcontinuation();
}

void resumecommand() {
    // Skip flags are kept only when the run was paused; a resume without a pause starts with them
    // cleared.
    if (nest.pauseflag == 0) clearskipflags();
    highlightpart();
    if (nest.nplates >= 1 && core.nestarrays.nplaced > 0) {
        storeplate();
        selectplate();
    }
    if (eng.partcount == 0) {
        loopcommandstell(msg(92, 35, "No parts to nest"), 7);
        return;
    }
    nestrun(1);
    nest.pauseflag = 0;
    nestcontinuation();
}

void removepart() {
    nest.curnest.resequenced = 0;
    drawnestextras();
    if (lockedwithmessage()) return;
    deleteplacement();
}

// The current placement, the label setting and the mouse pointer are kept before the passes and
// put back after them. Labels are off during the passes, so keptlabels has to be restored before
// the view is refreshed.
void moveallcommand() {
    nest.curnest.resequenced = 0;
    const int keptpointer = gfx.PLOTAREA.mousepointer;
    gfx.PLOTAREA.mousepointer = 11;
    const int16_t keptcurrent = nest.curnest.curpart;
    highlightpart();
    if (nest.partnumberlabels != 0) redrawsequencelabels();
    const int16_t keptlabels = nest.partnumberlabels;
    nest.partnumberlabels = 0;
    moveallpasses();
    nest.curnest.curpart = keptcurrent;
    getnestedpart();
    gfx.PLOTAREA.mousepointer = keptpointer;
    nest.partnumberlabels = keptlabels;
    refreshnestview();
    if (nest.partnumberlabels != 0 && gfx.printrun == 0) showsequencelabels();
    highlightpart();
}

void clearplatecommand() {
    if (core.nestarrays.nplaced == 0) return;
    if (lockedwithmessage()) return;
    confirmclearplates();
    // Both flags at 0 let clearplacements run. Otherwise they are cleared and a second question
    // offers the current plate alone, with no as its default.
    if (core.statusflag == 0 && core.cancelflag == 0) {
        clearplacements();
        nest.curnest.resequenced = 0;
        return;
    }
    core.statusflag = core.cancelflag = 0;
    if (!loopcommandsask(msg(92, 42, "Clear only current plate"), 0)) return;
    nest.curnest.resequenced = 0;
    drawnestextras();
    // Placements go from the last to the first, so a deletion does not shift the numbers still to
    // come. Should one deletion take off several, k is brought back into range: with 5 placed
    // going down to 3, the next k of 4 becomes 3.
    for (int k = core.nestarrays.nplaced; k >= 1 && core.nestarrays.nplaced > 0; --k) {
        nest.curnest.curpart = static_cast<int16_t>(k <= core.nestarrays.nplaced ? k : core.nestarrays.nplaced);
        deleteplacement();
    }
    nest.curnest.resequenced = 0;
}

// Nests > Plot: the current plate in a window the operator chooses, or with several plates the
// current one or every plate in turn.
void plotcommand() {
    printviapreview();
    printpreviewform& preview = uis.frmPreview;
    const bool previewing = preview.loaded;
    if (previewing) {
        preview.show();
        preview.VP.startdoc();
    }
    const float keptscale = core.viewscale;
    if (core.nestmode != 0) gfx.frameoption = 0;
    if (nest.nplates <= 1) {
        if (core.cancelflag == 0 && !viewroom.templatetitle) {
            dsplay(1);
            setviewwindow();
            if (core.cancelflag != 0) return;
        }
        plotplate();
        shownestinfo();
    } else {
        const int16_t choice = loopcommandspopup(msg(92, 40, "Plot%Current plate/All plates/"));
        if (choice == 0) {
            highlightpart();
            return;
        }
        if (choice == 1) {
            plotplate();
        } else {
            const int16_t kept = nest.curplate;
            // selectplate replaces the working plate on each turn, so its state is stored first
            // and the kept plate is selected again after the walk. The number of plates is read
            // once, before the loop.
            storeplate();
            const int16_t plates = nest.nplates;
            for (int16_t p = 1; p <= plates; ++p) {
                nest.curplate = p;
                selectplate();
                // Each plate's plot ends its own page.
                plotplate();
            }
            gio(15);
            nest.curplate = kept;
            selectplate();
            getnestedpart();
        }
    }
    if (previewing) preview.VP.enddoc();
    core.viewscale = keptscale;
    setviewwindow();
    replot();
    highlightpart();
}

}  // namespace

// Shows or hides the parts list and keeps platesroom.partslistshown in step with it. setalldata
// runs even when the window is already up, so a repeated call refreshes its data; f.visible keeps
// the form from being shown or hidden twice.
void showpartslistwindow(bool shown) {
    fulldataform& f = viewroom.fulldata;
    platesroom.partslistshown = shown ? 1 : 0;
    if (!shown) {
        if (f.visible) ui().hideform(f);
        f.visible = false;
        return;
    }
    setalldata();
    if (!f.visible) ui().showform(f);
    f.visible = true;
}

// ---------------------------------------------------------------- menu 1

void filecutlistcommand() {
    const int16_t item = core.pendingitem;
    if ((item >= 2 && item <= 6) || item == 8 || item == 9) showpartslistwindow();
    switch (item) {
    case 1:
        newnest();
        break;
    case 2:
        // checkcutlist answers through statusflag: anything but 0 ends the item before the nest
        // arrays are reset.
        checkcutlist();
        if (core.statusflag != 0) {
            core.statusflag = 0;
            break;
        }
        // A locked part does not stop this item as it stops others: the plate is unfrozen and the
        // arrays are reset before the new list comes in. A cancel still standing after
        // initnestarrays keeps openpartslist from running.
        lockedpartcheck(1);
        if (core.answerflag == 1) unfreezeandredraw();
        setrotoptions();
        initnestarrays(0);
        if (core.cancelflag != 0) break;
        openpartslist();
        break;
    case 3:
        nest.saveinplace = 1;
        cutlistsaveas(0);
        break;
    case 4:
        nest.saveinplace = 0;
        cutlistsaveas(1);
        break;
    case 7:
        shownestdata();
        break;
    case 8:
        if (lockedwithmessage()) break;
        // Adds a part through item 1 of the nesting menu, so that command's end steps run as well.
        // nestingcommand reads pendingitem, which is why it is overwritten; the ring rule below
        // then sees 1 instead of 8.
        core.pendingitem = 1;
        nestingcommand();
        break;
    case 6:
        PrintCutlist();
        break;
    case 9:
        if (eng.partcount == 0) break;
        if (lockedwithmessage()) break;
        deletepart();
        redrawnestview();
        break;
    case 10:
        clearplacements();
        reusecutparts();
        break;
    case 11: {
        // The three settings are copied because showfiletypes changes them in place. With no parts
        // loaded a change simply stands. With parts, yes clears the nest and opens a new plate,
        // while no or cancel puts the three old values back.
        const int16_t input = settings.inputfiletype, strip = settings.existingentries, pierce = settings.addentrymode;
        showfiletypes();
        if (input == settings.inputfiletype && strip == settings.existingentries && pierce == settings.addentrymode) break;
        if (eng.partcount < 1) break;
        if (loopcommandsask(msg(92, 51, "Change of input file type.  Clear nest"), 0)) {
            clearall();
            newplate();
        } else {
            settings.inputfiletype = input;
            settings.existingentries = strip;
            settings.addentrymode = pierce;
            // The dialog's flags still belong to the refused choice; they are set up again only
            // now that the old settings are back.
            setftypeform& f = filetypesdialog();
            f.setupflags();
            f.resetflags();
        }
        break;
    }
    case 12:
        setpierce();
        break;
    default:
        break;  // Edit and Print only bring up the parts list; Exit is the loop's
    }
    core.cancelflag = core.statusflag = core.answerflag = 0;
    // Read again because item 8 may have turned it into 1. Items 1 and 2 only empty the undo ring,
    // while 8 to 10 also start it anew.
    const int16_t done = core.pendingitem;
    if (done == 1 || done == 2) {
        emptyoopsring();
    } else if (done >= 8 && done <= 10) {
        emptyoopsring();
        restartoopsring();
    }
    setplatemenu();
}

// ---------------------------------------------------------------- menu 2

void nestscommand() {
    const int16_t item = core.pendingitem;
    if (item >= 1 && item <= 4) gfx.PLOTAREA.platecontrol.visible = true;
    switch (item) {
    case 1:
        // Plates count from 1 to nplates: from plate 2 of 3 this goes to 3, and on 3 it only tells
        // the operator that there is no further one.
        if (nest.curplate < nest.nplates) gotoplate(static_cast<int16_t>(nest.curplate + 1));
        else loopcommandstell(msg(92, 38, "Last Plate #") + strsingle(static_cast<float>(nest.nplates)), 5);
        break;
    case 2:
        if (nest.curplate < 2) loopcommandstell(msg(92, 39, "First Plate"), 7);
        else gotoplate(static_cast<int16_t>(nest.curplate - 1));
        break;
    case 3:
        if (nest.nplates >= 1 && nest.curplate >= 2) gotoplate(1);
        break;
    case 4:
        if (nest.nplates >= 1 && nest.curplate < nest.nplates) gotoplate(nest.nplates);
        break;
    case 5:
        savenest();
        core.statusflag = 0;
        break;
    case 6:
        retrievenest();
        shownesttype();
        break;
    case 7:
        printnest();
        break;
    case 8:
        plotcommand();
        break;
    case 9:
        reloadparts();
        // A bridge nest cannot be output without its bridge kind and size.
        if (pth.bridgenest != 0 && (pth.bridgetype == 0 || settings.bridgewidth < core.tolerance)) {
            filetypesdialog().resetflags();
            filetypesdialog().visible = false;
            // The start page is 8 for this one call and goes back to 0, or later openings of the
            // path settings would begin there too.
            pth.settingsstartpage = 8;
            pathsettingsmenu(1);
            pth.settingsstartpage = 0;
        }
        nestparmsdialog().unload();
        break;
    case 10:
        trimcommand();
        break;
    case 11: {
        // The list may change curplate or the stored plates, so the working plate is stored before
        // it and the kept one loaded again after it.
        const int16_t kept = nest.curplate;
        storeplate();
        showplatelist();
        nest.curplate = kept;
        selectplate();
        break;
    }
    case 12:
        // Switches interactive mode off or on and remembers the mode switched off: 2 comes back as
        // 2. With none remembered, switching on gives 1.
        if (nest.interactivemode != 0) {
            nestloop.lastinteractivemode = nest.interactivemode;
            nest.interactivemode = 0;
        } else {
            nest.interactivemode = nestloop.lastinteractivemode != 0 ? nestloop.lastinteractivemode : 1;
        }
        setinteract();
        break;
    case 13:
        ui().showmodal(nestdialogs.settorches);
        nestdialogs.settorches.unload();
        refreshnestview();
        break;
    case 14:
        // The check walks the stored plates and reloads the current one at its end: the
        // working plate is stored first, or its hand edits would be checked stale and lost.
        storeplate();
        checkcollisions();
        break;
    default:
        break;
    }
    // Undo steps of one plate do not fit another, so plate changes and a retrieved nest restart
    // the ring. The rule goes by item, so it holds even when the plate stayed the same, as with
    // Next on the last plate.
    if ((item >= 1 && item <= 4) || item == 6) restartoopsring();
    core.cancelflag = core.answerflag = 0;
    if (gfx.printrun == 0) {
        gio(11);
        setplotwindow();
        refreshnestview();
        highlightpart();
    }
    setplatemenu();
}

// ---------------------------------------------------------------- menu 3

void nestingcommand() {
    // filecutlistcommand comes here too, with pendingitem set to 1. The way out passes through
    // nestingendsteps even after a refused question, so the display and cancelflag are settled
    // however the command ended.
    const int16_t item = core.pendingitem;
    showpartslistwindow(false);
    platesroom.platelistshown = 0;
    if (blanksdataform& plates = blanksdatadialog(); plates.visible) {
        ui().hideform(plates);
        plates.visible = false;
    }
    if (nest.curnest.nestfrozen != 0 && !loopcommandsask(msg(92, 41, "Plate frozen. You will lose any Korvane editing. Continue"), 0)) {
        nestingendsteps(item);
        return;
    }
    if (nest.curplate == 0) nest.curplate = 1;
    drawnestextras();
    if (item > 11) {
        nestcontinuation();
        nestingendsteps(item);
        return;
    }
    switch (item) {
    case 1: addnewpart(); break;
    case 2: startcommand(); break;
    case 3:
        nest.pauseflag = 1;
        nestcontinuation();
        break;
    case 4: resumecommand(); break;
    case 5: removepart(); break;
    case 6: case 7: case 8: case 9: case 10: moveallcommand(); break;
    case 11: clearplatecommand(); break;
    default: break;
    }
    nestingendsteps(item);
}

// Adds one or more parts and nests them in one of two ways. In interactive mode the last new part
// is placed at once for the operator to work with; otherwise nestrun does the nesting and
// nestcontinuation goes on to further plates. The count taken before addpart tells which parts are
// new: with 4 before and 6 after, they are 5 and 6.
void addnewpart() {
    nest.platefullflag = 0;
    nest.curnest.resequenced = 0;
    const int16_t oldcount = eng.partcount;
    if (nest.curnest.outputdone != 0) {
        alreadyoutput();
        if (core.cancelflag != 0) return;
    }
    core.statusflag = 0;
    addpart();
    changerunsettings([](runsettings& s) { s.pathingmode = settings.addentrymode; });
    if (core.statusflag != 0 || eng.partcount <= oldcount) {
        core.statusflag = 0;
        return;
    }
    qn(2);
    parttablerecord& t = nest.parttable;
    workon(eng.partcount);
    previewpart();
    // The name is copied because strreg is shared and later calls may overwrite it; it is set
    // again after setalldata.
    const std::string added = t.valid(eng.partcount) ? t.partfile[static_cast<std::size_t>(eng.partcount)] : std::string();
    core.strreg = added;
    nest.partlistrow = eng.partcount;
    if (nest.interactivemode == 0) {
        showpartslistwindow();
    } else {
        for (int p = oldcount + 1; p <= eng.partcount && t.valid(p); ++p) {
            const std::size_t r = static_cast<std::size_t>(p);
            // Only input type 5 keeps a quantity already in the table, and only if it is not 0;
            // otherwise a new part starts with 1 piece.
            if (t.nreq[r] == 0 || settings.inputfiletype != 5) t.nreq[r] = 1;
            t.priority[r] = 5;
        }
        setalldata();
        core.strreg = added;
        nest.partlistrow = eng.partcount;
        // Compared with the rotation after the dialog. Only a real change is given to the other
        // new parts; without one, each keeps its own.
        const int16_t lastrotation = t.rotoption[static_cast<std::size_t>(eng.partcount)];
        nestpartdata();
        const int16_t rotationchanged = nest.editrotoption != lastrotation ? 1 : 0;
        if (core.cancelflag != 0) {
            // The parts the dialog was refused for go again, the last first.
            core.cancelflag = 0;
            // removelast works from the end, so the older parts keep their numbers. If it removes
            // nothing the count stands still and the loop is left, or it would not end.
            while (eng.partcount > oldcount) {
                const int16_t before = eng.partcount;
                removelast();
                if (eng.partcount == before) break;
            }
            nestfinish();
            return;
        }
        // A single new part has its data from the dialog itself; from two on, the dialog's values
        // are spread over them.
        if (eng.partcount - oldcount >= 2) givenewpartsdata(oldcount, rotationchanged);
    }
    if (nest.interactivemode == 0) {
        refreshnestview();
        sortpartsbysize();
    }
    setntotalparts();
    if (nest.interactivemode != 0) {
        if (core.nestarrays.nplaced > 0 && nest.curnest.curpart != 0) highlightpart();
        showpartslistwindow(false);
        selectpart(eng.partcount);
        placelistpart();
        if (nest.curnest.curpart == 0 && core.nestarrays.nplaced > 0) nest.curnest.curpart = core.nestarrays.nplaced;
        // The part is moved three times after placing: start corners 0 and 3 use directions 1, 0,
        // 2, the others 0, 2, 0.
        const bool top = (settings.neststartcorner == 0 || settings.neststartcorner == 3);
        const int16_t dirs[2][3] = {{0, 2, 0}, {1, 0, 2}};
        for (int16_t d : dirs[top ? 1 : 0]) movenestedpart(d);
        refreshnestview();
        nestfinish();
        return;
    }
    loadfirstlistplate();
    if (core.cancelflag != 0) return;
    anypartnested();
    nestrun(core.answerflag == 1 ? 1 : 0);
    automaticorder();
    if (core.answerflag == 0) resequencemenu(1);
    setplatecontrol();
    nestcontinuation();
}

// Runs setkcdata once for each new part, with partlistrow and the edit fields loaded for that
// part. The dialog's own values are held aside and put back at the end, or those of the last part
// would stay in the fields.
void givenewpartsdata(int16_t oldcount, int16_t rotationchanged) {
    parttablerecord& t = nest.parttable;
    // A ship controller reads each part's quantity from its own file name.
    const bool ship = uppertext(settings.controllername).find("SHIP") != std::string::npos;
    const int16_t dialogrotation = nest.editrotoption, dialogrequired = nest.editrequired;
    for (int p = oldcount + 1; p <= eng.partcount && t.valid(p); ++p) {
        const std::size_t r = static_cast<std::size_t>(p);
        nest.partlistrow = static_cast<int16_t>(p);
        // Example for the quantity: with 3 in the table and 10 in the dialog, the part gets 3
        // under input type 5 and 10 under the other types.
        nest.editrotoption = rotationchanged != 0 ? dialogrotation : t.rotoption[r];
        nest.editrequired = settings.inputfiletype == 5 ? t.nreq[r] : dialogrequired;
        setkcdata(ship ? 1 : 0);
    }
    nest.editrotoption = dialogrotation, nest.editrequired = dialogrequired;
    setalldata();
}

// Carries a run from plate to plate. A turn ends the loop when the parts are all nested, the plate
// is not full, a plate limit is reached or the operator declines a new plate; otherwise the plate
// is stored and nesting goes on with the next one. The run closes with nestfinish, except when no
// new plate could be set up.
void nestcontinuation() {
    nestrecord& cur = nest.curnest;
    for (int guard = 0; guard <= platesroom.platelistmax + platecapacity; ++guard) {
        nest.pauseflag = 0;
        allpartsnested();
        if (nestloop.allpartsdone != 0) {
            cur.curpart = core.nestarrays.nplaced;
            break;
        }
        if (nest.platefullflag == 0 || nest.curplate >= nest.maxplates) break;
        // The question comes up only for a plate that does not exist yet: on plate 2 of 4 the run
        // goes on unasked, on 4 of 4 it asks about plate 5.
        if (settings.pauseatnewplate != 0 && nest.curplate >= nest.nplates &&
            !loopcommandsask(msg(92, 43, "Add plate ") + strsingle(static_cast<float>(nest.curplate + 1)), 1))
            break;
        storeplate();
        // With plate source 2 there is no plate beyond the rows of the list. allpartsdone is set
        // to end the run although parts may remain.
        if (nest.platesource == 2 && nest.curplate >= nest.nlistrows) {
            nestloop.allpartsdone = 1;
            nest.curnest.curpart = core.nestarrays.nplaced;
            break;
        }
        allpartsnested();
        if (nestloop.allpartsdone != 0) break;
        if (nest.nplates >= platesroom.platelistmax) {
            loopcommandstell(msg(92, 44, "maximum number of plates exceeded ") + strsingle(static_cast<float>(platesroom.platelistmax)), 7);
            break;
        }
        clearskipflags();
        gio(18);
        // An existing plate is loaded and nested on with nestrun(1). Past the last one,
        // checkplatecount has to succeed before the nest lists are cleared and nestrun(4) starts
        // the new plate.
        if (nest.curplate + 1 <= nest.nplates) {
            ++nest.curplate;
            selectplate();
            highlightpart();
            nestrun(1);
        } else {
            const int16_t kept = nest.curplate;
            checkplatecount();
            // Goes back to the plate just left, with pauseflag set so that a resume keeps the skip
            // flags. nestfinish is not needed here, as the plate was stored above and is loaded
            // again.
            if (core.statusflag != 0 || core.cancelflag != 0) {
                nest.curplate = kept;
                selectplate();
                nest.pauseflag = 1;
                core.cancelflag = core.statusflag = 0;
                return;
            }
            clearnestlists();
            nestrun(4);
        }
        // A plate that took parts lets the loop go round again. One left empty is given up: after
        // an empty plate 3 of 3 the run ends on plate 2 of 2. Plate 1 stays even when empty.
        if (core.nestarrays.nplaced > 0) continue;
        if (nest.curplate > 1) {
            --nest.curplate;
            --nest.nplates;
            selectplate();
            highlightpart();
        }
        break;
    }
    nestfinish();
}

// Closes a run or a single placement. A plate with parts but no current one gets its last part as
// current, before storeplate saves that choice. With no current part the trimming and drawing
// steps are left out.
void nestfinish() {
    nestrecord& cur = nest.curnest;
    if (cur.curpart == 0 && core.nestarrays.nplaced > 0) cur.curpart = core.nestarrays.nplaced;
    storeplate();
    if (cur.curpart != 0) {
        getnestedpart();
        if (core.pendingmenu != 2 && core.pendingmenu != 3) highlightpart();
        calctrimline();
        trimplate();
        loopcommandsredrawextras();
    }
    setplatecontrol();
}

}  // namespace cnc
