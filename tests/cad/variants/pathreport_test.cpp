// The report of one path in the list window.
#include <gtest/gtest.h>

#include "cad/cad.h"
#include "config/setup.h"
#include "core/core.h"
#include "nc/processtable.h"
#include "paths/paths.h"
#include "platform/headless/headless.h"
#include "ui/listwindow.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "config/jobdefaults.h"

namespace cnc {
namespace {

// These tests put a small drawing into the shared state, call pathreport() and compare the text
// lines it leaves in listform(). The fixture gives them one current path cut by the class 2
// process PLASMA, plus a class 8 process DRILL to switch to. Tests change single fields between
// calls, so the report has to read the state afresh and replace the lines of the call before.
class PathReport : public ::testing::Test {
protected:
    void SetUp() override {
        initjobdefaults();
        nc.processcount = 2;
        nc.processclass[1] = 2;
        nc.processname[1] = "PLASMA";
        nc.processclass[2] = 8;
        nc.processname[2] = "DRILL";
        core.DWG1.paths[1].kerfside = 1;
        core.DWG1.paths[1].process = 1;
        core.DWG1.paths[1].pathfeed = 3000;
        core.DWG1.pathcount = 1;
        pth.curpath = 1;
    }
};

TEST_F(PathReport, MetricAndInchLines) {
    // The flag and the factor change together: 3000 mm/min divided by 25.4 is listed as 118.1102
    // ipm, while factor 1 leaves 3000.
    const struct {
        int16_t inch;
        float factor;
        const char* feed;
    } cases[] = {{0, 1, "Feedrate    : 3000 mm/min"}, {1, 25.4f, "Feedrate    : 118.1102 ipm"}};
    for (const auto& c : cases) {
        settings.inchinput = c.inch;
        settings.unitfactor = c.factor;
        // Marker values in two shared registers; the report must hand both back unchanged,
        // whatever it uses while building its lines.
        uis.strreg2 = "kept";
        core.realreg = 7;
        pathreport();
        const std::vector<std::string> expected = {
            "Current path: 1   Kerf: Right  Total paths : 1",
            "Operation   :Cutting with automatic entry/exit    Description :PLASMA", c.feed};
        EXPECT_EQ(listform().lines, expected) << c.inch;
        EXPECT_EQ(uis.strreg2, "kept");
        EXPECT_EQ(core.realreg, 7);
    }
}

TEST_F(PathReport, KerfWordsAndPointPaths) {
    core.DWG1.paths[1].kerfside = -1;
    pathreport();
    EXPECT_EQ(listform().lines.at(0), "Current path: 1   Kerf: Left  Total paths : 1");
    core.DWG1.paths[1].kerfside = 0;
    // Process 2 is the class 8 one, which changes the operation text as well as the name.
    core.DWG1.paths[1].process = 2;
    pathreport();
    ASSERT_EQ(listform().lines.size(), 2u);  // no feed line for a drill path
    EXPECT_EQ(listform().lines[0], "Current path: 1   Kerf: None  Total paths : 1");
    EXPECT_EQ(listform().lines[1], "Operation   :Drill station    Description :DRILL");
}

TEST_F(PathReport, CoupledLayersOfADrillPathOnType23) {
    settings.currentcontrol = 23;
    core.DWG1.paths[1].process = 2;
    // Paths 2 and 3 point back to path 1. The report names them and counts 2, so the current path
    // itself is not counted.
    core.DWG1.paths[2].linkedpath = 1;
    core.DWG1.paths[3].linkedpath = 1;
    core.DWG1.pathcount = 3;
    pathreport();
    EXPECT_EQ(listform().lines.back(), "Coupled layers are  2 3  Number of layers:  2");
}

// Without a current path the message is all: no empty list window over it.
TEST_F(PathReport, NoCurrentPath) {
    // This first run fills the list, so the empty list checked below shows that the second run
    // cleared it. Path 2 lies beyond the path count of 1.
    pathreport();
    ui().hideform(listform());
    pth.curpath = 2;
    pathreport();
    EXPECT_TRUE(listform().lines.empty());
    EXPECT_TRUE(headlessui().logged("No current path"));
    EXPECT_FALSE(listform().visible) << "the list window shows, empty";
}

}  // namespace
}  // namespace cnc
