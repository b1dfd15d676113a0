// The batch plot of the CAD program: chosen drawings printed at one scale, counted by what
// reached the paper, with an empty drawing left behind.
#include <filesystem>
#include <fstream>
#include <string>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/importers.h"
#include "core/core.h"
#include "graphics/printdriver.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "ui/findfile.h"
#include "ui/filehelpers.h"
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

// A list as the chooser leaves it, with a file gone since and an empty drawing: only the two
// drawings with entities are plotted, the second from the folder the later folder line names.
TEST_F(BatchPlot, AMissingFileAndAnEmptyDrawingAreLeftOutOfTheCount) {
    fs::create_directories(root + "later");
    fs::copy_file(root + "FLANGE.CAM", root + "later/SECOND.CAM");
    { std::ofstream(root + "EMPTY.CAM"); }
    const std::string list = "0,\"" + root + "\"\r\n1,\"FLANGE.CAM\"\r\n1,\"GONE.CAM\"\r\n1,\"EMPTY.CAM\"\r\n0,\"" + root +
                             "later/\"\r\n1,\"SECOND.CAM\"\r\n";
    headlessui().queue({Answer::withaction([&](Form& f) {
                            ASSERT_TRUE(writefileatomic(root + "FILELIST.$$$", list));
                            static_cast<findfileform&>(f).findfile_exit();
                        }),
                        Answer::withnumber(2), Answer::ok()});
    batchplotfiles();
    EXPECT_TRUE(headlessui().logged(" 2 files plotted"));
    EXPECT_TRUE(headlessui().logged("Plotting FLANGE.CAM"));
    EXPECT_TRUE(headlessui().logged("Plotting SECOND.CAM"));
    EXPECT_FALSE(headlessui().logged("Plotting EMPTY.CAM"));
    EXPECT_FALSE(headlessui().logged("Plotting GONE.CAM"));
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(gfx.printrun, 0);
}

// Escape while the first drawing is plotted: No goes on with the next one and says the count
// at the end; Yes stops there, without the count.
bool escapeplotted = false;
void escapeonce() {
    if (!escapeplotted && core.giocode == 15 && gfx.printrun == 1) {
        escapeplotted = true;
        core.cancelflag = 1;
    }
}

TEST_F(BatchPlot, EscapeDuringAPlotAsksWhetherToStop) {
    fs::create_directories(root + "later");
    fs::copy_file(root + "FLANGE.CAM", root + "later/SECOND.CAM");
    const std::string list = "0,\"" + root + "\"\r\n1,\"FLANGE.CAM\"\r\n0,\"" + root + "later/\"\r\n1,\"SECOND.CAM\"\r\n";
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        headlessui().clearlog();
        escapeplotted = false;
        gfx.giotap = escapeonce;
        headlessui().queue({Answer::withaction([&](Form& f) {
                                ASSERT_TRUE(writefileatomic(root + "FILELIST.$$$", list));
                                static_cast<findfileform&>(f).findfile_exit();
                            }),
                            // The printer, the plot parameters, then the question.
                            Answer::withnumber(2), Answer::ok(), Answer::ok(), stop ? Answer::yes() : Answer::no()});
        batchplotfiles();
        gfx.giotap = nullptr;
        EXPECT_TRUE(escapeplotted);
        EXPECT_TRUE(headlessui().logged("Stop plotting"));
        EXPECT_EQ(headlessui().logged("Plotting SECOND.CAM"), !stop);
        EXPECT_EQ(headlessui().logged(" 2 files plotted"), !stop);
        EXPECT_EQ(headlessui().logged("files plotted"), !stop);
        EXPECT_EQ(headlessui().scriptleft(), 0u);
        EXPECT_EQ(core.DWG1.NLS, 0);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_EQ(gfx.printrun, 0);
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
