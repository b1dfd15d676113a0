/*
 * Checks how chained lines are fitted into longer lines and arcs, and how path chains are searched
 * and taken apart. Tests add rows with line, link them with chain, set the limits and the first
 * entity in core, then run one routine and inspect the rows. A fitted run lives on in the row of
 * its first entity; the absorbed rows are only marked, or removed as well when fitcleanup is set.
 * Row numbers start at 1, and 0 stands for no entity or no path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "tests/core/entityfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"

namespace cnc {
namespace {

constexpr double kArcfitPi = 3.14159265358979323846;

class FitArcs : public EntityTest {
protected:
    // The length limit is far above the lines used in most tests, so only tests that lower it see
    // lines barred from starting a run. The angle limit is left to the tests that expect arcs.
    void SetUp() override {
        EntityTest::SetUp();
        core.fitdeviation = 0.2f;
        core.fitmaxlength = 5000;
    }

    // A closed chain of `n` equal lines round the circle of radius r about the origin.
    static void polygon(int n, float r) {
        std::vector<int16_t> members;
        auto vertex = [&](int k) {
            const double a = 2 * kArcfitPi * k / n;
            return vector2{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
        };
        for (int k = 0; k < n; ++k) {
            // The last line ends at vertex 0 itself, not at a vertex computed for a full turn, so
            // the ring closes on exactly the same floats.
            const vector2 a = vertex(k), b = vertex(k + 1 == n ? 0 : k + 1);
            members.push_back(line(a.x, a.y, b.x, b.y));
        }
        chain(members, -1, true);
        core.chainfirst = members.front();
        core.chainlast = members.back();
        core.chainclosed = 1;
    }

    // The entities left in the chain from chainfirst, in chain order.
    static std::vector<int16_t> remaining() {
        std::vector<int16_t> out;
        int16_t n = core.chainfirst;
        // A ring ends the walk when it returns to its first entity. The step limit stops it when
        // damaged links loop without passing the first one.
        for (int steps = 0; n != 0 && steps <= core.DWG1.NLS; ++steps) {
            if (!out.empty() && n == out.front()) break;
            out.push_back(n);
            n = row(n).next;
        }
        return out;
    }

    static int marked() {
        int count = 0;
        for (int n = 1; n <= core.DWG1.NLS; ++n) count += row(n).erasemark != 0;
        return count;
    }

    static double angleof(float x, float y) {
        // Angles are mapped to 0..360, but a value a hair below 0 stays there, so rounding cannot
        // make a point on the positive x axis read as 360.
        double a = std::atan2(y, x) * 180 / kArcfitPi;
        return a < -1e-3 ? a + 360 : a;
    }
};

TEST_F(FitArcs, CollinearLinesBecomeOne) {
    for (int cleanup = 0; cleanup <= 1; ++cleanup) {
        SCOPED_TRACE(cleanup);
        smalldrawing(60);
        // The gap of 0.1 and the sideways step of 0.15 are both within the deviation of 0.2. The
        // joined line runs from the first start to the last end, (0, 0) to (15, 0.15).
        line(0, 0, 5, 0);
        line(5.1f, 0, 10, 0);
        line(10, 0.15f, 15, 0.15f);
        chain({1, 2, 3}, -1, false);
        core.DWG1.pathcount = 1;
        core.chainfirst = 1;
        core.fitcleanup = static_cast<int16_t>(cleanup);
        fitarcs();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(row(1).kind, 1);
        EXPECT_EQ(row(1).x1, 0);
        EXPECT_FLOAT_EQ(row(1).x2, 15);
        EXPECT_FLOAT_EQ(row(1).y2, 0.15f);
        if (cleanup == 0) {
            EXPECT_EQ(core.DWG1.NLS, 3);
            EXPECT_EQ(marked(), 2);
            EXPECT_EQ(row(1).next, 0);
        } else {
            EXPECT_EQ(core.DWG1.NLS, 1);
            EXPECT_EQ(row(1).path, 0) << "the import's chains are dropped with the absorbed entities";
            EXPECT_EQ(core.DWG1.pathcount, 0);
        }
    }
}

TEST_F(FitArcs, LongLinesNeverStartARun) {
    line(0, 0, 100, 0);
    line(100, 0, 200, 0);
    // This line is short enough to start a run, but it ends an open chain and has nothing to join.
    line(200, 0, 201, 0);
    chain({1, 2, 3}, -1, false);
    core.chainfirst = 1;
    core.fitmaxlength = 50;
    fitarcs();
    EXPECT_EQ(marked(), 0) << "phase 2 starts runs only at short lines";

    smalldrawing(60);
    line(0, 0, 1, 0);
    line(1, 0, 101, 0);
    chain({1, 2}, -1, false);
    core.chainfirst = 1;
    fitarcs();
    EXPECT_EQ(marked(), 1) << "a long line can join a run a short one started";
    EXPECT_FLOAT_EQ(row(1).x2, 101);
}

TEST_F(FitArcs, CircleOfThirtySixLines) {
    // Each line turns by 10 degrees, under the limit of 35, and lies at most 50 * (1 - cos 5) =
    // 0.19 inside the circle, just within the deviation of 0.2.
    polygon(36, 50);
    core.fitanglelimit = 35;
    fitarcs();
    const std::vector<int16_t> left = remaining();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(marked(), 34);
    EXPECT_EQ(left[0], 1);
    const entityrecord& first = row(left[0]);
    const entityrecord& second = row(left[1]);
    EXPECT_EQ(first.kind, 2);
    EXPECT_EQ(second.kind, 2);
    // The first arc stops just past the half circle; the next run takes the rest.
    const double split = angleof(first.x2, first.y2);
    // Vertices lie 10 degrees apart, so the window admits an end at 180 or 190 degrees.
    EXPECT_GT(split, 179.9);
    EXPECT_LT(split, 190.1);
    // The shared point must be identical, not merely close, or the two arcs would leave a gap in
    // the chain.
    EXPECT_EQ(second.x1, first.x2);
    EXPECT_EQ(second.y1, first.y2);
    EXPECT_NEAR(second.x2, 50, 1e-3);
    EXPECT_NEAR(second.y2, 0, 1e-3);
    for (const entityrecord* e : {&first, &second}) {
        EXPECT_NEAR(e->xc, 0, 0.01);
        EXPECT_NEAR(e->yc, 0, 0.01);
    }
}

TEST_F(FitArcs, AngleLimitZeroMakesNoArcs) {
    polygon(36, 50);
    // The lines cannot merge into straight ones either: one chord across two of them would miss
    // their shared corner by about 0.76, well over 0.2.
    core.fitanglelimit = 0;
    fitarcs();
    EXPECT_EQ(marked(), 0);
    for (int n = 1; n <= 36; ++n) EXPECT_EQ(row(n).kind, 1);
    EXPECT_EQ(remaining().size(), 36u);
}

TEST_F(FitArcs, MergingClosesTheCircle) {
    polygon(36, 50);
    core.fitanglelimit = 35;
    // Merging turns the two arcs into one that ends where it began, which stands for a full
    // circle; cleanup then leaves a single row.
    core.fitmergearcs = 1;
    core.fitcleanup = 1;
    fitarcs();
    ASSERT_EQ(core.DWG1.NLS, 1);
    const entityrecord& c = row(1);
    EXPECT_EQ(c.kind, 2);
    EXPECT_FLOAT_EQ(c.x1, 50);
    EXPECT_NEAR(c.x2, 50, 1e-3);
    EXPECT_NEAR(c.y2, 0, 1e-3);
    EXPECT_NEAR(c.xc, 0, 0.01);
    EXPECT_NEAR(c.yc, 0, 0.01);
}

TEST_F(FitArcs, TwoLinesAreFittedOnlyAtTheChainStart) {
    const double a = 10 * kArcfitPi / 180;
    const float x = static_cast<float>(10 * std::cos(a)), y = static_cast<float>(10 * std::sin(a));
    const float x2 = static_cast<float>(10 * std::cos(2 * a)), y2 = static_cast<float>(10 * std::sin(2 * a));
    core.fitanglelimit = 35;

    line(10, 0, x, y);
    line(x, y, x2, y2);
    chain({1, 2}, -1, false);
    core.chainfirst = 1;
    fitarcs();
    EXPECT_EQ(row(1).kind, 2);
    EXPECT_EQ(marked(), 1);

    smalldrawing(60);
    line(-200, 0, 10, 0);  // too long to start a run
    line(10, 0, x, y);
    line(x, y, x2, y2);
    chain({1, 2, 3}, -1, false);
    core.chainfirst = 1;
    // The first line is 210 long and may not start a run. The pair behind it, the same two lines
    // that were fitted above, is then no longer at the chain's start and stays as it is.
    core.fitmaxlength = 100;
    fitarcs();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(row(2).kind, 1);
}

class PathUpkeep : public EntityTest {};

TEST_F(PathUpkeep, ChainStart) {
    line(0, 0, 1, 0);  // path 2, open chain 3 -> 1 -> 4
    line(0, 0, 1, 0);  // path 5, a ring of unfinished entities
    line(0, 0, 1, 0);
    line(0, 0, 1, 0);
    line(0, 0, 1, 0);
    line(0, 0, 1, 0);  // path 7, its own ring
    chain({3, 1, 4}, 2, false);
    chain({2, 5}, 5, true);
    chain({6}, 7, true);
    // The start is an unfinished entity with no unfinished one before it. An untouched ring has
    // none and gives 0; once entity 2 is done, 5 becomes the start. An entity linked only to
    // itself counts as its own start.
    const struct {
        const char* name;
        int16_t path;
        int16_t done;  // entity marked done first, 0 none
        int16_t start;
    } cases[] = {
        {"open chain", 2, 0, 3},
        {"the done entity is passed", 2, 3, 1},
        {"closed ring", 5, 0, 0},
        {"ring with one done", 5, 2, 5},
        {"single entity ring", 7, 0, 6},
        {"no such path", 9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleardonemarks();
        if (c.done != 0) row(c.done).workmark = 1;
        // Starting from -1 shows that 0 is really written when nothing is found.
        int16_t start = -1;
        findchainstart(start, c.path);
        EXPECT_EQ(start, c.start);
    }
}

TEST_F(PathUpkeep, RemoveNewPathsDropsTheFirstNewOneToo) {
    // With firstnewpath 2, the numbers 2, 3, -2 and -3 are cleared whatever their sign, while 1,
    // -1 and the special -9999 stay. The count drops to firstnewpath - 1 = 1.
    const int16_t paths[] = {1, 2, 3, -3, -2, -9999, 0, -1};
    for (int16_t p : paths) {
        const int16_t n = line(0, 0, 1, 0);
        row(n).path = p;
        // Each entity with a path is linked to itself, so the later check can see that the links
        // are cleared along with the number.
        row(n).prev = row(n).next = p == 0 ? 0 : n;
    }
    core.DWG1.pathcount = 3;
    pth.firstnewpath = 2;
    pth.pathfilename = "NOWHERE.PTH";
    removenewpaths();
    const int16_t expected[] = {1, 0, 0, 0, 0, -9999, 0, -1};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(row(n).path, expected[n - 1]) << n;
        if (expected[n - 1] == 0) { EXPECT_EQ(row(n).next, 0) << n; }
    }
    EXPECT_EQ(core.DWG1.pathcount, 1);
    EXPECT_TRUE(pth.pathfilename.empty());
}

TEST_F(PathUpkeep, ClearPathBevelFreesTheLinkedRow) {
    // Value 8 holds the number of a linked row. Clearing path 2 empties values 1 to 7 of row 5 and
    // drops the link, but row 5 keeps its own value 8, so the chain is followed one step only. A
    // link such as 30000, which names no row, is just set to 0.
    core.DWG1.bevels[2].values[8] = 5;
    for (int k = 1; k <= 7; ++k) core.DWG1.bevels[5].values[k] = 1;
    core.DWG1.bevels[5].values[8] = 9;
    core.DWG1.bevels[3].values[8] = 30000;  // names no row
    core.pathindex = 2;
    clearpathbevel();
    EXPECT_EQ(core.indexreg, 5);
    EXPECT_EQ(core.DWG1.bevels[2].values[8], 0);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(core.DWG1.bevels[5].values[k], 0);
    EXPECT_EQ(core.DWG1.bevels[5].values[8], 9);
    core.pathindex = 3;
    clearpathbevel();
    EXPECT_EQ(core.DWG1.bevels[3].values[8], 0);
}

TEST_F(PathUpkeep, RemoveLastPathOnlyWhileBuildingByHand) {
    line(0, 0, 1, 0);
    line(1, 0, 2, 0);
    chain({1, 2}, -3, false);
    core.DWG1.pathcount = 3;
    // A positive curpath is only deselected. A negative one, -3 here, is a path still being built:
    // its entities lose their path and links, and the count goes from 3 to 2.
    pth.curpath = 2;
    removelastpath();
    EXPECT_EQ(pth.curpath, 0);
    EXPECT_EQ(core.DWG1.pathcount, 3);
    pth.curpath = -3;
    removelastpath();
    EXPECT_EQ(pth.curpath, 0);
    EXPECT_EQ(core.DWG1.pathcount, 2);
    EXPECT_EQ(row(1).path, 0);
    EXPECT_EQ(row(1).next, 0);
    EXPECT_EQ(row(2).prev, 0);
}

}  // namespace
}  // namespace cnc
