// The plate store: storing and selecting plates, the navigator, the current placement, and the
// rebuild of plates from their placements.
#include <gtest/gtest.h>

#include <string>

#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "../nestfixture.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/neststate.h"
#include "nesting/plates/platestore.h"
#include "paths/pathsstate.h"
#include "platform/headless/headless.h"

namespace cnc {
namespace {

// Checks how plates move between the working state and the plate store, all of it held in globals
// such as core, nest, eng and pth. A typical test fills the working plate, calls storeplate to
// file it under nest.curplate, changes the globals, and calls selectplate to bring a stored plate
// back. Because nest.curplate picks the slot, it has to be set before either call. The other tests
// cover the navigator, writing trial values into a placement, clearing all plates and rebuilding
// them.
class PlateStore : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        initnestarrays(0);
    }
    // The working plate holds n placements of part 1 at x = 10, 20, ..., and the rectangle.
    void placements(int n) {
        plate();
        nestplacementarrays& a = core.nestarrays;
        // Rows count from 1. Placement 3 gets x = 30 with extents 25 to 35; the y columns are not
        // written here.
        for (int k = 1; k <= n; ++k) {
            a.partno[k] = 1;
            a.placex[k] = 10.0f * k;
            a.xmin[k] = 10.0f * k - 5, a.xmax[k] = 10.0f * k + 5;
        }
        setplacedcount(static_cast<int16_t>(n));
    }
};

TEST_F(PlateStore, AThousandStoredPlatesHoldOnlyTheirRowsInUse) {
    drawingrecord& d = core.DWG1;
    for (int e = 1; e <= 200; ++e) d.entities[e] = line(0, 0, static_cast<float>(e), 1);
    d.NLS = 200;
    // Only the count is set, with no rows filled, since the test looks at the room a stored plate
    // takes and not at its placements.
    core.nestarrays.nplaced = 3;
    // Adding a plate starts it with a cleared drawing: the second one the whole way, the rest
    // stored straight away as the layout reader does.
    storeplate();
    checkplatecount();
    ASSERT_EQ(nest.curplate, 2);
    ASSERT_EQ(d.NLS, 0);
    // Both plate numbers are set by hand, so each new plate is the last one. The drawing and the
    // count are refilled on each pass, so no plate relies on what the previous storeplate left in
    // the working tables.
    for (int k = 2; k <= 1000; ++k) {
        nest.curplate = nest.nplates = static_cast<int16_t>(k);
        for (int e = 1; e <= 200; ++e) d.entities[e] = line(0, 0, static_cast<float>(e), 1);
        d.NLS = 200;
        core.nestarrays.nplaced = 3;
        storeplate();
    }
    for (int k : {1, 2, 999, 1000}) {
        // This d is the stored drawing and hides the outer d, which is the working one.
        const drawingrecord& d = nest.platedrawings[static_cast<std::size_t>(k)];
        EXPECT_EQ(d.NLS, 200) << k;
        EXPECT_EQ(d.entities.capacity(), 200) << k;
        EXPECT_EQ(d.paths.capacity(), 0) << k;
        const nestrecord& r = nest.nestarray[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.placed.partno.capacity(), 3) << k;
        // A list without rows in use shrinks to one element, index 0, because its rows count from
        // 1.
        EXPECT_EQ(r.bompart.size(), 1u) << k;
        EXPECT_EQ(r.grouplast.size(), 1u) << k;
        EXPECT_EQ(r.trimx.size(), 1u) << k;
    }
    // The working tables have their full room again.
    EXPECT_EQ(core.DWG1.entities.capacity(), core.entitycapacity);
    EXPECT_EQ(core.nestarrays.partno.capacity(), core.maxnested);
}

TEST_F(PlateStore, StoringWithoutACurrentPlacementTakesTheLast) {
    placements(4);
    // Zero means that no placement is current. The stored record then takes the placed count
    // instead, here 4.
    nest.curnest.curpart = 0;
    storeplate();
    EXPECT_EQ(nest.nestarray[1].curpart, 4);
    // Outside the store: nothing.
    nest.curplate = 1001;
    // The material changes after plate 1 was stored, so a call that fell back to plate 1 for 1001
    // or 0 would show up as X in its record.
    nest.curnest.material = "X";
    storeplate();
    nest.curplate = 0;
    storeplate();
    EXPECT_NE(nest.nestarray[1].material, "X");
}

TEST_F(PlateStore, ASelectedPlateIsTheStoredOneNotTheWorkingCopy) {
    placements(3);
    nest.curnest.material = "S355";
    nest.irregular = 1, eng.plateoutlinecount = 6;
    pth.axecount = 1;
    pth.axelist[1].entitya = 2;
    storeplate();
    // Plate 2 a rectangle: the outline count the register still holds is not its own.
    nest.irregular = 0;
    nest.curplate = nest.nplates = 2;
    sizenestedarrays();
    placements(1);
    nest.curnest.material = "OTHER";
    pth.axecount = 0;
    storeplate();
    EXPECT_EQ(nest.nestarray[2].noutline, 0) << "a rectangle keeps no outline count of the plate before";
    nest.curplate = 1;
    selectplate();
    // A refused selection sets this flag to 1, and the checks below would then read the working
    // copy of plate 2.
    ASSERT_EQ(core.statusflag, 0);
    // Plate 2 was stored last with a single placement, so a count of 3 can only come from the
    // stored plate 1.
    EXPECT_EQ(placedcount(), 3);
    EXPECT_EQ(core.nestarrays.placex[3], 30);
    // The stored arrays have room for their 3 rows only. Selecting has to give the working arrays
    // their full room back, or no further part could be added to the plate.
    EXPECT_EQ(core.nestarrays.partno.capacity(), core.maxnested);
    EXPECT_EQ(nest.curnest.material, "S355");
    EXPECT_EQ(eng.plateoutlinecount, 6);
    EXPECT_EQ(pth.axecount, 1);
    EXPECT_EQ(pth.axelist[1].entitya, 2);
    EXPECT_EQ(nest.curnest.placed.partno.capacity(), 0) << "the working record keeps no second copy";
    // Changing the working plate leaves the stored one alone.
    core.nestarrays.placex[3] = 99;
    EXPECT_EQ(nest.nestarray[1].placed.placex[3], 30);
}

// What a layout holds per plate besides its placements: the nest data with its notes, the drill
// groups, the gas-axe cuts and the bridges each go with their own plate.
TEST_F(PlateStore, EachPlateKeepsItsOwnJobDataGroupsAxeCutsAndBridges) {
    struct platedata {
        const char* name;
        const char* notes;
        float thickness;
        int16_t groups, axes, bridges;
    };
    // The order is name, notes, thickness, groups, axe cuts, bridges. Zeros and empty notes sit
    // beside filled values, so a count or text left over from another plate differs from the
    // expected one.
    const platedata plates[] = {{"N-1", "first\r\nsecond", 12, 2, 1, 0}, {"N-2", "", 6, 0, 0, 2}, {"N-3", "one", 0, 1, 3, 1}};
    for (std::size_t i = 0; i < std::size(plates); ++i) {
        const platedata& d = plates[i];
        // Storing the plate just filled is left to checkplatecount, which then moves on to the
        // next number. Only the last plate needs the storeplate after the loop.
        if (i > 0) checkplatecount();
        placements(2);
        nest.nestnames.nestjobname = d.name, nest.nestnames.nestnotes = d.notes, nest.nestnames.nestthickness = d.thickness;
        nest.curnest.ngroups = d.groups;
        for (int g = 1; g <= d.groups; ++g) nest.curnest.grouplast[static_cast<std::size_t>(g)] = static_cast<int16_t>(g);
        pth.axecount = d.axes;
        // The value names its plate and row: row 2 of the third plate gets 202. The check below
        // works it out again from k - 1, as plate numbers start at 1 and this index at 0.
        for (int r = 1; r <= d.axes; ++r) pth.axelist[r] = axerow{}, pth.axelist[r].x1 = 100.0f * static_cast<float>(i) + static_cast<float>(r);
        nest.bridgelist.count = d.bridges;
        for (int r = 1; r <= d.bridges; ++r)
            nest.bridgelist.rows[static_cast<std::size_t>(r)] = bridgerow{}, nest.bridgelist.rows[static_cast<std::size_t>(r)].y2 = 10.0f * static_cast<float>(i + 1);
    }
    storeplate();
    // Visited out of order, so no plate's data can be what the previous one left behind.
    for (int k : {2, 1, 3, 1}) {
        nest.curplate = static_cast<int16_t>(k);
        selectplate();
        ASSERT_EQ(core.statusflag, 0);
        const platedata& d = plates[k - 1];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(nest.nestnames.nestjobname, d.name);
        EXPECT_EQ(nest.nestnames.nestnotes, d.notes);
        EXPECT_EQ(nest.nestnames.nestthickness, d.thickness);
        EXPECT_EQ(nest.curnest.ngroups, d.groups);
        for (int g = 1; g <= d.groups; ++g) EXPECT_EQ(nest.curnest.grouplast[static_cast<std::size_t>(g)], g);
        ASSERT_EQ(pth.axecount, d.axes);
        for (int r = 1; r <= d.axes; ++r) EXPECT_EQ(pth.axelist[r].x1, 100.0f * static_cast<float>(k - 1) + static_cast<float>(r));
        ASSERT_EQ(nest.bridgelist.count, d.bridges);
        for (int r = 1; r <= d.bridges; ++r) EXPECT_EQ(nest.bridgelist.rows[static_cast<std::size_t>(r)].y2, 10.0f * static_cast<float>(k));
        EXPECT_EQ(nest.curnest.jobtexts, nestjobvalues{}) << "the working record keeps no second copy";
    }
}

TEST_F(PlateStore, SelectingAPlateThatIsNotThereIsRefused) {
    // With no plates at all the message says so, whatever number is asked for. Otherwise a number
    // outside 1 to nplates is named together with the count, which covers 0 as well as 3 of 2.
    struct Case {
        int16_t plates, plate;
        const char* text;
    } cases[] = {{0, 1, "No plates nested"}, {2, 3, "Requested plate  3 >  2"}, {2, 0, "Requested plate  0 >  2"}};
    for (const Case& c : cases) {
        placements(2);
        nest.curnest.material = "WORKING";
        nest.nplates = c.plates;
        nest.curplate = c.plate;
        // Emptied for each case, so the message found below was logged by this call.
        headlessui().clearlog();
        selectplate();
        EXPECT_EQ(core.statusflag, 1) << c.text;
        EXPECT_TRUE(headlessui().logged(c.text)) << ::testing::PrintToString(headlessui().log());
        // A refusal has to come before anything is loaded: the material and both placements of the
        // working plate are still there.
        EXPECT_EQ(nest.curnest.material, "WORKING");
        EXPECT_EQ(placedcount(), 2);
    }
}

TEST_F(PlateStore, TheNavigatorShowsFromTwoPlates) {
    // The control needs at least two plates, a current plate of 1 or more and a plate limit above
    // 1. The last two cases each break one of these while two plates exist.
    struct Case {
        int16_t plates, plate, limit;
        bool shown;
        const char* caption;
    } cases[] = {{1, 1, 200, false, ""}, {2, 1, 200, true, "Plate 1/2"}, {5, 2, 200, true, "Plate 2/5"},
                 {2, 1, 1, false, ""}, {2, 0, 200, false, ""}};
    for (const Case& c : cases) {
        nest.nplates = c.plates, nest.curplate = c.plate, nest.plateslimit = c.limit;
        // Cleared so that a caption from the case before cannot pass for this one.
        gfx.PLOTAREA.platenumber.caption.clear();
        setplatecontrol();
        EXPECT_EQ(gfx.PLOTAREA.platecontrol.visible, c.shown) << c.plates << " " << c.plate;
        if (c.shown) EXPECT_EQ(gfx.PLOTAREA.platenumber.caption, c.caption);
    }
}

TEST_F(PlateStore, TheTrialRegistersGoIntoTheCurrentPlacementOnly) {
    placements(2);
    nest.curnest.curpart = 2;
    getnestedpart();
    // getnestedpart has copied row 2 into the registers, where x is 2 * 10.
    EXPECT_EQ(eng.xcd, 20);
    EXPECT_EQ(eng.n1, 1);
    eng.xcd = 55;
    eng.trialextents = {50, 0, 60, 10};
    changepartlimits();
    EXPECT_EQ(core.nestarrays.placex[2], 55);
    // placements set this edge to 25, so 60 can only have come from the trial extents.
    EXPECT_EQ(core.nestarrays.xmax[2], 60);
    // No current placement: nothing, and no message.
    headlessui().clearlog();
    nest.curnest.curpart = 0;
    eng.xcd = 77;
    changepartlimits();
    EXPECT_EQ(core.nestarrays.placex[1], 10);
    EXPECT_TRUE(headlessui().log().empty());
    // Row 3 lies past the two placed. Unlike 0, this counts as an error and is logged.
    nest.curnest.curpart = 3;
    changepartlimits();
    EXPECT_TRUE(headlessui().logged("error in changepartlimits kcnest= 3")) << ::testing::PrintToString(headlessui().log());
}

TEST_F(PlateStore, ClearingAllNestsEmptiesEveryPlateAndCount) {
    placements(2);
    storeplate();
    checkplatecount();
    // The counts get values other than zero, so the zeros below show that clearallnests reset
    // them.
    eng.partcount = 1;
    nest.parttable.nnested[1] = 5;
    nest.nlistrows = 1;
    nest.platelist[1].rowparts = 2;
    clearallnests();
    EXPECT_EQ(nest.nplates, 0);
    EXPECT_EQ(nest.curplate, 1) << "the emptied working plate is numbered as the first";
    EXPECT_EQ(placedcount(), 0);
    EXPECT_EQ(nest.parttable.nnested[1], 0);
    EXPECT_EQ(nest.platelist[1].rowparts, 0);
    EXPECT_EQ(nest.nestarray[1].placed.nplaced, 0);
}

TEST_F(PlateStore, RebuildingAnEmptyPlateReloadsItAndTurnsAxeEnds) {
    nest.curnest.platelength = 100;
    nest.curnest.platewidth = 50;
    plate();
    pth.axecount = 1;
    pth.axelist[1].entitya = 1;
    // The cut lies 30 from the marked end of a side 100 long. Rebuilding measures it from the
    // other end, 100 - 30 = 70, and drops the mark.
    pth.axelist[1].positiona = 30;
    pth.axelist[1].marka = 1;
    storeplate();
    // The rebuild works from the stored plates, so the cut had to be stored first. The turned
    // value must then appear both in the stored record and in the working list.
    rebuildallplates();
    ASSERT_EQ(nest.curplate, 1);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_NEAR(nest.nestarray[1].axecuts.rows[1].dist1, 70, 1e-4);
    EXPECT_EQ(nest.nestarray[1].axecuts.rows[1].back1, 0);
    EXPECT_NEAR(pth.axelist[1].positiona, 70, 1e-4);
}

}  // namespace
}  // namespace cnc
