// Move All and Jostle: passes in one direction, nearest the target edge first, repeated while a
// pass moves something; locked placements stay, a click stops the run.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "config/settings.h"
#include "core/drawing.h"
#include "nesting/plates/nestlists.h"
#include "nesting/plates/nestundo.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/loop/loopstate.h"

namespace cnc {
namespace {

class MoveAll : public PartStore {
protected:
    static constexpr float s = 10;
    int block = 0;
    void SetUp() override {
        PartStore::SetUp();
        block = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
        nest.partspacing = s;
        eng.plateseparation = 5;
        plate();
    }
    nestplacementarrays& a() { return core.nestarrays; }
    void blocks(const std::vector<std::array<float, 2>>& at) {
        for (const auto& p : at) {
            trial(block, p[0], p[1], 0, 0);
            placepart(1);
            ASSERT_EQ(core.statusflag, 0);
        }
    }
    void run(int16_t item) {
        core.pendingitem = item;
        moveallpasses();
    }
    std::array<float, 2> corner(int k) { return {a().xmin[k], a().ymin[k]}; }
};

TEST_F(MoveAll, EachDirectionPacksTheParts) {
    struct {
        int16_t item;
        std::vector<std::array<float, 2>> after;  // lower-left corners of the two blocks
    } const cases[] = {
        {6, {{5, 300}, {5, 700}}},
        {7, {{1000, 5}, {600, 5}}},
        {8, {{1000, 1395}, {600, 1395}}},
        {9, {{2895, 300}, {2895, 700}}},
    };
    for (const auto& c : cases) {
        setplacedcount(0);
        plate();
        blocks({{1050, 350}, {650, 750}});
        run(c.item);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_NEAR(corner(k)[0], c.after[k - 1][0], 0.5f) << c.item << " placement " << k;
            EXPECT_NEAR(corner(k)[1], c.after[k - 1][1], 0.5f) << c.item << " placement " << k;
        }
        EXPECT_TRUE(gfx.PLOTAREA.Done.caption.empty());
    }
}

TEST_F(MoveAll, APackedPlateEndsAfterOneCycle) {
    blocks({{55, 55}, {55 + 100 + s, 55}, {55, 55 + 100 + s}});
    const nestplacementarrays before = a();
    run(6);
    EXPECT_EQ(nestloop.moveallcycle, 1);
    EXPECT_EQ(nestloop.moveallmoved, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(a().placex[k], before.placex[k]) << k;
}

TEST_F(MoveAll, PartsBehindOthersFollowInTheNextPasses) {
    // In a row at one height: the nearest goes first, the others close up behind it.
    blocks({{2000, 500}, {1000, 500}, {1500, 500}});
    run(6);
    EXPECT_NEAR(a().xmin[2], 5, 0.5f);
    EXPECT_NEAR(a().xmin[3], 5 + 100 + s, 0.5f);
    EXPECT_NEAR(a().xmin[1], 5 + 2 * (100 + s), 0.5f);
    EXPECT_EQ(nestloop.moveallcycle, 2) << "the second cycle moves nothing";
}

TEST_F(MoveAll, JostleFromTheBottomRightCorner) {
    settings.neststartcorner = 2;
    blocks({{500, 700}, {1000, 300}});
    run(10);
    EXPECT_NEAR(a().xmax[1], 2995, 0.5f);
    EXPECT_NEAR(a().xmax[2], 2995, 0.5f);
    EXPECT_NEAR(a().ymin[2], 5, 0.5f);
    EXPECT_NEAR(a().ymin[1], 5 + 100 + s, 0.5f);
}

TEST_F(MoveAll, JostleCornersPickTheirPasses) {
    struct {
        int16_t corner;
        std::array<float, 2> at;  // lower-left corner of a lone block afterwards
    } const cases[] = {{0, {5, 1395}}, {1, {5, 5}}, {2, {2895, 5}}, {3, {2895, 1395}}, {7, {2895, 1395}}};
    for (const auto& c : cases) {
        setplacedcount(0);
        plate();
        settings.neststartcorner = c.corner;
        blocks({{1000, 700}});
        run(10);
        EXPECT_NEAR(corner(1)[0], c.at[0], 0.5f) << c.corner;
        EXPECT_NEAR(corner(1)[1], c.at[1], 0.5f) << c.corner;
    }
}

TEST_F(MoveAll, ALockedPlacementStaysAndTheOthersStillMove) {
    blocks({{1000, 300}, {1500, 300}, {2000, 700}});
    a().frozen[2] = 1;
    run(6);
    EXPECT_NEAR(a().xmin[1], 5, 0.5f);
    EXPECT_FLOAT_EQ(a().placex[2], 1500);
    EXPECT_NEAR(a().xmin[3], 5, 0.5f);
}

TEST_F(MoveAll, AClickStopsTheRunAfterTheCycle) {
    blocks({{2000, 500}, {1000, 500}, {1500, 500}});
    gfx.clickflag = 1;
    run(6);
    EXPECT_EQ(nestloop.moveallcycle, 1);
    EXPECT_NEAR(a().xmin[2], 5, 0.5f);
}

TEST_F(MoveAll, ARunThatKeepsMovingStopsAfterCycle19) {
    // Twenty small blocks in a chain from the target edge, each touching the next, whose
    // reference points run against their places: a pass takes the far end of the chain first,
    // so each pass frees only the block nearest the edge, and every cycle moves one block.
    constexpr int n = 20;
    constexpr float w = 50, pitch = w + s;
    struct {
        int16_t item, corner;
        bool alongx, toward_low;  // the chain's axis; whether the decisive pass runs to the low edge
    } const cases[] = {
        {6, 1, true, true},     // left
        {9, 1, true, false},    // right
        {7, 1, false, true},    // down
        {8, 1, false, false},   // up
        {10, 1, false, true},   // Jostle from the bottom left: left, then down
        {10, 3, false, false},  // Jostle from the top right: right, then up
    };
    for (const auto& c : cases) {
        setplacedcount(0);
        eng.partcount = 0;
        core.DWG2.NLS = 0;
        plate();
        settings.neststartcorner = c.corner;
        const float low = 5, high = c.alongx ? 2995 : 1495, across = c.toward_low ? 5 : (c.alongx ? 1445 : 2945);
        std::vector<float> start(n + 1);
        for (int k = 1; k <= n; ++k) {
            const int p = addpart({polygon({{0, 0}, {w, 0}, {w, w}, {0, w}})});
            // Block k's low edge; the first stands 200 off its edge.
            start[k] = c.toward_low ? low + 200 + pitch * (k - 1) : high - 200 - w - pitch * (k - 1);
            std::vector<float>& ref = c.alongx ? nest.parttable.refx : nest.parttable.refy;
            ref[static_cast<std::size_t>(p)] = c.toward_low ? 4000 - 150.0f * k : 150.0f * k;
            const float r = ref[static_cast<std::size_t>(p)];
            const float other = c.alongx ? across : (c.corner == 1 ? 5 : 2945);
            trial(p, c.alongx ? start[k] + r : other + w / 2, c.alongx ? other + w / 2 : start[k] + r, 0, 0);
            placepart(1);
            ASSERT_EQ(core.statusflag, 0) << c.item << " block " << k;
        }
        run(c.item);
        EXPECT_EQ(nestloop.moveallcycle, 19) << c.item << " corner " << c.corner;
        EXPECT_EQ(nestloop.moveallmoved, 1) << c.item << " corner " << c.corner;
        for (int k = 1; k <= n; ++k) {
            const float edge = c.alongx ? a().xmin[k] : a().ymin[k];
            const float packed = c.toward_low ? low + pitch * (k - 1) : high - w - pitch * (k - 1);
            EXPECT_NEAR(edge, k < n ? packed : start[k], 0.5f) << c.item << " corner " << c.corner << " block " << k;
        }
        EXPECT_TRUE(gfx.PLOTAREA.Done.caption.empty());
    }
}

TEST_F(MoveAll, AnEmptyPlateDoesNothing) {
    gfx.PLOTAREA.Done.caption = "x";
    run(6);
    EXPECT_EQ(nestloop.moveallcycle, 0);
    EXPECT_TRUE(gfx.PLOTAREA.Done.caption.empty());
}

}  // namespace
}  // namespace cnc
