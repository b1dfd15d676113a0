// Bridges between parts, contour points and the bevel values of the current path.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "cad/shell/constructions.h"
#include "cad/shell/utilities.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/bridgepoint.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {
// These steps are called directly and pass their data through shared state: the first fills
// cad.crossinglist and cad.crossingcount, the second sorts that list by a distance which has to be
// filled in between.
void findbridgecrossings();
void sortintersections();
void placecontourpoints();
}  // namespace cnc

namespace cnc::testing {
namespace {

class BridgeTest : public ConstructTest {
protected:
    // The bridge command writes the width and the method back into global state, so both are reset
    // here along with the other options.
    void SetUp() override {
        ConstructTest::SetUp();
        tablesize(200);
        core.pointmode = 1;
        settings.bridgewidth = 0;
        cad.bridgemethod = 1;
        cad.avoidinternal = 0;
        pth.bridgetype = 0;
    }
    // A closed square, counter-clockwise, its sides linked.
    void square(float x0, float y0, float side) {
        const int16_t a = line(x0, y0, x0 + side, y0);
        line(x0 + side, y0, x0 + side, y0 + side);
        line(x0 + side, y0 + side, x0, y0 + side);
        const int16_t d = line(x0, y0 + side, x0, y0);
        // For a first square a is 1 and d is 4, so row 1 gets prev 4 and row 4 gets next 1. The
        // path stays 0, because pathed entities are not crossed by a bridge line.
        for (int16_t k = a; k <= d; ++k) {
            row(k).prev = k == a ? d : static_cast<int16_t>(k - 1);
            row(k).next = k == d ? a : static_cast<int16_t>(k + 1);
        }
    }
    static std::vector<int> bridgelines() {
        std::vector<int> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).bridgeline != 0) out.push_back(i);
        return out;
    }
    // Every bridge line runs between the two x values given (either way round).
    static void expectbridgesbetween(float xa, float xb) {
        // An empty list passes this loop without a check, so callers assert the number of bridge
        // lines first.
        for (int i : bridgelines()) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(std::min(row(i).x1, row(i).x2), xa, 1e-3);
            EXPECT_NEAR(std::max(row(i).x1, row(i).x2), xb, 1e-3);
        }
    }
};

TEST_F(BridgeTest, MovingABridgePointFollowsTheEntityEitherWay) {
    line(0, 0, 30, 40);
    arc(10, 0, -10, 0, 0, 0, 2);   // upper half, counter-clockwise
    arc(10, 0, -10, 0, 0, 0, -2);  // lower half, clockwise
    // The x of vectorreg is the signed distance along the entity. The line is 50 long with
    // direction (0.6, 0.8), so 10 leads to (6, 8). A distance of 10 * pi / 2 on a radius of 10 is
    // a quarter turn, up for kind 2 and down for kind -2, and a negative one goes back against the
    // entity's direction.
    struct movecase {
        int16_t entity;
        vector2 from;
        float by;
        vector2 to;
    } const cases[] = {
        {1, {0, 0}, 10, {6, 8}},
        {1, {30, 40}, -5, {27, 36}},
        {2, {10, 0}, static_cast<float>(10 * M_PI / 2), {0, 10}},
        {3, {10, 0}, static_cast<float>(10 * M_PI / 2), {0, -10}},
        {3, {0, -10}, static_cast<float>(-10 * M_PI / 2), {10, 0}},
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(c.entity);
        core.NL = c.entity;
        core.penpos = c.from;
        core.vectorreg = {c.by, 0};
        movebridgepoint();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_POINT(core.penpos.x, core.penpos.y, c.to.x, c.to.y);
    }
    point(5, 5);
    core.NL = 4;
    movebridgepoint();
    EXPECT_EQ(core.statusflag, 1) << "a point entity has no way along";
}

TEST_F(BridgeTest, CrossingsOfTheBridgeLineComeInOrderAlongIt) {
    square(0, 0, 40);
    circle(80, 20, 10);
    line(-10, 60, 110, 60);              // above everything: no crossing
    row(line(20, -5, 20, 45)).path = 3;  // pathed: not crossed
    line(-10, 20, 110, 20);              // the bridge line, newest
    // The bridge line is found as the newest row, here 8. At y 20 it meets the square's left side,
    // row 4, at x 0, its right side, row 2, at 40, and the circle, row 5, at 70 and 90.
    findbridgecrossings();
    ASSERT_EQ(cad.crossingcount, 4);
    for (int k = 1; k <= 4; ++k) {
        // The list is counted from 1. The distances from the line's start at (-10, 20) are filled
        // in here, 10, 50, 80 and 100 for the four crossings, because the sort goes by them.
        crossingrecord& c = cad.crossinglist[static_cast<std::size_t>(k)];
        c.distance = std::hypot(c.x + 10, c.y - 20);
    }
    sortintersections();
    const float xs[] = {0, 40, 70, 90};
    const int16_t entities[] = {4, 2, 5, 5};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const crossingrecord& c = cad.crossinglist[static_cast<std::size_t>(k)];
        EXPECT_POINT(c.x, c.y, xs[k - 1], 20);
        EXPECT_EQ(c.entity, entities[k - 1]);
    }
}

TEST_F(BridgeTest, SortingOrdersByDistanceAndKeepsEveryEntry) {
    const std::vector<std::vector<float>> lists = {{5, 1, 5, 3, 1, 9, 0}, {2, 1}, {4}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1}};
    for (const std::vector<float>& distances : lists) {
        const int16_t n = static_cast<int16_t>(distances.size());
        cad.crossinglist.assign(static_cast<std::size_t>(n) + 1, crossingrecord{});
        cad.crossingcount = n;
        // The entry's number goes into entity, so that after sorting it tells where the entry came
        // from.
        for (int16_t k = 1; k <= n; ++k) cad.crossinglist[static_cast<std::size_t>(k)] = {k, 0, 0, distances[static_cast<std::size_t>(k - 1)]};
        sortintersections();
        std::vector<float> sorted = distances;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int16_t> seen;
        for (int16_t k = 1; k <= n; ++k) {
            const crossingrecord& c = cad.crossinglist[static_cast<std::size_t>(k)];
            EXPECT_FLOAT_EQ(c.distance, sorted[static_cast<std::size_t>(k - 1)]) << k;
            EXPECT_FLOAT_EQ(c.distance, distances[static_cast<std::size_t>(c.entity - 1)]) << "each entry moves whole";
            seen.push_back(c.entity);
        }
        std::sort(seen.begin(), seen.end());
        // With equal distances a lost entry and a doubled one would look alike, so the numbers
        // must come out as 1 to n, each once.
        for (int16_t k = 1; k <= n; ++k) EXPECT_EQ(seen[static_cast<std::size_t>(k - 1)], k);
    }
}

TEST_F(BridgeTest, ADrawnLineBridgesTheGapBetweenTwoParts) {
    struct linecase {
        const char* what;
        bool hole;
        bool avoid;
        bool asked;
    } const cases[] = {
        {"two parts, internal crossings kept", false, false, true},
        {"two parts, internal crossings avoided", false, true, true},
        {"a part with a hole, internal crossings avoided", true, true, true},
    };
    for (const linecase& c : cases) {
        SCOPED_TRACE(c.what);
        tablesize(200);
        square(0, 0, 40);
        if (c.hole) square(10, 10, 20);
        square(60, 0, 40);
        const int16_t before = core.DWG1.NLS;
        headlessui().clearlog();
        core.pendingitem = 7;
        // The answers are the width, the drawn line method, the line's two ends, whether to avoid
        // internal crossings, and two cancels to leave.
        script({num(6), choice(2), clickat(-10, 20), clickat(110, 20), c.avoid ? Answer::yes() : Answer::no(), Answer::cancel(),
                Answer::cancel()});
        bridgecommand();
        EXPECT_EQ(logged("Avoid internal intersections"), c.asked);
        EXPECT_FLOAT_EQ(settings.bridgewidth, 6);
        // The line crosses the parts at 0, 40, 60 and 100, and the hole adds 10 and 30. Only the
        // space from 40 to 60 is bridged, by two lines, one for each side of the bridge.
        ASSERT_EQ(bridgelines().size(), 2u);
        expectbridgesbetween(40, 60);
        EXPECT_GT(core.DWG1.NLS, before);
        for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_EQ(row(i).path, 0) << "the parts are given back unpathed: " << i;
        EXPECT_EQ(core.DWG1.pathcount, 0);
        EXPECT_EQ(cad.bridgemethod, 2);
    }
}

TEST_F(BridgeTest, AFullCircleCrossedTwiceOpensIntoTwoArcsForItsBridge) {
    const int16_t ring = circle(20, 20, 15);
    square(60, 0, 40);
    core.pendingitem = 7;
    cad.bridgemethod = 2;
    // Crossings at 5 and 35 on the circle, 60 and 100 on the square: kept internal crossings
    // bridge the second and the third.
    script({num(6), choice(2), clickat(-10, 20), clickat(110, 20), Answer::no(), Answer::cancel(), Answer::cancel()});
    bridgecommand();
    ASSERT_EQ(bridgelines().size(), 2u);
    // Each bridge side runs from the circle's gap end to the square's, 3 either side of y 20.
    for (int i : bridgelines()) {
        SCOPED_TRACE(i);
        // Either end may come first in the row. The circle lies left of the square, so the smaller
        // x is its end.
        const bool fromring = row(i).x1 < row(i).x2;
        const float rx = fromring ? row(i).x1 : row(i).x2, ry = fromring ? row(i).y1 : row(i).y2;
        const float sx = fromring ? row(i).x2 : row(i).x1;
        // The gap's ends stay on the circle: at 3 from y 20, x is 20 + sqrt(15 * 15 - 3 * 3),
        // about 34.7, not 35.
        EXPECT_NEAR(std::hypot(rx - 20, ry - 20), 15, 1e-3);
        EXPECT_NEAR(std::fabs(ry - 20), 3, 1e-3);
        EXPECT_NEAR(sx, 60, 1e-3);
    }
    int arcs = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        if (row(i).kind != 2 && row(i).kind != -2) continue;
        ++arcs;
        // A full circle starts and ends at one point, so its chord is 0; an opened arc has a
        // longer one.
        EXPECT_GT(std::hypot(row(i).x2 - row(i).x1, row(i).y2 - row(i).y1), 1) << "no full circle is left: " << i;
        EXPECT_NEAR(std::hypot(row(i).x1 - 20, row(i).y1 - 20), 15, 1e-3);
    }
    EXPECT_GE(arcs, 2);
    EXPECT_EQ(row(ring).xc, 20);
}

TEST_F(BridgeTest, AnOddCountDropsTheLastCrossing) {
    square(0, 0, 40);
    line(60, -10, 60, 50);
    core.pendingitem = 7;
    cad.bridgemethod = 2;
    // The line stops at x 80, so it crosses the free line once and the square twice, 3 crossings.
    // Dropping the last leaves 0 and 40, and the bridge runs across the square itself.
    script({num(6), choice(2), clickat(-10, 20), clickat(80, 20), Answer::no(), Answer::cancel(), Answer::cancel()});
    bridgecommand();
    EXPECT_TRUE(logged("Odd number of intersections"));
    // Crossings at 0, 40 and 60: the bridge joins the first two.
    ASSERT_EQ(bridgelines().size(), 2u);
    expectbridgesbetween(0, 40);
}

TEST_F(BridgeTest, TooFewCrossingsBetweenPartsAreTold) {
    square(0, 0, 40);
    square(10, 10, 20);
    core.pendingitem = 7;
    cad.bridgemethod = 2;
    // The line ends inside the hole's far side: outer in, hole in, hole out.
    script({num(6), choice(2), clickat(-10, 20), clickat(35, 20), Answer::yes(), Answer::cancel(), Answer::cancel()});
    bridgecommand();
    EXPECT_TRUE(logged("Only "));
    EXPECT_TRUE(logged(" intersections"));
    EXPECT_TRUE(bridgelines().empty());
}

TEST_F(BridgeTest, PickedEntitiesMustDifferAndAPickNearAnEndMovesInside) {
    square(0, 0, 40);
    square(60, 0, 40);
    core.pendingitem = 7;
    // Same side twice, then the facing side of the second square near its upper end.
    script({num(6), choice(1), clickat(40, 20), clickat(40, 22), clickat(60, 39), Answer::cancel(), Answer::cancel()});
    bridgecommand();
    EXPECT_TRUE(logged("Same entity. Choose again"));
    // Row 2 is the first square's right side and row 8 the second's left side, running from (60,
    // 40) down to (60, 0). The refused second click must not replace the first pick.
    EXPECT_EQ(pth.bridgeentity1, 2);
    EXPECT_EQ(pth.bridgeentity2, 8);
    // This pick is far from both ends and keeps the clicked place to within a pixel, hence the
    // wide 0.5.
    EXPECT_NEAR(pth.bridgepoint1.x, 40, 0.5);
    EXPECT_NEAR(pth.bridgepoint1.y, 20, 0.5);
    // (60, 39) lies 1 from the start (60, 40) of the side running down: the point goes to that
    // end and half the width along the side.
    EXPECT_POINT(pth.bridgepoint2.x, pth.bridgepoint2.y, 60, 37);
    ASSERT_EQ(bridgelines().size(), 2u);
    expectbridgesbetween(40, 60);
}

TEST_F(BridgeTest, AnOvercutIsStoredNegativeAndOfferedBackPositive) {
    core.pendingitem = 8;
    script({num(4), Answer::cancel()});
    bridgecommand();
    // The sign tells an overcut from a bridge in the one stored width, so item 7 has to drop it
    // before offering the value.
    EXPECT_FLOAT_EQ(settings.bridgewidth, -4);
    core.pendingitem = 7;
    script({Answer::ok(), Answer::cancel()});
    bridgecommand();
    EXPECT_FLOAT_EQ(settings.bridgewidth, 4) << "the width offered is the overcut's size";
    // A zero width is refused and asked again.
    headlessui().clearlog();
    script({num(0), num(5), Answer::cancel()});
    bridgecommand();
    EXPECT_TRUE(logged("Bridge width <"));
    EXPECT_FLOAT_EQ(settings.bridgewidth, 5);
}

class ContourPointsTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        tablesize(100);
        core.pointmode = 1;
        cad.pointspacing = 0;
    }
    static void chain(std::initializer_list<int16_t> ns, bool closed) {
        const std::vector<int16_t> v(ns);
        for (std::size_t k = 0; k < v.size(); ++k) {
            // An open chain has 0 at both ends, while a closed one links its last entity back to
            // the first. A single open entity gets 0 for both links.
            row(v[k]).prev = k > 0 ? v[k - 1] : closed ? v.back() : int16_t{0};
            row(v[k]).next = k + 1 < v.size() ? v[k + 1] : closed ? v.front() : int16_t{0};
        }
        cad.contourfirst = v.front();
    }
    static std::vector<vector2> points() {
        std::vector<vector2> out;
        for (int i = 1; i <= core.DWG1.NLS; ++i)
            if (row(i).kind == 0) out.push_back({row(i).x1, row(i).y1});
        return out;
    }
};

TEST_F(ContourPointsTest, PointsLieAtWholeSpacingsAlongTheContour) {
    // The first point lies one spacing in, not on the start. On a length of 100, 30, 60 and 90 fit
    // but 120 does not, so asking for 5 still gives 3, and without a failure status.
    struct placecase {
        const char* what;
        float spacing;
        int16_t count;
        std::vector<vector2> expected;
    } const cases[] = {
        {"line, 3 points", 30, 3, {{30, 0}, {60, 0}, {90, 0}}},
        {"line, more than fit", 30, 5, {{30, 0}, {60, 0}, {90, 0}}},
        {"none asked", 30, 0, {}},
    };
    for (const placecase& c : cases) {
        SCOPED_TRACE(c.what);
        tablesize(100);
        chain({line(0, 0, 100, 0)}, false);
        cad.pointspacing = c.spacing;
        cad.pointcount = c.count;
        placecontourpoints();
        const std::vector<vector2> got = points();
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_POINT(got[k].x, got[k].y, c.expected[k].x, c.expected[k].y);
        EXPECT_EQ(core.statusflag, 0);
    }
}

TEST_F(ContourPointsTest, AnArcIsWalkedInItsOwnDirection) {
    // Quarter arcs of radius 10 from (10, 0): counter-clockwise to (0, 10), clockwise to (0, -10).
    for (const int16_t kind : {int16_t{2}, int16_t{-2}}) {
        SCOPED_TRACE(kind);
        tablesize(100);
        chain({arc(10, 0, 0, static_cast<float>(kind > 0 ? 10 : -10), 0, 0, kind)}, false);
        // A spacing of 5 on radius 10 is 0.5 radian. Three steps reach 1.5, just inside the
        // quarter's 1.571, so all three points fit.
        cad.pointspacing = 5;
        cad.pointcount = 3;
        placecontourpoints();
        const std::vector<vector2> got = points();
        ASSERT_EQ(got.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const double a = (k + 1) * 0.5 * (kind > 0 ? 1 : -1);
            EXPECT_POINT(got[static_cast<std::size_t>(k)].x, got[static_cast<std::size_t>(k)].y, 10 * std::cos(a), 10 * std::sin(a));
        }
    }
}

TEST_F(ContourPointsTest, TheCommandProposesACountAndNoTakesThePointsBack) {
    line(0, 0, 100, 0);
    cad.pointspacing = 0;
    script({clickat(10, 0), num(30), Answer::ok(), Answer::yes()});
    pointarray();
    // 100 / 30 rounds to 3, the count offered.
    EXPECT_EQ(cad.pointcount, 3);
    ASSERT_EQ(points().size(), 3u);
    EXPECT_POINT(points()[2].x, points()[2].y, 90, 0);
    EXPECT_FLOAT_EQ(cad.pointspacing, 30);

    tablesize(100);
    line(0, 0, 100, 0);
    script({clickat(10, 0), num(30), num(3), Answer::no()});
    pointarray();
    EXPECT_EQ(core.DWG1.NLS, 1) << "No gives the drawing back as it was";

    tablesize(100);
    line(0, 0, 100, 0);
    headlessui().clearlog();
    // The spacing of 0.01 counts as zero and places nothing; the cancel then leaves the command.
    script({clickat(10, 0), num(0.01), Answer::cancel()});
    pointarray();
    EXPECT_TRUE(logged("Zero distance"));
    EXPECT_EQ(core.DWG1.NLS, 1);
}

TEST_F(ContourPointsTest, AClosedSquareAsksTheDirectionAndEndsOnItsStart) {
    line(0, 0, 50, 0);
    line(50, 0, 50, 50);
    line(50, 50, 0, 50);
    line(0, 50, 0, 0);
    // Enter accepts the arrow as shown: the points run counter-clockwise from (0, 0).
    script({clickat(10, 0), num(25), Answer::withkey(13), Answer::ok(), Answer::yes()});
    pointarray();
    // The perimeter is 4 * 50 = 200, and 200 / 25 = 8. The lines carry no links here, so the
    // command has to find the contour itself. The walk starts at (0, 0), not at the click at (10,
    // 0).
    EXPECT_EQ(cad.pointcount, 8) << "the count offered";
    const std::vector<vector2> got = points();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_POINT(got[0].x, got[0].y, 25, 0);
    EXPECT_POINT(got[1].x, got[1].y, 50, 0);
    EXPECT_POINT(got[7].x, got[7].y, 0, 0);  // the eighth lies on the start
}

class BevelSyncTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        tablesize(10);
        core.DWG1.pathcount = 2;
        core.DWG1.paths[2].process = 7;
        core.DWG1.bevels[2].values[8] = 5;  // path 2's values are held in record 5
        core.DWG1.thickness = 20;
        pth.curpath = 2;
    }
    static void holding(float a, float b, float h1, float h2, float h3, float h6) {
        // Values are counted from 1 here, while cad.pathbevelvalues counts from 0, so v[3] is
        // compared with index 2. v[7] is left alone because the call under test writes the kind
        // word there.
        float* v = core.DWG1.bevels[5].values;
        v[1] = a, v[2] = b, v[3] = h1, v[4] = h2, v[5] = h3, v[6] = h6;
    }
};

TEST_F(BevelSyncTest, ControlSeventeenBuildsTheBevelKindWord) {
    // The word adds 1 for the second angle, 2 for the first and 4 for a land, so all three give 7.
    // With a thickness of 20, a height of 1 or of 19, which leaves 20 - 19 = 1, adds no land.
    struct wordcase {
        const char* what;
        float a, b, third, sixth;
        int16_t word;
    } const cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"second angle", 0, 0.3f, 0, 0, 1},
        {"first angle", 0.3f, 0, 0, 0, 2},
        {"both angles and a land", 0.3f, 0.2f, 5, 0, 7},
        {"a height of exactly 1", 0.3f, 0, 1, 0, 2},
        {"a height leaving exactly 1", 0.3f, 0, 19, 0, 2},
        {"the sixth value sets the land", 0, 0, 0, 10, 4},
        {"a sixth value leaving exactly 1", 0, 0, 0, 19, 0},
    };
    settings.currentcontrol = 17;
    for (const wordcase& c : cases) {
        SCOPED_TRACE(c.what);
        holding(c.a, c.b, c.third, 2, 3, c.sixth);
        cad.bevelkindword = 99;
        nc.currentprocess = 0;
        syncpathpoint();
        EXPECT_EQ(cad.bevelkindword, c.word);
        EXPECT_FLOAT_EQ(core.DWG1.bevels[5].values[7], c.word);
        EXPECT_EQ(nc.currentprocess, 7);
        EXPECT_FLOAT_EQ(cad.pathbevelvalues[0], c.a);
        EXPECT_FLOAT_EQ(cad.pathbevelvalues[2], c.third);
        EXPECT_FLOAT_EQ(cad.pathbevelvalues[5], c.sixth);
    }
}

TEST_F(BevelSyncTest, OtherControlsStoreTheWordTheCallerLoaded) {
    settings.currentcontrol = 3;
    holding(0.3f, 0.2f, 5, 0, 0, 0);
    // The values held here would give 7 under control 17, so the 6 shows that the word is stored
    // as loaded and not rebuilt.
    cad.bevelkindword = 6;
    syncpathpoint();
    EXPECT_FLOAT_EQ(core.DWG1.bevels[5].values[7], 6);
    EXPECT_EQ(cad.bevelkindword, 6);
    EXPECT_FLOAT_EQ(cad.pathbevelvalues[1], 0.2f);
}

TEST_F(BevelSyncTest, NoCurrentPathOrNoHoldingRecordChangesNothing) {
    settings.currentcontrol = 17;
    holding(0.3f, 0, 0, 0, 0, 0);
    // The held number names a record, so 0, 11 in a table of 10, and -3 must be turned away. With
    // 5 the record is good and it is curpath 0 that stops the call.
    for (const float held : {5.0f, 0.0f, 11.0f, -3.0f}) {
        SCOPED_TRACE(held);
        core.DWG1.bevels[2].values[8] = held;
        pth.curpath = held == 5.0f ? int16_t{0} : int16_t{2};
        nc.currentprocess = 1;
        cad.bevelkindword = 9;
        // Copied after the test's own change to values[8], so the comparison sees only what the
        // call does.
        const drawingrecord before = core.DWG1;
        syncpathpoint();
        EXPECT_TRUE(core.DWG1 == before);
        EXPECT_EQ(cad.bevelkindword, 9);
        EXPECT_EQ(nc.currentprocess, 1);
    }
}

}  // namespace
}  // namespace cnc::testing
