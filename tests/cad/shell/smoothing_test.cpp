// Path smoothing: chains through the midpoints of their lines, closed chains without a spur,
// and a full table that leaves the chains it could not replace as they were.
#include <cmath>
#include <string>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "core/corestate.h"

namespace cnc::testing {
namespace {

// Draws chains of lines, runs smoothdrawing on the whole drawing and compares what is left with an
// expected set of lines. The comparison disregards row order and drawing direction, so a test does
// not depend on which row a new line lands in. SetUp empties the undo ring, so a count of one
// afterwards means the whole smoothing took a single snapshot.
class SmoothingTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        cad.undosaved = cad.undopointer = 0;
        cad.undoring.clear();
    }
    // Lines through the points in order.
    static void chain(const std::vector<vector2>& points) {
        for (std::size_t k = 1; k < points.size(); ++k)
            line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
    }
    // Rows count from 1 up to NLS. Kinds other than 1 are passed over, and each coordinate may
    // differ by just under 1e-4, which absorbs float rounding of the midpoints.
    static bool hasline(vector2 a, vector2 b) {
        auto near = [](float x, float y, vector2 p) { return std::fabs(x - p.x) < 1e-4 && std::fabs(y - p.y) < 1e-4; };
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = row(i);
            if (e.kind != 1) continue;
            if ((near(e.x1, e.y1, a) && near(e.x2, e.y2, b)) || (near(e.x1, e.y1, b) && near(e.x2, e.y2, a))) return true;
        }
        return false;
    }
    static void expectlines(const std::vector<std::pair<vector2, vector2>>& lines) {
        // The count and the search need each other: the search alone would miss lines left over
        // from the old chain, the count alone would accept wrong ones.
        EXPECT_EQ(core.DWG1.NLS, static_cast<int>(lines.size()));
        for (const auto& [a, b] : lines)
            EXPECT_TRUE(hasline(a, b)) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
};

TEST_F(SmoothingTest, AnOpenChainRunsThroughTheMidpointsFromItsStartToItsEnd) {
    chain({{0, 0}, {10, 0}, {20, 2}, {30, 6}, {40, 12}});
    smoothdrawing();
    // The four midpoints are (5,0), (15,1), (25,4) and (35,9). With the two chain ends kept, four
    // lines become five.
    expectlines({{{0, 0}, {5, 0}}, {{5, 0}, {15, 1}}, {{15, 1}, {25, 4}}, {{25, 4}, {35, 9}}, {{35, 9}, {40, 12}}});
    // No path number may stay behind, neither in the count nor on a row.
    EXPECT_EQ(core.DWG1.pathcount, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(row(i).path, 0);
    EXPECT_EQ(cad.undosaved, 1);
}

TEST_F(SmoothingTest, AClosedChainStartsAndEndsAtTheMidpointOfItsFirstLine) {
    std::vector<vector2> hexagon;
    for (int k = 0; k <= 6; ++k) {
        // The remainder gives the seventh point the same angle as the first, so the chain closes
        // on identical coordinates instead of on a rounded full turn.
        const double a = k % 6 * 3.141592653589793 / 3;
        hexagon.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a))});
    }
    chain(hexagon);
    smoothdrawing();
    std::vector<std::pair<vector2, vector2>> expected;
    auto mid = [&](int k) {
        return vector2{(hexagon[k].x + hexagon[k + 1].x) / 2, (hexagon[k].y + hexagon[k + 1].y) / 2};
    };
    // The remainder wraps the last line back to the first midpoint: six lines stay six, and none
    // leads to the corner at (10,0).
    for (int k = 0; k < 6; ++k) expected.push_back({mid(k), mid((k + 1) % 6)});
    expectlines(expected);
}

TEST_F(SmoothingTest, ChainsOfFewerThanThreeEntitiesStayAsTheyAre) {
    // Two lines, one short of the three that smoothing needs.
    chain({{0, 0}, {10, 0}, {20, 3}});
    smoothdrawing();
    expectlines({{{0, 0}, {10, 0}}, {{10, 0}, {20, 3}}});
}

TEST_F(SmoothingTest, AFullTableKeepsTheChainItCouldNotReplace) {
    tablesize(12);
    chain({{0, 0}, {10, 0}, {20, 2}, {30, 6}});
    chain({{0, 50}, {10, 50}, {20, 52}, {30, 56}});
    headlessui().clearlog();
    smoothdrawing();
    int refusals = 0;
    for (const std::string& l : headlessui().log())
        if (l.find("Too many entities. ") != std::string::npos) ++refusals;
    EXPECT_EQ(refusals, 1);
    // One chain smoothed, the other as it was; nothing of a half-made chain.
    const bool firstdone = hasline({5, 0}, {15, 1});
    // Either chain may be the one that was smoothed, so y is the base height of the untouched
    // chain and done that of the smoothed one. Three old lines plus four new ones make the seven
    // expected.
    const float y = firstdone ? 50.0f : 0.0f, done = firstdone ? 0.0f : 50.0f;
    expectlines({{{0, done}, {5, done}}, {{5, done}, {15, done + 1}}, {{15, done + 1}, {25, done + 4}},
                 {{25, done + 4}, {30, done + 6}},
                 {{0, y}, {10, y}}, {{10, y}, {20, y + 2}}, {{20, y + 2}, {30, y + 6}}});
}

}  // namespace
}  // namespace cnc::testing
