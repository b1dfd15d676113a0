// The plotting program's shell: the command entry's plotting-mode table, the toolbar keys, the
// close box, and the start-up with and without a hand-over.
#include "../config/configfixture.h"

#include "core/filenames.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "platform/headless/headless.h"
#include "plot/plotshell.h"
#include "config/machines.h"
#include "nctools/translate.h"
#include "ui/title.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

class PlotShell : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        headlessui().reset();
        // No drawing window: acknowledged messages do not wait for a key.
        gfx.PLOTAREA.enabled = false;
        core.workdir = root;
        core.plotmode = 1;
        core.nestmode = 0;
    }
    void TearDown() override {
        ui().cancelclose();
        freshneststates();
        core.plotmode = 0;
        ConfigFolder::TearDown();
    }
    // The program's own folder holds its language file.
    void language() {
        std::string text;
        ASSERT_TRUE(readwholefile(sourcefolder() + "/demo/KORVANE_ENGLISH.TXT", text));
        write("KORVANE_ENGLISH.TXT", text);
    }
    bool enabled(int menu, int item) const {
        return nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].enabled;
    }
};

TEST_F(PlotShell, NestModeOnlyRecordsThePair) {
    core.nestmode = 1;
    core.plotmode = 0;
    menuselect(2, 5);
    EXPECT_EQ(core.pendingmenu, 2);
    EXPECT_EQ(core.pendingitem, 5);
    menuselect(1, 7);
    EXPECT_EQ(nest.quitrequest, 0);
    EXPECT_FALSE(exists("SARVIK.TMP"));
    EXPECT_TRUE(headlessui().log().empty());
}

// NC File > Exit, the close box's (1, 0) and any item beyond the menu write the state and end.
TEST_F(PlotShell, ExitItemsWriteTheStateAndEnd) {
    for (int16_t item : {int16_t{7}, int16_t{0}, int16_t{-3}, int16_t{12}}) {
        SCOPED_TRACE(item);
        std::filesystem::remove(root + "SARVIK.TMP");
        nest.quitrequest = 0;
        ui().cancelclose();
        menuselect(1, item);
        EXPECT_EQ(nest.ncfileitem, item);
        EXPECT_EQ(nest.quitrequest, 1);
        EXPECT_TRUE(exists("SARVIK.TMP"));
        EXPECT_TRUE(ui().closerequested());
    }
}

TEST_F(PlotShell, PairsWithoutAnEntryDoNothing) {
    for (auto [menu, item] : {std::pair<int16_t, int16_t>{2, 6}, {2, 7}, {3, 4}, {3, 99}, {4, 1}, {5, 1}, {9, 9}}) {
        SCOPED_TRACE(testing::Message() << menu << ", " << item);
        headlessui().reset();
        menuselect(menu, item);
        EXPECT_EQ(core.pendingmenu, menu);
        EXPECT_EQ(core.pendingitem, item);
        EXPECT_EQ(nest.quitrequest, 0);
        EXPECT_FALSE(headlessui().logged("START"));
        EXPECT_FALSE(exists("SARVIK.TMP"));
    }
}

// While the nesting menus are built, NC File and NC Utilities are not run here.
TEST_F(PlotShell, NestMenusKeepMenusOneAndTwo) {
    nest.nestmenus = 1;
    menuselect(1, 7);
    EXPECT_EQ(nest.quitrequest, 0);
    EXPECT_FALSE(exists("SARVIK.TMP"));
    write("korvane", "program");
    menuselect(2, 5);
    EXPECT_FALSE(headlessui().logged("START"));
}

// Every command hides the background picture and shows it again, unless the nesting menus are
// built; the command's file name survives the picture's look-up.
TEST_F(PlotShell, BackgroundPictureComesBackAfterACommand) {
    std::string bmp = "BM";
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    for (uint32_t v : {58u, 0u, 54u, 40u, 1u, 1u}) u32(bmp, v);
    bmp += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0') + std::string("\xFF\xFF\xFF\x00", 4);
    write("SARVIK.BMP", bmp);
    core.filenamereg = "KEPT.NC";
    menuselect(3, 4);
    EXPECT_EQ(gfx.bmpshown, 1);
    EXPECT_EQ(core.filenamereg, "KEPT.NC");
    EXPECT_EQ(core.statusflag, 0);
    nest.nestmenus = 1;
    menuselect(3, 4);
    EXPECT_EQ(gfx.bmpshown, 0);
}

TEST_F(PlotShell, ScanAsksToEditOnlyANamedProgram) {
    menuselect(1, 1);
    EXPECT_EQ(nest.ncfileitem, 1);
    EXPECT_FALSE(headlessui().logged("Edit "));
    // The verification asks for a program first: cancelled, the one verified last is named.
    nctools.plotncfilename = root + "P1.NC";
    headlessui().queue({Answer::cancel(), Answer::no()});
    menuselect(1, 1);
    EXPECT_TRUE(headlessui().logged("Edit " + root + "P1.NC"));
    EXPECT_EQ(nctools.chainmode, 0);
    // Yes hands the program to the editor, which plots it and so spends the hand-over.
    headlessui().queue({Answer::cancel(), Answer::yes()});
    menuselect(1, 1);
    EXPECT_EQ(nctools.chainmode, 0);
    EXPECT_EQ(core.pendingitem, 1);
}

TEST_F(PlotShell, VerifyItemsSetTheItemTheVerificationReads) {
    for (int16_t item : {int16_t{3}, int16_t{4}, int16_t{5}, int16_t{2}, int16_t{6}}) {
        menuselect(1, item);
        EXPECT_EQ(nest.ncfileitem, item);
        EXPECT_EQ(nest.quitrequest, 0);
    }
}

TEST_F(PlotShell, KorvaneDrawingChainsAndEndsOnlyWhenFound) {
    menuselect(2, 5);
    EXPECT_TRUE(headlessui().logged(" not found"));
    EXPECT_EQ(nest.quitrequest, 0);
    write("korvane", "program");
    menuselect(2, 5);
    EXPECT_TRUE(headlessui().logged("START " + root + "korvane"));
    EXPECT_EQ(nest.quitrequest, 1);
    EXPECT_TRUE(exists("SARVIK.TMP"));
}

TEST_F(PlotShell, ProfileCommandsHonourTheMachine) {
    // No machine list: Change NC does nothing; no subroutines: Box Nest does nothing.
    settings.machinecount = 0;
    settings.subroutinelevels = 0;
    menuselect(3, 1);
    menuselect(3, 6);
    EXPECT_FALSE(headlessui().logged("Array in file "));
    EXPECT_EQ(nest.quitrequest, 0);
    // No file translated: nothing asked, the working folder restored.
    core.workdir = root + "JOBS/";
    menuselect(3, 5);
    EXPECT_FALSE(headlessui().logged("Files translated"));
    EXPECT_EQ(core.workdir, root + "JOBS/");
    EXPECT_EQ(core.statusflag, 0);
}

// A translation leaves the working folder and the machine as they were, and the window says
// so, however far the run moved them.
TEST_F(PlotShell, AfterATranslationTheWindowShowsTheRestoredFolderAndNoEntityCount) {
    for (const auto& e : std::filesystem::directory_iterator(sourcefolder() + "/demo"))
        if (e.is_regular_file()) std::filesystem::copy_file(e.path(), root + e.path().filename().string());
    write("MACHINES.DAT", " 2 ,SETUP.DAT,CONTROL.DAT," + root + ",Demo,\r\n 2 ,SETUP.DAT,CONTROL.DAT," + root + ",Second,\r\n");
    readmachines();
    settings.currentmachine = 1;
    selectncmachine();
    std::filesystem::create_directories(root + "JOBS");
    std::filesystem::create_directories(root + "OUT");
    core.workdir = root + "JOBS/";
    Answer a;
    a.kind = Answer::Kind::Action;
    a.action = [this](Form& f) {
        // As the run does between its files: the output folder and machine current and shown,
        // and the drawing read shown with its entity count.
        core.workdir = root + "OUT/";
        settings.currentmachine = 2;
        settitle();
        gfx.PLOTAREA.entities.visible = true;
        dynamic_cast<Zudozezu&>(f).transtop_Click();
    };
    headlessui().queue(a);
    menuselect(3, 5);
    EXPECT_EQ(core.workdir, root + "JOBS/");
    EXPECT_EQ(settings.currentmachine, 1);
    const std::string caption = ui().caption();
    EXPECT_NE(caption.find(" 1  |"), std::string::npos) << caption;
    EXPECT_NE(caption.find(root + "JOBS/"), std::string::npos) << caption;
    EXPECT_EQ(caption.find(root + "OUT/"), std::string::npos) << caption;
    EXPECT_FALSE(gfx.PLOTAREA.entities.visible) << "the plotting window shows no entity count";
}

TEST_F(PlotShell, ToolbarKeysPostTheirPairs) {
    struct Case {
        const char* key;
        int16_t menu, item;
    } cases[] = {{"NEW", 1, 1}, {"OPEN", 1, 2}, {"SAVE", 2, 5}, {"PLUS", 3, 1}, {"MOVERIGH", 4, 9}, {"RESEQ", 6, 1}, {"EMAIL", 7, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        core.pendingmenu = core.pendingitem = 0;
        headlessui().reset();
        nesttoolbarclick(c.key);
        EXPECT_EQ(core.pendingmenu, c.menu);
        EXPECT_EQ(core.pendingitem, c.item);
    }
    // A key the table does not list does nothing; PAUSE and YES set their flags.
    core.pendingmenu = core.pendingitem = 0;
    nesttoolbarclick("UNDO");
    EXPECT_EQ(core.pendingmenu, 0);
    nesttoolbarclick("PAUSE");
    EXPECT_EQ(nest.pauseflag, 1);
    nest.viewrequest = -1;
    nesttoolbarclick("YES");
    EXPECT_EQ(nest.acceptflag, 1);
    EXPECT_EQ(nest.viewrequest, 1);
    EXPECT_EQ(core.pendingmenu, 0);
}

TEST_F(PlotShell, CloseBoxIsRefusedWhileTheEditorIsOpen) {
    nctools.editoron = 1;
    EXPECT_FALSE(nestshell.mainmenu.queryunload(0));
    EXPECT_EQ(nest.quitrequest, 0);
    EXPECT_FALSE(exists("SARVIK.TMP"));
    nctools.editoron = 0;
    EXPECT_FALSE(nestshell.mainmenu.queryunload(0));
    EXPECT_EQ(nest.quitrequest, 1);
    EXPECT_EQ(core.pendingmenu, 1);
    EXPECT_EQ(core.pendingitem, 0);
    EXPECT_TRUE(exists("SARVIK.TMP"));
}

TEST_F(PlotShell, StartWithoutHandOverShowsTheBanner) {
    language();
    write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
    plotmain();
    EXPECT_EQ(nest.quitrequest, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.versiontext, "7.0.0");
    EXPECT_EQ(nest.programname, "Sarvik");
    EXPECT_TRUE(headlessui().logged("Verification Utility 7.0.0 "));
    EXPECT_FALSE(headlessui().logged("View other files"));
    EXPECT_TRUE(nestshell.mainmenu.enabledform);
    EXPECT_TRUE(nestshell.mainmenu.Toolbar1.enabled);
    EXPECT_FALSE(nestshell.mainmenu.Toolbar1.visible);
    // No machine list: Profile > Change NC stays disabled; no subroutines: no Box Nest.
    EXPECT_FALSE(enabled(3, 1));
    EXPECT_FALSE(enabled(3, 6));
    EXPECT_EQ(gfx.PLOTAREA.caption, "Sarvik NC Verification");
}

TEST_F(PlotShell, BannerNamesTheProgramFileDate) {
    nest.versiontext = "7.0.0";
    nest.noticetext = "NOTICE";
    core.crchar = "\r";
    core.lfchar = "\n";
    EXPECT_EQ(plotbanner(), "Verification Utility 7.0.0 \r\nNOTICE");
    write("sarvik", "program");
    const std::string withdate = plotbanner();
    EXPECT_GT(withdate.size(), std::string("Verification Utility 7.0.0 \r\nNOTICE").size());
    EXPECT_NE(withdate.find("/"), std::string::npos);
}

// A handed-over program is opened, then "View other files": no or cancel ends, yes goes on to
// the banner.
TEST_F(PlotShell, HandOverAsksToViewOtherFiles) {
    struct Case {
        const char* name;
        Answer answer;
        int16_t quit;
    } cases[] = {{"no", Answer::no(), 1}, {"cancel", Answer::cancel(), 1}, {"yes", Answer::yes(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshneststates();
        nctools.chainmode = 0;
        headlessui().reset();
        std::filesystem::remove(root + "chain.old");
        language();
        write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
        write("JOBS/FLANGE.NC", "%\r\nG00X0Y0\r\nM30\r\n");
        write("CHAIN", "\"" + root + "JOBS/FLANGE.NC\",120,80,0\r\n");
        // Escape leaves the editor the hand-over opened.
        headlessui().queue({Answer::withkey(27), c.answer});
        plotmain();
        EXPECT_TRUE(headlessui().logged("View other files"));
        EXPECT_EQ(nest.quitrequest, c.quit);
        EXPECT_TRUE(exists("chain.old"));
        EXPECT_FALSE(exists("CHAIN"));
        EXPECT_EQ(core.workdir, root + "JOBS/");
        EXPECT_EQ(nctools.chainmode, 0);
        // A scale of 0 lets the plot scale itself to the program.
        EXPECT_FLOAT_EQ(nctools.chainscale, 0);
        EXPECT_GT(core.viewscale, 0) << "the plot chose its own scale";
        EXPECT_EQ(headlessui().logged("Verification Utility"), c.quit == 0);
    }
}

// The handed-over program is verified in the main window with its menus; the close box during
// that verification ends the program as the close box always does, the state written.
TEST_F(PlotShell, HandOverShowsTheMainWindowAndItsCloseBoxWritesTheState) {
    language();
    write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
    write("JOBS/FLANGE.NC", "%\r\nG00X0Y0\r\nG01X50Y0\r\nM30\r\n");
    write("CHAIN", "\"" + root + "JOBS/FLANGE.NC\",120,80,0\r\n");
    headlessui().queue({Answer::close()});
    plotmain();
    EXPECT_EQ(headlessui().mainform(), &nestshell.mainmenu) << "the menu bar of the main window";
    EXPECT_TRUE(nestshell.mainmenu.enabledform);
    EXPECT_EQ(nest.quitrequest, 1);
    EXPECT_EQ(core.pendingmenu, 1);
    EXPECT_EQ(core.pendingitem, 0);
    EXPECT_TRUE(exists("SARVIK.TMP"));
}

}  // namespace
}  // namespace cnc
