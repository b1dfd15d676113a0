// Arc centres of radius-programmed arcs: both signs of R, both directions, and the chords no
// arc of that radius spans.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "core/numbers.h"
#include "ncread/ncread.h"
#include "nesting/parts/partstore.h"
#include "nctools/nctoolsroutines.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

// Checks how arcs given by a radius get their centre, how cutting moves are linked into paths, and
// how an NC program on disk becomes entities in core.DWG1. Input and results pass through global
// records, so a test sets the table capacities, calls initcapacities and redimtables, and fills in
// its data before calling the routine under test. The program tests share a fixture that writes
// the text to a temporary file, puts the name in core.filenamereg and calls loadncentities. The
// outcome is then read from core.DWG1, the status flags and the nctools fields.
TEST(ArcCentre, TheSignOfRChoosesTheSideAndTheCentreIsRFromTheStart) {
    // Chord from (0, 0) to (10, 0), |R| = 5 * sqrt(2): centres (5, 5) or (5, -5).
    const float r = 5 * std::sqrt(2.0f);
    // Half the chord is 5 and R squared is 50, so the centre lies sqrt(50 - 25) = 5 off the chord.
    // The side follows the product of the signs of R and direction: equal signs give y = +5,
    // unequal ones y = -5.
    struct row {
        float r;
        int16_t direction;
        float qy;
    } rows[] = {{r, 1, 5}, {-r, 1, -5}, {r, -1, -5}, {-r, -1, 5}};
    for (const row& c : rows) {
        float qx = 0, qy = 0;
        ASSERT_TRUE(arccentrefromradius(10, 0, c.r, c.direction, qx, qy));
        EXPECT_NEAR(qx, 5, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(qy, c.qy, 1e-4) << c.r << " " << c.direction;
        EXPECT_NEAR(std::hypot(qx, qy), std::hypot(qx - 10, qy), 1e-4) << "both ends on the circle";
    }
}

// With |R| = 4 a chord of 8 leaves an offset of zero, so the centre is the midpoint (0, 4) and the
// sign of R no longer matters. A chord of 8.1 is too long for any circle of that radius, and a
// chord of zero length gives no direction to measure from.
TEST(ArcCentre, AChordOfTwoRadiiGivesItsMiddleAndLongerOnesNoArc) {
    // Starting from 1 makes the expected qx of 0 a value the call must have written.
    float qx = 1, qy = 1;
    ASSERT_TRUE(arccentrefromradius(0, 8, -4, 1, qx, qy));
    EXPECT_FLOAT_EQ(qx, 0);
    EXPECT_FLOAT_EQ(qy, 4);
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 8.1f, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
    // Cleared again so that the second refusal has to raise the flag by itself.
    core.errorflag = 0;
    EXPECT_FALSE(arccentrefromradius(0, 0, 4, 1, qx, qy));
    EXPECT_EQ(core.errorflag, 1);
}

// Moves of one cutting process split into paths at a gap; marks and process changes do not
// follow that rule.
TEST(NcPaths, CutsSplitAtAGapMarksDoNotAndAProcessChangeAlwaysDoes) {
    core.entitycapacity = 100;
    core.pathcapacity = 20;
    initcapacities();
    redimtables();
    nc.processclass[1] = 2;  // cut
    nc.processclass[2] = 1;  // mark
    // Ends that touch have a gap of 0 and join; the gaps of 1 in the table below exceed this
    // distance.
    settings.joindistance = 0.5f;
    settings.inputfiletype = 0;
    settings.existingentries = 0;
    // Moves 1 and 2 touch and form path 1. Move 3 starts 1 further on and opens path 2. Move 4
    // changes to the mark process, path 3, and move 5 stays in it despite its gap of 1. Move 6
    // starts exactly where move 5 ended, yet the change back to cutting opens path 4.
    struct move {
        float x1, x2;
        int16_t process;
    } moves[] = {{0, 10, 1}, {10, 20, 1}, {21, 30, 1}, {40, 50, 2}, {51, 60, 2}, {60, 70, 1}};
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    for (const move& m : moves) {
        // The entity table counts from 1, so the count is raised before it is used as the index.
        entityrecord& e = d.entities[++d.NLS];
        e = entityrecord{};
        // The feed equals the end coordinate, so each move has its own feed and the 60 checked
        // below can only come from move 5.
        e.kind = 1, e.x1 = m.x1, e.x2 = m.x2, e.process = m.process, e.feedrate = m.x2;
    }
    buildncpaths();
    ASSERT_EQ(d.pathcount, 4);
    // An entity carries the negated number of its path: -3 belongs to the record d.paths[3].
    const int16_t paths[] = {-1, -1, -2, -3, -3, -4};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d.entities[i].path, paths[i - 1]) << i;
    // The links stay inside a path, with 0 marking its end; entities 4 and 5 are linked across
    // their gap because they are marks.
    EXPECT_EQ(d.entities[1].next, 2);
    EXPECT_EQ(d.entities[2].prev, 1);
    EXPECT_EQ(d.entities[2].next, 0);
    EXPECT_EQ(d.entities[5].prev, 4);
    EXPECT_EQ(d.paths[3].process, 2);
    EXPECT_FLOAT_EQ(d.paths[3].pathfeed, 60) << "the last entity's feed";
    // Not an NC program read as it stands: nothing is linked.
    d.pathcount = 0;
    // The six moves are still in the table, so a count of 0 comes from this setting and not from a
    // lack of entities.
    settings.existingentries = 1;
    buildncpaths();
    EXPECT_EQ(d.pathcount, 0);
}

// An NC program of a word-address machine read back as part entities: R arcs of both signs,
// and the same program with line feeds only.
class NcEntities : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's program.
    std::string file;
    void SetUp() override {
        core.entitycapacity = 100;
        core.pathcapacity = 20;
        initcapacities();
        redimtables();
        core.nestmode = 1;
        settings.currentcontrol = 1;
        settings.ncunitsper = 1;
        nc.bevelrotateword = "R";
        nc.processcount = 1;
        nc.processclass[1] = 2;
        nc.processname[1] = "PLASMA";
        nc.processlabel[1] = 'P';
        // Each code is stored whole and also split into its word and number. In the programs below
        // M7 switches process 1 on and M8 switches it off.
        nc.oncode[1] = "M7", nc.onword[1] = "M", nc.onnumber[1] = 7;
        nc.offcode[1] = "M8", nc.offword[1] = "M", nc.offnumber[1] = 8;
        interp(2);
        file = (std::filesystem::temp_directory_path() / ("ncentities" + std::to_string(::getpid()) + ".NC")).string();
    }
    // The result of the removal is ignored, since some tests never write the file.
    void TearDown() override { std::remove(file.c_str()); }
    void read(const std::string& text) {
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file
        // is flushed and closed at the end of this statement, before loadncentities opens it.
        std::ofstream(file, std::ios::binary) << text;
        core.filenamereg = file;
        loadncentities();
    }
};

TEST_F(NcEntities, RArcsOfBothSignsAndLineFeedLineEnds) {
    // Chords of 10 with |R| = 5 sqrt 2: the short arc (R > 0) and the long one (R < 0) of G2.
    const std::vector<std::string> program = {"G90", "G0X0Y0", "M7", "G1X10.Y0", "G2X20.Y0R7.0711", "G2X30.Y0R-7.0711",
                                              "M8", "G0X0Y0", "M30"};
    // The second pass reads into the same tables, so the count of 3 also shows that a read starts
    // afresh instead of adding to the earlier entities.
    for (const char* end : {"\r\n", "\n"}) {
        std::string text;
        for (const std::string& l : program) text += l + end;
        read(text);
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF only");
        EXPECT_EQ(core.statusflag, 0);
        const drawingrecord& d = core.DWG1;
        // One G1 and two G2 moves lie between M7 and M8; the rapid moves add no entity.
        ASSERT_EQ(d.NLS, 3);
        EXPECT_EQ(d.entities[1].kind, 1);
        EXPECT_FLOAT_EQ(d.entities[1].x2, 10);
        // Both chords are 10 long, so the centres lie 5 off the chord's middle. Clockwise from
        // left to right, the short arc has its centre below the chord and the long one above it.
        struct arcrow {
            float x1, x2, yc;
        } arcs[] = {{10, 20, -5}, {20, 30, 5}};
        for (int k = 0; k < 2; ++k) {
            const entityrecord& e = d.entities[2 + k];
            EXPECT_EQ(e.kind, -2) << k;
            EXPECT_NEAR(e.x1, arcs[k].x1, 1e-3) << k;
            EXPECT_NEAR(e.x2, arcs[k].x2, 1e-3) << k;
            EXPECT_NEAR(e.xc, arcs[k].x1 + 5, 1e-3) << k;
            EXPECT_NEAR(e.yc, arcs[k].yc, 1e-3) << k;
            EXPECT_NEAR(std::hypot(e.x1 - e.xc, e.y1 - e.yc), 5 * std::sqrt(2.0f), 1e-3) << "the radius is |R|";
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(d.entities[i].process, 1);
            EXPECT_EQ(d.entities[i].layer, "PLASMA");
        }
        EXPECT_EQ(nest.partfilereg, file);
    }
}

TEST_F(NcEntities, SplittingAtLineFeeds) {
    // A line feed at the end of the text opens no further line, while an empty line between two
    // line feeds is kept.
    struct row {
        std::string text;
        std::vector<std::string> lines;
    } rows[] = {
        {"A\nB\nC", {"A", "B", "C"}},
        {"A\nB\n", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"ONE", {"ONE"}},
    };
    for (const row& r : rows) {
        core.qntext = r.text;
        splitlfline();
        ASSERT_EQ(nctools.nlines, static_cast<int>(r.lines.size())) << r.text;
        // linestore counts from 1, the expected list from 0.
        for (std::size_t i = 0; i < r.lines.size(); ++i) EXPECT_EQ(nctools.linestore[i + 1], r.lines[i]) << r.text;
    }
}

// A long program is read to its end, whatever its line ends; the line where a full entity
// table stopped the read is kept.
TEST_F(NcEntities, LinesPast32000AreReadAndAFullTableStopsShort) {
    std::vector<std::string> program = {"G90", "G0X0Y0", "M7"};
    for (int k = 0; k < 32100; ++k) program.push_back("(FILLER)");
    program.insert(program.end(), {"G1X10.Y0", "M8", "M30"});
    for (const char* end : {"\r\n", "\n"}) {
        std::string text;
        for (const std::string& l : program) text += l + end;
        read(text);
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF only");
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(nctools.ncshortread, 0);
        ASSERT_EQ(core.DWG1.NLS, 1);
        EXPECT_FLOAT_EQ(core.DWG1.entities[1].x2, 10);
    }

    core.entitycapacity = 2;
    initcapacities();
    redimtables();
    read("G90\r\nG0X0Y0\r\nM7\r\nG1X10.Y0\r\nG1X20.Y0\r\nG1X30.Y0\r\nG1X40.Y0\r\nM8\r\nM30\r\n");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_GE(core.DWG1.NLS, 1);
    EXPECT_GE(nctools.ncshortread, 5) << "a move after the last one stored";
    EXPECT_LE(nctools.ncshortread, 7);
}

TEST_F(NcEntities, AMissingFileReadsNothingAndFails) {
    core.filenamereg = file + ".GONE";
    // Set beforehand, so that a count of 0 afterwards means nothing was added.
    core.DWG1.NLS = 0;
    loadncentities();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

}  // namespace
}  // namespace cnc
