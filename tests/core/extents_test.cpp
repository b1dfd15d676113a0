#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "config/setup.h"
#include "core/entityedit.h"
#include "tests/core/entityfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {
namespace {

constexpr float kExtentsPi = 3.14159265f;

class Extents : public EntityTest {};

TEST_F(Extents, EmptyDrawingMeasuresToNothing) {
    core.extents[0] = core.extents[1] = -7;
    core.extents[2] = core.extents[3] = 7;
    calcdrawingextents();
    for (float v : core.extents) EXPECT_EQ(v, 0);
    EXPECT_EQ(core.partarea, 0);
    EXPECT_EQ(core.cutlength, 0);
    EXPECT_EQ(core.piercecount, 0);
    EXPECT_EQ(core.DWG1.partwidth, 0);
    EXPECT_EQ(core.DWG1.partheight, 0);
}

TEST_F(Extents, SquareWithRoundHole) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 100);
    line(100, 100, 0, 100);
    line(0, 100, 0, 0);
    chain({1, 2, 3, 4}, 1, true);
    arc(2, 60, 50, 60, 50, 50, 50);
    chain({5}, 2, true);
    core.DWG1.pathcount = 2;
    core.DWG1.paths[1].pathpart = 1;
    core.DWG1.paths[2].pathpart = -1;
    calcdrawingextents();
    EXPECT_NEAR(core.partarea, 10000 - kExtentsPi * 100, 0.05);
    EXPECT_NEAR(core.largestarea, 10000, 0.01);
    EXPECT_EQ(core.piercecount, 2);
    EXPECT_NEAR(core.cutlength, 400 + 2 * kExtentsPi * 10, 0.01);
    EXPECT_FLOAT_EQ(core.extents[0], 0);
    EXPECT_FLOAT_EQ(core.extents[1], 0);
    EXPECT_FLOAT_EQ(core.extents[2], 100);
    EXPECT_FLOAT_EQ(core.extents[3], 100);
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 100);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 100);
}

// The centre of area weighs every cut contour by its area, holes taken off, whichever way
// round the contours run.
TEST_F(Extents, CentroidOfTheCutContours) {
    const float hole = kExtentsPi * 100;
    struct Case {
        const char* name;
        void (*draw)();
        float x, y;
    } cases[] = {
        {"empty drawing", [] {}, 0, 0},
        {"square with a hole",
         [] {
             rectangle(0, 0, 100, 100, 1);
             arc(2, 60, 50, 60, 50, 50, 50);
             chain({5}, 2, true);
             core.DWG1.pathcount = 2;
             core.DWG1.paths[1].pathpart = 1;
             core.DWG1.paths[2].pathpart = -1;
         },
         (10000 * 50 - hole * 50) / (10000 - hole), 50},
        {"clockwise square, clockwise hole off centre",
         [] {
             line(0, 0, 0, 100), line(0, 100, 100, 100), line(100, 100, 100, 0), line(100, 0, 0, 0);
             chain({1, 2, 3, 4}, 1, true);
             arc(-2, 30, 80, 30, 80, 20, 80);
             chain({5}, 2, true);
             core.DWG1.pathcount = 2;
             core.DWG1.paths[1].pathpart = 1;
             core.DWG1.paths[2].pathpart = -1;
         },
         (10000 * 50 - hole * 20) / (10000 - hole), (10000 * 50 - hole * 80) / (10000 - hole)},
        {"two parts of different sizes",
         [] {
             rectangle(0, 0, 10, 10, 1);
             rectangle(100, 0, 120, 20, 2);
             core.DWG1.pathcount = 2;
             core.DWG1.paths[1].pathpart = 1;
             core.DWG1.paths[2].pathpart = 2;
         },
         (100 * 5 + 400 * 110) / 500.0f, (100 * 5 + 400 * 10) / 500.0f},
        {"half disc", 
         [] {
             line(-10, 0, 10, 0);
             arc(2, 10, 0, -10, 0, 0, 0);
             chain({1, 2}, 1, true);
             core.DWG1.pathcount = 1;
             core.DWG1.paths[1].pathpart = 1;
         },
         0, 40 / (3 * kExtentsPi)},
        {"open contour measured closed",
         [] {
             line(0, 0, 40, 0), line(40, 0, 40, 20), line(40, 20, 0, 20);
             chain({1, 2, 3}, 1, false);
             core.DWG1.pathcount = 1;
             core.DWG1.paths[1].pathpart = 1;
         },
         20, 10},
        // A "hole" larger than its outside leaves no net area: the middle of the extents.
        {"holes outweigh the outside",
         [] {
             rectangle(0, 0, 10, 10, 1);
             rectangle(0, 20, 40, 40, 2);
             core.DWG1.pathcount = 2;
             core.DWG1.paths[1].pathpart = 1;
             core.DWG1.paths[2].pathpart = -1;
         },
         20, 20},
        // Net area left, but the hole's weight puts the centre off the drawing on X only.
        {"centre off the drawing on one axis",
         [] {
             rectangle(0, 0, 100, 100, 1);
             rectangle(50, 0, 140, 100, 2);
             core.DWG1.pathcount = 2;
             core.DWG1.paths[1].pathpart = 1;
             core.DWG1.paths[2].pathpart = -1;
         },
         70, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        c.draw();
        core.centroid = {-1, -1};
        calcdrawingextents();
        EXPECT_NEAR(core.centroid.x, c.x, 2e-3);
        EXPECT_NEAR(core.centroid.y, c.y, 2e-3);
    }
}

TEST_F(Extents, EntityBoxCoversTheQuadrantsItsArcPasses) {
    const struct {
        const char* name;
        int16_t kind;
        float x1, y1, x2, y2, xc, yc;
        float box[4];
    } cases[] = {
        {"full circle", 2, 5, 0, 5, 0, 0, 0, {-5, -5, 5, 5}},
        {"ccw quarter", 2, 5, 0, 0, 5, 0, 0, {0, 0, 5, 5}},
        {"cw quarter", -2, 0, 5, 5, 0, 0, 0, {0, 0, 5, 5}},
        {"ccw three quarters", 2, 5, 0, 0, -5, 0, 0, {-5, -5, 5, 5}},
        {"cw three quarters", -2, 5, 0, 0, 5, 0, 0, {-5, -5, 5, 5}},
        {"ccw half across 0", 2, 0, -5, 0, 5, 0, 0, {0, -5, 5, 5}},
        {"line", 1, 3, 4, -1, 9, 0, 0, {-1, 4, 3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.tempentity = entityrecord{};
        core.tempentity.kind = c.kind;
        core.tempentity.x1 = c.x1;
        core.tempentity.y1 = c.y1;
        core.tempentity.x2 = c.x2;
        core.tempentity.y2 = c.y2;
        core.tempentity.xc = c.xc;
        core.tempentity.yc = c.yc;
        core.extents[0] = core.extents[2] = c.x1;
        core.extents[1] = core.extents[3] = c.y1;
        addentitybox();
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(core.extents[k], c.box[k], 1e-5) << k;
    }
}

class ChainNext : public EntityTest {
protected:
    void find(int16_t from, int16_t flag = 0) {
        core.NL = from;
        chainnext(flag);
    }
};

TEST_F(ChainNext, ForksCollinearTieBreakAndReversal) {
    const struct {
        const char* name;
        std::string layer;       // of every entity
        float c1[4], c2[4];      // the two candidates
        int16_t flag;
        int16_t next, forward;
    } cases[] = {
        {"fork", "", {10, 0, 20, 5}, {10, 0, 15, -8}, 0, -2, 0},
        {"fork on a layer", "CUT", {10, 0, 20, 5}, {10, 0, 15, -8}, 0, -2, 0},
        {"collinear one wins", "", {10, 0, 20, 5}, {10, 0, 20, 0}, 0, 3, 1},
        {"collinear reversed wins", "", {10, 0, 20, 5}, {25, 0, 10, 0}, 0, 3, 0},
        {"no tie-break asked", "", {10, 0, 20, 5}, {10, 0, 20, 0}, 1, -2, 0},
        {"joined by its end", "", {30, 30, 10, 0.1f}, {50, 50, 60, 60}, 0, 2, 0},
        {"nothing there", "", {11, 0, 20, 5}, {50, 50, 60, 60}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(0, 0, 10, 0);
        line(c.c1[0], c.c1[1], c.c1[2], c.c1[3]);
        line(c.c2[0], c.c2[1], c.c2[2], c.c2[3]);
        for (int n = 1; n <= 3; ++n) row(n).layer = c.layer;
        find(1, c.flag);
        EXPECT_EQ(core.nextentity, c.next);
        EXPECT_EQ(core.nextforward, c.forward);
    }
}

TEST_F(ChainNext, ExactJoinBeatsNearOnes) {
    line(0, 0, 10, 0);
    line(10.1f, 0, 20, 5);   // near, first in the table
    line(10, 0, 15, -8);     // exact
    line(10, 0.15f, 10, 9);  // near again, after the exact one
    find(1);
    EXPECT_EQ(core.nextentity, 3);
    EXPECT_EQ(core.candidatecount, 1);
    EXPECT_EQ(core.nextforward, 1);
}

// An outline of pieces shorter than the join distance (0.2): at a joint several pieces lie
// within it. The one whose end meets (within 0.001) is the way on, before a short piece that
// only lies near, whatever the table order; a short piece is still taken when nothing meets.
TEST_F(ChainNext, AMeetingEndBeatsShortPiecesNearBy) {
    const struct {
        const char* name;
        float pieces[3][4];  // entities 2 to 4
        int16_t next, forward;
    } cases[] = {
        {"the piece after next first in the table", {{10.03f, 0, 10.06f, 0.001f}, {10.0006f, 0, 10.03f, 0}, {10.06f, 0.001f, 10.09f, 0.003f}}, 3, 1},
        {"the meeting piece drawn the other way", {{10.03f, 0, 10.06f, 0.001f}, {10.03f, 0, 10.0007f, 0.0003f}, {10.06f, 0.001f, 10.09f, 0.003f}}, 3, 0},
        {"a long piece meets, a short one lies near", {{10.05f, 0, 10.08f, 0}, {10.0005f, 0, 20, 0.5f}, {30, 30, 40, 40}}, 3, 1},
        {"only near: the short piece", {{10.05f, 0, 10.08f, 0}, {10.12f, 0, 20, 0.5f}, {30, 30, 40, 40}}, 2, 1},
        {"two meet: a fork", {{10.03f, 0, 10.06f, 0.001f}, {10.0004f, 0, 15, 5}, {10, 0.0005f, 15, -5}}, -2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(0, 0, 10, 0);
        for (const auto& p : c.pieces) line(p[0], p[1], p[2], p[3]);
        find(1);
        EXPECT_EQ(core.nextentity, c.next);
        if (c.next > 0) EXPECT_EQ(core.nextforward, c.forward);
    }
}

// Three ends meet at (10, 0), none of them exactly; candidate 4 runs on straight. With the gap
// drop asked for, the one lone end farther off than the gap tolerance (0.1) is passed over
// before the tie-break.
TEST_F(ChainNext, GapDropOfThreeCandidates) {
    struct Case {
        const char* name;
        int16_t drop, flag;
        float gap[3];      // of candidates 2, 3 and the collinear 4
        bool fourth;       // a fifth entity meets there too
        int16_t next;
    } cases[] = {
        {"not asked: the loose collinear end wins", 0, 0, {0.05f, 0.08f, 0.15f}, false, 4},
        {"loose collinear end dropped", 1, 0, {0.05f, 0.08f, 0.15f}, false, -2},
        {"another loose end dropped", 1, 0, {0.05f, 0.15f, 0.08f}, false, 4},
        {"two loose ends: none dropped", 1, 0, {0.12f, 0.08f, 0.15f}, false, 4},
        {"none loose", 1, 0, {0.05f, 0.09f, 0.08f}, false, 4},
        {"four candidates: none dropped", 1, 0, {0.05f, 0.08f, 0.15f}, true, 4},
        {"no tie-break, not asked", 0, 1, {0.05f, 0.08f, 0.15f}, false, -3},
        {"no tie-break, dropped", 1, 1, {0.05f, 0.08f, 0.15f}, false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        line(0, 0, 10, 0);
        line(10 + c.gap[0], 0, 20, 5);
        line(10, c.gap[1], 15, -8);
        line(10 + c.gap[2], 0, 20, 0);
        if (c.fourth) line(10, -0.05f, 10, -9);
        core.gapdrop = c.drop;
        find(1, c.flag);
        EXPECT_EQ(core.nextentity, c.next);
        EXPECT_EQ(core.gapdrop, c.drop) << "the caller's request stays";
    }
}

TEST_F(ChainNext, FiltersAndTheLayerRetry) {
    line(0, 0, 10, 0);
    line(10, 0, 20, 5);
    line(10, 0, 15, -8);
    row(1).layer = "CUT";
    row(3).layer = "CUT";
    find(1);
    EXPECT_EQ(core.nextentity, 3) << "the retry on the layer of NL settles the fork";

    core.chainlayer = "MARK";
    find(1);
    EXPECT_EQ(core.nextentity, 0);
    EXPECT_TRUE(core.chainlayer.empty()) << "the layer filter lasts one call";

    row(3).prev = 7;  // already linked: passed over
    find(1);
    EXPECT_EQ(core.nextentity, 2);

    row(2).workmark = 1;
    find(1);
    EXPECT_EQ(core.nextentity, 0);
    core.loosechain = 1;
    find(1);
    EXPECT_EQ(core.nextentity, -2);
    core.loosechain = 0;

    row(2).workmark = 0;
    row(2).path = 4;
    core.chainpath = 4;
    find(1);
    EXPECT_EQ(core.nextentity, 2);
    EXPECT_EQ(core.chainpath, 0);
}

TEST_F(ChainNext, BadStartReportsAndFindsNothing) {
    line(0, 0, 10, 0);
    core.nextentity = 5;
    find(0);
    EXPECT_EQ(core.nextentity, 0);
    EXPECT_TRUE(logged("NL=0"));
    find(4);
    EXPECT_EQ(core.nextentity, 0);
    EXPECT_TRUE(logged("Getnext 4 exceeds 1"));
}

// The sorted end-point search, and the whole-table search while a scan pass is open, meet the
// candidates in table order, so they answer exactly as the plain search does, forks, ties and
// retries included; also after entities were turned round or added within the pass.
TEST_F(ChainNext, SortedSearchEqualsPlainSearchOnRandomDrawings) {
    const char* layers[] = {"", "", "CUT", "cut", "MARK"};
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Grid points symmetric about the origin, many at one distance from it, some nudged
        // within the join distance (on either side of the gap tolerance) or the exact distance.
        const int spread = seed % 2 == 0 ? 3 : 1;  // few grid points: many entities meet at each
        auto coord = [&]() {
            const float nudge[] = {0, 0, 0, 0.0002f, 0.05f, -0.15f, 0.08f, -0.12f};
            return static_cast<float>(pick(2 * spread + 1) - spread) * 10 + nudge[pick(8)];
        };
        smalldrawing(60);
        const int count = 40 + pick(20);
        for (int k = 0; k < count; ++k) {
            const float x1 = coord(), y1 = coord();
            float x2 = coord(), y2 = coord();
            const int shape = pick(10);
            int16_t n;
            if (shape < 6) {
                if (x1 == x2 && y1 == y2) x2 += 10;
                n = line(x1, y1, x2, y2);
            } else if (shape < 8) {
                n = arc(pick(2) ? 2 : -2, x1, y1, x2, y2, (x1 + x2) / 2, (y1 + y2) / 2);
            } else if (shape == 8) {
                n = add(0, x1, y1, 0, 0);
            } else {
                n = line(x1, y1, x1 + 0.1f, y1);  // shorter than the join distance
            }
            row(n).layer = layers[pick(5)];
            if (pick(6) == 0) row(n).prev = static_cast<int16_t>(1 + pick(count));
            if (pick(8) == 0) row(n).workmark = 1;
            if (pick(5) == 0) row(n).path = 2;
        }
        buildpointarrays(0);
        std::vector<std::vector<int16_t>> seen;  // answers of each way of searching
        for (int16_t from = 1; from <= core.DWG1.NLS; ++from) {
            const int16_t path = pick(4) == 0 ? 2 : 0;
            const std::string layer = pick(5) == 0 ? "CUT" : "";
            const int16_t skip = pick(4) == 0 ? static_cast<int16_t>(1 + pick(count)) : 0;
            const int16_t flag = static_cast<int16_t>(pick(2));
            const int16_t drop = static_cast<int16_t>(pick(2));
            int16_t answers[2][3];
            for (int sorted = 0; sorted <= 1; ++sorted) {
                core.sortedsearch = static_cast<int16_t>(sorted);
                core.gapdrop = drop;
                core.chainpath = path;
                core.chainlayer = layer;
                core.chainskip = skip;
                find(from, flag);
                answers[sorted][0] = core.nextentity;
                answers[sorted][1] = core.nextforward;
                answers[sorted][2] = core.candidatecount;
            }
            EXPECT_EQ(answers[0][0], answers[1][0]) << "from " << from;
            EXPECT_EQ(answers[0][1], answers[1][1]) << "from " << from;
            EXPECT_EQ(answers[0][2], answers[1][2]) << "from " << from;
            seen.push_back({from, path, skip, flag, drop, static_cast<int16_t>(layer.empty() ? 0 : 1), answers[0][0], answers[0][1], answers[0][2]});
        }
        // The same questions with a scan pass open: the plain search takes its candidates
        // from the end-point index and must answer as the scan of the whole table did.
        auto ask = [this](const std::vector<int16_t>& q) {
            core.sortedsearch = 0;
            core.gapdrop = q[4];
            core.chainpath = q[1];
            core.chainlayer = q[5] != 0 ? "CUT" : "";
            core.chainskip = q[2];
            find(q[0], q[3]);
            return std::vector<int16_t>{core.nextentity, core.nextforward, core.candidatecount};
        };
        // Entities turned round, then one added that meets an end, within the pass: the scan of
        // the changed table, asked after the pass, is the reference.
        std::vector<std::vector<int16_t>> inside;
        std::vector<int16_t> added = seen.back();
        {
            chainscanpass pass;
            for (const auto& q : seen)
                EXPECT_EQ(ask(q), std::vector<int16_t>(q.begin() + 6, q.end())) << "in the pass, from " << q[0];
            for (int16_t n = 1; n <= core.DWG1.NLS; ++n)
                if (pick(3) == 0) {
                    core.NL = n;
                    reverseentity();
                }
            const entityrecord& some = row(static_cast<int16_t>(1 + pick(count)));
            added[0] = line(some.x2, some.y2, some.x2 + 10, some.y2 + 10);
            chainscanpass nested;  // an inner pass changes nothing
            for (const auto& q : seen) inside.push_back(ask(q));
            inside.push_back(ask(added));
        }
        for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(ask(seen[k]), inside[k]) << "turned round, from " << seen[k][0];
        EXPECT_EQ(ask(added), inside.back()) << "from the added entity";
        core.sortedsearch = 0;
        core.chainskip = 0;
        core.gapdrop = 0;
    }
}

// An end that is not a number is within no distance: it never joins, in any way of searching.
TEST_F(ChainNext, AnEndThatIsNotANumberNeverJoins) {
    const float nan = std::nanf("");
    line(0, 0, 10, 0);
    line(nan, nan, 50, 50);
    line(10.05f, 0, nan, 3);  // near, its other end not a number
    for (int way = 0; way <= 2; ++way) {
        SCOPED_TRACE(way);
        core.sortedsearch = static_cast<int16_t>(way == 1 ? 2 : 0);
        std::optional<chainscanpass> pass;
        if (way == 2) pass.emplace();
        find(1, 1);
        EXPECT_EQ(core.nextentity, 3);
        EXPECT_EQ(core.nextforward, 1);
        core.sortedsearch = 0;
    }
}

TEST_F(ChainNext, RebuildRequestBuildsTheArraysOnce) {
    line(0, 0, 10, 0);
    line(10, 0, 20, 0);
    core.sortedsearch = 2;
    find(1);
    EXPECT_EQ(core.nextentity, 2);
    EXPECT_EQ(core.sortedsearch, 1);
    EXPECT_EQ(core.sortedpoints.count, 4);
}

}  // namespace
}  // namespace cnc
