#include <gtest/gtest.h>

#include "tests/paths/pathfixture.h"

namespace cnc {
namespace {

class PathMeasure : public PathTest {};

TEST_F(PathMeasure, AreaLengthDirectionAndBox) {
    struct Case {
        const char* name;
        void (*draw)();
        double area, length;
        int16_t direction;
        float box[4];
    } cases[] = {
        {"ccw square", [] { looserectangle(0, 0, 10, 10); chain({1, 2, 3, 4}, 1, false); }, 100, 40, 1, {0, 0, 10, 10}},
        {"open square closes for area only",
         [] { looserectangle(0, 0, 10, 10); DWG1.NLS = 3; chain({1, 2, 3}, 1, false); }, 100, 30, 1, {0, 0, 10, 10}},
        {"cw square far out", [] { looserectangle(5000, 7000, 5010, 7010, false); chain({1, 2, 3, 4}, 1, false); }, -100, 40, -1, {5000, 7000, 5010, 7010}},
        {"ccw circle", [] { circle(0, 0, 5); chain({1}, 1, false); }, 25 * kPi, 10 * kPi, 1, {-5, -5, 5, 5}},
        {"cw circle", [] { circle(0, 0, 5, -2); chain({1}, 1, false); }, -25 * kPi, 10 * kPi, -1, {-5, -5, 5, 5}},
        {"half arcs", [] { arc(2, 5, 0, -5, 0, 0, 0); arc(2, -5, 0, 5, 0, 0, 0); chain({1, 2}, 1, false); }, 25 * kPi, 10 * kPi, 1, {-5, -5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        c.draw();
        DWG1.pathcount = 1;
        curpath = 1;
        findpathfirst();
        measurepath();
        EXPECT_NEAR(patharea, c.area, 1e-3);
        EXPECT_NEAR(pathcutlength, c.length, 1e-3);
        EXPECT_EQ(pathdirection, c.direction);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(itembox[k], c.box[k], 1e-3);
    }
}

// Moments of a square from (2, 3) to (6, 7): the centre of area is minus momentx and momenty
// over the area, in drawing coordinates.
TEST_F(PathMeasure, MomentsGiveTheCentreOfArea) {
    looserectangle(2, 3, 6, 7);
    chain({1, 2, 3, 4}, 1, false);
    NL = 1;
    measurepath();
    EXPECT_NEAR(-momentx / patharea, 4, 1e-4);
    EXPECT_NEAR(momenty / patharea, 5, 1e-4);
}

TEST_F(PathMeasure, PlateLayerAddsNoLength) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, false);
    row(1).layer = "PLATE";
    row(2).layer = "plate";
    NL = 1;
    measurepath();
    EXPECT_NEAR(pathcutlength, 30, 1e-4);
    EXPECT_NEAR(patharea, 100, 1e-3);
}

TEST_F(PathMeasure, MarkingStrokesAreMeasuredWithoutLinks) {
    processcount = 1;
    processclass[1] = 1;
    line(0, 0, 10, 0), line(0, 5, 4, 5), line(50, 50, 51, 50);
    for (int i : {1, 2}) row(i).path = 1;
    DWG1.pathcount = 1;
    DWG1.paths[1].process = 1;
    NL = 1;
    measurepath();
    EXPECT_EQ(markpath, 1);
    EXPECT_NEAR(pathmarklength, 14, 1e-5);
    EXPECT_EQ(pathcutlength, 0);
    EXPECT_EQ(patharea, 0);
    EXPECT_EQ(NL, 2);
}

TEST_F(PathMeasure, PointsAndTextPointsAreCounted) {
    add(0, 1, 1, 0, 0), add(0, 2, 2, 0, 0), add(0, 3, 3, 0, 0);
    row(3).processclass = 6;
    chain({1, 2, 3}, 1, false);
    NL = 1;
    measurepath();
    EXPECT_EQ(pathpointcount, 2);
    EXPECT_EQ(pathtextcount, 1);
}

}  // namespace
}  // namespace cnc
