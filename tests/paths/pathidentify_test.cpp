#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <random>
#include <string>

#include "config/setup.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "nc/processtable.h"
#include "tests/paths/demoprocesses.h"
#include "tests/paths/pathfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class PathIdentify : public PathTest {};

// The demo parts with their paths cleared go through identification, parts, kerf sides and
// the cut sequence.
TEST_F(PathIdentify, DemoPartsArePathedAgain) {
    struct Case {
        const char* file;
        int16_t paths;
    } cases[] = {{"PLATEHOLES.CAM", 6}, {"FLANGE.CAM", 8}, {"LBRACKET.CAM", 3}};
    for (const Case& c : cases) {
        for (int16_t kerf : {int16_t{1}, int16_t{-1}}) {
            SCOPED_TRACE(std::string(c.file) + (kerf == 1 ? " kerf right" : " kerf left"));
            ASSERT_TRUE(loaddemopart(c.file));
            pth = pathsstate{};
            clearallpaths();
            for (int p = 1; p <= core.DWG1.paths.capacity(); ++p) core.DWG1.paths[p] = pathrecord{};
            cuttingprocess(kerf);
            pth.firstnewpath = 1;
            pth.quietflag = 1;
            identifypaths();
            EXPECT_EQ(core.cancelflag, 0);
            ASSERT_EQ(core.DWG1.pathcount, c.paths);
            pth.quietflag = 1;
            findpaths();
            EXPECT_EQ(pth.partsfound, 1);
            assignpathprocesses();
            setkerfsides();
            setcutsequence();
            int outer = 0;
            for (int p = 1; p <= core.DWG1.pathcount; ++p) {
                const pathrecord& path = core.DWG1.paths[p];
                EXPECT_EQ(path.kerfside, kerf) << p;
                pth.curpath = static_cast<int16_t>(p);
                findpathfirst();
                ASSERT_GT(core.NL, 0) << p;
                measurepath();
                const int16_t expected = (path.pathpart > 0) == (kerf == 1) ? 1 : -1;
                EXPECT_EQ(pth.pathdirection, expected) << p;
                if (path.pathpart > 0) outer = p;
                else EXPECT_EQ(path.pathpart, -1) << p;
            }
            // Holes first, the outer contour last.
            EXPECT_EQ(outer, core.DWG1.pathcount);
            for (int i = 1; i <= core.DWG1.NLS; ++i) EXPECT_GT(row(i).path, 0) << i;
        }
    }
}

// A square hole run counter-clockwise with its kerf on the left: the start corner on the
// kerf side is the hole's own corner, a quarter turn.
TEST_F(PathIdentify, KerfCornerOfASquareHole) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, false);
    core.DWG1.pathcount = 1;
    core.DWG1.paths[1].kerfside = -1;
    core.DWG1.paths[1].pathpart = -1;
    core.DWG1.paths[1].pathdirection = 1;
    pth.curpath = 1;
    findpathends();
    pathstartcorner();
    EXPECT_NEAR(pth.startcorner, kPi / 2, 1e-5);
    core.DWG1.paths[1].kerfside = 1;
    pathstartcorner();
    EXPECT_NEAR(pth.startcorner, 3 * kPi / 2, 1e-5);
}

// The first kerf-side run takes the process's side, not the kerf step's register.
TEST_F(PathIdentify, KerfSidesFollowTheProcessFromTheStart) {
    cuttingprocess(-1);
    looserectangle(0, 0, 10, 10);
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].pathpart = 1;
    pth.kerfsidereg = 1;
    pth.firstnewpath = 1;
    setkerfsides();
    EXPECT_EQ(core.DWG1.paths[1].kerfside, -1);
    EXPECT_EQ(core.DWG1.paths[1].pathdirection, -1);
    // A marking path is left alone.
    nc.processclass[1] = 1;
    core.DWG1.paths[1].kerfside = 5;
    setkerfsides();
    EXPECT_EQ(core.DWG1.paths[1].kerfside, 5);
}

TEST_F(PathIdentify, OpenPathWithAPartTakesItsKerfSide) {
    cuttingprocess(1);
    line(0, 0, 100, 0), line(100, 0, 100, 100), line(100, 100, 200, 100);
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    core.DWG1.paths[1].process = 1;
    core.DWG1.paths[1].pathpart = 1;
    pth.firstnewpath = 1;
    setkerfsides();
    EXPECT_EQ(core.DWG1.paths[1].kerfside, 1);
    core.DWG1.paths[1].pathpart = 0;
    setkerfsides();
    EXPECT_EQ(core.DWG1.paths[1].kerfside, 0);
}

TEST_F(PathIdentify, PartsHolesAndIslands) {
    looserectangle(0, 0, 100, 100);  // part 1
    looserectangle(10, 10, 60, 60);  // its hole
    looserectangle(20, 20, 30, 30);  // an island in the hole: a part of its own
    looserectangle(200, 0, 210, 10); // another part
    // A lone open line comes out of the chaining reversed: this one then starts inside and
    // reaches out by less than a tenth of the part.
    line(105, 80, 50, 80);
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    ASSERT_EQ(core.DWG1.pathcount, 5);
    pth.firstnewpath = 1;
    pth.quietflag = 1;
    findpaths();
    EXPECT_EQ(pth.partsfound, 3);
    EXPECT_EQ(core.DWG1.paths[1].pathpart, 1);
    EXPECT_EQ(core.DWG1.paths[2].pathpart, -1);
    EXPECT_EQ(core.DWG1.paths[5].pathpart, -1);
    // Island and the other part have equal boxes: the earlier path is part 2.
    EXPECT_EQ(core.DWG1.paths[3].pathpart, 2);
    EXPECT_EQ(core.DWG1.paths[4].pathpart, 3);
}

TEST_F(PathIdentify, EqualPartsGoInPathOrder) {
    looserectangle(50, 0, 60, 10);
    looserectangle(0, 0, 10, 10);
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    pth.firstnewpath = 1;
    pth.quietflag = 1;
    findpaths();
    EXPECT_EQ(core.DWG1.paths[1].pathpart, 1);
    EXPECT_EQ(core.DWG1.paths[2].pathpart, 2);
}

TEST_F(PathIdentify, HoleKindsBySizeAndClosure) {
    core.DWG1.thickness = 10;
    looserectangle(0, 0, 500, 500);
    looserectangle(10, 10, 50, 70);   // 40 x 60: large
    looserectangle(100, 10, 140, 60); // 40 x 50: small
    line(200, 200, 300, 200), line(300, 200, 300, 300), line(300, 300, 400, 300);  // open
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    pth.firstnewpath = 1;
    pth.quietflag = 1;
    findpaths();
    settings.inputfiletype = 1;
    processallpaths();
    EXPECT_EQ(core.DWG1.paths[1].pathkind, 2);
    EXPECT_EQ(core.DWG1.paths[2].pathkind, 3);
    EXPECT_EQ(core.DWG1.paths[3].pathkind, 1);
    EXPECT_EQ(core.DWG1.paths[4].pathkind, 4);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

class PathSearches : public PathTest {};

// Parts found through the grid are the parts the plain scan finds.
TEST_F(PathSearches, IndexedPartsEqualTheScan) {
    smalldrawing(2000);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(0, 1000), size(2, 200);
    for (int k = 0; k < 150; ++k) {
        const float x = at(random), y = at(random), s = size(random);
        if (k % 2) looserectangle(x, y, x + s, y + s * 0.7f);
        else circle(x, y, s / 3);
    }
    looserectangle(0, 0, 1200, 1200);
    std::vector<int16_t> parts[2];
    std::vector<float> firstx[2];
    for (int16_t indexed : {int16_t{0}, int16_t{1}}) {
        for (int i = 1; i <= core.DWG1.NLS; ++i) row(i).path = row(i).prev = row(i).next = 0;
        core.DWG1.pathcount = 0;
        pth.indexedsearch = indexed;
        core.noplot = 1;
        pth.quietflag = 1;
        identifypaths();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        findpaths();
        for (int p = 1; p <= core.DWG1.pathcount; ++p) parts[indexed].push_back(core.DWG1.paths[p].pathpart);
        settings.platelength = settings.platewidth = 1200;
        setcutsequence();
        for (int p = 1; p <= core.DWG1.pathcount; ++p) firstx[indexed].push_back(core.DWG1.paths[p].pathbox[0]);
    }
    EXPECT_EQ(parts[0], parts[1]);
    EXPECT_EQ(firstx[0], firstx[1]);
    EXPECT_GT(*std::max_element(parts[0].begin(), parts[0].end()), 3);
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// Process 1 cuts; process 2 marks and its name holds the marking word; layer SCRIBE marks.
class LayerPaths : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processclass[2] = 1;
        nc.processname[1] = "OXY";
        nc.processname[2] = "MARK PEN";
        nc.dxflayertable[1] = dxflayerrecord{"SCRIBE", 2, 0, 0, 0};
        nc.dxflayertable[2] = dxflayerrecord{"CUT", 1, 0, 0, 0};
        nc.dxflayercount = 2;
        settings.markinglayer = "MARK";
        core.noplot = 1;
    }
    void TearDown() override {
        nc.dxflayertable = {};
        nc.dxflayercount = 0;
        settings.currentcontrol = 0;
        core.plotmode = 0;
        PathTest::TearDown();
    }
    // A square on layer 0 (1..4), two touching strokes on layer scribe (5, 6) and one stroke
    // on a layer holding the marking word (7).
    static void drawing() {
        looserectangle(0, 0, 10, 10);
        line(2, 2, 5, 2), line(5, 2, 5, 5);
        row(5).layer = row(6).layer = "scribe";
        line(7, 7, 8, 8);
        row(7).layer = "PARTMARK1";
    }
};

TEST_F(LayerPaths, StrokesOfMarkingLayersBecomeMarkingPaths) {
    drawing();
    layerpaths();
    ASSERT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 2);
    EXPECT_EQ(core.DWG1.paths[1].markingpath, 1);
    EXPECT_EQ(row(5).path, 1);
    EXPECT_EQ(row(6).path, 1);  // gathered with its chain
    EXPECT_EQ(row(7).path, 1);  // the marking word joins the path last chosen
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(row(i).path, 0) << i;

    // Marking paths exist: a second run adds none.
    const auto before = core.DWG1.pathcount;
    line(20, 20, 30, 30);
    row(8).layer = "SCRIBE";
    layerpaths();
    EXPECT_EQ(core.DWG1.pathcount, before);
    EXPECT_EQ(row(8).path, 0);
}

TEST_F(LayerPaths, MarkingWordAloneOpensAPath) {
    drawing();
    row(5).layer = row(6).layer = "0";
    layerpaths();
    ASSERT_EQ(core.DWG1.pathcount, 1);
    EXPECT_EQ(row(7).path, 1);
    EXPECT_EQ(core.DWG1.paths[1].process, 2);  // the process named with the marking word
    EXPECT_EQ(core.DWG1.paths[1].markingpath, 1);
    EXPECT_EQ(row(5).path, 0);

    // Without a process named so, the word marks nothing.
    smalldrawing(60);
    drawing();
    row(5).layer = row(6).layer = "0";
    nc.processname[2] = "PEN";
    layerpaths();
    EXPECT_EQ(core.DWG1.pathcount, 0);
}

TEST_F(LayerPaths, LabelledPathsTakeTheLayerProcessExceptForLayerControls) {
    struct Case {
        const char* name;
        int16_t control;
        int16_t process;     // of the labelled path afterwards
        int16_t pathcount;
    } cases[] = {
        {"labels first", 0, 2, 1},
        {"control type 23 goes by entities", 23, 0, 2},
        {"control type 29 goes by entities", 29, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smalldrawing(60);
        pth = pathsstate{};
        settings.currentcontrol = c.control;
        looserectangle(0, 0, 10, 10);
        chain({1, 2, 3, 4}, 1, true);
        core.DWG1.pathcount = 1;
        core.DWG1.paths[1].label = "Scribe";
        line(20, 0, 30, 0);
        row(5).layer = "SCRIBE";
        layerpaths();
        EXPECT_EQ(core.DWG1.paths[1].process, c.process);
        EXPECT_EQ(core.DWG1.pathcount, c.pathcount);
    }
}

TEST_F(LayerPaths, PlottingProgramTakesStrokesAlone) {
    drawing();
    row(5).next = 6;  // linked strokes stay apart
    row(6).prev = 5;
    core.plotmode = 1;
    layerpaths();
    EXPECT_EQ(row(5).path, 1);
    EXPECT_EQ(row(6).path, 1);
    EXPECT_EQ(row(5).next, 0);
    EXPECT_EQ(row(6).prev, 0);
}

TEST_F(LayerPaths, LayerCountPastTheTable) {
    drawing();
    nc.dxflayercount = 5000;
    layerpaths();
    EXPECT_EQ(row(5).path, 1);
    core.NL = 5;
    settings.speciallayers = 1;
    isspeciallayer();
    EXPECT_EQ(core.answerflag, 0);
    settings.speciallayers = 0;
}

// Placed parts of a nest are pathed range by range after the plate's own entities.
TEST_F(PathIdentify, PlacedPartsArePathedByRange) {
    core.maxnested = 4;
    sizenestarrays();
    line(0, 0, 100, 0), line(100, 0, 100, 50);  // 1, 2: the plate's outline, linked
    row(1).next = 2;
    row(2).prev = 1;
    looserectangle(10, 10, 20, 20);  // 3..6: part 1
    looserectangle(30, 10, 40, 20);  // 7..10: part 2
    line(60, 10, 70, 10);            // 11: outside every range
    core.nestarrays.firstent[1] = 3;
    core.nestarrays.lastent[1] = 6;
    core.nestarrays.firstent[2] = 7;
    core.nestarrays.lastent[2] = 10;
    pth.placedcount = 2;
    pth.partranges = 1;
    nc.currentprocess = 1;
    core.noplot = 1;
    pth.quietflag = 1;
    identifypaths();
    EXPECT_EQ(core.cancelflag, 0);
    ASSERT_EQ(core.DWG1.pathcount, 2);
    for (int p = 1; p <= 2; ++p) EXPECT_EQ(core.DWG1.paths[p].process, 1) << p;
    EXPECT_EQ(members(1).size(), 4u);
    EXPECT_EQ(members(2).size(), 4u);
    EXPECT_EQ(std::abs(row(3).path), 1);
    EXPECT_EQ(std::abs(row(7).path), 2);
    EXPECT_EQ(row(11).path, 0);
    EXPECT_EQ(row(1).next, 2);  // the plate keeps its links
    EXPECT_EQ(row(2).prev, 1);
    pth.partranges = 0;
    pth.placedcount = 0;
}

}  // namespace
}  // namespace cnc

namespace cnc {
namespace {

// The plate outline leaves the paths in the CAD program, and in the nesting program only in a
// bridge nest; in a plain nest it stays a path.
TEST_F(PathIdentify, OutlineDroppedOutsideNestsAndInBridgeNests) {
    const struct {
        int16_t nest, bridge, paths;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "nest " << c.nest << " bridge " << c.bridge);
        SetUp();
        settings.platelength = settings.platewidth = 500;
        looserectangle(0, 0, 300, 200);
        looserectangle(100, 100, 110, 110);
        core.noplot = 1;
        pth.quietflag = 1;
        pth.outlinemode = 0;
        identifypaths();
        pth.firstnewpath = 1;
        pth.quietflag = 1;
        findpaths();
        ASSERT_EQ(core.DWG1.pathcount, 2);
        pth.outlinemode = 1;
        core.nestmode = c.nest;
        pth.bridgenest = c.bridge;
        findoutlinepath();
        EXPECT_GT(pth.outlinepath, 0);
        EXPECT_EQ(core.DWG1.pathcount, c.paths);
    }
}

}  // namespace
}  // namespace cnc
