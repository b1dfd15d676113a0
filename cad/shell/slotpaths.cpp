// Contour to Slot: a path, usually a slot's centre line, becomes the slot's outline of two offset
// copies joined by straight caps; with its helpers, the nearest-neighbour path order and the
// insertion of an entity into a chain.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cad/cadroutines.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/addentity.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/pointinput.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "nc/processtable.h"
#include "paths/pathchains.h"
#include "paths/pathhelpers.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "cad/entityat.h"

namespace cnc {

namespace {

// Longer walks mean the links form a loop.
constexpr int walklimit = 20000;

using cadentity::at;

// Clears cancelflag after the message, so dismissing it does not count as cancelling the command.
// The walk that called it still returns what it has gathered.
void walkfailed() {
    core.qntext = msg(33, 118, "Pathing problem in constructing slot");
    qn(7);
    core.cancelflag = 0;
}

// The entities of the chain from `first` along the next links, each once.
std::vector<int16_t> chainfrom(int16_t first) {
    std::vector<int16_t> chain;
    for (int16_t n = first; entityinuse(n);) {
        // A closed chain ends below when it comes back to first. This limit catches links that
        // loop without passing first again, such as 1, 2, 3, 2, 3.
        if (chain.size() > static_cast<std::size_t>(walklimit)) {
            walkfailed();
            break;
        }
        chain.push_back(n);
        n = at(n).next;
        if (n == first) break;
    }
    return chain;
}

// Falls back to first itself when that entity is not in use, so the result may still be an unused
// number.
int16_t lastof(int16_t first) {
    const std::vector<int16_t> chain = chainfrom(first);
    return chain.empty() ? first : chain.back();
}

struct layerrow {
    bool found = false;
    float width = 0;
    int16_t process = 0;
    int16_t keepcentre = 0;
};

// Changes only the letters a to z; every other character compares as it stands.
std::string slotpathsupper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The layer table's row named `name`, exactly or ignoring case.
int findlayerrow(const std::string& name, bool anycase) {
    // Rows count from 1, which leaves 0 free to mean that no row matched. The first matching row
    // wins.
    for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r) {
        const std::string& row = nc.dxflayertable[static_cast<std::size_t>(r)].name;
        if (anycase ? slotpathsupper(row) == slotpathsupper(name) : row == name) return r;
    }
    return 0;
}

// A straight line from a to b on the layer of `layerfrom`, drawn; false when the table is full.
bool addcap(vector2 a, vector2 b, int16_t layerfrom, int16_t path, int16_t& added) {
    added = 0;
    // A gap below the tolerance needs no line: this is success with added left at 0, so linking
    // code must test for 0.
    if (distanceof(b.x - a.x, b.y - a.y) < core.tolerance) return true;
    core.ic = 1;
    core.penpos = a;
    core.preg = {b.x - a.x, b.y - a.y};
    const std::string layer = at(layerfrom).layer;
    addentity();
    if (core.statusflag != 0) return false;
    // The new entity is the last one in the table, so its number is the raised NLS.
    added = core.DWG1.NLS;
    at(added).layer = layer;
    at(added).path = path;
    // Set again so that plotdelta draws from a to b whatever addentity left in these registers.
    core.penpos = a;
    core.preg = {b.x - a.x, b.y - a.y};
    plotdelta();
    return true;
}

void erasechain(const std::vector<int16_t>& chain, int16_t except) {
    // Old marks go first, or entities marked earlier would be erased along with the chain. An
    // except of 0 spares nothing.
    clearerasemarks();
    for (int16_t n : chain)
        if (n != except && entityinuse(n)) at(n).erasemark = 1;
    core.quieterase = 1;
    erasemarked();
}

// Offsets the current path's contour from c0 by h to `side`; the first new entity, 0 failed.
int16_t offset(int16_t c0, int16_t side, float h, int16_t walked) {
    // New entities are appended, so the first one gets the next free number. If the table has not
    // grown past it after buildcontour, the offset counts as failed even with a clear status.
    const int16_t first = static_cast<int16_t>(core.DWG1.NLS + 1);
    pth.walkedcount = walked;
    pth.entitya = c0;
    pth.offsetside = side;
    pth.offsetdistance = h;
    pth.sectionfirst = pth.sectionlast = 0;
    core.statusflag = 0;
    buildcontour();
    if (core.statusflag != 0 || core.DWG1.NLS < first) {
        core.statusflag = 1;
        return 0;
    }
    return first;
}

// Joins centre line, A, the left offset backwards, B, the right offset and C into one path.
void linkslot(const std::vector<int16_t>& centre, int16_t l0, int16_t r0, int16_t r1, int16_t ce, int16_t a, int16_t b,
              int16_t c, const layerrow& row, bool closed) {
    const int16_t path = pth.curpath;
    const int16_t c0 = centre.front();
    for (int16_t n : centre) {
        at(n).path = path;
        at(n).kerfcode = 0;
    }
    for (int16_t first : {l0, r0})
        for (int16_t n : chainfrom(first)) at(n).path = path;
    for (int16_t n : {a, b, c})
        if (n != 0) at(n).path = path;
    pathrecord& record = core.DWG1.paths[std::abs(path)];
    record.process = row.process;
    record.label = at(c0).layer;
    record.kerfside = -1;
    // The left offset reversed, so the outline runs round without a turn.
    const std::vector<int16_t> left = chainfrom(l0);
    // The list was gathered before this loop because swapping the links would break a walk in
    // progress. Ends are swapped too, and kind 2 changes sign so that an arc still covers the same
    // curve when run the other way.
    for (int16_t n : left) {
        entityrecord& e = at(n);
        std::swap(e.prev, e.next);
        std::swap(e.x1, e.x2);
        std::swap(e.y1, e.y2);
        if (std::abs(e.kind) == 2) e.kind = static_cast<int16_t>(-e.kind);
    }
    // The last entity of the left offset before the reversal is now its first, so cap A leads from
    // the centre line's end to it.
    const int16_t l1 = left.empty() ? l0 : left.back();
    if (a != 0) linkbetween(a, ce, l1);
    if (b != 0) linkbetween(b, l0, r0);
    // C returns to the centre line's end point and closes the outline geometrically, but its next
    // link is 0, so the chain itself has an end.
    if (c != 0) {
        at(c).prev = r1;
        at(r1).next = c;
        at(c).next = 0;
    }
    record.process = row.process;
    if (!closed && cad.slotdelete == 0) pointalong(c0, pth.entrylength);
    if (cad.slotdelete == 0) return;
    // When the centre line is deleted its last entity survives as the lead into cap A. Its link
    // back is cut because its predecessors are erased below.
    at(ce).prev = 0;
    if (!closed) trimentityend(ce, pth.entrylength);
    erasechain(centre, ce);
}

// single slots one picked path, fixedwidth uses one asked width for all contours, and layersnc
// takes width, process and centre line deletion from the layer table and links each slot into a
// path.
enum class slotmode { single, fixedwidth, layersnc };

// The slot of the current path; false when it could not be built (statusflag 1).
bool buildslot(slotmode mode) {
    // No current path, or a first entity not in use, returns true: there is nothing to build,
    // which is not treated as failure.
    if (pth.curpath == 0) return true;
    findpathends();
    const int16_t c0 = pth.firstent;
    if (!entityinuse(c0)) return true;
    layerrow row;
    if (mode == slotmode::layersnc) {
        const int r = findlayerrow(at(c0).layer, false);
        if (r > 0) {
            const dxflayerrecord& d = nc.dxflayertable[static_cast<std::size_t>(r)];
            row.found = true;
            // The row's values replace the shared width and deletion settings for this path; a
            // value5 of 1 keeps the centre line.
            cad.slotwidth = d.value;
            cad.slotdelete = d.value5 == 1 ? 0 : 1;
            row.process = static_cast<int16_t>(std::lround(d.process));
        } else {
            // Width 0 fails the test below, so a path without a layer row gets no slot.
            cad.slotwidth = 0;
            cad.slotdelete = 0;
        }
    }
    // Each offset lies half the width from the centre line: width 6 gives h = 3.
    const float h = cad.slotwidth / 2;
    if (h < core.tolerance) {
        core.statusflag = 1;
        return false;
    }
    const std::vector<int16_t> centre = chainfrom(c0);
    const int16_t ce = centre.back();
    // The end must be known before checkpathclosed, whose answer comes back in joinflag.
    pth.lastent = ce;
    checkpathclosed();
    const bool closed = pth.joinflag != 0;
    const int16_t walked = static_cast<int16_t>(centre.size());
    const int16_t l0 = offset(c0, -1, h, walked);
    if (l0 == 0) return false;
    const int16_t r0 = offset(c0, 1, h, walked);
    if (r0 == 0) return false;
    const int16_t l1 = lastof(l0), r1 = lastof(r0);
    const vector2 cend{at(ce).x2, at(ce).y2};
    int16_t a = 0, b = 0, c = 0;
    // Here the centre line goes and no path is wanted, so two caps are enough. A centre line from
    // (0, 0) to (10, 0) with width 6 gets caps from (0, 3) to (0, -3) and from (10, 3) to (10,
    // -3). A closed contour needs none, as its two offsets are closed themselves.
    if (cad.slotdelete != 0 && mode != slotmode::layersnc) {
        if (!closed) {
            if (!addcap({at(l0).x1, at(l0).y1}, {at(r0).x1, at(r0).y1}, c0, 0, b)) return false;
            if (!addcap({at(l1).x2, at(l1).y2}, {at(r1).x2, at(r1).y2}, c0, 0, c)) return false;
        }
        erasechain(centre, 0);
        plotfile();
        return true;
    }
    const int16_t path = pth.curpath;
    // Three caps let one path run on from the centre line. In the same example A goes from (10, 0)
    // to (10, 3), B from (0, 3) to (0, -3) and C from (10, -3) back to (10, 0).
    if (!addcap(cend, {at(l1).x2, at(l1).y2}, c0, path, a)) return false;
    if (!addcap({at(l0).x1, at(l0).y1}, {at(r0).x1, at(r0).y1}, c0, path, b)) return false;
    if (!addcap({at(r1).x2, at(r1).y2}, cend, c0, path, c)) return false;
    // Only layersnc links the pieces. In fixedwidth mode the path is left for allcontours to drop
    // once all slots are built.
    if (mode == slotmode::single) removelastpath();
    else if (mode == slotmode::layersnc) linkslot(centre, l0, r0, r1, ce, a, b, c, row, closed);
    return true;
}

// Widths below the tolerance are asked again; false when cancelled.
bool askwidth(bool& endnow) {
    endnow = false;
    for (;;) {
        core.cancelflag = 0;
        core.qntext = msg(33, 116, "Slot width");
        core.realreg = cad.slotwidth;
        qn(11);
        if (core.cancelflag != 0) return false;
        // Anything below the tolerance repeats the question, since buildslot would reject so
        // narrow a slot.
        if (core.realreg >= core.tolerance) break;
    }
    cad.slotwidth = static_cast<float>(core.realreg);
    core.qntext = msg(33, 117, "Delete center path");
    uis.defaultanswer = cad.slotdelete;
    qn(8);
    if (core.cancelflag != 0) {
        endnow = true;
        return false;
    }
    cad.slotdelete = core.answerflag != 0 ? 1 : 0;
    return true;
}

// The outer loop asks for width and deletion, the inner one slots picked paths with them until a
// pick is cancelled. That leads back to the width question, where a cancel ends the command.
void single() {
    bool endnow = false;
    while (askwidth(endnow)) {
        for (;;) {
            core.qntext = msg(33, 115, "Indicate path");
            qn(5);
            uis.strreg2 = msg(7, 7, "Path");
            core.pickfilter = 3;
            snaptoentity();
            core.pickfilter = 0;
            if (core.cancelflag != 0) break;
            if (core.statusflag != 0 || core.pickedentity == 0) {
                // A miss clears the status and asks for another path, keeping the settings.
                core.statusflag = 0;
                continue;
            }
            core.NL = core.pickedentity;
            getpath();
            if (core.statusflag != 0 || pth.curpath == 0) {
                core.statusflag = 0;
                continue;
            }
            plotpath(15);
            const bool built = buildslot(slotmode::single);
            saveundo();
            plotfile();
            if (!built || core.statusflag != 0) {
                core.statusflag = 0;
                return;
            }
        }
        if (endnow) return;
    }
}

// Drops path p with its record; its entities stay as plain drawing.
void droppath(int16_t p) {
    drawingrecord& d = core.DWG1;
    // Later records move down one place: dropping 2 of 4 moves 3 to 2 and 4 to 3, then clears 4.
    for (int q = p; q < d.pathcount; ++q) d.paths[q] = d.paths[q + 1];
    d.paths[d.pathcount] = pathrecord{};
    pth.removepathno = p;
    removepath();
}

// The marking path of the first selected text-marking process, dropped again when it gathers nothing.
void addmarkingpath() {
    for (int k = 1; k <= pth.selectedcount && k < static_cast<int>(pth.selectedprocesses.size()); ++k) {
        const int16_t process = pth.selectedprocesses[static_cast<std::size_t>(k)];
        // Only the first process of this class gets a path; the return at the end of the loop body
        // stops the search.
        if (processrowclass(process, -1) != 6) continue;
        newpathnumber();
        if (core.statusflag != 0) {
            core.statusflag = 0;
            return;
        }
        pathrecord& record = core.DWG1.paths[std::abs(pth.curpath)];
        record.process = process;
        record.markingpath = 1;
        if (k <= nc.dxflayercount && k <= dxflayercapacity) record.label = nc.dxflayertable[static_cast<std::size_t>(k)].name;
        nc.currentprocess = process;
        chainprocessentities();
        if (nc.gatherednothing != 0) {
            record.process = 0;
            record.label.clear();
            record.markingpath = 0;
            // Lowering the count discards the last record, so this relies on the new path being
            // the highest numbered one.
            --core.DWG1.pathcount;
        }
        return;
    }
}

// Returns the slot count.
int allcontours(slotmode mode) {
    drawingrecord& d = core.DWG1;
    pth.quietflag = 1;
    identifypaths();
    core.cancelflag = 0;
    core.statusflag = 0;
    // The count is fixed here because building slots may change pathcount; the keep marks refer to
    // these numbers.
    const int16_t count = d.pathcount;
    std::vector<char> keep(static_cast<std::size_t>(count) + 1, 0);
    int slots = 0;
    for (int16_t p = 1; p <= count && p <= d.pathcount; ++p) {
        const int r = findlayerrow(d.paths[p].label, true);
        if (r == 0) continue;
        if (processrowclass(static_cast<int16_t>(std::lround(nc.dxflayertable[static_cast<std::size_t>(r)].process)), -1) != 2) continue;
        pth.curpath = p;
        findpathends();
        checkpathclosed();
        core.NL = pth.firstent;
        measurepath();
        // reorderpaths later works from these boxes, so each is stored before its path is slotted.
        for (int k = 0; k < 4; ++k) d.paths[p].pathbox[k] = core.itembox[k];
        pth.curpath = p;
        if (buildslot(mode)) {
            ++slots;
            // A fixed-width slot without its centre line's deletion is left as plain entities,
            // as in Single; its own path goes, no other.
            keep[static_cast<std::size_t>(p)] = mode == slotmode::fixedwidth && cad.slotdelete == 0 ? 0 : 1;
        } else {
            // One contour that cannot be slotted does not stop the others; its keep mark stays 0
            // and its path is dropped below.
            core.statusflag = 0;
        }
    }
    for (int i = 1; i <= d.NLS; ++i)
        if (at(i).path < 0) at(i).path = static_cast<int16_t>(-at(i).path);
    // Any path without a slot turns the result to 0: 4 slots from 5 paths return 0, and in layers
    // mode slotpaths then identifies paths again.
    if (slots < count) slots = 0;
    // From the top down, so the numbers still to go stay valid.
    for (int16_t p = count; p >= 1; --p)
        if (keep[static_cast<std::size_t>(p)] == 0 && p <= d.pathcount) droppath(p);
    if (mode == slotmode::layersnc) {
        reorderpaths();
        addmarkingpath();
    }
    return slots;
}

}  // namespace

// Sets both directions of each link: p = 7, q = 4, r = 9 gives 4, 7, 9. A neighbour that is not in
// use leaves that end of p open with 0.
void linkbetween(int16_t p, int16_t q, int16_t r) {
    if (!entityinuse(p)) return;
    if (entityinuse(q)) at(q).next = p;
    if (entityinuse(r)) at(r).prev = p;
    at(p).prev = entityinuse(q) ? q : 0;
    at(p).next = entityinuse(r) ? r : 0;
}

void reorderpaths() {
    drawingrecord& d = core.DWG1;
    const int m = d.pathcount;
    for (int p = 1; p <= m; ++p)
        if (d.paths[p].process != 0) d.paths[p].kerfside = -1;
    if (m <= 2) return;
    // Grows to the box round all paths; elements 0 and 1 hold the minimum x and y, 2 and 3 the
    // maximum.
    float box[4] = {d.paths[1].pathbox[0], d.paths[1].pathbox[1], d.paths[1].pathbox[2], d.paths[1].pathbox[3]};
    for (int p = 2; p <= m; ++p) {
        const float* b = d.paths[p].pathbox;
        box[0] = std::min(box[0], b[0]);
        box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]);
        box[3] = std::max(box[3], b[3]);
    }
    // The walk starts at the top left corner unless neststart selects bottom left, bottom right or
    // top right.
    vector2 here{box[0], box[3]};
    switch (pth.neststart) {
        case 1: here = {box[0], box[1]}; break;
        case 2: here = {box[2], box[1]}; break;
        case 3: here = {box[2], box[3]}; break;
        default: break;
    }
    std::vector<int16_t> order;
    std::vector<char> chosen(static_cast<std::size_t>(m) + 1, 0);
    for (;;) {
        int best = 0;
        double bestdistance = 0;
        for (int p = 1; p <= m; ++p) {
            // Paths without a positive process take no part in the walk; they follow afterwards in
            // their old order.
            if (chosen[static_cast<std::size_t>(p)] || d.paths[p].process <= 0) continue;
            const double distance = std::hypot(d.paths[p].pathbox[0] - here.x, d.paths[p].pathbox[1] - here.y);
            // Distances run between the lower left corners of the boxes after the first step. From
            // (0, 0), corners (5, 0) and (3, 4) are both 5 away, and the strict comparison keeps
            // the lower path number.
            if (best == 0 || distance < bestdistance) best = p, bestdistance = distance;
        }
        if (best == 0) break;
        chosen[static_cast<std::size_t>(best)] = 1;
        order.push_back(static_cast<int16_t>(best));
        here = {d.paths[best].pathbox[0], d.paths[best].pathbox[1]};
    }
    for (int p = 1; p <= m; ++p)
        if (!chosen[static_cast<std::size_t>(p)]) order.push_back(static_cast<int16_t>(p));
    // Records are moved from a copy, because writing them in place would overwrite some not yet
    // moved.
    std::vector<pathrecord> old(static_cast<std::size_t>(m) + 1);
    for (int p = 1; p <= m; ++p) old[static_cast<std::size_t>(p)] = d.paths[p];
    std::vector<int16_t> renumber(static_cast<std::size_t>(m) + 1, 0);
    for (int k = 1; k <= m; ++k) {
        const int16_t from = order[static_cast<std::size_t>(k - 1)];
        d.paths[k] = old[static_cast<std::size_t>(from)];
        // Maps old numbers to new ones: for the order 3, 1, 2, old path 3 becomes 1, 1 becomes 2
        // and 2 becomes 3.
        renumber[static_cast<std::size_t>(from)] = static_cast<int16_t>(k);
    }
    for (int i = 1; i <= d.NLS; ++i) {
        const int p = std::abs(d.entities[i].path);
        if (p >= 1 && p <= m) d.entities[i].path = renumber[static_cast<std::size_t>(p)];
    }
    dropmemberindex();
}

void slotpaths() {
    cad.slotdelete = 0;
    cad.slotlayersnc = 0;
    // Saved before the first question, so the state held is the drawing before any slot.
    saveundo();
    core.qntext = msg(33, 113, "Slot%Single/All contours/");
    uis.defaultanswer = 1;
    qn(9);
    int slots = 0;
    if (core.cancelflag == 0) {
        cad.slotsingle = uis.choicereg == 1 ? 1 : 0;
        if (cad.slotsingle != 0) {
            single();
        } else {
            bool widths = false;
            // Layers to NC is offered only when some layer row has a positive width; otherwise a
            // single width is asked for straight away.
            for (int r = 1; r <= nc.dxflayercount && r <= dxflayercapacity; ++r)
                widths = widths || nc.dxflayertable[static_cast<std::size_t>(r)].value > 0;
            bool go = true, endnow = false;
            if (widths) {
                core.qntext = msg(33, 114, "Slots%Fixed width/Layers to NC/");
                uis.defaultanswer = 1;
                qn(9);
                if (core.cancelflag != 0) go = false;
                else if (uis.choicereg == 2) cad.slotlayersnc = 1;
                else go = askwidth(endnow);
            } else {
                go = askwidth(endnow);
            }
            if (go && core.cancelflag == 0)
                slots = allcontours(cad.slotlayersnc != 0 ? slotmode::layersnc : slotmode::fixedwidth);
        }
    }
    plotfile();
    if (cad.slotlayersnc != 0) {
        if (slots == 0) {
            const int16_t before = core.DWG1.pathcount;
            pth.quietflag = 1;
            identifypaths();
            core.cancelflag = 0;
            if (core.DWG1.pathcount > before) {
                // Only paths added by this pass are allocated: with 3 before and 5 now, the first
                // new one is 4.
                pth.firstnewpath = static_cast<int16_t>(before + 1);
                allocatepaths();
                checkpathop();
            }
        }
        core.pendingitem = 5;
        ncpathmenu();
    }
    // Both flags are cleared on the way out, so a cancel or failure in here does not reach the
    // caller.
    core.statusflag = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
