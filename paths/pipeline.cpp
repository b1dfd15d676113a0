// The automatic path pipeline: processes in the operator's order, the cutting-path steps, and
// the small path-table routines around them.

#include "paths/pipeline.h"
#include "config/controltraits.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "bevel/bevel.h"
#include "cad/cadroutines.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/addentity.h"
#include "core/core.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"
#include "graphics/plotent.h"
#include "graphics/view.h"
#include "exchange/dxf.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/commonlines.h"
#include "paths/cutsequence.h"
#include "paths/marksort.h"
#include "paths/opportunitypass.h"
#include "paths/pathchains.h"
#include "paths/pathidentify.h"
#include "paths/pathjoints.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "paths/pathhelpers.h"
#include "paths/pathqueries.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "paths/pipelinegeometry.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {


// Runs the selected processes over the drawing and turns its contours into sequenced cutting paths
// with entries. autopath is the full run: generatepaths first makes the marking paths, then sends
// each process to pathmarkprocess, setpaths or ovalpunches by its class, and kerf and plotting
// follow. The steps talk through shared registers, chiefly statusflag for failure, cancelflag for
// cancelling, answerflag for a yes or no, and curpath and NL for the current path and entity, so
// their order matters. While setpaths works, the entities of new paths carry negative path
// numbers, which restorepathnumbers turns positive near the end.
void status(const char* text) {
    if (core.nestmode == 0) return;
    core.qntext = text;
    qn(5);
}

// The cancel test between steps: outside the nesting program any cancel ends the run, in it
// only the value 2.
bool cancelled() {
    if (core.cancelflag == 0) return false;
    const int16_t value = core.cancelflag;
    // The flag is cleared whatever the answer, so the caller has to act on the return value. In
    // the nesting program a 1 is thus dropped and the run goes on, while a 2 ends it.
    core.cancelflag = 0;
    return value == 2 || core.nestmode == 0;
}

// Oval punches: one punch path per oval contour of the drawing.
void ovalpunches() {
    drawingrecord& d = core.DWG1;
    pth.keptpathcount = d.pathcount;
    pth.quietflag = 1;
    identifypaths();
    const int16_t found = d.pathcount;
    // The contours are numbered only to be examined. Putting the count back lets punches use the
    // same numbers: with 3 paths kept and 2 contours found, the contours are looked up as -4 and
    // -5 while punches count up from 4.
    d.pathcount = pth.keptpathcount;
    if (core.statusflag != 0) {
        pth.curpath = 0;
        return;
    }
    for (int n = pth.keptpathcount + 1; n <= found; ++n) {
        pth.curpath = static_cast<int16_t>(-n);
        findpathfirst();
        if (core.cancelflag != 0 || core.statusflag != 0 || !entityinuse(core.NL)) continue;
        measurepath();
        pth.curpath = static_cast<int16_t>(-n);
        isslotpath();
        if (core.answerflag == 0) continue;
        const vector2 centre{(core.itembox[0] + core.itembox[2]) / 2, (core.itembox[1] + core.itembox[3]) / 2};
        // An entity lying at the centre is the punch; otherwise a circle of the oval's width.
        int16_t punch = 0;
        for (int i = 1; i <= d.NLS && punch == 0; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.path != 0) continue;
            const vector2 at = pipe::isarc(e) ? vector2{e.xc, e.yc} : vector2{e.x1, e.y1};
            // Only points, arcs and circles that belong to no path qualify, and the lowest row
            // wins.
            if ((e.kind == 0 || pipe::isarc(e)) && distanceof(at.x, at.y, centre.x, centre.y) < core.gaptolerance) punch = static_cast<int16_t>(i);
        }
        if (punch == 0) {
            const float r = pth.slotwidth / 2;
            // Start and end coincide at the right of the centre, which makes a full circle: an
            // oval 4 wide centred at (10, 5) starts and ends at (12, 5).
            core.entx1 = core.entx2 = centre.x + r;
            core.enty1 = core.enty2 = centre.y;
            core.entxc = centre.x;
            core.entyc = centre.y;
            core.ic = 1;
            addarc();
            if (core.statusflag != 0) return;
            punch = d.NLS;
        }
        const int16_t p = static_cast<int16_t>(d.pathcount + 1);
        // Both limits are tested before the count is raised, so a full table leaves pathcount at
        // the last finished punch.
        if (!d.paths.valid(p) || p >= core.pathcapacity) {
            core.statusflag = 1;
            return;
        }
        d.pathcount = p;
        // The slot may still hold what identification wrote for a contour of the same number, so
        // it is reset first.
        d.paths[p] = pathrecord{};
        d.paths[p].process = nc.currentprocess;
        d.entities[punch].path = p;
        d.entities[punch].prev = d.entities[punch].next = 0;
    }
    pth.firstnewpath = d.pathcount;
    validatepathnums();
    pth.curpath = d.pathcount;
    dropmemberindex();
}

}  // namespace

// A cancel or failure still pending on entry stops the run before it touches a path and is
// reported through pathingfailed; statusflag is cleared, cancelflag is left as it was.
void autopath() {
    drawingrecord& d = core.DWG1;
    if (core.cancelflag != 0 || core.statusflag != 0) {
        core.statusflag = 0;
        pth.pathingfailed = 1;
        return;
    }
    pth.pathingfailed = 0;
    if (pth.partranges != 0) d.pathcount = 0;
    if (core.nestmode == 0) settings.addentrymode = 2;
    pth.keptpathcount = d.pathcount;
    pth.firstnewpath = static_cast<int16_t>(pth.keptpathcount + 1);
    if (core.cancelflag != 0) return;
    const int16_t firstofrun = pth.firstnewpath;
    generatepaths();
    if (core.cancelflag != 0 || core.statusflag != 0) return;
    if (core.nestmode == 0 && pth.partbypart == 0) orderpathsbyprocess();
    if (pth.adjustgeometry == 1 && settings.weldprepmode == 0) {
        // Each process's pathing moved the first new path on to its own: the kerf goes on
        // every process's contours.
        pth.firstnewpath = firstofrun;
        pth.kerfmode = 1;
        const int16_t before = d.NLS;
        addkerf();
        if (core.statusflag != 0) {
            // After a failed kerf no entity keeps an erase mark, so the contours stay in the
            // drawing. The failure ends here: statusflag is cleared below and the run continues
            // with the paths it has.
            for (int i = 1; i <= d.NLS; ++i) d.entities[i].erasemark = 0;
        } else if (d.NLS != before) {
            countkerflayers();
        }
        core.statusflag = 0;
    }
    core.qntext.clear();
    qn(2);
    if (pth.outlinemode == 2 && pth.outlinepath != 0 && pth.outlinepath <= d.pathcount) {
        // The sequence renumbered the paths after the outline was found: the outline path is
        // the one outlinepath names now, not a number taken before.
        pth.removepathno = pth.outlinepath;
        dropoutlinepath();
        pth.outlinepath = 0;
    }
    if (core.nestmode == 0 && core.noplot == 0) plotfile();
}

// Without selected processes the operator is asked once; the settings are saved only if the dialog
// was accepted and now names a process, otherwise the run fails with statusflag 1. Processes then
// run in the order selected, the list being counted from 1.
void generatepaths() {
    core.cancelflag = 0;
    core.statusflag = 0;
    if (pth.selectedcount <= 0) {
        core.qntext = "Cutting processes not set";
        qn(7);
        setplist();
        if (pth.selectedcount > 0 && core.cancelflag == 0) {
            savepathsettings();
        } else {
            core.statusflag = 1;
            return;
        }
    }
    // Class 1 processes are finished here, ahead of all others, which is why the switch below has
    // no case for them.
    markprocesspaths();
    drawingrecord& d = core.DWG1;
    for (int k = 1; k <= pth.selectedcount && k <= selectedcapacity; ++k) {
        nc.currentprocess = pth.selectedprocesses[static_cast<std::size_t>(k)];
        if (core.nestmode != 0 && processexists(nc.currentprocess)) {
            core.qntext = "Process " + nc.processname[static_cast<std::size_t>(nc.currentprocess)];
            qn(5);
        }
        switch (processclassof(nc.currentprocess)) {
        case 0:
        case 6:
        case 8:
        case 9:
            pathmarkprocess();
            if (core.statusflag != 0) return;
            break;
        case 2:
        case 5:
        case 7:
            // Paths made by earlier processes are kept, and numbering for this one starts after
            // them.
            pth.keptpathcount = d.pathcount;
            pth.firstnewpath = static_cast<int16_t>(pth.keptpathcount + 1);
            setpaths(0);
            // setpaths returns nothing, so a failed bevel step is seen through pathingfailed,
            // which autopath cleared before the run.
            if (pth.pathingfailed != 0) return;
            break;
        case 10:
            ovalpunches();
            if (core.statusflag != 0) return;
            break;
        default:
            break;
        }
        if (core.cancelflag != 0 || core.statusflag != 0) return;
    }
}

// Opens a path, lets chainprocessentities fill it, and repeats until a round gathers nothing; that
// last, empty path is taken back. The loop is bounded by the path capacity.
void pathmarkprocess() {
    const int16_t cls = processclassof(nc.currentprocess);
    for (int guard = 0; guard <= core.pathcapacity; ++guard) {
        const int16_t keptquiet = pth.quietflag;
        newpathnumber();
        // The caller's quietflag is put back after newpathnumber, so each round gathers under the
        // same setting.
        pth.quietflag = keptquiet;
        if (core.statusflag != 0) {
            pth.curpath = 0;
            return;
        }
        core.DWG1.paths[pth.curpath].process = nc.currentprocess;
        nc.gatherednothing = 0;
        chainprocessentities();
        if (nc.gatherednothing != 0) {
            dropemptypath();
            return;
        }
        // These processes put all they gather into one path, so there is no second round and width
        // and label are not set here.
        if (cls == 9 || (cls == 0 && plainpointpaths(settings.currentcontrol))) return;
        core.DWG1.paths[pth.curpath].pathwidth = 2 * pth.leadradius;
        core.DWG1.paths[pth.curpath].label = core.newlayer;
    }
}

// Expects curpath to be the newest path, since only the last number can be given back: with 7
// paths and curpath 7, slot 7 loses its process and 6 remain.
void dropemptypath() {
    drawingrecord& d = core.DWG1;
    if (pth.curpath >= 1 && pth.curpath <= d.pathcount) d.paths[pth.curpath].process = 0;
    if (d.pathcount > 0) --d.pathcount;
}

void markprocesspaths() {
    drawingrecord& d = core.DWG1;
    for (int k = 1; k <= pth.selectedcount && k <= selectedcapacity; ++k) {
        if (processclassof(pth.selectedprocesses[static_cast<std::size_t>(k)]) != 1) continue;
        const int16_t before = d.pathcount;
        layerpaths();
        if (d.pathcount > before) {
            // Moving the kept count past the marking paths shields them from the steps that work
            // on new paths only.
            pth.keptpathcount = d.pathcount;
            pth.firstnewpath = static_cast<int16_t>(pth.keptpathcount + 1);
            if (pth.sortmark != 0) identifyandsort();
        }
    }
}

void setpaths(int16_t tag) {
    // The drawing program runs its own edition of the steps.
    if (core.cadmode == 1 && core.nestmode == 0 && core.plotmode == 0) return cadsetpaths(tag);
    drawingrecord& d = core.DWG1;
    pth.firstnewpath = static_cast<int16_t>(d.pathcount + 1);
    pth.quietflag = 1;
    identifypaths();
    // Identification ends with cancelflag 2 when it found nothing new: nothing to do then.
    if (d.pathcount < pth.firstnewpath) {
        core.cancelflag = 0;
        return;
    }
    labelpaths();
    if (cancelled()) return;
    if (core.nestmode == 0 || (pth.bridgenest != 0 && (pth.bridgetype == 1 || pth.bridgetype == 2) && pth.nestpathing != 0)) findoutlinepath();
    // The sequence renumbers the paths: the outline is followed by one of its entities.
    int16_t outlinemember = 0;
    if (pth.outlinepath >= pth.firstnewpath && pth.outlinepath <= d.pathcount) {
        pth.curpath = pth.outlinepath;
        findpathfirst();
        // The entity's row is remembered because it still leads to the outline after the path
        // numbers change; it is read back once the sequence is set.
        outlinemember = core.NL;
    }
    status("Allocate parts");
    if (core.cadmode != 0) pth.quietflag = 1;
    findpaths();
    assignpathprocesses();
    status("Set Path Directions");
    setkerfsides();
    status("Select entry points");
    selectentrypoints(0);
    status("Add entries");
    processallpaths();
    if (settings.weldprepmode > 0) {
        calcbevelpaths(tag);
        // Half-built passes are no paths to write a program from.
        if (core.statusflag != 0) {
            pth.pathingfailed = 1;
            return;
        }
        // The bevel step has reworked the paths, so entry points are chosen again before the
        // sequence is set.
        selectentrypoints(0);
    }
    status("Set cut sequence");
    if (core.cadmode != 0) setboundingplate();
    setcutsequence();
    // The number is still negative at this point, hence the absolute value.
    if (entityinuse(outlinemember)) pth.outlinepath = static_cast<int16_t>(std::abs(d.entities[outlinemember].path));
    if (pth.alignnextpierce != 0) selectentrypoints(1);
    if (core.cadmode != 0) useedgestart();
    else checkopportunities();
    // Reads the answerflag left by the call just before it, so no step that sets answerflag may
    // come between the two.
    opportunitypass();
    findstrongsides(0);
    if (pth.bridgenest == 0) addentries();
    // Stitching and tabbing come after this line and therefore see ordinary positive path numbers.
    restorepathnumbers();
    if (pth.stitchmode != 0) {
        status("Stitch parts");
        stitchparts();
    }
    if (pth.tabmode != 0) {
        status("Tab parts");
        tabparts();
    }
}

void opportunitypass() {
    if (core.answerflag == 0) return;
    pth.quietflag = 1;
    pth.edgestartent = 0;
    if (pth.edgestart != 0) findedgeline(pth.edgestart, pth.edgestartent);
    findstrongsides(0);
    findopportunities();
    // A failed search costs only the opportunities: the flag is cleared and setpaths goes on with
    // the paths as they are.
    if (core.statusflag != 0) {
        core.statusflag = 0;
        return;
    }
    orderopportunities();
    addbridges();
    leadallpaths();
}

// Gives each path the layer of its first entity as label. Only entities with negative numbers are
// collected, that is, paths still being worked on; where no first entity is found the old label
// stays. The flags are cleared first because the scan passes over entities with a workmark.
void labelpaths() {
    drawingrecord& d = core.DWG1;
    clearentityflags();
    // The first entity of every path in one pass: a scan per path grows with the square of
    // the drawing.
    std::vector<int16_t> firstof(static_cast<std::size_t>(std::max<int>(d.pathcount, 0)) + 1, 0);
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        const int n = -e.path;
        if (n >= 1 && n <= d.pathcount && e.workmark == 0 && firstof[static_cast<std::size_t>(n)] == 0)
            firstof[static_cast<std::size_t>(n)] = static_cast<int16_t>(i);
    }
    for (int n = 1; n <= d.pathcount && d.paths.valid(n); ++n) {
        const int16_t first = chainstartfrom(firstof[static_cast<std::size_t>(n)], static_cast<int16_t>(-n));
        if (entityinuse(first)) d.paths[n].label = d.entities[first].layer;
    }
}

// One pass over the entities for every path: the reserved numbers of all paths come back at
// once.
void restorepathnumbers() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path >= 0) continue;
        // Entities on special layers keep their negative number. This test overwrites NL and
        // answerflag, so callers cannot rely on either afterwards.
        if (settings.speciallayers != 0) {
            core.NL = static_cast<int16_t>(i);
            isspeciallayer();
            if (core.answerflag != 0) continue;
        }
        e.path = static_cast<int16_t>(-e.path);
    }
}

void setboundingplate() {
    if (core.cadmode == 0 || core.nestmode != 0) return;
    // A drawing pathed without a plate outline has no plate: an earlier drawing's stays behind.
    for (float& v : pth.platebox) v = 0;
    if (pth.outlinemode != 1) return;
    core.statusflag = 0;
    drawingrecord& d = core.DWG1;
    bool any = false;
    float box[4] = {};
    for (int i = 1; i <= d.NLS; ++i) {
        if (d.entities[i].path != 0) continue;
        core.pickedentity = static_cast<int16_t>(i);
        setentityextents();
        if (!any) {
            // The first entity's extents are taken as they stand; merging them into the zeroed box
            // would stretch the plate to the origin.
            for (int k = 0; k < 4; ++k) box[k] = core.extents[k];
        } else {
            box[0] = std::min(box[0], core.extents[0]);
            box[1] = std::min(box[1], core.extents[1]);
            box[2] = std::max(box[2], core.extents[2]);
            box[3] = std::max(box[3], core.extents[3]);
        }
        any = true;
    }
    if (!any) {
        core.qntext = "No bounding plate found";
        qn(7);
        core.statusflag = 1;
        return;
    }
    for (int k = 0; k < 4; ++k) pth.platebox[k] = box[k];
    // A box from (2, 3) to (98, 51) gives length 96 and width 48. When no entity is free of a
    // path, these two settings keep their former values.
    settings.platelength = box[2] - box[0];
    settings.platewidth = box[3] - box[1];
}

void clearpaths() {
    drawingrecord& d = core.DWG1;
    d.pathcount = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        e.path = e.prev = e.next = 0;
        e.workmark = 0;
    }
    d.paths.create(d.paths.capacity());
    // The member index describes the paths just removed, so it goes with them.
    dropmemberindex();
}

// Chooses entry points afresh and adds the entries to existing paths, without identifying or
// sequencing them again.
void repathall() {
    if (core.DWG1.pathcount <= 0) return;
    selectentrypoints(0);
    addentries();
}

}  // namespace cnc
