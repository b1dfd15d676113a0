// Placing parts: a placement owns exactly its part's entities, transformed, or it is not made;
// taking the last one off gives back every count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/programstate.h"
#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "nesting/bridges/nestbridges.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Checks that placing a part copies its stored entities into the nest whole, with links, paths and
// totals renumbered or counted to match, and that taking it off or moving it keeps all of these
// consistent. A test loads the trial registers, calls placepart and then compares the store
// drawing DWG2, the nest drawing DWG1 and the placement arrays. The plate takes the first four
// entities of DWG1 and each copy of the part the next five, which is where the expected indices
// come from. Placements are numbered from 1 in the order they are made, and only the last can be
// taken off.
class Placing : public PartStore {
protected:
    int part = 0;
    void SetUp() override {
        PartStore::SetUp();
        // A right triangle with an arc hole: lines, both arc directions, links inside each contour.
        part = addpart({polygon({{0, 0}, {200, 0}, {0, 100}}),
                        {arc(2, 40, 30, 20, 50, 40, 50), arc(-2, 20, 50, 40, 30, 40, 50)}});
        plate();
    }
    nestplacementarrays& a() { return core.nestarrays; }
};

TEST_F(Placing, EachFlipPutsExactlyTheTransformedStoreEntities) {
    const int first = nest.parttable.dwgfirst[1], last = nest.parttable.dwglast[1];
    for (const int16_t flip : {0, 1, 2, 3}) {
        const int16_t before = core.DWG1.NLS;
        // Copies stand 300 apart, more than the turned triangle is wide, so the four flips do not
        // overlap.
        trial(part, 1000 + 300 * flip, 700, 0.5f, flip);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0) << flip;
        const int k = placedcount();
        EXPECT_EQ(k, flip + 1);
        EXPECT_EQ(a().firstent[k], before + 1);
        EXPECT_EQ(a().lastent[k], before + (last - first + 1));
        EXPECT_EQ(a().partno[k], part);
        EXPECT_EQ(a().flip[k], flip);
        for (int i = first; i <= last; ++i) {
            // The expected entity is built from the store by transformentity, which works on
            // tempentity under the trial registers. The test therefore holds the placed copy to
            // that routine and not to figures of its own.
            core.tempentity = core.DWG2.entities[i];
            trial(part, 1000 + 300 * flip, 700, 0.5f, flip);
            transformentity();
            const entityrecord& want = core.tempentity;
            const entityrecord& got = core.DWG1.entities[before + (i - first + 1)];
            EXPECT_NEAR(got.x1, want.x1, 1e-3);
            EXPECT_NEAR(got.y2, want.y2, 1e-3);
            EXPECT_NEAR(got.xc, want.xc, 1e-3);
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.placement, k);
            const entityrecord& src = core.DWG2.entities[i];
            // Links are row numbers and must be shifted from the store to the copy, while 0 means
            // no link and stays 0. With the plate's 4 rows before it, the first copy's store row 2
            // becomes 2 - 1 + 1 + 4 = 6.
            EXPECT_EQ(got.prev, src.prev ? src.prev - first + 1 + before : 0);
            EXPECT_EQ(got.next, src.next ? src.next - first + 1 + before : 0);
        }
        // The extents kept are those of what was placed.
        EXPECT_LT(a().xmin[k], a().xmax[k]);
    }
    EXPECT_EQ(nest.parttable.nnested[1], 4);
}

TEST_F(Placing, TakingTheLastOffRestoresEveryCount) {
    trial(part, 500, 500, 0, 0);
    placepart(1);
    // Taken after the first placement, so that undoing the second must lead back to exactly these.
    const int16_t entities = core.DWG1.NLS, cut = nest.parttable.nnested[1];
    trial(part, 900, 500, 0, 0);
    placepart(1);
    unplacelastpart();
    EXPECT_EQ(placedcount(), 1);
    // The path state holds its own count of placements, which has to follow the nest's.
    EXPECT_EQ(pth.placedcount, 1);
    EXPECT_EQ(core.DWG1.NLS, entities);
    EXPECT_EQ(nest.parttable.nnested[1], cut);
    unplacelastpart();
    EXPECT_EQ(placedcount(), 0);
    EXPECT_EQ(core.DWG1.NLS, 4) << "the plate stays";
    EXPECT_EQ(nest.parttable.nnested[1], 0);
    // On an empty plate the call does nothing; in particular it must not eat into the plate's four
    // lines.
    unplacelastpart();
    EXPECT_EQ(core.DWG1.NLS, 4);
}

TEST_F(Placing, TheTestedFormRefusesAnOverlapAndTheUntestedFormDoesNot) {
    trial(part, 500, 500, 0, 0);
    placepart(0);
    ASSERT_EQ(core.statusflag, 0);
    trial(part, 520, 510, 0, 0);
    placepart(0);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(placedcount(), 1);
    // No new trial is loaded: the overlapping position just refused is placed when the test is
    // left out.
    placepart(1);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(placedcount(), 2);
}

// A placement that would not fit whole is refused whole, so no later part can be laid over
// the part of it that was left out.
TEST_F(Placing, APlacementThatDoesNotFitWholeIsRefusedWhole) {
    // Five entities for this part. With the plate's four, 8 rows are one too few and 9 just
    // enough; the last row has 14, room for two copies, so there only the single placement slot
    // can cause the refusal.
    const int n = nest.parttable.dwglast[1] - nest.parttable.dwgfirst[1] + 1;
    struct row {
        const char* what;
        int entityroom;   // DWG1 rows
        int16_t slots;    // placement capacity
        const char* message;
    } rows[] = {
        {"entity table one short", 4 + n - 1, 10, " reached maximum"},
        {"entity table exact", 4 + n, 10, nullptr},
        {"last slot taken", 4 + 2 * n, 1, "Max  1 Parts"},
    };
    for (const row& r : rows) {
        // Each row shrinks the tables, so the program state and the fixture are built afresh
        // before the next one.
        resetprogramstate();
        SetUp();
        core.DWG1.entities.redim(r.entityroom);
        core.maxnested = r.slots;
        // The new limit takes effect on the placement arrays only once they are resized.
        sizenestarrays();
        trial(part, 500, 500, 0, 0);
        placepart(1);
        if (r.slots == 1) {
            ASSERT_EQ(core.statusflag, 0) << r.what;
            trial(part, 900, 500, 0, 0);
            placepart(1);
        }
        const int placed = r.slots == 1 ? 1 : 0;
        if (r.message == nullptr) {
            EXPECT_EQ(core.statusflag, 0) << r.what;
            EXPECT_EQ(core.DWG1.NLS, 4 + n) << r.what;
            continue;
        }
        // A refusal leaves everything as it was: neither entities nor the part's count may have
        // grown, whichever table ran out.
        EXPECT_EQ(core.statusflag, 1) << r.what;
        EXPECT_EQ(placedcount(), placed) << r.what;
        EXPECT_EQ(core.DWG1.NLS, 4 + placed * n) << r.what;
        EXPECT_EQ(nest.parttable.nnested[1], placed) << r.what;
        EXPECT_NE(headlessui().log().back().find(r.message), std::string::npos) << r.what << ": " << headlessui().log().back();
    }
}

TEST_F(Placing, TotalsCountCopiesOnceAndHoldAtTheTopOfTheirRange) {
    parttablerecord& t = nest.parttable;
    // 20000 drill points fit a 16 bit count once but not twice, so the second placement would
    // reach 40000 and is held at 32767.
    t.netarea[1] = 10000, t.cutlen[1] = 500, t.npierce[1] = 2, t.ndrillpts[1] = 20000, t.ntext[1] = 1;
    nest.curnest.ntorches = 2;
    trial(part, 500, 500, 0, 0);
    placepart(1);
    // Torches multiply only the number of copies cut. Area and pierces are counted once per
    // placement.
    EXPECT_EQ(t.nnested[1], 2) << "two torches cut two copies";
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, 10000) << "the plate holds one";
    EXPECT_EQ(nest.curnest.npierces, 2);
    trial(part, 900, 500, 0, 0);
    placepart(1);
    EXPECT_EQ(nest.curnest.ndrills, 32767) << "no wrap past 32767";
    eng.n1 = 1;
    // Adds five more copies to the totals: the texts go from 2 to 7, while the drills are already
    // at their top and stay there.
    addparttotals(5);
    EXPECT_EQ(nest.curnest.ndrills, 32767);
    EXPECT_EQ(nest.curnest.ntexts, 7);
    // The totals of an emptied plate are cleared.
    unplacelastpart();
    unplacelastpart();
    // Given a count by hand to show that clearing the totals of an empty plate also empties the
    // bridge list.
    nest.bridgelist.count = 3;
    addparttotals(-1);
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, 0);
    EXPECT_EQ(nest.curnest.ndrills, 0);
    EXPECT_EQ(nest.bridgelist.count, 0);
}

TEST_F(Placing, MovingAPlacementKeepsItsRangeAndLinksAndTakesItsBridges) {
    trial(part, 500, 500, 0, 0);
    placepart(1);
    trial(part, 1500, 500, 0, 0);
    placepart(1);
    const int first = a().firstent[1], last = a().lastent[1];
    // A bridge from the first line of placement 1 to the second placement.
    pth.bridgetype = 1;
    bridgerow& b = nest.bridgelist.rows[1];
    // The first line of the triangle runs along X from its corner, so 50 along it is the line's x1
    // + 50 at the same y.
    b.entity1 = static_cast<int16_t>(first), b.along1 = 50;
    b.entity2 = a().firstent[2], b.along2 = 10;
    nest.bridgelist.count = 1;
    // A copy is needed, as the move rewrites the same rows in place.
    const entityrecord before = core.DWG1.entities[first];
    // Two different numbers that happen to be equal here: the placement to move, and the part it
    // was made from.
    nest.curnest.curpart = 1;
    eng.curpart = 1;
    eng.xcd = 600, eng.ycd = 450;
    // The placement goes from (500, 500) to (600, 450), so its entities shift by +100 and -50 and
    // keep their rows.
    setpartentities(0);
    EXPECT_EQ(a().firstent[1], first);
    EXPECT_EQ(a().lastent[1], last);
    const entityrecord& moved = core.DWG1.entities[first];
    EXPECT_NEAR(moved.x1, before.x1 + 100, 1e-3);
    EXPECT_NEAR(moved.y1, before.y1 - 50, 1e-3);
    EXPECT_EQ(moved.prev, before.prev);
    EXPECT_EQ(moved.next, before.next);
    EXPECT_EQ(moved.placement, 1);
    EXPECT_NEAR(b.x1, moved.x1 + 50, 1e-2) << "the bridge end follows its line";
    EXPECT_NEAR(b.y1, moved.y1, 1e-2);
}

TEST_F(Placing, PathedPartsBringTheirPathsTagged) {
    eng.pathingmode = 1;
    drawingrecord& s = core.DWG2;
    s.pathcount = 2;
    s.paths[1].pathkind = 2, s.paths[1].kerfside = 1, s.paths[1].entrylead.profileentity = 2, s.paths[1].pathdirection = 1;
    s.paths[2].pathkind = 1, s.paths[2].kerfside = -1, s.paths[2].entrylead.profileentity = 4;
    for (int i = 1; i <= 3; ++i) s.entities[i].path = 1;
    // The sign is kept apart from the path number: in the second copy -2 becomes -4, not 0.
    for (int i = 4; i <= 5; ++i) s.entities[i].path = -2;
    nest.parttable.npaths[1] = 2, nest.parttable.firstpath[1] = 1;
    trial(part, 500, 500, 0, 0);
    placepart(1);
    // The flip of 1 makes a mirrored copy, which reverses both the kerf side and the direction of
    // its paths.
    trial(part, 900, 500, 0, 1);
    placepart(1);
    const drawingrecord& d = core.DWG1;
    ASSERT_EQ(d.pathcount, 4);
    EXPECT_EQ(d.paths[3].placementtag, 2);
    EXPECT_EQ(d.paths[4].placementtag, -2) << "an inner contour's tag is negative";
    // Store entity 2 is the second of the part, so the lead must point to the second entity of
    // this copy. The path numbers move on by the two paths of the first copy.
    EXPECT_EQ(d.paths[3].entrylead.profileentity, a().firstent[2] + 1);
    EXPECT_EQ(d.paths[3].kerfside, -1) << "a mirrored copy cuts on the other side";
    EXPECT_EQ(d.paths[3].pathdirection, -1);
    EXPECT_EQ(d.entities[a().firstent[2]].path, 3);
    EXPECT_EQ(d.entities[a().lastent[2]].path, -4);
}

}  // namespace
}  // namespace cnc
