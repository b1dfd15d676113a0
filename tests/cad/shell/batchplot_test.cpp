// The batch plot of the CAD program: chosen drawings printed at one scale, counted by what
// reached the paper, with an empty drawing left behind.
#include <filesystem>
#include <string>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/importers.h"
#include "core/core.h"
#include "graphics/printdriver.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class BatchPlot : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        headlessui().reset();
        cad.commandline.clear();
        Main();
        headlessui().clearlog();
        setprintsurface(nullptr);
        previewpages().clear();
        core.cadmode = 0;
        core.DWG1.NLS = 0;
    }
    void TearDown() override {
        setprintsurface(nullptr);
        ConfigFolder::TearDown();
    }
    // Plots `file` at scale 2, the printer taken as offered.
    void plot(const std::string& file) {
        headlessui().queue({Answer::withtext(root + file), Answer::withnumber(2), Answer::ok()});
        batchplotfiles();
    }
};

TEST_F(BatchPlot, DrawingsThatReachThePaperAreCounted) {
    const struct {
        const char* file;
        const char* said;
    } cases[] = {{"FLANGE.CAM", " 1 files plotted"}, {"GONE.CAM", " 0 files plotted"}};
    for (const auto& c : cases) {
        headlessui().clearlog();
        plot(c.file);
        EXPECT_TRUE(headlessui().logged(c.said)) << c.file;
        // The batch leaves an empty drawing and the screen as the device.
        EXPECT_EQ(core.DWG1.NLS, 0) << c.file;
        EXPECT_EQ(gfx.plotdevice, 0);
        EXPECT_EQ(gfx.printrun, 0);
        EXPECT_EQ(core.statusflag, 0);
    }
}

TEST_F(BatchPlot, APrintThatFailsIsNotCounted) {
    gfx.printernumber = 1;  // chosen before: the printer choice keeps the surface
    setprintsurface(std::make_unique<PageRecorder>(std::make_shared<PrintedDocument>(), true));
    plot("FLANGE.CAM");
    EXPECT_TRUE(headlessui().logged(" 0 files plotted"));
}

TEST_F(BatchPlot, ACancelledChoiceEndsWithoutAWord) {
    headlessui().queue({Answer::cancel()});
    batchplotfiles();
    EXPECT_FALSE(headlessui().logged("files plotted"));
    headlessui().queue({Answer::withtext(root + "FLANGE.CAM"), Answer::cancel()});
    batchplotfiles();
    EXPECT_FALSE(headlessui().logged("files plotted"));
    EXPECT_EQ(gfx.printrun, 0);
}

}  // namespace
}  // namespace cnc
