// LEAST FORM of NC File Edit's reader and editor until the program table builds them:
// editncfile reads nothing and edits nothing.
#include "plot/plotshell.h"
#include "core/corestate.h"

namespace cnc {

void editncfile() { core.statusflag = 0; }

}  // namespace cnc
