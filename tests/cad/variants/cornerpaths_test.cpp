// Rounding and sharpening the corners of whole paths, run as the automatic steps of a part load.
#include <cmath>
#include <set>
#include <vector>

#include "paths/pathchains.h"
#include "tests/cad/constructfixture.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc::testing {
namespace {

class CornerPathTest : public ConstructTest {
protected:
    void SetUp() override {
        ConstructTest::SetUp();
        core.cadmode = 0;
        core.nestmode = 0;
    }
    // A counter-clockwise square of four loose lines on one layer.
    static void square(float x, float y, float side, const char* layer = "SQ") {
        line(x, y, x + side, y, layer);
        line(x + side, y, x + side, y + side, layer);
        line(x + side, y + side, x, y + side, layer);
        line(x, y + side, x, y, layer);
    }
    static void automatic(int16_t code) {
        core.noplot = 1;
        run(code);
    }
    // Corner radius r on every corner of every path, as a part load runs it; the arcs made.
    static std::vector<int16_t> roundall(float r) {
        settings.cornerradius = r;
        settings.cornerprofile = 3;
        settings.excludeacute = 0;
        automatic(5);
        return arcs();
    }
    static std::vector<int16_t> arcs() {
        std::vector<int16_t> out;
        for (int16_t n = 1; n <= core.DWG1.NLS; ++n)
            if (std::abs(row(n).kind) == 2) out.push_back(n);
        return out;
    }
};

TEST_F(CornerPathTest, SquaresOfFourRadiiGetFourArcsOnTheLayerOfTheLineBefore) {
    square(0, 0, 20);
    square(100, 0, 20, "OTHER");
    core.newlayer = "NEW";
    const std::vector<int16_t> found = roundall(5);
    ASSERT_EQ(found.size(), 8u);
    for (int16_t a : found) {
        const entityrecord& arc = row(a);
        EXPECT_NEAR(distanceof(arc.x1 - arc.xc, arc.y1 - arc.yc), 5, 1e-4);
        // Both lines of a corner carry their square's layer, and the new arc takes it.
        EXPECT_EQ(arc.layer, arc.xc < 50 ? "SQ" : "OTHER");
        int touching = 0;
        for (int16_t n = 1; n <= core.DWG1.NLS; ++n) {
            const entityrecord& e = row(n);
            if (e.kind != 1) continue;
            for (vector2 p : {vector2{e.x1, e.y1}, vector2{e.x2, e.y2}})
                if (distanceof(p.x - arc.x1, p.y - arc.y1) < 1e-3 || distanceof(p.x - arc.x2, p.y - arc.y2) < 1e-3) ++touching;
        }
        EXPECT_EQ(touching, 2) << "the lines are cut back to the arc's ends";
    }
    for (int16_t n = 1; n <= 8; ++n) EXPECT_NEAR(distanceof(row(n).x2 - row(n).x1, row(n).y2 - row(n).y1), 10, 1e-4);
    EXPECT_EQ(core.DWG1.pathcount, 0) << "the paths found for the rounding are dropped again";
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.noplot, 0);
}

TEST_F(CornerPathTest, ShortSidesLeaveEveryOtherCornerSharp) {
    square(0, 0, 17.5f);
    const std::vector<int16_t> found = roundall(5);
    ASSERT_EQ(found.size(), 2u);
    const entityrecord &a = row(found[0]), &b = row(found[1]);
    // Opposite corners: the centres lie on a diagonal of the square.
    EXPECT_NEAR(std::fabs(a.xc - b.xc), 7.5, 1e-4);
    EXPECT_NEAR(std::fabs(a.yc - b.yc), 7.5, 1e-4);
}

TEST_F(CornerPathTest, InsideCornersAreAskedAbout) {
    square(0, 0, 40);
    settings.cornerradius = 5;
    settings.cornerprofile = 3;
    settings.excludeacute = 0;
    // Interactive: the radius and the inside-corner question.
    script({num(5), Answer::no()});
    run(5);
    EXPECT_EQ(settings.excludeacute, 1);
    EXPECT_FLOAT_EQ(settings.cornerradius, 5);
}

TEST_F(CornerPathTest, CornerRadiusOnAFullTableChangesNothing) {
    tablesize(4);
    square(0, 0, 40);
    settings.cornerradius = 5;
    settings.cornerprofile = 3;
    automatic(5);
    EXPECT_TRUE(logged("Too many entities. "));
    for (int16_t n = 1; n <= 4; ++n) EXPECT_NEAR(distanceof(row(n).x2 - row(n).x1, row(n).y2 - row(n).y1), 40, 1e-4) << "no line cut back";
    EXPECT_EQ(core.DWG1.NLS, 4);
}

TEST_F(CornerPathTest, OneEntityRunsOnlyTheEndStep) {
    line(0, 0, 10, 0);
    settings.cornerradius = 5;
    automatic(5);
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_EQ(core.statusflag, 0);
}

// Walks a chain from the first entity of path p; every next link must be answered by the
// previous link of the entity it names.
std::vector<int16_t> walk(int16_t p) {
    pth.curpath = p;
    findpathends();
    std::vector<int16_t> seen;
    for (int16_t n = pth.firstent; n != 0 && seen.size() <= static_cast<std::size_t>(core.DWG1.NLS); n = core.DWG1.entities[n].next) {
        if (!seen.empty()) {
            EXPECT_EQ(core.DWG1.entities[n].prev, seen.back());
        }
        seen.push_back(n);
    }
    return seen;
}

TEST_F(CornerPathTest, CornerLengthLoopsTheOutsideCornersAndTakesTheThickness) {
    line(0, 0, 100, 0);
    line(100, 0, 100, 60);
    line(100, 60, 0, 60);
    line(0, 60, 0, 0);
    line(20, 20, 40, 20);
    line(40, 20, 40, 40);
    line(40, 40, 20, 40);
    line(20, 40, 20, 20);
    core.DWG1.thickness = 3;
    settings.cornerlength = 0;
    settings.cornerprofile = -2;
    automatic(6);
    EXPECT_FLOAT_EQ(settings.cornerlength, 3);
    ASSERT_EQ(core.DWG1.NLS, 8 + 12) << "four loops outside, the hole unchanged";
    // Every extension is 3 long and every joining line turns the corner outside the part.
    int extensions = 0;
    for (int16_t n = 9; n <= core.DWG1.NLS; ++n) {
        const float l = distanceof(row(n).x2 - row(n).x1, row(n).y2 - row(n).y1);
        if (std::fabs(l - 3) < 1e-4) ++extensions;
        EXPECT_TRUE(row(n).x1 <= 0 || row(n).x1 >= 100 || row(n).y1 <= 0 || row(n).y1 >= 60);
    }
    EXPECT_EQ(extensions, 8);
    // The outer chain is linked through all sixteen entities and stays open.
    int16_t outer = 0;
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
        if (core.DWG1.paths[p].pathpart > 0) outer = p;
    ASSERT_NE(outer, 0);
    const std::vector<int16_t> chain = walk(outer);
    EXPECT_EQ(chain.size(), 16u);
    EXPECT_EQ(row(chain.front()).prev, 0);
    EXPECT_EQ(std::set<int16_t>(chain.begin(), chain.end()).size(), 16u);
}

TEST_F(CornerPathTest, CornerLengthStopsOnAFullTableWithWholeCorners) {
    tablesize(4 + 3 + 2);
    line(0, 0, 100, 0);
    line(100, 0, 100, 60);
    line(100, 60, 0, 60);
    line(0, 60, 0, 0);
    settings.cornerlength = 3;
    settings.cornerprofile = -2;
    automatic(6);
    EXPECT_EQ(core.DWG1.NLS, 7) << "one corner of three entities, no loose extension";
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(cad.debugflag, 0);
    const std::vector<int16_t> chain = walk(1);
    EXPECT_EQ(chain.size(), 7u);
}

}  // namespace
}  // namespace cnc::testing
