#pragma once
// The CAD program's File menu: the first menu of its main window (`mainmenus[1]`), as the
// recent-files list sees it.

#include <vector>

#include "platform/form.h"

namespace cnc {

// Number of items in the File menu.
int cadfilemenucount();
// Item k (from 1), created (empty, visible, enabled) when the menu has fewer items.
MenuControl& cadfilemenuitem(int k);
// Removes item k and every item after it.
void truncatecadfilemenu(int k);


}  // namespace cnc
