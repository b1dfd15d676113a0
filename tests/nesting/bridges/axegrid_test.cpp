// The crossings of one grid line with the nest: which entities are cut against, both points
// of a circle, one point at a joint, and their order from the plate origin.
#include "config/settings.h"
#include "nesting/bridges/gasaxe.h"
#include "tests/paths/pathfixture.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

// Each test draws a few entities, adds the grid line last and passes intersectaxeline the index
// just before it, so the grid line is not among its own candidates. The results come back through
// nest.axecrossings, filled from slot 1 up to axecrossingcount.
class AxeGrid : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(40);
        sizenestarrays();
        nest.parttable.size(4);
        settings.inputfiletype = 3;
    }
    // Entity indices of the crossings in stored order, which the callers sort because they check
    // membership and not order. An entity crossed twice would appear twice.
    std::vector<int16_t> crossed() const {
        std::vector<int16_t> out;
        for (int i = 1; i <= nest.axecrossingcount; ++i) out.push_back(nest.axecrossings[static_cast<std::size_t>(i)].entity);
        return out;
    }
};

// The grid at y = 250 meets all six verticals, so whatever is absent from the result was left out
// by its attributes and not by its geometry.
TEST_F(AxeGrid, WhichEntitiesAGridLineIsCutAgainst) {
    const int16_t edge = line(0, 0, 0, 500);  // the plate
    const int16_t outline = line(100, 0, 100, 500);
    row(outline).placement = 1, row(outline).outline = 1;
    const int16_t hole = line(150, 0, 150, 500);
    row(hole).placement = 1, row(hole).outline = 0;
    const int16_t lead = line(120, 0, 120, 500);
    // Left out in both rows through its role alone; it is given no placement or process.
    row(lead).role = 1;
    const int16_t mark = line(130, 0, 130, 500);
    // Process 2 has class 1 and is left out, while the cut further down has process 1 of class 2
    // and is kept.
    row(mark).process = 2;
    nc.processcount = 2;
    nc.processclass[1] = 2;
    nc.processclass[2] = 1;
    const int16_t cut = line(140, 0, 140, 500);
    row(cut).process = 1;
    // Ties placement 1 to part 1, so the bighole[1] set in each row decides whether the hole at x
    // = 150 counts. The outline is crossed either way.
    core.nestarrays.partno[1] = 1;
    const int16_t grid = line(0, 250, 1000, 250);
    struct row_ {
        const char* what;
        int16_t large, input;
        std::vector<int16_t> want;
    } rows[] = {
        {"a small part's hole is not crossed", 0, 3, {edge, outline, cut}},
        {"a large part's hole is", 1, 3, {edge, outline, hole, cut}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        nest.parttable.bighole[1] = r.large;
        settings.inputfiletype = r.input;
        intersectaxeline(grid, static_cast<int16_t>(grid - 1));
        std::vector<int16_t> got = crossed();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, r.want);
    }
    // A grid line past every entity's reach, and one that is no line.
    const int16_t far = line(0, 900, 1000, 900);
    // The count has to fall back to 0 from the four crossings of the last row, so each call starts
    // its own list.
    intersectaxeline(far, static_cast<int16_t>(grid - 1));
    EXPECT_EQ(nest.axecrossingcount, 0);
    const int16_t round = circle(50, 50, 10);
    intersectaxeline(round, static_cast<int16_t>(grid - 1));
    EXPECT_EQ(nest.axecrossingcount, 0);
}

// With input type 0 a line of 30 without neighbours is dropped, while one of 40, or one of 30 with
// prev and next set, stays. With type 1 all three are crossed. The limit is pinned only to
// somewhere between 30 and 40.
TEST_F(AxeGrid, ShortLooseLinesOfAnNcPartAreNoOutlines) {
    const int16_t shortloose = line(10, 0, 10, 30);
    const int16_t longloose = line(20, 0, 20, 40);
    const int16_t shortchained = line(30, 0, 30, 30);
    row(shortchained).prev = longloose, row(shortchained).next = longloose;
    const int16_t grid = line(0, 15, 100, 15);
    for (int16_t input : {0, 1}) {
        settings.inputfiletype = input;
        intersectaxeline(grid, static_cast<int16_t>(grid - 1));
        std::vector<int16_t> got = crossed();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, input == 0 ? std::vector<int16_t>({longloose, shortchained}) : std::vector<int16_t>({shortloose, longloose, shortchained}))
            << input;
    }
}

// At a joint each entity reports its own point: the line's end and the arc's start both give (40,
// 50), and with the arc's far end at (60, 50) the count is three.
TEST_F(AxeGrid, CirclesGiveBothPointsAndATouchOrAJointOne) {
    const struct {
        const char* what;
        std::vector<vector2> want;
        std::function<void()> draw;
    } rows[] = {
        {"a circle across the line", {{40, 50}, {60, 50}}, [] { circle(50, 50, 10); }},
        {"a circle touching the line", {{50, 60}}, [] { circle(50, 50, 10); }},
        {"an arc across it once", {{60, 50}}, [] { arc(2, 50, 40, 50, 60, 50, 50); }},
        {"a line and the arc it ends at: the joint twice", {{40, 50}, {40, 50}, {60, 50}}, [] {
             line(40, 0, 40, 50);
             arc(-2, 40, 50, 60, 50, 50, 50);
         }},
    };
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const auto& r = rows[k];
        SCOPED_TRACE(r.what);
        // Restarts the drawing, so the shapes of the previous row are not crossed again.
        core.DWG1.NLS = 0;
        r.draw();
        const int16_t before = core.DWG1.NLS;
        // Row 1 puts the grid at y = 60, the top of the circle of radius 10 about (50, 50), where
        // the two crossings merge into one.
        const float y = k == 1 ? 60 : 50;
        const int16_t grid = line(0, y, 100, y);
        intersectaxeline(grid, before);
        ASSERT_EQ(nest.axecrossingcount, static_cast<int16_t>(r.want.size()));
        sortaxepoints();
        for (std::size_t i = 0; i < r.want.size(); ++i) {
            EXPECT_NEAR(nest.axecrossings[i + 1].x, r.want[i].x, 1e-2) << i;
            EXPECT_NEAR(nest.axecrossings[i + 1].y, r.want[i].y, 1e-2) << i;
        }
    }
}

// Side and entity are derived from x, so a sort that moved the coordinates without the rest would
// show: 700 enters slot 1 with side 1 and entity 7 and must still carry them in slot 5.
TEST_F(AxeGrid, CrossingsAreSortedFromThePlateOriginKeepingTheirValues) {
    const float xs[] = {700, 100, 900, 300, 500, 200, 800};
    nest.axecrossingcount = 0;
    for (float x : xs) {
        axecrossing& c = nest.axecrossings[static_cast<std::size_t>(++nest.axecrossingcount)];
        c = {x, 400, static_cast<int16_t>(x > 450 ? 1 : 0), static_cast<int16_t>(x / 100)};
    }
    sortaxepoints();
    for (int i = 1; i <= nest.axecrossingcount; ++i) {
        const axecrossing& c = nest.axecrossings[static_cast<std::size_t>(i)];
        if (i > 1) EXPECT_LT(nest.axecrossings[static_cast<std::size_t>(i - 1)].x, c.x);
        EXPECT_EQ(c.entity, static_cast<int16_t>(c.x / 100));
        EXPECT_EQ(c.side, c.x > 450 ? 1 : 0);
    }
    // One item stays as it is.
    nest.axecrossingcount = 1;
    nest.axecrossings[1] = {5, 6, 1, 9};
    sortaxepoints();
    EXPECT_EQ(nest.axecrossings[1], (axecrossing{5, 6, 1, 9}));
}

}  // namespace
}  // namespace cnc
