// DXF curves: polylines with bulges, splines and ellipses.
#include <gtest/gtest.h>

#include <cmath>

#include "core/arcfit.h"
#include "exchange/dxf.h"
#include "paths/splinepoints.h"
#include "tests/exchange/dxftesthelp.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "paths/pathsstate.h"
#include "config/programstate.h"

namespace cnc {
namespace {

using DxfCurveTest = DxfTest;

float radiusof(const entityrecord& e) { return std::hypot(e.x1 - e.xc, e.y1 - e.yc); }

TEST_F(DxfCurveTest, BulgesMakeArcs) {
    struct bulgecase {
        const char* bulge;
        int16_t kind;
        float xc, yc, radius;
    };
    const bulgecase cases[] = {
        {"1", 2, 5, 0, 5},          // a counter-clockwise half circle
        {"-1", -2, 5, 0, 5},        // the clockwise one
        {"2", 2, 5, -3.75f, 6.25f}, // more than a half: the centre lies away from the short way
        {"0", 1, 0, 0, 0},
    };
    for (const bulgecase& c : cases) {
        SCOPED_TRACE(c.bulge);
        ASSERT_EQ(read(entities(pairs({{0, "LWPOLYLINE"}, {8, "cut"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, c.bulge},
                                       {10, "10"}, {20, "0"}}))),
                  0);
        ASSERT_EQ(core.DWG1.NLS, 1);
        const entityrecord& e = entity(1);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.layer, "CUT");
        EXPECT_FLOAT_EQ(e.x1, 0);
        EXPECT_FLOAT_EQ(e.x2, 10);
        if (c.kind == 1) continue;
        EXPECT_TRUE(near(e.xc, c.xc));
        EXPECT_TRUE(near(e.yc, c.yc));
        EXPECT_TRUE(near(radiusof(e), c.radius));
    }
}

TEST_F(DxfCurveTest, ClosedLwpolylineReturnsToItsFirstVertex) {
    ASSERT_EQ(read(entities(pairs({{0, "LWPOLYLINE"}, {90, "4"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "10"}, {20, "0"},
                                   {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}, {42, "-1"}}))),
              0);
    ASSERT_EQ(core.DWG1.NLS, 4);
    const entityrecord& last = entity(4);
    EXPECT_FLOAT_EQ(last.x1, 0);
    EXPECT_FLOAT_EQ(last.y1, 10);
    EXPECT_FLOAT_EQ(last.x2, 0);
    EXPECT_FLOAT_EQ(last.y2, 0);
    EXPECT_EQ(last.kind, -2);  // the bulge after the last vertex shapes the closing segment
}

TEST_F(DxfCurveTest, LwpolylineWithNegativeExtrusionIsMirrored) {
    exch.extrusionflip = 1;
    ASSERT_EQ(read(entities(pairs({{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"},
                                   {230, "-1"}}))),
              0);
    EXPECT_FLOAT_EQ(entity(1).x2, -10);
    EXPECT_EQ(entity(1).kind, -2);
    EXPECT_TRUE(near(entity(1).xc, -5));
}

TEST_F(DxfCurveTest, LwpolylineWithoutYDropsTheRestOnly) {
    ASSERT_EQ(read(entities(pairs({{0, "LWPOLYLINE"}, {90, "3"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "9"},
                                   {30, "0"}, {0, "POINT"}, {10, "1"}, {20, "1"}}))),
              0);
    ASSERT_EQ(core.DWG1.NLS, 2);  // the segment made before stays, the POINT after it is read
    EXPECT_EQ(entity(1).kind, 1);
    EXPECT_EQ(entity(2).kind, 0);
}

TEST_F(DxfCurveTest, PolylineVerticesAndSeqend) {
    ASSERT_EQ(read(entities(pairs({{0, "POLYLINE"}, {8, "Cut"}, {66, "1"}, {70, "1"},
                                   {0, "VERTEX"}, {8, "Cut"}, {10, "0"}, {20, "0"}, {42, "1"},
                                   {0, "VERTEX"}, {8, "Cut"}, {10, "10"}, {20, "0"},
                                   {0, "VERTEX"}, {8, "Cut"}, {10, "99"}, {20, "99"}, {70, "16"},
                                   {0, "VERTEX"}, {8, "Cut"}, {10, "10"}, {20, "10"},
                                   {0, "SEQEND"}, {8, "Cut"}}))),
              0);
    ASSERT_EQ(core.DWG1.NLS, 3);
    EXPECT_EQ(entity(1).kind, 2);
    EXPECT_EQ(entity(1).layer, "Cut");  // vertices keep the layer as written
    EXPECT_FLOAT_EQ(entity(2).x1, 10);  // the frame point (flag 16) is passed over
    EXPECT_FLOAT_EQ(entity(2).y2, 10);
    EXPECT_FLOAT_EQ(entity(3).x2, 0);  // closed: back to the first vertex
    EXPECT_FLOAT_EQ(entity(3).y2, 0);
}

TEST_F(DxfCurveTest, MeshesAndFramePointsDrawNothing) {
    ASSERT_EQ(read(drawingfixture("meshes.dxf")), 0) << log();
    // Of a polyface mesh, a polygon mesh, a 3D spline-fit polyline and a plain one, only the
    // fitted vertices of the third and the plain one draw.
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_FLOAT_EQ(entity(1).x1, 0);
    EXPECT_FLOAT_EQ(entity(1).x2, 100);
    EXPECT_FLOAT_EQ(entity(2).y1, -10);
    EXPECT_FLOAT_EQ(entity(2).x2, 60);
}

TEST_F(DxfCurveTest, ClosingSegmentOfNoLengthIsLeftOut) {
    ASSERT_EQ(read(drawingfixture("closedrepeat.dxf")), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 4);
    EXPECT_NEAR(drawnlength(1, 4), 300, 1e-3);
    // The same for a closed POLYLINE whose last vertex repeats the first.
    resetprogramstate();
    ASSERT_EQ(read(entities(pairs({{0, "POLYLINE"}, {66, "1"}, {70, "1"},
                                   {0, "VERTEX"}, {10, "0"}, {20, "0"},
                                   {0, "VERTEX"}, {10, "10"}, {20, "0"},
                                   {0, "VERTEX"}, {10, "0"}, {20, "5"},
                                   {0, "VERTEX"}, {10, "0"}, {20, "0"},
                                   {0, "SEQEND"}}))),
              0);
    EXPECT_EQ(core.DWG1.NLS, 3);
}

std::string clampedcubic() {
    return entities(pairs({{0, "SPLINE"}, {8, "Cut"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"},
                           {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"},
                           {10, "0"}, {20, "0"}, {10, "10"}, {20, "20"}, {10, "30"}, {20, "20"}, {10, "40"}, {20, "3"}}));
}

TEST_F(DxfCurveTest, ClampedCubicSplineEndsAtItsLastControlPoint) {
    ASSERT_EQ(read(clampedcubic()), 0) << log();
    ASSERT_GE(core.DWG1.NLS, 1);
    EXPECT_LE(core.DWG1.NLS, 16);
    EXPECT_FLOAT_EQ(entity(1).x1, 0);
    EXPECT_FLOAT_EQ(entity(1).y1, 0);
    EXPECT_FLOAT_EQ(entity(core.DWG1.NLS).x2, 40);
    EXPECT_FLOAT_EQ(entity(core.DWG1.NLS).y2, 3);
    // One connected run, no chain left behind by the arc fit.
    for (int i = 2; i <= core.DWG1.NLS; ++i) {
        EXPECT_TRUE(near(entity(i).x1, entity(i - 1).x2));
        EXPECT_TRUE(near(entity(i).y1, entity(i - 1).y2));
        EXPECT_EQ(entity(i).next, 0);
        EXPECT_EQ(entity(i).prev, 0);
        EXPECT_EQ(entity(i).layer, "Cut");
    }
}

TEST_F(DxfCurveTest, RationalSplineFollowsItsCircle) {
    // A quarter circle of radius 100 as a rational quadratic.
    ASSERT_EQ(read(entities(pairs({{0, "SPLINE"}, {70, "12"}, {71, "2"}, {72, "6"}, {73, "3"},
                                   {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                                   {41, "1"}, {41, "0.7071067811865476"}, {41, "1"},
                                   {10, "100"}, {20, "0"}, {10, "100"}, {20, "100"}, {10, "0"}, {20, "100"}}))),
              0)
        << log();
    ASSERT_GE(core.DWG1.NLS, 2);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        EXPECT_TRUE(near(std::hypot(entity(i).x1, entity(i).y1), 100, 0.01f)) << i;
        EXPECT_TRUE(near(std::hypot(entity(i).x2, entity(i).y2), 100, 0.01f)) << i;
    }
    EXPECT_TRUE(near(entity(core.DWG1.NLS).x2, 0));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).y2, 100));
}

// The fitter's walk starts clean: the registers of an earlier fitting, whose clean-up
// compacted the table under them, and a failure left standing are cleared first.
TEST_F(DxfCurveTest, ArcFitWalkStartsFromClearedRegisters) {
    core.statusflag = 1;
    core.arcfitworking = 1;
    core.arcfitrun = 4321;
    core.arcfitcandidate = 4322;
    resetarcfit();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.arcfitworking, 0);
    EXPECT_EQ(core.arcfitrun, 0);
    EXPECT_EQ(core.arcfitcandidate, 0);

    // A spline of many lines is fitted on import; the walk ends within the table it left.
    core.arcfitrun = 4321;
    core.statusflag = 1;
    ASSERT_EQ(read(entities(pairs({{0, "SPLINE"}, {70, "12"}, {71, "2"}, {72, "6"}, {73, "3"},
                                   {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                                   {41, "1"}, {41, "0.7071067811865476"}, {41, "1"},
                                   {10, "100"}, {20, "0"}, {10, "100"}, {20, "100"}, {10, "0"}, {20, "100"}}))),
              0)
        << log();
    EXPECT_EQ(core.arcfitworking, 0);
    EXPECT_GE(core.arcfitrun, 1);
    EXPECT_LE(core.arcfitrun, 16) << "a row of the spline's lines, not the stale one";
}

TEST_F(DxfCurveTest, ClosedPeriodicSplineBeyondItsDeclaredCount) {
    // Degree 5 wraps five points onto five: more than the group 73 count plus four.
    std::string body = "0\nSPLINE\n70\n11\n71\n5\n72\n16\n73\n5\n";
    for (int k = 0; k < 16; ++k) body += "40\n" + cnc::inttext(k) + "\n";
    body += "10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n100\n10\n50\n20\n150\n10\n0\n20\n100\n";
    ASSERT_EQ(read(entities(body)), 0) << log();
    EXPECT_GT(core.DWG1.NLS, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        EXPECT_GE(entity(i).x1, -1);
        EXPECT_LE(entity(i).x1, 101);
    }
}

TEST_F(DxfCurveTest, BadKnotCountsDrawNothing) {
    // Five knots for four cubic control points, then knots beyond the declared count.
    std::string wrongcount = "0\nSPLINE\n70\n8\n71\n3\n72\n5\n73\n4\n";
    for (int k = 0; k < 5; ++k) wrongcount += "40\n0\n";
    wrongcount += "10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n";
    std::string toomany = "0\nSPLINE\n70\n8\n71\n3\n72\n2\n73\n4\n40\n0\n40\n0\n40\n0\n10\n0\n20\n0\n";
    ASSERT_EQ(read(entities(wrongcount + toomany + pairs({{0, "POINT"}, {10, "1"}, {20, "1"}}))), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(entity(1).kind, 0);
}

// Curves the reading rules do not draw are named, one line each with the reason, and count as
// problems of the part; the entities around them are read. A SPLINE of fit points alone (as
// many writers leave it) is one of them: only control points are read.
TEST_F(DxfCurveTest, CurvesNotDrawnAreNamedWithTheirReason) {
    const std::string fitonly = pairs({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "3"},
                                       {11, "0"}, {21, "50"}, {11, "-5"}, {21, "25"}, {11, "0"}, {21, "0"}});
    const std::string nopoints = pairs({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}});
    std::string wrongknots = "0\nSPLINE\n70\n8\n71\n3\n72\n5\n73\n4\n";
    for (int k = 0; k < 5; ++k) wrongknots += "40\n0\n";
    wrongknots += "10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n";
    const std::string noy = pairs({{0, "SPLINE"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {10, "0"}, {30, "0"}});
    const std::string lwnoy = pairs({{0, "LWPOLYLINE"}, {90, "3"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {10, "9"}, {30, "0"}});
    const struct {
        const char* what;
        std::string curve;
        const char* says;
        int16_t made;  // entities the curve leaves
    } cases[] = {
        {"fit points only", fitonly, "Entity  2 not read: fit points only, no control points (SPLINE at line 12)", 0},
        {"no points at all", nopoints, "Entity  2 not read: no control points (SPLINE at line 12)", 0},
        {"knots not points + order", wrongknots, "Entity  2 not read: SPLINE : too many knots defined (SPLINE at line 12)", 0},
        {"an X without its Y", noy, "Entity  2 not read: spline 20 expected (SPLINE at line 12)", 0},
        {"a vertex without its Y", lwnoy, "Entity  2 not read: LWPOLYLINE 20 expected (LWPOLYLINE at line 12)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetprogramstate();
        headlessui().reset();
        ASSERT_EQ(read(entities(pairs({{0, "POINT"}, {10, "1"}, {20, "1"}}) + c.curve + pairs({{0, "POINT"}, {10, "2"}, {20, "2"}}))), 0)
            << log();
        EXPECT_TRUE(logged(c.says)) << log();
        EXPECT_EQ(core.partproblems, 1);
        ASSERT_EQ(core.DWG1.NLS, 2 + c.made);
        EXPECT_EQ(entity(1).kind, 0);
        EXPECT_EQ(entity(core.DWG1.NLS).kind, 0);
    }
}

TEST_F(DxfCurveTest, SplineBasisIsAPartitionOfUnity) {
    const std::vector<float> knots = {0, /* 1-based: */ 0, 0, 0, 0, 0.5f, 1, 1, 1, 1};
    const std::vector<float> weights(6, 1.0f);
    std::vector<double> basis;
    for (double u : {0.0, 0.2, 0.5, 0.7, 1.0}) {
        splinebasis(5, weights, 4, 9, knots, 0, u, basis);
        double sum = 0;
        for (int j = 1; j <= 5; ++j) sum += basis[static_cast<std::size_t>(j)];
        EXPECT_NEAR(sum, 1.0, 1e-9) << u;
    }
    splinebasis(5, weights, 4, 9, knots, 0, 1.0, basis);
    EXPECT_DOUBLE_EQ(basis[5], 1.0);
}

TEST_F(DxfCurveTest, EllipsesGoToTheSplineFitter) {
    // A full ellipse of axes 100 and 50, then a quarter of it.
    ASSERT_EQ(read(entities(pairs({{0, "ELLIPSE"}, {8, "E"}, {10, "0"}, {20, "0"}, {11, "50"}, {21, "0"}, {40, "0.5"},
                                   {41, "0"}, {42, "6.283185307179586"}}))),
              0)
        << log();
    ASSERT_GT(core.DWG1.NLS, 4);
    EXPECT_TRUE(near(entity(1).x1, -50, 1e-3f));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).x2, entity(1).x1, 1e-3f));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).y2, entity(1).y1, 1e-3f));
    EXPECT_FLOAT_EQ(pth.ellipsetolerance, 0.05f);
    EXPECT_EQ(pth.fitmode, 0);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = entity(i);
        EXPECT_EQ(e.erasemark, 0);
        EXPECT_EQ(e.layer, "E");
        // Every end lies on the ellipse.
        EXPECT_NEAR(std::pow(e.x2 / 50, 2) + std::pow(e.y2 / 25, 2), 1, 1e-3) << i;
    }

    ASSERT_EQ(read(entities(pairs({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "50"}, {21, "0"}, {40, "0.5"},
                                   {41, "0"}, {42, "1.5707963267948966"}}))),
              0);
    ASSERT_GT(core.DWG1.NLS, 0);
    EXPECT_TRUE(near(entity(1).x1, 50, 1e-3f));
    EXPECT_TRUE(near(entity(1).y1, 0, 1e-3f));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).x2, 0, 1e-3f));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).y2, 25, 1e-3f));
}

TEST_F(DxfCurveTest, SplineFitterSamplesMarkedPoints) {
    // Mode 0: ten marked points along a parabola, linked through their next links.
    core.entitycapacity = core.pathcapacity = core.blockcapacity = core.bevelcapacity = 200;
    core.dimcapacity = core.pointcapacity = core.workarraycapacity = 200;
    core.slotcount = 30;
    core.capacitiesset = 1;
    cleardrawing();
    for (int k = 1; k <= 10; ++k) {
        entityrecord& p = core.DWG1.entities[++core.DWG1.NLS];
        p = entityrecord{};
        p.x1 = static_cast<float>(k * 10);
        p.y1 = static_cast<float>(k * k);
        p.erasemark = -1;
        p.next = static_cast<int16_t>(k < 10 ? k + 1 : 0);
    }
    core.NL = 1;
    pth.fitmode = 0;
    pth.ellipsetolerance = 0.01f;
    core.statusflag = 0;
    splinepoints();
    ASSERT_GT(core.DWG1.NLS, 10);
    EXPECT_TRUE(near(entity(11).x1, 10));
    EXPECT_TRUE(near(entity(11).y1, 1));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).x2, 100, 1e-3f));
    EXPECT_TRUE(near(entity(core.DWG1.NLS).y2, 100, 1e-3f));
    for (int i = 11; i <= core.DWG1.NLS; ++i) EXPECT_EQ(entity(i).erasemark, 1);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(entity(i).kind, 0);  // the points stay

    // Too few points.
    for (int i = 2; i <= core.DWG1.NLS; ++i) core.DWG1.entities[i].erasemark = 0;
    const int16_t before = core.DWG1.NLS;
    splinepoints();
    EXPECT_EQ(core.DWG1.NLS, before);
    EXPECT_TRUE(logged("Too few points for spline")) << log();
}

}  // namespace
}  // namespace cnc
