// A drawing lying beyond a million units is brought back to the origin by the centre of its
// extents; one within reach, or straddling the limit, stays where it is.
#include <gtest/gtest.h>

#include "paths/moveparts.h"
#include "pathfixture.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class MoveParts : public PathTest {};

TEST_F(MoveParts, AFarDrawingIsCentredOnTheOrigin) {
    struct Case {
        const char* what;
        float minx, miny, maxx, maxy;
        double dx, dy;  // the move expected
    } cases[] = {
        {"within reach", -500, -500, 500, 500, 0, 0},
        {"far to the right", 2000000, 10, 2000100, 30, -2000050, -20},
        {"far below", 0, -3000040, 100, -3000000, -50, 3000020},
        {"straddling the limit", 999000, 0, 1001000, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cleardrawing();
        const int16_t l = line(c.minx, c.miny, c.maxx, c.maxy);
        const float cx = (c.minx + c.maxx) / 2, cy = (c.miny + c.maxy) / 2;
        const int16_t a = arc(2, c.maxx, cy, c.maxx, cy, cx, cy);
        const int16_t t = add(3, c.minx, c.maxy, 0, 0, 0.5f, 10);  // a text: its angle and height stay
        core.extents[0] = c.minx, core.extents[1] = c.miny, core.extents[2] = c.maxx, core.extents[3] = c.maxy;
        core.answerflag = 0;
        pth.quietflag = 1;
        EXPECT_TRUE(moveparts());
        EXPECT_EQ(core.answerflag, 1);
        const double tol = 0.25;  // single precision at two million
        EXPECT_NEAR(row(l).x1, c.minx + c.dx, tol);
        EXPECT_NEAR(row(l).y1, c.miny + c.dy, tol);
        EXPECT_NEAR(row(l).x2, c.maxx + c.dx, tol);
        EXPECT_NEAR(row(l).y2, c.maxy + c.dy, tol);
        EXPECT_NEAR(row(a).xc, cx + c.dx, tol);
        EXPECT_NEAR(row(a).yc, cy + c.dy, tol);
        EXPECT_NEAR(row(t).x1, c.minx + c.dx, tol);
        EXPECT_NEAR(row(t).y1, c.maxy + c.dy, tol);
        EXPECT_FLOAT_EQ(row(t).xc, 0.5f);
        EXPECT_FLOAT_EQ(row(t).yc, 10);
    }
}

TEST_F(MoveParts, TheMoveIsShownUnlessQuiet) {
    line(5000000, 0, 5000010, 10);
    core.extents[0] = 5000000, core.extents[1] = 0, core.extents[2] = 5000010, core.extents[3] = 10;
    pth.quietflag = 0;
    headlessui().clearlog();
    moveparts();
    EXPECT_TRUE(logged("Moving part"));
}

}  // namespace
}  // namespace cnc
