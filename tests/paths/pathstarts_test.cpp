#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "paths/opportunities.h"
#include "paths/pathstarts.h"
#include "tests/paths/pathfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

class PathStarts : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(120);
        cuttingprocess(-1);
    }
    // A closed chain of lines through the points, as path p of part p with process 1.
    static std::vector<int16_t> polygon(const std::vector<vector2>& pts, int16_t p) {
        std::vector<int16_t> ids;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            const vector2 a = pts[k], b = pts[(k + 1) % pts.size()];
            ids.push_back(line(a.x, a.y, b.x, b.y));
        }
        chain(ids, p, true);
        pathrecord& r = core.DWG1.paths[p];
        r.process = 1, r.pathpart = p, r.kerfside = -1, r.pathkind = 2;
        r.pathbox[0] = r.pathbox[1] = 1e9f, r.pathbox[2] = r.pathbox[3] = -1e9f;
        for (const vector2& q : pts) {
            r.pathbox[0] = std::min(r.pathbox[0], q.x), r.pathbox[1] = std::min(r.pathbox[1], q.y);
            r.pathbox[2] = std::max(r.pathbox[2], q.x), r.pathbox[3] = std::max(r.pathbox[3], q.y);
        }
        if (core.DWG1.pathcount < p) core.DWG1.pathcount = p;
        return ids;
    }
};

// The split side table for a square started in the middle of its bottom side, kerf -1: the
// start side F is 2, the previous side P 3, the next N 1 and the opposite O 4.
TEST_F(PathStarts, SplitSideTable) {
    polygon({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1);
    struct tcase {
        int16_t flags[4];  // sides 1..4
        int16_t split, reverse;
    };
    const tcase cases[] = {
        {{0, 0, 0, 0}, 4, 0}, {{0, 0, 1, 0}, 4, 1}, {{0, 0, 0, 1}, 3, 1}, {{0, -1, 0, 0}, 4, 0},
        {{1, 1, 0, 0}, 3, 0}, {{0, 1, 1, 0}, 4, 1}, {{1, 0, 1, 0}, 4, 0}, {{0, 0, 1, 1}, 1, 1},
        {{1, 0, 0, 1}, 1, 1}, {{1, 1, 0, 1}, 3, 0}, {{1, 1, 1, 0}, 4, 0}, {{0, 1, 1, 1}, 1, 1},
        {{1, 0, 1, 1}, 0, 0}, {{1, 1, 1, 1}, 0, 0},
    };
    pth.curpath = 1;
    for (const tcase& c : cases) {
        for (int s = 0; s < 4; ++s) core.DWG1.paths[1].sideflags[s] = c.flags[s];
        int16_t split = -1, reverse = -1;
        choosesplitside(split, reverse);
        EXPECT_EQ(split, c.split) << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
        EXPECT_EQ(reverse, c.reverse) << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
    }
    core.DWG1.paths[1].pathpart = -1;  // holes are never split
    int16_t split = -1, reverse = -1;
    choosesplitside(split, reverse);
    EXPECT_EQ(split, 0);
    EXPECT_EQ(reverse, 0);
}

TEST_F(PathStarts, SplitSideOfAWidePartAndACornerStart) {
    // Wide (200 x 50), started on the left side between the quarters: start side 1, its
    // opposite 3 is a short side, so a free part splits there.
    polygon({{0, 25}, {0, 0}, {200, 0}, {200, 50}, {0, 50}}, 1);
    pth.curpath = 1;
    int16_t split = 0, reverse = 0;
    choosesplitside(split, reverse);
    EXPECT_EQ(split, 3);
    EXPECT_EQ(reverse, 0);
    // A square started at its bottom left corner: F = 1; three marked sides, F free.
    smalldrawing(120);
    polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);
    const int16_t flags[4] = {0, 1, 1, 1};
    for (int s = 0; s < 4; ++s) core.DWG1.paths[1].sideflags[s] = flags[s];
    choosesplitside(split, reverse);
    EXPECT_EQ(split, 1);
    EXPECT_EQ(reverse, 1);
}

TEST_F(PathStarts, CirclesOpenAtThePartStartAngle) {
    struct tcase {
        int16_t partstart;
        double degrees;
    };
    const tcase cases[] = {{0, 135}, {-1, 135}, {8, 90}};
    for (const tcase& c : cases) {
        smalldrawing(40);
        const int16_t e = circle(0, 0, 10);
        chain({e}, 1, true);
        core.DWG1.paths[1].process = 1;
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        pth.partstart = c.partstart;
        pth.opportunities = 1;
        settings.addentrymode = 0;
        breakcircleatstart();
        findpathends();
        const double a = c.degrees * kPi / 180;
        ASSERT_TRUE(entityinuse(pth.firstent));
        EXPECT_NEAR(row(pth.firstent).x1, 10 * std::cos(a), 1e-3) << c.partstart;
        EXPECT_NEAR(row(pth.firstent).y1, 10 * std::sin(a), 1e-3) << c.partstart;
        EXPECT_NEAR(row(pth.lastent).x2, 10 * std::cos(a), 1e-3) << c.partstart;
        EXPECT_EQ(core.DWG1.NLS, 2);
    }
}

// A square started in the middle of its bottom side with only its right side closed turns
// round (split side 4). In a common-cut nest its start then steps on until the contour ends on
// the split side: the last entity is the top, the first the right side cut downwards. A dual
// cut outside a common-cut nest keeps the turned start.
TEST_F(PathStarts, TurnedContourOfACommonCutNestEndsOnItsSplitSide) {
    struct tcase {
        int16_t commoncut;
        vector2 start, end;  // of the first entity
        int16_t lastside;
    };
    const tcase cases[] = {{1, {100, 100}, {100, 0}, 4}, {0, {50, 0}, {0, 0}, 2}};
    const int16_t keptcommon = settings.commoncutnest;
    for (const tcase& c : cases) {
        SCOPED_TRACE(c.commoncut);
        smalldrawing(120);
        polygon({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1);
        const int16_t flags[4] = {0, 0, 1, 0};
        for (int s = 0; s < 4; ++s) core.DWG1.paths[1].sideflags[s] = flags[s];
        core.DWG1.paths[1].opportunityrole = 1;
        pth.curpath = 1;
        settings.commoncutnest = c.commoncut;
        alignpathstart();
        settings.commoncutnest = keptcommon;
        findpathends();
        EXPECT_EQ(core.DWG1.paths[1].kerfside, 1);
        ASSERT_TRUE(entityinuse(pth.firstent));
        EXPECT_NEAR(row(pth.firstent).x1, c.start.x, 1e-4);
        EXPECT_NEAR(row(pth.firstent).y1, c.start.y, 1e-4);
        EXPECT_NEAR(row(pth.firstent).x2, c.end.x, 1e-4);
        EXPECT_NEAR(row(pth.firstent).y2, c.end.y, 1e-4);
        core.NL = pth.lastent;
        int16_t side = 0;
        boxsideofentry(side);
        EXPECT_EQ(side, c.lastside);
        // Still the five entities, first to last.
        int n = 0;
        for (int16_t e = pth.firstent; entityinuse(e) && n < 10; e = row(e).next) {
            ++n;
            if (e == pth.lastent) break;
        }
        EXPECT_EQ(n, 5);
    }
}

TEST_F(PathStarts, BoxSideOfEntries) {
    // An L-shaped part: its box centre (50, 50) lies outside the contour.
    const std::vector<int16_t> l = polygon({{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}}, 1);
    pth.curpath = 1;
    struct tcase {
        int16_t entity, side;
    };
    // The short ends (10 mm, below a fifth of the box) take the side of a long neighbour; the
    // upward inner vertical and the downward outer one lie on the same side.
    const tcase cases[] = {{l[0], 2}, {l[1], 2}, {l[2], 2}, {l[3], 1}, {l[4], 1}, {l[5], 1}};
    for (const tcase& c : cases) {
        core.NL = c.entity;
        int16_t side = -1;
        boxsideofentry(side);
        EXPECT_EQ(side, c.side) << c.entity;
        EXPECT_EQ(core.NL, c.entity);
    }
}

TEST_F(PathStarts, ArcSidesByQuartersOfTheBox) {
    // A square with a slot ending in a half circle; the box centre (50, 50) lies inside.
    struct tcase {
        float reach;  // x of the slot's straight end; the arc bulges 10 further
        int16_t side;
    };
    const tcase cases[] = {{0, 1}, {35, 0}};
    for (const tcase& c : cases) {
        smalldrawing(40);
        const float x = c.reach;
        std::vector<int16_t> ids = {line(0, 0, 100, 0), line(100, 0, 100, 100), line(100, 100, 0, 100), line(0, 100, 0, 60)};
        if (x > 0) ids.push_back(line(0, 60, x, 60));
        const int16_t arc = add(-2, x, 60, x, 40, x, 50);
        ids.push_back(arc);
        if (x > 0) ids.push_back(line(x, 40, 0, 40));
        ids.push_back(line(0, 40, 0, 0));
        chain(ids, 1, true);
        pathrecord& r = core.DWG1.paths[1];
        r.process = 1, r.pathpart = 1;
        r.pathbox[0] = 0, r.pathbox[1] = 0, r.pathbox[2] = 100, r.pathbox[3] = 100;
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        core.NL = arc;
        int16_t side = -1;
        boxsideofentry(side);
        EXPECT_EQ(side, c.side) << x;  // middles (10, 50) and (45, 50)
    }
}

// A square entered through an opportunity from the plate edge: the contour is re-opened at
// the bridge's end and the entry runs from the plate-edge point through Q, which stands on the
// kerf side, off the part.
TEST_F(PathStarts, EntryThroughAnOpportunity) {
    core.cadmode = 1;
    pth.partsfound = 1;
    pth.outlinemode = 1;
    const int16_t edge = line(-10, -100, -10, 100);  // the plate edge, unpathed
    polygon({{0, 50}, {0, 0}, {50, 0}, {50, 50}}, 1);  // entity 2 runs down the left side
    core.DWG1.paths[1].kerfside = 1;  // the kerf outside this anticlockwise square
    core.DWG1.paths[1].opportunityrole = 1;
    pth.opportunitylist.assign(3, opportunityrow{});
    pth.opportunitycapacity = 2;
    pth.opportunitycount = 1;
    opportunityrow& o = pth.opportunitylist[1];
    o.layera = 0, o.entitya = edge, o.alonga = 125, o.layerb = 1, o.entityb = 2, o.alongb = 25, o.state = 1;
    pth.oppwidthwork = 3;
    pth.oppheight = 2;
    pth.tagmode = 0;
    pth.entrytype = 1;
    pth.exittype = 1;
    pth.exitlength = 5;
    pth.curpath = 1;
    preparepath();
    EXPECT_EQ(core.answerflag, 1);
    findpathends();
    ASSERT_TRUE(entityinuse(pth.firstent));
    const entityrecord& in = row(pth.firstent);
    EXPECT_NEAR(in.x1, -10, 1e-3);
    EXPECT_NEAR(in.y1, 25, 1e-3);
    EXPECT_NEAR(in.x2, -2, 1e-3);
    EXPECT_EQ(in.role, 1);
    const entityrecord& q = row(in.next);
    EXPECT_NEAR(q.x2, 0, 1e-3);
    EXPECT_NEAR(q.y2, 25, 1e-3);
    EXPECT_NEAR(row(q.next).y1, 25, 1e-3);  // the contour starts at the bridge end
    EXPECT_EQ(row(pth.lastent).role, 8);
    EXPECT_NEAR(row(pth.lastent).x1, 0, 1e-3);
    EXPECT_NEAR(row(pth.lastent).y1, 25, 1e-3);
}

TEST_F(PathStarts, PiercedPathsAreLeftToTheEntryStep) {
    polygon({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 1);
    pth.curpath = 1;
    core.cadmode = 1;
    pth.partsfound = 0;  // nothing to do without parts
    const drawingrecord before = core.DWG1;
    preparepath();
    EXPECT_EQ(core.answerflag, 0);
    EXPECT_TRUE(core.DWG1 == before);
}

}  // namespace
}  // namespace cnc
