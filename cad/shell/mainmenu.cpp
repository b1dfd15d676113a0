// The CAD program's main window: menu loading, the popup list, menu enabling, the window's load
// and the kerf indicator. Each shared name picks its edition by program mode; the nesting
// program's editions are its own main window's (nesting/shell/nestmenus.h).
#include "cad/shell/mainmenu.h"

#include "cad/shell/filemenu.h"
#include "cad/shell/icons.h"
#include "cad/shell/recentfiles.h"
#include "config/controls.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/plotarea.h"
#include "nc/processtable.h"
#include "nesting/shell/mainwindow.h"
#include "nesting/shell/nestmenus.h"
#include "nesting/nesting.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/help.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/helpers.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

// Builds the main window's menus from delimited texts and routes clicks on their items. A text
// goes through LOADNmenu, which splits it and hands loadc one field at a time in shared registers;
// uis.menubuildno tells loadc whether the field belongs to the bar, to a menu or to the popup
// list. The item lists live in nest.mainmenus and count from 1, element 0 being no item. Clicks
// meet in itemclick, which passes commands to runcommand but only records a popup choice.
// mdiform_load builds the menus before it ticks the language, and a language switch runs it again.
mainmenuform::mainmenuform() {
    formname = "mainmenu";
    visible = false;
    borderstyle = 2;
    Toolbar1.name = "Toolbar1";
    Toolbar1.kind = ControlKind::Toolbar;
    piccommon.name = "piccommon";
    piccommon.kind = ControlKind::Picture;
    piccommon.visible = false;
    txtText1.name = "txtText1";
    txtText1.container = "piccommon";
    Frame1.name = "Frame1";
    Frame1.kind = ControlKind::Frame;
    Frame1.visible = false;
    btntoolbar.name = "btntoolbar";
    btntoolbar.kind = ControlKind::Button;
    // Top entries start hidden and disabled; loadc shows one when the bar text supplies its
    // caption.
    for (int16_t m = 1; m <= topmenucount; ++m) {
        dummy[m].name = "dummy";
        dummy[m].kind = ControlKind::Menu;
        dummy[m].index = m;
        dummy[m].visible = false;
        dummy[m].enabled = false;
    }
    // The built-in English bar text names 17 menus and Help is not among them, so its caption is
    // set here.
    dummy[helpmenu].caption = "&Help";
    dummy[helpmenu].visible = true;
    dummy[helpmenu].enabled = true;
}

// Hands out the shared list itself, so a caller's resize changes the menu. A number below 1 means
// the popup list.
std::vector<MenuControl>& mainmenuform::items(int16_t menu) {
    if (menu < 1) menu = popupmenuholder;
    sizemainmenu(menu, 0);
    return nest.mainmenus[static_cast<std::size_t>(menu)];
}

// Does its own bounds test instead of calling sizemainmenu, so asking for a count changes nothing.
// Element 0 is left out: 17 elements are 16 items.
int16_t mainmenuform::itemcount(int16_t menu) {
    if (menu < 1) menu = popupmenuholder;
    if (static_cast<int>(nest.mainmenus.size()) <= menu) return 0;
    const auto& list = nest.mainmenus[static_cast<std::size_t>(menu)];
    return static_cast<int16_t>(list.empty() ? 0 : list.size() - 1);
}

// The item pointers lead into vectors that menu loading resizes, so the result must be fetched
// again after a menu changes.
std::vector<Control*> mainmenuform::controls() {
    std::vector<Control*> c{&Toolbar1, &piccommon, &txtText1, &Frame1, &btntoolbar};
    for (int16_t m = 1; m <= topmenucount; ++m) {
        c.push_back(&dummy[m]);
        if (m >= static_cast<int16_t>(nest.mainmenus.size())) continue;
        for (std::size_t i = 1; i < nest.mainmenus[static_cast<std::size_t>(m)].size(); ++i)
            c.push_back(&nest.mainmenus[static_cast<std::size_t>(m)][i]);
    }
    for (ToolButton& b : cnc::nest.Toolbar1) c.push_back(&b);
    return c;
}

void mainmenuform::load() { mdiform_load(); }

bool mainmenuform::queryclose() {
    // The window never closes by itself: the Files menu's exit decides, and may stay.
    int16_t menu = filesmenu;
    // Exit is found as the last item, not by a fixed number: it is 16 in the built-in text but
    // moves down when recent drawings are listed.
    int16_t item = itemcount(filesmenu);
    runcommand(menu, item);
    return false;
}

void mainmenuform::itemclick(int16_t menu, int16_t index) {
    if (menu == popupmenuholder) {
        // A popup choice runs no command; its number waits in uis.choicereg for the code that
        // opened the list.
        uis.choicereg = index;
        return;
    }
    if (menu == helpmenu) {
        if (core.cadmode) showhelp(0, 1);
        return;
    }
    if (menu < 1 || menu > languagemenu) return;
    // runcommand takes references and may change them, while the language switch below needs the
    // index as clicked.
    int16_t m = menu, i = index;
    runcommand(m, i);
    if (menu == languagemenu && core.cadmode) switchlanguage(index);
}

void mainmenuform::mousedown(int button) {
    if (button != 2) return;
    // The right button ends the current entry as Escape would, then confirms as Enter.
    core.cancelflag = 1;
    InputEvent enter;
    enter.kind = InputEvent::Kind::Key;
    enter.key = 13;
    // With no input handler installed, only the cancel flag remains as the effect of the click.
    if (ui().inputhandler()) ui().inputhandler()(enter);
}

void mainmenuform::terminate() { core.cancelflag = 1; }

// ---------------------------------------------------------------- menu loading

void LOADNmenu() {
    if (core.cadmode == 0) return nestloadnmenu();
    // Only 'N' disables an item. A blank, another letter or a position past the end of the mask
    // leaves it enabled.
    makeupper(uis.menumask);
    if (uis.menumask.empty()) uis.menumask.assign(core.qntext.size(), ' ');
    const std::string keptdelimiter = uis.delimiter;
    // splitmenutext works with the shared delimiter, so the caller's is put back on both ways out.
    uis.delimiter = "/";
    const std::size_t n = core.qntext.size();
    const std::size_t p = core.qntext.find('%');
    // A text shorter than two characters, or one ending at its first '%', has no items:
    // "Language%" loads nothing and leaves the existing list as it was.
    if (n < 2 || (p != std::string::npos && p + 1 == n)) {
        uis.delimiter = keptdelimiter;
        return;
    }
    if (p == 0) {
        core.qntext.erase(0, 1);
    } else if (p != std::string::npos) {
        // The title is cut off before the split, or it would become part of item 1: "Line%Next
        // point/Box/" leaves "Next point/Box/".
        cad.textreg = core.qntext.substr(0, p);
        core.qntext.erase(0, p + 1);
    }
    splitmenutext();
    const std::string mask = uis.menumask;
    for (int16_t i = 1; i <= core.fieldcount; ++i) {
        cad.itemindex = i;
        cad.textreg = field(i);
        // Items count from 1 and mask letters from 0. The File mask has 'N' as its eighth letter,
        // so item 8, HPGL Restore, reads mask[7] and loads disabled.
        cad.itemflag = static_cast<std::size_t>(i) <= mask.size() && mask[static_cast<std::size_t>(i - 1)] == 'N' ? 0 : 1;
        loadc();
    }
    uis.delimiter = keptdelimiter;
}

// Takes its input from cad.itemindex, cad.textreg, cad.itemflag and uis.menubuildno. Build number
// 1 is the bar, 2 to 19 are menus 1 to 18 (2 fills the File menu), and other numbers go to the
// popup list.
void loadc() {
    if (core.cadmode == 0) return nestloadc();
    const bool on = cad.itemflag != 0;
    if (cad.itemindex < 1) return;
    if (uis.menubuildno == 1) {
        if (cad.itemindex > topmenucount) return;
        MenuControl& m = cad.mainmenu.dummy[static_cast<std::size_t>(cad.itemindex)];
        m.caption = cad.textreg;
        m.visible = true;
        m.enabled = on;
        return;
    }
    if (uis.menubuildno >= 2 && uis.menubuildno <= 19) {
        const int16_t menu = static_cast<int16_t>(uis.menubuildno - 1);
        // The list must reach this index before the reference is taken, because the access below
        // is unchecked and growth can move the elements.
        sizemainmenu(menu, cad.itemindex);
        MenuControl& e = nest.mainmenus[static_cast<std::size_t>(menu)][static_cast<std::size_t>(cad.itemindex)];
        e.name = "dummy" + inttext(menu);
        e.container = e.name;
        e.kind = ControlKind::Menu;
        e.index = cad.itemindex;
        // Menu and index are captured by value; cad.itemindex will already hold another item's
        // number when the click comes.
        e.onclick = [menu, index = cad.itemindex] { cad.mainmenu.itemclick(menu, index); };
        e.caption = cad.textreg;
        e.visible = true;
        e.enabled = on;
        return;
    }
    sizemainmenu(popupmenuholder, cad.itemindex);
    MenuControl& e = nest.mainmenus[popupmenuholder][static_cast<std::size_t>(cad.itemindex)];
    e.name = "dummy19";
    e.container = e.name;
    e.kind = ControlKind::Menu;
    e.index = cad.itemindex;
    e.caption = cad.textreg;
    // A popup item with flag 0 disappears, whereas a menu item above stays visible and is only
    // disabled. No onclick is set here, since cadpopuplast reports the choice itself.
    e.visible = on;
    e.enabled = on;
}

void copypopup() {
    if (core.cadmode == 0) return;
    // Emptying the list first keeps items of a longer earlier popup from staying behind the new
    // ones.
    unloadpopup();
    // Menus 1 to 15 are copied up to their own length; any other number up to the bar's.
    const bool own = core.pendingmenu >= 1 && core.pendingmenu <= 15;
    const int16_t source = core.pendingmenu > 18 ? popupmenuholder : core.pendingmenu;
    for (int16_t i = 1; i <= 20; ++i) {
        if (i > (own ? cad.mainmenu.itemcount(core.pendingmenu) : topmenucount)) break;
        std::string caption;
        // Past the end of the source the caption stays empty: menu 16 with 6 items gives 6
        // captions and then 14 empty entries.
        if (source >= 1 && i <= cad.mainmenu.itemcount(source))
            caption = nest.mainmenus[static_cast<std::size_t>(source)][static_cast<std::size_t>(i)].caption;
        cad.textreg = caption;
        cad.itemflag = 1;
        uis.menubuildno = 20;
        cad.itemindex = i;
        loadc();
    }
}

// ---------------------------------------------------------------- menu enabling

namespace {

// Changes only the enabled state of the top entries. Hidden entries stay hidden, and the item
// states set from the masks are untouched.
void settopmenus(bool on) {
    for (int16_t m = 1; m <= topmenucount; ++m) cad.mainmenu.dummy[static_cast<std::size_t>(m)].enabled = on;
}

}  // namespace

// Shared names: the CAD editions here, the nesting program's in its own main window.
void menudisable() {
    if (core.cadmode == 0) return nestmenudisable();
    settopmenus(false);
    // View stays usable while the rest of the bar is blocked; menudisable2 blocks it as well.
    cad.mainmenu.dummy[viewmenu].enabled = true;
}

void menudisable2() {
    if (core.cadmode == 0) return;
    settopmenus(false);
}

void allmenudisable() {
    if (core.cadmode == 0) return nestallmenudisable();
    menudisable();
    // Must follow menudisable, which has just switched View back on.
    cad.mainmenu.dummy[viewmenu].enabled = false;
}

void allmenuenable() {
    if (core.cadmode == 0) return nestallmenuenable();
    settopmenus(true);
}

void menuenable() {
    if (core.cadmode == 0) return nestmenuenable();
    settopmenus(true);
}

// ---------------------------------------------------------------- popup list

void cadloadpopup() {
    // Every element but the first goes; the first is the array's template.
    unloadpopup();
    cad.itemflag = 0;
    // 20 lies beyond the numbers for the bar and the menus, so loadc puts the fields into the
    // popup list.
    uis.menubuildno = 20;
    // The split must not cost the caller the line it is reading or its operands.
    const std::string keptqn = core.qntext, keptstr = core.strreg, keptmask = uis.menumask;
    const std::vector<std::string> keptfields = core.fieldlist;
    const int16_t keptcount = core.fieldcount;
    LOADNmenu();
    // The text comes back with its title, which cadpopuplast later reads from the part before '%'.
    core.qntext = keptqn;
    core.strreg = keptstr;
    uis.menumask = keptmask;
    core.fieldlist = keptfields;
    core.fieldcount = keptcount;
}

// Two elements are the unused 0 and item 1, so item 1 keeps its old caption until loadc overwrites
// it.
void cadunloadpopup() {
    auto& popup = cad.mainmenu.items(popupmenuholder);
    if (popup.size() > 2) popup.resize(2);
}

void cadpopuplast() {
    const WindowMetrics m = ui().windowmetrics();
    core.penpos.x = static_cast<float>(m.screenwidth / 2);
    core.penpos.y = static_cast<float>(m.screenheight * 0.4);
    // Menus and cad.ikeydisable are set before the list opens and released after it closes, so no
    // menu command can start in between.
    allmenudisable();
    cad.ikeydisable = 1;
    auto& popup = cad.mainmenu.items(popupmenuholder);
    std::vector<std::string> captions;
    std::vector<bool> usable, shown;
    for (std::size_t i = 1; i < popup.size(); ++i) {
        captions.push_back(popup[i].caption);
        // These vectors count from 0 and the popup from 1, so item i is found at i - 1. Hidden
        // items are passed on too, which keeps the numbers aligned.
        usable.push_back(popup[i].visible && popup[i].enabled);
        shown.push_back(popup[i].visible);
    }
    const std::size_t percent = core.qntext.find('%');
    const std::string title = percent == std::string::npos ? std::string() : core.qntext.substr(0, percent);
    // The caller's last choice opens selected, so Enter repeats it.
    const bool preselect = uis.defaultanswer >= 1 && static_cast<std::size_t>(uis.defaultanswer) <= captions.size() &&
                           usable[static_cast<std::size_t>(uis.defaultanswer - 1)];
    // The preselection counts from 1, with 0 for none, and is cleared after the call so that the
    // next list does not inherit it.
    ui().setpopuppreselected(preselect ? uis.defaultanswer : 0);
    const int chosen = captions.empty() ? 0 : ui().popupmenu(title, captions, usable, shown);
    ui().setpopuppreselected(0);
    // Without a usable choice itemclick is not called, and uis.choicereg keeps the value it had
    // before.
    if (chosen >= 1 && static_cast<std::size_t>(chosen) <= captions.size() && usable[static_cast<std::size_t>(chosen - 1)])
        cad.mainmenu.itemclick(popupmenuholder, static_cast<int16_t>(chosen));
    allmenuenable();
    // A cancel raised while the list was open ends with the list and does not reach the caller.
    core.cancelflag = 0;
    cad.ikeydisable = 0;
}

// ---------------------------------------------------------------- window set-up

void mdiform_load() {
    if (core.cadmode == 0) return nestmdiformload();
    cad.mainmenu.formloaded = true;
    cad.mainmenu.caption = msg(47, 10, " Korvane");
    // Comes before the language ticks below, which need the Language items to exist.
    buildmenus();
    sizemainmenu(helpmenu, 1);
    auto& help = cad.mainmenu.items(helpmenu);
    // buildmenus fills menus 1 to 17 only, so the one Help item is made by hand. On a later load
    // the caption is already there and the item is kept.
    if (help[1].caption.empty()) {
        help[1].caption = "help";
        help[1].name = "dummy18";
        help[1].container = "dummy18";
        help[1].onclick = [] { cad.mainmenu.itemclick(helpmenu, 1); };
        help[1].kind = ControlKind::Menu;
        help[1].index = 1;
    }
    cadloadimagelist();
    cadloadbar();
    loadkerf();
    // uis.languageindex counts from 0 and the menu items from 1: index 0 ticks item 1.
    const int16_t tick = static_cast<int16_t>(uis.languageindex + 1);
    auto& languages = cad.mainmenu.items(languagemenu);
    for (std::size_t i = 1; i < languages.size(); ++i) languages[i].checked = static_cast<int16_t>(i) == tick;
}

void loadkerf() {
    const WindowMetrics m = ui().windowmetrics();
    if (cad.mainmenu.piccommon.width <= 0) cad.mainmenu.piccommon.width = 1335;
    if (cad.mainmenu.piccommon.height <= 0) cad.mainmenu.piccommon.height = 375;
    // The left edge lies three widths in from the right of the screen; at the default width of
    // 1335 that is 4005.
    cad.mainmenu.piccommon.left = m.screenwidth - 3 * cad.mainmenu.piccommon.width;
    cad.mainmenu.piccommon.top = 0;
}

void hidekerf() { cad.mainmenu.piccommon.visible = false; }

void showkerf() {
    if (core.cadmode == 0) return;  // the nesting and plotting programs show no kerf here
    LabelControl& box = cad.mainmenu.piccommon;
    if (!(pth.adjustgeometry > 0 && pth.kerfwidth > 0)) {
        box.visible = false;
        return;
    }
    box.visible = true;
    box.backcolour = 12;  // red
    box.underline = true;
    float factor = settings.ncfactor;
    // A zero or negative factor would spoil the division below, so it counts as 1.
    if (factor < core.tolerance) factor = 1;
    const bool known = core.cadmode == 0 || (nc.currentprocess > 0 && core.DWG1.thickness > 0);
    // The figure shown is twice pth.kerfwidth in display units: 1.27 with a factor of 25.4 gives
    // 0.1. Without a process or a plate thickness, asterisks stand in for it.
    cad.mainmenu.txtText1.text = known ? strsingle(pth.kerfwidth * 2 / factor) + cfg.lengthlabel : std::string("***");
    box.picture = toolbaricon("CUT");
    box.tooltip = msg(71, 25, "Kerf will be applied on output");
    box.enabled = false;
}

void mainshowbmp() { showbmp(); }

void cadshowunits() {
    // A panel a tenth of the window wide, its right edge a quarter of its width from the window's.
    const WindowMetrics m = ui().windowmetrics();
    const double window = cad.mainmenu.width > 0 ? cad.mainmenu.width : m.workwidth > 0 ? m.workwidth : m.screenwidth;
    LabelControl& frame = cad.mainmenu.Frame1;
    frame.width = window / 10;
    // With a window 1000 wide the panel is 100 wide and starts at 875, so it ends at 975, 25 short
    // of the edge.
    frame.left = window - 1.25 * frame.width;
    frame.caption.clear();
    frame.visible = true;
    // core.strreg is left holding the unit name, so a caller that needs its old content must save
    // it.
    core.strreg = settings.inchinput ? msg(33, 106, "Inch") : msg(33, 105, "Metric");
    cad.mainmenu.btntoolbar.caption = core.strreg;
    nest.btntoolbarcaption = core.strreg;
}

void switchlanguage(int16_t item) {
    // With one language there is nothing to switch to.
    if (uis.languagecount <= 1) return;
    // Items count from 1 and language files from 0; an item without a file is ignored.
    const int16_t chosen = static_cast<int16_t>(item - 1);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= uis.languagefiles.size()) return;
    auto tick = [](int16_t menu, int16_t index, bool on) {
        auto& items = cad.mainmenu.items(menu);
        if (index >= 1 && static_cast<std::size_t>(index) < items.size()) items[static_cast<std::size_t>(index)].checked = on;
    };
    if (core.cadmode != 0) {
        // Choosing the language in use reloads it all the same: the menus are built again.
        tick(languagemenu, static_cast<int16_t>(uis.languageindex + 1), false);
        tick(languagemenu, item, true);
        uis.languageprevious = uis.languageindex;
        uis.languageindex = chosen;
        loadlanguagefile();
        findlanguagefiles(uis.languagecount);
        unloadform("FPATHDATA");
        // Runs after the language file is loaded, because the menu texts are taken from the
        // message table while the menus are built.
        mdiform_load();
        setmenustate();
        // buildmenus has cut the File menu and set core.recentmenucount to 0, so the recent
        // drawings must be listed again.
        loadrecentfiles();
        showunits();
        return;
    }
    constexpr int16_t setupmenu = 4;
    // Ticked before the early return, so choosing the current language again leaves it ticked.
    tick(setupmenu, item, true);
    if (chosen == uis.languageindex) return;
    tick(setupmenu, static_cast<int16_t>(uis.languageindex + 1), false);
    uis.languageprevious = uis.languageindex;
    uis.languageindex = chosen;
    tick(setupmenu, item, true);
    loadlanguagefile();
    findlanguagefiles(uis.languagecount);
    if (settings.machinecount <= 0) {
        auto& machine = cad.mainmenu.items(3);
        if (machine.size() > 1) machine[1].enabled = false;
    }
}

// ---------------------------------------------------------------- the File menu as the recent files see it

int cadfilemenucount() { return cad.mainmenu.itemcount(filesmenu); }

MenuControl& cadfilemenuitem(int k) {
    sizemainmenu(filesmenu, static_cast<int16_t>(k));
    MenuControl& e = nest.mainmenus[filesmenu][static_cast<std::size_t>(k)];
    // An item beyond those the menu text loaded (a recent drawing, the separators, the moved
    // Exit) belongs to the File menu as the loaded ones do, or the window would not show it.
    if (e.name.empty()) {
        // The handler captures this copy by value, so it keeps its own number after the call ends.
        const int16_t index = static_cast<int16_t>(k);
        e.name = "dummy" + inttext(filesmenu);
        e.container = e.name;
        e.kind = ControlKind::Menu;
        e.index = index;
        e.onclick = [index] { cad.mainmenu.itemclick(filesmenu, index); };
    }
    return e;
}

// k is the first item to go: 17 keeps items 1 to 16. A k below 1 or past the end changes nothing,
// so the list never grows here.
void truncatecadfilemenu(int k) {
    auto& files = cad.mainmenu.items(filesmenu);
    if (k >= 1 && k < static_cast<int>(files.size())) files.resize(static_cast<std::size_t>(k));
}

// ---------------------------------------------------------------- reset

namespace {
}  // namespace

}  // namespace cnc
