// LEAST FORM of the nesting program's plate choice at start-up, until it is built:
// showblanksandparts chooses no plate.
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


// No plate is chosen: the plate size stays as it is.
void showblanksandparts() {}

}  // namespace cnc
