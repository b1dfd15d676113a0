// Deleting a placement: every list numbering placements or nest entities closes up behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing.h"
#include "nesting/plates/nestedit.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathchains.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// The part is one rectangle of four lines with a single path, so each placement adds four entities
// to the nest drawing. The tests work out expected numbers from firstof(k) and the block size n
// instead of fixed entity numbers.
class Deleting : public PartStore {
protected:
    int part = 0;
    static constexpr int n = 4;  // entities of the part
    void SetUp() override {
        PartStore::SetUp();
        part = addpart({polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}})});
        // One outer path over the four lines, its entry the first line.
        drawingrecord& s = core.DWG2;
        for (int i = 1; i <= n; ++i) s.entities[i].path = 1;
        s.pathcount = 1;
        pathrecord& r = s.paths[1];
        r.firstentity = 1, r.lastentity = n, r.startentity = 1;
        // These links are the part's own entity numbers, 1 to 4. In a nest they become offsets
        // from the placement's first entity: link 2 is firstent + 1 and link 4 is firstent + 3.
        r.entrylead.profileentity = 2, r.entrylead.leadentity = 3, r.exitlead.leadentity = 4, r.exitlead.profileentity = 1;
        r.pathkind = 2;
        nest.parttable.npaths[1] = 1;
        nest.parttable.firstpath[1] = 1;
        // 100 by 50; a deletion must take exactly this off the nest's parts area.
        nest.parttable.netarea[1] = 5000;
        plate();
    }
    nestplacementarrays& a() { return core.nestarrays; }
    void place(float x) {
        trial(part, x, 500, 0, 0);
        placepart(1);
        ASSERT_EQ(core.statusflag, 0);
    }
    // Three placements, sequence numbers 3, 1, 2.
    void three() {
        // Set before placing, so that the copies bring their paths into the nest drawing, one path
        // for each placement.
        eng.pathingmode = 1;
        place(300), place(600), place(900);
        // The cutting order differs from the placement order on purpose; with 1, 2, 3 a mix-up of
        // placement and sequence numbers would go unseen.
        a().seqno[1] = 3, a().seqno[2] = 1, a().seqno[3] = 2;
    }
    int firstof(int k) { return a().firstent[k]; }
};

TEST_F(Deleting, FirstOfThreeShiftsEntitiesLinksListsSequenceAndPaths) {
    three();
    // Taken before the deletion, since the lists these numbers come from are themselves renumbered
    // by it.
    const int p1 = firstof(1), p2 = firstof(2), p3 = firstof(3);
    const int16_t entities = core.DWG1.NLS;
    // A copy, not a reference: the entity at this place is overwritten when the later ones move
    // down.
    const entityrecord second = core.DWG1.entities[p2 + 1];
    // Gas-axe rows: placement 1 to 3 (goes), 2 to 3 (stays); bridges: both ends on 1 (goes,
    // and the list does not add up), 2 to 3 (stays).
    pth.axecount = 2;
    // One end on the deleted placement is enough to drop a row. In a row that stays, both ends
    // come down by n, so p2 + 2 becomes p2 - 2.
    pth.axelist[1] = axerow{}, pth.axelist[1].entitya = static_cast<int16_t>(p1 + 1), pth.axelist[1].entityb = static_cast<int16_t>(p3);
    pth.axelist[2] = axerow{}, pth.axelist[2].entitya = static_cast<int16_t>(p2 + 2), pth.axelist[2].entityb = static_cast<int16_t>(p3 + 3);
    bridgelistrecord& b = nest.bridgelist;
    b.count = 2;
    b.rows[1] = bridgerow{}, b.rows[1].entity1 = static_cast<int16_t>(p1), b.rows[1].entity2 = static_cast<int16_t>(p1 + 2);
    b.rows[2] = bridgerow{}, b.rows[2].entity1 = static_cast<int16_t>(p2), b.rows[2].entity2 = static_cast<int16_t>(p3 + 1);
    const float area = nest.curnest.partsarea;
    const int16_t cut = nest.parttable.nnested[1];
    ASSERT_EQ(core.DWG1.pathcount, 3);
    nest.curnest.curpart = 1;
    deletenestedpart(0);

    EXPECT_EQ(placedcount(), 2);
    EXPECT_EQ(core.DWG1.NLS, entities - n);
    EXPECT_EQ(nest.curnest.curpart, 1);
    EXPECT_EQ(a().firstent[1], p1);
    // The third placement held p3 to p3 + 3 and now holds p2 to p2 + 3, which is p3 - 1.
    EXPECT_EQ(a().lastent[2], p3 - 1);
    EXPECT_FLOAT_EQ(a().placex[1], 600);
    EXPECT_FLOAT_EQ(a().placex[2], 900);
    const entityrecord& moved = core.DWG1.entities[p1 + 1];
    EXPECT_FLOAT_EQ(moved.x1, second.x1);
    EXPECT_EQ(moved.prev, second.prev - n);
    EXPECT_EQ(moved.next, second.next - n);
    // Owners and path numbers follow the placements and paths that moved down.
    EXPECT_EQ(moved.placement, 1);
    // This position belonged to placement 2; the entity now there came from placement 3, which has
    // become number 2.
    EXPECT_EQ(core.DWG1.entities[p2 + 1].placement, 2);
    EXPECT_EQ(moved.path, second.path - 1);
    EXPECT_EQ(core.DWG1.pathcount, 2);
    const pathrecord& r = core.DWG1.paths[1];
    EXPECT_EQ(r.placementtag, 1);
    EXPECT_EQ(r.firstentity, p1);
    EXPECT_EQ(r.entrylead.profileentity, p1 + 1);
    EXPECT_EQ(r.exitlead.leadentity, p1 + 3);
    EXPECT_EQ(core.DWG1.paths[2].placementtag, 2);

    EXPECT_EQ(pth.axecount, 1);
    EXPECT_EQ(pth.axelist[1].entitya, p2 + 2 - n);
    EXPECT_EQ(pth.axelist[1].entityb, p3 + 3 - n);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(b.rows[1].entity1, p2 - n);
    EXPECT_EQ(b.rows[1].entity2, p3 + 1 - n);
    // The message comes from the bridge with both ends on the deleted placement. It does not stop
    // the work: that row is gone and the other one is renumbered.
    EXPECT_TRUE(headlessui().logged("Nest bridges deletion error"));
    EXPECT_FALSE(headlessui().logged("Gas axe deletion error"));

    // The deleted placement was third in sequence: the others keep theirs, in the order list too.
    EXPECT_EQ(a().seqno[1], 1);
    EXPECT_EQ(a().seqno[2], 2);
    EXPECT_EQ(a().cutorder[1], 1);
    EXPECT_EQ(a().cutorder[2], 2);
    EXPECT_EQ(nest.parttable.nnested[1], cut - 1);
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, area - 5000);
}

TEST_F(Deleting, SequenceNumbersCloseAroundTheDeletedOne) {
    // Deleting the middle placement, first in sequence: the rest move up one.
    three();
    nest.curnest.curpart = 2;
    deletenestedpart(0);
    // The sequence was 3, 1, 2. With placement 2 and its number 1 gone, the remaining 3 and 2
    // become 2 and 1.
    EXPECT_EQ(a().seqno[1], 2);
    EXPECT_EQ(a().seqno[2], 1);
    // cutorder is the list read the other way, giving the placement for each turn: the one cut
    // first is now placement 2.
    EXPECT_EQ(a().cutorder[1], 2);
    // The current placement becomes the one before the deleted one, but never less than 1:
    // deleting 3 leaves 2, deleting 2 or 1 leaves 1.
    EXPECT_EQ(nest.curnest.curpart, 1);
}

TEST_F(Deleting, TheLastPlacementLeavesTheOthersAlone) {
    three();
    // The end pointer is exclusive, so this copies entity 1 up to the last one before placement 3,
    // and before[i] is entity i + 1.
    const std::vector<entityrecord> before(&core.DWG1.entities[1], &core.DWG1.entities[firstof(3)]);
    nest.curnest.curpart = 3;
    deletenestedpart(0);
    EXPECT_EQ(placedcount(), 2);
    EXPECT_EQ(core.DWG1.NLS, firstof(2) + n - 1);
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(nest.curnest.curpart, 2);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(core.DWG1.entities[i + 1], before[i]) << i + 1;
}

TEST_F(Deleting, NoCurrentPlacementDoesNothing) {
    place(300);
    const drawingrecord dwg = core.DWG1;
    const nestplacementarrays lists = a();
    // One placement exists, so 2 is just past the end, while 0 and -1 lie below the first. Whole
    // records are compared, so a change to any compared field would show.
    for (const int16_t current : {int16_t{0}, int16_t{2}, int16_t{-1}}) {
        nest.curnest.curpart = current;
        deletenestedpart(0);
        EXPECT_TRUE(core.DWG1 == dwg) << current;
        EXPECT_TRUE(a() == lists) << current;
    }
}

// keep goes straight to deletenestedpart(): 1 holds on to the emptied plate even where it would
// otherwise be dropped.
struct emptiedcase {
    const char* name;
    int16_t keep;
    int16_t plates, plate;   // plate count and the plate the placement is on
    int16_t platesafter, plateafter;
};

class EmptyingAPlate : public Deleting, public ::testing::WithParamInterface<emptiedcase> {};

TEST_P(EmptyingAPlate, DropsOnlyAnEmptiedLastPlateOfSeveral) {
    const emptiedcase c = GetParam();
    nest.nplates = c.plates, nest.curplate = c.plate;
    place(300);
    pth.axecount = 1;
    // Entity 1 belongs to no placement, so dropping the rows that touch the deleted one would
    // leave this row in the list. An axecount of 0 shows that the list was cleared as a whole.
    pth.axelist[1] = axerow{}, pth.axelist[1].entitya = 1;  // on the plate outline
    nest.curnest.curpart = 1;
    deletenestedpart(c.keep);
    EXPECT_EQ(placedcount(), 0);
    EXPECT_EQ(nest.nplates, c.platesafter);
    EXPECT_EQ(nest.curplate, c.plateafter);
    // Nothing but the plate's own entities is left in the drawing.
    EXPECT_EQ(core.DWG1.NLS, nest.platelastentity);
    if (c.platesafter == c.plates) {
        // The plate stays, with its totals and lists cleared.
        EXPECT_FLOAT_EQ(nest.curnest.partsarea, 0);
        EXPECT_EQ(pth.axecount, 0);
        EXPECT_EQ(nest.bridgelist.count, 0);
    }
}

// Only the last of several plates, without the request to keep it, is dropped. The case names
// become part of the test names, where gtest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyingAPlate,
                         ::testing::Values(emptiedcase{"LastOfSeveralDropped", 0, 3, 3, 2, 2},
                                         emptiedcase{"KeptOnRequest", 1, 3, 3, 3, 3},
                                         emptiedcase{"NotTheLastPlate", 0, 3, 2, 3, 2},
                                         emptiedcase{"TheOnlyPlate", 0, 1, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<emptiedcase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace cnc
