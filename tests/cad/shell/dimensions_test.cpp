// Dimensions driving the geometry, and how they are drawn.
#include <cmath>
#include <vector>

#include "graphics/gioregisters.h"
#include "nctools/nctoolsregisters.h"
#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"

namespace cnc::testing {
namespace {

// The base fixture supplies the shape builders and row(). The helpers here add dimension rows to
// core.DWG1 and apply one of them by its parameter number.
class DimensionTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        // Runs after the base SetUp, so the setting holds whatever that does. The one test that
        // records pen moves sets it back to 0 just before plotting.
        core.noplot = 1;
    }
    // The count is raised before it is used as an index, so rows are numbered from 1. The row is
    // reset first because a test may reuse a slot.
    static void dimension(int16_t e1, int16_t p1, int16_t e2, int16_t p2, int16_t parameter) {
        dimensionrecord& d = core.DWG1.dimensions[++core.DWG1.dimcount];
        d = dimensionrecord{};
        d.entity1 = e1;
        d.point1 = p1;
        d.entity2 = e2;
        d.point2 = p2;
        d.parameter = parameter;
        d.dimtext = "D" + std::to_string(parameter);
    }
    // applydimension() takes no arguments: the parameter number and its new value have to be in
    // these two globals before the call.
    static void drive(int16_t parameter, double value) {
        cad.dimparam = parameter;
        core.realreg = value;
        applydimension();
    }
};

TEST_F(DimensionTest, OneEntityIsStretched) {
    const int16_t l = line(10, 10, 28, 34);
    const int16_t a = arc(10, 0, 0, 10, 0, 0);
    dimension(l, 0, l, 1, 1);
    dimension(a, 0, a, 1, 2);
    // The line runs 18 across and 24 up, so its length is 30 in direction (0.6, 0.8). At 50 the
    // fixed start (10,10) gains (30,40), which gives (40,50).
    drive(1, 50);
    EXPECT_POINT(row(l).x1, row(l).y1, 10, 10);
    EXPECT_POINT(row(l).x2, row(l).y2, 40, 50);
    drive(2, 20);
    EXPECT_POINT(row(a).x1, row(a).y1, 20, 0);
    EXPECT_POINT(row(a).x2, row(a).y2, 0, 20);
    EXPECT_POINT(row(a).xc, row(a).yc, 0, 0);
}

TEST_F(DimensionTest, PointIsPlacedFromTheFirstDimensionPoint) {
    const int16_t l = line(0, 0, 10, 0);
    const int16_t p = point(30, 0);
    dimension(l, 1, p, 0, 1);  // from the line's end
    drive(1, 5);
    EXPECT_POINT(row(p).x1, row(p).y1, 15, 0);
}

TEST_F(DimensionTest, TouchingGeometryMovesAndTheSecondLineTilts) {
    const int16_t first = line(0, 0, 0, 50);
    const int16_t second = line(100, 0, 100, 50);
    const int16_t base = line(0, 0, 100, 0);
    // An arc that ends at the moved point but has no centre or quadrant point there.
    const int16_t endarc = arc(84, 8, 100, 0, 94, 8);
    dimension(first, 0, second, 0, 1);
    drive(1, 120);
    EXPECT_POINT(row(second).x1, row(second).y1, 120, 0);
    EXPECT_POINT(row(second).x2, row(second).y2, 100, 50);
    // The base line's end shared the moved point (100,0), so it follows. Its start at (0,0) stays,
    // as does the second line's far end, which is why that line tilts.
    EXPECT_POINT(row(base).x2, row(base).y2, 120, 0);
    EXPECT_POINT(row(base).x1, row(base).y1, 0, 0);
    EXPECT_POINT(row(endarc).x2, row(endarc).y2, 100, 0);
    EXPECT_POINT(row(endarc).xc, row(endarc).yc, 94, 8);
}

TEST_F(DimensionTest, EveryTouchingEntityMovesAndAnArcMovesOnce) {
    tablesize(200);
    const int16_t first = line(0, 0, 0, 50);
    for (int k = 0; k < 130; ++k) line(100, 0, 100 + static_cast<float>(k % 7), 10 + static_cast<float>(k));
    // Its centre and all four quadrant points lie within the end tolerance of the point.
    const int16_t small = circle(100, 0, 0.3f);
    dimension(first, 0, 2, 0, 1);
    drive(1, 120);
    for (int16_t n = 2; n <= 131; ++n) EXPECT_POINT(row(n).x1, row(n).y1, 120, 0);
    EXPECT_POINT(row(small).xc, row(small).yc, 120, 0);
    EXPECT_POINT(row(small).x1, row(small).y1, 119.7, 0);
}

TEST_F(DimensionTest, RowsNamingNothingChangeNothing) {
    line(0, 0, 0, 50);
    line(100, 0, 100, 50);
    dimension(1, 0, 7, 0, 1);  // entity 7 does not exist
    dimension(1, 0, 2, 0, 2);
    // A copy of the whole drawing record, so a change to a row other than the two lines would show
    // too.
    const drawingrecord before = core.DWG1;
    drive(1, 120);
    drive(3, 120);  // no dimension carries parameter 3
    drive(0, 120);
    EXPECT_TRUE(core.DWG1 == before);
}

TEST_F(DimensionTest, DrawingUsesTheParameterPensAndRestoresTheOption) {
    line(0, 0, 0, 50);
    line(100, 0, 100, 50);
    dimension(1, 0, 2, 0, 1);
    dimension(1, 1, 2, 1, 2);
    dimension(1, 0, 9, 0, 0);  // entity 9 does not exist: not drawn
    // Each colour equals its own index, so a recorded pen number tells directly which slot was
    // used.
    for (int i = 1; i <= 15; ++i) settings.pencolours[i] = static_cast<int16_t>(i);
    cad.selectedparam = 2;
    nctools.autodimoption = 0;
    // Static storage lets the lambda below use the vector without a capture. It also outlives the
    // test body, hence the clear().
    static std::vector<std::pair<int16_t, int16_t>> moves;  // motion kind, pen
    moves.clear();
    nctools.plotncmovetap = [] { moves.push_back({core.LT, gfx.pennumber}); };
    core.noplot = 0;
    plotdimensions();
    nctools.plotncmovetap = nullptr;
    std::vector<int16_t> dimensionpens;
    for (const auto& m : moves)
        if (m.first == 7) dimensionpens.push_back(m.second);
    ASSERT_EQ(dimensionpens.size(), 2u);
    // Parameter 1 is drawn with pen 10 and the selected parameter 2 with pen 12, in row order.
    EXPECT_EQ(dimensionpens[0], 10);
    EXPECT_EQ(dimensionpens[1], 12);
    EXPECT_EQ(nctools.autodimoption, 0);
    EXPECT_EQ(cad.dimparam, 0);
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc::testing
