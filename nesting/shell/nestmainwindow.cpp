// The main window of the nesting program and of the plotting mode: its controls, its load,
// close, mouse and menu events, the menu-bar lock with its count, and the few services the
// other subsystems ask of it.
#include <limits>

#include "cad/shell/mainmenu.h"
#include "core/registers.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/nesting.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/shell/nesttoolbar.h"
#include "platform/ui.h"
#include "nesting/shell/neststartup.h"
#include "ui/help.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/shell/shellstate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {

namespace {

std::string itemarrayname(int16_t menu) { return menu == 3 ? std::string("DUMMY3") : "dummy" + std::to_string(menu); }

void settopmenus(bool on) {
    for (int16_t m = 1; m <= nesttopmenucount; ++m) nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].enabled = on;
}

}  // namespace

nestmainform::nestmainform() {
    formname = "mainmenu";
    visible = false;
    borderstyle = 2;
    width = 12360;
    height = 8025;
    Toolbar1.name = "Toolbar1";
    Toolbar1.kind = ControlKind::Toolbar;
    Toolbar1.place(0, 0, 12360, 420);
    Toolbar1.visible = false;
    piccommon.name = "piccommon";
    piccommon.kind = ControlKind::Picture;
    piccommon.container = "Toolbar1";
    piccommon.place(9450, 0, 1335, 375);
    txtText1.name = "txtText1";
    txtText1.container = "piccommon";
    txtText1.place(360, 0, 855, 375);
    btntoolbar.name = "btntoolbar";
    btntoolbar.container = "Toolbar1";
    btntoolbar.place(10935, 45, 915, 270);
    btntoolbar.onclick = [] {};
    Frame1.name = "Frame1";
    Frame1.kind = ControlKind::Frame;
    Frame1.container = "Toolbar1";
    Frame1.place(6600, 30, 2535, 375);
    Frame1.visible = false;
    for (int16_t m = 1; m <= nesttopmenucount; ++m) {
        MenuControl& top = dummy[static_cast<std::size_t>(m)];
        top.name = "dummy";
        top.kind = ControlKind::Menu;
        top.index = m;
        top.caption = "dummy";
        top.visible = false;
        top.enabled = false;
        top.onclick = [m] { nestshell.mainmenu.topclick(m); };
    }
}

std::vector<MenuControl>& nestmainform::items(int16_t menu) {
    if (menu < 1 || menu > nesttopmenucount) menu = nestpopupmenu;
    if (static_cast<int>(nest.mainmenus.size()) <= menu) nest.mainmenus.resize(static_cast<std::size_t>(menu) + 1);
    std::vector<MenuControl>& list = nest.mainmenus[static_cast<std::size_t>(menu)];
    if (list.size() < 2) {
        // Item 1 of every array exists with the window.
        list.resize(2);
        MenuControl& first = list[1];
        first.name = itemarrayname(menu);
        // The array's own name may be spelled otherwise (DUMMY3): its menu is the top menu's.
        first.container = "dummy" + std::to_string(menu);
        first.kind = ControlKind::Menu;
        first.index = 1;
        first.onclick = [menu] { nestshell.mainmenu.itemclick(menu, 1); };
    }
    return list;
}

int16_t nestmainform::itemcount(int16_t menu) {
    return static_cast<int16_t>(std::min<std::size_t>(items(menu).size() - 1, 32767));
}

std::vector<Control*> nestmainform::controls() {
    std::vector<Control*> c{&Toolbar1, &piccommon, &txtText1, &btntoolbar, &Frame1};
    for (int16_t m = 1; m <= nesttopmenucount; ++m) {
        c.push_back(&dummy[static_cast<std::size_t>(m)]);
        for (std::size_t i = 1; i < items(m).size(); ++i) c.push_back(&nest.mainmenus[static_cast<std::size_t>(m)][i]);
    }
    for (ToolButton& b : nest.Toolbar1) c.push_back(&b);
    return c;
}

void nestmainform::load() { nestmdiformload(); }

bool nestmainform::queryunload(int unloadmode) {
    // A close the program, the system or the task manager orders is never refused.
    if (unloadmode != 0) return true;
    if (core.nestmode == 1) {
        if (nest.exititem == 0) nest.exititem = 13;
        // The main loop runs File Cut List > Exit as if chosen.
        core.pendingitem = nest.exititem;
        core.pendingmenu = 1;
    } else if (nctools.editoron == 0) {
        itemclick(1, 0);
    }
    return false;
}

void nestmainform::mousedown(int button, int, double, double) {
    if (button != 2) return;
    core.cancelflag = 1;
    InputEvent enter;
    enter.kind = InputEvent::Kind::Key;
    enter.key = 13;
    if (ui().inputhandler()) ui().inputhandler()(enter);
}

void nestmainform::terminate() { core.cancelflag = 1; }

void nestmainform::itemclick(int16_t menu, int16_t index) {
    if (menu == nestpopupmenu) {
        nestshell.popupchoice = index;
        return;
    }
    if (menu < 1 || menu > 15) return;
    menuselect(menu, index);
    const bool nesting = core.nestmode == 1;
    if (menu == (nesting ? nestlanguagemenu : plotlanguagemenu)) {
        changelanguage(index);
        // The plotting mode relabels its window by running its start-up again in the new language.
        if (!nesting && core.plotmode && uis.restartpending) {
            uis.restartpending = 0;
            unloadmainmenu();
            loadplotmenus();
            plotstartup();
            // The rebuilt menus show the language in use, and no machine command without a list.
            std::vector<MenuControl>& languages = nestshell.mainmenu.items(plotlanguagemenu);
            for (std::size_t i = 1; i < languages.size(); ++i) languages[i].checked = static_cast<int>(i) == uis.languageindex + 1;
            std::vector<MenuControl>& profile = nestshell.mainmenu.items(3);
            if (settings.machinecount == 0 && profile.size() > 1) profile[1].enabled = false;
        }
    } else if (menu == (nesting ? nesthelpmenu : plothelpmenu)) {
        showhelp(0, 1);
    }
}

void nestmdiformload() {
    nestmainform& w = nestshell.mainmenu;
    w.formloaded = true;
    nestmenudisable();
    loadplotmenus();
    // The plotting mode's toolbar keeps no images and no indicator.
    if (core.nestmode != 1) {
        w.enabledform = false;
        return;
    }
    loadimagelist();
    const double bar = w.Toolbar1.height;
    w.btntoolbar.height = 0.8 * bar;
    w.btntoolbar.top = w.Toolbar1.top + 0.1 * bar;
    w.imagelistbackcolour = 7;
    loadcommoncut();
    // The nest window's set-up enables it when it is ready.
    w.enabledform = false;
}

void nestmenudisable() {
    if (nestshell.menulockcount < std::numeric_limits<int16_t>::max()) ++nestshell.menulockcount;
    settopmenus(false);
    // The view can still be changed while a command runs.
    if (core.nestmode == 1) nestshell.mainmenu.dummy[nestviewmenu].enabled = true;
}

void nestmenuenable() {
    --nestshell.menulockcount;
    if (nestshell.menulockcount > 0) return;
    nestshell.menulockcount = 0;
    settopmenus(true);
}

void nestallmenudisable() {
    nestmenudisable();
    if (core.nestmode == 1) platearrows(0);
    nestshell.mainmenu.dummy[nestlanguagemenu].enabled = false;
    nestshell.mainmenu.dummy[nestviewmenu].enabled = false;
}

void nestallmenuenable() {
    nestmenuenable();
    nestshell.mainmenu.dummy[nestlanguagemenu].enabled = true;
    if (core.nestmode == 1) setplatecontrol();
}

void unloadmainmenu() {
    for (int16_t m = 1; m <= nesttopmenucount; ++m) {
        std::vector<MenuControl>& list = nestshell.mainmenu.items(m);
        if (list.size() > 2) list.resize(2);
    }
    for (int16_t m = 1; m <= nesttopmenucount; ++m) nestshell.mainmenu.dummy[static_cast<std::size_t>(m)].visible = false;
}

void alloff() {
    plotareaform& p = gfx.PLOTAREA;
    p.usermsg.visible = false;
    p.supportmsg.visible = false;
    p.Label3.visible = false;
    p.label4.visible = false;
    p.plotlabel.visible = false;
}

void platearrows(int16_t show) {
    for (LabelControl& arrow : gfx.PLOTAREA.Play) arrow.visible = show != 0;
}

// Menus are reached by number: the item arrays grow to hold what a caller names.
void sizemainmenu(int16_t menu, int16_t items) {
    if (menu < 1) return;
    if (static_cast<int>(nest.mainmenus.size()) <= menu) nest.mainmenus.resize(menu + 1);
    auto& m = nest.mainmenus[menu];
    if (static_cast<int>(m.size()) <= items) m.resize(items + 1);
}

}  // namespace cnc
