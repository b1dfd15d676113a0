#pragma once
// The nesting program's shell: its main window and the registers only the shell uses.

#include <cstdint>
#include <string>
#include <vector>

#include "nesting/shell/nestmenus.h"
#include "platform/form.h"

namespace cnc {

struct nestshellstate {
    // Main window and its menus.
    nestmainform mainmenu;
    int16_t itemcapacity = 0;      // entries of itemtexts; 0 takes the default
    // also called itemtext
    std::string menuitemtext;      // text of the menu item being built
    int16_t itemenabled = 0;       // 1: the item being built is enabled
    int16_t menulockcount = 0;     // menudisable calls not yet released
    int16_t popupchoice = 0;       // popup item chosen last, 0 none
    // Nest toolbar and its indicators.
    std::vector<ToolImage> ImageList1;  // the toolbar's pictures by key
    int ImageList1size = 0;             // image height and width, pixels
    bool toolbarwrappable = true;       // the buttons wrap onto a second row when the window is narrow
    int16_t toolbarshown = 0;           // the drawing window shows the toolbar
    int16_t sortexpandflag = 0;         // the sort and expand utilities run
    const char* const* drawingmouseicon = nullptr;  // custom pointer of the drawing window
    // Plotting mode: its start-up and command entry.
    std::string ncoutputname;        // the NC program the box nest wrote last
    // Start-up of the nesting program.
    std::vector<std::string> processnames = std::vector<std::string>(11);  // built-in process names, 1..10
    int16_t jobplatecount = 0;      // plates of the NEST.DAT record
    int16_t listingpage = 1;        // listing page number and page count
    int16_t listingpages = 1;

    bool operator==(const nestshellstate&) const = default;
};
inline nestshellstate nestshell;

}  // namespace cnc
