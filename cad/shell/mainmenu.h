#pragma once
// The CAD program's main window: the menu bar and its item arrays, the popup list, the toolbar,
// the kerf indicator, and the command dispatcher every menu click and toolbar button ends in.
// Its item arrays are the shared main window's menus (`mainmenus`), its buttons the shared
// `Toolbar1`; the nesting program's editions of the shared names are its own window's.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"

namespace cnc {


// Number of top-level menus of the window: 17 menus, Help, the popup holder and a spare.
constexpr int16_t topmenucount = 20;
// Top-level menus of the CAD program by number.
constexpr int16_t filesmenu = 1, viewmenu = 8, languagemenu = 17, helpmenu = 18, popupmenuholder = 19;

class mainmenuform : public Form {
public:
    mainmenuform();

    // Top-level menus 1..20 ([0] unused).
    std::array<MenuControl, topmenucount + 1> dummy{};
    // Item arrays are `mainmenus[1..19]`: dummy1, DUMMY2, DUMMY3, dummy4 .. dummy19.
    std::vector<MenuControl>& items(int16_t menu);
    int16_t itemcount(int16_t menu);
    Control Toolbar1;             // the toolbar itself; its buttons are `cnc::Toolbar1`
    std::vector<ToolImage> ImageList1;
    LabelControl piccommon;       // kerf indicator
    TextControl txtText1;
    LabelControl Frame1;          // panel the shared unit display sizes
    LabelControl btntoolbar;      // unit button the shared unit display writes
    bool formloaded = false;
    bool enabledform = false;

    std::vector<Control*> controls() override;
    void load() override;          // mdiform_load
    bool queryclose() override;    // MDIForm_QueryUnload

    // Events.
    void itemclick(int16_t menu, int16_t index);   // dummy1_Click .. dummy19_Click
    void topclick(int16_t) {}                       // dummy_Click: nothing
    void mousedown(int button);                     // MDIForm_MouseDown
    void terminate();                               // MDIForm_Terminate

public:

    bool operator==(const mainmenuform&) const = default;
};


// Menu loading (the CAD editions of the shared names).
void LOADNmenu();
void loadc();
void copypopup();
// Menu enabling.
void menudisable2();
// Window set-up and the kerf indicator.
void mdiform_load();
void showkerf();
void loadkerf();
void hidekerf();
void mainshowbmp();
// The CAD edition of the units display: sizes `Frame1` and writes the input units on `btntoolbar`.
void cadshowunits();
// The popup list of the interaction routine (the CAD editions behind loadpopup, unloadpopup, popuplast).
void cadloadpopup();
void cadunloadpopup();
void cadpopuplast();
// Menu bar (menu texts, masks, File menu, Language menu).
void buildmenus();
// Toolbar: the shared names pick the CAD or the nesting edition by program mode.
void loadimagelist();
void loadbar();
void cadloadimagelist();
void cadloadbar();
void Toolbar1_ButtonClick(const std::string& key);
void settoolbarcad();
// Command dispatcher, leaving and the View entry.
void runcommand(int16_t& menu, int16_t& item);
void closetrackingdb();
void redrawdrawing();
// Language change of the CAD program: loads the item's language and rebuilds the window.
void switchlanguage(int16_t item);


}  // namespace cnc
