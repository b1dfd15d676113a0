/*
 * Small scenes are drawn, then a click is picked or two lines are crossed, and the outcome is read
 * back from core. A test puts the click in core.penpos and calls findnearest, which answers
 * through the same state: pickedentity gets the row, snapfeature the kind of point, and penpos
 * moves onto that point. Rows count from 1, so a pickedentity of 0 means nothing was found.
 * intersectlines takes its rows from pairentity1 and pairentity2 and reports parallel lines in
 * statusflag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/core/entityfixture.h"
#include "core/corestate.h"

namespace cnc {
namespace {

class FindNearest : public EntityTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the view values written below are the ones that
        // last.
        EntityTest::SetUp();
        core.viewscale = 0.1f;  // aperture 0.25
        core.viewwindow[0] = core.viewwindow[1] = -100;
        core.viewwindow[2] = core.viewwindow[3] = 100;
    }
};

TEST_F(FindNearest, PicksAndSnaps) {
    const struct {
        const char* name;
        std::function<void()> draw;
        vector2 click;
        int16_t filter;
        int16_t skip;
        int16_t picked;
        int16_t feature;
        // Where penpos must end up; on a miss this is the click itself, unmoved.
        vector2 snapped;
    } cases[] = {
        {"shared end picks the later line",
         [] { line(0, 0, 10, 0), line(10, 0, 10, 10); }, {10, 0}, 0, 0, 2, 2, {10, 0}},
        {"the end of an excluded entity is not picked",
         [] { line(0, 0, 10, 0), line(10, 0, 10, 10); }, {10, 0}, 0, 2, 1, 1, {10, 0}},
        {"first point entity in the aperture ends the scan",
         [] { add(0, 0, 0.1f, 0, 0), add(0, 0, 0.01f, 0, 0); }, {0, 0}, 4, 0, 1, 0, {0, 0.1f}},
        {"off the middle of a long line",
         [] { line(0, 0, 100, 0); }, {50, 0.1f}, 0, 0, 1, 4, {50, 0}},
        {"beyond the end of the line",
         [] { line(0, 0, 100, 0); }, {100.5f, 0.1f}, 0, 0, 0, 0, {100.5f, 0.1f}},
        {"lines filtered out",
         [] { line(0, 0, 100, 0); }, {50, 0.1f}, 2, 0, 0, 0, {50, 0.1f}},
        {"centre of a circle",
         [] { arc(2, 5, 0, 5, 0, 0, 0); }, {0.1f, 0}, 0, 0, 1, 3, {0, 0}},
        {"centre ignored after a line end",
         [] { line(0.2f, 0, 20, 0), arc(2, 5, 0, 5, 0, 0, 0); }, {0.1f, 0}, 0, 0, 1, 2, {0.2f, 0}},
        {"quarter arc clicked at its 180 degree quadrant",
         [] { arc(2, 5, 0, 0, 5, 0, 0); }, {-5, 0.1f}, 0, 0, 0, 0, {-5, 0.1f}},
        {"quadrant point of a half circle",
         [] { arc(2, 5, 0, -5, 0, 0, 0); }, {0.1f, 5}, 0, 0, 1, 5, {0, 5}},
        {"on a half circle",
         [] { arc(2, 5, 0, -5, 0, 0, 0); }, {3.6f, 3.6f}, 0, 0, 1, 4, {3.5355339f, 3.5355339f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        c.draw();
        core.penpos = c.click;
        core.pickfilter = c.filter;
        // Set beforehand so that the zero expected after the call shows that findnearest clears
        // it.
        core.noplot = 1;
        findnearest(c.skip, 0, 0, 0);
        EXPECT_EQ(core.pickedentity, c.picked);
        EXPECT_EQ(core.pickfilter, 0);
        EXPECT_EQ(core.noplot, 0);
        if (c.picked != 0) { EXPECT_EQ(core.snapfeature, c.feature); }
        EXPECT_NEAR(core.penpos.x, c.snapped.x, 1e-4);
        EXPECT_NEAR(core.penpos.y, c.snapped.y, 1e-4);
    }
}

TEST_F(FindNearest, ExcludedPathAndSelection) {
    line(0, 0, 10, 0);
    line(0, 0.1f, 10, 0.1f);
    row(2).path = 3;
    core.penpos = {5, 0.08f};
    core.pickselect = 1;
    findnearest(0, 0, 0, 3);
    EXPECT_EQ(core.pickedentity, 1);
    EXPECT_EQ(row(1).erasemark, 1);
    EXPECT_EQ(row(2).erasemark, 0);
}

TEST_F(FindNearest, ControlPointModeFallsBackToTheCrossing) {
    line(0, 0, 10, 10);
    line(0, 10, 10, 0);
    core.ctrlpointmode = 1;
    // The ends are about 7 units away, far outside the aperture, so the point found has to be the
    // crossing at 5, 5.
    core.penpos = {5, 5.1f};
    findnearest(0, 0, 0, 0);
    EXPECT_EQ(core.pickedentity, 1);
    EXPECT_NEAR(core.penpos.x, 5, 1e-4);
    EXPECT_NEAR(core.penpos.y, 5, 1e-4);
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(FindNearest, NeedsAViewScale) {
    line(0, 0, 10, 0);
    core.viewscale = 0;
    // The click lies exactly on the line's start, so only the zero scale can prevent a pick.
    core.penpos = {0, 0};
    findnearest(0, 0, 0, 0);
    EXPECT_EQ(core.pickedentity, 0);
    EXPECT_TRUE(logged("No scale yet"));
}

// Lines are crossed as if endless: x = 0 meets y = x - 10 at 0, -10, outside both drawn pieces.
TEST_F(FindNearest, LineCrossings) {
    const struct {
        const char* name;
        float a[4], b[4];
        bool parallel;
        vector2 crossing;
    } cases[] = {
        {"diagonals", {0, 0, 10, 10}, {10, 0, 0, 10}, false, {5, 5}},
        {"first line square to the base", {0, 0, 0, 10}, {10, 0, 20, 10}, false, {0, -10}},
        {"second line square to the base", {0, 0, 10, 10}, {10, 0, 10, 3}, false, {10, 10}},
        {"opposite senses are parallel", {0, 0, 10, 0}, {0, 5, -10, 5}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(c.a[0], c.a[1], c.a[2], c.a[3]);
        line(c.b[0], c.b[1], c.b[2], c.b[3]);
        core.pairentity1 = 1;
        core.pairentity2 = 2;
        core.noplot = 0;
        intersectlines();
        EXPECT_EQ(core.statusflag, c.parallel ? 1 : 0);
        if (c.parallel) {
            EXPECT_TRUE(logged("Lines are parallel. Perhaps you have picked the same line twice."));
        } else {
            EXPECT_NEAR(core.penpos.x, c.crossing.x, 1e-3);
            EXPECT_NEAR(core.penpos.y, c.crossing.y, 1e-3);
            EXPECT_EQ(core.thirdpoint.x, core.penpos.x);
        }
    }
}

}  // namespace
}  // namespace cnc
