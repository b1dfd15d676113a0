// The nesting program's main window: menu lock, closing, mouse and menu events, its load and
// the services it gives the drawing window.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/programstate.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "platform/ui.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

int enterpresses = 0;
void countenter(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Key && e.key == 13) ++enterpresses;
}

// Enabled state of top menus 1..9 as a text, "1" on, "0" off.
std::string tops() {
    std::string s;
    // The character at position m - 1 belongs to menu m, so "000010000" means that menu 5 alone is
    // enabled.
    for (int m = 1; m <= 9; ++m) s += nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].enabled ? '1' : '0';
    return s;
}

TEST(NestMainWindow, MenuLockCountsNestedLocks) {
    core.nestmode = 1;
    nestmenuenable();  // unbalanced: stays at 0 and unlocks
    EXPECT_EQ(nestshell.menulockcount, 0);
    EXPECT_EQ(tops(), "111111111");
    nestmenudisable();
    nestmenudisable();
    nestmenuenable();
    // Two locks and one unlock leave a count of 1, so the bar is still locked; only the unlock
    // that brings the count to 0 opens all nine menus.
    EXPECT_EQ(nestshell.menulockcount, 1);
    EXPECT_EQ(tops(), "000010000");
    // A point wait inside the outer lock.
    nestallmenudisable();
    EXPECT_EQ(tops(), "000000000");
    nestallmenuenable();
    // Ending the point wait does not bring back the string from before it: menu 8 is on and menu 5
    // off until the outer lock is released too.
    EXPECT_EQ(tops(), "000000010");
    nestmenuenable();
    EXPECT_EQ(nestshell.menulockcount, 0);
    EXPECT_EQ(tops(), "111111111");
    // The plotting mode keeps no View menu open.
    core.nestmode = 0;
    nestmenudisable();
    EXPECT_EQ(tops(), "000000000");
}

TEST(NestMainWindow, SharedNamesPickTheNestingEdition) {
    core.cadmode = 0;
    core.nestmode = 1;
    // The calls without the nest prefix must reach the same counter: it goes to 1 here and is back
    // at 0 after menuenable(), with the point wait pair in between leaving no lock behind.
    menudisable();
    EXPECT_EQ(nestshell.menulockcount, 1);
    allmenudisable();
    allmenuenable();
    menuenable();
    EXPECT_EQ(nestshell.menulockcount, 0);
    EXPECT_EQ(tops(), "111111111");
}

TEST(NestMainWindow, PlateArrowsFollowThePointWait) {
    core.nestmode = 1;
    // The arrows are shown first, so finding them hidden afterwards proves that
    // nestallmenudisable() hid them.
    platearrows(1);
    for (const LabelControl& a : gfx.PLOTAREA.Play) EXPECT_TRUE(a.visible);
    nestallmenudisable();
    for (const LabelControl& a : gfx.PLOTAREA.Play) EXPECT_FALSE(a.visible);
    alloff();
    for (const LabelControl* l : {&gfx.PLOTAREA.usermsg, &gfx.PLOTAREA.supportmsg, &gfx.PLOTAREA.Label3,
                                  &gfx.PLOTAREA.label4, &gfx.PLOTAREA.plotlabel})
        EXPECT_FALSE(l->visible);
}

TEST(NestMainWindow, CloseBox) {
    struct Case {
        int16_t nestmode, editor, exititem;
        int unloadmode;
        bool closes;
        int16_t menu, item;  // pair posted, -1 none
    };
    // The first two rows expect the same pair: an exititem of 0 still leads to item 13, so closing
    // works before a menu build has set the exit item.
    const Case cases[] = {
        {1, 0, 0, 0, false, 1, 13},
        {1, 0, 13, 0, false, 1, 13},
        {1, 0, 0, 1, true, -1, -1},   // ordered by the program: never refused
        {0, 0, 0, 3, true, -1, -1},
        {0, 1, 0, 0, false, -1, -1},  // the NC editor runs: refused, nothing posted
        {0, 0, 0, 0, false, 1, 0},    // plotting mode leaves through (1, 0)
    };
    for (const Case& c : cases) {
        core.nestmode = c.nestmode;
        nctools.editoron = c.editor;
        nest.exititem = c.exititem;
        // Reset for each row, so a pair posted by the row before cannot pass for a new one. The
        // marker is -1 because 0 is a real item in the last row.
        core.pendingmenu = core.pendingitem = -1;
        EXPECT_EQ(nestshell.mainmenu.queryunload(c.unloadmode), c.closes);
        EXPECT_EQ(core.pendingmenu, c.menu);
        EXPECT_EQ(core.pendingitem, c.item);
    }
}

TEST(NestMainWindow, MouseAndMenuEvents) {
    ui().setinputhandler(countenter);
    enterpresses = 0;
    // Button 1 must change nothing; button 2 sets the cancel flag and also sends one key 13, which
    // countenter() counts.
    nestshell.mainmenu.mousedown(1);
    EXPECT_EQ(core.cancelflag, 0);
    EXPECT_EQ(enterpresses, 0);
    nestshell.mainmenu.mousedown(2);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(enterpresses, 1);
    ui().setinputhandler(nullptr);
    // Cleared again so that the 1 expected below can come only from terminate().
    core.cancelflag = 0;
    nestshell.mainmenu.terminate();
    EXPECT_EQ(core.cancelflag, 1);

    // With the pair at 0, the check after the click shows that array 16 stores its item in
    // popupchoice and posts nothing.
    core.pendingmenu = core.pendingitem = 0;
    nestshell.mainmenu.itemclick(16, 3);
    EXPECT_EQ(nestshell.popupchoice, 3);
    EXPECT_EQ(core.pendingmenu, 0);
    // Menu 4 in nesting mode and menu 8 in plotting mode only post their pair.
    core.nestmode = 1;
    nestshell.mainmenu.itemclick(4, 17);
    EXPECT_EQ(core.pendingmenu, 4);
    EXPECT_EQ(core.pendingitem, 17);
    core.nestmode = 0;
    nestshell.mainmenu.itemclick(8, 2);
    EXPECT_EQ(core.pendingmenu, 8);
    EXPECT_EQ(core.pendingitem, 2);
}

TEST(NestMainWindow, LoadOfEitherMode) {
    core.nestmode = 0;
    core.plotmode = 1;
    nestmdiformload();
    EXPECT_EQ(nestshell.mainmenu.dummy[1].caption, "NC &File");
    EXPECT_EQ(nestshell.menulockcount, 1);
    EXPECT_EQ(nestshell.mainmenu.btntoolbar.height, 270);
    EXPECT_EQ(nestshell.mainmenu.imagelistbackcolour, -1);
    EXPECT_FALSE(nestshell.mainmenu.enabledform);

    // The plotting load has already captioned menu 1 and taken a lock; a fresh state lets the
    // second half see only what the nesting load does.
    resetprogramstate();
    core.nestmode = 1;
    nestmdiformload();
    EXPECT_FALSE(nestshell.mainmenu.dummy[1].visible);  // the start-up builds the nesting menus
    EXPECT_DOUBLE_EQ(nestshell.mainmenu.btntoolbar.height, 336);
    EXPECT_DOUBLE_EQ(nestshell.mainmenu.btntoolbar.top, 42);
    EXPECT_EQ(nestshell.mainmenu.imagelistbackcolour, 7);
    EXPECT_FALSE(nestshell.mainmenu.enabledform);
}

TEST(NestMainWindow, ControlsAndUnload) {
    core.nestmode = 1;
    loadnestmenus();
    std::vector<std::string> names;
    for (Control* c : nestshell.mainmenu.controls()) names.push_back(c->name);
    // Only presence is asked for, so order, repeats and further controls do not matter. The
    // comparison is case sensitive, and array 3 alone is spelled in capitals.
    for (const char* n : {"Toolbar1", "piccommon", "txtText1", "btntoolbar", "Frame1", "dummy", "dummy1", "DUMMY3", "dummy16"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    unloadmainmenu();
    // Unloading does not empty the arrays: each keeps one hidden item, so code that walks them
    // afterwards still finds item 1.
    for (int16_t m = 1; m <= nesttopmenucount; ++m) {
        EXPECT_EQ(nestshell.mainmenu.itemcount(m), 1) << m;
        EXPECT_FALSE(nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].visible) << m;
    }
}

}  // namespace
}  // namespace cnc
