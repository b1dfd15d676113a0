#pragma once
// The nesting program's main window as the shared code sees it: its toolbar buttons by key
// word and its menus (menu number, then item number, both from 1), and the marks of the
// shell, the engine and the nest loop that decide which buttons are usable.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {

// The main window's toolbar: one button per command, named by its key word.
inline std::vector<ToolButton> Toolbar1;
// The main window's menus: mainmenus[m][i] is item i of menu m ([0] unused in both).
inline std::vector<std::vector<MenuControl>> mainmenus;

inline int16_t holefilling = 0;      // set by hole filling just before its point wait
inline int16_t oopscount = 0;        // nest states saved in the oops ring
inline int16_t servicerequests = 0;  // the service-request button is usable
inline int16_t bridgingpossible = 1; // bridging can be offered for the current nest
inline int16_t bridgenesting = 0;    // the nest type is bridge nesting
inline int16_t nestscreenmark = 0;   // -99 while the nest screen is set up
inline std::string releasetext;      // the release text start-up sets

// Finds a button by its key word; nullptr when the toolbar has none.
ToolButton* toolbarbutton(const std::string& key);
// Makes menu `menu` hold at least `items` items.
void sizemainmenu(int16_t menu, int16_t items);

void resetmainwindowregisters();

}  // namespace cnc
