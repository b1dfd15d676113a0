// An NC program read as part entities: the plot pen starts at the origin by a move that draws
// nothing, and the paths linked from the moves give the part its measures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "nc/openpathends.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nesting/parts/partstore.h"

namespace cnc {
namespace {

struct seenmove {
    int16_t kind;
    vector2 from, by;
    int16_t entities;
};
std::vector<seenmove>* ncpathmeasuresseen = nullptr;

class NcMeasures : public ::testing::Test {
protected:
    std::vector<seenmove> moves;
    std::string file;
    void SetUp() override {
        core.entitycapacity = 100;
        core.pathcapacity = 20;
        initcapacities();
        redimtables();
        core.nestmode = 1;
        settings.currentcontrol = 1;
        settings.ncunitsper = 1;
        settings.inputfiletype = 0;
        settings.existingentries = 0;
        settings.joindistance = 0.5f;
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processname[1] = "PLASMA";
        nc.processlabel[1] = 'P';
        nc.oncode[1] = "M7", nc.onword[1] = "M", nc.onnumber[1] = 7;
        nc.offcode[1] = "M8", nc.offword[1] = "M", nc.offnumber[1] = 8;
        nc.processclass[2] = 1;
        nc.processname[2] = "MARK";
        interp(2);
        file = (std::filesystem::temp_directory_path() / ("ncmeasures" + std::to_string(::getpid()) + ".NC")).string();
        ncpathmeasuresseen = &moves;
    }
    void TearDown() override {
        nctools.plotncmovetap = nullptr;
        ncpathmeasuresseen = nullptr;
        std::remove(file.c_str());
    }
    void line(float x1, float y1, float x2, float y2, int16_t process) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.process = process;
    }
};

TEST_F(NcMeasures, ThePenStartsAtTheOriginWithoutDrawing) {
    nctools.plotncmovetap = [] { ncpathmeasuresseen->push_back({core.LT, core.penpos, core.preg, core.DWG1.NLS}); };
    core.penpos = {500, 500};
    std::ofstream(file, std::ios::binary) << "G90\r\nG0X20Y10\r\nM7\r\nG1X30.Y10\r\nM8\r\nM30\r\n";
    core.filenamereg = file;
    loadncentities();
    ASSERT_FALSE(moves.empty());
    const seenmove& first = moves.front();
    EXPECT_EQ(first.kind, 5) << "a positioning move";
    EXPECT_EQ(first.from.x, 0);
    EXPECT_EQ(first.from.y, 0);
    EXPECT_EQ(first.by.x, 0);
    EXPECT_EQ(first.by.y, 0);
    EXPECT_EQ(first.entities, 0) << "before the first block";
    EXPECT_EQ(core.DWG1.NLS, 1);
}

// A plate of 10 x 20 with a hole of 4 x 4 (both cut), a mark and a straight open cut of two moves.
TEST_F(NcMeasures, PathsGiveThePartItsMeasures) {
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    line(0, 0, 20, 0, 1), line(20, 0, 20, 10, 1), line(20, 10, 0, 10, 1), line(0, 10, 0, 0, 1);
    line(5, 3, 5, 7, 1), line(5, 7, 9, 7, 1), line(9, 7, 9, 3, 1), line(9, 3, 5, 3, 1);
    line(2, 2, 9, 2, 2);
    line(30, 0, 35, 0, 1), line(35, 0, 40, 0, 1);
    core.piercecount = 9;
    buildncpaths();
    ASSERT_EQ(d.pathcount, 4);
    EXPECT_NEAR(core.partarea, 200 - 16, 1e-3) << "the hole's area is taken off";
    EXPECT_NEAR(core.cutlength, 60 + 16 + 10, 1e-3);
    EXPECT_NEAR(core.marklength, 7, 1e-3);
    EXPECT_EQ(core.piercecount, 0) << "the count of cut paths is cleared";
}

// Run-in and run-out moves of a contour become its entry and exit; a path that does not close
// without its end moves keeps no marks.
TEST_F(NcMeasures, OpenPathEndsAreMarkedOnlyWhenTheContourCloses) {
    struct row {
        const char* what;
        std::vector<std::array<float, 4>> lines;
        int16_t inputtype;
        std::vector<float> roles;
    } rows[] = {
        {"run in, square, run out",
         {{-5, 0, 0, 0}, {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {0, 0, 0, -5}},
         0,
         {1, 0, 0, 0, 0, 2}},
        {"run in, square, no run out", {{-5, 0, 0, 0}, {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}, 0, {1, 0, 0, 0, 0}},
        {"a closed square", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}}, 0, {0, 0, 0, 0}},
        {"an open zigzag", {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 20, 10}, {20, 10, 20, 20}}, 0, {0, 0, 0, 0}},
        {"one move", {{0, 0, 10, 0}}, 0, {0}},
        {"parts that are not NC programs", {{-5, 0, 0, 0}, {0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {0, 0, 0, -5}},
         1, {0, 0, 0, 0, 0, 0}},
    };
    for (const row& r : rows) {
        settings.inputfiletype = 0;
        drawingrecord& d = core.DWG1;
        d.NLS = 0;
        for (const auto& l : r.lines) line(l[0], l[1], l[2], l[3], 1);
        buildncpaths();
        if (r.inputtype != 0) {
            // The paths come from elsewhere; only the marking step is asked.
            settings.inputfiletype = r.inputtype;
            for (int i = 1; i <= d.NLS; ++i) d.entities[i].role = 0;
            markopenpathends();
        }
        ASSERT_EQ(d.pathcount, 1) << r.what;
        for (int i = 1; i <= d.NLS; ++i) EXPECT_EQ(d.entities[i].role, r.roles[static_cast<std::size_t>(i - 1)]) << r.what << " entity " << i;
    }
    settings.inputfiletype = 0;
}

// A run-in followed by a whole circle: the circle closes on itself, so the run-in is the entry.
TEST_F(NcMeasures, ARunInToAWholeCircleIsItsEntry) {
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    line(-5, 0, 0, 0, 1);
    entityrecord& c = d.entities[++d.NLS];
    c = entityrecord{};
    c.kind = 2, c.x1 = 0, c.y1 = 0, c.x2 = 0, c.y2 = 0, c.xc = 5, c.yc = 0, c.process = 1;
    buildncpaths();
    ASSERT_EQ(d.pathcount, 1);
    EXPECT_EQ(d.entities[1].role, 1);
    EXPECT_EQ(d.entities[2].role, 0);
}

}  // namespace
}  // namespace cnc
