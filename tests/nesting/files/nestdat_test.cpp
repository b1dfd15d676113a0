// NEST.DAT and the nest numbers: counting on across runs and plates, the keyword lines and
// their field counts, and the nest name.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "nesting/files/cutlist.h"
#include "nesting/shell/neststartup.h"
#include "platform/headless/headless.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/files/filesstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Checks how NEST.DAT is read and written and how nest names are formed from the nest number. Each
// test gets a temporary folder as the home directory, puts a NEST.DAT there where it needs one,
// sets the shared program state, calls the functions under test and looks at the state or the file
// text. The state is global and the fixture resets just the folder, so a test sets the values it
// depends on itself.
class NestDat : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cncnestdatXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.homedir = root;
    }
    void TearDown() override { fs::remove_all(root); }
    // Binary mode keeps the \r\n of the texts as written, which the comparisons by character count
    // rely on.
    void file(const std::string& text) { std::ofstream(root + "NEST.DAT", std::ios::binary) << text; }
    // If there is no file the result is an empty string, so a test that expects text then fails at
    // its comparison.
    std::string file() const {
        std::ifstream in(root + "NEST.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The first call takes 100 from the file and the second counts on to 101 without the file having
// been written in between.
TEST_F(NestDat, NumbersCountOnFromTheFileAndPastTheNestsPlates) {
    file("\"NEST NUMBER\",100\r\n");
    nextnestnumber();
    EXPECT_EQ(nest.nestnames.nestjobname, "N100");
    nextnestnumber();
    EXPECT_EQ(nest.nestnames.nestjobname, "N101");
    // Put back to 100 so that the sum is plain: 100 plus 3 plates gives 103 as the next free
    // number.
    filesroom.lastnestnumber = 100;
    nest.nplates = 3;
    writenestdat();
    EXPECT_EQ(core.statusflag, 0);
    // The 20 characters are the whole number line with its line break plus one quote, which shows
    // that another keyword line follows.
    EXPECT_EQ(file().substr(0, 20), "\"NEST NUMBER\",103\r\n\"");
}

// 32767 is the largest 16-bit signed value. The next name must be N32768, and three plates on from
// there give 32771, which a 16-bit field would turn negative.
TEST_F(NestDat, NumbersPast16BitsStayPositiveAndDistinct) {
    file("\"NEST NUMBER\",32767\r\n");
    nextnestnumber();
    EXPECT_EQ(nest.nestnames.nestjobname, "N32767");
    nextnestnumber();
    EXPECT_EQ(nest.nestnames.nestjobname, "N32768");
    nest.nplates = 3;
    writenestdat();
    EXPECT_EQ(file().substr(0, 21), "\"NEST NUMBER\",32771\r\n");
    filesroom.lastnestnumber = 0;
    readnestdat();
    EXPECT_EQ(nest.nestnumber, 32771);
}

// The keyword counts as a field: five fields are keyword, length, width, torches and nesting
// width. With three, the torch count stays and the nesting width becomes the plate width. A torch
// count below 1 ends as 1, whether it came from the file or was there before. With a length of
// 2500 already set the whole line is passed over, so the width stays 0.
TEST_F(NestDat, PlateSizeLinesByFieldCount) {
    struct row {
        const char* name;
        const char* line;
        float presetx;         // plate length already set
        int16_t torches;       // torch count before
        float x, y;            // plate size after
        int16_t torchesafter;
        float nestingwidth;
    } rows[] = {
        {"five fields", "\"PLATE SIZE\",3000,1500,2,700", 0, 1, 3000, 1500, 2, 700},
        {"three fields keep the torches", "\"PLATE SIZE\",3000,1500", 0, 3, 3000, 1500, 3, 1500},
        {"no torches read as one", "\"PLATE SIZE\",3000,1500", 0, 0, 3000, 1500, 1, 1500},
        {"a torch count of 0 in the file", "\"PLATE SIZE\",3000,1500,0,700", 0, 2, 3000, 1500, 1, 700},
        {"a negative torch count", "\"PLATE SIZE\",3000,1500,-2,700", 0, 2, 3000, 1500, 1, 700},
        {"a plate already set", "\"PLATE SIZE\",3000,1500,2,700", 2500, 1, 2500, 0, 1, 0},
        {"a shortened keyword", "\"PLATE\",2000,1000", 0, 1, 2000, 1000, 1, 1000},
    };
    // The width and nesting width start at 0 in each row, so a value from the row before cannot
    // pass for one that was read.
    for (const row& r : rows) {
        nest.curnest.platelength = r.presetx;
        nest.curnest.platewidth = 0;
        nest.nestingwidth = 0;
        nest.curnest.ntorches = r.torches;
        file(std::string(r.line) + "\r\n");
        readnestdat();
        EXPECT_FLOAT_EQ(nest.curnest.platelength, r.x) << r.name;
        EXPECT_FLOAT_EQ(nest.curnest.platewidth, r.y) << r.name;
        EXPECT_EQ(nest.curnest.ntorches, r.torchesafter) << r.name;
        EXPECT_FLOAT_EQ(nest.nestingwidth, r.nestingwidth) << r.name;
    }
}

TEST_F(NestDat, TheJobDefaultsSurviveAWriteAndARead) {
    nest.curnest.platelength = 3000, nest.curnest.platewidth = 1500, nest.curnest.ntorches = 2, nest.nestingwidth = 700;
    core.DWG1.material = "MILD STEEL";
    core.DWG1.thickness = 12.5f;
    nest.prerotate = 1;
    filesroom.resequencemethod = 6;
    nest.axeparameters = {25, 400, 300, 1200, .5f, 1};
    nest.axeparameters.overcut = 2.5f;
    writenestdat();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_NE(file().find("\"MATERIAL\",\"MILD STEEL\",12.5\r\n"), std::string::npos) << file();
    const axesettings kept = nest.axeparameters;
    // Everything written is wiped before the read, or the old values would satisfy the checks. The
    // plate length matters twice, since a length that is already set makes the reader pass over
    // the plate size line.
    nest.curnest.platelength = nest.curnest.platewidth = 0;
    nest.curnest.ntorches = 1;
    core.DWG1.material.clear();
    core.DWG1.thickness = 0;
    nest.prerotate = 0;
    filesroom.resequencemethod = 0;
    nest.axeparameters = {};
    readnestdat();
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 3000);
    EXPECT_EQ(nest.curnest.ntorches, 2);
    EXPECT_FLOAT_EQ(nest.nestingwidth, 700);
    EXPECT_EQ(core.DWG1.material, "MILD STEEL");
    EXPECT_FLOAT_EQ(core.DWG1.thickness, 12.5f);
    EXPECT_EQ(nest.prerotate, 1);
    EXPECT_EQ(filesroom.resequencemethod, 6);
    EXPECT_TRUE(nest.axeparameters == kept);
}

// The line ends after the 900, so movestart and applyaxe keep 7 and 1. The bare GAS line and the
// unknown keyword after it must not disturb what the first line gave.
TEST_F(NestDat, AShortGasAxeLineLeavesTheLaterValues) {
    nest.axeparameters.movestart = 7;
    nest.axeparameters.applyaxe = 1;
    file("\"GAS AXE\",2,100,200,900\r\n\"GAS\"\r\n\"UNKNOWN\",5\r\n");
    readnestdat();
    EXPECT_FLOAT_EQ(nest.axeparameters.overcut, 2);
    EXPECT_FLOAT_EQ(nest.axeparameters.maxaxe, 900);
    EXPECT_FLOAT_EQ(nest.axeparameters.movestart, 7);
    EXPECT_EQ(nest.axeparameters.applyaxe, 1);
}

// Values left from earlier work are not kept when the file is absent: 3 torches become 1 and
// number 9 becomes 0, and the next name is then N0.
TEST_F(NestDat, WithoutAFileOneTorchAndNumberZero) {
    nest.curnest.ntorches = 3;
    nest.nestnumber = 9;
    readnestdat();
    EXPECT_EQ(nest.curnest.ntorches, 1);
    EXPECT_EQ(nest.nestnumber, 0);
    nextnestnumber();
    EXPECT_EQ(nest.nestnames.nestjobname, "N0");
}

TEST_F(NestDat, AFailedWriteIsReported) {
    file("\"NEST NUMBER\",5\r\n");
    // The folder does not exist, so the file cannot be created there. TearDown still finds its
    // folder, because it removes root and not the home directory.
    core.homedir = root + "missing/";
    filesroom.lastnestnumber = 5;
    writenestdat();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().logged("NEST.DAT could not be written"));
}

// An empty prefix falls back to the letter N, and with switch 7 on the name is the number alone.
TEST_F(NestDat, TheNameTakesThePrefixUnlessSwitchSevenIsSet) {
    nest.nestnumber = 1234;
    filesroom.nestprefix = "JOB";
    nestname();
    EXPECT_EQ(nest.nestnames.nestjobname, "JOB1234");
    filesroom.nestprefix.clear();
    nestname();
    EXPECT_EQ(nest.nestnames.nestjobname, "N1234");
    nc.controlsettings.switchvalues[7] = 1;
    nestname();
    EXPECT_EQ(nest.nestnames.nestjobname, "1234");
}

// The one exception is multinotes, which keeps its text: the expected record is a default one with
// that field filled in. The kerf lies outside the record, in the drawing, and is cleared as well.
TEST_F(NestDat, ClearingTheJobDataEmptiesEveryField) {
    nest.nestnames = {"JOB", "N7", "STEEL", "S355", "ME", "THEM", "NOTES", 10, 7.8f, 2000, "multi"};
    core.DWG1.kerf = 1.2f;
    clearnestdata();
    nestjobvalues cleared;
    cleared.multinotes = "multi";
    EXPECT_TRUE(nest.nestnames == cleared);
    EXPECT_FLOAT_EQ(core.DWG1.kerf, 0);
}

}  // namespace
}  // namespace cnc
