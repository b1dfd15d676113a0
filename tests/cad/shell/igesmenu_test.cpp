// The File menu's IGES items and the CAD Layers menu's Show item, driven through the
// dispatcher as a menu click drives them.
#include <filesystem>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/mainmenu.h"
#include "cad/shell/undoring.h"
#include "core/core.h"
#include "graphics/plotent.h"
#include "exchange/camfile.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class IgesMenu : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        cad.commandline = "DEMO";
        Main();
        core.workdir = root;
    }
    static void run(int16_t menu, int16_t item) { runcommand(menu, item); }
    // A line and a quarter arc.
    static void drawing() {
        core.DWG1.NLS = 2;
        core.DWG1.entities[1] = entityrecord{};
        core.DWG1.entities[1].kind = 1;
        core.DWG1.entities[1].x2 = 100;
        core.DWG1.entities[1].y2 = 50;
        core.DWG1.entities[2] = entityrecord{};
        core.DWG1.entities[2].kind = 2;
        core.DWG1.entities[2].x1 = 110;
        core.DWG1.entities[2].y1 = 50;
        core.DWG1.entities[2].xc = 100;
        core.DWG1.entities[2].yc = 50;
        core.DWG1.entities[2].x2 = 100;
        core.DWG1.entities[2].y2 = 60;
    }
};

TEST_F(IgesMenu, SaveThenRestoreThroughTheFileMenu) {
    drawing();
    exch.camname = root + "BRACKET.CAM";
    const int16_t snapshots = cad.undosaved;
    headlessui().queue(Answer::ok());
    run(1, 7);
    ASSERT_TRUE(exists("BRACKET.IGS"));
    EXPECT_EQ(cad.undosaved, snapshots + 1) << "a save is a step of the undo ring";

    // Restore over a drawing asks first; No keeps the drawing and reads nothing.
    core.DWG1.entities[1].x2 = 7;
    headlessui().clearlog();
    headlessui().queue(Answer::no());
    run(1, 6);
    EXPECT_TRUE(logged("Clear all existing work"));
    EXPECT_FALSE(logged("Translation"));
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].x2, 7);

    // Yes: the drawing is cleared and the file read in its place.
    headlessui().queue({Answer::yes(), Answer::withchoice(1), Answer::withtext(root + "BRACKET.IGS")});
    run(1, 6);
    ASSERT_EQ(core.DWG1.NLS, 2);
    EXPECT_EQ(core.DWG1.entities[1].kind, 1);
    EXPECT_FLOAT_EQ(core.DWG1.entities[1].x2, 100);
    EXPECT_EQ(core.DWG1.entities[2].kind, 2);
    EXPECT_FLOAT_EQ(core.DWG1.entities[2].y2, 60);

    // A file that is no IGES file: said so, and the failure does not outlive the command.
    write("NOTIGES.IGS", "plain text\r\n");
    core.DWG1.NLS = 0;
    headlessui().clearlog();
    headlessui().queue({Answer::withchoice(1), Answer::withtext(root + "NOTIGES.IGS")});
    run(1, 6);
    EXPECT_TRUE(logged("Not IGES file"));
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1.NLS, 0);
}

TEST_F(IgesMenu, CancelledSaveWritesNothing) {
    drawing();
    exch.camname = root + "BRACKET.CAM";
    headlessui().queue(Answer::cancel());
    run(1, 7);
    EXPECT_FALSE(exists("BRACKET.IGS"));
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(core.DWG1.NLS, 2);
}

TEST_F(IgesMenu, LayerShowSwitchesLayerColoursAndShowsTheList) {
    for (int16_t before : {0, 1}) {
        settings.showdxflayers = before;
        headlessui().clearlog();
        run(11, 1);
        EXPECT_EQ(settings.showdxflayers, before == 0 ? 1 : 0);
        EXPECT_TRUE(logged("FORM Listlayers"));
    }
    // The menu's other items do not open the list.
    headlessui().clearlog();
    run(11, 2);
    EXPECT_FALSE(logged("FORM Listlayers"));
}

}  // namespace
}  // namespace cnc
