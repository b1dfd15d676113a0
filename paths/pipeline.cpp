// The automatic path pipeline: processes in the operator's order, the cutting-path steps, and
// the small path-table routines around them.

#include "paths/pipeline.h"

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
#include "core/plotent.h"
#include "core/startvalues.h"
#include "core/view.h"
#include "exchange/dxf.h"
#include "graphics/gioregisters.h"
#include "graphics/plotfile.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "nesting/nesting.h"
#include "paths/commonlines.h"
#include "paths/cutsequence.h"
#include "paths/marksort.h"
#include "paths/nestbridges.h"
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
#include "graphics/graphicsstate.h"

namespace cnc {

namespace {

const startvalues pipelinestart(pathingfailed, nestpathing, bridgenest, edgestartent, platebox, pathside, entryshortened,
                                savedentrylength, leadisentry, ncentries, ncallpaths, listentries, partcommoncut,
                                keepentrylength, copyweldjoint, commoncutrerun, extensionentity, entryentity, signedkerf,
                                offsetside, copybase, sectionfirst, sectionlast, nodisplayflag, cornerturn, refpointa,
                                refpointb, gapwidth, foundentity, gapentity, bridgeentity, gapend1, gapend2, gapentity1,
                                gapentity2, bridgeentity1, bridgeentity2, bridgepoint1, bridgepoint2, automode);

void status(const char* text) {
    if (nestmode == 0) return;
    qntext = text;
    qn(5);
}

// The cancel test between steps: outside the nesting program any cancel ends the run, in it
// only the value 2.
bool cancelled() {
    if (cancelflag == 0) return false;
    const int16_t value = cancelflag;
    cancelflag = 0;
    return value == 2 || nestmode == 0;
}

int16_t classof(int16_t process) { return processexists(process) ? processclass[static_cast<std::size_t>(process)] : -1; }

// Oval punches: one punch path per oval contour of the drawing.
void ovalpunches() {
    drawingrecord& d = DWG1;
    keptpathcount = d.pathcount;
    quietflag = 1;
    identifypaths();
    const int16_t found = d.pathcount;
    d.pathcount = keptpathcount;
    if (statusflag != 0) {
        curpath = 0;
        return;
    }
    for (int n = keptpathcount + 1; n <= found; ++n) {
        curpath = static_cast<int16_t>(-n);
        findpathfirst();
        if (cancelflag != 0 || statusflag != 0 || !entityinuse(NL)) continue;
        measurepath();
        curpath = static_cast<int16_t>(-n);
        isslotpath();
        if (answerflag == 0) continue;
        const vector2 centre{(itembox[0] + itembox[2]) / 2, (itembox[1] + itembox[3]) / 2};
        // An entity lying at the centre is the punch; otherwise a circle of the oval's width.
        int16_t punch = 0;
        for (int i = 1; i <= d.NLS && punch == 0; ++i) {
            const entityrecord& e = d.entities[i];
            if (e.path != 0) continue;
            const vector2 at = pipe::isarc(e) ? vector2{e.xc, e.yc} : vector2{e.x1, e.y1};
            if ((e.kind == 0 || pipe::isarc(e)) && distanceof(at.x, at.y, centre.x, centre.y) < gaptolerance) punch = static_cast<int16_t>(i);
        }
        if (punch == 0) {
            const float r = slotwidth / 2;
            entx1 = entx2 = centre.x + r;
            enty1 = enty2 = centre.y;
            entxc = centre.x;
            entyc = centre.y;
            ic = 1;
            addarc();
            if (statusflag != 0) return;
            punch = d.NLS;
        }
        const int16_t p = static_cast<int16_t>(d.pathcount + 1);
        if (!d.paths.valid(p) || p >= pathcapacity) {
            statusflag = 1;
            return;
        }
        d.pathcount = p;
        d.paths[p] = pathrecord{};
        d.paths[p].process = currentprocess;
        d.entities[punch].path = p;
        d.entities[punch].prev = d.entities[punch].next = 0;
    }
    firstnewpath = d.pathcount;
    validatepathnums();
    curpath = d.pathcount;
    dropmemberindex();
}

}  // namespace

void resetpipelineregisters() {
    pipelinestart.restore();
    resetcommonlineregisters();
    resetnestbridgeregisters();
}

void autopath() {
    drawingrecord& d = DWG1;
    if (cancelflag != 0 || statusflag != 0) {
        statusflag = 0;
        pathingfailed = 1;
        return;
    }
    pathingfailed = 0;
    if (partranges != 0) d.pathcount = 0;
    if (nestmode == 0) addentrymode = 2;
    keptpathcount = d.pathcount;
    firstnewpath = static_cast<int16_t>(keptpathcount + 1);
    if (cancelflag != 0) return;
    generatepaths();
    if (cancelflag != 0 || statusflag != 0) return;
    if (nestmode == 0 && partbypart == 0) orderpathsbyprocess();
    if (adjustgeometry == 1 && weldprepmode == 0) {
        kerfmode = 1;
        const int16_t before = d.NLS;
        addkerf();
        if (statusflag != 0) {
            for (int i = 1; i <= d.NLS; ++i) d.entities[i].erasemark = 0;
        } else if (d.NLS != before) {
            countkerflayers();
        }
        statusflag = 0;
    }
    qntext.clear();
    qn(2);
    if (outlinemode == 2 && outlinepath != 0 && outlinepath <= d.pathcount) {
        // The sequence renumbered the paths after the outline was found: the outline path is
        // the one outlinepath names now, not a number taken before.
        removepathno = outlinepath;
        dropoutlinepath();
        outlinepath = 0;
    }
    if (nestmode == 0 && noplot == 0) plotfile();
}

void generatepaths() {
    cancelflag = 0;
    statusflag = 0;
    if (selectedcount <= 0) {
        qntext = "Cutting processes not set";
        qn(7);
        setplist();
        if (selectedcount > 0 && cancelflag == 0) {
            savepathsettings();
        } else {
            statusflag = 1;
            return;
        }
    }
    markprocesspaths();
    drawingrecord& d = DWG1;
    for (int k = 1; k <= selectedcount && k <= selectedcapacity; ++k) {
        currentprocess = selectedprocesses[static_cast<std::size_t>(k)];
        if (nestmode != 0 && processexists(currentprocess)) {
            qntext = "Process " + processname[static_cast<std::size_t>(currentprocess)];
            qn(5);
        }
        switch (classof(currentprocess)) {
        case 0:
        case 6:
        case 8:
        case 9:
            pathmarkprocess();
            if (statusflag != 0) return;
            break;
        case 2:
        case 5:
        case 7:
            keptpathcount = d.pathcount;
            firstnewpath = static_cast<int16_t>(keptpathcount + 1);
            setpaths(0);
            break;
        case 10:
            ovalpunches();
            if (statusflag != 0) return;
            break;
        default:
            break;
        }
        if (cancelflag != 0 || statusflag != 0) return;
    }
}

void pathmarkprocess() {
    const int16_t cls = classof(currentprocess);
    for (int guard = 0; guard <= pathcapacity; ++guard) {
        const int16_t keptquiet = quietflag;
        newpathnumber();
        quietflag = keptquiet;
        if (statusflag != 0) {
            curpath = 0;
            return;
        }
        DWG1.paths[curpath].process = currentprocess;
        gatherednothing = 0;
        chainprocessentities();
        if (gatherednothing != 0) {
            dropemptypath();
            return;
        }
        if (cls == 9 || (cls == 0 && currentcontrol == 7)) return;
        DWG1.paths[curpath].pathwidth = 2 * leadradius;
        DWG1.paths[curpath].label = layerreg;
    }
}

void dropemptypath() {
    drawingrecord& d = DWG1;
    if (curpath >= 1 && curpath <= d.pathcount) d.paths[curpath].process = 0;
    if (d.pathcount > 0) --d.pathcount;
}

void markprocesspaths() {
    drawingrecord& d = DWG1;
    for (int k = 1; k <= selectedcount && k <= selectedcapacity; ++k) {
        if (classof(selectedprocesses[static_cast<std::size_t>(k)]) != 1) continue;
        const int16_t before = d.pathcount;
        layerpaths();
        if (d.pathcount > before) {
            keptpathcount = d.pathcount;
            firstnewpath = static_cast<int16_t>(keptpathcount + 1);
            if (sortmark != 0) identifyandsort();
        }
    }
}

void setpaths(int16_t tag) {
    // The drawing program runs its own edition of the steps.
    if (cadmode == 1 && nestmode == 0 && plotmode == 0) return cadsetpaths(tag);
    drawingrecord& d = DWG1;
    firstnewpath = static_cast<int16_t>(d.pathcount + 1);
    quietflag = 1;
    identifypaths();
    // Identification ends with cancelflag 2 when it found nothing new: nothing to do then.
    if (d.pathcount < firstnewpath) {
        cancelflag = 0;
        return;
    }
    labelpaths();
    if (cancelled()) return;
    if (nestmode == 0 || (bridgenest != 0 && (bridgetype == 1 || bridgetype == 2) && nestpathing != 0)) findoutlinepath();
    // The sequence renumbers the paths: the outline is followed by one of its entities.
    int16_t outlinemember = 0;
    if (outlinepath >= firstnewpath && outlinepath <= d.pathcount) {
        curpath = outlinepath;
        findpathfirst();
        outlinemember = NL;
    }
    status("Allocate parts");
    if (cadmode != 0) quietflag = 1;
    findpaths();
    assignpathprocesses();
    status("Set Path Directions");
    setkerfsides();
    status("Select entry points");
    selectentrypoints(0);
    status("Add entries");
    processallpaths();
    if (weldprepmode > 0) {
        calcbevelpaths(tag);
        selectentrypoints(0);
    }
    status("Set cut sequence");
    if (cadmode != 0) setboundingplate();
    setcutsequence();
    if (entityinuse(outlinemember)) outlinepath = static_cast<int16_t>(std::abs(d.entities[outlinemember].path));
    if (alignnextpierce != 0) selectentrypoints(1);
    if (cadmode != 0) useedgestart();
    else checkopportunities();
    opportunitypass();
    findstrongsides(0);
    if (bridgenest == 0) addentries();
    restorepathnumbers();
    if (stitchmode != 0) {
        status("Stitch parts");
        stitchparts();
    }
    if (tabmode != 0) {
        status("Tab parts");
        tabparts();
    }
}

void opportunitypass() {
    if (answerflag == 0) return;
    quietflag = 1;
    edgestartent = 0;
    if (edgestart != 0) findedgeline(edgestart, edgestartent);
    findstrongsides(0);
    findopportunities();
    if (statusflag != 0) {
        statusflag = 0;
        return;
    }
    orderopportunities();
    addbridges();
    leadallpaths();
}

void labelpaths() {
    drawingrecord& d = DWG1;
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
    drawingrecord& d = DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path >= 0) continue;
        if (speciallayers != 0) {
            NL = static_cast<int16_t>(i);
            isspeciallayer();
            if (answerflag != 0) continue;
        }
        e.path = static_cast<int16_t>(-e.path);
    }
}

void setboundingplate() {
    if (cadmode == 0 || nestmode != 0 || outlinemode != 1) return;
    statusflag = 0;
    drawingrecord& d = DWG1;
    bool any = false;
    float box[4] = {};
    for (int i = 1; i <= d.NLS; ++i) {
        if (d.entities[i].path != 0) continue;
        pickedentity = static_cast<int16_t>(i);
        setentityextents();
        if (!any) {
            for (int k = 0; k < 4; ++k) box[k] = gfx.extents[k];
        } else {
            box[0] = std::min(box[0], gfx.extents[0]);
            box[1] = std::min(box[1], gfx.extents[1]);
            box[2] = std::max(box[2], gfx.extents[2]);
            box[3] = std::max(box[3], gfx.extents[3]);
        }
        any = true;
    }
    if (!any) {
        qntext = "No bounding plate found";
        qn(7);
        statusflag = 1;
        return;
    }
    for (int k = 0; k < 4; ++k) platebox[k] = box[k];
    platelength = box[2] - box[0];
    platewidth = box[3] - box[1];
}

void clearpaths() {
    drawingrecord& d = DWG1;
    d.pathcount = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        e.path = e.prev = e.next = 0;
        e.workmark = 0;
    }
    d.paths.create(d.paths.capacity());
    dropmemberindex();
}

void repathall() {
    if (DWG1.pathcount <= 0) return;
    selectentrypoints(0);
    addentries();
}

}  // namespace cnc
