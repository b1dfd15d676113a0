// The collision check of all plates: placements that cross another part are counted once each,
// those off the plate apart, the separation is eased for the check and restored, and the nest
// is left as it was found.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/shell/neststartup.h"
#include "nesting/plates/platestore.h"
#include "nesting/files/nestfiles.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/nestundo.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"

namespace cnc {
namespace {

class Collisions : public PartStore {
protected:
    static constexpr float s = 10;
    int block = 0;
    void SetUp() override {
        PartStore::SetUp();
        core.nestmode = 1;
        initnestarrays(0);
        block = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        nest.partspacing = s;
        eng.plateseparation = 5;
        plate();
    }
    // Places blocks at these centres without testing them.
    void blocks(const std::vector<std::array<float, 2>>& at) {
        for (const auto& p : at) {
            trial(block, p[0], p[1], 0, 0);
            placepart(1);
            ASSERT_EQ(core.statusflag, 0);
        }
    }
    // A second plate after the current one, holding its blocks.
    void nextplate(const std::vector<std::array<float, 2>>& at) {
        storeplate();
        checkplatecount();
        plate();
        blocks(at);
    }
    std::array<int16_t, 2> counts() {
        int16_t crossing = -1, off = -1;
        checkplatecollisions(crossing, off);
        return {crossing, off};
    }
};

TEST_F(Collisions, EachWrongPlacementCountsOnce) {
    struct {
        const char* name;
        std::vector<std::array<float, 2>> at;
        std::array<int16_t, 2> counts;  // intersecting, off the plate
    } const cases[] = {
        {"two overlapping", {{500, 500}, {550, 500}}, {2, 0}},
        {"three in a row overlapping", {{500, 500}, {580, 500}, {660, 500}}, {3, 0}},
        {"exactly at the separation", {{500, 500}, {500 + 100 + s, 500}}, {0, 0}},
        {"past the right edge", {{500, 500}, {2980, 700}}, {0, 1}},
        {"below the bottom edge", {{500, 500}, {900, 20}}, {0, 1}},
        {"apart", {{500, 500}, {1500, 900}}, {0, 0}},
    };
    for (const auto& c : cases) {
        setplacedcount(0);
        plate();
        blocks(c.at);
        EXPECT_EQ(counts(), c.counts) << c.name;
        EXPECT_FLOAT_EQ(nest.partspacing, s) << c.name;
    }
}

TEST_F(Collisions, AllPlatesAreCheckedAndTheTotalLeftForOutput) {
    blocks({{500, 500}, {550, 500}});
    nextplate({{500, 500}, {2980, 700}});
    nextplate({{500, 500}, {900, 900}});
    storeplate();
    headlessui().clearlog();
    checkcollisions();
    EXPECT_EQ(filesroom.outputerror, 3);
    EXPECT_FLOAT_EQ(nest.partspacing, s) << "the separation is restored";
    EXPECT_EQ(nest.curplate, 3);
    EXPECT_EQ(nest.curnest.curpart, 0);
    EXPECT_TRUE(headlessui().logged("Collision errors in plate # 1 of  3"));
    EXPECT_TRUE(headlessui().logged(" 2 Parts intersect"));
    EXPECT_TRUE(headlessui().logged("Collision errors in plate # 2 of  3"));
    EXPECT_TRUE(headlessui().logged(" 1 Parts off plate "));
    EXPECT_FALSE(headlessui().logged("plate # 3"));
    EXPECT_TRUE(headlessui().logged(" 3 errors found in  3 Plates"));
    // The placements stay where they were.
    nest.curplate = 1;
    selectplate();
    EXPECT_FLOAT_EQ(core.nestarrays.placex[2], 550);
}

TEST_F(Collisions, ACleanNestPasses) {
    blocks({{500, 500}, {500 + 100 + s, 500}});
    nextplate({{300, 300}});
    storeplate();
    headlessui().clearlog();
    filesroom.outputerror = 9;
    checkcollisions();
    EXPECT_EQ(filesroom.outputerror, 0);
    EXPECT_TRUE(headlessui().logged(" 2 nests passed collision check"));
}

TEST_F(Collisions, OnePlateWithOnePlacementIsLeftOut) {
    blocks({{2980, 700}});
    headlessui().clearlog();
    checkcollisions();
    EXPECT_EQ(filesroom.outputerror, 0);
    EXPECT_FLOAT_EQ(nest.partspacing, s);
    EXPECT_FALSE(headlessui().logged("MSGBOX"));
}

TEST_F(Collisions, TheMenuCommandEndsOnTheLastPlate) {
    blocks({{500, 500}, {550, 500}});
    nextplate({{500, 500}});
    nextplate({{700, 500}, {900, 900}});
    storeplate();
    nest.curplate = 1;
    selectplate();
    eng.curpart = static_cast<int16_t>(block);
    checkallplatescommand();
    EXPECT_EQ(nest.curplate, 3);
    EXPECT_EQ(core.nestarrays.nplaced, 2);
    EXPECT_EQ(filesroom.outputerror, 2);
    EXPECT_EQ(eng.curpart, block);
}

TEST_F(Collisions, NoCurrentPartRunsNothing) {
    blocks({{500, 500}, {550, 500}});
    headlessui().clearlog();
    for (const int16_t p : {int16_t{0}, int16_t{5}}) {
        eng.curpart = p;
        checkallplatescommand();
        EXPECT_FALSE(headlessui().logged("MSGBOX")) << p;
    }
}

// Oops after the menu command works on the plate the command ends on: the check went through
// every plate, so nothing of another plate comes back onto the last one; a move made on it
// afterwards is undone, its other placement untouched.
TEST_F(Collisions, OopsAfterTheCheckUndoesOnTheLastPlateOnly) {
    ToolButton oops;
    oops.key = "OOPS";
    nest.Toolbar1 = {oops};
    settings.undolevels = 11;
    initoopsring();
    blocks({{500, 500}, {550, 500}});
    nextplate({{500, 500}, {2980, 700}});
    nextplate({{700, 500}, {900, 900}, {1300, 300}});
    storeplate();
    nest.curplate = 1;
    selectplate();
    // An edit on the first plate, kept in the ring.
    core.nestarrays.placex[2] = 560;
    saveoops();
    eng.curpart = static_cast<int16_t>(block);
    checkallplatescommand();
    ASSERT_EQ(nest.curplate, 3);
    const auto placed = [] {
        std::vector<std::array<float, 2>> at;
        for (int16_t k = 1; k <= core.nestarrays.nplaced; ++k) at.push_back({core.nestarrays.placex[k], core.nestarrays.placey[k]});
        return at;
    };
    const std::vector<std::array<float, 2>> last{{700, 500}, {900, 900}, {1300, 300}};
    EXPECT_EQ(placed(), last);
    EXPECT_FALSE(nest.Toolbar1[0].enabled) << "nothing of this plate to undo yet";
    EXPECT_EQ(nest.curplate, 3);

    // A move on the last plate, then Oops.
    core.nestarrays.placex[2] = 1200;
    core.nestarrays.xmin[2] += 300, core.nestarrays.xmax[2] += 300;
    saveoops();
    EXPECT_TRUE(nest.Toolbar1[0].enabled);
    oopsundo();
    EXPECT_EQ(placed(), last);
    EXPECT_FLOAT_EQ(core.nestarrays.xmin[2], 850);
    EXPECT_FALSE(nest.Toolbar1[0].enabled);
    // The first plate keeps its own edit.
    storeplate();
    nest.curplate = 1;
    selectplate();
    EXPECT_FLOAT_EQ(core.nestarrays.placex[2], 560);
}

TEST_F(Collisions, ThePartStoreCheckNamesPathsNoPartHolds) {
    drawingrecord& d = core.DWG2;
    for (int i = 1; i <= 4; ++i) d.entities[i].path = 1;
    d.pathcount = 2;
    d.entities[4].path = 2;
    nest.parttable.firstpath[block] = 1;
    nest.parttable.npaths[block] = 1;
    headlessui().clearlog();
    const drawingrecord kept = d;
    checkpartstore();
    EXPECT_TRUE(headlessui().logged("***DEBUG*** LAYER # 2 DOES NOT MATCH PART STORAGE IN DWG2"));
    EXPECT_FALSE(headlessui().logged("LAYER # 1 "));
    EXPECT_TRUE(d == kept);
}

}  // namespace
}  // namespace cnc
