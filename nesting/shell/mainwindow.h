#pragma once
// The nesting program's main window as the shared code sees it: its toolbar buttons by key
// word and its menus (menu number, then item number, both from 1), and the marks of the
// shell, the engine and the nest loop that decide which buttons are usable.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace cnc {



// Finds a button by its key word; nullptr when the toolbar has none.
ToolButton* toolbarbutton(const std::string& key);
// Makes menu `menu` hold at least `items` items.
void sizemainmenu(int16_t menu, int16_t items);
// The accept/reject state of the toolbar: only the view and accept/reject buttons shown.
void zabuttons();
void remzabuttons();
// A press of a nest toolbar button: its key posts a command pair or raises a flag.
void nesttoolbarclick(const std::string& key);


}  // namespace cnc
