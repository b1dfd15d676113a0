/*
 * Checks the order in which identifyandsort links marking strokes through prev and next. The tests
 * draw the lines, assign them to a path and set pth.keptpathcount before the call. The sort
 * changes core.DWG1 in place, so a test that needs the original state copies the record first.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class MarkSort : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        nc.processcount = 2;
        nc.processclass[1] = 1;  // mark
        nc.processclass[2] = 2;  // cut
    }
    // Sets only the path number and leaves prev and next alone, so the chain found afterwards is
    // the work of the sort.
    static void markingpath(int16_t path, int16_t first, int16_t last) {
        for (int16_t i = first; i <= last; ++i) row(i).path = path;
        core.DWG1.pathcount = std::max(core.DWG1.pathcount, path);
        core.DWG1.paths[path].process = 1;
    }
};

TEST_F(MarkSort, NothingToSortLeavesTheDrawing) {
    line(0, 0, 1, 0);
    chain({1}, 1, false);
    core.DWG1.pathcount = 1;
    // Process 2 is of the cutting class, so there is no marking path and the whole record must
    // compare equal afterwards.
    core.DWG1.paths[1].process = 2;
    pth.keptpathcount = 1;
    const drawingrecord before = core.DWG1;
    identifyandsort();
    EXPECT_EQ(core.DWG1, before);
    EXPECT_FALSE(logged("Sorting first"));
}

// Single strokes follow each other nearest-next from the lower left corner, each reversed.
TEST_F(MarkSort, StrokesGoNearestNext) {
    // The corner is (0, 0), the smallest x and y of the strokes. Stroke 2 begins 1 away from it
    // and stroke 4 begins 10 away.
    line(50, 0, 60, 0);   // 1
    line(0, 1, 10, 1);    // 2: nearest the corner
    line(12, 1, 20, 5);   // 3
    line(0, 10, 5, 10);   // 4
    markingpath(1, 1, 4);
    pth.keptpathcount = 1;
    identifyandsort();
    EXPECT_TRUE(logged("Sorting first  1 marking layers"));
    std::vector<int16_t> order;
    // The limit of 10 ends the walk if the links form a loop, and the size check then fails.
    for (int16_t e = 2, k = 0; e != 0 && k < 10; e = row(e).next, ++k) order.push_back(e);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], 2);
    EXPECT_FLOAT_EQ(row(2).x1, 10);  // a lone line comes out reversed
    EXPECT_EQ(row(2).prev, 0);
}

// The order found through the grid is the plain nearest-next order, ties to the lower entity.
TEST_F(MarkSort, GridOrderEqualsTheScan) {
    smalldrawing(400);
    std::mt19937 random(3);
    // Starts fall on multiples of 5 from 0 to 200, so equal distances are likely and the tie rule
    // matters.
    std::uniform_int_distribution<int> at(0, 40);
    for (int k = 0; k < 120; ++k) {
        const float x = static_cast<float>(at(random)) * 5, y = static_cast<float>(at(random)) * 5;
        line(x, y, x + 1, y + 1);
    }
    markingpath(1, 1, 120);
    pth.keptpathcount = 1;
    const drawingrecord before = core.DWG1;
    identifyandsort();
    // Plain scan over the original strokes; each taken stroke is reversed and ends at its start.
    std::vector<bool> taken(121, false);
    float cx = 1e9f, cy = 1e9f;
    for (int i = 1; i <= 120; ++i) cx = std::min(cx, before.entities[i].x1), cy = std::min(cy, before.entities[i].y1);
    int16_t e = 0;
    for (int i = 1; i <= 120; ++i)
        if (core.DWG1.entities[i].prev == 0) e = static_cast<int16_t>(i);
    for (int step = 0; step < 120; ++step) {
        int16_t best = 0;
        float bestd = 0;
        for (int i = 1; i <= 120; ++i) {
            if (taken[static_cast<std::size_t>(i)]) continue;
            const entityrecord& s = before.entities[i];
            // Either end of a stroke may be the nearest. The strict comparison keeps the lower
            // entity on a tie, as i runs upward.
            for (const float d : {std::sqrt((s.x1 - cx) * (s.x1 - cx) + (s.y1 - cy) * (s.y1 - cy)),
                                  std::sqrt((s.x2 - cx) * (s.x2 - cx) + (s.y2 - cy) * (s.y2 - cy))})
                if (best == 0 || d < bestd) best = static_cast<int16_t>(i), bestd = d;
        }
        ASSERT_EQ(e, best) << step;
        taken[static_cast<std::size_t>(best)] = true;
        cx = core.DWG1.entities[e].x2;
        cy = core.DWG1.entities[e].y2;
        e = core.DWG1.entities[e].next;
    }
    // All 120 strokes are matched by now, so a link left here would mean that the chain does not
    // end.
    EXPECT_EQ(e, 0);
}

}  // namespace
}  // namespace cnc
