// LEAST FORM of the nesting program's oops ring count, the hole-filling mark, the
// service-request switch and the bridging marks, until the engine and the nest loop are built:
// no command keeps the marks up to date. sizemainmenu sizes the menus' item arrays for the code
// that reaches them by number.
#include "nesting/mainwindow.h"
#include "nesting/neststate.h"

namespace cnc {


void sizemainmenu(int16_t menu, int16_t items) {
    if (menu < 1) return;
    if (static_cast<int>(nest.mainmenus.size()) <= menu) nest.mainmenus.resize(menu + 1);
    auto& m = nest.mainmenus[menu];
    if (static_cast<int>(m.size()) <= items) m.resize(items + 1);
}

}  // namespace cnc
