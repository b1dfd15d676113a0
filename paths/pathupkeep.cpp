// Path upkeep for the path, NC output, nesting and bevel steps: processes from layers,
// directions and boxes of paths, done marks, chain starts and dropping paths.

#include "paths/pathupkeep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/drilltap.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/extents.h"
#include "core/hooks.h"
#include "config/controltraits.h"
#include "paths/pathchains.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "core/table.h"
#include "exchange/exchangehelpers.h"
#include "graphics/gioroutines.h"
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "paths/pathmeasure.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {


// Draws the displacement of plotdelta in `colour`, then gives the pen back.
void plotdeltain(int16_t colour) {
    // The pen in use is read before it is changed and set again after the plot, so callers keep
    // their own pen.
    const int16_t pen = currentpen();
    setcurrentpen(colour);
    setpencolour();
    plotdelta();
    setcurrentpen(pen);
    gio(17);
}

}  // namespace

// A path takes its process from the layer of its lowest-numbered entity alone; layers of its other
// entities have no say. A path without entities keeps its process but loses its marking flag.
void setpathprocesses() {
    drawingrecord& d = core.DWG1;
    findprocess();
    const int paths = core.DWG1.pathsinuse();
    // Lowest-numbered entity of every path, in one pass over the entities.
    std::vector<int16_t> first(static_cast<std::size_t>(paths) + 1, 0);
    for (int i = 1; i <= d.NLS; ++i) {
        // A negative path number counts for the same path as its positive one, so -3 and 3 both
        // fill slot 3. Numbers above the path count are passed over, which keeps the index inside
        // the vector.
        const int p = std::abs(d.entities[i].path);
        if (p >= 1 && p <= paths && first[static_cast<std::size_t>(p)] == 0) first[static_cast<std::size_t>(p)] = static_cast<int16_t>(i);
    }
    for (int p = 1; p <= paths; ++p) {
        pathrecord& path = d.paths[p];
        path.markingpath = 0;
        const int16_t e = first[static_cast<std::size_t>(p)];
        if (e == 0) continue;
        const std::string& layer = d.entities[e].layer;
        // The marking layer is tested first and wins over the layer table. It matches as a part of
        // the layer name, not only as the whole name.
        if (exch.markprocess > 0 && layer.find(settings.markinglayer) != std::string::npos) {
            path.process = exch.markprocess;
            path.markingpath = 1;
            continue;
        }
        // Cleared first so that the process of the path before cannot carry over to this layer.
        // The layer name is handed over in core.strreg.
        nc.currentprocess = 0;
        core.strreg = layer;
        loaddxflayerprocs();
        // Without a layer row the path keeps the process it had.
        if (nc.layerrow <= 0) continue;
        path.process = nc.currentprocess;
        if (processexists(nc.currentprocess) && nc.processclass[static_cast<std::size_t>(nc.currentprocess)] == 1) path.markingpath = 1;
    }
}

// Paths with pathpart 0 or less should run in direction 1, the others in -1, and a path that
// differs is reversed. The loop counts in pth.curpath itself because reversepath takes no
// argument.
void fixpathdirections() {
    for (pth.curpath = pth.firstnewpath; pth.curpath <= core.DWG1.pathcount; ++pth.curpath) {
        if (pth.curpath < 1 || pth.curpath > core.DWG1.paths.capacity()) continue;
        const pathrecord& path = core.DWG1.paths[pth.curpath];
        const int16_t expected = path.pathpart <= 0 ? 1 : -1;
        if (path.pathdirection != expected) reversepath();
    }
    // Matters when the loop never runs: with firstnewpath 9 and pathcount 6, curpath would stay 9
    // instead of becoming 7.
    pth.curpath = static_cast<int16_t>(core.DWG1.pathcount + 1);
}

// Paths that are no cut operation, or have no usable first entity, keep their old box and add
// nothing to the total length. The current path is restored, but nc.currentprocess is not.
void setpathboxes() {
    core.totalcutlength = 0;
    const int16_t saved = pth.curpath;
    // Named so that it lives until the function returns; an unnamed object would be destroyed at
    // the end of this statement, before the loop.
    const pathindexpass pass;
    for (int p = 1; p <= core.DWG1.pathsinuse(); ++p) {
        pathrecord& path = core.DWG1.paths[p];
        nc.currentprocess = path.process;
        iscutoperation();
        if (core.answerflag == 0) continue;
        pth.curpath = static_cast<int16_t>(p);
        findpathfirst();
        if (!entityinuse(core.NL)) continue;
        measurepath();
        // The box grows outwards by the tolerance on all four sides: 0, 0, 100, 50 with a
        // tolerance of 0.1 becomes -0.1, -0.1, 100.1, 50.1.
        path.pathbox[0] = core.itembox[0] - core.gaptolerance;
        path.pathbox[1] = core.itembox[1] - core.gaptolerance;
        path.pathbox[2] = core.itembox[2] + core.gaptolerance;
        path.pathbox[3] = core.itembox[3] + core.gaptolerance;
        core.totalcutlength += pth.pathcutlength;
    }
    pth.curpath = saved;
}

void plotdeltahilite() { plotdeltain(settings.pencolours[4]); }

void plotdeltacolour(int16_t colour) { plotdeltain(colour); }

// Slot 8 of the path's bevel row holds the number of another row. Slots 1 to 7 of that row are
// zeroed before the link is dropped, since the link is what leads to them.
void clearpathbevel() {
    Table<bevelrecord>& bevels = core.DWG1.bevels;
    if (!bevels.valid(core.pathindex)) return;
    // The link is stored as a floating value, so 2.9999 is read as row 3. The range test comes
    // before the cast, and a value such as 40000 counts as no link.
    const double link = std::nearbyint(bevels[core.pathindex].values[8]);
    const int r = std::fabs(link) <= 32767 ? static_cast<int>(link) : 0;
    core.indexreg = static_cast<int16_t>(r);
    if (r == 0) return;
    // A link read from a file may name no row: only the link itself is dropped then.
    if (bevels.valid(r))
        for (int k = 1; k <= 7; ++k) bevels[r].values[k] = 0;
    bevels[core.pathindex].values[8] = 0;
}

void cleardonemarks() {
    for (core.indexreg = 1; core.indexreg <= core.DWG1.NLS; ++core.indexreg) core.DWG1.entities[core.indexreg].workmark = 0;
}

// Takes the lowest-numbered unfinished entity whose path number matches exactly, sign included,
// and walks back from there. With none left, found stays 0 and the result is 0.
void findchainstart(int16_t& result, int16_t path) {
    result = 0;
    const drawingrecord& d = core.DWG1;
    int16_t found = 0;
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.path == path && e.workmark == 0) {
            found = static_cast<int16_t>(i);
            break;
        }
    }
    result = chainstartfrom(found, path);
}

int16_t chainstartfrom(int16_t found, int16_t path) {
    const drawingrecord& d = core.DWG1;
    int16_t result = 0;
    if (found < 1 || found > d.NLS) return 0;
    int16_t current = found;
    // The step limit ends a walk that runs into a loop further back. With entity 7 linked back to
    // 6, and 6 and 5 linked to each other, the walk never meets 7 again.
    for (int steps = 0; steps <= d.NLS; ++steps) {
        const int16_t back = d.entities[current].prev;
        // An entity linked to itself counts as a start, like one with no usable back link.
        if (!entityinuse(back) || back == current) {
            result = current;
            return result;
        }
        const entityrecord& e = d.entities[back];
        // A finished entity ends the walk too: if 7 links back to 6 and 6 to 5, and 5 is marked
        // done, the start is 6.
        if (e.path != path || e.workmark != 0) {
            result = current;
            return result;
        }
        if (back == found) return 0;  // a closed ring of unfinished entities has no start
        current = back;
    }
    // More steps than entities: the links loop without passing the entity found.
    return 0;
}

void removenewpaths() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        // The special mark has to be skipped here, because its absolute value could pass the test
        // below and the mark would be wiped.
        if (e.path == 0 || e.path == -9999) continue;  // no path, or a special layer's mark
        if (std::abs(e.path) >= pth.firstnewpath) {
            e.path = 0;
            e.prev = 0;
            e.next = 0;
        }
    }
    // With firstnewpath 4, paths 4 and -5 are released and the count becomes 3. The lower bound
    // keeps the count from going negative when firstnewpath is 0.
    d.pathcount = static_cast<int16_t>(std::max(pth.firstnewpath - 1, 0));
    readpathdefaults();
    pth.pathfilename.clear();
}

void removelastpath() {
    setcurrentpen(core.defaultcolour);
    setpencolour();
    // Only a negative curpath removes anything: -7 releases the entities numbered -7 and leaves
    // those numbered 7. Each one is redrawn in the default colour set above.
    if (pth.curpath < 0 && core.DWG1.pathcount > 0) {
        --core.DWG1.pathcount;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            entityrecord& e = core.DWG1.entities[i];
            if (e.path != pth.curpath) continue;
            e.path = 0;
            e.prev = 0;
            e.next = 0;
            core.NL = static_cast<int16_t>(i);
            plotent2();
        }
    }
    pth.curpath = 0;
}

void pathtotalspass(bool open) { open ? openpathindexpass() : closepathindexpass(); }

// The caller must pass a valid path number, as p is used as an index unchecked. On false, m is
// left untouched.
bool measurepathtotals(int16_t p, pathmeasures& m) {
    drawingrecord& d = core.DWG1;
    const pathrecord& path = d.paths[p];
    const int16_t savedpath = pth.curpath;
    pth.curpath = p;
    findpathfirst();
    if (core.NL < 1 || core.NL > d.NLS) {
        pth.curpath = savedpath;
        return false;
    }
    // Kept because core.NL is a shared register, and the class choice below needs the first entity
    // after measuring.
    const int16_t first = core.NL;
    measurepath();

    int cls;
    // The process decides the class when it exists; otherwise the kind of the first entity does.
    if (processexists(path.process)) {
        cls = nc.processclass[static_cast<std::size_t>(path.process)];
    } else {
        const entityrecord& e = d.entities[first];
        if (e.kind == 0) {
            cls = 0;
        } else if (e.kind == 3) {
            cls = 3;
        } else {
            cls = 2;
            const bool layercontrol = isdrilldialect(settings.currentcontrol);
            if ((e.kind == 2 || e.kind == -2) && layercontrol) {
                nc.currentprocess = 0;
                core.strreg = e.layer;
                loaddxflayerprocs();
                cls = processexists(nc.currentprocess) ? nc.processclass[static_cast<std::size_t>(nc.currentprocess)] : 0;
                // A layer process that is absent or of class 0 falls back to class 2, as for other
                // kinds.
                if (cls == 0) cls = 2;
            }
        }
    }
    m.cls = cls;
    m.marklength = pth.pathmarklength;
    m.area = pth.patharea;
    m.cutlength = pth.pathcutlength;
    m.momentx = pth.momentx;
    m.momenty = pth.momenty;
    m.textlength = pth.pathtextlength;
    pth.curpath = savedpath;
    return true;
}

}  // namespace cnc
