// The translation file: its three lines written and read back, its name rule and the files
// that are short, wrong or too long.
#include <gtest/gtest.h>

#include <string>

#include "../config/configfixture.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"

namespace cnc {
namespace {

// Writes and reads the translation file through the shared state in nctools. The writer takes its
// target from core.fullpathreg and the reader its source from core.filenamereg, and both report
// failure in core.statusflag. The text holds the two machine numbers, the two quoted paths and the
// process map, in that order, so a file that ends early leaves the later values as they were.
class TransFile : public ConfigFolder {
protected:
    void settings35() {
        nctools.transinmachine = 3;
        nctools.transoutmachine = 5;
        nctools.transinpath = "/in/nc/";
        nctools.transoutpath = "/out/nc/";
        nctools.transincount = 3;
        nctools.transoutcount = 2;
        // The map is indexed from 1 by the input process and holds the output process: 1 goes to
        // 2, 2 goes to 1, and 3 has the value 0.
        nctools.transmap[1] = 2;
        nctools.transmap[2] = 1;
        nctools.transmap[3] = 0;
    }
    void readfile(const std::string& name) {
        core.filenamereg = root + name;
        readtransfile();
    }
};

TEST_F(TransFile, WrittenAndReadBackByteForByte) {
    settings35();
    // A name without a folder ends up in the fixture's folder, with .TRN added.
    core.fullpathreg = "FIRST";
    writetransfile();
    ASSERT_EQ(core.statusflag, 0);
    const std::string first = read("FIRST.TRN");
    EXPECT_EQ(first, "3,5\r\n\"/in/nc/\",\"/out/nc/\"\r\n 2, 1, 0\r\n");
    // Everything is reset, so the values checked below can only come from the file.
    nctools = nctoolsstate{};
    nc.processcount = 3;
    readfile("FIRST.TRN");
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nctools.transinmachine, 3);
    EXPECT_EQ(nctools.transoutmachine, 5);
    EXPECT_EQ(nctools.transinpath, "/in/nc/");
    EXPECT_EQ(nctools.transoutpath, "/out/nc/");
    EXPECT_EQ(nctools.transmapset, 1);
    // The file has no field for the count of input processes, so it is set again before the map is
    // written a second time.
    nctools.transincount = 3;
    core.fullpathreg = root + "SECOND.TXT";
    writetransfile();
    EXPECT_EQ(read("SECOND.TRN"), first);
    EXPECT_FALSE(exists("SECOND.TXT"));
}

TEST_F(TransFile, TheNameRuleChangesOnlyTheFileNamesExtension) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"PAIR", "PAIR.TRN"},
        {"PAIR.TXT", "PAIR.TRN"},
        {"PAIR.TRN", "PAIR.TRN"},
        {"PAIR.trn", "PAIR.TRN"},
        {"/jobs/V1.2/PAIR", "/jobs/V1.2/PAIR.TRN"},
        {"/jobs/V1.2/PAIR.OLD", "/jobs/V1.2/PAIR.TRN"},
    };
    // A lower-case .trn comes out as .TRN, and the dot in the folder V1.2 is not taken for the
    // start of an extension.
    for (const Case& c : cases) EXPECT_EQ(transfilename(c.given), c.expected) << c.given;
}

TEST_F(TransFile, ABareNameIsWrittenInTheProgramFolderAndNoOutputMachineWritesNothing) {
    settings35();
    // An empty name falls back to the default one.
    core.fullpathreg.clear();
    writetransfile();
    EXPECT_TRUE(exists("ZUDOZEZU.TRN"));
    // Removed so that the count of 0 below shows that the second call wrote nothing.
    std::filesystem::remove(root + "ZUDOZEZU.TRN");
    nctools.transoutmachine = 0;
    writetransfile();
    EXPECT_EQ(filecount(), 0);
}

TEST_F(TransFile, AFailedWriteIsReportedAndLeavesNothingBehind) {
    settings35();
    // Two ways to fail: the folder for the file does not exist, or a folder already bears the
    // file's name.
    for (const std::string& target : {root + "MISSING/PAIR.TRN", root + "FOLDER.TRN"}) {
        std::filesystem::create_directories(root + "FOLDER.TRN");
        core.statusflag = 0;
        headlessui().clearlog();
        core.fullpathreg = target;
        writetransfile();
        EXPECT_EQ(core.statusflag, 1) << target;
        EXPECT_TRUE(logged("Cannot write")) << target;
        // FOLDER.TRN still stands at this point, so the count covers files and not folders; it
        // shows that no partly written file remains.
        EXPECT_EQ(filecount(), 0) << target;
        EXPECT_TRUE(std::filesystem::is_directory(root + "FOLDER.TRN"));
    }
}

TEST_F(TransFile, ShortWrongAndLongFilesReadWithoutHarm) {
    struct Case {
        const char* name;
        const char* text;
        int16_t in, out;
        const char* inpath;
        int16_t map1, map3, map25, mapset;
    };
    // Start values before each read: machines 7 and 8, paths "/keep/", map 9 everywhere.
    const Case cases[] = {
        {"ONLYMACHINES", "3,5\r\n", 3, 5, "/keep/", 9, 9, 9, 0},
        {"TEXTNUMBERS", "A,B\r\n\"\",\"\"\r\nX,Y\r\n", 0, 0, "/keep/", 0, 9, 9, 1},
        {"ONEPATH", "1,2\r\n\"/only/\"\r\n", 1, 2, "/keep/", 9, 9, 9, 0},
        {"NOOUTPUTPATH", "1,2\r\n\"/only/\",\"\"\r\n", 1, 2, "/only/", 9, 9, 9, 0},
        {"ZEROS", "1,2\r\n\"/a/\",\"/b/\"\r\n 0, 0, 0\r\n", 1, 2, "/a/", 1, 3, 9, 1},
        {"EMPTY", "", 7, 8, "/keep/", 9, 9, 9, 0},
    };
    // ONLYMACHINES ends before the paths and the map, so those keep their start values. ONEPATH
    // has half of the paths line, and its one path is not taken. In ZEROS each of the three
    // processes has 0, which is read as every process mapping to itself, 1 to 1 and 3 to 3, while
    // entry 25 lies past the process count and stays 9.
    for (const Case& c : cases) {
        nctools.transinmachine = 7;
        nctools.transoutmachine = 8;
        nctools.transinpath = nctools.transoutpath = "/keep/";
        nctools.transmap.fill(9);
        nc.processcount = 3;
        write(std::string(c.name) + ".TRN", c.text);
        readfile(c.name);
        EXPECT_EQ(nctools.transinmachine, c.in) << c.name;
        EXPECT_EQ(nctools.transoutmachine, c.out) << c.name;
        EXPECT_EQ(nctools.transinpath, c.inpath) << c.name;
        EXPECT_EQ(nctools.transmap[1], c.map1) << c.name;
        EXPECT_EQ(nctools.transmap[3], c.map3) << c.name;
        EXPECT_EQ(nctools.transmap[25], c.map25) << c.name;
        EXPECT_EQ(nctools.transmapset, c.mapset) << c.name;
    }
}

TEST_F(TransFile, AMapOfAHundredValuesKeepsTheFirstTwentyFive) {
    std::string values;
    // The remainders make neighbouring values differ, so a shift by one would show: value 25 is 4
    // and value 26 would be 5.
    for (int i = 1; i <= 100; ++i) values += (i > 1 ? "," : "") + std::to_string(i % 7);
    write("LONG.TRN", "1,2\r\n\"/a/\",\"/b/\"\r\n" + values + "\r\n");
    nc.processcount = 25;
    readfile("LONG.TRN");
    EXPECT_EQ(nctools.transmap[1], 1);
    EXPECT_EQ(nctools.transmap[25], 25 % 7);
    // Entry 0 lies before the first process and must not be written.
    EXPECT_EQ(nctools.transmap[0], 0);
    EXPECT_EQ(nctools.transmapset, 1);
}

TEST_F(TransFile, AMissingFileSetsTheStatusAndChangesNothing) {
    settings35();
    readfile("NOWHERE.TRN");
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nctools.transinmachine, 3);
    EXPECT_EQ(nctools.transmap[1], 2);
    core.homedir = root;
    loaddefaulttransfile();
    EXPECT_EQ(core.statusflag, 1);
    // The name tried stays in the register: the default file in the program folder.
    EXPECT_EQ(core.filenamereg, root + "ZUDOZEZU.TRN");
}

}  // namespace
}  // namespace cnc
