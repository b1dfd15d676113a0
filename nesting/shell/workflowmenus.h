#pragma once
// The nesting program's menus and toolbar buttons enabled by the workflow state: the file
// types, a frozen nest, automatic or interactive nesting.

#include <cstdint>

namespace cnc {

// The main menus by their place on the menu bar.
namespace nestmenu {
constexpr int16_t file = 1, nests = 2, nesting = 3, interactive = 4, output = 6, utilities = 7;
}

// Item `item` of main menu `menu` enabled or disabled; nothing for an item the menus lack.
void enablemenuitem(int16_t menu, int16_t item, bool on);
// Enables the toolbar buttons of the file workflow for the current workflow state.
void setmenuoptions();
// Sets the PAUSE, PLAY and FFORWARD buttons for the current state of automatic nesting.
void setfforward();
void setinteract();
void korvanebutton(int16_t flag);
void reseqbutton(int16_t flag);

}  // namespace cnc
