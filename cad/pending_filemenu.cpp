// LEAST FORM of the CAD program's File menu, until its menu builder is built: a plain list of
// items that the start-up (or a test) fills; nothing builds it from the menu texts.
#include "cad/filemenu.h"
#include "core/startvalues.h"

namespace cnc {

const startvalues filemenustart{cadfilemenu};

void resetfilemenuregisters() { filemenustart.restore(); }

int cadfilemenucount() { return static_cast<int>(cadfilemenu.size()) - 1; }

MenuControl& cadfilemenuitem(int k) {
    if (static_cast<int>(cadfilemenu.size()) <= k) cadfilemenu.resize(k + 1);
    return cadfilemenu[k];
}

void truncatecadfilemenu(int k) {
    if (k >= 1 && k < static_cast<int>(cadfilemenu.size())) cadfilemenu.resize(k);
}

}  // namespace cnc
