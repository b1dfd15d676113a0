#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "paths/commonlinecut.h"
#include "paths/commonlines.h"
#include "tests/paths/pathfixture.h"
#include "cad/cadstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class CommonLineCut : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(60);
        cuttingprocess(-1);
    }
    static void part(float x1, float y1, float x2, float y2, int16_t p) {
        rectangle(x1, y1, x2, y2, p);
        core.DWG1.paths[p].process = 1;
        core.DWG1.paths[p].pathpart = p;
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
    }
};

TEST_F(CommonLineCut, PointOnLine) {
    const int16_t l = line(0, 0, 10, 0);
    struct tcase {
        vector2 p;
        int16_t answer;
        vector2 after;
    };
    const tcase cases[] = {
        {{5, 0.0005f}, 1, {5, 0}}, {{0.0005f, 0}, 2, {0, 0}}, {{10, 0.0004f}, 2, {10, 0}},
        {{5, 1}, 0, {5, 1}},       {{20, 0}, 0, {20, 0}},
    };
    for (const tcase& c : cases) {
        core.NL = l;
        pth.workpoint = c.p;
        pointonline();
        EXPECT_EQ(core.answerflag, c.answer) << c.p.x << " " << c.p.y;
        EXPECT_NEAR(pth.workpoint.x, c.after.x, 1e-6);
        EXPECT_NEAR(pth.workpoint.y, c.after.y, 1e-6);
    }
}

// Parts 100 x 50 and 100 x 30 side by side sharing 30 mm of a line: the longer line is split
// at 30 and the shared pieces pair.
TEST_F(CommonLineCut, SharedStretchIsSplitAndPaired) {
    part(0, 0, 100, 50, 1);    // entity 2 runs up x = 100 from 0 to 50
    part(100, 0, 200, 30, 2);  // entity 8 runs down x = 100 from 30 to 0
    nest.partspacing = 2;
    splitcommonlines();
    ASSERT_EQ(core.DWG1.NLS, 9);
    EXPECT_NEAR(row(2).y2, 30, 1e-4);
    EXPECT_NEAR(row(9).y1, 30, 1e-4);
    EXPECT_NEAR(row(9).y2, 50, 1e-4);
    EXPECT_EQ(row(2).next, 9);
    pth.currentkerf = 1;
    paircommonlines();
    EXPECT_EQ(row(2).commonpartner, 8);
    EXPECT_EQ(row(8).commonpartner, 2);
    EXPECT_EQ(row(9).commonpartner, 0);
}

// The drawing program can take the split back: a snapshot of the drawing before it is kept.
// The nesting program's pass keeps none.
TEST_F(CommonLineCut, DrawingProgramKeepsTheDrawingBeforeTheSplit) {
    const int16_t keptcad = core.cadmode, keptnest = core.nestmode;
    for (int16_t nesting : {0, 1}) {
        SCOPED_TRACE(nesting);
        smalldrawing(60);
        part(0, 0, 100, 50, 1);
        part(100, 0, 200, 30, 2);
        nest.partspacing = 2;
        core.cadmode = 1;
        core.nestmode = nesting;
        cad.undosaved = cad.undopointer = 0;
        const int16_t saved = 0;
        splitcommonlines();
        core.cadmode = keptcad;
        core.nestmode = keptnest;
        EXPECT_EQ(core.DWG1.NLS, 9);
        if (nesting == 1) {
            EXPECT_EQ(cad.undosaved, saved);
            continue;
        }
        ASSERT_EQ(cad.undosaved, saved + 1);
        const drawingrecord& before = cad.undoring[static_cast<std::size_t>(cad.undopointer)].drawing;
        EXPECT_EQ(before.NLS, 8);
        EXPECT_NEAR(before.entities[2].y2, 50, 1e-4);
    }
}

TEST_F(CommonLineCut, NoSplitNearTheEndOfTheLongerLine) {
    part(0, 0, 100, 50, 1);
    part(100, 0, 200, 48.5f, 2);  // the far end 1.5 from the other line's end: below 2
    nest.partspacing = 2;
    splitcommonlines();
    EXPECT_EQ(core.DWG1.NLS, 8);
    EXPECT_NEAR(row(2).y2, 50, 1e-4);
}

TEST_F(CommonLineCut, SkipRunsOverEdgesCutByEarlierPaths) {
    part(0, 0, 100, 50, 1);
    part(100, 0, 200, 50, 2);
    core.nestmode = 1;
    settings.commoncutnest = 1;
    row(8).commonpartner = 2;  // path 2's left edge lies on path 1's right edge
    row(2).commonpartner = 8;
    pth.curpath = 2;
    struct tcase {
        int16_t from, curpath, nl, answer;
    };
    // The answer is that of the last test: the entity after the run is not cut.
    const tcase cases[] = {{8, 2, 8, 0}, {2, 1, 2, 0}, {5, 2, 5, 0}};
    for (const tcase& c : cases) {
        pth.curpath = c.curpath;
        core.NL = c.from;
        skipcommoncut();
        EXPECT_EQ(core.NL, c.nl) << c.from;
        EXPECT_EQ(core.answerflag, c.answer) << c.from;
    }
    row(6).commonpartner = -1;  // cut already: the run takes it and the next
    row(7).commonpartner = -1;
    pth.curpath = 2;
    core.NL = 6;
    skipcommoncut();
    EXPECT_EQ(core.NL, 8);
    core.nestmode = 0;  // the drawing program has no common-line nests
    core.NL = 6;
    skipcommoncut();
    EXPECT_EQ(core.NL, 6);
    EXPECT_EQ(core.answerflag, 0);
}

TEST_F(CommonLineCut, MarkDoneAlongTheChain) {
    part(0, 0, 100, 50, 1);
    pth.curpath = 1;
    markdone(2, 3);
    EXPECT_EQ(row(1).workmark, 0);
    EXPECT_EQ(row(2).workmark, 1);
    EXPECT_EQ(row(3).workmark, 1);
    EXPECT_EQ(row(4).workmark, 0);
    markdone(0, 3);  // bad numbers change nothing
    markdone(4, 99);
    EXPECT_EQ(row(4).workmark, 0);
}

}  // namespace
}  // namespace cnc
