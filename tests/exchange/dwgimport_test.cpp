// DWG import through an outside converter: a fake converter script stands in for it.
#include "exchange/dwg.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/exchange/dxftesthelp.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class DwgImportTest : public DxfTest {
protected:
    fs::path user, temp;
    std::string keptenv;
    bool hadenv = false;

    void SetUp() override {
        DxfTest::SetUp();
        user = folder / "parts";
        temp = folder / "tmp";
        fs::create_directories(user);
        fs::create_directories(temp);
        if (const char* t = std::getenv("TMPDIR")) {
            hadenv = true;
            keptenv = t;
        }
        ::setenv("TMPDIR", temp.c_str(), 1);
    }
    void TearDown() override {
        if (hadenv)
            ::setenv("TMPDIR", keptenv.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        DxfTest::TearDown();
    }

    // A converter that writes `dxf` to its second argument and exits with `code`; it notes its
    // arguments in CALLS.TXT.
    std::string converter(const std::string& dxf, int code = 0) {
        const std::string content = write("content.dxf", dxf);
        const fs::path script = folder / "fakeconverter.sh";
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "echo \"$1|$2\" >> '" << (folder / "CALLS.TXT").string() << "'\n"
            << "cp '" << content << "' \"$2\"\n"
            << "exit " << code << "\n";
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    static std::set<std::string> listing(const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().lexically_relative(dir).string());
        return names;
    }
    static std::string text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

const std::string oneline = entities(pairs({{0, "LINE"}, {8, "CUT"}, {10, "0"}, {20, "0"}, {11, "25"}, {21, "0"}}));

TEST_F(DwgImportTest, ConvertsThroughAPrivateFolderAndLeavesNothingBehind) {
    std::ofstream(user / "A.DWG") << "drawing";
    std::ofstream(user / "A.DXF") << "the user's own DXF";
    const auto userbefore = listing(user);
    const auto stamp = fs::last_write_time(user / "A.DXF");
    dwgconverter = converter(oneline);
    dwgpathreg = (user / "A.DWG").string();
    filenamereg = dwgpathreg;
    importdrawing();
    ASSERT_EQ(statusflag, 0) << log();
    ASSERT_EQ(DWG1.NLS, 1);
    EXPECT_FLOAT_EQ(entity(1).x2, 25);
    // The user's folder is as it was; the private folder is gone.
    EXPECT_EQ(listing(user), userbefore);
    EXPECT_EQ(text(user / "A.DXF"), "the user's own DXF");
    EXPECT_EQ(fs::last_write_time(user / "A.DXF"), stamp);
    EXPECT_TRUE(listing(temp).empty());
    // The converter worked on a copy inside the private folder.
    const std::string calls = text(folder / "CALLS.TXT");
    EXPECT_EQ(calls.find(user.string()), std::string::npos) << calls;
    EXPECT_NE(calls.find(temp.string()), std::string::npos) << calls;
    EXPECT_NE(calls.find("A.DWG|"), std::string::npos) << calls;
    EXPECT_NE(calls.find("A.DXF"), std::string::npos) << calls;
    EXPECT_EQ(filenamereg, (user / "A.DWG").string());
}

TEST_F(DwgImportTest, NoConverterSetUp) {
    std::ofstream(user / "A.DWG") << "drawing";
    dwgconverter.clear();
    dwgpathreg = (user / "A.DWG").string();
    importdrawing();
    EXPECT_EQ(statusflag, 1);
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
    const failurecase cases[] = {
        {"converter fails", oneline, 3, "Error.  Cannot access dxf to dwg converted"},
        {"unreadable result", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n", 0, "Cannot read "},
    };
    for (const failurecase& c : cases) {
        SCOPED_TRACE(c.name);
        headlessui().reset();
        std::ofstream(user / "A.DWG") << "drawing";
        dwgconverter = converter(c.dxf, c.exitcode);
        dwgpathreg = (user / "A.DWG").string();
        importdrawing();
        EXPECT_EQ(statusflag, 1);
        EXPECT_TRUE(logged(c.message)) << log();
        EXPECT_TRUE(listing(temp).empty());
        EXPECT_EQ(listing(user), std::set<std::string>{"A.DWG"});
    }
}

TEST_F(DwgImportTest, OnlyExistingDwgFilesAreConverted) {
    dwgconverter = converter(oneline);
    std::ofstream(user / "A.TXT") << "x";
    for (const fs::path& p : {user / "A.TXT", user / "MISSING.DWG"}) {
        dwgpathreg = p.string();
        importdrawing();
        EXPECT_EQ(statusflag, 1);
    }
    EXPECT_FALSE(fs::exists(folder / "CALLS.TXT"));
    EXPECT_TRUE(headlessui().log().empty() || !logged("MSGBOX")) << log();
}

TEST_F(DwgImportTest, DirectConversionNeverReplacesAFile) {
    std::ofstream(user / "B.DWG") << "drawing";
    std::ofstream(user / "B.DXF") << "keep me";
    dwgconverter = converter(oneline);
    std::string path = (user / "B.DWG").string();
    dwgtodxf(path);
    EXPECT_EQ(statusflag, 1);
    EXPECT_EQ(text(user / "B.DXF"), "keep me");
    EXPECT_FALSE(fs::exists(folder / "CALLS.TXT"));

    fs::remove(user / "B.DXF");
    dwgtodxf(path);
    EXPECT_EQ(statusflag, 0);
    EXPECT_EQ(path, (user / "B.DXF").string());
    EXPECT_TRUE(fs::exists(user / "B.DXF"));
}

}  // namespace
}  // namespace cnc
