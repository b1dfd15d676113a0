// The AUTO batch from the command line: list files good and bad, exit statuses, and the demo
// parts against their reviewed NC programs.
#include <filesystem>
#include <fstream>

#include "../config/configfixture.h"
#include "cad/cad.h"
#include "core/core.h"
#include "nctools/nctoolsregisters.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder with the demo settings and three demo parts. A batch is started as from
// the command line: run() puts the words into the global commandline and calls Main(), and the
// outcome is read from globals, the log and the folder.
class Batch : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "PLATEHOLES.CAM", "FLANGE.CAM", "LBRACKET.CAM"})
            fs::copy_file(source() + "/demo/" + name, root + name);
        // A fixed date keeps programs that are compared byte by byte from depending on the day of
        // the run. tm_year counts from 1900.
        std::tm date{};
        date.tm_year = 2024 - 1900;
        date.tm_mday = 15;
        fakeclock().date = date;
    }
    static std::string source() {
        const char* s = std::getenv("CNC_SOURCE");
        // Without the variable the demo files are looked up from the current directory, so the
        // tests must then start in the source folder.
        return s ? s : ".";
    }
    void run(const std::string& words) {
        commandline = words;
        Main();
    }
    // Names containing .tmp count too, so a half-written program left behind also fails the checks
    // for an empty result. The order of the names is unspecified.
    std::vector<std::string> ncfiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".NC" || entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(Batch, BadLinesAreNamedSkippedAndNothingIsWritten) {
    fs::create_directory(root + "FOLDER.CAM");
    write("EMPTY.CAM", "");
    // The length is given because the text contains zero bytes, which would otherwise end it
    // early. The literal is split after \x7f because the E would be read as another hex digit.
    write("BINARY.CAM", std::string("\x7f" "ELF\x01\x02\0\0\xff\xfe", 10));
    write("BROKEN.CAM", "VERSION 3.7 KORVANE SAVE FILE.  1 Feb 2006, 46023\r\n\"X\",1,2\r\nENTITIES\r\n 99999,1,2\r\n");
    // Mixes all three line endings, CR LF, LF and a lone CR, with one blank line. The blank line
    // is not counted, so batchlines is 5.
    write("LIST.LST", "MISSING.CAM\r\nFOLDER.CAM\n\nEMPTY.CAM\rBINARY.CAM\r\nBROKEN.CAM\r\n");
    run("AUTO " + root + "LIST.LST");
    EXPECT_EQ(programend, 1);
    EXPECT_EQ(exitstatus, 1);
    EXPECT_EQ(batchlines, 5);
    EXPECT_EQ(batchcount, 0);
    EXPECT_TRUE(ncfiles().empty());
    EXPECT_FALSE(fs::exists(root + "CHAIN"));
    EXPECT_TRUE(headlessui().logged("MISSING.CAM: file not found - skipped"));
    EXPECT_TRUE(headlessui().logged("FOLDER.CAM: is a folder, not a CAM file - skipped"));
    EXPECT_TRUE(headlessui().logged("EMPTY.CAM: file is empty - skipped"));
    EXPECT_TRUE(headlessui().logged("BINARY.CAM: "));
    EXPECT_TRUE(headlessui().logged("BROKEN.CAM: "));
    EXPECT_TRUE(headlessui().logged("No NC files produced: none of the CAM files gave an NC program"));
}

TEST_F(Batch, MissingOrEmptyListFilesFailWithTheirCause) {
    const struct {
        const char* name;  // list file in the folder; empty: one character after AUTO
        const char* list;  // its text; none: no such file
        const char* cause;
    } cases[] = {
        {"", nullptr, "No NC files produced: no list file was named after AUTO"},
        {"NOWHERE.LST", nullptr, "No NC files produced: list file not found: "},
        {"EMPTY.LST", "", "No NC files produced: the list file names no CAM file"},
        {"BLANK.LST", " \r\n\r\n", "No NC files produced: the list file names no CAM file"},
    };
    for (const auto& c : cases) {
        // SetUp runs once for all four cases, so the program state and the log are cleared here
        // and homedir is set again after the reset.
        resetprogramstate();
        headlessui().clearlog();
        homedir = root;
        if (c.list) write(c.name, c.list);
        run(std::string(c.name).empty() ? std::string("AUTO x") : "AUTO " + root + c.name);
        EXPECT_EQ(programend, 1) << c.name;
        EXPECT_EQ(exitstatus, 1) << c.name;
        EXPECT_TRUE(headlessui().logged(c.cause)) << c.name;
    }
}

TEST_F(Batch, DemoPartsGiveTheirReviewedPrograms) {
    fs::copy_file(source() + "/demo/DEMO.LST", root + "DEMO.LST");
    run("AUTO " + root + "DEMO.LST");
    EXPECT_EQ(programend, 1);
    // GTEST_SKIP leaves the test at once, so the checks below run only when at least one program
    // was produced.
    if (batchcount == 0) {
        // Without the path pipeline and the NC generator nothing may pass for a program.
        EXPECT_EQ(exitstatus, 1);
        EXPECT_TRUE(ncfiles().empty());
        EXPECT_FALSE(fs::exists(root + "CHAIN"));
        EXPECT_TRUE(headlessui().logged("No NC files produced"));
        GTEST_SKIP() << "no NC program was produced (path pipeline or NC generator not built)";
    }
    EXPECT_EQ(exitstatus, 0);
    EXPECT_EQ(batchcount, 3);
    EXPECT_TRUE(headlessui().logged("MSGBOX 0:  1 NC files produced"));
    EXPECT_TRUE(headlessui().logged("MSGBOX 0:  3 NC files produced"));
    EXPECT_TRUE(headlessui().logged(" 3 of 3 NC files produced"));
    EXPECT_TRUE(fs::exists(root + "CHAIN"));
    for (const char* part : {"PLATEHOLES", "FLANGE", "LBRACKET"}) {
        const std::string name = std::string(part) + ".NC";
        const std::string expected = source() + "/tests/cad/data/expected/" + name;
        ASSERT_TRUE(fs::exists(root + name)) << name;
        // Opened as binary so that line endings are compared as well.
        std::ifstream want(expected, std::ios::binary);
        ASSERT_TRUE(want.good()) << "no reviewed program " << expected << "; review " << root + name;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string wanttext((std::istreambuf_iterator<char>(want)), std::istreambuf_iterator<char>());
        EXPECT_EQ(read(name), wanttext) << name;
    }
}

}  // namespace
}  // namespace cnc
