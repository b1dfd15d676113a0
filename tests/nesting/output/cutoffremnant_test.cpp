// The remnant of an outline plate after its cutoff went into the program: the trim line's
// segments added to the plate's CAM file (or a copy under the name the user gives) ahead of the
// PATHS line, with the outline's load offsets; nothing changes on a refusal or a cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../../nc/ncfixture.h"
#include "config/settings.h"
#include "core/core.h"
#include "nesting/nesting.h"
#include "nesting/plates/trimline.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {
namespace {

const char* const plate =
    "CAM FILE\r\n"
    "1,0,0,1000,0,0,0,\"\",0,0,0,0,0\r\n"
    "PATHS 0\r\n";

struct segment {
    double x1, y1, x2, y2;
};

// The entity lines ahead of the PATHS line that the plate file did not hold.
std::vector<segment> added(const std::string& text) {
    std::vector<segment> out;
    std::istringstream in(text);
    std::string line;
    int entities = 0;
    while (std::getline(in, line)) {
        if (line.find("PATHS") != std::string::npos) break;
        if (line.rfind("1,", 0) != 0) continue;
        if (++entities == 1) continue;  // the plate's own edge
        std::vector<double> v;
        std::istringstream f(line);
        std::string field;
        while (std::getline(f, field, ',')) v.push_back(std::strtod(field.c_str(), nullptr));
        if (v.size() >= 5) out.push_back({v[1], v[2], v[3], v[4]});
    }
    return out;
}

class CutoffRemnant : public NcFolder {
protected:
    void SetUp() override {
        NcFolder::SetUp();
        core.entitycapacity = 200;
        core.pathcapacity = core.blockcapacity = core.bevelcapacity = 50;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = 50;
        core.capacitiesset = 1;
        cleardrawing();
        machine(2, "OPERATIONS\nPLASMA,2,1,12,80,2,M07,M08,,,\n");
        nest.nestinglength = 1000;
        nest.nestingwidth = 500;
        nest.irregular = 1;
        nest.platesource = 1;
        nest.platelastentity = 4;
        nest.outlineoffset = {5, 7};
        nest.outlineturned = 0;
        settings.platedbmode = 0;
        // A contoured line of two bands: up 200, across 100, up to the top.
        nest.trimsettings = {1, 10, 150};
        nest.curnest.ntrim = 3;
        const float xs[] = {800, 900, 900}, ys[] = {0, 200, 500};
        for (int k = 0; k < 3; ++k) nest.curnest.trimx[k + 1] = xs[k], nest.curnest.trimy[k + 1] = ys[k];
        write("PLATE.CAM", plate);
        nest.curnest.platename = root + "PLATE.CAM";
    }
    void TearDown() override {
        nest.irregular = 0;
        nest.platesource = 0;
        nest.curnest.ntrim = 0;
        NcFolder::TearDown();
    }
    void cutoff(std::initializer_list<Answer> answers) {
        open();
        headlessui().queue(answers);
        trimplate();
        close();
    }
};

TEST_F(CutoffRemnant, TheTrimSegmentsGoIntoThePlateFileOrItsCopy) {
    // The segments in file co-ordinates: the trim points plus the outline's load offsets.
    const std::vector<segment> want = {{805, 7, 805, 207}, {805, 207, 905, 207}, {905, 207, 905, 507}};
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        const char* file;      // the file that holds the segments afterwards ("" none)
        int times;             // how often it holds them
        bool platekept;        // the plate file is as it was
        const char* platename; // the plate's file name afterwards
    } cases[] = {
        {"own name, overwrite Yes", {Answer::yes(), Answer::withtext("PLATE"), Answer::yes()}, "PLATE.CAM", 1, false, "PLATE.CAM"},
        {"a new name: a copy takes them", {Answer::yes(), Answer::withtext("REM1")}, "REM1.CAM", 1, true, "REM1.CAM"},
        {"a folder in the answer stays beside the plate", {Answer::yes(), Answer::withtext("../elsewhere/REM2")}, "REM2.CAM", 1, true, "REM2.CAM"},
        {"overwrite No", {Answer::yes(), Answer::withtext("PLATE"), Answer::no()}, "", 0, true, "PLATE.CAM"},
        {"the name cancelled", {Answer::yes(), Answer::cancel()}, "", 0, true, "PLATE.CAM"},
        {"no cutoff", {Answer::no()}, "", 0, true, "PLATE.CAM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("PLATE.CAM", plate);
        nest.curnest.platename = root + "PLATE.CAM";
        open();
        for (const Answer& a : c.answers) headlessui().queue(a);
        trimplate();
        close();
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_EQ(nest.curnest.platename, root + c.platename);
        EXPECT_EQ(read("PLATE.CAM") == plate, c.platekept);
        if (*c.file) {
            const std::vector<segment> got = added(read(c.file));
            ASSERT_EQ(got.size(), want.size() * static_cast<std::size_t>(c.times));
            for (std::size_t k = 0; k < got.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_NEAR(got[k].x1, want[k].x1, 1e-3);
                EXPECT_NEAR(got[k].y1, want[k].y1, 1e-3);
                EXPECT_NEAR(got[k].x2, want[k].x2, 1e-3);
                EXPECT_NEAR(got[k].y2, want[k].y2, 1e-3);
            }
            // The rest of the file is the plate file's.
            EXPECT_NE(read(c.file).find("PATHS 0\r\n"), std::string::npos);
        }
        // No temporary file is left beside the plate.
        for (const std::string& name : files()) EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
        if (*c.file && std::string(c.file) != "PLATE.CAM") std::filesystem::remove(root + c.file);
    }
}

TEST_F(CutoffRemnant, WritingTheSegmentsTwiceAddsThemTwice) {
    cutoff({Answer::yes(), Answer::withtext("PLATE"), Answer::yes()});
    cutoff({Answer::yes(), Answer::withtext("PLATE"), Answer::yes()});
    EXPECT_EQ(added(read("PLATE.CAM")).size(), 6u);
}

TEST_F(CutoffRemnant, AnOutlineTurnedAtLoadingIsTurnedBack) {
    nest.outlineturned = 1;
    cutoff({Answer::yes(), Answer::withtext("PLATE"), Answer::yes()});
    const std::vector<segment> got = added(read("PLATE.CAM"));
    ASSERT_EQ(got.size(), 3u);
    // (805, 7) less the width in Y is (805, -493); a quarter turn about (5, 7) gives (505, 807).
    EXPECT_NEAR(got[0].x1, 505, 1e-3);
    EXPECT_NEAR(got[0].y1, 807, 1e-3);
}

TEST_F(CutoffRemnant, AMissingPlateFileIsReportedAndNothingIsWritten) {
    std::filesystem::remove(root + "PLATE.CAM");
    cutoff({Answer::yes(), Answer::withtext("PLATE")});
    EXPECT_TRUE(headlessui().logged("Cannot add the cutoff to"));
    EXPECT_FALSE(exists("PLATE.CAM"));
}

TEST_F(CutoffRemnant, TheBatchOffersNoRemnant) {
    nc.batchoutput = 1;
    cutoff({});
    nc.batchoutput = 0;
    EXPECT_EQ(read("PLATE.CAM"), plate);
    EXPECT_EQ(outputroom.cutoffadded, 1);
}

}  // namespace
}  // namespace cnc
