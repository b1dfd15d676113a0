// LEAST FORM of the nest main loop, until it is built: setplateoutline does nothing. askdiscardnest asks "Discard current file data" when there is a part list.
#include "config/statefiles.h"
#include "nesting/neststartup.h"
#include "nesting/nestlayout.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include <cmath>

#include "core/drawing.h"
#include "graphics/gioregisters.h"
#include "nesting/nesting.h"
#include "graphics/gioroutines.h"
#include "nesting/nestrun.h"
#include "nesting/nestlists.h"
#include "nesting/nestmove.h"
#include "nesting/nestedit.h"
#include "nesting/partstore.h"
#include "nesting/nestview.h"
#include "nesting/neststate.h"
#include "nesting/platestore.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {



void setplateoutline() {}

void askdiscardnest() {
    core.cancelflag = 0;
    if (nest.partcount <= 0) return;
    core.qntext = msg(6, 25, "Discard current file data");
    qn(8);
    if (core.answerflag != 1) core.cancelflag = 1;
}

}  // namespace cnc
