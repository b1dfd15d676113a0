// DWG import through an outside converter: a fake converter script stands in for it.
#include "exchange/dwg.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/setup.h"
#include "tests/exchange/dxftesthelp.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Gives each test two folders below the fixture's own: `user` stands for the operator's parts
// folder, `temp` takes the place of the system's temporary folder through TMPDIR. An import that
// leaves something behind therefore shows up in listing(temp), and one that touches the operator's
// files in listing(user).
class DwgImportTest : public DxfTest {
protected:
    fs::path user, temp;
    std::string keptenv;
    // Tells a TMPDIR that was not set from one set to an empty text, since keptenv is empty in
    // both cases.
    bool hadenv = false;

    void SetUp() override {
        DxfTest::SetUp();
        user = folder / "parts";
        temp = folder / "tmp";
        fs::create_directories(user);
        fs::create_directories(temp);
        if (const char* t = std::getenv("TMPDIR")) {
            hadenv = true;
            // A copy, because the pointer from getenv may no longer be valid once setenv changes
            // the variable.
            keptenv = t;
        }
        ::setenv("TMPDIR", temp.c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so tests run later would otherwise inherit
        // a TMPDIR inside this test's folder.
        if (hadenv)
            ::setenv("TMPDIR", keptenv.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        DxfTest::TearDown();
    }

    // A converter that writes `dxf` to its second argument and exits with `code`; it notes its
    // arguments in CALLS.TXT.
    std::string converter(const std::string& dxf, int code = 0) {
        // The script copies from this file when it runs, so a further call with other text also
        // changes what earlier copies of the script deliver.
        const std::string content = write("content.dxf", dxf);
        const fs::path script = folder / "fakeconverter.sh";
        std::ofstream out(script);
        // The note of the arguments comes first and the exit code last: CALLS.TXT shows that the
        // converter was started at all, and a code other than 0 still leaves a finished DXF
        // behind.
        out << "#!/bin/sh\n"
            << "echo \"$1|$2\" >> '" << (folder / "CALLS.TXT").string() << "'\n"
            << "cp '" << content << "' \"$2\"\n"
            << "exit " << code << "\n";
        out.close();
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started.
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    // Goes into subfolders and names folders too, so even an empty private folder left in `temp`
    // is found. The set makes the result independent of the order in which the directory is
    // walked.
    static std::set<std::string> listing(const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().lexically_relative(dir).string());
        return names;
    }
    // A file that cannot be opened reads as an empty text.
    static std::string text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// One line from 0,0 to 25,0: a successful import gives exactly one entity, with x2 at 25.
const std::string oneline = entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "25"}, {21, "0"}}));

TEST_F(DwgImportTest, ConvertsThroughAPrivateFolderAndLeavesNothingBehind) {
    std::ofstream(user / "A.DWG") << "drawing";
    std::ofstream(user / "A.DXF") << "the user's own DXF";
    const auto userbefore = listing(user);
    // The time is compared besides the text, as a file rewritten with the same content would pass
    // the text check alone.
    const auto stamp = fs::last_write_time(user / "A.DXF");
    exch.dwgconverter = converter(oneline);
    exch.dwgpathreg = (user / "A.DWG").string();
    core.filenamereg = exch.dwgpathreg;
    importdrawing();
    ASSERT_EQ(core.statusflag, 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 1);
    EXPECT_FLOAT_EQ(entity(1).x2, 25);
    // The user's folder is as it was; the private folder is gone.
    EXPECT_EQ(listing(user), userbefore);
    EXPECT_EQ(text(user / "A.DXF"), "the user's own DXF");
    EXPECT_EQ(fs::last_write_time(user / "A.DXF"), stamp);
    EXPECT_TRUE(listing(temp).empty());
    // The converter worked on a copy inside the private folder.
    const std::string calls = text(folder / "CALLS.TXT");
    EXPECT_EQ(calls.find(user.string()), std::string::npos) << calls;
    // The check before this one would also pass on an empty CALLS.TXT; these prove that the
    // converter ran and was given paths below `temp`.
    EXPECT_NE(calls.find(temp.string()), std::string::npos) << calls;
    EXPECT_NE(calls.find("A.DWG|"), std::string::npos) << calls;
    EXPECT_NE(calls.find("A.DXF"), std::string::npos) << calls;
    EXPECT_EQ(core.filenamereg, (user / "A.DWG").string());
}

TEST_F(DwgImportTest, NoConverterSetUp) {
    std::ofstream(user / "A.DWG") << "drawing";
    exch.dwgconverter.clear();
    exch.dwgpathreg = (user / "A.DWG").string();
    importdrawing();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("No DWG converter is set up")) << log();
    EXPECT_TRUE(listing(temp).empty());
}

TEST_F(DwgImportTest, FailuresAreKeptAndCleanedUp) {
    struct failurecase {
        const char* name;
        std::string dxf;
        int exitcode;
        const char* message;
    };
    // The first case delivers a good DXF but exits with 3, so the exit code alone must fail the
    // import. The second exits with 0, but its text breaks off after group code 11, before the
    // value.
    const failurecase cases[] = {
        {"converter fails", oneline, 3, "Error.  Cannot access dxf to dwg converted"},
        {"unreadable result", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n", 0, "Cannot read "},
    };
    for (const failurecase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the log, so that a message from the case before cannot satisfy this one.
        headlessui().reset();
        std::ofstream(user / "A.DWG") << "drawing";
        exch.dwgconverter = converter(c.dxf, c.exitcode);
        exch.dwgpathreg = (user / "A.DWG").string();
        importdrawing();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(c.message)) << log();
        EXPECT_TRUE(listing(temp).empty());
        EXPECT_EQ(listing(user), std::set<std::string>{"A.DWG"});
    }
}

TEST_F(DwgImportTest, OnlyExistingDwgFilesAreConverted) {
    exch.dwgconverter = converter(oneline);
    std::ofstream(user / "A.TXT") << "x";
    // One file exists with the wrong extension, the other has the right extension but does not
    // exist.
    for (const fs::path& p : {user / "A.TXT", user / "MISSING.DWG"}) {
        exch.dwgpathreg = p.string();
        importdrawing();
        EXPECT_EQ(core.statusflag, 1);
    }
    EXPECT_FALSE(fs::exists(folder / "CALLS.TXT"));
    EXPECT_TRUE(headlessui().log().empty() || !logged("MSGBOX")) << log();
}

TEST_F(DwgImportTest, DirectConversionNeverReplacesAFile) {
    std::ofstream(user / "B.DWG") << "drawing";
    std::ofstream(user / "B.DXF") << "keep me";
    exch.dwgconverter = converter(oneline);
    std::string path = (user / "B.DWG").string();
    dwgtodxf(path);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(text(user / "B.DXF"), "keep me");
    EXPECT_FALSE(fs::exists(folder / "CALLS.TXT"));

    fs::remove(user / "B.DXF");
    // The status is still 1 from the refused call, so the 0 expected below also shows that a
    // successful conversion resets it. The path is passed by reference and comes back naming the
    // DXF.
    dwgtodxf(path);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(path, (user / "B.DXF").string());
    EXPECT_TRUE(fs::exists(user / "B.DXF"));
}

TEST_F(DwgImportTest, ConverterNamedInTheSetupAsWritten) {
    // The set-up is read upper-cased, but the converter's name is taken as the line writes it:
    // a bare name is looked up on the PATH, a name with a folder in the program folder.
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    fs::create_directories(folder / "tools");
    // copy_file carries the permissions over, so the copies can be executed as well.
    fs::copy_file(converter(oneline), bin / "dwgconv");
    fs::copy_file(converter(oneline), folder / "tools" / "Conv.sh");
    const std::string keptpath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + keptpath).c_str(), 1);
    core.homedir = folder.string() + "/";
    // The mixed case of Conv.sh would be lost if the name came from the upper-cased line. The
    // second case also has a lower-case keyword and blanks around the name, which must not become
    // part of the path.
    const std::pair<const char*, std::string> cases[] = {
        {"DWGCONVERTER,dwgconv\r\n", "dwgconv"},
        {"dwgconverter, tools/Conv.sh \r\n", (folder / "tools" / "Conv.sh").string()},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        // Binary mode keeps the \r\n endings as written. The PROGRAM line in front shows that
        // ordinary entries are still read beside the converter's.
        std::ofstream(folder / "SETUP.DAT", std::ios::binary) << "PROGRAM,TEST\r\n" << line;
        settings.setupfilename = "SETUP.DAT";
        exch.dwgconverter.clear();
        readsetuplines();
        parsesetup();
        EXPECT_EQ(exch.dwgconverter, expected);
        EXPECT_EQ(settings.programname, "TEST");
        initjobdefaults();
        std::ofstream(user / "A.DWG") << "drawing";
        exch.dwgpathreg = (user / "A.DWG").string();
        importdrawing();
        EXPECT_EQ(core.statusflag, 0) << log();
        EXPECT_EQ(core.DWG1.NLS, 1);
    }
    ::setenv("PATH", keptpath.c_str(), 1);
}

TEST_F(DwgImportTest, HungConverterIsStoppedAndReported) {
    const fs::path script = folder / "hung.sh";
    std::ofstream(script) << "#!/bin/sh\nsleep 60\n";
    fs::permissions(script, fs::perms::owner_all);
    exch.dwgconverter = script.string();
    exch.dwgtimelimit = 1;
    std::ofstream(user / "A.DWG") << "drawing";
    exch.dwgpathreg = (user / "A.DWG").string();
    const auto start = std::chrono::steady_clock::now();
    importdrawing();
    // The bound lies well above the limit of 1, to allow for a slow machine, and well below the
    // script's 60 second sleep, so waiting for the script to end by itself fails the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("did not finish in time")) << log();
    EXPECT_TRUE(listing(temp).empty());
    EXPECT_EQ(listing(user), std::set<std::string>{"A.DWG"});
}

}  // namespace
}  // namespace cnc
