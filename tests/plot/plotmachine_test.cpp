// The plotting program's NC Profile menu: Change NC Machine runs the machine list only while
// there is one, and a language switch rebuilds the menus with that item still off without a
// list and the new language checked.
#include "../config/configfixture.h"

#include "config/machines.h"
#include "core/filenames.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "platform/headless/headless.h"
#include "plot/plotshell.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

// The interface and the program state are global, so SetUp puts them into plotting mode (plotmode
// 1, nestmode 0) on the scratch folder, and TearDown drops a pending close request and renews the
// nesting states.
class PlotMachine : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        headlessui().reset();
        // With no drawing window, an acknowledged message does not wait for a key.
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
    // Counts the log lines equal to "FORM " plus the name, since the log was last cleared; a line
    // that only contains the name does not count.
    int shown(const std::string& form) const {
        int n = 0;
        for (const std::string& l : headlessui().log()) n += l == "FORM " + form;
        return n;
    }
    // Both files get the same English text, so the two languages differ by file name alone.
    void languages() {
        std::string text;
        ASSERT_TRUE(readwholefile(sourcefolder() + "/demo/KORVANE_ENGLISH.TXT", text));
        write("KORVANE_ENGLISH.TXT", text);
        write("KORVANE_GERMAN.TXT", text);
    }
};

TEST_F(PlotMachine, ChangeMachineRunsOnlyWithAMachineList) {
    settings.machinecount = 0;
    menuselect(3, 1);
    EXPECT_EQ(shown("ncmachine"), 0);
    EXPECT_EQ(shown("NCDISPLAY"), 0);

    // Each machine has its own folder, and the PROGRAM name in its SETUP.DAT tells which setup was
    // read.
    write("MACHINES.DAT", " 2 ,SETUP.DAT,CONTROL.DAT," + root + "M1/,Plasma,\r\n" + " 2 ,SETUP.DAT,CONTROL.DAT," + root + "M2/,Oxy,\r\n");
    write("M1/SETUP.DAT", "PROGRAM,MACHINE ONE\r\nCONTROL,2,CONTROL.DAT\r\n");
    write("M2/SETUP.DAT", "PROGRAM,MACHINE TWO\r\nCONTROL,2,CONTROL.DAT\r\n");
    readmachines();
    settings.currentmachine = 1;
    settings.translationstate = 2;
    selectncmachine();
    // Machine 1 is selected before this, so the counts below cover only the menu command.
    headlessui().clearlog();
    // The answers are taken in order: choice 2 for the machine list, then OK for the display of
    // the new machine.
    headlessui().queue({Answer::withchoice(2), Answer::ok()});
    menuselect(3, 1);
    EXPECT_EQ(shown("ncmachine"), 1);
    EXPECT_EQ(shown("NCDISPLAY"), 1);
    EXPECT_EQ(settings.currentmachine, 2);
    EXPECT_EQ(settings.programname, "MACHINE TWO");
}

// Display NC shows the machine in use in its own dialog, modally, and leaves no window behind.
TEST_F(PlotMachine, DisplayNcShowsTheMachineDisplayAndLeavesNoWindow) {
    write("SETUP.DAT", "PROGRAM,MACHINE ONE\r\nCONTROL,2,CONTROL.DAT\r\n");
    headlessui().clearlog();
    headlessui().queue({Answer::ok()});
    menuselect(3, 2);
    EXPECT_EQ(shown("NCDISPLAY"), 1);
    EXPECT_EQ(shown("listform"), 0);
    EXPECT_TRUE(headlessui().scriptempty()) << "the dialog took its answer";
    // Joined into one text so that a match anywhere in a line is found, where shown compares whole
    // lines.
    std::string log;
    for (const std::string& l : headlessui().log()) log += l + "\n";
    EXPECT_EQ(log.find("listform"), std::string::npos) << log;
    EXPECT_EQ(log.find("Press key to continue"), std::string::npos) << log;
}

TEST_F(PlotMachine, ALanguageSwitchRebuildsTheMenusWithoutTheMachineItem) {
    languages();
    write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
    plotmain();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_FALSE(nest.mainmenus[3][1].enabled);
    headlessui().clearlog();
    // Item 2 must give languageindex 1, one less than its place in the menu.
    nestshell.mainmenu.itemclick(plotlanguagemenu, 2);
    EXPECT_EQ(uis.languageindex, 1);
    const std::vector<MenuControl>& items = nestshell.mainmenu.items(plotlanguagemenu);
    // Stops the test before items[2] is read from a shorter menu.
    ASSERT_GE(items.size(), 3u);
    EXPECT_FALSE(items[1].checked);
    EXPECT_TRUE(items[2].checked);
    EXPECT_FALSE(nest.mainmenus[3][1].enabled) << "no machine list: Change NC Machine stays off";
    EXPECT_EQ(uis.restartpending, 0);
}

}  // namespace
}  // namespace cnc
