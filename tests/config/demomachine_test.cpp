/*
 * Runs the configuration readers on a copy of the demo machine's data files and then makes one
 * choice from each table: feed and kerf for 8 mm mild steel, the tap for a 10 mm hole and the
 * process for 6 mm stainless. The stages work on shared global state, so the setup is read first
 * and each stage sets its material, layer or diameter before its lookup.
 */
#include <filesystem>

#include "config/files/neighbours.h"
#include "configfixture.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// The bundled demo machine starts the programs: its setup and data tables must read.
TEST_F(ConfigFolder, DemoMachineReads) {
    const std::string source = sourcefolder();
    for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT"})
        std::filesystem::copy_file(source + "/demo/" + name, root + name);
    core.nestmode = 1;
    readsetup();
    EXPECT_EQ(settings.currentcontrol, 2);
    EXPECT_EQ(settings.controllername, "FANUC");
    EXPECT_EQ(settings.controlfilename, "CONTROL.DAT");
    EXPECT_EQ(settings.decimalplaces, 3);
    EXPECT_EQ(settings.ncextension, "NC");
    EXPECT_EQ(cfg.materialsok, 1);
    EXPECT_EQ(cfg.materialcount, 5);
    EXPECT_GT(cfg.feedcount, 20);
    EXPECT_FALSE(logged("not defined in SETUP"));

    core.DWG1.material = "MILD STEEL";
    core.DWG1.grade = "S355";
    core.DWG1.thickness = 8;
    nc.currentprocess = 1;
    // Starting from 0 shows that the row 2 expected below was found by getfeedrate() itself.
    cfg.materialrow = 0;
    getfeedrate();
    EXPECT_EQ(cfg.materialrow, 2);
    EXPECT_FLOAT_EQ(cfg.currentfeed, 2700);
    EXPECT_FLOAT_EQ(core.DWG1.kerf, 1.45f);

    // The layers are entered before the tap table is read, because its reader matches headings
    // against known layers.
    for (const char* row : {"DRILL,3,1,11", "TAP,3,2,11"}) {
        uis.strreg2 = row;
        adddxflayerrow();
    }
    readdrilltap();
    EXPECT_EQ(cfg.tapcount, 7);
    core.strreg = "TAP";
    loaddxflayerprocs();
    cfg.holediameter = 10;
    findtap();
    EXPECT_EQ(cfg.tapfound, 1);
    EXPECT_EQ(cfg.foundtap.taptext, "M10");

    core.DWG1.material = "STAINLESS";
    core.DWG1.thickness = 6;
    headlessui().queue(Answer::withchoice(1));
    std::filesystem::create_directory(root + "T2DFILES");
    std::ofstream(root + "T2DFILES/ES080.LST") << "x";
    readprocessfile();
    EXPECT_EQ(cfg.processrowcount, 3);
    setprocess();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(cfg.chosentech, "ES080");  // the first column not below the thickness less 0.5
}

}  // namespace
}  // namespace cnc
