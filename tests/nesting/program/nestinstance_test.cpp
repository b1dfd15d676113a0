// A folder of part files with its manifest, nested the way the console run and the benchmark do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "nesting/program/nestinstance.h"

namespace cnc {

namespace {

// Reads a folder of part files into an instance and, in one test, nests it. Each test writes its
// files into a temporary folder of its own, which is removed afterwards. readfolder fills the
// instance from the manifest or, without one, from the part files; load then passes it to the
// nesting tables that nestrun works on. copiesleft and usedlength report on the result, so they
// come after the run.
class NestInstance : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/cncinstanceXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // A rectangle of lines in a DXF file of the folder.
    void rectangle(const std::string& name, float w, float h) {
        const float x[] = {0, w, w, 0}, y[] = {0, 0, h, h};
        std::string t = "0\nSECTION\n2\nENTITIES\n";
        // DXF pairs a code line with a value line: 8 is the layer, 10 and 20 the start, 11 and 21
        // the end. The modulo closes the outline, the fourth line running from (0, h) back to (0,
        // 0).
        for (int i = 0; i < 4; ++i)
            t += "0\nLINE\n8\nCUT\n10\n" + strsingle(x[i]) + "\n20\n" + strsingle(y[i]) + "\n11\n" + strsingle(x[(i + 1) % 4]) +
                 "\n21\n" + strsingle(y[(i + 1) % 4]) + "\n";
        t += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(root + name, std::ios::binary) << t;
    }
};

TEST_F(NestInstance, ManifestGivesWidthQuantitiesAndRotations) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // readfolder opens it.
    std::ofstream(root + "manifest.json", std::ios::binary) << R"({
 "instance": "two",
 "plate_width": 250.5,
 "total_area": 30000.0,
 "items": [
  {
   "file": "a.dxf",
   "quantity": 3,
   "rotations": [
    0.0,
    180.0
   ],
   "area": 5000.0
  },
  {
   "file": "b.dxf",
   "quantity": 2,
   "rotations": [0.0, 90.0, 180.0, 270.0],
   "area": 7500.0
  }
 ]
})";
    nestinstance::instance in;
    ASSERT_TRUE(nestinstance::readfolder(root, in));
    EXPECT_DOUBLE_EQ(in.width, 250.5);
    EXPECT_DOUBLE_EQ(in.totalarea, 30000);
    ASSERT_EQ(in.items.size(), 2u);
    EXPECT_EQ(in.items[0].file, "a.dxf");
    EXPECT_EQ(in.items[0].quantity, 3);
    EXPECT_DOUBLE_EQ(in.items[0].area, 5000);
    // The code is not the number of angles: 0 alone gives 0, 0 with 180 gives 1, and the four
    // quarter turns give 3.
    EXPECT_EQ(nestinstance::rotationcode(in.items[0].rotations), 1);
    EXPECT_EQ(in.items[1].quantity, 2);
    EXPECT_EQ(nestinstance::rotationcode(in.items[1].rotations), 3);
    EXPECT_EQ(nestinstance::rotationcode({0.0}), 0);
}

TEST_F(NestInstance, AFolderWithoutManifestNestsEveryFileOnce) {
    rectangle("A.DXF", 100, 50);
    rectangle("B.DXF", 60, 40);
    // Must not be counted as a part, hence two items below.
    std::ofstream(root + "notes.txt") << "not a part";
    nestinstance::instance in;
    ASSERT_TRUE(nestinstance::readfolder(root, in));
    ASSERT_EQ(in.items.size(), 2u);
    EXPECT_EQ(nestinstance::load(in, 1, 0.5, 300, 400), 2);
    nestrun(0);
    EXPECT_EQ(core.nestarrays.nplaced, 2);
    EXPECT_EQ(nestinstance::copiesleft(), 0);
    EXPECT_GT(nestinstance::usedlength(), 59);
}

// A missing manifest alone is no failure; readfolder returns false here because there is no part
// file either.
TEST_F(NestInstance, AnEmptyFolderReadsNothing) {
    nestinstance::instance in;
    EXPECT_FALSE(nestinstance::readfolder(root, in));
}

}  // namespace

}  // namespace cnc
