#include "cad/cadlayers.h"
#include "core/fonts.h"
#include "core/helpers.h"
#include "core/recentfiles.h"
#include "core/startvalues.h"
#include "graphics/indexpage.h"
#include "nesting/mainwindow.h"
#include "nesting/nestfiles.h"
#include "ui/printpreview.h"
#include "core/corestate.h"

namespace cnc {

const startvalues helperstart{core.stopflag, core.recentfiles, core.recentcount, core.recentcapacity, core.recentmenucount,
                              core.recentlistname, core.recentready, core.skiprecentonce, core.backupname};

// The registers of the program helpers, and of the least forms of other subsystems that they
// read, until each owner resets its own.
void resethelperregisters() {
    helperstart.restore();
    resetfontregisters();
    resetmainwindowregisters();
    resetnestfileregisters();
    resetcadlayerregisters();
    resetindexpageregisters();
    resetprintpreviewregisters();
}

}  // namespace cnc
