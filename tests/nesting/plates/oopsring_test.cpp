// The undo ring: snapshots of the current plate in a fixed ring, the oldest overwritten once it
// is full, stepping back through them and starting again from the oldest that survived.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/nestundo.h"
#include "nesting/plates/platestore.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Drives the undo ring through its public calls and judges it by what comes back to the working
// plate. Each test sizes the ring first, then stamps numbered states into the shared `core` and
// `nest` globals and saves them, so a later undo can be recognised by its number. The number sits
// in the plate's name, its placement count, the part's nested count and the first placement's x,
// so a partial restore shows up. The button state is read alongside, since it tells whether an
// older snapshot remains.
class OopsRing : public PartStore {
protected:
    void SetUp() override {
        PartStore::SetUp();
        addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        plate();
        ToolButton oops;
        oops.key = "OOPS";
        oops.enabled = true;
        // `button()` reads index 0, so this entry has to be the toolbar's first.
        nest.Toolbar1 = {oops};
    }
    void ring(int16_t count) {
        // The setting goes in before the ring is set up, as the capacity is taken from it.
        settings.undolevels = count;
        initoopsring();
    }
    // Plate state number i: i placements, the first at x = i, the part nested i times.
    void state(int i) {
        nestplacementarrays& a = core.nestarrays;
        for (int k = 1; k <= i; ++k) {
            a.partno[k] = 1;
            a.placex[k] = static_cast<float>(i);
            // Half the 100 mm side of the part either way: state 3 spans -47 to 53.
            a.xmin[k] = a.placex[k] - 50, a.xmax[k] = a.placex[k] + 50;
        }
        // Rows past i keep what an earlier, larger state wrote; this count alone marks them
        // unused.
        a.nplaced = static_cast<int16_t>(i);
        nest.parttable.nnested[1] = static_cast<int16_t>(i);
        nest.curnest.nestfile = "STATE" + std::to_string(i);
    }
    void save(int i) {
        state(i);
        saveoops();
    }
    // The state the working plate is in, 0 when it matches none.
    int current() const {
        const std::string& f = nest.curnest.nestfile;
        if (f.rfind("STATE", 0) != 0) return 0;
        const int i = std::stoi(f.substr(5));
        const bool whole = core.nestarrays.nplaced == i && nest.parttable.nnested[1] == i && (i == 0 || core.nestarrays.placex[1] == i);
        // A negative number means the name came back without the rest: STATE2 with three
        // placements gives -2.
        return whole ? i : -i;
    }
    bool button() const { return nest.Toolbar1[0].enabled && nest.oops.buttonon != 0; }
    // Undoes while the button allows; the states restored in order.
    std::vector<int> undoall() {
        std::vector<int> seen;
        // The bound ends the loop even if the button never goes off, so the test fails instead of
        // hanging.
        for (int guard = 0; guard < 40 && button(); ++guard) {
            oopsundo();
            seen.push_back(current());
        }
        return seen;
    }
};

TEST_F(OopsRing, SlotsComeFromTheSetting) {
    struct {
        int16_t setting, capacity;
    } const cases[] = {{11, 11}, {3, 3}, {0, 0}, {-4, 0}};
    for (const auto& c : cases) {
        ring(c.setting);
        EXPECT_EQ(nest.oops.capacity, c.capacity) << c.setting;
        EXPECT_EQ(nest.oops.newest, 0);
        EXPECT_FALSE(button());
    }
}

TEST_F(OopsRing, ThreeSlotsGoBackToTheFirstThenStop) {
    ring(3);
    for (int i = 1; i <= 3; ++i) save(i);
    EXPECT_TRUE(button());
    oopsundo();
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(button());
    oopsundo();
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(button()) << "nothing older than the first snapshot";
    // Changed without a save, so an undo that did restore the first snapshot would show 1 here,
    // not 7.
    state(7);
    oopsundo();
    EXPECT_EQ(current(), 7) << "the first snapshot of an unwrapped ring restores nothing";
}

TEST_F(OopsRing, AWrappedRingRestartsFromTheOldestSurvivor) {
    ring(3);
    // The fourth save lands in slot 1 over state 1, leaving state 2 in slot 2 as the oldest.
    for (int i = 1; i <= 4; ++i) save(i);
    EXPECT_EQ(nest.oops.newest, 1);
    EXPECT_EQ(nest.oops.wrapmark, 1);
    oopsundo();
    EXPECT_EQ(current(), 3);
    oopsundo();
    EXPECT_EQ(current(), 2);
    // The ring now holds the oldest survivor alone.
    EXPECT_EQ(nest.oops.newest, 1);
    EXPECT_EQ(nest.oops.wrapmark, 0);
    EXPECT_FALSE(button());
    oopsundo();
    EXPECT_EQ(current(), 2);
}

TEST_F(OopsRing, TwelveSavesIntoTheDefaultRingGoBackToTheSecond) {
    ring(11);
    for (int i = 1; i <= 12; ++i) save(i);
    std::vector<int> expected;
    // Save 12 overwrote state 1, so ten undos run from 11 down to 2.
    for (int i = 11; i >= 2; --i) expected.push_back(i);
    EXPECT_EQ(undoall(), expected);
    EXPECT_EQ(nest.oops.newest, 1);
    EXPECT_FALSE(button());
}

TEST_F(OopsRing, TheWrapMarkFollowsTheNewestUntilTheLastSlot) {
    ring(3);
    // Save 6 fills slot 3, the last, and the mark returns to 0: the oldest, state 4, is in slot 1
    // again.
    const int16_t marks[] = {0, 0, 0, 1, 2, 0, 1};
    for (int i = 1; i <= 7; ++i) {
        save(i);
        EXPECT_EQ(nest.oops.wrapmark, marks[i - 1]) << "after save " << i;
        EXPECT_EQ(nest.oops.newest, (i - 1) % 3 + 1);
    }
}

TEST_F(OopsRing, AnUndoGivesBackThePartsNestedQuantities) {
    ring(11);
    save(1);
    save(4);
    oopsundo();
    EXPECT_EQ(nest.parttable.nnested[1], 1);
    EXPECT_EQ(core.nestarrays.nplaced, 1);
}

TEST_F(OopsRing, SnapshotsHoldOnlyTheRowsInUse) {
    ring(5);
    // Set before the save, since the snapshot's entity room is expected to match this count.
    core.DWG1.NLS = 4;
    save(2);
    const oopsslot& s = nest.oops.snapshots[1];
    EXPECT_EQ(s.placed.partno.capacity(), 2);
    EXPECT_EQ(s.drawing.entities.capacity(), 4);
    EXPECT_LE(s.plate.trimx.size(), 1u);
    EXPECT_EQ(core.nestarrays.partno.capacity(), core.maxnested) << "the working plate keeps its room";
    EXPECT_EQ(core.DWG1.entities.capacity(), core.entitycapacity);
    EXPECT_EQ(nest.curnest.trimx.size(), static_cast<std::size_t>(trimcapacity) + 1);
}

TEST_F(OopsRing, UndoOffDoesNothing) {
    ring(0);
    save(1);
    save(2);
    EXPECT_EQ(nest.oops.newest, 0);
    oopsundo();
    restartoopsring();
    EXPECT_EQ(current(), 2);
    EXPECT_FALSE(button());
}

TEST_F(OopsRing, ARestartHoldsTheCurrentPlateAlone) {
    ring(4);
    for (int i = 1; i <= 3; ++i) save(i);
    // Never saved: the restart itself must take it in, or the undo after save 10 could not return
    // 9.
    state(9);
    restartoopsring();
    EXPECT_EQ(nest.oops.newest, 1);
    EXPECT_FALSE(button());
    save(10);
    oopsundo();
    EXPECT_EQ(current(), 9);
}

}  // namespace
}  // namespace cnc
