// Steps of the path pipeline on small drawings: entry points, lead lengths, common-cut runs,
// kerf offsets, gaps, stitches and tabs, and their failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/setup.h"
#include "config/statefiles.h"
#include "core/entityedit.h"
#include "nc/ncregisters.h"
#include "nesting/dialogs/nestjob.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class PipelineSteps : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        smalldrawing(200);
        core.plotmode = 1;
        core.nestmode = core.cadmode = 0;
        cuttingprocess(1);
        nc.processclass[1] = 2;
        pth.outlinemode = 0;
        pth.tagmode = 0;
    }

    static double lengthof(const entityrecord& e) {
        if (e.kind == 1) return std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        const double r = std::hypot(e.x1 - e.xc, e.y1 - e.yc);
        double s = std::atan2(e.y2 - e.yc, e.x2 - e.xc) - std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        if (e.kind > 0) while (s <= 0) s += 2 * kPi;
        else while (s >= 0) s -= 2 * kPi;
        return r * std::fabs(s);
    }

    // Profile length of path p (leads left out).
    static double profilelength(int16_t p) {
        double sum = 0;
        for (int16_t e : members(p))
            if (row(e).role == 0) sum += lengthof(row(e));
        return sum;
    }

    static int16_t leadof(int16_t p, float role) {
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i)
            if (std::abs(row(i).path) == p && row(i).role == role) return i;
        return 0;
    }

    // Identified, parted and sided, ready for the entry steps.
    static void prepare() {
        pth.quietflag = 1;
        autopath();
    }
};

// An obstacle 17 mm right of the start corner: the 10 mm lead-in fits only at 7.5 mm, and the
// 5 mm lead-out shrinks in the same ratio; the settings are back afterwards.
TEST_F(PipelineSteps, ShortenedEntryShrinksTheExitInProportion) {
    looserectangle(0, 0, 100, 100);
    looserectangle(117, 95, 127, 105);
    pth.exitangleexternal = 45;
    prepare();
    ASSERT_EQ(core.statusflag, 0);
    int16_t big = 0;
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
        if (core.DWG1.paths[p].pathbox[2] - core.DWG1.paths[p].pathbox[0] > 50) big = p;
    ASSERT_GT(big, 0);
    const int16_t in = leadof(big, 1), out = leadof(big, 2);
    ASSERT_GT(in, 0);
    ASSERT_GT(out, 0);
    EXPECT_NEAR(lengthof(row(in)), 7.5, 1e-3);
    EXPECT_NEAR(lengthof(row(out)), 3.75, 1e-3);
    EXPECT_FLOAT_EQ(pth.entrylength, 10);
    EXPECT_FLOAT_EQ(pth.exitlength, 5);
}

// Holes smaller than the 10 mm lead-in, in a plate of 1 mm whose holes count as large ones: a
// circle, and a D started on either entity. The test line from the start crosses the hole's
// own contour, the path's first or last entity: it counts, and the lead is shortened until its
// pierce lies inside the hole.
TEST_F(PipelineSteps, ALeadInStaysInsideASmallHoleOfItsOwnContour) {
    const struct {
        const char* name;
        int shape;  // 0 circle, 1 D from its straight side, 2 D from its arc
    } cases[] = {{"circle", 0}, {"D hole from its straight side", 1}, {"D hole from its arc", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(200);
        looserectangle(0, 0, 100, 100);
        // Radius 3 about (50, 50), clockwise as a hole runs.
        if (c.shape == 0) circle(50, 50, 3, -2);
        if (c.shape == 1) line(50, 47, 50, 53);
        if (c.shape >= 1) arc(-2, 50, 53, 50, 47, 50, 50);
        if (c.shape == 2) line(50, 47, 50, 53);
        core.DWG1.thickness = 1;
        pth.breaklongest = 0;
        pth.cornerentryinternal = 0;
        prepare();
        ASSERT_EQ(core.statusflag, 0);
        int16_t hole = 0;
        for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
            if (core.DWG1.paths[p].pathbox[2] - core.DWG1.paths[p].pathbox[0] < 10) hole = p;
        ASSERT_GT(hole, 0);
        const int16_t in = leadof(hole, 1);
        ASSERT_GT(in, 0);
        const entityrecord& lead = row(in);
        EXPECT_LT(std::hypot(lead.x1 - 50, lead.y1 - 50), 3) << lead.x1 << ", " << lead.y1;
        if (c.shape > 0) EXPECT_GT(lead.x1, 50) << lead.x1 << ", " << lead.y1;
        EXPECT_LT(core.DWG1.paths[hole].entrylead.leadlength, 6) << "the entry length found";
    }
}

// Mid-entity entries split the start entity; in entry mode 0 too the new half takes a slot of
// its own, so no part of the contour is lost.
TEST_F(PipelineSteps, MidEntityEntryKeepsTheWholeContour) {
    struct Case {
        int16_t mode;
        int16_t added;
        float distance;
    } cases[] = {{0, 1, 0}, {2, 1, 0}, {1, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        smalldrawing(200);
        looserectangle(0, 0, 40, 40);
        line(0, -50, 1, -50);  // an entity after the contour that a stray write would hit
        pth.quietflag = 1;
        identifypaths();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        findpaths();
        setkerfsides();
        pth.cornerentry = 0;
        settings.addentrymode = c.mode;
        const int16_t before = core.DWG1.NLS;
        selectentrypoints(0);
        EXPECT_EQ(core.DWG1.NLS, before + c.added);
        EXPECT_NEAR(profilelength(1), 160, 1e-3);
        EXPECT_FLOAT_EQ(row(5).x2, 1);
        EXPECT_NEAR(core.DWG1.paths[1].entrylead.distance, c.distance, 1e-4);
    }
}

// The first half of a split start entity: in a bevel pass it keeps the bevelled entity's head
// values and layer; otherwise it carries the path's label as its layer and no head values.
TEST_F(PipelineSteps, MidpointSplitInABevelPassKeepsTheHeadValues) {
    const int16_t keptmode = settings.weldprepmode;
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        smalldrawing(200);
        looserectangle(0, 0, 40, 40);
        pth.quietflag = 1;
        identifypaths();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        findpaths();
        setkerfsides();
        core.DWG1.paths[1].label = "LABEL";
        for (int16_t e : members(1)) {
            row(e).layer = "BEVEL" + std::to_string(e);
            for (int k = 0; k < 5; ++k) row(e).bevelhead[k] = static_cast<float>(e * 10 + k);
        }
        pth.cornerentry = 0;
        settings.addentrymode = 2;
        settings.weldprepmode = mode;
        const int16_t before = core.DWG1.NLS;
        selectentrypoints(0);
        settings.weldprepmode = keptmode;
        ASSERT_EQ(core.DWG1.NLS, before + 1);
        const entityrecord& half = row(core.DWG1.NLS);
        int16_t old = 0;
        for (int16_t e : members(1))
            if (e != core.DWG1.NLS && std::hypot(row(e).x1 - half.x2, row(e).y1 - half.y2) < 1e-4) old = e;
        ASSERT_GT(old, 0);
        if (mode == 1) {
            EXPECT_EQ(half.layer, row(old).layer);
            for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(half.bevelhead[k], row(old).bevelhead[k]);
        } else {
            EXPECT_EQ(half.layer, "LABEL");
            for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(half.bevelhead[k], 0);
        }
    }
}

// The hole's start follows the part start position through the whole pipeline, including the
// renumbering by process, which moves the entities of every path.
TEST_F(PipelineSteps, CircleStartsAtThePartStartPosition) {
    struct Case {
        int16_t start;
        double angle;
    } cases[] = {{2, 7 * kPi / 4}, {7, kPi}, {3, kPi / 4}, {-1, 3 * kPi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        smalldrawing(200);
        looserectangle(0, 0, 100, 100);
        circle(50, 50, 10);
        pth.partstart = c.start;
        prepare();
        int16_t hole = 0;
        for (int16_t p = 1; p <= core.DWG1.pathcount; ++p)
            if (core.DWG1.paths[p].pathpart < 0) hole = p;
        ASSERT_GT(hole, 0);
        const entityrecord& e = row(core.DWG1.paths[hole].entrylead.profileentity);
        EXPECT_NEAR(std::atan2(e.y1 - 50, e.x1 - 50), c.angle > kPi ? c.angle - 2 * kPi : c.angle, 1e-4);
    }
}

// The NC-time common-cut run sets 90-degree entries for its own paths only.
TEST_F(PipelineSteps, CommonCutRunPutsTheEntryAngleBack) {
    looserectangle(0, 0, 50, 50);
    prepare();
    pth.entryangle = 30;
    pth.exittype = 2;
    settings.commoncutnest = 1;
    pth.ncentries = 1;
    addentries();
    EXPECT_FLOAT_EQ(pth.entryangle, 30);
    EXPECT_EQ(pth.exittype, 2);
    EXPECT_EQ(pth.ncentries, 0);
    EXPECT_EQ(pth.ncallpaths, 0);
}

// Fresh entities carry no partner: none of the partner queries sees a mark.
TEST_F(PipelineSteps, PartnerQueriesOnUnmarkedAndMarkedPaths) {
    looserectangle(0, 0, 50, 50);
    looserectangle(60, 0, 110, 50);
    prepare();
    for (int16_t p = 1; p <= 2; ++p) {
        pth.curpath = p;
        findpathmark();
        EXPECT_EQ(core.answerflag, 0);
        earlierpartner();
        EXPECT_EQ(core.answerflag, 0);
        findpathends();
        pathstartpoint();
        EXPECT_EQ(core.answerflag, 0);
    }
    // A partner on path 1 marked on path 2's edge: path 2 has an earlier partner.
    const std::vector<int16_t> two = members(2), one = members(1);
    row(two[1]).commonpartner = one[1];
    pth.curpath = 2;
    findpathmark();
    EXPECT_EQ(core.answerflag, 1);
    earlierpartner();
    EXPECT_EQ(core.answerflag, 1);
    pth.curpath = 1;
    earlierpartner();
    EXPECT_EQ(core.answerflag, 0);
}

TEST_F(PipelineSteps, NegativeKerfHoldsForItsOwnRunOnly) {
    looserectangle(0, 0, 50, 50);
    pth.kerfwidth = -1;
    autopathpart();
    EXPECT_FLOAT_EQ(pth.signedkerf, 0);
    EXPECT_FLOAT_EQ(pth.kerfwidth, -1);
}

TEST_F(PipelineSteps, SilhouetteRemovesTheOutlineAfterTheSequence) {
    looserectangle(0, 0, 300, 300);
    looserectangle(200, 200, 250, 250);
    looserectangle(10, 10, 50, 50);
    pth.outlinemode = 2;
    prepare();
    EXPECT_EQ(core.DWG1.pathcount, 2);
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) EXPECT_LT(core.DWG1.paths[p].pathbox[2] - core.DWG1.paths[p].pathbox[0], 100) << p;
}

// Kerf offsets go into the scrap whichever kerf side was chosen: an outer square grows by
// mitres, a square hole shrinks by trimming.
TEST_F(PipelineSteps, KerfOffsetsGoIntoTheScrap) {
    struct Case {
        int16_t side;
        bool hole;
        float low, high;
    } cases[] = {{1, false, -1, 11}, {-1, false, -1, 11}, {1, true, 41, 49}, {-1, true, 41, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + (c.hole ? " hole" : " outer"));
        smalldrawing(200);
        pth = pathsstate{};
        cuttingprocess(c.side);
        if (c.hole) {
            looserectangle(0, 0, 100, 100);
            looserectangle(40, 40, 50, 50);
        } else {
            looserectangle(0, 0, 10, 10);
        }
        pth.quietflag = 1;
        identifypaths();
        pth.firstnewpath = 1;
        findpaths();
        assignpathprocesses();
        setkerfsides();
        pth.kerfwidth = 1;
        pth.kerfmode = 1;
        addkerf();
        ASSERT_EQ(core.statusflag, 0);
        int16_t p = 1;
        for (int16_t q = 1; q <= core.DWG1.pathcount; ++q)
            if ((core.DWG1.paths[q].pathpart < 0) == c.hole) p = q;
        const std::vector<int16_t> m = members(p);
        ASSERT_EQ(m.size(), 4u);
        for (int16_t e : m) {
            for (float v : {row(e).x1, row(e).y1, row(e).x2, row(e).y2}) EXPECT_TRUE(std::fabs(v - c.low) < 1e-4 || std::fabs(v - c.high) < 1e-4) << v;
            EXPECT_EQ(row(e).kerfcode, 0);
        }
    }
}

TEST_F(PipelineSteps, KerfBelowTheToleranceChangesNothing) {
    looserectangle(0, 0, 10, 10);
    pth.quietflag = 1;
    identifypaths();
    pth.firstnewpath = 1;
    pth.kerfwidth = 0;
    const int16_t before = core.DWG1.NLS;
    addkerf();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.NLS, before);
}

// A text in a contour: the copy is dropped and the path record names the source again.
TEST_F(PipelineSteps, InvalidEntityDropsTheCopyAndItsReferences) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 10, 10);
    const int16_t t = add(3, 10, 10, 0, 0);
    chain({a, b, t}, 1, false);
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].firstentity = a;
    core.DWG1.paths[1].lastentity = t;
    core.DWG1.paths[1].entrylead.profileentity = b;
    pth.curpath = 1;
    findpathends();
    pth.entitya = a;
    pth.offsetside = 1;
    pth.offsetdistance = 1;
    const int16_t before = core.DWG1.NLS;
    buildcontour();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.NLS, before);
    EXPECT_EQ(core.DWG1.paths[1].firstentity, a);
    EXPECT_EQ(core.DWG1.paths[1].lastentity, t);
    EXPECT_EQ(core.DWG1.paths[1].entrylead.profileentity, b);
    EXPECT_TRUE(logged("Invalid entity in contour"));
}

// A 170-degree turn offset outward would grow a long spike: a chamfer closes it; a 140-degree
// turn gets an arc about the drawn corner.
TEST_F(PipelineSteps, SharpCornersGetAChamferOrAnArc) {
    struct Case {
        double turn;  // degrees
        int16_t kind;  // of the corner piece
    } cases[] = {{170, 1}, {140, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        smalldrawing(200);
        const double a = (180 - c.turn) * kPi / 180;
        const int16_t e1 = line(0, 0, 50, 0);
        const int16_t e2 = line(50, 0, static_cast<float>(50 - 50 * std::cos(a)), static_cast<float>(50 * std::sin(a)));
        chain({e1, e2}, 1, false);
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
        findpathends();
        pth.entitya = e1;
        pth.offsetside = 1;  // right of travel: the outside of this left turn
        pth.offsetdistance = 1;
        const int16_t base = core.DWG1.NLS;
        buildcontour();
        ASSERT_EQ(core.statusflag, 0);
        std::vector<int16_t> m;
        for (int16_t e = base + 1; e >= 1 && e <= core.DWG1.NLS && m.size() < 10; e = row(e).next) m.push_back(e);
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(row(m[1]).kind, c.kind);
        // Every piece meets the next.
        for (std::size_t k = 0; k + 1 < m.size(); ++k)
            EXPECT_NEAR(std::hypot(row(m[k]).x2 - row(m[k + 1]).x1, row(m[k]).y2 - row(m[k + 1]).y1), 0, 1e-3);
    }
}

// A gap spanning a tiny entity: that entity goes, and the gap entities are named by their
// numbers after the erasure.
TEST_F(PipelineSteps, GapEntitiesFollowTheRenumbering) {
    const int16_t a = line(0, 0, 10, 0), b = line(10, 0, 10.5f, 0), c = line(10.5f, 0, 20, 0);
    chain({a, b, c}, 1, false);
    core.DWG1.pathcount = 1;
    pth.bridgeentity = a;
    core.penpos = {10.25f, 0};
    pth.gapwidth = 2;
    pth.quietflag = 1;
    cutbridgegap();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(pth.gapentity1, 1);
    EXPECT_EQ(pth.gapentity2, 2);
    EXPECT_FLOAT_EQ(row(2).x2, 20);
    EXPECT_NEAR(std::hypot(pth.gapend1.x - pth.gapend2.x, pth.gapend1.y - pth.gapend2.y), 2, 1e-3);
}

TEST_F(PipelineSteps, GapInsideOneLine) {
    const int16_t a = line(0, 0, 100, 0);
    chain({a}, 1, false);
    core.DWG1.pathcount = 1;
    pth.foundentity = a;
    core.penpos = {50, 0};
    pth.gapwidth = 6;
    cutgap();
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(pth.gapentity, a);
    EXPECT_FLOAT_EQ(row(1).x2, 47);
    EXPECT_FLOAT_EQ(row(2).x1, 53);
    EXPECT_EQ(row(1).next, 2);
}

// Stitches every stitch distance; none on a contour shorter than it; a stitch distance the
// table cannot hold is refused before anything is cut.
TEST_F(PipelineSteps, StitchCounts) {
    struct Case {
        float side, distance;
        int16_t gaps;
        int16_t status;
    } cases[] = {{100, 30, 13, 0}, {20, 100, 0, 0}, {100, 0.001f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        smalldrawing(200);
        rectangle(0, 0, c.side, c.side, 1);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].pathkind = 2;
        pth.stitchmode = 2;
        pth.stitchdistance = c.distance;
        pth.stitchwidth = 1;
        pth.firstnewpath = 1;
        const int16_t before = core.DWG1.NLS;
        stitchparts();
        EXPECT_EQ(core.statusflag, c.status);
        if (c.status != 0) {
            EXPECT_EQ(core.DWG1.NLS, before);
        }
        // A gap is an entity end at which no other entity starts (one at a corner adds none).
        int gaps = 0;
        for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
            bool met = false;
            for (int16_t j = 1; j <= core.DWG1.NLS && !met; ++j)
                met = j != i && std::hypot(row(j).x1 - row(i).x2, row(j).y1 - row(i).y2) < 1e-3;
            if (!met) ++gaps;
        }
        EXPECT_EQ(gaps, c.gaps);
    }
}

TEST_F(PipelineSteps, TabsOnlyOnLargeEnoughContours) {
    struct Case {
        float w, h;
        int16_t tabs;
    } cases[] = {{100, 100, 4}, {10, 10, 0}, {100, 10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        smalldrawing(200);
        rectangle(0, 0, c.w, c.h, 1);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].pathkind = 2;
        core.DWG1.paths[1].pathbox[2] = c.w;
        core.DWG1.paths[1].pathbox[3] = c.h;
        pth.tabmode = 2;
        pth.tabsegments = 4;
        pth.tabwidth = 2;
        pth.tabmincontour = 50;
        pth.firstnewpath = 1;
        const int16_t before = core.DWG1.NLS;
        tabparts();
        EXPECT_EQ(core.DWG1.NLS - before, c.tabs);
    }
}

// A stored lead entity number that belongs to another path is never written over.
TEST_F(PipelineSteps, RebuiltLeadNeverOverwritesAnotherPath) {
    looserectangle(0, 0, 50, 50);
    looserectangle(100, 0, 150, 50);
    prepare();
    const std::vector<int16_t> other = members(2);
    const entityrecord kept = row(other[1]);
    pth.curpath = 1;
    findpathends();
    core.DWG1.paths[1].entrylead.leadtype = 1;
    core.DWG1.paths[1].entrylead.leadlength = 5;
    core.DWG1.paths[1].entrylead.profileentity = pth.firstent;
    core.DWG1.paths[1].entrylead.leadentity = other[1];
    pth.leadisentry = 1;
    core.NL = 0;
    const int16_t before = core.DWG1.NLS;
    addpathentry();
    EXPECT_EQ(row(other[1]), kept);
    EXPECT_EQ(core.DWG1.NLS, before + 1);
    EXPECT_EQ(core.DWG1.paths[1].entrylead.leadentity, core.DWG1.NLS);
}

TEST_F(PipelineSteps, UnsetPlateBoxKeepsThePartSize) {
    looserectangle(0, 0, 50, 50);
    prepare();
    core.DWG1.partwidth = 300;
    core.DWG1.partheight = 200;
    for (float& v : pth.platebox) v = 0;
    findstrongsides(0);
    EXPECT_FLOAT_EQ(core.DWG1.partwidth, 300);
    EXPECT_FLOAT_EQ(core.DWG1.partheight, 200);
}

// Two drawings pathed one after another in the drawing program: a plate outline with a part on
// it, then a new drawing of a lone part without an outline. The second drawing has no plate
// and no part size of the first; its part's sides and start are those a fresh session gives.
TEST_F(PipelineSteps, ASecondDrawingKeepsNothingOfTheFirstOnesPlate) {
    const int16_t keptcad = core.cadmode;
    core.cadmode = 1;
    auto lonepart = [] {
        cleardrawing();
        pth.outlinemode = 0;
        looserectangle(0, 0, 100, 40);
        prepare();
        const pathrecord& p = core.DWG1.paths[1];
        return std::vector<float>{static_cast<float>(p.sideflags[0]), static_cast<float>(p.sideflags[1]), static_cast<float>(p.sideflags[2]),
                                  static_cast<float>(p.sideflags[3]), p.startx, p.starty, row(members(1).front()).x1, row(members(1).front()).y1};
    };
    const std::vector<float> fresh = lonepart();
    ASSERT_EQ(core.statusflag, 0);

    cleardrawing();
    pth.outlinemode = 1;
    looserectangle(-200, -100, 400, 300);
    looserectangle(0, 0, 100, 40);
    prepare();
    ASSERT_EQ(core.statusflag, 0);
    ASSERT_GT(pth.platebox[2] - pth.platebox[0], 500);
    core.DWG1.partwidth = 600;  // as the program writer leaves it
    core.DWG1.partheight = 400;

    cleardrawing();
    EXPECT_EQ(core.DWG1.partwidth, 0);
    EXPECT_EQ(core.DWG1.partheight, 0);
    const std::vector<float> again = lonepart();
    ASSERT_EQ(core.statusflag, 0);
    for (float v : pth.platebox) EXPECT_EQ(v, 0);
    EXPECT_EQ(again, fresh);
    core.cadmode = keptcad;
}

// A single part 10 mm from the left and bottom plate edges: sides 1 and 2 strong, its start at
// the top right corner for kerf right, bottom right otherwise.
TEST_F(PipelineSteps, StrongSidesNearThePlateEdges) {
    for (int16_t kerf : {int16_t{1}, int16_t{-1}}) {
        SCOPED_TRACE(kerf);
        smalldrawing(200);
        cuttingprocess(kerf);
        looserectangle(10, 10, 110, 60);
        prepare();
        pth.platebox[0] = pth.platebox[1] = 0;
        pth.platebox[2] = 1000;
        pth.platebox[3] = 1000;
        findstrongsides(0);
        const pathrecord& p = core.DWG1.paths[1];
        EXPECT_EQ(p.sideflags[0], -1);
        EXPECT_EQ(p.sideflags[1], -1);
        EXPECT_EQ(p.sideflags[2], 0);
        EXPECT_EQ(p.sideflags[3], 0);
        EXPECT_FLOAT_EQ(p.startx, 110);
        EXPECT_FLOAT_EQ(p.starty, kerf == 1 ? 60 : 10);
    }
}

// A full entity table while the leads are added: the lead that does not fit is left out and
// the step reports nothing made beyond the table.
TEST_F(PipelineSteps, FullTableWhileAddingLeads) {
    smalldrawing(5);
    looserectangle(0, 0, 50, 50);
    pth.quietflag = 1;
    autopath();
    EXPECT_LE(core.DWG1.NLS, 5);
    EXPECT_TRUE(logged("Too many entities"));
}

// Aligned with the next pierce, the hole starts where the move from its centre towards the next
// path's entry leaves it, not at the part start position.
TEST_F(PipelineSteps, AlignedWithTheNextPierceTheCircleStartsTowardsIt) {
    looserectangle(0, 0, 100, 100);
    circle(20, 50, 10);
    pth.partstart = 2;
    pth.alignnextpierce = 1;
    prepare();
    ASSERT_EQ(core.DWG1.pathcount, 2);
    ASSERT_LT(core.DWG1.paths[1].pathpart, 0);
    const entityrecord& hole = row(core.DWG1.paths[1].entrylead.profileentity);
    const entityrecord& next = row(core.DWG1.paths[2].entrylead.profileentity);
    EXPECT_NEAR(std::atan2(hole.y1 - 50, hole.x1 - 20), std::atan2(next.y1 - 50, next.x1 - 20), 1e-4);
    EXPECT_GT(std::fabs(std::atan2(hole.y1 - 50, hole.x1 - 20) + kPi / 4), 0.1);
}

// After the whole pipeline every path record names entities of its own path: the process
// renumbering moves entities, and the records move with them.
TEST_F(PipelineSteps, PathRecordsNameTheirOwnEntitiesAfterThePipeline) {
    looserectangle(0, 0, 100, 100);
    circle(30, 30, 8);
    circle(70, 70, 8);
    looserectangle(150, 0, 200, 50);
    prepare();
    ASSERT_EQ(core.DWG1.pathcount, 4);
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
        SCOPED_TRACE(p);
        const pathrecord& r = core.DWG1.paths[p];
        for (int16_t ref : {r.entrylead.profileentity, r.exitlead.profileentity, r.entrylead.leadentity, r.exitlead.leadentity}) {
            if (ref == 0) continue;
            ASSERT_GE(ref, 1);
            ASSERT_LE(ref, core.DWG1.NLS);
            EXPECT_EQ(std::abs(row(ref).path), p);
        }
        EXPECT_EQ(row(r.entrylead.profileentity).role, 0);
    }
}

// Leads rebuilt from the stored values: at the stored offset along an arc, written over the
// path's own lead entity in place, and straight in a hole that enters at corners even when no
// lead type was stored.
TEST_F(PipelineSteps, RebuiltLeadsFollowTheStoredValues) {
    struct Case {
        const char* name;
        int16_t part;      // sign: outside or hole
        int16_t type;      // stored lead type
        bool named;        // the record names a lead entity of the path
        int16_t added;     // new entities
    } cases[] = {{"offset on an arc", 1, 1, false, 1}, {"rewritten in place", 1, 1, true, 0}, {"hole at corners", -1, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(200);
        const int16_t ring = circle(0, 0, 10);
        chain({ring}, 1, false);
        int16_t old = 0;
        if (c.named) {
            old = line(50, 50, 60, 60);
            row(old).path = 1;
            row(old).role = 1;
        }
        core.DWG1.pathcount = 1;
        pathrecord& r = core.DWG1.paths[1];
        r.pathpart = c.part;
        r.kerfside = 1;
        r.entrylead = leadblock{};
        r.entrylead.leadtype = c.type;
        r.entrylead.leadlength = 5;
        r.entrylead.distance = 5;
        r.entrylead.profileentity = ring;
        r.entrylead.leadentity = old;
        pth.cornerentryinternal = 1;
        pth.breaklongest = 0;
        pth.holeradius = 0;
        pth.startcorner = static_cast<float>(kPi);
        pth.curpath = 1;
        findpathends();
        pth.leadisentry = 1;
        core.NL = 0;
        const int16_t before = core.DWG1.NLS;
        addpathentry();
        ASSERT_EQ(core.DWG1.NLS, before + c.added);
        const int16_t lead = core.DWG1.paths[1].entrylead.leadentity;
        ASSERT_EQ(lead, c.named ? old : core.DWG1.NLS);
        const entityrecord& l = row(lead);
        EXPECT_EQ(l.kind, 1);
        EXPECT_EQ(l.role, 1);
        EXPECT_EQ(l.prev, 0);
        EXPECT_EQ(l.next, 0);
        // The lead runs towards the point 5 mm along the circle: 0.5 rad from its start.
        EXPECT_NEAR(l.x2, 10 * std::cos(0.5), 1e-3);
        EXPECT_NEAR(l.y2, 10 * std::sin(0.5), 1e-3);
    }
}

// In the nesting program a lead rebuilt on the outside contour of a part placed flipped turns
// half round for an exit, and half round again when the process cuts with kerf right. The
// reference is the same lead of a common-cut nest, which takes the same off-corner rule unturned.
TEST_F(PipelineSteps, RebuiltLeadOfAFlippedPartTurnsHalfRound) {
    struct Case {
        bool entry;
        int16_t kerf;
        bool reversed;
    } cases[] = {{true, -1, false}, {true, 1, true}, {false, -1, true}, {false, 1, false}};
    auto farend = [](bool entry, bool flipped, int16_t kerf) {
        smalldrawing(200);
        cuttingprocess(kerf);
        const int16_t a = line(0, 0, 100, 0), b = line(100, 0, 100, 50), c = line(100, 50, 0, 50), d = line(0, 50, 0, 0);
        chain({a, b, c, d}, 1, false);
        core.DWG1.pathcount = 1;
        pathrecord& r = core.DWG1.paths[1];
        r.pathpart = 1;
        r.kerfside = 1;
        r.process = 1;
        leadblock& block = entry ? r.entrylead : r.exitlead;
        block = leadblock{};
        block.leadtype = 1;
        block.leadlength = 5;
        block.leadangle = 0.3f;
        block.profileentity = a;
        core.nestmode = 1;
        core.cadmode = 0;
        settings.commoncutnest = flipped ? 0 : 1;
        nest.parttable.flipok = {0, static_cast<int16_t>(flipped ? 1 : 0)};
        pth.cornerentryinternal = 0;
        pth.startcorner = static_cast<float>(kPi / 2);
        pth.curpath = 1;
        findpathends();
        pth.leadisentry = entry ? 1 : 0;
        core.NL = 0;
        addpathentry();
        core.nestmode = 0;
        settings.commoncutnest = 0;
        nest.parttable.flipok.clear();
        const int16_t lead = block.leadentity;
        EXPECT_GT(lead, d);
        const entityrecord& l = row(lead);
        // The lead's far end from the lead point: an entry runs towards its point.
        return entry ? vector2{l.x1 - l.x2, l.y1 - l.y2} : vector2{l.x2 - l.x1, l.y2 - l.y1};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry ? "entry" : "exit") + " kerf " + std::to_string(c.kerf));
        const vector2 ref = farend(c.entry, false, c.kerf);
        const vector2 got = farend(c.entry, true, c.kerf);
        ASSERT_GT(std::hypot(ref.x, ref.y), 1);
        const float sign = c.reversed ? -1.0f : 1.0f;
        EXPECT_NEAR(got.x, sign * ref.x, 1e-3);
        EXPECT_NEAR(got.y, sign * ref.y, 1e-3);
    }
}

// A tab-cutting control leaves the bridge gap standing as a tab piece carrying the tab height;
// nothing of the contour is removed.
TEST_F(PipelineSteps, TabControlLeavesATabPiece) {
    rectangle(0, 0, 100, 50, 1);
    core.DWG1.pathcount = 1;
    settings.currentcontrol = 30;
    pth.bridgetype = 5;
    settings.bridgewidth = 6;
    pth.tabheight = 4;
    pth.bridgeentity1 = 1;
    pth.bridgepoint1 = {50, 0};
    applybridge();
    ASSERT_EQ(core.DWG1.NLS, 6);
    int tabs = 0;
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        if (row(i).tabvalue == 0) continue;
        ++tabs;
        EXPECT_FLOAT_EQ(row(i).tabvalue, 4);
        EXPECT_NEAR(row(i).x1, 47, 1e-4);
        EXPECT_NEAR(row(i).x2, 53, 1e-4);
    }
    EXPECT_EQ(tabs, 1);
    double length = 0;
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) length += std::hypot(row(i).x2 - row(i).x1, row(i).y2 - row(i).y1);
    EXPECT_NEAR(length, 300, 1e-3);
}

// A negative bridge whose point lies 1 mm from its line's start: the point moves half the width
// in, and the two bridge lines, flagged as such, do not cross.
TEST_F(PipelineSteps, NegativeBridgeMovesItsPointClearOfTheEnds) {
    rectangle(0, 0, 100, 50, 1);
    rectangle(0, 60, 100, 110, 2);
    core.DWG1.pathcount = 2;
    pth.bridgetype = 2;
    settings.bridgewidth = -6;
    pth.bridgeentity1 = 3;  // top of the lower part, from x 100 to 0
    pth.bridgepoint1 = {99, 50};
    pth.bridgeentity2 = 5;  // bottom of the upper part, from x 0 to 100
    pth.bridgepoint2 = {97, 60};
    const int16_t before = core.DWG1.NLS;
    applybridge();
    EXPECT_TRUE(logged("Move bridge point"));
    std::vector<int16_t> lines;
    for (int16_t i = before + 1; i <= core.DWG1.NLS; ++i)
        if (row(i).bridgeline == 1) lines.push_back(i);
    ASSERT_EQ(lines.size(), 2u);
    for (int16_t i : lines) {
        EXPECT_NEAR(row(i).x1, row(i).x2, 1e-3);
        EXPECT_TRUE(std::fabs(row(i).x1 - 94) < 1e-3 || std::fabs(row(i).x1 - 100) < 1e-3) << row(i).x1;
    }
}

// Offset copies: a program read back for kerf removal stays open at its start; the output of a
// bridged nest keeps collinear lines apart.
TEST_F(PipelineSteps, OffsetExceptionsOfKerfRemovalAndBridgedOutput) {
    struct Case {
        const char* name;
        int16_t removal, bridged;
        std::size_t pieces;
        bool closedcorner;
    } cases[] = {{"plain", 0, 0, 4, true}, {"kerf removal", 1, 0, 4, false}, {"bridged output", 0, 1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(200);
        const int16_t a = line(0, 0, 50, 0), b = line(50, 0, 100, 0), e3 = line(100, 0, 100, 50), e4 = line(100, 50, 0, 50),
                      e5 = line(0, 50, 0, 0);
        chain({a, b, e3, e4, e5}, 1, false);
        core.DWG1.pathcount = 1;
        nc.kerfremovalmode = c.removal;
        core.nestmode = nc.ncoutputactive = pth.bridgenest = c.bridged;
        pth.curpath = 1;
        findpathends();
        pth.entitya = a;
        pth.offsetside = 1;
        pth.offsetdistance = 1;
        const int16_t base = core.DWG1.NLS;
        buildcontour();
        nc.kerfremovalmode = core.nestmode = nc.ncoutputactive = pth.bridgenest = 0;
        ASSERT_EQ(core.statusflag, 0);
        std::vector<int16_t> m;
        for (int16_t e = base + 1; e >= 1 && e <= core.DWG1.NLS && m.size() < 10; e = row(e).next) m.push_back(e);
        ASSERT_EQ(m.size(), c.pieces);
        const double gap = std::hypot(row(m.back()).x2 - row(m.front()).x1, row(m.back()).y2 - row(m.front()).y1);
        if (c.closedcorner) EXPECT_NEAR(gap, 0, 1e-3);
        else EXPECT_GT(gap, 0.5);
    }
}

// A part's contours have no process when it is pathed as a part: they take the default right
// side and are offset, whatever kerf mode and side an earlier run left behind.
TEST_F(PipelineSteps, PartPathingOffsetsUnprocessedContours) {
    struct Case {
        int16_t leftmode, leftside;
    } cases[] = {{1, 0}, {0, 0}, {0, -1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftmode) + " " + std::to_string(c.leftside));
        smalldrawing(200);
        pth = pathsstate{};
        looserectangle(0, 0, 50, 50);
        pth.kerfmode = c.leftmode;
        pth.kerfsidereg = c.leftside;
        pth.kerfwidth = 1;
        autopathpart();
        ASSERT_GE(core.DWG1.pathcount, 1);
        EXPECT_EQ(core.DWG1.paths[1].process, 0);
        EXPECT_EQ(core.DWG1.paths[1].kerfside, 1);
        // The path runs on the offset, outside the part.
        const std::vector<int16_t> m = members(1);
        ASSERT_EQ(m.size(), 4u);
        for (int16_t e : m)
            for (float v : {row(e).x1, row(e).y1, row(e).x2, row(e).y2}) EXPECT_TRUE(std::fabs(v + 1) < 1e-4 || std::fabs(v - 51) < 1e-4) << v;
    }
}

// A part pathed before and edited since: the automatic path of the part measures its paths
// again before the offsets are made.
TEST_F(PipelineSteps, PartPathingMeasuresExistingPathsAgain) {
    looserectangle(0, 0, 50, 50);
    pth.quietflag = 1;
    identifypaths();
    ASSERT_EQ(core.DWG1.pathcount, 1);
    core.DWG1.paths[1].kerfside = 0;
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        row(i).x1 += 100;
        row(i).x2 += 100;
    }
    pth.kerfwidth = 1;
    autopathpart();
    EXPECT_NEAR(core.DWG1.paths[1].pathbox[0], 100, 1e-3);
    EXPECT_NEAR(core.DWG1.paths[1].pathbox[2], 150, 1e-3);
    EXPECT_EQ(core.DWG1.paths[1].pathpart, 1);
    // The unattended re-measuring leaves no unattended mode behind for the next command.
    EXPECT_EQ(pth.automode, 0);
}

}  // namespace
}  // namespace cnc
