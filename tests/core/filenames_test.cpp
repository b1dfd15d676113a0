#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/filenames.h"

namespace cnc {
namespace {

class FileNames : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/cncfnXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        mkdir((dir + "/Parts").c_str(), 0755);
        std::ofstream(dir + "/Parts/Flange.cam") << "x";
        std::ofstream(dir + "/setup.dat") << "y";
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
    std::string dir;
};

TEST_F(FileNames, WindowsNamesFindFilesWhateverTheirCase) {
    EXPECT_EQ(resolvefilename("C:" + dir + "\\PARTS\\FLANGE.CAM"), dir + "/Parts/Flange.cam");
    EXPECT_EQ(resolvefilename(dir + "/SETUP.DAT"), dir + "/setup.dat");
    EXPECT_TRUE(fileexists(dir + "\\parts\\flange.CAM"));
    EXPECT_TRUE(folderexists(dir + "\\PARTS\\"));
    EXPECT_FALSE(fileexists(dir + "/PARTS"));
    // A missing name keeps what it has, resolved as far as it exists, so it can be created.
    EXPECT_EQ(resolvefilename(dir + "\\PARTS\\NEW.CAM"), dir + "/Parts/NEW.CAM");
    EXPECT_EQ(resolvefilename("c:\\"), "/");
}

TEST_F(FileNames, ReadsLinesWithAnyEnding) {
    std::istringstream in("a\r\nb\nc\rd");
    std::string line;
    std::string got;
    while (readtextline(in, line)) got += "[" + line + "]";
    EXPECT_EQ(got, "[a][b][c][d]");
    std::istringstream empty("\n\n");
    int n = 0;
    while (readtextline(empty, line)) {
        EXPECT_TRUE(line.empty());
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST_F(FileNames, AtomicWriteReplacesOnlyOnCommit) {
    std::string target = dir + "/Parts/Flange.cam";
    {
        AtomicFile f(dir + "\\PARTS\\FLANGE.CAM");
        ASSERT_TRUE(f.isopen());
        f.write("new contents");
        // Abandoned: the old file survives and no temporary is left behind.
    }
    std::string content;
    ASSERT_TRUE(readwholefile(target, content));
    EXPECT_EQ(content, "x");
    ASSERT_TRUE(writefileatomic(target, "replaced"));
    ASSERT_TRUE(readwholefile(target, content));
    EXPECT_EQ(content, "replaced");
    std::string listing;
    std::system(("ls -A " + dir + "/Parts > " + dir + "/ls.txt").c_str());
    readwholefile(dir + "/ls.txt", listing);
    EXPECT_EQ(listing, "Flange.cam\n");
    // A folder that does not exist cannot be written and says so.
    EXPECT_FALSE(writefileatomic(dir + "/nowhere/x.dat", "z"));
}

}  // namespace
}  // namespace cnc
