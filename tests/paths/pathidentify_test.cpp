#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <random>
#include <string>

#include "exchange/camfile.h"
#include "tests/paths/demoprocesses.h"
#include "tests/paths/pathfixture.h"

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
            resetpathsregisters();
            clearallpaths();
            for (int p = 1; p <= DWG1.paths.capacity(); ++p) DWG1.paths[p] = pathrecord{};
            cuttingprocess(kerf);
            firstnewpath = 1;
            quietflag = 1;
            identifypaths();
            EXPECT_EQ(cancelflag, 0);
            ASSERT_EQ(DWG1.pathcount, c.paths);
            quietflag = 1;
            findpaths();
            EXPECT_EQ(partsfound, 1);
            assignpathprocesses();
            setkerfsides();
            setcutsequence();
            int outer = 0;
            for (int p = 1; p <= DWG1.pathcount; ++p) {
                const pathrecord& path = DWG1.paths[p];
                EXPECT_EQ(path.kerfside, kerf) << p;
                curpath = static_cast<int16_t>(p);
                findpathfirst();
                ASSERT_GT(NL, 0) << p;
                measurepath();
                const int16_t expected = (path.pathpart > 0) == (kerf == 1) ? 1 : -1;
                EXPECT_EQ(pathdirection, expected) << p;
                if (path.pathpart > 0) outer = p;
                else EXPECT_EQ(path.pathpart, -1) << p;
            }
            // Holes first, the outer contour last.
            EXPECT_EQ(outer, DWG1.pathcount);
            for (int i = 1; i <= DWG1.NLS; ++i) EXPECT_GT(row(i).path, 0) << i;
        }
    }
}

// A square hole run counter-clockwise with its kerf on the left: the start corner on the
// kerf side is the hole's own corner, a quarter turn.
TEST_F(PathIdentify, KerfCornerOfASquareHole) {
    looserectangle(0, 0, 10, 10);
    chain({1, 2, 3, 4}, 1, false);
    DWG1.pathcount = 1;
    DWG1.paths[1].kerfside = -1;
    DWG1.paths[1].pathpart = -1;
    DWG1.paths[1].pathdirection = 1;
    curpath = 1;
    findpathends();
    pathstartcorner();
    EXPECT_NEAR(startcorner, kPi / 2, 1e-5);
    DWG1.paths[1].kerfside = 1;
    pathstartcorner();
    EXPECT_NEAR(startcorner, 3 * kPi / 2, 1e-5);
}

// The first kerf-side run takes the process's side, not the kerf step's register.
TEST_F(PathIdentify, KerfSidesFollowTheProcessFromTheStart) {
    cuttingprocess(-1);
    looserectangle(0, 0, 10, 10);
    noplot = 1;
    quietflag = 1;
    identifypaths();
    DWG1.paths[1].process = 1;
    DWG1.paths[1].pathpart = 1;
    kerfsidereg = 1;
    firstnewpath = 1;
    setkerfsides();
    EXPECT_EQ(DWG1.paths[1].kerfside, -1);
    EXPECT_EQ(DWG1.paths[1].pathdirection, -1);
    // A marking path is left alone.
    processclass[1] = 1;
    DWG1.paths[1].kerfside = 5;
    setkerfsides();
    EXPECT_EQ(DWG1.paths[1].kerfside, 5);
}

TEST_F(PathIdentify, OpenPathWithAPartTakesItsKerfSide) {
    cuttingprocess(1);
    line(0, 0, 100, 0), line(100, 0, 100, 100), line(100, 100, 200, 100);
    noplot = 1;
    quietflag = 1;
    identifypaths();
    DWG1.paths[1].process = 1;
    DWG1.paths[1].pathpart = 1;
    firstnewpath = 1;
    setkerfsides();
    EXPECT_EQ(DWG1.paths[1].kerfside, 1);
    DWG1.paths[1].pathpart = 0;
    setkerfsides();
    EXPECT_EQ(DWG1.paths[1].kerfside, 0);
}

TEST_F(PathIdentify, PartsHolesAndIslands) {
    looserectangle(0, 0, 100, 100);  // part 1
    looserectangle(10, 10, 60, 60);  // its hole
    looserectangle(20, 20, 30, 30);  // an island in the hole: a part of its own
    looserectangle(200, 0, 210, 10); // another part
    // A lone open line comes out of the chaining reversed: this one then starts inside and
    // reaches out by less than a tenth of the part.
    line(105, 80, 50, 80);
    noplot = 1;
    quietflag = 1;
    identifypaths();
    ASSERT_EQ(DWG1.pathcount, 5);
    firstnewpath = 1;
    quietflag = 1;
    findpaths();
    EXPECT_EQ(partsfound, 3);
    EXPECT_EQ(DWG1.paths[1].pathpart, 1);
    EXPECT_EQ(DWG1.paths[2].pathpart, -1);
    EXPECT_EQ(DWG1.paths[5].pathpart, -1);
    // Island and the other part have equal boxes: the earlier path is part 2.
    EXPECT_EQ(DWG1.paths[3].pathpart, 2);
    EXPECT_EQ(DWG1.paths[4].pathpart, 3);
}

TEST_F(PathIdentify, EqualPartsGoInPathOrder) {
    looserectangle(50, 0, 60, 10);
    looserectangle(0, 0, 10, 10);
    noplot = 1;
    quietflag = 1;
    identifypaths();
    firstnewpath = 1;
    quietflag = 1;
    findpaths();
    EXPECT_EQ(DWG1.paths[1].pathpart, 1);
    EXPECT_EQ(DWG1.paths[2].pathpart, 2);
}

TEST_F(PathIdentify, HoleKindsBySizeAndClosure) {
    DWG1.thickness = 10;
    looserectangle(0, 0, 500, 500);
    looserectangle(10, 10, 50, 70);   // 40 x 60: large
    looserectangle(100, 10, 140, 60); // 40 x 50: small
    line(200, 200, 300, 200), line(300, 200, 300, 300), line(300, 300, 400, 300);  // open
    noplot = 1;
    quietflag = 1;
    identifypaths();
    firstnewpath = 1;
    quietflag = 1;
    findpaths();
    inputtype = 1;
    processallpaths();
    EXPECT_EQ(DWG1.paths[1].pathkind, 2);
    EXPECT_EQ(DWG1.paths[2].pathkind, 3);
    EXPECT_EQ(DWG1.paths[3].pathkind, 1);
    EXPECT_EQ(DWG1.paths[4].pathkind, 4);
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
        for (int i = 1; i <= DWG1.NLS; ++i) row(i).path = row(i).prev = row(i).next = 0;
        DWG1.pathcount = 0;
        indexedsearch = indexed;
        noplot = 1;
        quietflag = 1;
        identifypaths();
        firstnewpath = 1;
        quietflag = 1;
        findpaths();
        for (int p = 1; p <= DWG1.pathcount; ++p) parts[indexed].push_back(DWG1.paths[p].pathpart);
        platelength = platewidth = 1200;
        setcutsequence();
        for (int p = 1; p <= DWG1.pathcount; ++p) firstx[indexed].push_back(DWG1.paths[p].pathbox[0]);
    }
    EXPECT_EQ(parts[0], parts[1]);
    EXPECT_EQ(firstx[0], firstx[1]);
    EXPECT_GT(*std::max_element(parts[0].begin(), parts[0].end()), 3);
}

}  // namespace
}  // namespace cnc
