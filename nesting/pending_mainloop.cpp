// LEAST FORM of the trim line lists and the undo ring's start: resetnestlists empties the trim
// type and the gas-axe and bridge lists; initoopsring empties the undo ring's count.
#include "nesting/neststartup.h"
#include "paths/nestbridges.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

void resetnestlists() {
    nest.trimsettings.type = 0;
    pth.axecount = 0;
    initbridgelist();
}

void initoopsring() { nest.oopscount = 0; }

}  // namespace cnc
