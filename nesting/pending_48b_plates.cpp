// LEAST FORM of the plate file routines, until they are built: loadplatefile takes
// loadplatename as the plate file and loads the plate; firstplate and pickplate load the plate
// as it stands (taken even when its outline cannot be read), and a pick with no plate list is
// cancelled.
#include "core/corestate.h"
#include "nesting/nestlists.h"
#include "nesting/neststate.h"
#include "nesting/platestore.h"

namespace cnc {

void loadplatefile() {
    if (!nest.loadplatename.empty()) nest.curnest.platename = nest.loadplatename;
    loadplate();
}

void firstplate() { loadplate(); }

void pickplate() {
    if (nest.nlistrows == 0) {
        core.cancelflag = 1;
        return;
    }
    loadplate();
    core.cancelflag = 0;
}

}  // namespace cnc
