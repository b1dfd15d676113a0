/*
 * Tests of edits to the entity table of the global drawing `core.DWG1`: compaction after erasing,
 * adding up to capacity, reversing and flipping, and breaking an entity in two. Entities are
 * numbered from 1 and 0 stands for "none", so much of the checking is that links, path rows and
 * dimensions still name the right entity once numbers have moved. The operations take their inputs
 * largely from fields of `core` and leave results there, so a test sets those fields, makes the
 * call and reads them back. Table-driven tests call `smalldrawing` before each case so that
 * numbering starts again at 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/core/entityfixture.h"
#include "ui/qn.h"
#include "core/corestate.h"

namespace cnc {
namespace {

class EntityEdit : public EntityTest {
protected:
    // Entities 1..n, entity k a short line starting at (k, 0) so it can be told after renumbering.
    static void numbered(int n) {
        for (int k = 1; k <= n; ++k) line(static_cast<float>(k), 0, static_cast<float>(k), 1);
    }
    // Reads back the tag that `numbered` put in x1, so it holds only while the entity's start
    // point has not been edited.
    static int oldnumber(int n) { return static_cast<int>(std::lround(row(n).x1)); }
    // Takes numbers as they are at the time of the call; after one compaction a second call must
    // use the new numbering.
    static void erase(const std::vector<int16_t>& marked) {
        for (int16_t k : marked) row(k).erasemark = 1;
        compactentities();
    }
};

TEST_F(EntityEdit, CompactionRelinksChains) {
    struct survivor {
        int old;
        int16_t prev, next;
    };
    const struct {
        const char* name;
        int count;
        std::vector<int16_t> members;
        bool closed;
        std::vector<int16_t> erased;
        // Listed in the new table order: position k describes new entity k + 1, with `old` its
        // former number and prev and next already in new numbers.
        std::vector<survivor> after;
    } cases[] = {
        {"ring 1-2-3, middle erased", 3, {1, 2, 3}, true, {2}, {{1, 2, 2}, {3, 1, 1}}},
        {"open chain, first erased", 3, {1, 2, 3}, false, {1}, {{2, 0, 2}, {3, 1, 0}}},
        {"open chain, last two erased", 4, {1, 2, 3, 4}, false, {3, 4}, {{1, 0, 2}, {2, 1, 0}}},
        {"chain out of table order", 4, {4, 1, 3, 2}, false, {1, 3}, {{2, 2, 0}, {4, 0, 1}}},
        {"ring down to one entity", 3, {1, 2, 3}, true, {1, 3}, {{2, 1, 1}}},
        {"nothing marked", 2, {1, 2}, false, {}, {{1, 0, 2}, {2, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        numbered(c.count);
        chain(c.members, 1, c.closed);
        erase(c.erased);
        ASSERT_EQ(core.DWG1.NLS, static_cast<int16_t>(c.after.size()));
        for (std::size_t k = 0; k < c.after.size(); ++k) {
            const int n = static_cast<int>(k) + 1;
            EXPECT_EQ(oldnumber(n), c.after[k].old) << "entity " << n;
            EXPECT_EQ(row(n).prev, c.after[k].prev) << "prev of " << n;
            EXPECT_EQ(row(n).next, c.after[k].next) << "next of " << n;
            EXPECT_EQ(row(n).erasemark, 0);
            EXPECT_EQ(row(n).workmark, 0);
        }
    }
}

TEST_F(EntityEdit, CompactionRenumbersPathRowsAndChainEntity) {
    numbered(10);
    core.DWG1.pathcount = 2;
    pathrecord& p = core.DWG1.paths[1];
    p.entrylead.leadentity = 7;    // survives, moves down by two
    p.exitlead.leadentity = 5;     // erased
    p.entrylead.profileentity = 2; // below the erasures, unchanged
    p.exitlead.profileentity = 10;
    p.firstentity = 3;             // erased
    p.lastentity = 9;
    core.DWG1.paths[2].startentity = 4;
    core.chainentity = 9;
    // Each surviving number drops by the count of erased numbers below it: 4 becomes 3, while 7, 9
    // and 10 lose two and become 5, 7 and 8.
    erase({3, 5});

    EXPECT_EQ(p.entrylead.leadentity, 5);
    EXPECT_EQ(p.exitlead.leadentity, 0) << "a reference to an erased entity must not name another one";
    EXPECT_EQ(p.entrylead.profileentity, 2);
    EXPECT_EQ(p.exitlead.profileentity, 8);
    EXPECT_EQ(p.firstentity, 0);
    EXPECT_EQ(p.lastentity, 7);
    EXPECT_EQ(core.DWG1.paths[2].startentity, 3);
    EXPECT_EQ(core.chainentity, 7);

    core.chainentity = 2;
    erase({2});
    EXPECT_EQ(core.chainentity, 0);
}

TEST_F(EntityEdit, CompactionKeepsDimensionsOfSurvivors) {
    numbered(10);
    // Erasing 5 removes a dimension if either end names it, so {5, 7} and {5, 5} go and the other
    // three close up in their old order.
    const int16_t pairs[][2] = {{3, 9}, {5, 7}, {2, 4}, {5, 5}, {8, 1}};
    for (const auto& pr : pairs) {
        dimensionrecord& d = core.DWG1.dimensions[++core.DWG1.dimcount];
        d.entity1 = pr[0];
        d.entity2 = pr[1];
        // The text keeps the numbers from before the erasure, which identifies each surviving row:
        // "3-9" must now refer to entities 3 and 8.
        d.dimtext = cnc::inttext(pr[0]) + "-" + cnc::inttext(pr[1]);
    }
    erase({5});
    ASSERT_EQ(core.DWG1.dimcount, 3);
    const struct {
        int16_t e1, e2;
        const char* text;
    } expected[] = {{3, 8, "3-9"}, {2, 4, "2-4"}, {7, 1, "8-1"}};
    for (int k = 0; k < 3; ++k) {
        const dimensionrecord& d = core.DWG1.dimensions[k + 1];
        EXPECT_EQ(d.entity1, expected[k].e1);
        EXPECT_EQ(d.entity2, expected[k].e2);
        EXPECT_EQ(d.dimtext, expected[k].text);
    }
}

TEST_F(EntityEdit, NewEntityRefusesAtCapacityAndCounts) {
    smalldrawing(5);
    for (int k = 0; k < 5; ++k) {
        newentity();
        EXPECT_EQ(core.statusflag, 0);
    }
    // A refused call leaves the table at 5 entities and raises the status flag. The overflow count
    // starts from the capacity and grows with each further refusal, 5 and then 6, as the logged
    // messages show.
    newentity();
    EXPECT_EQ(core.DWG1.NLS, 5);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.overflowcount, 5);
    EXPECT_TRUE(logged("Too many entities.  5> 5"));
    newentity();
    EXPECT_EQ(core.overflowcount, 6);
    EXPECT_TRUE(logged("Too many entities.  6> 5"));

    row(2).erasemark = 1;
    core.quieterase = 1;
    erasemarked();
    ASSERT_EQ(core.DWG1.NLS, 4);
    // With one place free again, a successful add also clears the status flag and the overflow
    // count left by the refusals.
    newentity();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.overflowcount, 0);
    EXPECT_EQ(core.DWG1.NLS, 5);
}

TEST_F(EntityEdit, EraseMarkedAsksRefusesBlocksAndClearsMarks) {
    const struct {
        const char* name;
        bool blocked, quiet;
        Answer answer;
        int16_t count;
        const char* message;
        int16_t cancel;
    } cases[] = {
        {"confirmed", false, false, Answer::yes(), 2, "You will eliminate 2 entities. Are you sure", 0},
        {"declined", false, false, Answer::no(), 4, "You will eliminate 2 entities. Are you sure", 1},
        {"quiet", false, true, Answer::no(), 2, nullptr, 0},
        {"blocked", true, true, Answer::yes(), 4, "Erasure contains 1 blocked elements.  Remove blocking first", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        headlessui().reset();
        numbered(4);
        row(1).erasemark = 1;
        row(3).erasemark = 1;
        // Entity 4 is not marked for erasing; its work mark shows that both kinds of mark are
        // cleared on the survivors, whether or not anything was erased.
        row(4).workmark = 1;
        if (c.blocked) row(3).block = 2;
        core.quieterase = c.quiet ? 1 : 0;
        core.cancelflag = 0;
        // A quiet erasure with nothing blocked asks no question, so no answer is queued for it.
        if (!c.quiet || c.blocked) headlessui().queue(c.answer);
        erasemarked();
        EXPECT_EQ(core.DWG1.NLS, c.count);
        if (c.message != nullptr) { EXPECT_TRUE(logged(c.message)); }
        // The quiet request lasts for one call and is reset even when the erasure is refused.
        EXPECT_EQ(core.quieterase, 0);
        EXPECT_EQ(core.cancelflag, c.cancel);
        for (int n = 1; n <= core.DWG1.NLS; ++n) {
            EXPECT_EQ(row(n).erasemark, 0);
            EXPECT_EQ(row(n).workmark, 0);
        }
    }
}

TEST_F(EntityEdit, ReverseKeepsDimensionPointsAndFlipTurnsArcs) {
    line(0, 0, 10, 0);
    arc(2, 10, 0, 0, 10, 0, 0);
    core.DWG1.dimcount = 2;
    core.DWG1.dimensions[1] = {};
    core.DWG1.dimensions[1].entity1 = 1;
    core.DWG1.dimensions[1].point1 = 0;
    core.DWG1.dimensions[1].entity2 = 2;
    core.DWG1.dimensions[1].point2 = 2;
    core.DWG1.dimensions[2] = {};
    core.DWG1.dimensions[2].entity1 = 2;
    core.DWG1.dimensions[2].point1 = 1;
    core.DWG1.dimensions[2].entity2 = 1;
    core.DWG1.dimensions[2].point2 = 1;

    // `NL` selects the entity to turn round. Dimension point codes 0 and 1 are its start and end,
    // so they swap on reversal and the dimension stays on the same place in the drawing.
    core.NL = 1;
    reverseentity();
    EXPECT_EQ(row(1).x1, 10);
    EXPECT_EQ(row(1).x2, 0);
    EXPECT_EQ(core.DWG1.dimensions[1].point1, 1);
    EXPECT_EQ(core.DWG1.dimensions[2].point2, 0);
    EXPECT_EQ(core.DWG1.dimensions[1].point2, 2) << "a centre stays the centre";

    core.NL = 2;
    reverseentity();
    EXPECT_EQ(row(2).kind, -2);
    EXPECT_EQ(core.DWG1.dimensions[2].point1, 0);

    // Acts on entity 2, still selected by `NL`. The arc gets its first direction and start back,
    // but point1 stays 0 where another reversal would have made it 1.
    flipentity();
    EXPECT_EQ(row(2).kind, 2);
    EXPECT_EQ(row(2).x1, 10);
    EXPECT_EQ(core.DWG1.dimensions[2].point1, 0) << "flipping leaves the dimensions alone";
}

class BreakAtPoint : public EntityEdit {};

TEST_F(BreakAtPoint, SplitsLinesAndCircles) {
    const struct {
        const char* name;
        int16_t kind;
        float x1, y1, x2, y2, xc, yc;
        bool onpath;
        vector2 at;
        vector2 split;  // where the two pieces meet
    } cases[] = {
        {"line on a path", 1, 0, 0, 10, 0, 0, 0, true, {4, 0}, {4, 0}},
        {"line on no path", 1, 0, 0, 10, 0, 0, 0, false, {4, 0}, {4, 0}},
        {"quarter arc", 2, 10, 0, 0, 10, 0, 0, true, {7.0710678f, 7.0710678f}, {7.0710678f, 7.0710678f}},
        {"full circle at its start", 2, 10, 0, 10, 0, 0, 0, true, {10, 0}, {-10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        const int16_t before = line(-20, 0, c.x1, c.y1);
        const int16_t n = add(c.kind, c.x1, c.y1, c.x2, c.y2, c.xc, c.yc);
        const int16_t after = line(c.x2, c.y2, 30, 30);
        // The chain is 1-2-3 and the new piece is appended as entity 4, so the links must then run
        // 1-2-4-3, out of table order.
        if (c.onpath) chain({before, n, after}, 3, false);
        row(n).workmark = 1;
        core.breakpoint = c.at;
        breakatpoint(n);
        ASSERT_EQ(core.statusflag, 0);
        ASSERT_EQ(core.DWG1.NLS, 4);
        const int16_t m = 4;
        EXPECT_EQ(core.pairentity2, m);
        EXPECT_EQ(core.breakresult, 0);
        EXPECT_NEAR(row(n).x2, c.split.x, 1e-4);
        EXPECT_NEAR(row(n).y2, c.split.y, 1e-4);
        // Compared exactly, unlike the split point itself, because the two pieces must share one
        // coordinate with no gap between them.
        EXPECT_EQ(row(m).x1, row(n).x2);
        EXPECT_EQ(row(m).y1, row(n).y2);
        EXPECT_EQ(row(m).x2, c.x2);
        EXPECT_EQ(row(m).y2, c.y2);
        EXPECT_EQ(row(m).kind, c.kind);
        EXPECT_EQ(row(m).xc, c.xc);
        EXPECT_EQ(row(n).workmark, 0);
        EXPECT_EQ(row(m).workmark, 0);
        if (c.onpath) {
            EXPECT_EQ(row(n).next, m);
            EXPECT_EQ(row(m).prev, n);
            EXPECT_EQ(row(m).next, after);
            EXPECT_EQ(row(after).prev, m);
            EXPECT_EQ(row(m).path, 3);
        } else {
            // Pieces of an entity that was on no path are not linked to each other, even though
            // they meet.
            EXPECT_EQ(row(n).next, 0);
            EXPECT_EQ(row(m).prev, 0);
        }
    }
}

TEST_F(BreakAtPoint, AtAnEndFindsTheNeighbourOrRefuses) {
    line(0, 0, 10, 0);
    // A point 0.001 from the start counts as being at the end, so nothing is split; with no other
    // entity there the call is refused.
    core.breakpoint = {0.001f, 0};
    breakatpoint(1);
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.breakresult, -1);
    EXPECT_EQ(core.pairentity2, 0);
    EXPECT_TRUE(logged("Cannot break at single end "));

    core.statusflag = 0;
    line(-5, 3, 0, 0);  // ends at the break point
    line(0, 0, 0, 8);   // starts there too, later in the table
    // Entities 2 and 3 both touch (0, 0); the lower-numbered one is reported as the neighbour, and
    // the table does not grow.
    breakatpoint(1);
    EXPECT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(core.breakresult, 2);
    EXPECT_EQ(core.pairentity2, 2);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(BreakAtPoint, LastEntityOfOpenPathChangesNoOtherRow) {
    line(-10, 0, 0, 0);
    line(0, 0, 10, 0);
    chain({1, 2}, 1, false);
    // A copy of the row, not a reference, so the later comparison catches a change to any field it
    // covers. Entity 2 has next 0, so there is no follower whose prev could be set to the new
    // piece.
    const entityrecord first = row(1);
    core.breakpoint = {6, 0};
    breakatpoint(2);
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(row(1), first);
    EXPECT_EQ(row(2).next, 3);
    EXPECT_EQ(row(3).next, 0);
    EXPECT_EQ(row(3).prev, 2);
}

}  // namespace
}  // namespace cnc
