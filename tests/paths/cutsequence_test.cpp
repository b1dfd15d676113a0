#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "config/setup.h"
#include "config/statefiles.h"
#include "nesting/nesting.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class CutSequence : public PathTest {
protected:
    // Identifies and parts the drawing, then sequences it; the box of each path in cut order.
    static std::vector<std::array<float, 4>> sequence() {
        core.noplot = 1;
        pth.quietflag = 1;
        identifypaths();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        findpaths();
        setcutsequence();
        std::vector<std::array<float, 4>> order;
        for (int p = 1; p <= core.DWG1.pathcount; ++p) {
            const float* b = core.DWG1.paths[p].pathbox;
            order.push_back({b[0], b[1], b[2], b[3]});
        }
        return order;
    }
};

TEST_F(CutSequence, PartsFollowTheNestSweep) {
    struct Case {
        const char* name;
        int16_t sweep, start;
        std::vector<std::array<float, 2>> corners;  // lower left corners of 10 x 10 squares
        std::vector<float> firstx, firsty;           // expected lower left corners in cut order
    } cases[] = {
        {"row, rows", 1, 0, {{40, 0}, {0, 0}, {20, 0}}, {0, 20, 40}, {0, 0, 0}},
        {"row, columns", 0, 0, {{40, 0}, {0, 0}, {20, 0}}, {0, 20, 40}, {0, 0, 0}},
        {"column, top left", 0, 0, {{0, 0}, {0, 40}}, {0, 0}, {40, 0}},
        {"column, bottom left", 0, 1, {{0, 40}, {0, 0}}, {0, 0}, {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        pth = pathsstate{};
        pth.nestsweep = c.sweep;
        pth.neststart = c.start;
        settings.platelength = 100;
        settings.platewidth = 100;
        for (const auto& k : c.corners) looserectangle(k[0], k[1], k[0] + 10, k[1] + 10);
        const auto order = sequence();
        ASSERT_EQ(order.size(), c.firstx.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_FLOAT_EQ(order[k][0], c.firstx[k]) << k;
            EXPECT_FLOAT_EQ(order[k][1], c.firsty[k]) << k;
        }
    }
}

TEST_F(CutSequence, PartInsideAHoleComesFirst) {
    settings.platelength = settings.platewidth = 500;
    looserectangle(0, 0, 300, 300);
    looserectangle(50, 50, 250, 250);
    looserectangle(100, 100, 120, 120);
    const auto order = sequence();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_FLOAT_EQ(order[0][0], 100);
    EXPECT_FLOAT_EQ(order[1][0], 50);
    EXPECT_FLOAT_EQ(order[2][0], 0);
}

// Four holes in a square, internal sweep columns: the left column bottom up, then the right
// column top down.
TEST_F(CutSequence, HoleBandsReverseDirection) {
    pth.internalsweep = 0;
    settings.platelength = settings.platewidth = 500;
    looserectangle(0, 0, 100, 100);
    for (float x : {20.0f, 70.0f})
        for (float y : {20.0f, 70.0f}) circle(x, y, 5);
    const auto order = sequence();
    ASSERT_EQ(order.size(), 5u);
    const float expected[4][2] = {{15, 15}, {15, 65}, {65, 65}, {65, 15}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(order[static_cast<std::size_t>(k)][0], expected[k][0], 1e-3) << k;
        EXPECT_NEAR(order[static_cast<std::size_t>(k)][1], expected[k][1], 1e-3) << k;
    }
    EXPECT_FLOAT_EQ(order[4][0], 0);
}

// Paths no part takes keep their entities and follow the parts; the first new path's number
// is not given twice.
TEST_F(CutSequence, PathsWithoutAPartKeepTheirEntities) {
    settings.platelength = settings.platewidth = 500;
    looserectangle(0, 0, 10, 10);
    looserectangle(50, 0, 60, 10);
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    pth.firstnewpath = 1;
    pth.quietflag = 1;
    findpaths();
    core.DWG1.paths[1].pathpart = -1;  // as the silhouette rule leaves an outer contour
    setcutsequence();
    std::vector<int> seen;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        EXPECT_GE(row(i).path, 1) << i;
        seen.push_back(row(i).path);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(core.DWG1.paths[1].pathbox[0], 50);
    EXPECT_FLOAT_EQ(core.DWG1.paths[2].pathbox[0], 0);
}

// Many narrow holes in one part: every hole is numbered once, whatever the bands round to.
TEST_F(CutSequence, EveryHoleIsNumberedOnce) {
    smalldrawing(400);
    settings.platelength = 1000;
    settings.platewidth = 1000;
    looserectangle(0, 0, 1000, 1000);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(10, 980);
    for (int k = 0; k < 200; ++k) circle(at(random), at(random), 0.5f);
    for (int16_t sweep : {int16_t{0}, int16_t{1}, int16_t{2}}) {
        SCOPED_TRACE(sweep);
        for (int i = 1; i <= core.DWG1.NLS; ++i) row(i).path = row(i).prev = row(i).next = 0;
        core.DWG1.pathcount = 0;
        pth.nestsweep = pth.internalsweep = sweep;
        const auto order = sequence();
        EXPECT_EQ(order.size(), 201u);
        EXPECT_FLOAT_EQ(order.back()[2], 1000);
        std::vector<int> count(202, 0);
        for (int i = 1; i <= core.DWG1.NLS; ++i) ++count[static_cast<std::size_t>(row(i).path)];
        for (int p = 1; p <= 201; ++p) EXPECT_GE(count[static_cast<std::size_t>(p)], 1) << p;
    }
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Next Closest starts from the plate corner the torch stands at.
TEST_F(CutSequence, NextClosestStartsAtThePlateCorner) {
    struct Case {
        const char* name;
        int16_t corner;
        float first, second;  // lower left X of the parts in cut order
    } cases[] = {
        {"bottom left", 1, 0, 80},
        {"top right", 3, 80, 0},
        {"bottom right", 2, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        pth = pathsstate{};
        pth.nestsweep = 2;
        settings.neststartcorner = c.corner;
        nest.curnest.platelength = settings.platelength = 100;
        nest.curnest.platewidth = settings.platewidth = 100;
        looserectangle(0, 0, 10, 10);
        looserectangle(80, 80, 90, 90);
        const auto order = sequence();
        ASSERT_EQ(order.size(), 2u);
        EXPECT_FLOAT_EQ(order[0][0], c.first);
        EXPECT_FLOAT_EQ(order[1][0], c.second);
        EXPECT_FLOAT_EQ(nest.cutstartpoint.x, c.corner >= 2 ? 100 : 0);
    }
    settings.neststartcorner = 0;
}

}  // namespace
}  // namespace cnc
