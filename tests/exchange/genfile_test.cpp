// GEN point files: U= and V= lines into a chain of lines from the origin, saved as a CAM file.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/camfile.h"
#include "exchange/iges.h"
#include "tests/exchange/dxftesthelp.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

class GenTest : public DxfTest {
protected:
    // The base fixture comes first because it provides the folder. The home and work folders end
    // in a slash, so that a file name can be appended directly.
    void SetUp() override {
        DxfTest::SetUp();
        initjobdefaults();
        core.homedir = folder.string() + "/";
        core.workdir = core.homedir;
    }
    // Loads `content` as the file dialog does; returns statusflag.
    int16_t load(const std::string& content, const std::string& name = "POINTS.GEN") {
        core.filenamereg = write(name, content);
        // With previewbusy at 1 the reader takes the file named in filenamereg and asks nothing.
        // It is put back to 0 so that a later direct call asks the user again.
        uis.previewbusy = 1;
        loadgenfile();
        uis.previewbusy = 0;
        return core.statusflag;
    }
    bool saved(const std::string& name = "POINTS.CAM") const { return std::filesystem::exists(folder / name); }
};

TEST_F(GenTest, PointsBecomeAChainFromTheOrigin) {
    // Each U and V pair closes one line that starts where the last one ended, the first at (0,0).
    // Four text lines give two entities.
    ASSERT_EQ(load("U=10.0\r\nV=0.0\r\nU=10.0\r\nV=20.0\r\n"), 0) << log();
    ASSERT_EQ(core.DWG1.NLS, 2);
    const entityrecord& a = core.DWG1.entities[1];
    const entityrecord& b = core.DWG1.entities[2];
    EXPECT_EQ(a.kind, 1);
    EXPECT_TRUE(near(a.x1, 0) && near(a.y1, 0) && near(a.x2, 10) && near(a.y2, 0));
    EXPECT_TRUE(near(b.x1, 10) && near(b.y1, 0) && near(b.x2, 10) && near(b.y2, 20));
    EXPECT_TRUE(logged("MSGBOX 0: Loaded  2entities")) << log();
    EXPECT_TRUE(saved());
    EXPECT_EQ(exch.camname, exch.camfile);
    EXPECT_EQ(core.DWG1.partname, exch.camname);
    EXPECT_FALSE(logged("OPENFILE")) << "the dialog's file is taken without a second request";
}

TEST_F(GenTest, LineRules) {
    struct row {
        const char* what;
        std::string text;
        // The list holds two numbers per expected line, so its size must be twice NLS. An empty
        // list means that nothing may be added.
        std::vector<float> ends;  // x2, y2 of each line
    };
    const row rows[] = {
        {"three characters are ignored", "U=5\nV=5\n", {}},
        {"a blank makes four", "U= 5\nV=5.0\n", {5, 5}},
        {"the second of two U lines counts", "U=1.0\nU=2.0\nV=3.0\n", {2, 3}},
        {"V without U", "V=7.0\nU=1.0\nV=1.0\n", {1, 1}},
        {"lower case", "u=4.0\nv=4.0\nU=1.0\nV=0.0\n", {1, 0}},
        {"comments and blank lines", "; points\n\nU=1.0\nREMARK\nV=1.0\n", {1, 1}},
        {"trailing text after the number", "U=1.5mm\nV=-2,0\n", {1.5f, -2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A load appends to the drawing, so the count goes back to 0 before each row.
        core.DWG1.NLS = 0;
        EXPECT_EQ(load(r.text), 0) << log();
        ASSERT_EQ(core.DWG1.NLS * 2, static_cast<int>(r.ends.size()));
        for (int i = 0; i < core.DWG1.NLS; ++i) {
            EXPECT_FLOAT_EQ(core.DWG1.entities[i + 1].x2, r.ends[static_cast<std::size_t>(2 * i)]);
            EXPECT_FLOAT_EQ(core.DWG1.entities[i + 1].y2, r.ends[static_cast<std::size_t>(2 * i + 1)]);
        }
    }
}

TEST_F(GenTest, RepeatedPointsAddNothingAndTheLoadGoesOn) {
    // The origin repeated first, then a point twice, then a comment line.
    ASSERT_EQ(load("U=0.0\nV=0.0\nU=5.0\nV=0.0\nU=5.0\nV=0.0\nREMARK\nU=5.0\nV=5.0\n"), 0) << log();
    // (0,0) equals the starting point and the second (5,0) equals the first, so both would give
    // lines of no length. Only the steps to (5,0) and to (5,5) remain.
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].x1, 5);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].y2, 5);
    EXPECT_TRUE(saved());
}

TEST_F(GenTest, LinesAddToTheDrawingAndTheCountIncludesThem) {
    std::string text;
    // The V value alternates between 1 and 0, and U grows, so no point repeats and 57 pairs give
    // 57 lines.
    for (int i = 1; i <= 57; ++i) text += "U=" + inttext(i) + ".0\nV=" + inttext(i % 2) + ".0\n";
    ASSERT_EQ(load(text), 0);
    EXPECT_TRUE(logged("Loaded  57entities")) << log();
    ASSERT_EQ(load("U=1.0\nV=1.0\n", "MORE.GEN"), 0);
    EXPECT_EQ(core.DWG1.NLS, 58);
    EXPECT_TRUE(logged("Loaded  58entities"));
}

TEST_F(GenTest, AFullTableStopsWithoutSaving) {
    // The limit is set before initjobdefaults() runs. Five points meet a table of three: the first
    // three lines stay, statusflag is 1, and neither the CAM file nor the closing message appears.
    core.entitycapacity = 3;
    core.capacitiesset = 1;
    initjobdefaults();
    std::string text;
    for (int i = 1; i <= 5; ++i) text += "U=" + inttext(i) + ".0\nV=0.0\n";
    EXPECT_EQ(load(text), 1);
    EXPECT_EQ(core.DWG1.NLS, 3);
    EXPECT_FALSE(saved());
    EXPECT_FALSE(logged("Loaded")) << log();
}

TEST_F(GenTest, TheUserNamesTheFile) {
    const std::string path = write("ASKED.GEN", "U=1.0\nV=2.0\n");
    // previewbusy is 0 here, so the name comes from the queued answer.
    headlessui().queue(Answer::withtext(path));
    loadgenfile();
    EXPECT_EQ(core.DWG1.NLS, 1);
    EXPECT_TRUE(saved("ASKED.CAM"));
    headlessui().queue(Answer::cancel());
    loadgenfile();
    // A cancelled request is no error, and the flag must not linger to stop the next command.
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.statusflag, 0);
}

}  // namespace
}  // namespace cnc
