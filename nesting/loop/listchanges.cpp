// Parts-list edits that reach into the nest: a part taken out of the part store with every
// placement renumbered, nested copies dropped from the last plate back, a changed part carried
// into its placements on every plate, and a part placed by hand from the list.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/loop/nestcommands.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/platestore.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"
#include "nesting/plates/platesstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "ui/askyes.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

// Keeps the part store (DWG2 and the part table) and the placements on the plates (DWG1 and the
// placement arrays) in step when the parts list changes. Parts, entities and paths are numbered
// without gaps from 1, so taking one block out moves down every number behind it. Only one plate
// is worked on at a time: the code stores it, sets nest.curplate and calls selectplate to reach
// another. The part concerned comes in through shared state: parttoremove, partlistrow or
// eng.curpart.
parttablerecord& parts() { return nest.parttable; }
using nestindex::row;
bool partrow(int p) { return p >= 1 && p <= eng.partcount && parts().valid(p); }
int16_t listchangesplacedrows() {
    const nestplacementarrays& a = core.nestarrays;
    // Holds the count between 0 and the array capacity, so loops over the rows stay in bounds even
    // when nplaced does not.
    return static_cast<int16_t>(std::max(0, std::min(static_cast<int>(a.nplaced), a.partno.capacity())));
}

// Every plate in turn as the working plate; the current one is made current again after.
template <class F> void eachplate(F work) {
    // A single plate is worked on where it stands, with no store or select around it.
    if (nest.nplates <= 1) {
        work();
        return;
    }
    const int16_t kept = nest.curplate;
    // The working plate is stored before the first select, which would otherwise replace changes
    // not yet kept; the store after each call of work does the same for its results.
    storeplate();
    for (int16_t p = 1; p <= nest.nplates; ++p) {
        nest.curplate = p;
        selectplate();
        work();
        storeplate();
    }
    nest.curplate = kept;
    selectplate();
}

// Only numbers behind the removed block move. With after 20 and by 10, 25 becomes 15, while 20 and
// 0 stay as they are.
int16_t shifted(int16_t v, int16_t after, int16_t by) { return v > after ? static_cast<int16_t>(v - by) : v; }

// Paths of the plate drawing owned by placement i, in order.
int16_t pathsofplacement(int16_t i) {
    int16_t n = 0;
    // The sign of the tag is ignored, so paths tagged 3 and -3 both belong to placement 3.
    for (int g = 1; g <= core.DWG1.pathcount && core.DWG1.paths.valid(g); ++g)
        if (std::abs(core.DWG1.paths[g].placementtag) == i) ++n;
    return n;
}

}  // namespace

// Closes the gap in the entities, then in the paths, then in the table rows. The rows go last
// because the first two steps read the old ranges from them. An invalid parttoremove changes
// nothing.
void removestoredpart() {
    const int16_t k = nest.parttoremove;
    if (eng.partcount < 1 || !partrow(k)) return;
    parttablerecord& t = parts();
    bool othernested = false;
    for (int p = 1; p <= eng.partcount; ++p)
        if (p != k && t.nnested[row(p)] != 0) othernested = true;
    bool renest = false;
    // Placements of the removed part would have no part left to refer to, so the nest is cleared
    // once the operator agrees. A refusal returns before anything is changed.
    if (t.nnested[row(k)] != 0) {
        if (!askyes(msg(92, 31, "Part already nested.  You will have to renest. Continue"))) {
            core.cancelflag = 0;
            return;
        }
        renest = true;
    }
    drawingrecord& d = core.DWG2;
    const int16_t first = t.dwgfirst[row(k)], last = t.dwglast[row(k)];
    // A missing or reversed range gives 0, and the entity step is then skipped.
    const int16_t n = first >= 1 && last >= first ? static_cast<int16_t>(last - first + 1) : 0;
    if (n > 0) {
        // Runs upwards so that each entity is read before it is overwritten. With part entities 11
        // to 20 and NLS 35, entities 21 to 35 move to 11 to 25 and NLS becomes 25.
        for (int i = first; i + n <= d.NLS && i + n <= d.entities.capacity(); ++i) {
            entityrecord e = d.entities[i + n];
            e.prev = shifted(e.prev, last, n);
            e.next = shifted(e.next, last, n);
            d.entities[i] = e;
        }
        d.NLS = static_cast<int16_t>(std::max(0, d.NLS - n));
        // Later parts follow their entities down; a 0 in either field is left alone.
        for (int p = k + 1; p <= eng.partcount; ++p) {
            if (t.dwgfirst[row(p)] > 0) t.dwgfirst[row(p)] = static_cast<int16_t>(t.dwgfirst[row(p)] - n);
            if (t.dwglast[row(p)] > 0) t.dwglast[row(p)] = static_cast<int16_t>(t.dwglast[row(p)] - n);
        }
    }
    const int16_t paths = t.npaths[row(k)];
    // Behind the last part there are no paths to move, so the count is cut back to the previous
    // part's end: first path 5 with 3 paths leaves 7.
    if (k == eng.partcount) {
        d.pathcount = eng.partcount == 1 ? int16_t{0} : static_cast<int16_t>(t.firstpath[row(k - 1)] + t.npaths[row(k - 1)] - 1);
        if (d.pathcount < 0) d.pathcount = 0;
    } else if (paths > 0) {
        const int lastpart = eng.partcount;
        // The end is taken from the last part's row. If the removed part held paths 4 to 6 and the
        // end is 12, paths 7 to 12 move to 4 to 9 and pathcount becomes 9.
        const int end = t.firstpath[row(lastpart)] + t.npaths[row(lastpart)] - 1;
        for (int g = t.firstpath[row(k)]; g + paths <= end && g + paths <= d.paths.capacity(); ++g) d.paths[g] = d.paths[g + paths];
        d.pathcount = static_cast<int16_t>(std::max(0, end - paths));
        for (int p = k + 1; p <= eng.partcount; ++p) t.firstpath[row(p)] = static_cast<int16_t>(t.firstpath[row(p)] - paths);
    }
    // Each row takes the one after it, in ascending order, so no row is lost before it is copied.
    // The last row is then a duplicate, which the reduced count leaves out.
    for (int p = k; p < eng.partcount; ++p) copypartrow(static_cast<int16_t>(p + 1), static_cast<int16_t>(p));
    keepstoredparts(static_cast<int16_t>(eng.partcount - 1));
    // The selection now rests on the part that moved up. After removing the last part it is one
    // past the list, which addpartfromlist corrects.
    nest.partlistrow = k;
    if (renest) {
        clearallnests();
        newplate();
        redrawnest();
    } else if (othernested) {
        // In this branch the removed part has no placements, so only higher numbers need changing:
        // with k = 3, part 5 becomes 4.
        eachplate([k] {
            nestplacementarrays& a = core.nestarrays;
            for (int16_t i = 1; i <= listchangesplacedrows(); ++i)
                if (a.partno[i] > k) a.partno[i] = static_cast<int16_t>(a.partno[i] - 1);
        });
    }
    if (eng.partcount == 0) {
        d.NLS = 0;
        d.pathcount = 0;
        clearplot();
        redrawnest();
    }
    core.answerflag = 0;
    core.cancelflag = 0;
}

void removenestedcopies(int16_t n) {
    const int p = nest.partlistrow;
    if (!partrow(p) || n < 1) return;
    // No more copies are taken out than the list requires of the part.
    n = std::min(n, parts().nreq[row(p)]);
    highlightpart();
    redrawsequencelabels();
    const int16_t c = nest.nplates;
    storeplate();
    nest.curplate = c;
    int16_t removed = 0;
    for (int16_t plate = c; plate >= 1 && removed < n; --plate) {
        nest.curplate = plate;
        if (nest.nplates > 1) selectplate();
        // Counting down keeps the rows still to be visited in place when one is deleted. The count
        // is read again for each row because a deletion shortens it.
        for (int16_t i = listchangesplacedrows(); i >= 1 && removed < n; --i) {
            if (i > listchangesplacedrows() || core.nestarrays.partno[i] != p) continue;
            nest.curnest.curpart = i;
            deletenestedpart(1);
            ++removed;
        }
        // Stored before the loop selects the next lower plate, so the deletions are kept.
        storeplate();
    }
    nest.curnest.curpart = 1;
    nest.curplate = c;
    getnestedpart();
    selectplate();
    if (c == nest.nplates) highlightpart();
    calctrimline();
    trimplate();
    if (pth.axecount > 0) addaxetonc();
    if (nest.bridgelist.count > 0) makebridges();
    if (nestloop.hidesequencemarks == 0) showpathsequence();
    shownestinfo();
    redrawsequencelabels();
    // Removed copies may have left room, so the plate no longer counts as full.
    nestloop.platefull = 0;
    drawplate();
    highlightpart();
}

void updatepartallplates() {
    if (nest.nplates < 1 || nest.curplate < 1) return;
    // Remembers the current placement, as the update works through others; 0 means the plate is
    // empty and nothing is loaded again at the end.
    const int16_t a = core.nestarrays.nplaced > 0 ? nest.curnest.curpart : int16_t{0};
    updatepartonplate();
    storeplate();
    if (nest.nplates > 1) {
        const int16_t kept = nest.curplate;
        for (int16_t plate = 1; plate <= nest.nplates; ++plate) {
            // The starting plate was already updated and stored above.
            if (plate == kept) continue;
            nest.curplate = plate;
            selectplate();
            updatepartonplate();
            storeplate();
        }
        nest.curplate = kept;
        selectplate();
    }
    if (a != 0) {
        nest.curnest.curpart = a;
        getnestedpart();
        plotnestedpart();
        changepartlimits();
    }
}

// Writes the changed part into its placements in place while entity and path counts still match;
// otherwise, or when rebuildonupdate is set, the whole plate is rebuilt.
void updatepartonplate() {
    const int16_t p = nest.partlistrow;
    if (!partrow(p)) return;
    if (nestloop.rebuildonupdate != 0) {
        rebuildplate();
        return;
    }
    parttablerecord& t = parts();
    nestplacementarrays& a = core.nestarrays;
    drawingrecord& d = core.DWG1;
    const drawingrecord& s = core.DWG2;
    const int16_t partfirst = t.dwgfirst[row(p)], partlast = t.dwglast[row(p)];
    const int16_t partentities = static_cast<int16_t>(partlast - partfirst + 1), partpaths = t.npaths[row(p)];
    // A part that gained or lost entities or paths no longer fits its placements' ranges.
    for (int16_t i = 1; i <= listchangesplacedrows(); ++i) {
        if (a.partno[i] != p) continue;
        // All placements are checked before the first one is written, so a mismatch never leaves
        // the plate half updated.
        if (a.lastent[i] - a.firstent[i] + 1 != partentities || pathsofplacement(i) != partpaths) {
            rebuildplate();
            return;
        }
    }
    const int16_t kept = nest.curnest.curpart;
    for (int16_t i = 1; i <= listchangesplacedrows(); ++i) {
        if (a.partno[i] != p) continue;
        nest.curnest.curpart = i;
        // The placement's own stored data becomes the trial, so the changed shape is plotted where
        // the old one lay.
        setcurrenttrial(placementtrial(i));
        plotnestedpart();
        changepartlimits();
        setpartentities(0);
        // The lowest path number among the placement's entities is its base, with 0 ignored. Paths
        // 7, 8 and 9 give base 7, and the part's path 2 then becomes 2 + 7 - 1 = 8.
        int16_t base = 0;
        for (int e = a.firstent[i]; e <= a.lastent[i] && e <= d.NLS; ++e) {
            const int16_t g = static_cast<int16_t>(std::abs(d.entities[e].path));
            if (g != 0 && (base == 0 || g < base)) base = g;
        }
        if (base == 0) base = d.pathcount;
        for (int j = 0; j < partentities; ++j) {
            const int se = partfirst + j, de = a.firstent[i] + j;
            if (se > s.NLS || de > d.NLS) break;
            const int16_t o = s.entities[se].path;
            if (o > 0) d.entities[de].path = static_cast<int16_t>(o + base - 1);
        }
        // Turns entity numbers counted within the part into plate numbers: a placement starting at
        // 41 has shift 40, so 3 becomes 43. A 0 stays 0 and does not turn into a real entity.
        const int16_t shift = static_cast<int16_t>(a.firstent[i] - 1);
        auto moved = [shift](int16_t v) { return v != 0 ? static_cast<int16_t>(v + shift) : int16_t{0}; };
        for (int j = 1; j <= partpaths; ++j) {
            const int f = j + base - 1, src = t.firstpath[row(p)] + j - 1;
            if (!d.paths.valid(f) || !s.paths.valid(src)) break;
            // The tag ties the path to its placement and is not the part store's to give, so it is
            // saved before the record is replaced.
            const int16_t tag = d.paths[f].placementtag;
            pathrecord r = s.paths[src];
            r.placementtag = tag;
            // Mirroring makes a contour run the other way round, so its direction and kerf side
            // change sign together.
            if (a.flip[i] == 1 || a.flip[i] == 2) {
                r.pathdirection = static_cast<int16_t>(-r.pathdirection);
                r.kerfside = static_cast<int16_t>(-r.kerfside);
            }
            r.firstentity = moved(r.firstentity);
            r.lastentity = moved(r.lastentity);
            r.entrylead.leadentity = moved(r.entrylead.leadentity);
            r.exitlead.leadentity = moved(r.exitlead.leadentity);
            // Lead lengths are measured on the plate's entities, so this has to follow the
            // renumbering above. A lead without a valid entity keeps its copied values.
            for (leadblock* l : {&r.entrylead, &r.exitlead}) {
                const int e = l->leadentity;
                if (e < 1 || e > d.NLS) continue;
                const entityrecord& le = d.entities[e];
                l->leadlength = distanceof(le.x1, le.y1, le.x2, le.y2);
                l->leadangle = 0;
            }
            d.paths[f] = r;
        }
    }
    nest.curnest.curpart = kept;
}

void addpartfromlist() {
    if (eng.partcount < 1) {
        // With an empty list cancelflag stays set for the caller, whereas the normal end clears it
        // even after a cancelled choice.
        core.qntext = msg(92, 64, "No parts in spread sheet");
        core.cancelflag = 1;
        return;
    }
    if (nest.partlistrow > eng.partcount) nest.partlistrow = eng.partcount;
    setalldata();
    highlightpart();
    platesroom.partslistshown = 1;
    setalldata();
    getonepart();
    platesroom.partslistshown = 0;
    ui().pumpevents();
    if (core.cancelflag == 0) {
        // Has to come before placelistpart, which takes its part from eng.curpart.
        workon(nest.partlistrow);
        placelistpart();
    }
    qn(2);
    highlightpart();
    core.cancelflag = 0;
}

void placelistpart() {
    const int p = eng.curpart;
    if (!partrow(p)) return;
    // Stock length and torch spacing take precedence over the plate size when they exceed the
    // tolerance.
    const float length = nest.curnest.stocklength > core.tolerance ? nest.curnest.stocklength : nest.curnest.platelength;
    const float width = nest.curnest.torchspacing > core.tolerance ? nest.curnest.torchspacing : nest.curnest.platewidth;
    // The part starts near the far corner, 1.1 spacings in from both edges. With length 3000, a
    // part 400 long and spacing 10, x is 3000 - 200 - 11 = 2789.
    settrial({static_cast<int16_t>(p), length - parts().extlength[row(p)] / 2 - 1.1f * nest.partspacing,
              width - parts().extwidth[row(p)] / 2 - 1.1f * nest.partspacing, 0, 0});
    addkb();
    // The added placement is the last one, so the count taken after addkb is its number.
    nest.curnest.curpart = placedcount();
    getnestedpart();
}

}  // namespace cnc
