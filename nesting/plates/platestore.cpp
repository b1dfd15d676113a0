/*
 * Moves whole plates between the working state and the per-plate store. The working plate is
 * spread over curnest, the placement arrays, the nest names, the axe and bridge lists and the
 * drawing DWG1; storeplate gathers these into the slot of curplate, and restoreplateslot spreads
 * them out again. selectplate wraps the restoring in checks, messages and a redraw. The rebuild
 * routines copy the placements, load the plate outline afresh and enter the parts again. There is
 * one working state, so changes to a plate last only if storeplate runs before another plate is
 * selected.
 */
#include "nesting/engine/enginesettings.h"
#include "nesting/plates/platestore.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/graphicsstate.h"
#include "graphics/joblabel.h"
#include "graphics/plotarea.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/plates/nestedit.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/engine/placementgrid.h"
#include "nesting/engine/trial.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathchains.h"
#include "paths/pathsstate.h"
#include "paths/pipelinegeometry.h"
#include "nesting/shell/workflowmenus.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// A plate number counts from 1 and needs a row in both nestarray and platedrawings; storeplate and
// restoreplateslot do nothing without them.
bool platevalid(int k) { return k >= 1 && k <= nest.maxplates && row(k) < nest.nestarray.size() && row(k) < nest.platedrawings.size(); }

// Axe and bridge rows share one stored form, axelinerow, filled by position here, so a change in
// the order of its fields must be followed in both toaxeline overloads.
axelinerow toaxeline(const axerow& r) { return {r.entitya, r.positiona, r.marka, r.entityb, r.positionb, r.markb, r.x1, r.y1, r.x2, r.y2}; }
axerow toaxerow(const axelinerow& l) {
    axerow r;
    r.entitya = l.ent1, r.positiona = l.dist1, r.marka = l.back1;
    r.entityb = l.ent2, r.positionb = l.dist2, r.markb = l.back2;
    r.x1 = l.x1, r.y1 = l.y1, r.x2 = l.x2, r.y2 = l.y2;
    return r;
}
axelinerow toaxeline(const bridgerow& r) { return {r.entity1, r.along1, r.fromend1, r.entity2, r.along2, r.fromend2, r.x1, r.y1, r.x2, r.y2}; }
bridgerow tobridgerow(const axelinerow& l) {
    bridgerow r;
    r.entity1 = l.ent1, r.along1 = l.dist1, r.fromend1 = l.back1;
    r.entity2 = l.ent2, r.along2 = l.dist2, r.fromend2 = l.back2;
    r.x1 = l.x1, r.y1 = l.y1, r.x2 = l.x2, r.y2 = l.y2;
    return r;
}

float platestoreentitylength(int n) { return entityinuse(n) ? static_cast<float>(pipe::lengthof(core.DWG1.entities[n])) : 0; }

// An end measured from the entity's far end is measured from its start again.
void axeendsfromstart() {
    for (int k = 1; k <= pth.axecount && k <= axecapacity; ++k) {
        axerow& r = pth.axelist[k];
        // On an entity 100 long, a marked position of 30 becomes 70 and the mark is cleared, so a
        // second run changes nothing.
        if (r.marka != 0) r.positiona = platestoreentitylength(r.entitya) - r.positiona, r.marka = 0;
        if (r.markb != 0) r.positionb = platestoreentitylength(r.entityb) - r.positionb, r.markb = 0;
    }
}

}  // namespace

void keepaxeandbridgerows(nestrecord& slot) {
    const int axes = std::clamp<int>(pth.axecount, 0, axecapacity);
    slot.axecuts.count = static_cast<int16_t>(axes);
    slot.axecuts.rows.assign(row(axes) + 1, axelinerow{});
    for (int k = 1; k <= axes; ++k) slot.axecuts.rows[row(k)] = toaxeline(pth.axelist[k]);
    const int bridges = std::clamp<int>(nest.bridgelist.count, 0, static_cast<int>(nest.bridgelist.rows.size()) - 1);
    slot.bridges.count = static_cast<int16_t>(bridges);
    slot.bridges.rows.assign(row(bridges) + 1, axelinerow{});
    for (int k = 1; k <= bridges; ++k) slot.bridges.rows[row(k)] = toaxeline(nest.bridgelist.rows[row(k)]);
}

void restoreaxeandbridgerows(const nestrecord& slot) {
    const int axes = std::clamp<int>(slot.axecuts.count, 0, std::min<int>(axecapacity, static_cast<int>(slot.axecuts.rows.size()) - 1));
    pth.axecount = static_cast<int16_t>(axes);
    for (int k = 1; k <= axes; ++k) pth.axelist[k] = toaxerow(slot.axecuts.rows[row(k)]);
    const int bridges = std::clamp<int>(slot.bridges.count, 0,
                                        std::min<int>(static_cast<int>(nest.bridgelist.rows.size()), static_cast<int>(slot.bridges.rows.size())) - 1);
    // The working table is not resized here, so the count is held to what both tables can take;
    // working rows past it stay but no longer count.
    nest.bridgelist.count = static_cast<int16_t>(bridges);
    for (int k = 1; k <= bridges; ++k) nest.bridgelist.rows[row(k)] = tobridgerow(slot.bridges.rows[row(k)]);
}

namespace {

// The working plate's lists that live outside curnest, kept with only their rows in use.
void keepworkinglists(nestrecord& slot) {
    keepaxeandbridgerows(slot);
    // Cuts a table to its used rows plus the unused row 0 and never makes it longer: 4 trim points
    // leave 5 entries. shrink_to_fit then asks for the spare memory back.
    const auto trimto = [](auto& v, int used) {
        v.resize(std::min(v.size(), row(std::max(used, 0)) + 1));
        v.shrink_to_fit();
    };
    trimto(slot.trimx, slot.ntrim), trimto(slot.trimy, slot.ntrim);
    trimto(slot.bompart, slot.nbom), trimto(slot.bomcount, slot.nbom);
    trimto(slot.grouplast, slot.ngroups);
    // The torch tables go by the placement count of the slot, so slot.placed has to be filled
    // before this runs, as storeplate does.
    trimto(slot.torchrole, slot.placed.nplaced), trimto(slot.torchgroupspacing, slot.placed.nplaced);
}

void restoreworkinglists(const nestrecord& slot) {
    restoreaxeandbridgerows(slot);
    nestrecord& c = nest.curnest;
    // Stored tables were cut to their used rows, while the working ones need room for new rows, so
    // each gets its full length back, the added entries being 0.
    c.trimx.resize(row(trimcapacity) + 1, 0), c.trimy.resize(row(trimcapacity) + 1, 0);
    const std::size_t rows = row(std::max<int>(core.maxnested, 0)) + 1;
    for (std::vector<int16_t>* v : {&c.bompart, &c.bomcount, &c.grouplast, &c.torchrole})
        if (v->size() < rows) v->resize(rows, 0);
    if (c.torchgroupspacing.size() < rows) c.torchgroupspacing.resize(rows, 0);
    if (nest.curnest.ntrim > trimcapacity) nest.curnest.ntrim = trimcapacity;
}

}  // namespace

void storeplate() {
    const int k = nest.curplate;
    if (!platevalid(k)) return;
    nestplacementarrays& a = core.nestarrays;
    if (nest.curnest.curpart == 0) nest.curnest.curpart = a.nplaced;
    nestrecord& slot = nest.nestarray[row(k)];
    // The whole record is copied first; the outline count, placements, names and lists set below
    // would otherwise be overwritten by the copy.
    slot = nest.curnest;
    // A plate's outline is its own: the layout writer and a later select need it per plate.
    slot.noutline = nest.irregular != 0 ? eng.plateoutlinecount : int16_t{0};
    // Copies of tables trimmed to their rows in use keep only those rows.
    shrinknestarrays();
    slot.placed = a;
    slot.jobtexts = nest.nestnames;
    // The working arrays were shrunk only for the copy and go back to full size here; the pair
    // shrinktables and redimtables does the same around the drawing.
    sizenestarrays();
    keepworkinglists(slot);
    shrinktables();
    nest.platedrawings[row(k)] = core.DWG1;
    redimtables();
}

bool restoreplateslot(int k) {
    if (!platevalid(k)) return false;
    // Works on a copy, so that its parts can be moved out while the stored slot stays complete and
    // can be restored again.
    nestrecord r = nest.nestarray[row(k)];
    core.nestarrays = std::move(r.placed);
    r.placed = nestplacementarrays{};
    nest.nestnames = std::move(r.jobtexts);
    r.jobtexts = nestjobvalues{};
    nest.curnest = std::move(r);
    sizenestarrays();
    setplacedcount(core.nestarrays.nplaced);
    // The grid may still list another plate's placements of the same count: filled again when asked.
    gridclear();
    restoreworkinglists(nest.curnest);
    setplateoutline(nest.curnest.noutline);
    core.DWG1 = nest.platedrawings[row(k)];
    redimtables();
    nest.platechanged = 0;
    return true;
}

// The plate to show is passed in curplate. A refusal gives a message and statusflag 1 with the
// working plate untouched; otherwise the working plate is replaced without being stored, so edits
// must have gone through storeplate before.
void selectplate() {
    core.statusflag = 0;
    if (nest.nplates == 0) {
        core.qntext = msg(92, 66, "No plates nested");
        qn(7);
        core.statusflag = 1;
        return;
    }
    const int k = nest.curplate;
    if (k > nest.nplates || k < 1 || !platevalid(k)) {
        core.qntext = msg(92, 67, "Requested plate ") + strsingle(static_cast<float>(k)) + " > " + strsingle(static_cast<float>(nest.nplates));
        qn(7);
        core.statusflag = 1;
        return;
    }
    restoreplateslot(k);
    getnestedpart();
    gio(18);
    initplatedisplay();
    refreshnestview();
    setmenuoptions();
    highlightpart();
    setplatecontrol();
    shownestinfo();
    if (nest.curnest.nestfrozen != 0) setmenuoptions();
    restartoopsring();
}

void setplatecontrol() {
    if (nest.nplates >= 2 && nest.curplate >= 1 && nest.plateslimit >= 2) {
        gfx.PLOTAREA.platenumber.caption = msg(7, 16, "Plate") + strsingle(static_cast<float>(nest.curplate)) + "/" + inttext(nest.nplates);
        setplatearrows();
        gfx.PLOTAREA.platecontrol.visible = true;
        platearrows(1);
    } else {
        gfx.PLOTAREA.platecontrol.visible = false;
    }
}

void getnestedpart() { getnestedpart(nest.curnest.curpart); }

void getnestedpart(int k) {
    const nestplacementarrays& a = core.nestarrays;
    if (a.nplaced < 1 || !loadplacementtrial(static_cast<int16_t>(k))) return;
    const int p = a.partno[k];
    core.qntext = p >= 1 && row(p) < nest.parttable.partfile.size() ? nest.parttable.partfile[row(p)] : std::string();
    squeezespaces();
}

void highlightpart() {
    gfx.PLOTAREA.persistentredraw = true;
    const nestplacementarrays& a = core.nestarrays;
    const int k = nest.curnest.curpart;
    if (a.nplaced < 1 || k < 1 || k > a.nplaced || !a.xmin.valid(k) || gfx.printrun != 0) return;
    // The box stands 3 window units outside the extents; XOR, so a second call takes it away.
    const float m = gfx.xscale > 0 ? 3 / gfx.xscale : 3;
    const float x1 = a.xmin[k] - m, y1 = a.ymin[k] - m, x2 = a.xmax[k] + m, y2 = a.ymax[k] + m;
    setxormode(1);
    gfx.linestyle = 2;
    drawline(x1, y1, x2, y1, 14);
    drawline(x2, y1, x2, y2, 14);
    drawline(x2, y2, x1, y2, 14);
    drawline(x1, y2, x1, y1, 14);
    gfx.linestyle = 1;
    setxormode(0);
}

void redrawnest() {
    gio(18);
    refreshnestview();
    // The box is drawn in XOR, so it must come after the refresh and only once; a second
    // highlightpart would wipe it.
    if (nest.curnest.curpart != 0) highlightpart();
}

void clearallnests() {
    nest.curplate = nest.nplates = 0;
    nest.curnest.curpart = 0;
    setplacedcount(0);
    parttablerecord& t = nest.parttable;
    // With no plate left no part is nested, so the counts go back to 0; both bounds matter, as the
    // table may be shorter than partcount.
    for (int p = 1; p <= eng.partcount && row(p) < t.nnested.size(); ++p) t.nnested[row(p)] = 0;
    clearskipflags();
    emptyplate();
    nest.nplates = 0;
    initnestarrays(1);
    setplatewindow();
    gfx.PLOTAREA.enabled = true;
}

void rebuildallplates() {
    const int16_t kept = nest.curplate;
    for (int k = 1; k <= nest.nplates && k <= nest.maxplates; ++k) {
        nest.curplate = static_cast<int16_t>(k);
        selectplate();
        if (core.statusflag != 0) break;
        // loadplate sets the placed count to 0, so the placements are copied first and the parts
        // are entered again from the copy.
        const nestplacementarrays old = core.nestarrays;
        const int c = old.nplaced;
        core.DWG1.NLS = 0;
        loadplate();
        if (c > 0) {
            setplacedcount(0);
            loadplate();
            for (int j = 1; j <= c && old.partno.valid(j); ++j) {
                nest.curnest.curpart = static_cast<int16_t>(j);
                core.anglereg = old.angle[j];
                setcurrenttrial({old.partno[j], old.placex[j], old.placey[j], old.angle[j], old.flip[j]});
                plotnestedpart();
                enterpart();
            }
        }
        if (pth.axecount > 0) axeendsfromstart();
        if (nest.bridgelist.count > 0) flipbridgeends();
        unfreezeall();
        // Without this the rebuilt plate would be lost when the next pass selects another.
        storeplate();
    }
    nest.curplate = kept;
    selectplate();
    setmenuoptions();
}

void rebuildplate() {
    clearplot();
    const nestplacementarrays old = core.nestarrays;
    const int c = old.nplaced;
    loadplate();
    inittrimline();
    if (c > 0) {
        setplacedcount(0);
        parttablerecord& t = nest.parttable;
        for (int j = 1; j <= c && old.partno.valid(j); ++j) {
            const int p = old.partno[j];
            // The flip in force is kept.
            restoretrial(trial{static_cast<int16_t>(p), old.placex[j], old.placey[j], old.angle[j], eng.trialflip});
            workon(static_cast<int16_t>(p));
            // The part's count still includes the placement about to be entered again, so one
            // comes off before restorenestedpart puts it down.
            if (p >= 1 && row(p) < t.nnested.size()) --t.nnested[row(p)];
            restorenestedpart(2);
        }
        storeplate();
    } else {
        showplate();
    }
    refreshnestview();
    highlightpart();
    trimplate();
}

// Applies only to an irregular nest that has no plates yet. The size test wants two entries,
// because list row 1 sits at index 1.
void loadfirstlistplate() {
    if (nest.irregular == 0 || nest.nplates != 0) return;
    if (nest.nlistrows == 0 || nest.platelist.size() < 2) {
        firstplate();
        return;
    }
    nest.curnest.platename = nest.platelist[1].name;
    nest.loadplatename = nest.platelist[1].name;
    loadplatefile();
}

void clearnestwindow() {
    if (gfx.PLOTAREA.persistentredraw) {
        gio(18);
        return;
    }
    // gio(18) is run with persistentredraw set; when it was off, it is switched on for that call
    // alone.
    gfx.PLOTAREA.persistentredraw = true;
    gio(18);
    gfx.PLOTAREA.persistentredraw = false;
}

}  // namespace cnc
