// The undo ring of the nesting program: whole snapshots of the current plate (its record, its
// placements, its drawing and the part table) in a fixed ring of slots, the oldest overwritten
// once the ring is full. Snapshots keep only the rows in use.
#include <algorithm>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/plates/nestedit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/nestundo.h"
#include "nesting/engine/placementgrid.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/trimline.h"
#include "platform/ui.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {

namespace {

void setoopsbutton(bool on) {
    nest.oops.buttonon = on ? 1 : 0;
    for (ToolButton& b : nest.Toolbar1)
        if (b.key == "OOPS") {
            b.enabled = on;
            b.visible = true;
        }
}

std::size_t slotrow(int16_t k) { return static_cast<std::size_t>(k); }

// The per-plate lists of the record cut to their rows in use.
void trimrecord(nestrecord& r) {
    const auto cut = [](auto& v, int used) {
        v.resize(std::min(v.size(), static_cast<std::size_t>(std::max(used, 0)) + 1));
        v.shrink_to_fit();
    };
    cut(r.trimx, r.ntrim), cut(r.trimy, r.ntrim);
    cut(r.bompart, r.nbom), cut(r.bomcount, r.nbom);
    cut(r.grouplast, r.ngroups);
    cut(r.torchrole, core.nestarrays.nplaced), cut(r.torchgroupspacing, core.nestarrays.nplaced);
}

// The record's lists given their working capacity again.
void widenrecord(nestrecord& r) {
    r.trimx.resize(static_cast<std::size_t>(trimcapacity) + 1, 0);
    r.trimy.resize(static_cast<std::size_t>(trimcapacity) + 1, 0);
    const std::size_t rows = static_cast<std::size_t>(std::max<int>(core.maxnested, 0)) + 1;
    for (std::vector<int16_t>* v : {&r.bompart, &r.bomcount, &r.grouplast, &r.torchrole})
        if (v->size() < rows) v->resize(rows, 0);
    if (r.torchgroupspacing.size() < rows) r.torchgroupspacing.resize(rows, 0);
}

int16_t slotafter(int16_t k) { return static_cast<int16_t>(k % nest.oops.capacity + 1); }

}  // namespace

void initoopsring() {
    oopsring& o = nest.oops;
    o.capacity = std::max<int16_t>(settings.undolevels, 0);
    if (o.capacity > 0) o.snapshots.resize(slotrow(o.capacity) + 1);
    emptyoopsring();
}

void emptyoopsring() {
    nest.oops.newest = 0;
    nest.oops.wrapmark = 0;
    setoopsbutton(false);
}

void restartoopsring() {
    if (nest.oops.capacity <= 0) return;
    emptyoopsring();
    saveoops();
}

void saveoops() {
    ui().refreshdrawingform();
    oopsring& o = nest.oops;
    if (o.capacity <= 0 || o.snapshots.size() <= slotrow(o.capacity)) return;
    bool wrapped = o.wrapmark != 0;
    if (o.newest < o.capacity) {
        ++o.newest;
    } else {
        o.newest = 1;
        wrapped = true;
    }
    if (wrapped) o.wrapmark = o.newest == o.capacity ? 0 : o.newest;
    oopsslot& s = o.snapshots[slotrow(o.newest)];
    s.plate = nest.curnest;
    trimrecord(s.plate);
    // The gas-axe and bridge lists go with the snapshot: their editors store one after a change.
    keepaxeandbridgerows(s.plate);
    shrinknestarrays();
    s.placed = core.nestarrays;
    sizenestarrays();
    shrinktables();
    s.drawing = core.DWG1;
    redimtables();
    s.parts = nest.parttable;
    if (o.newest > 1) setoopsbutton(true);
}

void oopsundo() {
    oopsring& o = nest.oops;
    if (o.capacity <= 0 || o.newest <= 0 || o.snapshots.size() <= slotrow(o.capacity)) return;
    --o.newest;
    if (o.newest < 1) {
        if (o.wrapmark == 0) {
            setoopsbutton(false);
            return;
        }
        o.newest = o.capacity;
    }
    const oopsslot& s = o.snapshots[slotrow(o.newest)];
    if (platesroom.parteditflag != 0) refreshmovedpart();
    drawnestextras();
    nest.curnest = s.plate;
    widenrecord(nest.curnest);
    restoreaxeandbridgerows(nest.curnest);
    core.nestarrays = s.placed;
    sizenestarrays();
    setplacedcount(core.nestarrays.nplaced);
    // The placements may stand elsewhere now at the same count: the grid is filled again.
    gridclear();
    core.DWG1 = s.drawing;
    redimtables();
    refreshnestview();
    highlightpart();
    labelnestedpart();
    shownestinfo();
    refreshnestextras();
    nest.parttable = s.parts;
    if (o.wrapmark != 0 && o.newest == slotafter(o.wrapmark)) {
        // The oldest surviving snapshot is back: the ring starts again from it.
        restartoopsring();
    } else if (o.newest == 1 && o.wrapmark == 0) {
        setoopsbutton(false);
    }
}

}  // namespace cnc
