// Lines that two parts share are paired so that the shared edge is cut once.
#include "paths/commonlines.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class CommonLines : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(200);
        cuttingprocess(1);
        pth.currentkerf = 1;
    }
    void TearDown() override { pth.currentkerf = 0; }

    // A closed four-sided path through the corners, of process 1 and the given part.
    static int16_t contour(const std::vector<vector2>& corners, int16_t path, int16_t part) {
        std::vector<int16_t> m;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const vector2 a = corners[k], b = corners[(k + 1) % corners.size()];
            m.push_back(line(a.x, a.y, b.x, b.y));
        }
        chain(m, path, true);
        core.DWG1.pathcount = std::max(core.DWG1.pathcount, path);
        core.DWG1.paths[path].process = 1;
        core.DWG1.paths[path].pathpart = part;
        return m.front();
    }
};

// Two squares side by side: the right side of the first (entity 2) and the left side of the
// second (entity 8) pair when they lie close enough for their slope.
TEST_F(CommonLines, NeighbouringEdgesPair) {
    struct Case {
        const char* name;
        float gap;       // between the two squares
        float shift;     // of the second square along Y
        float turn;      // of both squares, degrees
        int16_t part2;   // part number of the second square's path
        bool paired;
    } cases[] = {
        {"touching", 0, 0, 0, 2, true},
        {"within the kerf", 0.9f, 0, 0, 2, true},
        {"upright and beyond the kerf", 2, 0, 0, 2, false},
        {"upright, ends apart beyond the kerf", 0, 1.5f, 0, 2, false},
        {"slanted, within four kerfs", 2.5f, 0, 30, 2, true},
        {"slanted, beyond four kerfs", 4.5f, 0, 30, 2, false},
        {"second is a hole", 0, 0, 0, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(200);
        const double t = c.turn * kPi / 180;
        auto at = [&](double x, double y) {
            return vector2{static_cast<float>(x * std::cos(t) - y * std::sin(t)), static_cast<float>(x * std::sin(t) + y * std::cos(t))};
        };
        contour({at(0, 0), at(50, 0), at(50, 50), at(0, 50)}, 1, 1);
        const double x = 50 + c.gap, y = c.shift;
        contour({at(x, y), at(x + 50, y), at(x + 50, y + 50), at(x, y + 50)}, 2, c.part2);
        paircommonlines();
        EXPECT_EQ(row(2).commonpartner, c.paired ? 8 : 0);
        EXPECT_EQ(row(8).commonpartner, c.paired ? 2 : 0);
        // No other edge has a partner, and the working table is gone.
        for (int16_t i : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(row(i).commonpartner, 0) << i;
        EXPECT_EQ(pth.linecount, 0);
    }
}

// Old marks go, arcs never pair, and an unpathed drawing pairs its loose lines.
TEST_F(CommonLines, MarksAreRewrittenAndArcsLeftAlone) {
    const int16_t a = line(0, 0, 0, 50), b = line(0, 50, 0, 0);
    const int16_t r1 = arc(2, 10, 0, -10, 0, 0, 0), r2 = arc(-2, -10, 0, 10, 0, 0, 0);
    row(r1).commonpartner = 99;
    paircommonlines();
    EXPECT_EQ(row(a).commonpartner, b);
    EXPECT_EQ(row(b).commonpartner, a);
    EXPECT_EQ(row(r1).commonpartner, 0);
    EXPECT_EQ(row(r2).commonpartner, 0);
}

TEST_F(CommonLines, TableSortsByIntercept) {
    const float intercepts[] = {5, -2, 9, 0, 5, 3, -7, 1};
    pth.linetable.assign(10, linetablerecord{});
    pth.linecount = 8;
    for (int k = 1; k <= 8; ++k) pth.linetable[static_cast<std::size_t>(k)].intercept = intercepts[k - 1];
    sortlinetable();
    for (int k = 1; k < 8; ++k) EXPECT_LE(pth.linetable[static_cast<std::size_t>(k)].intercept, pth.linetable[static_cast<std::size_t>(k + 1)].intercept) << k;
    pth.linecount = 0;
    pth.linetable.clear();
    sortlinetable();  // an empty table stays as it is
}

}  // namespace
}  // namespace cnc
