/*
 * Exercises how drawing entities are linked into paths: chaining them from one picked entity or
 * over the whole drawing, walking to the ends, testing closure, numbering and reversing. The tests
 * share the globals core and pth: a test puts an entity number in core.NL or a path number in
 * pth.curpath, makes the call, then reads status, path ends and links back. Entities are numbered
 * from 1 in the order they are drawn, so the literal numbers in a test depend on the order of its
 * drawing calls. A link of 0 in prev or next marks an open end.
 */
#include <gtest/gtest.h>

#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class PathChains : public PathTest {};

TEST_F(PathChains, FullCircleIsAClosedPathOfOne) {
    circle(0, 0, 5);
    core.NL = 1;
    pth.quietflag = 1;
    getpath();
    EXPECT_EQ(core.statusflag, 0);
    // The number is negative both in curpath and on the entity, while pathcount still counts up to
    // 1, so code that indexes by path must take the absolute value.
    EXPECT_EQ(pth.curpath, -1);
    EXPECT_EQ(pth.firstent, 1);
    EXPECT_EQ(pth.lastent, 1);
    EXPECT_EQ(pth.joinflag, 1);
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(row(1).path, -1);
}

// Picked in its middle, an open chain is built both ways and runs one way from the far end.
TEST_F(PathChains, OpenChainPickedInTheMiddle) {
    line(0, 0, 10, 0);
    line(20, 0, 10, 0);  // stored against the run
    line(20, 0, 30, 0);
    line(30, 0, 40, 0);
    core.NL = 2;
    pth.quietflag = 1;
    getpath();
    EXPECT_EQ(pth.joinflag, 0);
    const std::vector<int16_t> chain = members(1);
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain.front(), pth.firstent);
    EXPECT_EQ(chain.back(), pth.lastent);
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const entityrecord& a = row(chain[k - 1]);
        const entityrecord& b = row(chain[k]);
        EXPECT_FLOAT_EQ(a.x2, b.x1);
        EXPECT_EQ(b.prev, chain[k - 1]);
    }
    EXPECT_EQ(row(pth.firstent).prev, 0);
    EXPECT_EQ(row(pth.lastent).next, 0);
    // Either run direction is accepted, but both ends must agree on it: 0 to 40 or 40 to 0.
    EXPECT_TRUE((row(pth.firstent).x1 == 0 && row(pth.lastent).x2 == 40) || (row(pth.firstent).x1 == 40 && row(pth.lastent).x2 == 0));
}

TEST_F(PathChains, GetpathRefusesEntitiesOutsideTheTable) {
    line(0, 0, 10, 0);
    // The table holds one entity, so 0 and -3 lie below its range and 5 above it; no path may be
    // counted and the existing entity must stay unpathed.
    for (int16_t bad : {int16_t{0}, int16_t{-3}, int16_t{5}}) {
        SCOPED_TRACE(bad);
        core.NL = bad;
        core.statusflag = 0;
        getpath();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(core.DWG1.pathcount, 0);
        EXPECT_EQ(row(1).path, 0);
    }
    core.NL = 5;
    getpath();
    EXPECT_EQ(core.qntext, " Getpath.  5 >  1");
}

// Bad links never hang a walk: each ends with a message or a status.
TEST_F(PathChains, WalksEndOnBadLinks) {
    struct Case {
        const char* name;
        std::vector<std::pair<int16_t, int16_t>> links;  // prev, next of entities 1..3
        int16_t first;
        int16_t status;
    } cases[] = {
        {"two-entity loop", {{2, 2}, {1, 1}, {0, 0}}, 1, 1},
        {"ring of three", {{3, 2}, {1, 3}, {2, 1}}, 1, 1},
        {"self link", {{1, 1}, {0, 0}, {0, 0}}, 1, 1},
        {"link past the table", {{0, 40}, {0, 0}, {0, 0}}, 1, 1},
        {"previous links loop behind", {{2, 0}, {3, 1}, {2, 2}}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0);
        for (int k = 0; k < 3; ++k) {
            row(k + 1).path = 1;
            row(k + 1).prev = c.links[k].first;
            row(k + 1).next = c.links[k].second;
        }
        core.DWG1.pathcount = 1;
        pth.quietflag = 1;
        core.NL = 1;
        // In the last case the walk back from entity 1 visits 2, 3, 2, 3 and never meets 1 again,
        // so a check for returning to the starting entity would not end it.
        walktofirst();
        EXPECT_GE(pth.firstent, 1);
        walktolast();
        // Three entities allow at most one step beyond the table's count before the walk has to
        // give up.
        EXPECT_LE(pth.walkedcount, 4);
        pth.quietflag = 0;
    }
}

TEST_F(PathChains, TwoEntityLoopOpensWithAMessage) {
    line(0, 0, 10, 0), line(10, 0, 0, 0);
    chain({1, 2}, 1, true);
    core.DWG1.pathcount = 1;
    pth.curpath = 1;
    // With only two entities in a ring, prev and next of each name the same neighbour. The ring is
    // cut between 2 and 1, which leaves an open chain running from 1 to 2.
    findpathends();
    EXPECT_TRUE(logged("Loop in NC path"));
    EXPECT_EQ(pth.firstent, 1);
    EXPECT_EQ(pth.lastent, 2);
    EXPECT_EQ(row(1).prev, 0);
    EXPECT_EQ(row(2).next, 0);
}

// Unmarked, the ends compared are (-5,-5) and (5,-5), so the path is open. With roles 1 and 2 the
// leads are passed over and the rectangle's own ends meet at (0,0). In the last two cases only one
// end carries a role, and the ends stay apart whether or not that entity is skipped.
TEST_F(PathChains, ClosureTestsPassOverLeads) {
    struct Case {
        const char* name;
        float firstrole, lastrole;
        int16_t join;
    } cases[] = {
        {"unmarked leads are profile", 0, 0, 0},
        {"entry and exit", 1, 2, 1},
        {"marker 3 at the start", 3, 0, 0},
        {"extension at the end", 0, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(-5, -5, 0, 0);               // entry
        looserectangle(0, 0, 10, 10);     // 2..5
        line(0, 0, 5, -5);                // exit
        chain({1, 2, 3, 4, 5, 6}, 1, false);
        row(1).role = c.firstrole;
        row(6).role = c.lastrole;
        pth.firstent = 1;
        pth.lastent = 6;
        checkpathsjoin();
        EXPECT_EQ(pth.joinflag, c.join);
    }
}

TEST_F(PathChains, NewPathNumberStopsBelowTheCapacity) {
    // Path numbers stay below the capacity: the first call takes capacity - 1, the last usable
    // number, and the second is refused with curpath 0 and the count unchanged.
    core.DWG1.pathcount = static_cast<int16_t>(core.pathcapacity - 2);
    pth.quietflag = 1;
    newpathnumber();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(pth.curpath, core.pathcapacity - 1);
    pth.quietflag = 1;
    newpathnumber();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(pth.curpath, 0);
    EXPECT_EQ(core.DWG1.pathcount, core.pathcapacity - 1);

    core.pathcapacity = 10000;
    core.DWG1.paths.create(10000);
    core.DWG1.pathcount = 9999;
    pth.quietflag = 0;
    newpathnumber();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Total number of paths cannot exceed  10000"));
}

TEST_F(PathChains, ReversingOnePathFlipsItAndItsDirection) {
    line(0, 0, 10, 0);
    chain({1}, 1, false);
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].pathdirection = 1;
    pth.curpath = 1;
    reversepath();
    EXPECT_FLOAT_EQ(row(1).x1, 10);
    EXPECT_FLOAT_EQ(row(1).x2, 0);
    EXPECT_EQ(core.DWG1.paths[1].pathdirection, -1);

    smalldrawing(60);
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, true);  // a ring as CAM files store it
    core.DWG1.pathcount = 1;
    pth.quietflag = 1;
    pth.curpath = 1;
    reversepath();
    const std::vector<int16_t> chain = members(1);
    ASSERT_EQ(chain.size(), 4u);
    for (std::size_t k = 1; k < chain.size(); ++k) EXPECT_FLOAT_EQ(row(chain[k - 1]).x2, row(chain[k]).x1);
    core.NL = chain.front();
    measurepath();
    // The 10 by 10 square keeps its size; the sign of the area shows which way the ring runs.
    EXPECT_NEAR(pth.patharea, -100, 1e-3);
}

// A gas-axe cut with both ends on the flipped entity has both ends converted.
TEST_F(PathChains, FlippedEntityConvertsBothAxeEnds) {
    line(0, 0, 10, 0);
    chain({1}, 1, false);
    core.DWG1.pathcount = 1;
    pth.axecount = 2;
    // Positions are measured from the start of a 10 long line, so flipping it turns 2 into 8 and 7
    // into 3. The second cut has its first end on entity 5, outside the path, so that end keeps 3
    // while the other goes from 4 to 6.
    pth.axelist[1] = {1, 2, 0, 1, 7, 0};
    pth.axelist[2] = {5, 3, 0, 1, 4, 0};
    pth.curpath = 1;
    reversepath();
    EXPECT_FLOAT_EQ(pth.axelist[1].positiona, 8);
    EXPECT_FLOAT_EQ(pth.axelist[1].positionb, 3);
    EXPECT_EQ(pth.axelist[1].marka, 1);
    EXPECT_EQ(pth.axelist[1].markb, 1);
    EXPECT_FLOAT_EQ(pth.axelist[2].positiona, 3);
    EXPECT_FLOAT_EQ(pth.axelist[2].positionb, 6);
}

TEST_F(PathChains, PathHoldTakesOnlyUnpathedEntities) {
    line(0, 0, 1, 0), line(5, 5, 6, 6), line(1, 0, 2, 0), line(2, 0, 3, 0);
    chain({2}, 1, false);
    core.DWG1.pathcount = 1;
    pth.pathholdflag = 1;
    core.noplot = 1;
    identifypaths();
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(row(2).path, 1);
    for (int16_t e : {1, 3, 4}) EXPECT_EQ(row(e).path, 2);
    // The new chain runs 4, 3, 1, from x = 3 back to x = 0, so link order need not follow entity
    // numbers.
    EXPECT_EQ(row(4).prev, 0);
    EXPECT_EQ(row(4).next, 3);
    EXPECT_EQ(row(3).next, 1);
    EXPECT_EQ(row(1).next, 0);
}

TEST_F(PathChains, IdentifyChainsLooseContoursAndSkipsZeroLengthPieces) {
    looserectangle(0, 0, 100, 50);
    line(100, 50, 100, 50);  // a zero-length line at a corner
    circle(20, 20, 5);
    line(200, 0, 210, 0);    // an open line
    core.noplot = 1;
    identifypaths();
    EXPECT_EQ(core.cancelflag, 0);
    // The rectangle, the circle and the open line make three; the zero-length line adds no path of
    // its own, yet it must not be left at 0.
    EXPECT_EQ(core.DWG1.pathcount, 3);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_NE(row(i).path, 0) << i;
    EXPECT_NEAR(std::fabs(core.DWG1.paths[1].pathbox[2] - core.DWG1.paths[1].pathbox[0]), 100, 1e-3);
}

TEST_F(PathChains, IdentifyStopsWhenThePathTableIsFull) {
    // Each line is 5 long with a gap of 5 after it, so none can join and each needs its own
    // number. A capacity of 10 gives numbers 1 to 9, and the tenth line stays unpathed.
    for (int k = 0; k < 20; ++k) line(10.0f * k, 0, 10.0f * k + 5, 0);
    core.pathcapacity = 10;
    core.DWG1.paths.create(10);
    core.noplot = 1;
    identifypaths();
    EXPECT_EQ(core.cancelflag, 2);
    EXPECT_EQ(core.DWG1.pathcount, 9);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(std::abs(row(k).path), k);
    EXPECT_EQ(row(10).path, 0);
}

}  // namespace
}  // namespace cnc
