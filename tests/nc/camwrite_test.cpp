// The drawing output of an NC replay: records, path tracking, arc correction and the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ncfixture.h"
#include "core/corestate.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc {
namespace {

// Drives writecamfile through a whole output run and checks the text it leaves in OUT.CAM. A run
// is step 1 to begin, step 3 for each move and step 5 to finish, and the records are read back
// only after step 5. Moves reach the writer through the shared core, nc and ncread globals, not
// through arguments, so a test sets those before each step 3. The cases cover record layout,
// grouping into paths, rapids, the plate, blank names and the two limits.
class CamWrite : public NcFolder {
protected:
    // The base setup runs first so that the values set here are the ones in force. pathcapacity
    // and the size of DWG1.paths are both 20; a test may lower the capacity alone, since the array
    // then still has room.
    void SetUp() override {
        NcFolder::SetUp();
        nc.ncoutputactive = 1;
        nc.camoutputmode = 1;
        nc.campaths = 1;
        nc.ncoutputfile = root + "OUT.CAM";
        core.pathcapacity = 20;
        core.DWG1.paths.redim(20);
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processclass[2] = 1;
        nc.processkerfwidth[1] = 1.5f;
        core.DWG1.partname = "P1";
    }
    // One straight move from (x, y) by (dx, dy).
    void straight(float x, float y, float dx, float dy, int16_t process, float feed, int16_t kerf = 0) {
        // penpos is the absolute start, while preg is the displacement from it. Nothing here
        // advances penpos, so the caller passes each start: after (0,0) by (10,0) the next call
        // starts at (10,0).
        core.penpos = {x, y};
        core.preg = {dx, dy};
        core.qreg = {};
        nc.movekind = 2;
        nc.moveprocess = process;
        nc.feedrate = feed;
        ncread.modals[5] = kerf;
        writecamfile(3);
    }
    // Returns the lines between a heading and the next known one, or nothing if the heading is
    // missing. The heading test comes last in the loop: placed first, the heading would itself
    // meet the break test and the result would be empty.
    std::vector<std::string> after(const std::string& keyword) {
        std::vector<std::string> all = lines("OUT.CAM"), out;
        bool on = false;
        for (const std::string& l : all) {
            if (on && (l == "PATHS" || l == "KERF AND OPERATION" || l == "BLOCKS" || l == "EOF" || l == "ENTITIES")) break;
            if (on) out.push_back(l);
            if (l == keyword) on = true;
        }
        return out;
    }
};

TEST_F(CamWrite, MovesOfOneProcessKerfAndFeedShareAPathAndAFeedChangeStartsTheNext) {
    writecamfile(1);
    straight(0, 0, 10, 0, 1, 1000, -1);
    straight(10, 0, 0, 5, 1, 1000, -1);
    straight(10, 5, -10, 0, 1, 1500, -1);
    writecamfile(5);
    const std::vector<std::string> all = lines("OUT.CAM");
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0], "VERSION 3.11 KORVANE SAVE FILE.  22nd JUNE 1999.  KERF COMPENSATION");
    EXPECT_EQ(all[1].substr(0, 5), "\"P1\",");
    const std::vector<std::string> e = after("ENTITIES");
    // The third move has a new feed, so it gets path 2 and its previous index restarts at 0. The
    // next index is simply the record number plus one, even across a path change and on the last
    // record, which gives 4.
    ASSERT_EQ(e.size(), 3u);
    // kind, start, end, 0, 0, text, next, previous, path, 0, 0, layer, lead, 0, 0, feed
    EXPECT_EQ(e[0], "1,0,0,10,0,0,0,\"\",2,0,1,0,0,\"\",0,0,0,1000");
    EXPECT_EQ(e[1], "1,10,0,10,5,0,0,\"\",3,1,1,0,0,\"\",0,0,0,1000");
    EXPECT_EQ(e[2], "1,10,5,0,5,0,0,\"\",4,0,2,0,0,\"\",0,0,0,1500");
    EXPECT_EQ(after("PATHS"), (std::vector<std::string>{"2,2"}));
    // Each path has one line here. Both carry kerf -1 and the width 1.5 that SetUp gave process 1,
    // and they differ only in feed.
    EXPECT_EQ(after("KERF AND OPERATION"), (std::vector<std::string>{"-1,1,1000,1.5", "-1,1,1500,1.5"}));
    EXPECT_EQ(all[all.size() - 2], "BLOCKS");
    EXPECT_EQ(all.back(), "EOF");
}

TEST_F(CamWrite, EveryRecordHoldsEighteenValuesAndAnArcItsCentre) {
    writecamfile(1);
    core.penpos = {10, 0};
    // End and centre are both offsets from the start at (10,0): the end becomes 10-20 = -10 and
    // the centre 10-10 = 0. Both radii are 10, so the arc needs no correction.
    core.preg = {-20, 0};
    core.qreg = {-10, 0};
    core.ic = 1;
    nc.movekind = 5;
    nc.moveprocess = 1;
    nc.feedrate = 800;
    nc.movelayer = "  CUT ";
    nc.movelead = 2;
    writecamfile(3);
    writecamfile(5);
    const std::vector<std::string> e = after("ENTITIES");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], "2,10,0,-10,0,0,0,\"\",2,0,1,0,0,\"CUT\",2,0,0,800");
    // Counting commas works because neither quoted text in this record contains one.
    EXPECT_EQ(std::count(e[0].begin(), e[0].end(), ',') + 1, 18);
}

TEST_F(CamWrite, ARapidIsWrittenOnlyWhenTheControlLineAsksForIt) {
    struct Case {
        int16_t controlmode;
        std::size_t records;
    };
    // Process 0 makes the first move a rapid. Every pass writes the same file name, so the counts
    // also show that a new run replaces the previous output instead of appending to it.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        cfg.controlmode = c.controlmode;
        writecamfile(1);
        straight(0, 0, 5, 5, 0, 0);
        straight(5, 5, 5, 0, 1, 900);
        writecamfile(5);
        EXPECT_EQ(after("ENTITIES").size(), c.records) << c.controlmode;
    }
}

TEST_F(CamWrite, AFileWithoutMovesEndsWithAnEmptyPathTable) {
    writecamfile(1);
    writecamfile(5);
    const std::vector<std::string> all = lines("OUT.CAM");
    const std::vector<std::string> tail(all.end() - 6, all.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ENTITIES", "PATHS", "0,0", "KERF AND OPERATION", "BLOCKS", "EOF"}));
}

TEST_F(CamWrite, ANestProgramPutsThePlateRightAfterTheVersion) {
    nc.nestprogram = 1;
    takeread({.platesize = std::array<float, 4>{2000, 1000, 0, 0}});
    writecamfile(1);
    writecamfile(5);
    const std::vector<std::string> all = lines("OUT.CAM");
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[1], "PLATE");
    // Only the first ten characters are compared, so the values after the two plate dimensions are
    // left open.
    EXPECT_EQ(all[2].substr(0, 10), "2000,1000,");
}

TEST_F(CamWrite, ABlankNameWritesNothingAndAnUnknownStepIsReported) {
    nc.ncoutputfile.clear();
    writecamfile(1);
    straight(0, 0, 10, 0, 1, 1000);
    writecamfile(5);
    EXPECT_TRUE(logged("Output CAM file name blank"));
    EXPECT_EQ(filecount(), 0);
    // The step number is checked even though the blank name has stopped all output.
    writecamfile(9);
    EXPECT_TRUE(logged("Illegal ibstr= 9 in routine buildf"));
    nc.ncoutputactive = 0;
    nc.ncoutputfile = root + "OUT.CAM";
    writecamfile(1);
    writecamfile(5);
    EXPECT_FALSE(exists("OUT.CAM"));
}

TEST_F(CamWrite, PastThirtyTwoThousandEntitiesTheConversionFailsAndKeepsTheOldFile) {
    write("OUT.CAM", "old");
    core.pathcapacity = 20;
    writecamfile(1);
    // All moves share process, kerf and feed, so they stay in one path and the path capacity of 20
    // is not what ends the run.
    for (int i = 0; i < 32001; ++i) straight(static_cast<float>(i), 0, 1, 0, 1, 1000);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Too many entities. "));
    writecamfile(5);
    EXPECT_EQ(read("OUT.CAM"), "old");
    // A count of one shows that the failed run leaves no partial file beside the old one.
    EXPECT_EQ(filecount(), 1);
}

TEST_F(CamWrite, APathPastTheCapacityIsReportedAndItsMovesStayInTheLastPath) {
    core.pathcapacity = 1;
    writecamfile(1);
    straight(0, 0, 1, 0, 1, 1000);
    // Process 2 would normally open a second path. With a capacity of 1 the move is still
    // recorded, but the table stays at one path.
    straight(1, 0, 1, 0, 2, 1000);
    writecamfile(5);
    EXPECT_TRUE(logged("Maximum # layers  1"));
    const std::vector<std::string> e = after("ENTITIES");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(after("PATHS"), (std::vector<std::string>{"1,1"}));
}

TEST(ArcFit, MovesTheCentreOntoTheChordsBisectorOnlyWhenTheRadiiDisagree) {
    struct Case {
        // p is the arc's end and q its centre, both relative to the start. The start radius is
        // therefore the length of q, and the end radius the length of p - q.
        vector2 p, q;
        int16_t dir;
        vector2 expected;  // Q afterwards
        vector2 expectedp;
    };
    const Case cases[] = {
        // Radii agree: unchanged.
        {{-20, 0}, {-10, 0}, 1, {-10, 0}, {-20, 0}},
        // Radius 1 or less: unchanged.
        {{1, 0}, {0.4f, 0.3f}, 1, {0.4f, 0.3f}, {1, 0}},
        // Start radius 10.1, end radius 9.9: the centre moves onto x = 5 at the start radius.
        {{10, 0}, {5.2f, 8.66f}, 1, {5, 8.77699f}, {10, 0}},
        // The same arc turning the other way finds the centre on the same side of its chord.
        {{10, 0}, {5.2f, -8.66f}, -1, {5, -8.77699f}, {10, 0}},
        // Nearly a full circle with a short chord: a full circle.
        {{0.1f, 0}, {5, 0.3f}, -1, {5, 0.3f}, {0, 0}},
    };
    // In the third case the chord runs from (0,0) to (10,0), so its bisector is x = 5. The start
    // radius squared is 5.2² + 8.66² = 102.04, which puts the centre at y = sqrt(102.04 - 25) =
    // 8.777.
    for (const Case& c : cases) {
        core.preg = c.p;
        core.qreg = c.q;
        core.ic = c.dir;
        arcfit();
        EXPECT_NEAR(core.qreg.x, c.expected.x, 1e-3) << c.q.x << "," << c.q.y;
        EXPECT_NEAR(core.qreg.y, c.expected.y, 1e-3) << c.q.x << "," << c.q.y;
        EXPECT_NEAR(core.preg.x, c.expectedp.x, 1e-6);
        EXPECT_NEAR(core.preg.y, c.expectedp.y, 1e-6);
        const double r1 = std::hypot(core.qreg.x, core.qreg.y), r2 = std::hypot(core.preg.x - core.qreg.x, core.preg.y - core.qreg.y);
        // Taken from the table, not from the result. Equal radii are required only where the
        // centre should move, because the small arc in the second case keeps its unequal radii of
        // 0.5 and about 0.67.
        const bool moved = c.expected.x != c.q.x || c.expected.y != c.q.y;
        if (moved) {
            EXPECT_NEAR(r1, r2, 2e-3);
        }
    }
}

}  // namespace
}  // namespace cnc
