// Common-cut pairs: the part doubled about the picked edge into one path with the shared edge
// once, or refused with the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "nesting/plates/nestedit.h"
#include "platform/headless/headless.h"
#include "tests/paths/pathfixture.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/view/viewstate.h"

namespace cnc {
namespace {

class CommonCut : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(200);
        core.plotmode = 1;
        core.nestmode = core.cadmode = 0;
        cuttingprocess(1);
        pth.outlinemode = 0;
        pth.tagmode = 0;
        nest.commonkerf = 1;
    }
    // Entities of DWG1 that are a line from (x1, y1) to (x2, y2), either way round when `either`.
    static int linesat(float x1, float y1, float x2, float y2, bool either = false) {
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        int found = 0;
        for (int i = 1; i <= core.DWG1.NLS; ++i) {
            const entityrecord& e = row(i);
            if (e.kind != 1) continue;
            const bool forward = near(e.x1, x1) && near(e.y1, y1) && near(e.x2, x2) && near(e.y2, y2);
            const bool back = near(e.x1, x2) && near(e.y1, y2) && near(e.x2, x1) && near(e.y2, y1);
            if (forward || (either && back)) ++found;
        }
        return found;
    }
    // Entities reached from the first entity of path p along the next links.
    static std::set<int> chain(int p) {
        int start = 0;
        for (int i = 1; i <= core.DWG1.NLS && start == 0; ++i)
            if (std::abs(row(i).path) == p && row(i).prev == 0) start = i;
        for (int i = 1; i <= core.DWG1.NLS && start == 0; ++i)
            if (std::abs(row(i).path) == p) start = i;
        std::set<int> seen;
        for (int e = start; e >= 1 && e <= core.DWG1.NLS && !seen.count(e); e = row(e).next) seen.insert(e);
        return seen;
    }
};

TEST_F(CommonCut, RectangleRightEdgeMakesOnePathAroundBothHalves) {
    looserectangle(0, 0, 100, 50);
    core.NL = 2;  // the right edge
    viewroom.fulldata.visible = true;
    nestdialogs.partdata.visible = true;
    makecommoncutpart();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_FALSE(viewroom.fulldata.visible);
    EXPECT_FALSE(nestdialogs.partdata.visible);
    // Offset by the kerf: -1..101 x -1..51, the turned half 101..203; the shared edge once.
    EXPECT_EQ(core.DWG1.NLS, 7);
    EXPECT_EQ(linesat(101, -1, 101, 51, true), 1);
    EXPECT_EQ(linesat(-1, 51, -1, -1, true), 1);
    EXPECT_EQ(linesat(203, -1, 203, 51, true), 1);
    // The edges after the shared one lose a kerf at that end, so the chain's two ends stand a
    // kerf off the shared edge's ends.
    EXPECT_EQ(linesat(100, 51, -1, 51, true), 1);
    EXPECT_EQ(linesat(203, -1, 102, -1, true), 1);
    ASSERT_EQ(core.DWG1.pathcount, 1);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        EXPECT_EQ(row(i).path, 1) << i;
        EXPECT_EQ(row(i).outline, 1) << i;
    }
    EXPECT_EQ(chain(1).size(), 7u);
    EXPECT_EQ(core.DWG1.paths[1].process, 1);
    EXPECT_EQ(core.DWG1.paths[1].entrylead.profileentity, 0);
}

TEST_F(CommonCut, AnArcAfterTheSharedEdgeIsShortenedAlongTheArc) {
    // A half disc on a 100 x 50 block; the arc follows the right edge.
    line(0, 0, 100, 0), line(100, 0, 100, 50), arc(2, 100, 50, 0, 50, 50, 50), line(0, 50, 0, 0);
    core.NL = 2;
    makecommoncutpart();
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(chain(1).size(), 7u);
    // The offset arc, radius 51, loses the kerf at the shared edge: its end there turns by 1/51.
    const double a = 1.0 / 51;
    const float x = static_cast<float>(50 + 51 * std::cos(a)), y = static_cast<float>(50 + 51 * std::sin(a));
    int ends = 0;
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = row(i);
        if (std::abs(e.kind) != 2) continue;
        EXPECT_NEAR(std::hypot(e.x1 - e.xc, e.y1 - e.yc), 51, 1e-3);
        for (const auto& [ex, ey] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}})
            if (std::fabs(ex - x) < 1e-3f && std::fabs(ey - y) < 1e-3f) ++ends;
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(CommonCut, HolesKeepTheirPathsAndTheirCopiesFollow) {
    looserectangle(20, 10, 40, 30);
    looserectangle(0, 0, 100, 50);
    pth.quietflag = 1;
    identifypaths();
    ASSERT_EQ(core.DWG1.pathcount, 2);
    ASSERT_EQ(std::abs(row(6).path), 2);
    core.NL = 6;  // the outer contour's right edge
    makecommoncutpart();
    ASSERT_EQ(core.statusflag, 0);
    // The hole, its turned copy, and the pair chained as the last path.
    ASSERT_EQ(core.DWG1.pathcount, 3);
    EXPECT_EQ(core.DWG1.NLS, 4 + 4 + 7);
    EXPECT_EQ(chain(1).size(), 4u);
    EXPECT_EQ(chain(2).size(), 4u);
    EXPECT_EQ(chain(3).size(), 7u);
    // The hole 21..39 x 11..29 turned about (101, 25): 163..181 x 21..39.
    for (const int i : chain(2)) {
        EXPECT_TRUE(row(i).x1 > 162 && row(i).x1 < 182) << i;
        EXPECT_TRUE(row(i).y1 > 20 && row(i).y1 < 40) << i;
    }
    EXPECT_EQ(linesat(101, -1, 101, 51, true), 1);
}

TEST_F(CommonCut, RefusalsLeaveTheDrawingAsItWas) {
    struct refusal {
        float kerf;
        bool hole;         // a second contour, so the pair needs three paths
        int16_t paths;     // path rows of the drawing
        const char* message;
    } cases[] = {
        {0, false, 200, nullptr},                  // no kerf radius: nothing asked, nothing built
        {0.5f * 1e-5f, false, 200, nullptr},       // below the tolerance
        {1, true, 3, "Too many entities. "},       // room for two paths, not for the pair's three
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.paths);
        core.entitycapacity = 200;
        core.pathcapacity = c.paths;
        cleardrawing();
        looserectangle(0, 0, 100, 50);
        if (c.hole) looserectangle(20, 10, 40, 30);
        pth.quietflag = 1;
        identifypaths();
        ASSERT_EQ(core.DWG1.pathcount, c.hole ? 2 : 1);
        int16_t edge = 0;
        for (int i = 1; i <= core.DWG1.NLS && edge == 0; ++i)
            if (std::abs(row(i).path) == core.DWG1.pathcount) edge = static_cast<int16_t>(i);
        const drawingrecord before = core.DWG1;
        nest.commonkerf = c.kerf;
        core.NL = edge;
        nestdialogs.partdata.visible = true;
        headlessui().clearlog();
        makecommoncutpart();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(core.DWG1 == before);
        // Without a kerf the form stays up to ask for one.
        if (c.kerf < core.tolerance) EXPECT_TRUE(nestdialogs.partdata.visible);
        if (c.message) {
            EXPECT_TRUE(headlessui().logged(c.message));
        }
    }
}

TEST_F(CommonCut, APickThatIsNoEdgeIsRefused) {
    looserectangle(0, 0, 100, 50);
    const int16_t text = add(3, 10, 10, 0, 0);
    for (const int16_t picked : {int16_t{0}, text, static_cast<int16_t>(text + 1)}) {
        const drawingrecord before = core.DWG1;
        core.NL = picked;
        makecommoncutpart();
        EXPECT_EQ(core.statusflag, 1) << picked;
        EXPECT_TRUE(core.DWG1 == before) << picked;
    }
}

TEST_F(CommonCut, AContourOfOneEdgeHasNoNeighbourToShortenAndIsRefused) {
    circle(50, 50, 25);
    const drawingrecord before = core.DWG1;
    core.NL = 1;
    makecommoncutpart();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(core.DWG1 == before);
}

TEST_F(CommonCut, AnEdgeOnAPathBeforeTheLastIsRefused) {
    looserectangle(0, 0, 100, 50);
    looserectangle(20, 10, 40, 30);
    pth.quietflag = 1;
    identifypaths();
    ASSERT_EQ(core.DWG1.pathcount, 2);
    // An edge of whichever contour is not the last path.
    int16_t edge = 0;
    for (int i = 1; i <= core.DWG1.NLS && edge == 0; ++i)
        if (std::abs(row(i).path) == 1) edge = static_cast<int16_t>(i);
    const drawingrecord before = core.DWG1;
    core.NL = edge;
    makecommoncutpart();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(core.DWG1 == before);
    EXPECT_TRUE(headlessui().logged("last contour"));
}

}  // namespace
}  // namespace cnc
