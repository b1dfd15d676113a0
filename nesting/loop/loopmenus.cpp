// The Interactive, View, Output and Utilities menus of the main loop, with the Gas Axe and
// Bridge popups and the automatic tabs of a bridge nest.
#include "nesting/engine/enginesettings.h"
#include "config/settings.h"
#include "nesting/loop/mainloop.h"

#include <cmath>

#include "config/about.h"
#include "config/machines.h"
#include "config/ncdisplay.h"
#include "config/servicebundle.h"
#include "config/statefiles.h"
#include "core/extents.h"
#include "graphics/view.h"
#include "nctools/handover.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/engine/multitorch.h"
#include "nesting/engine/nestarray.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/trial.h"
#include "nesting/shell/neststartup.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/trimline.h"
#include "nesting/dialogs/nestdialogs.h"
#include "nesting/shell/filetypesform.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/loop/measuretool.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathsettings.h"
#include "paths/pipelinegeometry.h"
#include "platform/ui.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/numbers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The array commands' mode: 0 run arrays, 1 the Array command, 2 an array in an indicated area.
void loopmenusarraymode(int16_t mode) {
    // The mode outlives the command that sets it, so arraycommand puts it back to 0 on each way
    // out.
    changearray([&](arraysettings& s) { s.mode = mode; });
}

// curpart counts from 1, is 0 with nothing selected and may stand past nplaced; the callers use it
// as an array index only after this test.
bool loopmenusplacementcurrent() {
    const int k = nest.curnest.curpart;
    return k >= 1 && k <= core.nestarrays.nplaced;
}

bool loopmenusask(const std::string& question, int16_t yesdefault) {
    uis.defaultanswer = yesdefault;
    core.qntext = question;
    qn(8);
    return core.cancelflag == 0 && core.answerflag == 1;
}

// A popup from a menu text; 0 when cancelled.
int16_t loopmenuspopup(const std::string& menu, const std::string& mask) {
    // An N in the mask shuts off the item at that place, and an empty mask leaves the menu whole.
    // Choices count from 1.
    uis.menumask = mask;
    core.qntext = menu;
    qn(9);
    if (core.cancelflag != 0 || uis.choicereg < 1) return 0;
    return uis.choicereg;
}

void loopmenusredrawextras() {
    if (pth.axecount > 0) addaxetonc();
    if (nest.bridgelist.count > 0) makebridges();
}

void movecurrent(int16_t direction) {
    highlightpart();
    drawnestextras();
    movenestedpart(direction);
    refreshnestextras();
    highlightpart();
}

// Asks before the current part is taken off, with no as the default. The file name is looked up
// only within the table's range; a part number outside it gives a question without a name.
void omitcurrent() {
    lockedpartcheck(0);
    if (core.answerflag == 1) return;
    if (!loopmenusplacementcurrent()) return;
    getnestedpart();
    const int p = core.nestarrays.partno[nest.curnest.curpart];
    const auto& files = nest.parttable.partfile;
    const std::string name = p >= 1 && static_cast<std::size_t>(p) < files.size() ? files[static_cast<std::size_t>(p)] : std::string();
    if (loopmenusask(msg(78, 17, "Remove ") + name, 0)) deleteplacement();
}

// The end steps of a menu-4 item and its ring rule.
void interactiveendsteps(int16_t item) {
    refreshnestextras();
    if (item != 18) drawingcanvas().refresh();
    // Items 3 to 9 and 13 to 15 save an undo step, while adding or omitting a part begins a new
    // ring. The rest leave the ring alone, item 18 among them: it is the undo itself, and a step
    // saved after it would get in its way.
    if ((item >= 3 && item <= 9) || (item >= 13 && item <= 15)) {
        saveoops();
    } else if (item == 1 || item == 12) {
        emptyoopsring();
        restartoopsring();
    }
    shownestinfo();
}

// The tab walk of one path: a tab every `spacing` along the chain, counted from the path's
// start, none at its very end.
void tabpath(int16_t first, float spacing) {
    // With spacing 10 and entities of 12 and 15, the first tab falls 10 into the first entity and
    // the second, at 20, falls 8 into the next. A chain of exactly 30 gets tabs at 10 and 20 but
    // none at 30. The spacing must be above 0, or the inner loop would not end.
    drawingrecord& d = core.DWG1;
    float length = 0;
    // steps ends the walk after NLS entities, so links that run in a circle cannot hold it for
    // ever.
    for (int16_t n = first, steps = 0; n >= 1 && n <= d.NLS && steps < d.NLS; n = d.entities[n].next, ++steps)
        length += static_cast<float>(pipe::lengthof(d.entities[n]));
    if (length < spacing) return;
    float before = 0;
    int k = 1;
    for (int16_t n = first, steps = 0; n >= 1 && n <= d.NLS && steps < d.NLS; n = d.entities[n].next, ++steps) {
        const entityrecord& e = d.entities[n];
        const float after = before + static_cast<float>(pipe::lengthof(e));
        // k runs on from one entity to the next, which keeps the spacing even across corners.
        // Multiplying instead of adding up keeps rounding errors from growing along the path.
        for (; k * spacing < after; ++k) {
            pth.bridgeentity1 = n;
            pth.bridgeentity2 = 0;
            pth.bridgepoint1 = pipe::pointalongentity(e, k * spacing - before);
            storebridge();
        }
        before = after;
    }
}

// True when a stored bridge has its entity1 on the path. Rows count from 1, entity numbers outside
// the drawing are passed over, and the sign of an entity's path number is ignored, so -3 matches
// path 3.
bool bridged(int16_t path) {
    const bridgelistrecord& l = nest.bridgelist;
    const drawingrecord& d = core.DWG1;
    for (int i = 1; i <= l.count; ++i) {
        const int16_t n = l.rows[static_cast<std::size_t>(i)].entity1;
        if (n >= 1 && n <= d.NLS && std::abs(d.entities[n].path) == path) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- menu 4

void interactivecommand() {
    const int16_t item = core.pendingitem;
    drawnestextras();
    // These items are given up as a whole when the part is locked: the early return also leaves
    // out the end steps, so no undo step is saved for a move that did not happen.
    const bool locking = item == 3 || item == 5 || (item >= 6 && item <= 9);
    if (locking) {
        lockedpartcheck(1);
        if (core.answerflag == 1) return;
    }
    switch (item) {
    case 1:
        addpartfromlist();
        highlightpart();
        for (int16_t d : {0, 1, 0}) movenestedpart(d);
        refreshnestview();
        highlightpart();
        break;
    case 2: gotosequence(); break;
    case 3: quarterturn(); break;
    case 4: positiondialog(); break;
    case 5: alignparts(); break;
    case 6: case 7: case 8: case 9: movecurrent(static_cast<int16_t>(item - 6)); break;
    case 11: measuredistance(); break;
    case 12:
        // omitcurrent makes the same test, but returning from there would still lead to the end
        // steps, which empty the undo ring for item 12. Tested here, a locked part leaves the ring
        // as it was.
        lockedpartcheck(0);
        if (core.answerflag == 1) return;
        omitcurrent();
        break;
    case 13: arraycommand(); break;
    case 14: flipplacement(1); break;
    case 15: flipplacement(2); break;
    case 16: setgap(); break;
    case 17: neworigin(); break;
    case 18: oopsundo(); break;
    default: break;  // Edit Part has only the before and end steps
    }
    interactiveendsteps(item);
}

// Mirrors the current part by switching one bit of its flip value, bit 1 for item 14 and bit 2 for
// item 15. Using an item twice undoes it: 1 with bit 2 gives 3, and 3 with bit 2 gives 1 again.
void flipplacement(int16_t bit) {
    if (!loopmenusplacementcurrent()) return;
    const int k = nest.curnest.curpart;
    nestplacementarrays& a = core.nestarrays;
    trimplate();
    loopmenusredrawextras();
    highlightpart();
    drawnestextras();
    getnestedpart();
    highlightnestedpart();
    // Read before the trial is settled, because a.flip[k] may hold the new value afterwards and
    // the choice below needs both.
    const int16_t saved = a.flip[k];
    mirrortrial(static_cast<int16_t>(saved ^ bit));
    drawnestedpart();
    settleplacement();
    trimplate();
    loopmenusredrawextras();
    highlightpart();
    // Changes such as 0 to 1 or 1 to 3 go this way; only a flip taken back to nothing, such as 1
    // to 0, needs the other branch.
    if (saved == 0 || a.flip[k] != 0) {
        reverseflippedpaths();
    } else {
        // Back to no flip: the paths turn back the way the last flip turned them.
        a.flip[k] = saved;
        reverseflippedpaths();
        a.flip[k] = 0;
    }
}

// Replaces the current placement by an array of its part, starting from the given position. The
// order matters: the trial part is set up and its room worked out first, then the placement is
// taken off, and only then does placearray put the copies down. It ends with the array mode at 0,
// so a caller that repeats it has to set the mode again.
void automaticarray(const arrayorigin& from) {
    partsleft(eng.curpart);
    const int16_t oldcount = eng.copiesleft;
    core.anglereg = from.angle;
    turntrial(from.angle);
    movetrial(from.x, from.y);
    setuptrialpart();
    // A turned part gets its width and height through nestmatrix: at 90 degrees, 40 by 10 becomes
    // 10 by 40, with fabs dropping the signs. w and h are copied first because partwidth is
    // overwritten before partheight is worked out.
    if (std::fabs(from.angle) > core.tolerance) {
        const matrix2& m = nest.nestmatrix;
        const float w = core.DWG1.partwidth, h = core.DWG1.partheight;
        core.DWG1.partwidth = std::fabs(m.m11 * w + m.m12 * h);
        core.DWG1.partheight = std::fabs(m.m21 * w + m.m22 * h);
    }
    parttablerecord& t = nest.parttable;
    const std::size_t r = static_cast<std::size_t>(eng.curpart);
    // Kept because the array steps may change the shape class; it is put back after placearray.
    // Class 3 asks for a triangular array and has its pitch worked out by calcarraypitch.
    const float keptclass = r < t.shapeclass.size() ? t.shapeclass[r] : 0;
    changearray([&](arraysettings& s) { s.triangular = keptclass == 3 ? 1 : 0; });
    setremainingroom();
    setuparray();
    showarraydata();
    savepartposition();
    deletenestedpart(1);
    restorepartposition();
    // When more copies are left than at the start, the quantity is set anew: with 4 nested, 3
    // copies left before and 10 now, it becomes 4 + 20 - 3 = 21. The clamp keeps it between 0 and
    // 29999, within what int16_t holds.
    if (eng.copiesleft > oldcount && r < t.nreq.size()) {
        t.nreq[r] = static_cast<int16_t>(std::clamp(t.nnested[r] + 2 * eng.copiesleft - oldcount, 0, 29999));
        setntotalparts();
    }
    arraypart();
    if (keptclass == 3) calcarraypitch();
    // The placement taken off for the array is its first copy.
    allowcopies(static_cast<int16_t>(eng.copiesleft + 1));
    ++nestloop.arraycounter;
    placearray();
    if (r < t.shapeclass.size()) t.shapeclass[r] = keptclass;
    core.cancelflag = 0;
    loopmenusarraymode(0);
}

void arrayinbox(const arrayorigin& from) {
    // Taking back an unwanted array needs both the plate's stored slot for the placements and a
    // full copy of the parts table for the quantities and nested counts.
    storeplate();
    const parttablerecord keptparts = nest.parttable;
    const int16_t keptcurrent = nest.curnest.curpart;
    const int plate = nest.curplate;
    // Bounded by the operator: every pass waits for a box, and Cancel or Yes ends it.
    for (;;) {
        loopmenusarraymode(2);
        movetrial(from.x, from.y);
        setuptrialpart();
        // The box starts one part spacing outside the part's low corner, measured from its centre:
        // at x 50 with width 20 and spacing 2 that is 50 - 10 - 2 = 38.
        core.extents[0] = from.x - core.DWG1.partwidth / 2 - nest.partspacing;
        core.extents[1] = from.y - core.DWG1.partheight / 2 - nest.partspacing;
        indicatebox();
        if (core.cancelflag != 0) break;
        changearray([](arraysettings& s) {
            s.window = {core.boxlimits[0], core.boxlimits[1], core.boxlimits[2], core.boxlimits[3]};
            s.roomx = core.boxlimits[2] - core.boxlimits[0];
            s.roomy = core.boxlimits[3] - core.boxlimits[1];
        });
        automaticarray(from);
        showsatisfactory();
        if (core.answerflag == 1) break;
        // Not satisfactory: the plate goes back to how it was before the box.
        const vector2 centre = core.viewcentre;
        const float scale = core.viewscale;
        // The parts table goes back only together with the plate; one without the other would
        // leave counts that do not match the placements. The view is restored apart from them, so
        // the operator keeps the zoom used for the box.
        if (restoreplateslot(plate)) {
            nest.curnest.curpart = keptcurrent;
            nest.parttable = keptparts;
        }
        core.viewcentre = centre;
        core.viewscale = scale;
        setviewwindow();
        refreshnestview();
    }
    loopmenusarraymode(0);
}

void arraycommand() {
    nest.pauseflag = 0;
    loopmenusarraymode(1);
    if (!loopmenusplacementcurrent()) {
        core.qntext = msg(92, 54, "No part selected");
        qn(7);
        loopmenusarraymode(0);
        return;
    }
    const int k = nest.curnest.curpart;
    nestplacementarrays& a = core.nestarrays;
    selectpart(a.partno[k]);
    partsleft(eng.curpart);
    // With no copies left the operator is asked for a number that counts the part already placed:
    // with 3 nested and 5 wanted, nreq becomes 5 + 3 - 1 = 7. An answer of 0 or less leaves the
    // quantity alone and the command goes on.
    if (eng.copiesleft == 0) {
        getnestedpart();
        core.qntext = msg(92, 52, "Number required") + core.qntext;
        core.realreg = 1;
        qn(11);
        if (core.cancelflag != 0) {
            loopmenusarraymode(0);
            return;
        }
        const int16_t wanted = static_cast<int16_t>(std::lround(core.realreg));
        if (wanted > eng.copiesleft) {
            allowcopies(wanted);
            const std::size_t r = static_cast<std::size_t>(eng.curpart);
            nest.parttable.nreq[r] = static_cast<int16_t>(wanted + nest.parttable.nnested[r] - 1);
        }
    }
    core.anglereg = a.angle[k];
    // An angle that does not pass leaves only choices 2 to 5 open; 1 and 6 both go through
    // automaticarray.
    checkarrayangle();
    uis.defaultanswer = nestloop.lastarraytype;
    const int16_t choice = loopmenuspopup(msg(92, 53, "Array type%Automatic Array/X/Y/X flipped/Y flipped/Array in box/"),
                                 eng.arrayangleok != 0 ? std::string() : std::string("NYYYYNN"));
    if (choice == 0) {
        loopmenusarraymode(0);
        return;
    }
    // Remembered only after a real choice, so a cancel does not change the default of the next
    // popup.
    nestloop.lastarraytype = choice;
    highlightpart();
    if (nest.partnumberlabels != 0) redrawsequencelabels();
    drawnestextras();
    const int16_t keptcurrent = nest.curnest.curpart, keptplaced = a.nplaced;
    // Taken as values, because automaticarray deletes the placement and entry k may then belong to
    // another part.
    const arrayorigin from{a.placex[k], a.placey[k], a.angle[k]};
    if (choice >= 2 && choice <= 5) {
        fillcopies(static_cast<int16_t>(choice - 1));
    } else if (choice == 6) {
        arrayinbox(from);
    } else {
        automaticarray(from);
    }
    if (nest.partnumberlabels != 0) labelnestedparts();
    core.cancelflag = 0;
    // An unchanged count is taken as no array placed, and the old selection comes back; otherwise
    // the placement the array left current stays so.
    if (a.nplaced == keptplaced) nest.curnest.curpart = keptcurrent;
    getnestedpart();
    highlightpart();
    calctrimline();
    trimplate();
    loopmenusredrawextras();
    shownestinfo();
    core.cancelflag = 0;
    loopmenusarraymode(0);
}

// ---------------------------------------------------------------- menus 5 to 7

void viewcommand() {
    dsplay(1);
    redrawnest();
}

void outputcommand() {
    // Output items may reorder or rebuild the plates, so earlier undo steps are dropped before the
    // item runs, whether or not it finishes.
    emptyoopsring();
    switch (core.pendingitem) {
    case 1:
        filesroom.resequencemethod = 0;
        resequencemenu(0);
        core.cancelflag = 0;
        break;
    case 3: editplateincad(); break;
    case 4: setpierce(); break;
    case 6: generateoutput(); break;
    case 7: rebuildallplates(); break;
    default: break;
    }
}

void generateoutput() {
    // The total has to be counted anew before the test. Output is given up only when both it and
    // the working plate are empty, so an empty plate among filled ones does not stop it.
    countnestedparts();
    if (eng.nestedtotal == 0 && core.nestarrays.nplaced == 0) return;
    if (settings.outputfiletype == 0) calctrimline();
    if (loopmenusplacementcurrent() && core.nestarrays.frozen[nest.curnest.curpart] != 0) rebuildallplates();
    nestoutput();
    if (filesroom.outputerror != 0) {
        unfreezeandredraw();
        // The stored copy is unfrozen as well, because selectplate loads the plate from it and
        // would bring the frozen mark straight back.
        if (nest.curplate >= 1 && static_cast<std::size_t>(nest.curplate) < nest.nestarray.size())
            nest.nestarray[static_cast<std::size_t>(nest.curplate)].nestfrozen = 0;
        selectplate();
        filesroom.outputerror = 0;
        core.statusflag = 0;
        return;
    }
    verifyoutput();
}

void verifyoutput() {
    const bool ncorcam = settings.outputfiletype == 0 || settings.outputfiletype == 3;
    // Types 0 and 3 name the last output file, or ncoutputfile when there is none yet; other types
    // take the path in fullpathreg.
    core.strreg = ncorcam ? (outputroom.lastoutputfile.empty() ? nc.ncoutputfile : outputroom.lastoutputfile) : core.fullpathreg;
    if (loopmenusask(msg(86, 6, "Verify ") + core.strreg, 1)) {
        setplateref();
        // The program or drawing just written is the one handed over.
        core.filenamereg = core.strreg;
        // Both are written before the plot program or the CAD program is started, so that it finds
        // them in place.
        writechain();
        writehandover();
        if (settings.outputfiletype == 0) {
            launchplotprogram();
            if (core.statusflag != 0) {
                core.qntext = std::string("sarvik") + msg(33, 109, " not found");
                qn(5);
                waitsecs(3);
            }
        } else {
            editincad();
            refreshnestview();
            highlightpart();
        }
        qn(2);
        core.pendingitem = nest.exititem;
        showpartslistwindow(false);
        // The File Cut List end steps, which leave the undo ring alone; nesting goes on.
        core.cancelflag = core.statusflag = core.answerflag = 0;
        setplatemenu();
        return;
    }
    selectplate();
    filesroom.outputerror = 0;
    core.statusflag = 0;
}

void utilitiescommand() {
    switch (core.pendingitem) {
    case 1: openexplorer(); break;
    case 2:
        if (eng.partcount == 0) {
            shelltocad();
        } else if (core.nestarrays.nplaced > 0) {
            editplateincad();
        } else {
            // Nothing is handed over either way: the question only warns.
            loopmenusask(msg(92, 45, "Abandon current nest"), 0);
        }
        core.cancelflag = 0;
        break;
    case 4: showabout(); break;
    case 6:
        // Only a plate with parts on it brings the question, with yes as the default. A cancel in
        // changencmachine keeps the nest, while a new machine clears it and opens a new plate.
        if (core.nestarrays.nplaced > 0 && !loopmenusask(msg(92, 45, "Abandon current nest"), 1)) break;
        changencmachine();
        if (core.cancelflag == 0) {
            clearall();
            newplate();
        }
        core.cancelflag = 0;
        refreshnestview();
        break;
    case 7: showmachinedisplay(); break;
    case 8: deletetempfiles(); break;
    case 9: gasaxepopup(); break;
    case 10: bridgepopup(); break;
    case 11: servicebundle(); break;
    case 12: multitorchgroups(); break;
    default: break;
    }
}

void gasaxepopup() {
    const int16_t choice = loopmenuspopup(msg(92, 46, "Gas Axe%Add single/Delete single/Delete all/Use Grid/Set parameters/"), "    ");
    switch (choice) {
    case 1: editaxecuts(0); break;
    case 2: editaxecuts(1); break;
    case 3:
        if (pth.axecount > 0 && loopmenusask(msg(92, 50, "Delete all gas axe movements"), 0)) {
            // With eraseflag set, addaxetonc goes over the cuts to take them off the screen, so it
            // must run while axecount still holds their number. Both counts go to 0 after it, the
            // working one and the plate's own.
            platesroom.eraseflag = 1;
            addaxetonc();
            platesroom.eraseflag = 0;
            pth.axecount = 0;
            nest.curnest.axecuts.count = 0;
            refreshnestview();
        }
        break;
    case 4: case 5: {
        gasaxeform& form = gasaxedialog();
        form.usegrid = choice == 4;
        ui().showmodal(form);
        form.usegrid = false;
        break;
    }
    default: break;
    }
    core.cancelflag = 0;
}

void bridgepopup() {
    // The letters stand in menu order, counted from 0: bridge type 5 shuts off Show bridged edges
    // at place 4, other types shut off Auto Tab Nest at place 6.
    std::string mask = "YYYYYYY";
    mask[pth.bridgetype == 5 ? 4 : 6] = 'N';
    for (;;) {
        const int16_t choice = loopmenuspopup(msg(92, 47, "Joints%Add/Delete/Delete last/Delete all/Show bridged edges/Set parameters/Auto Tab Nest/"), mask);
        const bool none = nest.bridgelist.count <= 0;
        switch (choice) {
        case 1: addbridge(); break;
        case 2: case 3: case 4:
            if (none) {
                core.qntext = msg(92, 48, "No bridges exist");
                qn(7);
            } else if (choice == 2) {
                deletebridge();
                refreshnestview();
                highlightpart();
            } else if (choice == 3) {
                deletelastbridge();
                refreshnestview();
                highlightpart();
            } else {
                deleteallbridges();
            }
            break;
        case 5: drawbridges(); break;
        case 6:
            filetypesdialog().resetflags();
            filetypesdialog().visible = false;
            pth.settingsstartpage = 8;
            pathsettingsmenu(1);
            pth.settingsstartpage = 0;
            break;
        case 7: autotabnest(); break;
        default: break;
        }
        // An Add ends when the operator cancels a pick: the popup comes back for the next choice.
        if (choice == 1 && core.cancelflag != 0) {
            core.cancelflag = 0;
            continue;
        }
        break;
    }
    core.cancelflag = 0;
    // Common cuts are allowed only on a nest without bridges, so the dialog's mark follows the
    // count left after the popup.
    nestpartdialog().commoncutallowed = nest.bridgelist.count <= 0;
}

void autotabnest() {
    // A spacing below the tolerance counts as not set and is asked for. The answer stays in
    // pth.tabspacing, so the next run does not ask again, and tabpath is never given a spacing of
    // 0.
    if (pth.tabspacing < core.tolerance) {
        core.qntext = msg(92, 49, "Set auto tab spacing ");
        core.realreg = 0;
        qn(11);
        if (core.cancelflag != 0 || core.realreg < core.tolerance) return;
        pth.tabspacing = static_cast<float>(core.realreg);
    }
    // Saved once, before the first tab, so that one undo step covers the whole run.
    saveoops();
    const drawingrecord& d = core.DWG1;
    for (int16_t p = 1; p <= d.pathcount && p < static_cast<int>(d.paths.capacity()); ++p) {
        // findpathends works on the path in curpath and leaves its ends in firstent and lastent. A
        // path without both ends is passed over; the first end is copied, as later calls may
        // change it.
        pth.curpath = p;
        findpathends();
        const int16_t first = pth.firstent;
        if (first < 1 || pth.lastent < 1) continue;
        checkpathop();
        // Tabs go only on paths that checkpathop answers with 1. A path that already has a bridge
        // is left alone, so a second run does not double its tabs.
        if (core.answerflag != 1 || bridged(p)) continue;
        tabpath(first, pth.tabspacing);
    }
    refreshnestview();
    highlightpart();
}

}  // namespace cnc
