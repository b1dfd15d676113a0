// The File menu as a menu click drives it: which items ask to clear the work and which push an
// undo snapshot, the CAM format choice, Restore, New, and the scale plot's view.
#include <cstring>
#include <filesystem>

#include "../../config/configfixture.h"
#include "cad/cad.h"
#include "cad/shell/cadmenus.h"
#include "cad/cadstate.h"
#include "cad/shell/mainmenu.h"
#include "core/core.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotsetup.h"
#include "nctools/nctoolsstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

class FileMenu : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        for (const char* name : {"SETUP.DAT", "CONTROL.DAT", "FEEDS.DAT", "DRILLTAP.DAT", "MATERIAL.DAT", "PROCESS.DAT",
                                 "KORVANE_ENGLISH.TXT", "OSTREL.PTH", "FLANGE.CAM"})
            fs::copy_file(sourcefolder() + "/demo/" + name, root + name);
        cad.commandline = "DEMO";
        Main();
        core.workdir = root;
    }
    static void run(int16_t item) {
        int16_t menu = 1;
        runcommand(menu, item);
    }
    static void line(float x1, float y1, float x2, float y2) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    }
    static void square(float x, float y, float side) {
        line(x, y, x + side, y);
        line(x + side, y, x + side, y + side);
        line(x + side, y + side, x, y + side);
        line(x, y + side, x, y);
    }
    void expectended() { EXPECT_EQ(headlessui().scriptleft(), 0u) << "the script was not used up"; }
};

TEST_F(FileMenu, IgesRestoreTakesNoSnapshotWhileIgesSaveDoes) {
    square(0, 0, 50);
    exch.camname = root + "SQUARE.CAM";
    const int16_t before = cad.undosaved;
    headlessui().queue(Answer::ok());
    run(7);
    ASSERT_TRUE(exists("SQUARE.IGS"));
    EXPECT_EQ(cad.undosaved, before + 1);
    // The reader starts a new job, whose ring holds the empty drawing only: the restored
    // drawing is no step of its own.
    core.DWG1.NLS = 0;
    headlessui().queue({Answer::withchoice(1), Answer::withtext(root + "SQUARE.IGS")});
    run(6);
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(cad.undosaved, 1);
    ASSERT_GE(cad.undopointer, 1);
    EXPECT_EQ(cad.undoring[static_cast<std::size_t>(cad.undopointer)].drawing.NLS, 0);
    expectended();
}

TEST_F(FileMenu, PathSequenceWithTwoPartsSavesInTheStandardFormatAndKeepsTheChoice) {
    square(0, 0, 50);
    square(100, 0, 50);
    core.DWG1.material = "MILD STEEL";
    cad.camformatmode = 3;
    cad.camformat = 0;
    const int16_t paths = core.DWG1.pathcount;
    headlessui().clearlog();
    headlessui().queue({Answer::withchoice(2), Answer::withtext(root + "TWO.CAM")});
    run(1);
    EXPECT_TRUE(headlessui().logged("Not one part. Standard format"));
    EXPECT_EQ(cad.camformat, 2);
    EXPECT_EQ(exch.pathsequence, 0);
    EXPECT_EQ(core.DWG1.pathcount, paths) << "the paths found for the check are taken out again";
    // The next save offers NC Path Sequence first.
    headlessui().queue({Answer::cancel()});
    run(1);
    EXPECT_EQ(cad.camformat, 2);
    expectended();
}

TEST_F(FileMenu, ScalePlotLeavesTheViewExactlyAsItWas) {
    square(0, 0, 50);
    core.viewscale = 0.37f;
    core.viewcentre = {12.5f, -3.25f};
    const float scale = core.viewscale;
    const vector2 centre = core.viewcentre;
    // Change display first, which only asks again; then a new centre and scale for the print.
    headlessui().queue({Answer::withchoice(9), Answer::withchoice(3), Answer::withpoint(300, 400), Answer::withnumber(2.5)});
    run(13);
    EXPECT_EQ(std::memcmp(&core.viewscale, &scale, sizeof scale), 0);
    EXPECT_EQ(std::memcmp(&core.viewcentre.x, &centre.x, sizeof centre.x), 0);
    EXPECT_EQ(std::memcmp(&core.viewcentre.y, &centre.y, sizeof centre.y), 0);
    EXPECT_EQ(gfx.printrun, 0);
    EXPECT_EQ(core.DWG1.NLS, 4);
    expectended();
}

// The view choice leaves the menu bar disabled when it is cancelled, for its caller to give
// back: after a cancelled Scale Plot every menu works again, and the view is as it was.
TEST_F(FileMenu, ScalePlotCancelledAtItsViewChoiceGivesTheMenusBack) {
    square(0, 0, 50);
    core.viewscale = 0.37f;
    core.viewcentre = {12.5f, -3.25f};
    for (int16_t m = 1; m <= 18; ++m) cad.mainmenu.dummy[static_cast<std::size_t>(m)].enabled = true;
    headlessui().queue(Answer::cancel());
    run(13);
    for (int16_t m = 1; m <= 18; ++m) EXPECT_TRUE(cad.mainmenu.dummy[static_cast<std::size_t>(m)].enabled) << "menu " << m;
    EXPECT_FLOAT_EQ(core.viewscale, 0.37f);
    EXPECT_EQ(gfx.printrun, 0);
    EXPECT_EQ(core.cancelflag, 0);
    expectended();
}

TEST_F(FileMenu, NewAsksFirstAndEmptiesTheDrawingOnYes) {
    square(0, 0, 50);
    headlessui().queue(Answer::no());
    run(3);
    EXPECT_EQ(core.DWG1.NLS, 4);
    headlessui().queue(Answer::yes());
    run(3);
    EXPECT_EQ(core.DWG1.NLS, 0);
    EXPECT_EQ(exch.camfile, "TEMP");
    expectended();
}

TEST_F(FileMenu, RestoreReadsTheChosenDrawingAndACancelLeavesItEmpty) {
    square(0, 0, 50);
    headlessui().clearlog();
    headlessui().queue({Answer::yes(), Answer::withtext(root + "FLANGE.CAM")});
    run(2);
    EXPECT_TRUE(headlessui().logged("Clear all existing work"));
    EXPECT_TRUE(headlessui().logged("FORM findfile")) << "the program's own open dialog asked";
    EXPECT_GT(core.DWG1.NLS, 4);
    EXPECT_EQ(cad.scanswitch, 0);
    headlessui().queue({Answer::yes(), Answer::cancel()});
    run(2);
    EXPECT_EQ(core.DWG1.NLS, 0);
    expectended();
}

TEST_F(FileMenu, ImportersNotYetThereChangeNothingAndDwgRestoreDoesNotAsk) {
    square(0, 0, 50);
    headlessui().clearlog();
    run(11);
    EXPECT_FALSE(headlessui().logged("Clear all existing work"));
    EXPECT_EQ(core.DWG1.NLS, 4);
    EXPECT_EQ(core.statusflag, 0);
    for (int16_t item : {4, 8, 9, 10}) {
        headlessui().clearlog();
        headlessui().queue(Answer::no());
        run(item);
        EXPECT_TRUE(headlessui().logged("Clear all existing work")) << item;
        EXPECT_EQ(core.DWG1.NLS, 4) << item;
    }
    expectended();
}

// Every plot option set the other way first, so each default is seen being set.
TEST(PlotSetup, FreshDrawingsTakeThePlotOptionDefaultsAndTheDrawingModeItsOwnThree) {
    for (int16_t cadmode : {1, 0}) {
        SCOPED_TRACE(cadmode);
        core.cadmode = cadmode;
        nctools.showpierce = nctools.showpath = nctools.showcontrol = 0;
        nctools.rapidsoff = 1;
        nctools.showauxfun = nctools.shownestlabel = nctools.autodimoption = 1;
        gfx.frameoption = 1;
        settings.showdirections = settings.progressbars = settings.previewnextpart = 1;
        settings.showfilenames = settings.showseqnumbers = 1;
        settings.showtoolbar = 0;
        uis.choosermode = 1;
        initplot();
        EXPECT_EQ(nctools.showpierce, 1);
        EXPECT_EQ(nctools.showpath, 1);
        EXPECT_EQ(nctools.showcontrol, 1);
        EXPECT_EQ(nctools.rapidsoff, 0);
        EXPECT_EQ(nctools.showauxfun, 0);
        EXPECT_EQ(gfx.frameoption, 0);
        EXPECT_EQ(settings.showdirections, 0);
        EXPECT_EQ(nctools.autodimoption, 0);
        EXPECT_EQ(nctools.shownestlabel, 0);
        EXPECT_EQ(settings.progressbars, 0);
        EXPECT_EQ(settings.previewnextpart, 0);
        EXPECT_EQ(uis.choosermode, 0);
        // Only the drawing mode sets these three; otherwise they keep their values.
        EXPECT_EQ(settings.showfilenames, cadmode != 0 ? 0 : 1);
        EXPECT_EQ(settings.showseqnumbers, cadmode != 0 ? 0 : 1);
        EXPECT_EQ(settings.showtoolbar, cadmode != 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace cnc
