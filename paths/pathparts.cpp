// Parts, path processes and path kinds.

#include "paths/pathparts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/controltraits.h"
#include "config/setup.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "exchange/exchangehelpers.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathgrid.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathqueries.h"
#include "ui/msgtable.h"
#include "paths/pathregisters.h"
#include "paths/pathsettings.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {


// Sorts paths into parts by finding which contours lie inside which, then gives them processes and
// kinds that depend on that result. The sign of pathpart carries the outcome: a positive number is
// the outside of a part, a negative one lies inside it, so parts have to be found before processes
// are assigned or kinds judged. Entities without a path that lie on marking layers are gathered
// into marking paths separately. The helpers from other modules work through shared registers,
// chiefly curpath, NL, workpoint and answerflag, so these are set just before a call and read
// right after it.
float boxarea(const float* b) { return std::fabs((b[3] - b[1]) * (b[2] - b[0])); }

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // detour over unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Start point of the first entity of path p into workpoint; false when it has none.
bool firststart(int p) {
    // findpathfirst takes its path from curpath, so the caller's value is put back afterwards. NL
    // is not restored and stays on the entity found.
    const int16_t kept = pth.curpath;
    pth.curpath = static_cast<int16_t>(p);
    findpathfirst();
    pth.curpath = kept;
    if (!entityinuse(core.NL)) return false;
    pth.workpoint = {core.DWG1.entities[core.NL].x1, core.DWG1.entities[core.NL].y1};
    return true;
}

bool insidecontour(int p) {
    // The point tested is the one in workpoint, so firststart or an assignment has to come first.
    const int16_t kept = pth.curpath;
    pth.curpath = static_cast<int16_t>(p);
    pointinpath();
    pth.curpath = kept;
    return core.answerflag == 1;
}

bool selected(int16_t process) {
    for (int k = 1; k <= pth.selectedcount && k <= selectedcapacity; ++k)
        if (pth.selectedprocesses[static_cast<std::size_t>(k)] == process) return true;
    return false;
}

}  // namespace

// Each pass takes the largest free box as the outside of a new part and gives the contours inside
// it the negative part number. Contours that lie inside one of those holes are released for a
// later pass, so nesting of any depth is worked off from the outside in.
void findpaths() {
    drawingrecord& d = core.DWG1;
    pth.partsfound = 0;
    if (pth.firstnewpath == 0) pth.firstnewpath = 1;
    const int first = pth.firstnewpath;
    const int count = std::min<int>(d.pathcount, d.paths.capacity());
    for (int p = first; p <= count; ++p) d.paths[p].pathpart = 0;
    if (pth.quietflag == 0 && core.noplot == 0) {
        core.qntext = strsingle(static_cast<float>(count)) + msg(29, 11, " paths found.  Counting parts");
        qn(5);
    }
    pathindexpass pass;
    // Candidates by falling box area, the earlier path first among equals: the next part is
    // the first one still free.
    std::vector<int> order;
    std::vector<std::array<float, 4>> boxes(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (int p = first; p <= count; ++p) {
        std::copy(d.paths[p].pathbox, d.paths[p].pathbox + 4, boxes[static_cast<std::size_t>(p)].begin());
        // Marking paths are neither outside nor hole; they keep pathpart 0.
        if (d.paths[p].markingpath == 0) order.push_back(p);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return boxarea(d.paths[a].pathbox) > boxarea(d.paths[b].pathbox); });
    boxgrid grid;
    if (pth.indexedsearch != 0) {
        // Only the new paths go into the grid: items are offsets from the first new path.
        std::vector<std::array<float, 4>> shifted(static_cast<std::size_t>(std::max(count - first + 1, 0)) + 1);
        for (int p = first; p <= count; ++p) shifted[static_cast<std::size_t>(p - first + 1)] = boxes[static_cast<std::size_t>(p)];
        grid.build(count - first + 1, shifted);
    }
    std::vector<int> all;
    // Every call refills the same list, so a result must not be kept across another call. The list
    // is a rough choice, and the callers test the boxes themselves.
    auto candidates = [&](float x0, float y0, float x1, float y1) -> const std::vector<int>& {
        if (pth.indexedsearch == 0) {
            all.clear();
            for (int p = first; p <= count; ++p) all.push_back(p);
            return all;
        }
        all.clear();
        // With 5 as the first new path, grid item 1 is path 5.
        for (int item : grid.query(x0, y0, x1, y1)) all.push_back(item + first - 1);
        return all;
    };
    std::size_t cursor = 0;
    std::vector<int> holes;
    for (;;) {
        // Islands found in the last pass are free again.
        int chosen = 0;
        for (std::size_t k = cursor; k < order.size(); ++k) {
            pathrecord& path = d.paths[order[k]];
            // This has to happen before the cursor moves on, or the cursor would pass a released
            // island and it would never become a part.
            if (path.pathpart == -9999) path.pathpart = 0;
        }
        while (cursor < order.size() && d.paths[order[cursor]].pathpart != 0) ++cursor;
        if (cursor < order.size()) {
            chosen = order[cursor];
            // Among boxes without area the last free path is taken.
            if (boxarea(d.paths[chosen].pathbox) < core.tolerance) {
                // The order falls by area, so from here on every free box is as empty as this one,
                // and the highest path number wins.
                for (std::size_t k = cursor; k < order.size(); ++k)
                    if (d.paths[order[k]].pathpart == 0 && order[k] > chosen) chosen = order[k];
            }
        }
        if (chosen == 0) break;
        ++pth.partsfound;
        pathrecord& outer = d.paths[chosen];
        // In outlinemode 2 a path already rated with a kind other than 2 gets a part number of its
        // own but with the negative sign, so later steps treat it as an inside contour.
        outer.pathpart = pth.outlinemode == 2 && outer.pathkind > 0 && outer.pathkind != 2 ? static_cast<int16_t>(-pth.partsfound) : pth.partsfound;
        if (count - first + 1 == 1) break;
        const float* o = outer.pathbox;
        const float w = o[2] - o[0], h = o[3] - o[1];
        holes.clear();
        // Tiny boxes (lines, points) get a tenth of the part's size as margin.
        for (int p : candidates(o[0] - 0.1f * w, o[1] - 0.1f * h, o[2] + 0.1f * w, o[3] + 0.1f * h)) {
            pathrecord& path = d.paths[p];
            if (p == chosen || path.pathpart != 0 || path.markingpath != 0) continue;
            const float* b = path.pathbox;
            // In a part 100 by 50 a line may reach 10 beyond the box sideways and 5 up or down;
            // the contour test below still decides.
            const float mx = boxarea(b) < core.tolerance ? 0.1f * w : 0, my = boxarea(b) < core.tolerance ? 0.1f * h : 0;
            if (!(o[0] - mx < b[0] && o[2] + mx > b[2] && o[1] - my < b[1] && o[3] + my > b[3])) continue;
            // firststart puts the start point into workpoint for insidecontour. One point stands
            // for the whole contour, which holds as long as contours do not cross, and the cheaper
            // box test has thinned out the candidates before.
            if (!firststart(p) || !insidecontour(chosen)) continue;
            path.pathpart = static_cast<int16_t>(-pth.partsfound);
            holes.push_back(p);
        }
        // A contour inside a hole is a part of its own, found in a later pass.
        for (int hole : holes) {
            if (!firststart(hole)) continue;
            const vector2 s = pth.workpoint;
            for (int j : candidates(s.x, s.y, s.x, s.y)) {
                const pathrecord& other = d.paths[j];
                // A container must still be a hole of this part, so an island already marked -9999
                // does not count as one.
                if (j == hole || other.pathpart != -pth.partsfound || other.markingpath != 0) continue;
                const float* b = other.pathbox;
                if (!(s.x > b[0] && s.x < b[2] && s.y > b[1] && s.y < b[3])) continue;
                // The point is set anew before each test, so nothing depends on what the previous
                // test left in workpoint.
                pth.workpoint = s;
                if (!insidecontour(j)) continue;
                // Take an outline, a hole in it and an island in the hole: the first pass gives 1,
                // -1 and -1, then the island's start is found inside the hole and it becomes
                // -9999. The next pass frees it and makes it part 2.
                d.paths[hole].pathpart = -9999;
                break;
            }
        }
    }
    if (pth.partsfound > 0 || count < first) {
        core.qntext = strsingle(pth.partsfound) + msg(29, 13, " Parts found") + msg(29, 14, " from ") + strsingle(static_cast<float>(count)) + msg(29, 15, " paths");
        if (pth.quietflag == 0) {
            if (core.nestmode == 0 && exch.multiplefiles == 0) {
                qn(7);
            } else {
                qn(5);
            }
        }
    } else {
        core.qntext = msg(29, 12, "Paths already allocated");
    }
    d.partcount = pth.partsfound;
    // The quiet request holds for one call; a caller sets it again before the next.
    pth.quietflag = 0;
}

void assignpathprocesses() {
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        if (path.process != 0) continue;
        // A path not yet given to a part has pathpart 0 and is treated as an outside.
        const bool outside = path.pathpart >= 0;
        int16_t chosen = 0;
        for (int k = 1; k <= pth.selectedcount && k <= selectedcapacity && chosen == 0; ++k) {
            const int16_t process = pth.selectedprocesses[static_cast<std::size_t>(k)];
            iscutprocess(process);
            // The process number indexes processside next, so one beyond the table is passed over.
            if (core.answerflag == 0 || process > selectedcapacity) continue;
            const int16_t side = pth.processside[static_cast<std::size_t>(process)];
            // Side 1 serves outsides, -1 insides and 0 both. With side -1 first in the selection
            // and side 0 second, a hole takes the first process and an outline the second.
            if (outside ? (side == 0 || side == 1) : (side == -1 || side == 0)) chosen = process;
        }
        if (chosen == 0) continue;
        const std::string label = upper(path.label);
        // A label that names a layer of the table overrides the choice by side, provided the
        // layer's process cuts and is among the selected ones. A path that found no process by
        // side does not get this far.
        if (!label.empty()) {
            for (int r = 1; r <= nc.dxflayercount; ++r) {
                const int16_t process = static_cast<int16_t>(nc.dxflayertable[r].process);
                if (upper(nc.dxflayertable[r].name) != label) continue;
                iscutprocess(process);
                if (core.answerflag == 0 || !selected(process)) continue;
                chosen = process;
                break;
            }
        }
        path.process = chosen;
    }
}

void layerpaths() {
    drawingrecord& d = core.DWG1;
    const bool layercontrol = layermarkingcontrol(settings.currentcontrol);
    const int rows = std::min<int>(nc.dxflayercount, dxflayercapacity);
    if (!layercontrol) {
        // Where the control has no layer marking, one path that already marks is enough to leave
        // everything as it is.
        for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p)
            if (processclassof(d.paths[p].process) == 1) return;
        bool marked = false;
        for (int r = 1; r <= rows; ++r) {
            if (processclassof(static_cast<int16_t>(nc.dxflayertable[r].process)) != 1) continue;
            const std::string name = upper(nc.dxflayertable[r].name);
            for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
                if (upper(d.paths[p].label) != name) continue;
                d.paths[p].process = static_cast<int16_t>(nc.dxflayertable[r].process);
                d.paths[p].markingpath = 1;
                marked = true;
            }
        }
        if (marked) return;
    }
    findprocess();
    bool opened = false;
    int16_t chosenpath = 0;
    auto openpath = [&](int16_t process) -> bool {
        // The new number comes back in curpath and a failure in statusflag. On failure the whole
        // gathering stops, with the entities joined so far kept.
        newpathnumber();
        if (core.statusflag != 0) return false;
        chosenpath = pth.curpath;
        d.paths[chosenpath].process = process;
        d.paths[chosenpath].markingpath = 1;
        opened = true;
        return true;
    };
    auto join = [&](int i) {
        entityrecord& e = d.entities[i];
        if (e.path != chosenpath && core.plotmode == 0) {
            // The chain through the entity joins the path as a whole.
            const int16_t keptcount = d.pathcount;
            core.NL = static_cast<int16_t>(i);
            pth.quietflag = 1;
            getpath();
            const int16_t gathered = pth.curpath;
            // getpath gathers the chain under a new path number. Setting the count back gives that
            // number up again, and the chain's entities are then moved to chosenpath; entity i
            // itself follows below.
            d.pathcount = keptcount;
            if (gathered != 0)
                for (int k = 1; k <= d.NLS; ++k)
                    if (k != i && d.entities[k].path == gathered) d.entities[k].path = chosenpath;
        }
        e.path = chosenpath;
        if (core.plotmode != 0) e.prev = e.next = 0;
        notepathmember(static_cast<int16_t>(i));
    };
    for (int i = 1; i <= d.NLS; ++i) {
        const entityrecord& e = d.entities[i];
        if (e.path != 0 || e.layer.empty()) continue;
        const std::string layer = upper(e.layer);
        for (int r = 1; r <= rows; ++r) {
            const int16_t process = static_cast<int16_t>(nc.dxflayertable[r].process);
            if (nc.dxflayertable[r].name != layer || processclassof(process) != 1) continue;
            // The last path is reused only if this call has opened one and every path of the
            // drawing carries this process; a single path with another process leads to a new one.
            bool everyhas = opened;
            for (int p = 1; p <= d.pathcount && everyhas; ++p) everyhas = d.paths[p].process == process;
            if (!opened || !everyhas) {
                if (!openpath(process)) return;
            } else {
                chosenpath = d.pathcount;
            }
            join(i);
            d.paths[chosenpath].process = process;
            break;
        }
        // The path is looked up again because the table loop may just have placed this entity.
        if (!settings.markinglayer.empty() && exch.markprocess > 0 && layer.find(settings.markinglayer) != std::string::npos && d.entities[i].path == 0) {
            if (!opened && !openpath(exch.markprocess)) return;
            join(i);
            d.paths[d.pathcount].process = exch.markprocess;
        }
    }
}

void isspeciallayer() {
    core.answerflag = 0;
    // Rows 2 and 3 are compared, so the table needs at least three.
    if (settings.speciallayers == 0 || nc.dxflayercount <= 2 || !entityinuse(core.NL)) return;
    const std::string& layer = core.DWG1.entities[core.NL].layer;
    if (layer == nc.dxflayertable[2].name || layer == nc.dxflayertable[3].name) core.answerflag = 1;
}

int16_t nearlyclosed() {
    findpathends();
    const drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    if (!entityinuse(pth.firstent) || !entityinuse(pth.lastent) || !d.paths.valid(p)) return 0;
    const entityrecord& a = d.entities[pth.firstent];
    const entityrecord& b = d.entities[pth.lastent];
    const float* box = d.paths[p].pathbox;
    const double gap = std::hypot(a.x1 - b.x2, a.y1 - b.y2);
    // The gap must be under a fifth of both sides: in a box 100 by 50 it has to stay below 10. A
    // box without width or height fails this test.
    if (gap < 0.2 * (box[2] - box[0]) && gap < 0.2 * (box[3] - box[1])) return 1;
    if (std::hypot(a.x2 - b.x1, a.y2 - b.y1) < core.gaptolerance || std::hypot(a.x2 - b.x2, a.y2 - b.y2) < core.gaptolerance) return 1;
    return 0;
}

void classifypath() {
    drawingrecord& d = core.DWG1;
    const int p = std::abs(pth.curpath);
    if (!d.paths.valid(p)) return;
    pathrecord& path = d.paths[p];
    if (path.pathpart >= 0) {
        path.pathkind = 2;
        return;
    }
    findpathends();
    // For this input type the box is measured afresh and stored before it is compared with the
    // size limit below. measurepath also writes joinflag, so checkpathsjoin comes after it.
    if (settings.inputfiletype == 0 && entityinuse(pth.firstent)) {
        core.NL = pth.firstent;
        measurepath();
        setpathentry();
    }
    checkpathsjoin();
    if (pth.joinflag == 0 && nearlyclosed() == 0) {
        path.pathkind = 4;
        return;
    }
    const float w = path.pathbox[2] - path.pathbox[0], h = path.pathbox[3] - path.pathbox[1];
    float limit = 0;
    if (pth.smallholesize > core.tolerance) limit = pth.smallholesize;
    else if (d.thickness > core.tolerance) limit = 5 * d.thickness;
    // With no smallholesize and a thickness of 10 the limit is 50: a hole 60 by 40 gets kind 3,
    // one 50 by 50 gets kind 1. Without any limit the kind is 1.
    path.pathkind = limit > 0 && (w > limit || h > limit) ? 3 : 1;
}

void processallpaths() {
    // Measuring overwrites entx1 and enty1, so the caller's entity registers are saved and put
    // back. curpath and NL are not.
    const float k1 = core.entx1, k2 = core.enty1, k3 = core.entx2, k4 = core.enty2, k5 = core.entxc, k6 = core.entyc;
    const int16_t k7 = core.ic;
    pathindexpass pass;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= core.DWG1.pathcount; ++p) {
        pth.curpath = static_cast<int16_t>(p);
        classifypath();
    }
    core.entx1 = k1, core.enty1 = k2, core.entx2 = k3, core.enty2 = k4, core.entxc = k5, core.entyc = k6;
    core.ic = k7;
}

int16_t classifypaths() {
    drawingrecord& d = core.DWG1;
    int16_t value = 0;
    pathindexpass pass;
    for (int p = std::max<int>(pth.firstnewpath, 1); p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        pth.sidesign = path.kerfside;
        if (path.kerfside != 0) {
            pth.curpath = static_cast<int16_t>(p);
            findpathfirst();
            if (entityinuse(core.NL)) measurepath();
            // Equal signs of direction and kerf side give 2, opposite ones 1: a counterclockwise
            // path with side 1 gets 2, a clockwise one with side 1 gets 1.
            value = (pth.pathdirection == 1 && path.kerfside == 1) || (pth.pathdirection != 1 && path.kerfside != 1) ? 2 : 1;
        }
        path.pathkind = value;
    }
    return value;
}

}  // namespace cnc
