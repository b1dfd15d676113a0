// LEAST FORM of the nesting program's parts list, until it is built: fulldatavisible (never),
// showgenlist (a plain popup of the materials instead of the list dialog) and costcycle (no
// costing: nothing is costed). showblanksandparts chooses no plate.
#include "nesting/neststartup.h"
#include <vector>

#include "cad/mainmenu.h"
#include "config/materials.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioroutines.h"
#include "nesting/nesting.h"
#include "paths/pathregisters.h"
#include "platform/ui.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {


bool fulldatavisible() { return false; }
// The material picker as a plain list: name and grade per material.
void showgenlist() {
    std::vector<std::string> items;
    for (int16_t k = 1; k <= cfg.materialcount && k <= materialcapacity; ++k)
        items.push_back(cfg.materialtable[k].name + " " + cfg.materialtable[k].grade);
    int picked = ui().popupmenu(msg(53, 1, "select one"), items, std::vector<bool>(items.size(), true));
    if (picked >= 1) uis.choicereg = static_cast<int16_t>(picked);
    else core.cancelflag = 1;
}

// No costing dialog yet: nothing is costed.
void costcycle() {}

// No plate is chosen: the plate size stays as it is.
void showblanksandparts() {}

}  // namespace cnc
