// The nest window as the main loop sets it up, and the loop's way out: the close box, Exit
// with parts on the plate, and a language switch that restarts the program before one Exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../config/configfixture.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/shell/neststartup.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"
#include "config/settings.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

// Drives the nest window and its loops without a screen: a test sets the globals, queues answers
// in headlessui() and then reads back the state and the log of questions. Two tests call
// initnestscreen() directly and look at menus and plate data; the other two run mainloop() and
// nestprogramentry(), which take the queued answers one by one as they wait or ask. These states
// are shared by the tests, so the fixture empties the answer queue before and after each one and
// puts the nest states back at the end. Its own set-up and clean-up run inside those of
// ConfigFolder.
class NestWindow : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        headlessui().reset();
        gfx.PLOTAREA.enabled = false;
    }
    void TearDown() override {
        headlessui().reset();
        // Tests here answer with the close box; a close request left standing would reach the next
        // loop that runs.
        ui().cancelclose();
        freshneststates();
        core.nestarrays.nplaced = 0;
        core.nestmode = 0;
        ConfigFolder::TearDown();
    }
    // Sizes the menu table for this item before indexing it, so a test may ask about an item that
    // nothing has touched yet.
    static bool enabled(int menu, int item) {
        sizemainmenu(static_cast<int16_t>(menu), static_cast<int16_t>(item));
        return nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)].enabled;
    }
    // Counts log lines, not occurrences: a line holding the text twice adds one. The text may
    // stand anywhere in the line.
    static int asked(const std::string& question) {
        int n = 0;
        for (const std::string& line : headlessui().log()) n += line.find(question) != std::string::npos;
        return n;
    }
};

TEST_F(NestWindow, SetUpForNestingOnARectangularPlate) {
    nest.curnest.platelength = 3000, nest.curnest.platewidth = 1500;
    nest.curnest.ntorches = 0;
    exch.extrusionflip = 0;
    // Both start at 1, the opposite of what is expected below, so the zeros can only come from
    // initnestscreen(). The menu item is switched off beforehand for the same reason.
    nctools.showpath = nctools.showcontrol = 1;
    sizemainmenu(7, 12);
    nest.mainmenus[7][12].enabled = false;
    initnestscreen();
    EXPECT_EQ(exch.extrusionflip, 1) << "DXF parts are read with the Z mirror";
    EXPECT_EQ(exch.multiplefiles, -99);
    EXPECT_EQ(nest.nestscreen, 1);
    EXPECT_EQ(platesroom.parteditflag, 1);
    EXPECT_EQ(nctools.showpath, 0);
    EXPECT_EQ(nctools.showcontrol, 0);
    EXPECT_EQ(nctools.shownestlabel, 1);
    EXPECT_EQ(gfx.nestplot, 1);
    EXPECT_TRUE(enabled(7, 12)) << "Show Variable Torch";
    EXPECT_FALSE(enabled(4, 17)) << "Move First Rapid on a rectangular plate";
    EXPECT_EQ(nest.curnest.ntorches, 1) << "a torch count of 0 becomes 1";
    EXPECT_DOUBLE_EQ(core.realreg, 3000) << "the larger plate side";
    EXPECT_FLOAT_EQ(core.viewscales[11], core.viewscale) << "the plate's scale is kept beside the stored views";
    EXPECT_EQ(nest.oops.newest, 0);
}

TEST_F(NestWindow, IrregularPlateTakesTheFirstListRowAndOffersMoveFirstRapid) {
    nest.irregular = 1;
    nest.curnest.platelength = 3000, nest.curnest.platewidth = 1500;
    // Plate rows count from 1, so two plates need three elements and element 0 stays unused.
    nest.platelist.resize(3);
    nest.platelist[1].name = root + "REMNANT1.CAM";
    nest.platelist[1].length = 1200, nest.platelist[1].width = 800;
    nest.platelist[2].name = root + "REMNANT2.CAM";
    nest.platelist[2].length = 900, nest.platelist[2].width = 700;
    nest.nlistrows = 2;
    nest.curplate = 0;
    initnestscreen();
    EXPECT_EQ(nest.curplate, 1) << "no plate current: the first";
    EXPECT_EQ(nest.selrow, 1);
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 1200);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 800);
    EXPECT_EQ(nest.curnest.platename, root + "REMNANT1.CAM");
    EXPECT_TRUE(enabled(4, 17));
    // Back on a rectangle, the next command's plate menu takes the item away again.
    nest.irregular = 0;
    // Only the plate menu is set again here, not the whole screen, so the item has to follow
    // nest.irregular by itself.
    setplatemenu();
    EXPECT_FALSE(enabled(4, 17));
}

TEST_F(NestWindow, WaysOutOfTheMainLoop) {
    struct row {
        const char* what;
        int16_t placed;
        std::vector<Answer> script;
        int questions;     // "Exit nesting" asked
        std::size_t left;  // answers the loop did not take
    };
    // The click runs when the loop waits, not when the answer is built, so it reads the
    // nest.exititem that each row sets to 13 before the loop starts.
    const auto exit = Answer::inwait([] { nestshell.mainmenu.itemclick(1, nest.exititem); });
    const auto other = Answer::inwait([] { nestshell.mainmenu.itemclick(2, 3); });
    const row rows[] = {
        {"close box, empty plate", 0, {Answer::close()}, 0, 0},
        {"Exit, empty plate", 0, {exit}, 0, 0},
        {"another command first", 0, {other, exit}, 0, 0},
        {"close box with parts: No stays, Yes leaves", 2, {Answer::close(), Answer::no(), Answer::close(), Answer::yes()}, 2, 0},
        {"Exit with parts, Yes", 1, {exit, Answer::yes(), Answer::close()}, 1, 1},
        {"nobody answers", 0, {}, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        headlessui().reset();
        ui().cancelclose();
        nest.exititem = 13;
        core.nestmode = 1;
        // The loop's entry starts the nest afresh: the parts are there once it waits.
        headlessui().queue(Answer::inwait([p = r.placed] { core.nestarrays.nplaced = p; }));
        // Queued after the answer that sets the placed count, so the parts are on the plate before
        // the first scripted action.
        for (const Answer& a : r.script) headlessui().queue(a);
        mainloop();
        EXPECT_EQ(asked("Exit nesting"), r.questions);
        // In the row "Exit with parts, Yes" the loop takes Exit and Yes and leaves, so the final
        // close stays in the queue and 1 is left.
        EXPECT_EQ(headlessui().scriptleft(), r.left);
        // The close box has to end as menu 1, item 13, just like Exit. With no script nothing is
        // chosen, so that row is not checked.
        if (!r.script.empty()) {
            EXPECT_EQ(core.pendingmenu, 1);
            EXPECT_EQ(core.pendingitem, 13);
        }
        EXPECT_TRUE(exists("LUMETRA.TMP")) << "the leaving step keeps the state file";
        EXPECT_EQ(nest.mainidle, 0);
    }
}

TEST_F(NestWindow, LanguageSwitchRestartsAndOneExitEndsTheProgram) {
    const std::string demo = sourcefolder() + "/demo/KORVANE_ENGLISH.TXT";
    ASSERT_TRUE(std::filesystem::exists(demo));
    // The same text under two names is enough for two languages, since the test looks at the
    // switch and not at the wording.
    std::filesystem::copy_file(demo, root + "KORVANE_ENGLISH.TXT");
    std::filesystem::copy_file(demo, root + "KORVANE_SVENSKA.TXT");
    write("SETUP.DAT", "UNITS,0,0,1,1,0\r\n");
    initlanguage();
    ASSERT_EQ(uis.languagecount, 2);
    const int16_t first = uis.languageindex;
    // With index 0 current, item 2 picks index 1; with index 1 current, item 1 picks index 0.
    // Either way the click asks for a real change.
    const int16_t other = first == 0 ? 2 : 1;  // menu items are 1-based
    int starts = 0;
    // The first wait switches the language, Yes answers the question that follows, and the second
    // wait belongs to the restarted loop. The callbacks hold references to local variables, so
    // they must run before this test returns.
    headlessui().queue({Answer::inwait([&] {
                            ++starts;
                            nestshell.mainmenu.itemclick(nestlanguagemenu, other);
                        }),
                        Answer::yes(),
                        Answer::inwait([&] {
                            ++starts;
                            nestshell.mainmenu.itemclick(1, nest.exititem);
                        })});
    nestprogramentry();
    EXPECT_EQ(starts, 2) << "the second main loop runs after the restart";
    EXPECT_NE(uis.languageindex, first);
    EXPECT_TRUE(headlessui().scriptempty()) << "one Exit ended the program";
    EXPECT_EQ(core.nestmode, 0);
}

}  // namespace
}  // namespace cnc
