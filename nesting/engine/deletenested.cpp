// Taking the current placement off the working plate. Every list that refers to a placement
// or to an entity of the nest drawing is closed up behind it, so placements stay contiguous,
// each owning its entity range, and no reference points into the gap.
#include <cstdlib>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "nesting/engine/nestedit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/placementgrid.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

int16_t less(int16_t v, int n) { return static_cast<int16_t>(v - n); }

// The paths of placement k dropped and the later ones moved down; entity path numbers and
// owners follow. Paths are in placement order, so the later paths are those of later placements.
void closepaths(int k, int n, int oldcount) {
    drawingrecord& d = core.DWG1;
    int firstremoved = 0, lastremoved = 0, kept = 0;
    // An entity number of 0 means no entity, so it must stay 0 and not become negative.
    auto shift = [n](int16_t& v) {
        if (v != 0) v = less(v, n);
    };
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& r = d.paths[p];
        // The tag's sign carries separate information, so placements are compared by size and the
        // sign is kept when renumbering: with placement 2 removed, tag -3 becomes -2.
        if (std::abs(r.placementtag) == k) {
            if (firstremoved == 0) firstremoved = p;
            lastremoved = p;
            continue;
        }
        if (lastremoved != 0) {
            pathrecord moved = r;
            if (std::abs(moved.placementtag) > k) moved.placementtag = static_cast<int16_t>(moved.placementtag > 0 ? moved.placementtag - 1 : moved.placementtag + 1);
            forpathentities(moved, shift);
            // `kept` trails `p` once a path has been dropped, so this write does not touch a row
            // still to be read.
            d.paths[++kept] = moved;
        } else {
            ++kept;
        }
    }
    d.pathcount = static_cast<int16_t>(kept);
    // Counts the span from first to last, which holds because one placement's paths are
    // contiguous. With paths 4 to 6 gone, an entity on path -9 moves to -6.
    const int removed = lastremoved != 0 ? lastremoved - firstremoved + 1 : 0;
    for (int i = 1; i <= oldcount && d.entities.valid(i); ++i) {
        entityrecord& e = d.entities[i];
        if (removed > 0 && std::abs(e.path) > lastremoved) e.path = static_cast<int16_t>(e.path > 0 ? e.path - removed : e.path + removed);
        if (e.placement > k) e.placement = static_cast<int16_t>(e.placement - 1);
    }
}

}  // namespace

// Removes placement `curpart`; an index out of range changes nothing. The erasing draw comes
// first, while the arrays still describe the placement, and the lists that use entity numbers are
// closed up afterwards. `keep` 1 holds on to the plate even when it becomes empty.
void deletenestedpart(int16_t keep) {
    nestplacementarrays& a = core.nestarrays;
    const int k = model().curnest.curpart;
    if (k < 1 || k > a.nplaced) return;
    getnestedpart(k);
    model().erasenested = 1;
    drawnestedpart();
    model().erasenested = 0;
    if (model().curnest.ntorches == 0) model().curnest.ntorches = 1;
    const int16_t part = a.partno[k];
    eng.curpart = part;
    // One placement stands for a part under each torch, so the nested count falls by the torch
    // count: 12 nested with 3 torches leaves 9.
    if (model().parttable.valid(part)) model().parttable.nnested[row(part)] = less(model().parttable.nnested[row(part)], model().curnest.ntorches);
    drawingrecord& d = core.DWG1;
    const int first = a.firstent[k];
    // An empty or unset entity range gives 0, and then no entities are moved.
    const int n = a.lastent[k] >= first && first >= 1 ? a.lastent[k] - first + 1 : 0;
    const int oldcount = d.NLS;

    // Called before the entities move, because `first` and `n` are in the old numbering. The hook
    // returns the gas-axe rows left.
    model().curnest.axecuts.count = enghooks().entitiesremoved(first, n);

    // Closes the gap in the cutting order: removing number 2 from 1, 2, 3, 4 leaves 1, 0, 2, 3,
    // and the 0 goes with the placement.
    const int16_t s = a.seqno[k];
    for (int j = 1; j <= a.nplaced; ++j) {
        if (a.seqno[j] == s) a.seqno[j] = 0;
        else if (a.seqno[j] > s) --a.seqno[j];
    }

    if (k < a.nplaced) {
        // Copies upwards, so each source is read before it is overwritten. With entities 11 to 15
        // removed, 16 becomes 11 and its link to 17 becomes 12; a link of 0 stays 0.
        for (int i = first; n > 0 && i + n <= oldcount; ++i) {
            entityrecord& e = d.entities[i];
            e = d.entities[i + n];
            if (e.prev != 0) e.prev = less(e.prev, n);
            if (e.next != 0) e.next = less(e.next, n);
        }
        for (int j = k; j < a.nplaced; ++j) {
            a.placex[j] = a.placex[j + 1], a.placey[j] = a.placey[j + 1];
            a.xmin[j] = a.xmin[j + 1], a.ymin[j] = a.ymin[j + 1], a.xmax[j] = a.xmax[j + 1], a.ymax[j] = a.ymax[j + 1];
            a.angle[j] = a.angle[j + 1];
            a.partno[j] = a.partno[j + 1];
            a.seqno[j] = a.seqno[j + 1];
            a.flip[j] = a.flip[j + 1];
            a.firstent[j] = less(a.firstent[j + 1], n);
            a.lastent[j] = less(a.lastent[j + 1], n);
        }
    }
    // Needs the old entity count, since `NLS` is lowered just after, and expects the entities to
    // have been moved already.
    if (eng.pathingmode == 1) closepaths(k, n, oldcount);

    d.NLS = static_cast<int16_t>(d.NLS - n);
    setplacedcount(static_cast<int16_t>(a.nplaced - 1));
    gridclear();
    // Selection steps back to the placement before the removed one; removing the first leaves it
    // at 1, now the next placement.
    if (model().curnest.curpart > 1) --model().curnest.curpart;
    setplatepartcount();

    if (keep == 1 || a.nplaced > 0) {
        // On an emptied plate that is kept, this brings the selection down to 0.
        if (model().curnest.curpart > a.nplaced) model().curnest.curpart = a.nplaced;
        getnestedpart(model().curnest.curpart);
        // Set after `getnestedpart`, so `n1` names the part just removed and not that of the
        // placement now selected.
        eng.n1 = part;
    } else if (model().nplates > 1 && model().curplate == model().nplates) {
        // An emptied plate is dropped when it is the last of several. Both numbers are lowered
        // before `selectplate`, which shows whichever plate is then current.
        --model().nplates;
        --model().curplate;
        enghooks().selectplate();
        enghooks().highlightpart();
        return;
    } else {
        eng.n1 = part;
    }
    addparttotals(-1);
    enghooks().indexsequence();
}

}  // namespace cnc
