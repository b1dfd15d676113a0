// Arc centres of radius-programmed arcs: both signs of R, both directions, and the chords no
// arc of that radius spans.
#include <gtest/gtest.h>

#include <cmath>

#include "nesting/partstore.h"
#include "core/corestate.h"

namespace cnc {
namespace {

TEST(ArcCentre, TheSignOfRChoosesTheSideAndTheCentreIsRFromTheStart) {
    // Chord from (0, 0) to (10, 0), |R| = 5 * sqrt(2): centres (5, 5) or (5, -5).
    const float r = 5 * std::sqrt(2.0f);
    struct row {
        float r;
        int16_t direction;
        float qy;
    } rows[] = {{r, 1, 5}, {-r, 1, -5}, {r, -1, -5}, {-r, -1, 5}};
    for (const row& c : rows) {
        float qx = 0, qy = 0;
        ASSERT_TRUE(arccentrefromradius(10, 0, c.r, c.direction, qx, qy));
        EXPECT_NEAR(qx, 5, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(qy, c.qy, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(std::hypot(qx, qy), std::hypot(qx - 10, qy), 1e-4) << "both ends on the circle";
    }
}

TEST(ArcCentre, AChordOfTwoRadiiGivesItsMiddleAndLongerOnesNoArc) {
    float qx = 1, qy = 1;
    ASSERT_TRUE(arccentrefromradius(0, 8, -4, 1, qx, qy));
    EXPECT_FLOAT_EQ(qx, 0);
    EXPECT_FLOAT_EQ(qy, 4);
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 8.1f, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 0, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
}

}  // namespace
}  // namespace cnc
