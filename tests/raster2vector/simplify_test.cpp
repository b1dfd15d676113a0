/*
 * Tests how traced points are thinned, measured and written. simplified feeds a point list to
 * cnc::simplifypolyline through a MemoryFile and parses the text back, while the WritePolyline
 * tests call cnc::writepolyline directly to pin the length rule and the exact layout.
 */
#include "r2vinternal.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace r2vtest;

namespace {

std::vector<cnc::Point> topts(const Points& p) {
    std::vector<cnc::Point> v;
    for (auto [x, y] : p) v.push_back({x, y});
    return v;
}

// What simplifypolyline writes for the points, as point lists read back from the file.
std::vector<Points> simplified(const Points& points, double minimumlength, int* result = nullptr) {
    // An empty result means that nothing was written, for instance because the simplified line was
    // shorter than minimumlength.
    MemoryFile file;
    const auto pts = topts(points);
    const int r = cnc::simplifypolyline(file.get(), pts.data(), pts.size(), 1.0, minimumlength);
    if (result) *result = r;
    return parsepolylines(file.text());
}

} // namespace

TEST(Simplify, StepsKeepTheirCornersOnlyWhereTheChordDrifts) {
    struct Case {
        const char* name;
        Points in;
        Points out;
    };
    const std::vector<Case> cases = {
        {"step down", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}, {{0, 5}, {3, 5}, {7, 4}}},
        // Up is a direction just above 0, down one just below 2 pi: only the step down turns.
        {"step up", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}, {{0, 5}, {7, 6}}},
        {"fewer than eight points stay as traced", {{5, 2}, {5, 1}, {1, 1}, {1, 2}, {5, 2}},
         {{5, 2}, {5, 1}, {1, 1}, {1, 2}, {5, 2}}},
    };
    for (const auto& c : cases) EXPECT_EQ(simplified(c.in, 0), std::vector<Points>{c.out}) << c.name;
}

// Length is measured after simplification: the traced stairs are 20 long, yet a minimum of 18
// already drops them, because the triangle is only about 17.07.
TEST(Simplify, StaircaseTriangleBecomesFourPoints) {
    MemoryBitmap m(makebitmap(oncanvas({"#", "##", "###", "####", "#####"}, 12, 8)));
    Recorder traced;
    ASSERT_EQ(cnc::traceoutlines(m.bm, traced.out()), 1);
    const Points triangle{{6, 6}, {1, 1}, {1, 6}, {6, 6}};
    EXPECT_EQ(simplified(traced.lines[0], 17.0), std::vector<Points>{triangle});
    EXPECT_EQ(simplified(traced.lines[0], 17.08), std::vector<Points>{});
    EXPECT_EQ(simplified(traced.lines[0], 18.0), std::vector<Points>{});
}

// Angles run from 0 up to 2 pi and are not negative: a direction just below the x axis gives
// nearly 2 pi. The zero vector counts as 0.
TEST(Simplify, DirectionAngleRunsOnceAroundFromZero) {
    EXPECT_DOUBLE_EQ(cnc::directionangle(0, 0), 0);
    EXPECT_DOUBLE_EQ(cnc::directionangle(1, 0), 0);
    EXPECT_DOUBLE_EQ(cnc::directionangle(0, 2), M_PI / 2);
    EXPECT_DOUBLE_EQ(cnc::directionangle(-1, 0), M_PI);
    EXPECT_DOUBLE_EQ(cnc::directionangle(0, -3), 3 * M_PI / 2);
    EXPECT_NEAR(cnc::directionangle(1, -1e-9), 2 * M_PI, 1e-6);
}

// Two rules apply: at least two points, whatever the minimum, and a summed length not below it.
// (0,0) to (3,4) is 5 and passes a minimum of exactly 5; going on to (3,0) adds 4 and makes 9.
TEST(WritePolyline, LengthAndPointCountDecideWhatIsWritten) {
    struct Case {
        const char* name;
        Points points;
        double minimumlength;
        int written;
    };
    const std::vector<Case> cases = {
        {"single point", {{3, 4}}, 0, 0},
        {"single point, no minimum", {{3, 4}}, -1, 0},
        {"zero length, no minimum", {{3, 4}, {3, 4}}, 0, 1},
        {"zero length, negative minimum", {{3, 4}, {3, 4}}, -5, 1},
        {"shorter than the minimum", {{0, 0}, {3, 4}}, 5.5, 0},
        {"exactly the minimum", {{0, 0}, {3, 4}}, 5, 1},
        {"summed over segments", {{0, 0}, {3, 4}, {3, 0}}, 9, 1},
    };
    for (const auto& c : cases) {
        MemoryFile file;
        const auto pts = topts(c.points);
        EXPECT_EQ(cnc::writepolyline(file.get(), pts.data(), pts.size(), c.minimumlength), c.written) << c.name;
        EXPECT_EQ(file.text().empty(), c.written == 0) << c.name;
    }
}

// Coordinates are left-aligned and padded to 8 characters with a blank between them; the
// nine-digit one runs over its column and is not cut.
TEST(WritePolyline, BlockLayout) {
    MemoryFile file;
    const auto pts = topts({{2, 2}, {-13, 123456789}});
    ASSERT_EQ(cnc::writepolyline(file.get(), pts.data(), pts.size(), 0), 1);
    EXPECT_EQ(file.text(), "POLYLINE\n2        2       \n-13      123456789\nEND\n");
}
