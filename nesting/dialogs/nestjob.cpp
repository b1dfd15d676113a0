/*
 * Builds, resets and discards the nest job in memory: the part table, the per-plate stores, the
 * plate list and the working plate's placement arrays. For a new job initnestarrays ends in
 * checkplatecount, which stores the plate in hand, counts up, empties the working arrays and then
 * numbers the new plate, loads it from the list or has one picked. discardnestjob is the wider
 * reset and sizes the part table through setrotoptions. Everything works on the shared nest, core,
 * eng and nestdialogs records, and outcomes are left in core.statusflag and core.cancelflag
 * instead of being returned.
 */
#include "nesting/engine/enginesettings.h"
#include "nesting/dialogs/nestjob.h"

#include "core/corestate.h"
#include "core/drawing.h"
#include "graphics/plotsetup.h"
#include "ncread/ncread.h"
#include "nesting/engine/nestfit.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/plates/platestore.h"
#include "config/settings.h"
#include "nc/ncstate.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

// Parts are numbered from 1, so n parts take n + 1 rows and row 0 is spare: 500 gives 501 rows.
// Rows that already exist keep their values; a clean table has to start from a new record. A new
// column must be added to one of these lists, or indexing it by part runs out of bounds.
void parttablerecord::size(int n) {
    const std::size_t rows = static_cast<std::size_t>(n < 0 ? 0 : n) + 1;
    for (std::vector<int16_t>* c : {&flipok, &dwgfirst, &dwglast, &npaths, &firstpath, &nreq, &nprev, &priority,
                                    &nnested, &rotoption, &boundary, &prerotate, &anchorent, &bighole, &sortorder,
                                    &linepart, &commonjoin, &entrieschanged})
        c->resize(rows);
    for (std::vector<float>* c : {&preangle, &shapeclass, &extlength, &extwidth, &refx, &refy, &pxmin, &pymin,
                                  &pxmax, &pymax, &cgx, &cgy, &anchordx, &anchordy, &netarea,
                                  &cutlen, &marklen, &outarea, &partrapid, &npierce, &ndrillpts, &ntext,
                                  &holearea})
        c->resize(rows);
    partfile.resize(rows);
    xpitch.resize(rows);
    ypitch.resize(rows);
}

nestmodel& model() { return nest; }

// A part number outside the table counts as not flipped, so callers need no range check of their
// own.
bool partflipped(int p) {
    return p >= 1 && static_cast<std::size_t>(p) < nest.parttable.flipok.size() && nest.parttable.flipok[static_cast<std::size_t>(p)] > 0;
}

namespace {

std::size_t slots(int n) { return static_cast<std::size_t>(n < 0 ? 0 : n) + 1; }

}  // namespace

void initnestarrays(int16_t mode) {
    nest.maxplates = platecapacity;
    nest.curdbplate = 0;
    clearnestnames();
    // Fresh stores, not assign: the old plates' arrays are given back. A plate's records are
    // built when the plate is first reached.
    nest.nestarray = lazyrows<nestrecord>(slots(nest.maxplates));
    nest.platedrawings = lazyrows<drawingrecord>(slots(nest.maxplates));
    if (mode == 1) {
        // Mode 1 only grows the list, so the rows already there keep their names and sizes. The
        // resize comes first so that the loop can index up to maxplates.
        if (nest.platelist.size() < slots(nest.maxplates)) nest.platelist.resize(slots(nest.maxplates));
        for (int r = 1; r <= nest.nlistrows && r <= nest.maxplates; ++r) nest.platelist[static_cast<std::size_t>(r)].rowparts = 0;
    } else {
        nest.platelist = std::vector<platelistrecord>(slots(nest.maxplates));
    }
    if (mode == 0) {
        // The counts must be 0 before checkplatecount, which adds one and so makes the first plate
        // number 1.
        nest.curplate = nest.nplates = 0;
        nest.nlistrows = nest.selrow = 0;
        clearnestlist();
        checkplatecount();
    }
    initaxelist();
}

void clearnestnames() {
    // The feed rate is the one job value carried over the reset.
    const float feed = nest.nestnames.feedrate;
    nest.nestnames = nestjobvalues{};
    nest.nestnames.feedrate = feed;
    nest.commonkerf = 0;
}

void checkplatecount() {
    core.statusflag = 0;
    // At capacity nothing is stored or emptied: with maxplates 10, the tenth plate is still made
    // and the request for an eleventh ends here.
    if (nest.nplates >= nest.maxplates) {
        core.qntext = msg(82, 1, "Number of plates requested exceeds ") + strsingle(static_cast<float>(nest.maxplates));
        qn(7);
        core.statusflag = 1;
        return;
    }
    // Has to come before the count rises and before sizenestedarrays sets the placed count to 0,
    // or the finished plate would be stored empty.
    storeplate();
    ++nest.nplates;
    nest.curplate = nest.nplates;
    sizenestedarrays();
    if (nest.irregular == 0) {
        setnestnumber();
        return;
    }
    // Plate n takes row n of the list: with 3 rows, plates 1 to 3 are loaded by name and plate 4
    // falls through to the choice below.
    if (nest.nplates <= nest.nlistrows && static_cast<std::size_t>(nest.nplates) < nest.platelist.size()) {
        nest.loadplatename = nest.platelist[static_cast<std::size_t>(nest.nplates)].name;
        ++nest.selrow;
        loadplatefile();
        nest.curnest.listrows = nest.nlistrows;
        return;
    }
    core.cancelflag = 0;
    if (nc.batchoutput) {
        // Nobody is there to pick a plate: the rest go on plates of the list's size, or, where
        // it gives none, no further plate is made and the parts left are the batch's to name.
        if (nest.listplatelength >= core.tolerance && nest.listplatewidth >= core.tolerance) {
            // Clearing irregular also sends the plates after this one down the short path above.
            nest.irregular = 0;
            nest.outlinecount = 0;
            setplateoutline(0);
            nest.curnest.platename.clear();
            nest.curnest.platelength = nest.nestinglength = nest.listplatelength;
            nest.curnest.platewidth = nest.nestingwidth = nest.listplatewidth;
            setnestnumber();
            return;
        }
        core.cancelflag = 1;
    } else {
        pickplate(0);
    }
    // No plate was obtained, so the count steps back. This case shows in cancelflag, reaching
    // capacity in statusflag.
    if (core.cancelflag != 0) {
        --nest.nplates;
        nest.curplate = nest.nplates;
    }
}

void sizeseqarray() {
    const int n = core.maxnested == 0 ? 3000 : core.maxnested;
    core.nestarrays.reseq.create(n);
}

void sizenestedarrays() {
    // The capacity is never below 3000: 500 parts give 3000, 4500 give 4500. It is set first
    // because sizeseqarray reads it.
    core.maxnested = nestdialogs.maxparts > 3000 ? nestdialogs.maxparts : 3000;
    nestplacementarrays& a = core.nestarrays;
    const int n = core.maxnested;
    for (Table<int16_t>* t : {&a.partno, &a.firstent, &a.lastent, &a.seqno, &a.cutorder, &a.frozen, &a.flip, &a.bomno,
                              &a.torchgroup, &a.movecandidates})
        t->create(n);
    for (Table<float>* t : {&a.placex, &a.placey, &a.angle, &a.xmin, &a.ymin, &a.xmax, &a.ymax}) t->create(n);
    a.movedata.create(n);
    a.nplaced = 0;
    sizeseqarray();
    nestrecord& c = nest.curnest;
    c.bompart.assign(slots(n), 0);
    c.bomcount.assign(slots(n), 0);
    c.grouplast.assign(slots(n), 0);
    c.nbom = c.ngroups = 0;
    c.curpart = 0;
    c.nestfrozen = 0;
    c.resequenced = 0;
    resetnestjob();
    inittrimline();
    initaxelist();
}

void resetnestjob() {
    initcapacities();
    setnestnumber();
    sizecontenderlists();
}

void setnestnumber() {
    // A count or plate of 0 is raised to 1, so the number is never worked out for plate 0.
    if (nest.nplates == 0) nest.nplates = 1;
    if (nest.curplate == 0) nest.curplate = 1;
    if (core.nestmode == 0) {
        // The drawing program numbers its nests by plate alone and keeps the nest name it has.
        nest.nestnumber = nest.curplate;
        core.DWG1.partname = nest.curnest.nestfile;
        core.DWG1.filename = nest.curnest.nestfile;
        return;
    }
    // Plate 3 with a basenestno of 100 becomes nest 103. A sum of 0 skips the naming, and the
    // header takes the nestfile already there.
    nest.nestnumber = nest.curplate + nest.basenestno;
    if (nest.nestnumber != 0) nestname();
    core.DWG1.partname = nest.curnest.nestfile;
    core.DWG1.filename = nest.curnest.nestfile;
}

void discardnestjob() {
    core.cancelflag = 0;
    if (eng.partcount > 0) {
        core.qntext = msg(82, 2, "Discard current file data");
        qn(8);
        // Any answer but 1 keeps the job, and nothing has been changed by then.
        if (core.answerflag != 1) core.cancelflag = 1;
        if (core.cancelflag != 0) return;
    }
    setrotoptions();
    setiscale();
    clearall();
    if (settings.platedbmode != 2) loadplate();
    resetinterp();
    clearnestwindow();
    nest.cutlistname.clear();
}

void setrotoptions() {
    clearnestlists();
    shownestinfo();
    nest.rotoptions.assign(7, std::string());
    nest.rotoptions[0] = msg(45, 5, "None");
    nest.rotoptions[1] = msg(82, 3, "Grain 0,180");
    nest.rotoptions[2] = "0,90";
    nest.rotoptions[3] = "0,90,180,270";
    nest.rotoptions[4] = msg(56, 148, "All");
    nest.rotoptions[5] = "0,180 + ALL";
    nestdialogs.rotoptioncount = 6;
    // maxparts is raised to the list capacity but never lowered, and must be settled before the
    // part table is sized from it.
    if (nestdialogs.listcapacity == 0) nestdialogs.listcapacity = 500;
    initcapacities();
    core.DWG2 = core.DWG1;
    core.DWG1.NLS = core.DWG2.NLS = 0;
    if (nestdialogs.maxparts < nestdialogs.listcapacity) nestdialogs.maxparts = nestdialogs.listcapacity;
    // The table is built new and moved in because size alone would keep the old parts' rows.
    parttablerecord fresh;
    fresh.size(nestdialogs.maxparts);
    nest.parttable = std::move(fresh);
    sizeanglecache();
}

// Slots 0 to 360, both ends included; assigning them also drops what was cached.
void sizeanglecache() { eng.extentscache.assign(361, enginestate::extentslot{}); }

}  // namespace cnc
