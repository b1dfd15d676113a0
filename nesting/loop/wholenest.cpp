// Commands on the nest as a whole: start nesting, a new nest, clearing the plates, reloading
// the parts after the nest parameters changed, giving back parts already cut, counting a
// plate's parts as used once its NC program is written, a plate changed after its output, the
// locked-placement check and the hand-over of a plate to the CAD program.
#include <algorithm>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "exchange/sparestore.h"
#include "graphics/plotsetup.h"
#include "graphics/view.h"
#include "nesting/files/cutlist.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "ui/askyes.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

// The commands here share the global nest state and report back through flags, not return values:
// cancelflag, statusflag, answerflag and allnested tell the caller how a command ended. The part
// table keeps required (nreq), nested (nnested) and previously cut (nprev) counts, and the
// placement arrays hold the working plate. Output moves counts from nreq to nprev in
// markplateused; reusecutparts and alreadyoutput move them back. Functions that reset the nest
// save the plate numbers first and put them back after the reset.
parttablerecord& parts() { return nest.parttable; }
using nestindex::row;
// Part numbers run from 1 to partcount, and the table must also hold the row. The loops below use
// this as their condition, so they end at the first part without a valid row.
bool partrow(int p) { return p >= 1 && p <= eng.partcount && parts().valid(p); }
// Bounds the placement count by the capacity of both arrays read through it, partno and frozen,
// and never lets it go negative. Loops from 1 to this value can therefore index either array.
int16_t wholenestplacedrows() {
    const nestplacementarrays& a = core.nestarrays;
    return static_cast<int16_t>(std::max(0, std::min({static_cast<int>(a.nplaced), a.partno.capacity(), a.frozen.capacity()})));
}

// Copies of part p on the working plate, times the torches cutting each.
int16_t takenfromplate(int p) {
    const nestplacementarrays& a = core.nestarrays;
    int n = 0;
    for (int16_t k = 1; k <= wholenestplacedrows(); ++k)
        if (a.partno[k] == p) ++n;
    // A torch count of 0 counts as one torch. Four placements with two torches give 8 parts taken;
    // with 0 torches they give 4.
    if (nest.curnest.ntorches != 0) n *= nest.curnest.ntorches;
    return static_cast<int16_t>(n);
}

void showpartslist(bool shown) { platesroom.partslistshown = shown ? 1 : 0; }

}  // namespace

// partslistchanged ends at 1 on every way out, including the two refusals. Declining the restart
// also sets cancelflag and leaves the placements as they are, because nothing is cleared before
// the question is answered.
void startnest() {
    if (eng.partcount < 1) {
        uis.msgboxmode = 1;
        core.qntext = msg(92, 35, "No parts to nest");
        qn(7);
        nestloop.partslistchanged = 1;
        return;
    }
    if (core.nestarrays.nplaced > 0 && !askyes(msg(92, 36, "Restart"), 0)) {
        core.cancelflag = 1;
        nestloop.partslistchanged = 1;
        return;
    }
    core.cancelflag = 0;
    // Bridges and axe cuts of the previous run are emptied here, before nestrun begins, so the new
    // run does not start with them.
    initbridgelist();
    nest.bridgelist.count = 0;
    pth.axecount = 0;
    nest.curnest.axecuts.count = 0;
    nestloop.platefull = 0;
    nestloop.partslistchanged = 0;
    core.DWG1.NLS = 0;
    if (eng.diagnosticstate != 0) changerunsettings([](runsettings& s) { s.showclock = 1; });
    // With irregular set, the run starts from the first plate of the plate list when the list has
    // rows, and otherwise from firstplate.
    if (nest.irregular != 0) {
        if (nest.nlistrows >= 1) loadfirstlistplate();
        else firstplate();
    }
    clearskipflags();
    clearnestwindow();
    setntotalparts();
    showpartslist(false);
    nestrun(0);
    refreshnestview();
    nest.pauseflag = 0;
    nestloop.partslistchanged = 1;
}

void newnest() {
    // The plate numbers are held over discardnestjob and readnestdat because the loop below needs
    // the old plate count to empty the placements and axe cuts of every old plate. They become 1
    // only after that.
    const int16_t keptplate = nest.curplate, keptplates = nest.nplates;
    discardnestjob();
    if (core.cancelflag == 0) readnestdat();
    nest.curplate = keptplate, nest.nplates = keptplates;
    core.cancelflag = 0;
    for (int p = 1; p <= nest.nplates && row(p) < nest.nestarray.size(); ++p) {
        nest.nestarray[row(p)].placed.nplaced = 0;
        nest.nestarray[row(p)].axecuts.count = 0;
    }
    setplacedcount(0);
    nest.curnest.curpart = 0;
    nest.curnest.axecuts.count = 0;
    if (nest.irregular == 0) clearnestlist();
    pth.axecount = 0;
    nest.bridgelist.count = 0;
    initbridgelist();
    dsplay(4);
    refreshnestview();
    nest.curplate = 1, nest.nplates = 1;
    // Both names are emptied before setpathfilename runs, and the path file is saved last, under
    // the state of the new nest.
    pth.pathfilename.clear();
    nest.nestfilename.clear();
    setpathfilename();
    savenestpathfile();
}

// The answer is left in statusflag: 1 means the user declined. With nothing placed there is no
// question and the flag stays 0, so the caller goes on.
void confirmclearplates() {
    core.statusflag = 0;
    if (core.nestarrays.nplaced < 1) return;
    if (!askyes(msg(92, 107, "This will clear all plates.  Are you sure"), 0)) core.statusflag = 1;
}

void clearplacements() {
    if (core.nestarrays.nplaced < 1) return;
    const int16_t keptplate = nest.curplate, keptplates = nest.nplates;
    highlightpart();
    // eraseflag is raised just for this one drawing call and lowered again at once, so that later
    // drawing is not done in erase mode.
    platesroom.eraseflag = 1;
    drawnestextras();
    platesroom.eraseflag = 0;
    redrawsequencelabels();
    initnestarrays(1);
    resetnest();
    nest.curplate = keptplate, nest.nplates = keptplates;
    refreshnestview();
    drawplate();
    // NLS is the drawing's entity count. Setting it back to platelastentity drops what was added
    // after the plate's own entities, and the paths go with it.
    core.DWG1.pathcount = 0;
    core.DWG1.NLS = nest.platelastentity;
}

void reloadparts() {
    core.statusflag = 0;
    const float keptstep = eng.searchstep;
    const int16_t keptrotate = nest.prerotate, keptarrays = eng.setarraydist;
    runnestparms();
    if (nest.commoncut != 0) settings.commoncutnest = 1;
    // Parts are reloaded when the pre-rotation changed in either direction, but for the array
    // distances only when they were switched on. Going from 0 to 1 counts; going from 1 to 0 does
    // not.
    const bool reshaped = nest.prerotate != keptrotate || (keptarrays == 0 && eng.setarraydist != 0);
    if (reshaped && eng.partcount > 0) {
        const int16_t keptrow = nest.partlistrow;
        if (!askyes(msg(92, 88, "Reload parts"), 0)) {
            showpartslist(true);
        } else {
            bool go = true;
            if (nest.nlistrows > 0) {
                confirmclearplates();
                if (core.statusflag != 0) {
                    core.statusflag = 0;
                    showpartslist(true);
                    go = false;
                }
            }
            if (go) {
                // Both files are written before anything is cleared: a failed write keeps the nest.
                const std::string keptlist = nest.cutlistname, keptlayout = nest.nestfilename;
                const int16_t keptirregular = nest.irregular;
                nest.cutlistname = "TEMP.LST";
                // The cut list is written with irregular at 0, and the real value is put back
                // straight after the call, before the nest file is saved.
                nest.irregular = 0;
                writecutlist(1);
                nest.irregular = keptirregular;
                bool written = core.statusflag == 0 && core.cancelflag == 0;
                if (written) {
                    savejobdata();
                    nest.nestfilename = "TEMP.NST";
                    savenestfile();
                    written = core.statusflag == 0 && core.cancelflag == 0;
                }
                // On a failed write both file names return to their former values and the function
                // leaves before clearing anything. statusflag 1 tells the caller, while cancelflag
                // is lowered.
                if (!written) {
                    nest.cutlistname = keptlist, nest.nestfilename = keptlayout;
                    showpartslist(true);
                    core.statusflag = 1;
                    core.cancelflag = 0;
                    core.qntext.clear();
                    return;
                }
                // The list name is held over clearallnests and set again just before readcutlist,
                // so the list read back is the one written above.
                const std::string templist = nest.cutlistname;
                if (nest.curdbplate == 0) {
                    nest.nlistrows = 0;
                    nest.irregular = 0;
                    nest.platesource = 0;
                    nest.curnest.originset = 0;
                }
                const int16_t wasirregular = nest.irregular;
                clearallnests();
                keepstoredparts(0);
                setrotoptions();
                nest.cutlistname = templist;
                readcutlist(1);
                restorejobdata();
                // clearnestlist and initnestarrays run with the former irregular value; it drops
                // to 0 only after them. When curdbplate was 0 that value is already 0, so the
                // plate list stays shown as it was.
                nest.irregular = wasirregular;
                clearnestlist();
                initnestarrays(0);
                nest.irregular = 0;
                if (wasirregular != 0) platesroom.platelistshown = 0;
                loadplate();
                nest.curnest.resequenced = 0;
                clearplacements();
                clearnestwindow();
                initplatedisplay();
                nest.partlistrow = keptrow;
            }
        }
    }
    // A changed search step is spread even when no reload took place, but a step of 0 is not.
    if (eng.searchstep != keptstep && eng.searchstep != 0) spreadsearchstep();
    core.qntext.clear();
}

void reusecutparts() {
    if (eng.partcount < 1) return;
    if (askyes(msg(92, 60, "Reuse previously cut parts"), 1)) {
        parttablerecord& t = parts();
        for (int p = 1; p <= eng.partcount && partrow(p); ++p) {
            // Cut parts become required again: nreq 3 with nprev 5 gives nreq 8 and nprev 0.
            // Clearing nprev keeps a second call from adding the same parts twice.
            t.nreq[row(p)] = static_cast<int16_t>(t.nreq[row(p)] + t.nprev[row(p)]);
            t.nprev[row(p)] = 0;
        }
        showpartslist(true);
        clearskipflags();
        setalldata();
    }
    core.cancelflag = 0;
}

void markplateused() {
    if (core.nestarrays.nplaced < 1 || eng.partcount < 1) return;
    parttablerecord& t = parts();
    for (int p = 1; p <= eng.partcount && partrow(p); ++p) {
        const int16_t n = takenfromplate(p);
        if (n == 0) continue;
        t.nprev[row(p)] = static_cast<int16_t>(t.nprev[row(p)] + n);
        // The requirement stops at 0 when the plate holds more than was asked for. With nreq 10,
        // nprev 2 and 4 taken, the row ends at nreq 6 and nprev 6.
        t.nreq[row(p)] = static_cast<int16_t>(std::max(0, t.nreq[row(p)] - n));
    }
}

void alreadyoutput() {
    core.qntext = msg(92, 108, "You have already used the parts on this nest for NC");
    qn(7);
    if (core.cancelflag != 0) return;
    core.cancelflag = 0;
    if (nest.curnest.outputdone == 0 || core.nestarrays.nplaced < 1) return;
    // The check reports through answerflag. A locked current placement ends the command with
    // cancelflag set, before the choices are offered.
    lockedpartcheck(1);
    if (core.answerflag != 0) {
        core.cancelflag = 1;
        return;
    }
    core.qntext = msg(92, 109, "Already output%New nest/Reuse parts with clear plate/Reuse parts and nest/");
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1 || uis.choicereg > 3) return;
    switch (uis.choicereg) {
        case 1: newnest(); break;
        case 2:
            clearplacements();
            reusecutparts();
            break;
        case 3: {
            // What markplateused took is given back: the placements times the torches.
            parttablerecord& t = parts();
            for (int p = 1; p <= eng.partcount && partrow(p); ++p) {
                int placements = 0;
                for (int16_t k = 1; k <= wholenestplacedrows(); ++k)
                    if (core.nestarrays.partno[k] == p) ++placements;
                if (placements == 0) continue;
                const int16_t n = takenfromplate(p);
                // nnested counts placements without torches, while nreq and nprev count cut parts.
                // Three placements with two torches lower nnested by 3 and move 6 from nprev to
                // nreq.
                t.nnested[row(p)] = static_cast<int16_t>(t.nnested[row(p)] - placements);
                t.nreq[row(p)] = static_cast<int16_t>(t.nreq[row(p)] + n);
                t.nprev[row(p)] = static_cast<int16_t>(t.nprev[row(p)] - n);
            }
            break;
        }
        default: break;
    }
    // Reached after any of the three choices. A cancelled dialog returns earlier and leaves
    // outputdone set.
    nest.curnest.outputdone = 0;
    nest.curnest.resequenced = 0;
}

// curpart is used as a row of the placement arrays, not as a part number. The show argument
// governs just the message; a locked row ends both mouse drags and sets answerflag either way.
void lockedpartcheck(int16_t show) {
    core.answerflag = 0;
    const int16_t k = nest.curnest.curpart;
    const nestplacementarrays& a = core.nestarrays;
    if (k < 1 || a.nplaced < 1 || k > wholenestplacedrows() || a.frozen[k] == 0) return;
    if (show != 0) {
        core.qntext = msg(92, 62, "Locked Part #") + strsingle(k) + msg(92, 63, " - Unfreeze nest");
        qn(5);
        waitsecs(1);
        qn(2);
    }
    gfx.leftdrag = 0;
    gfx.rightdrag = 0;
    core.answerflag = 1;
}

void anypartnested() {
    core.answerflag = 0;
    for (int p = 1; p <= eng.partcount && partrow(p); ++p)
        if (parts().nnested[row(p)] != 0) core.answerflag = 1;
}

void allpartsnested() {
    nestloop.allnested = 1;
    const parttablerecord& t = parts();
    for (int p = 1; p <= eng.partcount && partrow(p); ++p) {
        // Parts with priority 0 are not waited for. The first other part still short is passed to
        // checkparttoobig and ends the search, so later parts are not examined.
        if (t.nnested[row(p)] >= t.nreq[row(p)] || t.priority[row(p)] == 0) continue;
        checkparttoobig(static_cast<int16_t>(p));
        nestloop.allnested = 0;
        return;
    }
}

void setanswer() { core.answerflag = 1; }

void editplateincad() {
    if (core.nestarrays.nplaced < 1) {
        core.qntext = msg(90, 8, "No parts nested");
        qn(7);
        return;
    }
    if (!askyes(msg(92, 61, "Editing in Korvane will prohibit further nesting on this plate.  Continue"), 0)) {
        core.cancelflag = 1;
        return;
    }
    // The plate is frozen before the hand-over, which keeps the promise made in the question.
    // Declining leaves the plate unfrozen and sets cancelflag.
    freezeplate();
    editincad();
    highlightpart();
}

}  // namespace cnc
