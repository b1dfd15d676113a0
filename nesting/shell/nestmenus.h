#pragma once
// The nesting program's main window `mainmenu` (also the plotting mode's frame): its controls,
// events, the menu builder that turns menu texts into its menus, the menu texts of both modes
// and the menu-bar lock. The shared names (LOADNmenu, loadc, menudisable ...) pick these
// editions outside the CAD program.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cad/shell/mainmenu.h"
#include "platform/form.h"

namespace cnc {

// Top menus 1..16; 16 is the popup and never shows on the bar.
constexpr int16_t nesttopmenucount = 16;
constexpr int16_t nestpopupmenu = 16;
// Menu numbers the window's own handlers care about.
constexpr int16_t nestviewmenu = 5, nestlanguagemenu = 8, nesthelpmenu = 9;
constexpr int16_t plotlanguagemenu = 4, plothelpmenu = 5;
// Entries of `itemtexts` when nothing has set the capacity.
constexpr int16_t itemtextsdefault = 40;

class nestmainform : public Form {
public:
    nestmainform();

    // Top menus `dummy`(1..16) ([0] unused); their item arrays dummy1..dummy16 (DUMMY3 the
    // third) are `nest.mainmenus[1..16]`, whose item 1 always exists.
    std::array<MenuControl, nesttopmenucount + 1> dummy{};
    std::vector<MenuControl>& items(int16_t menu);
    int16_t itemcount(int16_t menu);
    Control Toolbar1;  // the toolbar strip; its buttons are `nest.Toolbar1`
    int imagelistbackcolour = -1;
    LabelControl piccommon;  // nest-type indicator
    TextControl txtText1;
    ButtonControl btntoolbar;  // file-type / units button
    LabelControl Frame1;
    bool formloaded = false;
    bool enabledform = true;

    std::vector<Control*> controls() override;
    void load() override;                        // mdiform_load
    bool queryclose() override { return queryunload(0); }
    // QueryUnload: true lets the window close.
    bool queryunload(int unloadmode);
    void mousedown(int button, int shift = 0, double x = 0, double y = 0);
    void terminate();
    void topclick(int16_t) {}
    // Click of item `index` of item array `menu` (1..16).
    void itemclick(int16_t menu, int16_t index);

    bool operator==(const nestmainform&) const = default;
};

// Menu builder: one menu from `qntext`, `menumask`, `menuindex` (`uis.menubuildno`).
void nestloadnmenu();
void nestloadc();
// Menu texts of both modes.
void loadnestmenus();
void loadplotmenus();
// Menu-bar lock and the window's services.
void nestmenudisable();
void nestmenuenable();
void nestallmenudisable();
void nestallmenuenable();
void unloadmainmenu();
void alloff();
void platearrows(int16_t show);
// The nesting and plotting editions of the window's load.
void nestmdiformload();

}  // namespace cnc
