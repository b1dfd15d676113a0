// Keeping the part store, the working drawing and the part table consistent: a part reloaded
// from its file in place, its path records kept across the reload, part-table rows copied, and
// the fix-ups the loader runs on every part it reads.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/bridges/nestbridges.h"
#include "nesting/parts/partstore.h"
#include "nesting/shell/neststartup.h"
#include "graphics/plotent.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "nesting/parts/partsstate.h"
#include "paths/pathsstate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// The string is taken by value, so the caller's text stays as it was; only a to z change, and
// bytes outside that range pass through.
std::string partupkeepuppercase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Both rows are checked against this column's own length, so a column too short for either one is
// skipped instead of being written past its end.
template <class T>
void copyrow(std::vector<T>& column, int from, int to) {
    if (row(from) < column.size() && row(to) < column.size()) column[row(to)] = column[row(from)];
}

}  // namespace

// The highest path number among curpart's entities gives the number of records to keep. With
// firstpath 5 and highest path 3, records 5, 6 and 7 of DWG2 land in rows 1 to 3.
void savepartpaths() {
    const parttablerecord& t = nest.parttable;
    const int p = eng.curpart;
    // Cleared before the check, so an invalid part leaves nothing for recoverpartlayers to put
    // back.
    partsroom.keptpathcount = 0;
    if (!t.valid(p)) return;
    int count = 0;
    for (int i = t.dwgfirst[row(p)]; i >= 1 && i <= t.dwglast[row(p)] && i <= core.DWG2.NLS; ++i) count = std::max<int>(count, core.DWG2.entities[i].path);
    partsroom.keptpaths.assign(row(count) + 1, pathrecord{});
    for (int k = 1; k <= count; ++k) {
        const int src = t.firstpath[row(p)] + k - 1;
        if (!core.DWG2.paths.valid(src)) break;
        partsroom.keptpaths[row(k)] = core.DWG2.paths[src];
        // Counted up with each copy, so when the store runs out of paths the count still covers
        // only rows that were filled.
        partsroom.keptpathcount = static_cast<int16_t>(k);
    }
}

// Records are matched by position alone, so they go back only when the drawing has exactly as many
// paths as were kept; otherwise the paths stay as read and a message is shown.
void recoverpartlayers() {
    const int n = partsroom.keptpathcount;
    if (n == 0) return;
    drawingrecord& d = core.DWG1;
    if (n != d.pathcount) {
        core.qntext = msg(93, 43, "Error in recover part layers");
        qn(7);
        return;
    }
    for (int k = 1; k <= n; ++k) d.paths[k] = partsroom.keptpaths[row(k)];
}

// Both rows must lie within partcount, so a target slot has to be counted before it is filled. A
// column missing from the lists below keeps the target's old value.
void copypartrow(int16_t from, int16_t to) {
    if (from < 1 || from > eng.partcount || to < 1 || to > eng.partcount) return;
    parttablerecord& t = nest.parttable;
    for (std::vector<int16_t>* c : {&t.flipok, &t.dwgfirst, &t.dwglast, &t.npaths, &t.firstpath, &t.nreq, &t.nprev,
                                    &t.priority, &t.nnested, &t.rotoption, &t.boundary, &t.prerotate, &t.anchorent, &t.bighole})
        copyrow(*c, from, to);
    for (std::vector<float>* c : {&t.preangle, &t.shapeclass, &t.extlength, &t.extwidth, &t.refx, &t.refy, &t.pxmin,
                                  &t.pymin, &t.pxmax, &t.pymax, &t.cgx, &t.cgy, &t.anchordx, &t.anchordy,
                                  &t.netarea, &t.outarea, &t.cutlen, &t.marklen, &t.partrapid, &t.npierce,
                                  &t.ndrillpts, &t.ntext})
        copyrow(*c, from, to);
    copyrow(t.partfile, from, to);
    copyrow(t.xpitch, from, to);
    copyrow(t.ypitch, from, to);
}

// The file is read into a new slot after the last part, and its entities are moved into the old
// range only if the load succeeded with the same count. The store's counts then go back, which
// drops the extra slot's entities.
void reloadpartentities() {
    if (eng.partcount == 0) return;
    const int old = eng.curpart;
    parttablerecord& t = nest.parttable;
    if (!t.valid(old)) return;
    const drawingrecord kept = core.DWG1;
    core.filenamereg = t.partfile[row(old)];
    const int16_t entities = core.DWG2.NLS, paths = core.DWG2.pathcount, parts = eng.partcount;
    checkpartlimit();
    if (core.statusflag != 0) return;
    const int slot = eng.partcount;
    // savepartpaths works on curpart, so the old part is selected before it is called.
    selectpart(static_cast<int16_t>(old));
    nest.prerotate = 0;
    nest.reloadingpart = 1;
    savepartpaths();
    // The slot starts with the old part's settings, so those the load leaves alone survive when
    // the row is copied back.
    copypartrow(static_cast<int16_t>(old), static_cast<int16_t>(slot));
    partsroom.prerotflag = t.prerotate[row(old)];
    partsroom.prerotangle = t.preangle[row(old)];
    loadnestpart();
    const int16_t loaded = core.statusflag;
    // Both ends count: entities 11 to 20 make 10.
    const int n = t.dwglast[row(old)] - t.dwgfirst[row(old)] + 1;
    const int m = t.dwglast[row(slot)] - t.dwgfirst[row(slot)] + 1;
    // Only a file that still gives the part's entity count may replace it: a longer one would
    // be cut short, a shorter one would leave stale entities in the part's range.
    const bool same = loaded == 0 && t.dwgfirst[row(slot)] >= 1 && m == n;
    if (same) {
        for (int k = 0; k < n; ++k) core.DWG2.entities[t.dwgfirst[row(old)] + k] = core.DWG2.entities[t.dwgfirst[row(slot)] + k];
        // The copied row brings the slot's own ranges. If the store held 100 entities, the slot's
        // would start at 101, beyond the count restored below, so the old part's three positions
        // are saved and put back.
        const int16_t firstpath = t.firstpath[row(old)], first = t.dwgfirst[row(old)], last = t.dwglast[row(old)];
        copypartrow(static_cast<int16_t>(slot), static_cast<int16_t>(old));
        t.firstpath[row(old)] = firstpath, t.dwgfirst[row(old)] = first, t.dwglast[row(old)] = last;
    }
    core.DWG2.NLS = entities;
    core.DWG2.pathcount = paths;
    // Cleared only after the row was copied back, or the old part would lose its pre-rotation.
    t.prerotate[row(slot)] = 0;
    t.preangle[row(slot)] = 0;
    keepstoredparts(parts);
    selectpart(static_cast<int16_t>(old));
    core.DWG1 = kept;
    nest.reloadingpart = 0;
    // A changed entity count gives 1 even when the load itself succeeded.
    core.statusflag = same ? 0 : 1;
}

// Entities whose path number is outside 1 to pathcount keep the process they have.
void setentityprocess() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount == 0) return;
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path < 1 || e.path > d.pathcount) continue;
        e.process = d.paths[e.path].process;
        e.processclass = processrowclass(e.process, 0);
    }
}

void setpathsizes() {
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.pathcount; ++p) {
        pathrecord& r = d.paths[p];
        // The absolute value makes the corner order irrelevant: a box of 10, 20, 110, 70 gives 100
        // by 50 and an area of 5000.
        r.pathwidth = std::fabs(r.pathbox[2] - r.pathbox[0]);
        r.pathheight = std::fabs(r.pathbox[3] - r.pathbox[1]);
        r.boxarea = r.pathwidth * r.pathheight;
    }
}

// A path takes its process from the layer of its first entity; upper and lower case are equal in
// the table search and the first matching row wins.
void setlayerprocesses() {
    drawingrecord& d = core.DWG1;
    if (d.pathcount == 0 || nc.dxflayercount == 0) return;
    for (int p = 1; p <= d.pathcount; ++p) {
        int first = 0;
        for (int i = 1; i <= d.NLS && first == 0; ++i)
            if (std::abs(d.entities[i].path) == p) first = i;
        if (first == 0) continue;
        const std::string layer = d.entities[first].layer;
        if (layer.empty()) continue;
        const std::string key = partupkeepuppercase(layer);
        for (int r = 1; r <= nc.dxflayercount && r < static_cast<int>(nc.dxflayertable.size()); ++r) {
            if (partupkeepuppercase(nc.dxflayertable[row(r)].name) != key) continue;
            const int16_t process = static_cast<int16_t>(nc.dxflayertable[row(r)].process);
            d.paths[p].process = process;
            d.paths[p].label = layer;
            // This reaches entities of other paths on the same layer too.
            for (int i = 1; i <= d.NLS; ++i)
                if (d.entities[i].layer == layer) d.entities[i].process = process;
            break;
        }
    }
}

// The texts must end inside the box of the first path that qualifies by process class and sign or
// part. With no such path the box stays all zero.
void fittextheight() {
    drawingrecord& d = core.DWG1;
    if (d.NLS == 0) return;
    float box[4] = {0, 0, 0, 0};
    for (int p = 1; p <= d.pathcount; ++p) {
        const pathrecord& r = d.paths[p];
        const int c = processrowclass(r.process, 0);
        if ((c >= 2 && c <= 5) || c == 7) {
            if (r.pathsign > 0 || r.pathpart > 0) {
                std::copy(r.pathbox, r.pathbox + 4, box);
                break;
            }
        }
    }
    for (int i = 1; i <= d.NLS; ++i) {
        entityrecord& e = d.entities[i];
        if (e.kind != 3) continue;
        // Each character counts as 30 long: five characters at angle 0 from x 100 end at 250,
        // outside a box that stops at 240.
        const float n = static_cast<float>(e.text.size()) * 30;
        const float x = e.x1 + n * std::cos(e.xc), y = e.y1 + n * std::sin(e.xc);
        if (x < box[0] || x > box[2] || y < box[1] || y > box[3]) {
            // One text that does not fit sets all of them to 15, including those already given 30.
            for (int j = 1; j <= d.NLS; ++j)
                if (d.entities[j].kind == 3) d.entities[j].yc = 15;
            return;
        }
        e.yc = 30;
    }
}

void setnesttype() {
    if (nest.commoncut != 0) {
        // The spacing is twice currentkerf, and a spacing above the tolerance takes precedence: 4
        // gives 2, while spacing 0 with currentkerf 1.5 gives 3.
        if (nest.partspacing > core.tolerance) pth.currentkerf = nest.partspacing / 2;
        else if (pth.currentkerf > core.tolerance) nest.partspacing = 2 * pth.currentkerf;
    }
    // The bridge commands follow the nest type whichever way it changed.
    setbridgemenu();
    refreshnesttype();
}

void refreshnesttype() { shownesttype(); }

void plotprocesscolours() {
    drawingrecord& d = core.DWG1;
    // The loop steps core.NL itself to hand plotent2 its entity, so the caller's entity and path
    // are put back afterwards.
    const int16_t keptpath = pth.curpath, keptentity = core.NL;
    for (int16_t k = 1; k <= d.NLS && k <= d.entities.capacity(); ++k) {
        core.NL = k;
        const int16_t path = static_cast<int16_t>(std::abs(d.entities[k].path));
        const int16_t process = path >= 1 && path <= d.pathcount && d.paths.valid(path) ? d.paths[path].process : 0;
        const int16_t colour = process >= 1 && process <= processtablesize ? nc.processcolour[row(process)] : 0;
        setcurrentpen(colour != 0 ? colour : 15);
        plotent2();
    }
    core.NL = keptentity;
    pth.curpath = keptpath;
}

void bridgeloaderror(int16_t errors) {
    core.qntext = strsingle(static_cast<float>(errors)) + msg(93, 44, " errors in loading bridges.");
    qn(7);
    // Set after the message, so the caller finds 1 whatever qn did to the flag.
    core.statusflag = 1;
}

}  // namespace cnc
