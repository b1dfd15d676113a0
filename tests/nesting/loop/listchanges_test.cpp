// Parts-list edits carried into the nest: a part removed from the store with every placement
// renumbered, nested copies dropped, and a changed part applied to its placements.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nesting/loop/nestcommands.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/engine/nestrun.h"
#include "nesting/plates/platestore.h"
#include "../nestviewfixture.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// Fixture for one current plate in a new nest. Part geometry is held in core.DWG2 and the placed
// copies in core.DWG1, so the tests change the store, run a command and then compare both drawings
// with the one-based part and placement tables.
class ListChanges : public NestScreen {
protected:
    void SetUp() override {
        NestScreen::SetUp();
        initnestarrays(1);
        nest.curplate = nest.nplates = 1;
        eng.pathingmode = 1;
    }
    parttablerecord& t() { return nest.parttable; }
    std::size_t r(int p) { return static_cast<std::size_t>(p); }
    nestplacementarrays& a() { return core.nestarrays; }
    // A rectangle part with one outer path over its four lines.
    int pathedpart(float w, float h) {
        const int p = addpart({polygon({{0, 0}, {w, 0}, {w, h}, {0, h}})});
        drawingrecord& s = core.DWG2;
        const int first = t().dwgfirst[r(p)];
        // Path numbers on the entities count from 1 within each part, so a second part also gets
        // path 1 although its path record is the second in the store.
        for (int i = first; i <= t().dwglast[r(p)]; ++i) s.entities[i].path = 1;
        pathrecord& path = s.paths[++s.pathcount];
        path = pathrecord{};
        // The entity numbers are relative to the part as well: 1 to 4 even when the part's lines
        // lie at 5 to 8 in the store.
        path.firstentity = 1, path.lastentity = 4, path.startentity = 1, path.pathkind = 2, path.pathdirection = 1;
        t().npaths[r(p)] = 1;
        // Unlike the numbers above, this is a position in the whole store, which has to shift when
        // an earlier part is removed.
        t().firstpath[r(p)] = s.pathcount;
        t().netarea[r(p)] = w * h;
        return p;
    }
    std::vector<int16_t> partsof() {
        std::vector<int16_t> v;
        for (int k = 1; k <= a().nplaced; ++k) v.push_back(a().partno[k]);
        return v;
    }
};

TEST_F(ListChanges, RemovingAPartRenumbersThePlacementsOfLaterParts) {
    const int p1 = pathedpart(100, 50), p2 = pathedpart(60, 60), p3 = pathedpart(40, 80);
    (void)p2;
    plate();
    // Kept as a copy, because the removal moves other entities into these positions.
    const entityrecord firstofthird = core.DWG2.entities[t().dwgfirst[r(p3)]];
    const float widthofthird = t().extlength[r(p3)];
    place(p1, 200, 200);
    place(p3, 500, 200);
    place(p3, 800, 200);
    // Part 2 has no placement on the plate, so no answer is queued for this removal.
    nest.parttoremove = 2;
    removestoredpart();
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(partsof(), (std::vector<int16_t>{1, 2, 2}));
    // Four lines per part put the third part at 9 to 12; with the second part's four gone it moves
    // to 5 to 8, and its path from 3 to 2.
    EXPECT_EQ(t().dwgfirst[2], 5);
    EXPECT_EQ(t().dwglast[2], 8);
    EXPECT_EQ(t().firstpath[2], 2);
    EXPECT_EQ(t().extlength[2], widthofthird);
    EXPECT_EQ(core.DWG2.NLS, 8);
    EXPECT_EQ(core.DWG2.pathcount, 2);
    EXPECT_EQ(core.DWG2.entities[5].x1, firstofthird.x1);
    EXPECT_EQ(core.DWG2.entities[5].y2, firstofthird.y2);
    // Links between entities are store positions too, so they must shift along with the entities.
    EXPECT_EQ(core.DWG2.entities[6].prev, 5);
}

TEST_F(ListChanges, RemovingANestedPartAsksAndEmptiesThePlatesOnlyOnYes) {
    const int p1 = pathedpart(100, 50), p2 = pathedpart(60, 60);
    plate();
    place(p1, 200, 200);
    place(p2, 500, 200);
    nest.parttoremove = p2;
    // The answer has to be queued before the call, since the question comes up inside it.
    headlessui().queue(Answer::no());
    removestoredpart();
    EXPECT_EQ(eng.partcount, 2);
    EXPECT_EQ(a().nplaced, 2);
    EXPECT_EQ(core.DWG2.NLS, 8);
    headlessui().queue(Answer::yes());
    removestoredpart();
    EXPECT_EQ(eng.partcount, 1);
    // Yes clears the placement of part 1 as well, though part 1 itself stays in the store with its
    // four lines.
    EXPECT_EQ(a().nplaced, 0);
    EXPECT_EQ(core.DWG2.NLS, 4);
}

TEST_F(ListChanges, RemovingTheOnlyPartEmptiesTheStore) {
    pathedpart(100, 50);
    plate();
    nest.parttoremove = 1;
    removestoredpart();
    EXPECT_EQ(eng.partcount, 0);
    EXPECT_EQ(core.DWG2.NLS, 0);
    EXPECT_EQ(core.DWG2.pathcount, 0);
}

TEST_F(ListChanges, DroppingCopiesTakesOnlyThatPartFromTheEnd) {
    const int p1 = pathedpart(100, 50), p2 = pathedpart(60, 60);
    plate();
    place(p1, 200, 200);
    place(p2, 500, 200);
    place(p1, 800, 200);
    place(p2, 1100, 200);
    place(p1, 1400, 200);
    t().nreq[r(p1)] = 9;
    storeplate();
    nest.partlistrow = static_cast<int16_t>(p1);
    removenestedcopies(2);
    // The placements were 1, 2, 1, 2, 1; counting from the end, the fifth and third go and the
    // first copy at 200 stays.
    EXPECT_EQ(partsof(), (std::vector<int16_t>{1, 2, 2}));
    EXPECT_EQ(a().placex[1], 200);
    // Asking for more copies than remain drops the single one left and leaves the other part
    // alone.
    removenestedcopies(20);
    EXPECT_EQ(partsof(), (std::vector<int16_t>{2, 2}));
    EXPECT_EQ(a().placex[1], 500);
    EXPECT_EQ(a().placex[2], 1100);
}

TEST_F(ListChanges, AFlippedPlacementKeepsItsReversedPathsAfterUpdate) {
    const int p1 = pathedpart(100, 50);
    plate();
    place(p1, 200, 200);
    trial(p1, 500, 200, 0, 1);
    placepart(1);
    ASSERT_EQ(core.DWG1.pathcount, 2);
    ASSERT_EQ(core.DWG1.paths[2].pathdirection, -1);
    // The part's entry point changes: its path starts on the third line now.
    core.DWG2.paths[1].startentity = 3;
    nest.partlistrow = static_cast<int16_t>(p1);
    updatepartonplate();
    EXPECT_EQ(core.DWG1.paths[1].pathdirection, 1);
    // The stored path runs in direction 1, so copying it over unchanged would lose the reversal of
    // the flipped copy.
    EXPECT_EQ(core.DWG1.paths[2].pathdirection, -1);
    // Only the size of the tag is compared, which is the placement number; its sign is left open.
    EXPECT_EQ(std::abs(core.DWG1.paths[2].placementtag), 2);
    // The store has 1 here, relative to the part; on the plate it must be the placement's own
    // first entity.
    EXPECT_EQ(core.DWG1.paths[2].firstentity, a().firstent[2]);
}

TEST_F(ListChanges, APartThatGainedAnEntityIsRebuiltNotWrittenOverItsNeighbour) {
    const int p1 = pathedpart(100, 50), p2 = pathedpart(60, 60);
    plate();
    place(p2, 200, 200);
    place(p1, 500, 200);
    const int next = a().firstent[2];
    // A copy taken before the update, to be compared by coordinates because the entity's index may
    // change.
    const entityrecord neighbour = core.DWG1.entities[next];
    // Part 2, last in the store, gains a fifth entity: a line across it.
    drawingrecord& s = core.DWG2;
    s.entities[++s.NLS] = line(0, 30, 60, 30);
    // The part's range must take in the appended line, growing from 5 to 8 to 5 to 9.
    t().dwglast[r(p2)] = s.NLS;
    nest.partlistrow = static_cast<int16_t>(p2);
    updatepartonplate();
    EXPECT_EQ(a().lastent[1] - a().firstent[1] + 1, 5);
    // The start is read again, as the longer first placement needs room ahead of this one.
    const int moved = a().firstent[2];
    EXPECT_EQ(core.DWG1.entities[moved].x1, neighbour.x1);
    EXPECT_EQ(core.DWG1.entities[moved].y1, neighbour.y1);
    EXPECT_EQ(core.DWG1.entities[moved].x2, neighbour.x2);
    EXPECT_EQ(a().partno[2], p1);
    (void)next;
}

}  // namespace
}  // namespace cnc
