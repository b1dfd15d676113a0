// The command entry: every menu click, toolbar key and posted command arrives as a pair. The
// nest main loop picks the pair up; the plotting mode has no such loop and runs it at once.
#include "core/corestate.h"
#include "nesting/nesting.h"
#include "nesting/shell/neststartup.h"

namespace cnc {

void menuselect(int16_t menu, int16_t item) {
    core.pendingmenu = menu;
    core.pendingitem = item;
    // Only the plotting program has nobody else to pick the pair up.
    if (core.nestmode == 1 || core.plotmode == 0) return;
    plotdispatch(menu, item);
}

}  // namespace cnc
