// The point-in-part ray, the crossing order, picks on a rapid and the nested counts.
#include <gtest/gtest.h>

#include <string>

#include "core/drawing.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "../nestfixture.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Checks small nesting routines that take their input from the shared core, nest and eng registers
// and leave their answers there. Each test sets the registers, calls the routine and reads the
// result back, so the current part and test point must be in place before pointinpart, and the pen
// position and rapid vector before hitrapid.
class Helpers : public PartStore {};

TEST_F(Helpers, PointsInAPartCountItsHoles) {
    // A 100 x 100 square with a 40 x 40 square hole, and a disc of two arcs.
    const int ring = addpart({polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), polygon({{30, 30}, {30, 70}, {70, 70}, {70, 30}}, 0)});
    const int disc = addpart({{arc(2, 250, 50, 150, 50, 200, 50), arc(2, 150, 50, 250, 50, 200, 50)}});
    struct row {
        int part;
        vector2 p;
        int16_t inside;
        const char* what;
    } rows[] = {
        {ring, {50, 50}, 0, "in the hole: two crossings each side"},
        {ring, {10, 50}, 1, "in the material"},
        {ring, {-5, 50}, 0, "left of the part"},
        {ring, {0, 50}, 1, "on the left edge: the vertical line is skipped, top and bottom count"},
        {ring, {30, 80}, 1, "under a vertex of the hole's lines: each line counts once"},
        {disc, {200, 50}, 1, "the disc's centre"},
        {disc, {249, 51}, 1, "near the rim"},
        {disc, {260, 50}, 0, "beside the disc"},
    };
    // An odd number of crossings on the vertical through the point means inside. At (10, 50) there
    // is one on each side. At (30, 80) there is one above, at 100, and three below, at 0, 30 and
    // 70.
    for (const row& r : rows) {
        eng.curpart = static_cast<int16_t>(r.part);
        core.testpoint = r.p;
        pointinpart();
        EXPECT_EQ(core.answerflag, r.inside) << r.what;
    }
    eng.curpart = static_cast<int16_t>(ring);
    core.testpoint = {50, 50};
    pointinpart();
    // The vertical x = 50 meets y = 70 and 100 above and y = 30 and 0 below, so the nearest ones
    // are the hole's edges.
    EXPECT_EQ(eng.crossabove, 2);
    EXPECT_EQ(eng.crossbelow, 2);
    EXPECT_FLOAT_EQ(eng.nearestabove, 70);
    EXPECT_FLOAT_EQ(eng.nearestbelow, 30);
}

TEST_F(Helpers, CrossingsSortByYCarryingTheirFields) {
    const float ys[] = {5, -1, 9, 3, 3, 0, 12, -7};
    eng.crossings.assign(9, {});
    eng.crossingcount = 8;
    // Field a keeps the original position, so after sorting the expected y can be looked up and a
    // record torn apart shows. The value 3 occurs twice, hence the test for less or equal.
    for (int i = 1; i <= 8; ++i) eng.crossings[static_cast<std::size_t>(i)] = {static_cast<float>(i), ys[i - 1], static_cast<int16_t>(i), static_cast<int16_t>(-i)};
    sortcrossings();
    for (int i = 2; i <= 8; ++i) EXPECT_LE(eng.crossings[static_cast<std::size_t>(i - 1)].y, eng.crossings[static_cast<std::size_t>(i)].y);
    for (int i = 1; i <= 8; ++i) {
        const auto& c = eng.crossings[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(c.y, ys[c.a - 1]);
        EXPECT_EQ(c.b, -c.a);
        EXPECT_FLOAT_EQ(c.x, c.a);
    }
}

TEST_F(Helpers, APickHitsARapidWithinTwoAndAHalfTextHeights) {
    core.textheight = 10;
    core.noplot = 1;
    struct row {
        vector2 pick;
        int16_t hit;
    } rows[] = {{{50, 20}, 1}, {{50, -24}, 1}, {{50, 26}, 0}, {{130, 0}, 0}, {{120, 0}, 1}};
    for (const row& r : rows) {
        core.penpos = {0, 0};
        eng.rapidvector = {100, 0};
        core.testpoint = r.pick;
        hitrapid();
        EXPECT_EQ(core.answerflag, r.hit) << r.pick.x << ", " << r.pick.y;
    }
    core.testpoint = {50, 20};
    hitrapid();
    EXPECT_NEAR(eng.rapidfoot.x, 50, 1e-4);
    EXPECT_NEAR(eng.rapidfoot.y, 0, 1e-4);
}

TEST_F(Helpers, NestedCountsOverPlatesAndParts) {
    const int a = addpart({polygon({{0, 0}, {10, 0}, {10, 10}})});
    const int b = addpart({polygon({{0, 0}, {20, 0}, {20, 10}})});
    nest.parttable.nnested[static_cast<std::size_t>(a)] = 3;
    nest.parttable.nnested[static_cast<std::size_t>(b)] = 4;
    totalnestedparts();
    EXPECT_EQ(eng.partstotal, 7);
    setplacedcount(5);
    nest.nplates = 1;
    nest.curplate = 1;
    countnestedparts();
    EXPECT_EQ(eng.nestedtotal, 5) << "one plate: its own count";
    nest.nplates = 3;
    nest.nestarray.assign(4, nestrecord{});
    // The current plate counts with its live 5, not with this stored 99, so the total is 5 + 6 + 2
    // = 13.
    nest.nestarray[1].placed.nplaced = 99;
    nest.nestarray[2].placed.nplaced = 6;
    nest.nestarray[3].placed.nplaced = 2;
    countnestedparts();
    EXPECT_EQ(eng.nestedtotal, 13);
}

}  // namespace
}  // namespace cnc
