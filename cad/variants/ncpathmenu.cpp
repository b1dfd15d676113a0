// The Program Path menu: paths defined, deleted and redefined by hand, the NC output and the
// hand-over to the plotting program, the path tool, pathed DXF files, the bar filling, the
// corner items and the removal of feed rates.
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/variants/handpaths.h"
#include "cad/shell/mainmenu.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/core.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/pointinput.h"
#include "exchange/dxf.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotent.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "ui/helpers.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

using cadentity::at;

// Runs one item of the path menu. ncpathmenu takes the number from core.pendingitem, entry() saves
// an undo state and resets the shared registers, a switch does the work, and a second undo state
// follows, except after item 10, which returns early. Helpers get their subject through shared
// state: nctools.workpath names the path, core.NL the entity to plot and core.pathindex the path
// whose bevel is cleared. A new path is counted in pathcount only once its definition is complete.
// Cancels and failures travel in core.cancelflag and core.statusflag, which several items clear
// before they end.
void acknowledge(const std::string& text) {
    core.qntext = text;
    qn(7);
}

// Called where an item ends, so that a cancel or miss inside it is not taken for one by whatever
// runs next.
void clearflags() {
    core.statusflag = 0;
    core.cancelflag = 0;
}

// Draws the entities of path `workpath` in pen `pen` and puts the pen back.
void drawpath(int16_t pen) {
    const int16_t kept = gfx.pennumber;
    gfx.pennumber = pen;
    // setpencolour puts gfx.pennumber into effect, so it has to follow each change of the number,
    // also the one that restores it.
    setpencolour();
    for (int n = 1; n <= core.DWG1.NLS; ++n) {
        // Path numbers on entities may carry a sign; the absolute value finds both kinds.
        if (std::abs(at(n).path) != nctools.workpath) continue;
        core.NL = static_cast<int16_t>(n);
        plotent2();
    }
    gfx.pennumber = kept;
    setpencolour();
}

// Empties path `workpath`: its record cleared, its entities free again, its leads erased when
// the operator wants them gone.
void emptypath() {
    drawingrecord& d = core.DWG1;
    const int16_t p = nctools.workpath;
    // Cleared before the question, so an answer that sets nothing keeps the leads.
    nc.deleteentries = 0;
    askdeleteentries();
    const bool dropleads = nc.deleteentries != 0;
    // A cancel at the question about the leads does not stop the path from being emptied.
    core.cancelflag = 0;
    // The process is read before clearpart, and its range is checked before it indexes
    // processclass. The drawing in pen 0 also has to come first, because drawpath finds entities
    // by the path number that the loop below removes.
    const int16_t process = d.paths.valid(p) ? d.paths[p].process : 0;
    if (process >= 1 && process <= processtablesize && nc.processclass[static_cast<std::size_t>(process)] == 0) drawpath(0);
    clearpart();
    bool marked = false;
    for (int n = 1; n <= d.NLS; ++n) {
        entityrecord& e = at(n);
        // Marks are cleared on each entity, not just on this path's, so a mark left from earlier
        // work is not erased along with the leads.
        e.erasemark = 0;
        if (std::abs(e.path) != p) continue;
        e.path = e.prev = e.next = 0;
        if (e.role > 0 && dropleads) {
            e.erasemark = 1;
            marked = true;
        }
        core.NL = static_cast<int16_t>(n);
        plotent();
    }
    core.pathindex = p;
    clearpathbevel();
    if (marked) {
        // Erasing waits until the loop is done, so the walk by entity number runs over an
        // unchanged table.
        core.quieterase = 1;
        erasemarked();
    }
}

// A definition abandoned part-way leaves its number uncounted: the entities it took are free
// again and the leads it added go, so the next path can take them.
void giveback(int16_t p) {
    // Unlike emptypath this asks nothing: the leads of the abandoned definition go in any case.
    // Old marks are cleared first, so only leads marked here are erased.
    drawingrecord& d = core.DWG1;
    bool marked = false;
    clearerasemarks();
    for (int n = 1; n <= d.NLS; ++n) {
        entityrecord& e = at(n);
        if (e.path != p) continue;
        if (e.role > 0) {
            e.erasemark = 1;
            marked = true;
        }
        e.path = e.prev = e.next = 0;
        core.NL = static_cast<int16_t>(n);
        plotent();
    }
    if (d.paths.valid(p)) {
        // clearpart takes its path from nctools.workpath, so p is lent to it for the call and the
        // earlier number is put back.
        const int16_t kept = nctools.workpath;
        nctools.workpath = p;
        clearpart();
        nctools.workpath = kept;
        core.pathindex = p;
        clearpathbevel();
    }
    if (marked) {
        core.quieterase = 1;
        erasemarked();
    }
}

// Defines one path after another until the operator cancels or the table is full. A cancel is the
// normal way out: with 3 paths counted, a cancel during number 4 gives its entities back, sets
// pth.curpath to 3 and clears the flag. A full table ends with core.statusflag 1 instead.
void nextpath() {
    drawingrecord& d = core.DWG1;
    handpathstate& h = cad.handpath;
    for (;;) {
        pth.curpath = static_cast<int16_t>(d.pathcount + 1);
        h.startentity = h.lastentity = 0;
        if (pth.curpath > d.paths.capacity()) {
            acknowledge("Total number of paths cannot exceed " + strsingle(static_cast<float>(d.paths.capacity())));
            pth.curpath = d.pathcount;
            core.statusflag = 1;
            return;
        }
        definepath();
        if (core.cancelflag != 0) {
            giveback(pth.curpath);
            pth.curpath = d.pathcount;
            core.cancelflag = 0;
            return;
        }
        ++d.pathcount;
    }
}

// Only the highest number can go, so the paths that stay keep the numbers 1 to pathcount and none
// has to be renumbered. Without a clear yes nothing changes.
void deletelastpath() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) {
        acknowledge("No paths current.");
        return;
    }
    core.qntext = "Delete path #" + strsingle(static_cast<float>(d.pathcount));
    uis.defaultanswer = 1;
    qn(8);
    if (core.answerflag == 1 && core.cancelflag == 0) {
        nctools.workpath = d.pathcount;
        emptypath();
        --d.pathcount;
        // The current path must not point past the count: with 5 paths and path 5 current, it
        // becomes 4.
        if (pth.curpath > d.pathcount) pth.curpath = d.pathcount;
    }
    core.cancelflag = 0;
}

// The operator indicates a path; false on a cancel.
bool pickpath() {
    for (;;) {
        core.qntext = "Indicate path";
        qn(5);
        uis.strreg2 = "Path";
        core.pickfilter = 0;
        // Cleared before each pick, so an entity from an earlier one is not taken for the answer.
        core.pickedentity = 0;
        snaptoentity();
        if (core.cancelflag != 0) return false;
        // A miss clears its flag and asks again; only a cancel makes the function return false.
        if (core.statusflag != 0 || !entityinuse(core.pickedentity)) {
            core.statusflag = 0;
            continue;
        }
        const int16_t p = static_cast<int16_t>(std::abs(at(core.pickedentity).path));
        // An entity on no path names none: ask again rather than work on path 0.
        if (p == 0 || p > core.DWG1.pathcount) continue;
        pth.curpath = p;
        core.qntext = "Path #" + strsingle(static_cast<float>(p)) + " Indicated";
        qn(5);
        return true;
    }
}

// Empties a path and defines it again under the same number, so later paths keep their numbers and
// pathcount stays as it is. If the new definition gives no process, the number remains counted and
// the operator is told that it will be ignored.
void redefinepath() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) {
        acknowledge("No paths defined");
        clearflags();
        return;
    }
    core.qntext = "Indicate path to be redefined";
    qn(5);
    if (!pickpath() || core.statusflag != 0) {
        clearflags();
        return;
    }
    nctools.workpath = pth.curpath;
    drawpath(7);
    pathreport();
    core.qntext = "Are you sure";
    uis.defaultanswer = 1;
    qn(8);
    if (core.cancelflag != 0 || core.answerflag != 1) {
        // The path was highlighted in pen 7 for the question; on a refusal its entities are
        // plotted again in the normal way.
        for (int n = 1; n <= d.NLS; ++n)
            if (std::abs(at(n).path) == nctools.workpath) {
                core.NL = static_cast<int16_t>(n);
                plotent();
            }
        clearflags();
        return;
    }
    // definepath works on pth.curpath, so the number is taken again from nctools.workpath, where
    // it was kept during the report and the question.
    pth.curpath = nctools.workpath;
    const std::string number = strsingle(static_cast<float>(pth.curpath));
    core.qntext = "Deleting current path #" + number;
    qn(5);
    emptypath();
    uis.strreg2 = "New path " + number;
    definepath();
    if (d.paths.valid(pth.curpath) && d.paths[pth.curpath].process == 0)
        acknowledge("Path #" + number + " is now undefined and will be ignored.");
    clearflags();
}

// Reports one picked path after another; the cancel that ends the loop is then cleared along with
// the status.
void viewpathdata() {
    if (core.DWG1.pathcount == 0) {
        acknowledge("No paths defined");
        clearflags();
        return;
    }
    while (pickpath()) pathreport();
    clearflags();
}

// Saves only if each counted path has a process, since the process supplies the layer name. The
// check stops at the first path without one, so the operator gets a single message.
void patheddxf() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) {
        acknowledge("No paths allocated");
    } else {
        bool all = true;
        for (int p = 1; p <= d.pathcount && p <= d.paths.capacity(); ++p)
            if (d.paths[p].process == 0) {
                acknowledge("No process allocated");
                all = false;
                break;
            }
        if (all) {
            // The pathed output type keeps the paths in the file: entities without a layer
            // take their path's process as layer, and polylines follow the paths.
            const int16_t kept = settings.outputfiletype;
            settings.outputfiletype = 4;
            savedxf();
            settings.outputfiletype = kept;
        }
    }
    core.statusflag = 0;
    clearusermsg();
    core.cancelflag = 0;
}

// The view by two indicated corners, then a redraw. The pending item is this menu's, which the
// view commands would otherwise carry out as their own item of that number.
void zoomview() {
    const int16_t kept = core.pendingitem;
    core.pendingitem = 1;
    redrawdrawing();
    core.pendingitem = kept;
}

// Zeroes the rates on the entities and the one in the drawing record. The undo state saved by
// entry() still holds the old values.
void removefeeds() {
    for (int n = 1; n <= core.DWG1.NLS; ++n) at(n).feedrate = 0;
    core.DWG1.feedrate = 0;
}

// The setting is read once, so the layers are included again exactly when they were excluded, even
// if work() changes it.
void withoutspeciallayers(void (*work)()) {
    const bool set = settings.speciallayers != 0;
    if (set) excludespeciallayers();
    work();
    if (set) includespeciallayers();
}

// Brings the registers to a known state for each item. The undo state comes first, before the part
// name or any link is changed.
void entry(int16_t item) {
    drawingrecord& d = core.DWG1;
    handpathstate& h = cad.handpath;
    saveundo();
    core.answerflag = 0;
    h.labelreg.clear();
    // A drawing with entities but no name is asked for one on items below 17; if it is still
    // empty, TEMP stands in.
    if (d.partname.empty() && d.NLS > 0 && item < 17) {
        showpartdata();
        if (d.partname.empty()) d.partname = "TEMP";
    }
    nc.currentprocess = 1;
    core.NL = 0;
    core.fullcircle = 0;
    h.startentity = h.lastentity = 0;
    h.run = handpathrun{};
    core.tolerance = core.savedtolerance;
    // A tolerance of 0.001 gives a coarse tolerance of 1.
    core.coarsetolerance = core.tolerance * 1000;
    if (d.pathcount == 0) {
        pth.curpath = 0;
        // With no path counted no chain can be valid, so links left on the entities are cleared
        // before a new path is built on them.
        for (int n = 1; n <= d.NLS; ++n) at(n).prev = at(n).next = 0;
    }
    uis.defaultanswer = 1;
    std::string mask(15, 'Y');
    const int16_t t = settings.currentcontrol;
    if (!offersstationitem(t)) mask[10] = 'N';
    // Of mask[12] and mask[13] exactly one becomes N, depending on whether the control has the
    // multi-head menu.
    if (hasmultiheadmenu(t)) mask[12] = 'N';
    if (!hasmultiheadmenu(t)) mask[13] = 'N';
    uis.menumask = mask;
}

}  // namespace

void ncpathmenu() {
    // Kept in a local because zoomview, for one, changes core.pendingitem for a while, and the
    // number is needed again after the switch.
    const int16_t item = core.pendingitem;
    cad.plothandover = 0;
    entry(item);
    if (item == 10) {
        sarvikverify();
        // This item skips the closing steps below: no second undo state, no verification offer, no
        // register reset.
        return;
    }
    switch (item) {
    case 1: nextpath(); break;
    case 2: deletepaths(); break;
    case 3: deletelastpath(); break;
    case 4: redefinepath(); break;
    case 5: withoutspeciallayers(runncoutput); break;
    case 6:
        pathreport();
        clearusermsg();
        break;
    case 7:
        showpartdata();
        clearflags();
        break;
    case 8: viewpathdata(); break;
    case 9: zoomview(); break;
    case 11:
        withoutspeciallayers(pathoptionsmenu);
        clearflags();
        break;
    case 12: restoredrawing(); break;
    case 13: patheddxf(); break;
    case 14:
        settings.speciallayers = 2;
        savedxf();
        core.cancelflag = 0;
        settings.speciallayers = 1;
        break;
    case 15: fillbar(); break;
    case 16: roundcorners(); break;
    case 17: sharpencorners(); break;
    case 18: removefeeds(); break;
    default: break;
    }
    saveundo();
    if (item == 5 || item == 11) offerverification();
    core.answerflag = 0;
    core.pickfilter = 0;
    // Cleared only after the verification offer, so until then the flag stays as the output left
    // it.
    cad.ncwritten = 0;
    cad.handpath.labelreg.clear();
}

}  // namespace cnc
