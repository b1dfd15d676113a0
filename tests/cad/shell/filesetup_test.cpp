// What the CAD program takes from its machine's set-up and does to start a fresh drawing: the
// CAM formats Save offers, the plot set-up of a new drawing, the File menu's batch plot and the
// machine change reaching their real commands.
#include <filesystem>
#include <fstream>
#include <string>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/camformat.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "core/core.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "graphics/plotsetup.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class CadSetup : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        headlessui().reset();
        cad.commandline = "DEMO";
        Main();
        core.workdir = root;
        headlessui().clearlog();
    }
    // The demo set-up with `extra` added at its end.
    void setupwith(const std::string& extra) {
        std::ifstream in(sourcefolder() + "/demo/SETUP.DAT", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(root + "SETUP.DAT", std::ios::binary | std::ios::trunc);
        out << text << extra;
    }
};

TEST_F(CadSetup, TheSetUpsCamFormatLineNamesTheFormatsSaveOffers) {
    const struct {
        const char* line;
        int16_t mode;
    } cases[] = {
        {"CAMFORMAT,3\r\n", 3},
        {"camformat 3\r\n", 3},
        {"  CAMFORMAT,1\r\n", 1},
        {"CAMFORMAT,3\r\nCAMFORMAT,0\r\n", 0},
        {"CAMFORMAT\r\n", 0},
        {"(CAMFORMAT,3)\r\n", 0},
        {"REMARK,CAMFORMAT 3\r\n", 0},
        {"CAMFORMATS,3\r\n", 0},
        {"CAMFORMAT,99999\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        setupwith(c.line);
        cad.camformatmode = 7;
        readcamformatmode();
        EXPECT_EQ(cad.camformatmode, c.mode);
    }
    settings.setupfilename = "NOSUCH.DAT";
    cad.camformatmode = 3;
    readcamformatmode();
    EXPECT_EQ(cad.camformatmode, 0) << "a missing set-up offers the standard format only";
}

TEST_F(CadSetup, StartUpAndAMachineChangeReadTheCamFormatLine) {
    setupwith("CAMFORMAT,3\r\n");
    cad.commandline = "DEMO";
    Main();
    EXPECT_EQ(cad.camformatmode, 3);
    // Control points item 4 shows the real machine list; its cancel keeps the machine, and the
    // set-up is read again.
    setupwith("");
    headlessui().clearlog();
    headlessui().queue({Answer::cancel()});
    core.pendingitem = 4;
    controlpointsmenu();
    EXPECT_TRUE(headlessui().logged("FORM ncmachine"));
    EXPECT_EQ(cad.camformatmode, 0);
}

// New, the plot set-up itself, and the CAM reader's own choice of a file (its chooser
// cancelled): each starts the fresh drawing the same way.
TEST_F(CadSetup, AFreshDrawingClearsThePrintTheDeviceAndTheChainFile) {
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        cad.chainfile = root + "LIST.TXT";
        gfx.printrun = 1;
        gfx.PLOTAREA.device.caption = "PLOTTER";
        gfx.PLOTAREA.device.visible = true;
        uis.choosermode = 1;
        core.DWG1.NLS = 0;
        if (way == 0) {
            clearwork();
        } else if (way == 1) {
            initplot();
        } else {
            headlessui().queue({Answer::cancel()});
            int16_t mode = 2;
            camfileio(mode);
            core.cancelflag = core.statusflag = 0;
        }
        EXPECT_TRUE(cad.chainfile.empty());
        EXPECT_EQ(gfx.printrun, 0);
        EXPECT_TRUE(gfx.PLOTAREA.device.caption.empty());
        EXPECT_FALSE(gfx.PLOTAREA.device.visible);
        EXPECT_EQ(uis.choosermode, 0);
    }
}

TEST_F(CadSetup, ScalePlotWithoutADrawingOutsideTheCadProgramIsTheBatchPlot) {
    core.DWG1.NLS = 0;
    core.cadmode = 0;
    headlessui().queue({Answer::cancel()});
    core.pendingitem = 13;
    int16_t menu = 1;
    runcommand(menu, core.pendingitem);
    // The batch plot's multi-selection chooser.
    EXPECT_TRUE(headlessui().logged("FORM findfile"));
    EXPECT_EQ(uis.choosermode, 0) << "the chooser is back to single selection";
    core.cadmode = 1;
    headlessui().clearlog();
    runcommand(menu, core.pendingitem);
    EXPECT_FALSE(headlessui().logged("FORM findfile")) << "the CAD program's empty drawing plots nothing";
}

}  // namespace
}  // namespace cnc
