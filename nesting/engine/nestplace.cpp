// Placing a part: a placement in the nest lists of the working plate plus the part's entities
// copied from the part store and moved to the placement. A placement is entered whole or not
// at all, so every placement owns exactly its part's entities.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/placementgrid.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

nestplacementarrays& lists() { return core.nestarrays; }

constexpr const char* rectplatelayer = "PLATE";

// The lists are sized on first use, and again when maxnested has outgrown them. maxnested is read
// only after that, so a value changed by sizenestarrays is the one returned.
int16_t capacity() {
    if (core.maxnested == 0 || lists().partno.capacity() < core.maxnested) sizenestarrays();
    return core.maxnested;
}

using nestindex::row;

// Part p's entity range in DWG2; false for a part with no entities.
bool partrange(int p, int& first, int& last) {
    const parttablerecord& t = model().parttable;
    if (!t.valid(p)) return false;
    // Entity numbers count from 1 and both ends belong to the range, so a part with dwgfirst 0
    // fails the test below. The check against NLS also rejects a range that runs past the entities
    // now in the store.
    first = t.dwgfirst[row(p)];
    last = t.dwglast[row(p)];
    return first >= 1 && last >= first && last <= core.DWG2.NLS;
}

// A torch count of 0 is stored back as 1, not just returned as 1. enterpart calls this for that
// effect alone, because it later adds ntorches itself to the part's nested count.
int16_t nestplacetorches() {
    if (model().curnest.ntorches == 0) model().curnest.ntorches = 1;
    return model().curnest.ntorches;
}

// A 16-bit plate count changed by n copies, held inside the 16-bit range instead of wrapping.
int16_t addcount(int16_t count, double n, float percopy) {
    // The sum is rounded before it is clamped: 10 with one copy of 3 gives 13, while 32760 with
    // one copy of 20 gives 32780 and is held at 32767. Negative n takes copies out.
    const double v = roundhalfeven(n * percopy + count);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

int16_t placedcount() { return lists().nplaced; }

// Changes to the count go through here so that the hooks and the placement grid hear of them.
// Writing nplaced directly would leave both with the old number.
void setplacedcount(int16_t n) {
    lists().nplaced = n;
    enghooks().placedcount(n);
    gridcount(n);
}

// Writes the four plate edges into entity slots 1 to 4 by running NLS up from 0, whatever the
// drawing already holds there. The edges go (0,0), (l,0), (l,w), (0,w) and back to the start.
void makerectplate() {
    drawingrecord& d = core.DWG1;
    const int16_t kept = d.NLS;
    d.NLS = 0;
    const float l = model().curnest.platelength, w = model().curnest.platewidth;
    const float x[] = {0, l, l, 0}, y[] = {0, 0, w, w};
    for (int k = 0; k < 4 && k < d.entities.capacity(); ++k) {
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x[k], e.y1 = y[k], e.x2 = x[(k + 1) % 4], e.y2 = y[(k + 1) % 4];
        e.layer = rectplatelayer;
        // The links form an open chain: edge 1 has prev 0 and next 2, edge 4 has prev 3 and next
        // 0.
        e.prev = static_cast<int16_t>(k);
        e.next = static_cast<int16_t>(k < 3 ? k + 2 : 0);
    }
    model().platelastentity = d.NLS;
    // Entities after the plate outline stay in the drawing: with 50 before the call NLS returns to
    // 50, and with none it stays at 4.
    if (kept != 0) d.NLS = std::max(kept, d.NLS);
    eng.platedirection = 1;
    resetplateextents();
}

void resetplateextents() {
    eng.platebox = {0, 0, model().curnest.platelength, model().curnest.platewidth};
    core.extents[0] = 0, core.extents[1] = 0, core.extents[2] = model().curnest.platelength, core.extents[3] = model().curnest.platewidth;
}

// Starts an empty nest on a rectangular plate. NLS is zeroed before makerectplate, which would
// otherwise keep the old entity count and leave former placements in the drawing.
void loadrectangleplate() {
    core.statusflag = 0;
    setplacedcount(0);
    model().curnest.curpart = 0;
    core.DWG1.NLS = 0;
    makerectplate();
    resetplateextents();
    core.DWG1.pathcount = 0;
    model().platelastentity = core.DWG1.NLS;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        // calctempgeom works on core.tempentity, so each edge is copied there, completed and
        // copied back.
        core.tempentity = core.DWG1.entities[i];
        calctempgeom();
        core.tempentity.outline = 1;
        core.DWG1.entities[i] = core.tempentity;
    }
    core.statusflag = 0;
}

// Places the current part at the trial placement and updates the nest totals. statusflag 1 on
// return means the position was not legal or the part did not fit; notest 1 skips the legality
// test but not the capacity test in enterpart.
void placepart(int16_t notest) {
    core.statusflag = 0;
    setpartangle();
    if (notest != 1) {
        if (!legalposition()) {
            core.statusflag = 1;
            return;
        }
    }
    enghooks().keeppicture() = true;
    eng.n1 = eng.curpart;
    eng.plotoverride = 1;
    eng.overridepen = 15;
    enghooks().drawplacement();
    enterpart();
    // A refused part leaves here before anything is totalled, so the sums cover entered placements
    // only.
    if (core.statusflag != 0) return;
    const int16_t k = placedcount();
    model().curnest.curpart = k;
    lists().seqno[k] = k;
    enghooks().labelplacement();
    if (eng.diagnosticstate == 4 || eng.diagnosticstate == 5) {
        enghooks().gio(18);
        enghooks().redrawnest();
        if (core.statusflag != 0) return;
    }
    // setpartentities leaves n1 at the part recorded in the slot, which in a locked slot can
    // differ from the current part. addparttotals(1) reads n1, so it is set again first.
    eng.n1 = eng.curpart;
    addparttotals(1);
    if (model().trimsettings.trimtype != 0) enghooks().partbox();
    if (eng.holemode == 1) eng.holereference = {eng.trialextents[0], eng.trialextents[1]};
    countnestedparts();
    // Also keeps the percentage below from dividing by zero.
    if (eng.requiredtotal == 0) return;
    if (eng.nestedtotal > eng.requiredtotal) {
        totalnestedparts();
        // Exceeding the required total is not reported at once. With partstotal 5 and
        // requiredtotal 40, a nested total of 45 passes quietly and 46 brings the message.
        if (eng.nestedtotal > eng.partstotal + eng.requiredtotal) {
            core.qntext = enghooks().text(71, 92, "ERROR. Total Nested") + strsingle(eng.nestedtotal) + " >" + strsingle(eng.requiredtotal);
            enghooks().qn(7);
        }
    } else if (eng.progressbars != 0) {
        const double percent = roundhalfeven(100.0 * eng.nestedtotal / eng.requiredtotal);
        if (percent >= 0 && percent <= 100) enghooks().progress(static_cast<int>(percent));
    }
}

// Takes the next slot, records part and position in it, then appends the entities. Room is checked
// before any list is changed, so a refusal only sets statusflag and clears tempplacement.
void enterpart() {
    nestplacetorches();
    if (eng.n1 == 0) enghooks().messagebox(enghooks().text(13, 114, " n1 is zero in enterpart"));
    const int16_t cap = capacity();
    const int p = eng.curpart;
    int first = 0, last = 0;
    const bool hasentities = partrange(p, first, last);
    const int n = hasentities ? last - first + 1 : 0;
    // The placement is refused whole when its slot or its entities do not fit: a placement
    // holding part of its outline would let later parts overlap the rest.
    const bool full = placedcount() >= cap;
    // With 30 entities in the drawing, a part of 12 and a capacity of 40, 42 exceeds 40 and the
    // part is refused. A part without entities needs only a free slot.
    const bool noroom = !full && n > 0 && core.DWG1.NLS + n > core.DWG1.entities.capacity();
    if (full || noroom) {
        if (full) {
            core.qntext = enghooks().text(98, 33, "Max ") + strsingle(cap) + enghooks().text(22, 121, " Parts");
            enghooks().qn(7);
        } else {
            core.qntext = strsingle(core.DWG1.NLS) + enghooks().text(2, 110, " reached maximum");
            enghooks().qn(5);
        }
        core.statusflag = 1;
        eng.tempplacement = 0;
        return;
    }
    eng.plotoverride = 0;
    enghooks().drawplacement();
    const int16_t k = static_cast<int16_t>(placedcount() + 1);
    // The count is raised before the entities are copied, because setpartentities takes its slot
    // from placedcount() and addnestentity stamps that number on every entity.
    setplacedcount(k);
    model().curnest.curpart = k;
    nestplacementarrays& a = lists();
    // A frozen slot keeps its recorded part, position and box, and the part's nested count is not
    // raised. Otherwise one placement counts once per torch, so 3 torches add 3.
    if (a.frozen[k] == 0) {
        setplatepartcount();
        changepartlimits();
        a.partno[k] = static_cast<int16_t>(p);
        if (model().parttable.valid(p)) model().parttable.nnested[row(p)] = static_cast<int16_t>(model().parttable.nnested[row(p)] + model().curnest.ntorches);
    }
    setpartentities(1);
    gridentered(k);
    if (eng.pathingmode == 1) addpartpaths();
    // Cleared last because addpartpaths reads it and adds no paths while it is nonzero.
    eng.tempplacement = 0;
}

// With append nonzero the part's entities are added at the end of the drawing as the newest
// placement. With 0 the entities of the current placement are rewritten where they stand, which
// relies on the slot still holding the part it was entered with.
void setpartentities(int16_t append) {
    setpartangle();
    nestplacementarrays& a = lists();
    const int k = append ? placedcount() : model().curnest.curpart;
    if (k < 1 || k > placedcount()) return;
    // A locked slot keeps its recorded part.
    const int p = a.partno[k] != 0 ? a.partno[k] : eng.curpart;
    if (append) {
        a.firstent[k] = static_cast<int16_t>(core.DWG1.NLS + 1);
    } else {
        eng.entityindex = a.firstent[k];
        eng.entityoffset = static_cast<int16_t>(eng.entityindex - 1);
    }
    int first = 0, last = 0;
    if (!partrange(p, first, last)) {
        // firstent is already NLS + 1, so this makes the range empty: loops over it do nothing,
        // and unplacelastpart can still take NLS from lastent.
        if (append) a.lastent[k] = core.DWG1.NLS;
        return;
    }
    const int16_t n = static_cast<int16_t>(last - first + 1);
    // enterpart measured the current part, but a locked slot may record another one, so the room
    // is checked again for the part actually copied.
    if (append && core.DWG1.NLS + n > core.DWG1.entities.capacity()) {
        core.qntext = strsingle(core.DWG1.NLS) + enghooks().text(2, 110, " reached maximum");
        enghooks().qn(5);
        core.statusflag = 1;
        a.lastent[k] = core.DWG1.NLS;
        return;
    }
    // Links of the part run from its first store entity; in the plate they run from base.
    const int16_t base = static_cast<int16_t>(core.DWG1.NLS - (first - 1));
    eng.n1 = static_cast<int16_t>(p);
    for (int i = first; i <= last; ++i) {
        // The work is done on a copy, so the store entity keeps its unplaced coordinates.
        // calctempgeom follows the move because the derived values must belong to the moved
        // entity.
        core.tempentity = core.DWG2.entities[i];
        transformentity();
        calctempgeom();
        entityrecord& e = core.tempentity;
        if (append) {
            // Store links are absolute entity numbers. With first 101 and 40 entities in the
            // plate, base is -60, so a link to 102 becomes 42, the slot where 102 lands. 0 means
            // no link and must stay 0.
            if (e.prev != 0) e.prev = static_cast<int16_t>(e.prev + base);
            if (e.next != 0) e.next = static_cast<int16_t>(e.next + base);
            addnestentity();
            if (core.statusflag != 0) break;
        } else {
            // The same shift as base, counted from the placement's own first entity instead of the
            // end of the drawing. updatenestentity does not copy links, so they are written here.
            const int16_t shift = static_cast<int16_t>(eng.entityoffset - (first - 1));
            updatenestentity();
            if (core.DWG1.entities.valid(eng.entityindex)) {
                entityrecord& d = core.DWG1.entities[eng.entityindex];
                d.prev = e.prev != 0 ? static_cast<int16_t>(e.prev + shift) : 0;
                d.next = e.next != 0 ? static_cast<int16_t>(e.next + shift) : 0;
            }
            enghooks().entitymoved(eng.entityindex);
            ++eng.entityindex;
        }
    }
    if (append) a.lastent[k] = core.DWG1.NLS;
    else gridmoved(static_cast<int16_t>(k));
}

void addnestentity() {
    newentity();
    if (core.statusflag != 0) return;
    entityrecord& d = core.DWG1.entities[core.DWG1.NLS];
    d = core.tempentity;
    // Set after the copy, which overwrites the whole record.
    d.placement = placedcount();
}

// Copies only the geometry, kind and kerf code. Layer, placement and path number stay as they are,
// so the path numbers that addpartpaths shifted survive a move.
void updatenestentity() {
    const int i = eng.entityindex;
    if (i < 1 || i > core.DWG1.NLS) return;
    entityrecord& d = core.DWG1.entities[i];
    const entityrecord& e = core.tempentity;
    d.x1 = e.x1, d.y1 = e.y1, d.x2 = e.x2, d.y2 = e.y2, d.xc = e.xc, d.yc = e.yc;
    d.kind = e.kind;
    d.kerfcode = e.kerfcode;
    d.geomvalid = e.geomvalid, d.closedarc = e.closedarc;
    d.dircos = e.dircos, d.dirsin = e.dirsin, d.intercept = e.intercept, d.entlength = e.entlength, d.entradius = e.entradius;
}

// Appends copies of the part's paths to the plate and renumbers them to match. It needs firstent
// and lastent, so it runs after setpartentities.
void addpartpaths() {
    const int k = placedcount();
    nestplacementarrays& a = lists();
    if (k < 1 || eng.tempplacement != 0 || eng.setarraydist == 2) return;
    const int p = a.partno[k];
    if (p == 0 || !model().parttable.valid(p)) return;
    const int16_t paths = model().parttable.npaths[row(p)], firstpath = model().parttable.firstpath[row(p)];
    drawingrecord& d = core.DWG1;
    // The paths go in all together or not at all, and this is settled before any entity's path
    // number is changed.
    if (paths > 0 && d.pathcount + paths > d.paths.capacity()) return;
    const int16_t shiftpath = d.pathcount;
    // The sign of a path number is kept and only its size grows: with 10 paths in the plate, 2
    // becomes 12 and -2 becomes -12. 0 stays without a path.
    for (int i = a.firstent[k]; i >= 1 && i <= a.lastent[k]; ++i) {
        entityrecord& e = d.entities[i];
        if (e.path > 0) e.path = static_cast<int16_t>(e.path + shiftpath);
        else if (e.path < 0) e.path = static_cast<int16_t>(e.path - shiftpath);
    }
    // Entity numbers in a stored path count from 1 within the part, unlike the absolute links
    // between store entities. With firstent 41 the shift is 40, so entity 3 becomes 43.
    const int16_t shift = static_cast<int16_t>(a.firstent[k] - 1);
    auto moved = [shift](int16_t v) { return v != 0 ? static_cast<int16_t>(v + shift) : int16_t{0}; };
    for (int j = 0; j < paths; ++j) {
        const int src = firstpath + j;
        if (!core.DWG2.paths.valid(src)) break;
        pathrecord r = core.DWG2.paths[src];
        r.entrylead.profileentity = moved(r.entrylead.profileentity);
        r.entrylead.leadentity = moved(r.entrylead.leadentity);
        r.exitlead.leadentity = moved(r.exitlead.leadentity);
        if (r.exitlead.leadentity != 0) r.exitlead.profileentity = moved(r.exitlead.profileentity);
        r.firstentity = moved(r.firstentity);
        r.lastentity = moved(r.lastentity);
        r.startentity = moved(r.startentity);
        const bool inner = r.pathkind == 1 || r.pathkind == 3 || r.pathkind == 4;
        // The size of the tag is the placement number and its sign tells the kinds apart: in
        // placement 7, path kinds 1, 3 and 4 get -7 and the others 7.
        r.placementtag = static_cast<int16_t>(inner ? -k : k);
        if (a.flip[k] == 1 || a.flip[k] == 2) {
            r.kerfside = static_cast<int16_t>(-r.kerfside);
            r.pathdirection = static_cast<int16_t>(-r.pathdirection);
        }
        d.paths[++d.pathcount] = r;
    }
}

// Writes the count as it stands, so callers change placedcount() first.
void setplatepartcount() {
    const int r = model().curnest.listrows;
    if (model().platesource != 0 && r >= 1 && r < static_cast<int>(model().platelist.size())) model().platelist[row(r)].rowparts = placedcount();
}

void addparttotals(int16_t copies) { addparttotals(copies, eng.n1); }

// Negative copies take a part out of the totals. The placement must be entered before its totals
// are added, since a placed count of 0 clears all the sums at the end.
void addparttotals(int16_t copies, int16_t p) {
    const parttablerecord& t = model().parttable;
    nestrecord& c = model().curnest;
    if (t.valid(p)) {
        c.partsarea += copies * t.netarea[row(p)];
        c.cutlength += copies * t.cutlen[row(p)];
        c.marklength += copies * t.marklen[row(p)];
        c.npierces = addcount(c.npierces, copies, t.npierce[row(p)]);
        c.ndrills = addcount(c.ndrills, copies, t.ndrillpts[row(p)]);
        c.ntexts = addcount(c.ntexts, copies, t.ntext[row(p)]);
    }
    if (placedcount() == 0) clearnestlists();
}

void clearnestlists() {
    nestrecord& c = model().curnest;
    c.partsarea = c.utilization = c.rapid = c.cutlength = c.marklength = 0;
    c.npierces = c.nedgestarts = c.ndrills = c.ntexts = 0;
    c.ngroups = 0;
    // One row more than the index of the highest placement number, so that number has an entry
    // too.
    const std::size_t rows = row(capacity()) + 1;
    c.grouplast.assign(rows, 0);
    c.torchrole.assign(rows, 0);
    c.torchgroupspacing.assign(rows, 0);
    c.axecuts.count = 0;
    enghooks().clearaxes();
    enghooks().clearbridges();
}

// Undoes the newest placement only, since its entities are the last in the drawing and can be
// dropped by lowering NLS. The area, length and pierce sums belong to addparttotals and are not
// changed here.
void unplacelastpart() {
    const int16_t k = placedcount();
    if (k == 0) return;
    gridremovelast(k);
    setplacedcount(static_cast<int16_t>(k - 1));
    setplatepartcount();
    // If placements 1 and 2 end at entities 28 and 40, removing 2 sets NLS to 28. Removing 1 after
    // that goes back to the last plate entity.
    core.DWG1.NLS = k - 1 >= 1 ? lists().lastent[k - 1] : model().platelastentity;
    // The nested count is taken off the current part, so eng.curpart must still be the part of the
    // removed placement.
    const int p = eng.curpart;
    if (model().parttable.valid(p) && model().parttable.nnested[row(p)] > 0)
        model().parttable.nnested[row(p)] = static_cast<int16_t>(model().parttable.nnested[row(p)] - nestplacetorches());
    if (eng.diagnosticstate == 6) enghooks().messagebox("<debug> just removed part #" + strsingle(k));
}

// Copies the trial position, box, angle and flip into the slot of the current placement, so
// curnest.curpart must be set first, as enterpart does. Slot 0 is passed over silently; another
// number outside the placed range brings a message and changes nothing.
void changepartlimits() {
    const int k = model().curnest.curpart;
    if (k == 0) return;
    if (k < 1 || k > placedcount()) {
        enghooks().messagebox(enghooks().text(92, 34, "error in changepartlimits kcnest=") + strsingle(static_cast<float>(k)));
        return;
    }
    nestplacementarrays& a = core.nestarrays;
    a.placex[k] = eng.xcd;
    a.placey[k] = eng.ycd;
    a.xmin[k] = eng.trialextents[0];
    a.ymin[k] = eng.trialextents[1];
    a.xmax[k] = eng.trialextents[2];
    a.ymax[k] = eng.trialextents[3];
    a.angle[k] = eng.anglenest;
    a.flip[k] = eng.trialflip;
    gridmoved(static_cast<int16_t>(k));
}

}  // namespace cnc
