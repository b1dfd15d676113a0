// LEAST FORM of the move-all passes, until they are built: moveallpasses pushes every placement
// once, in placement order, the way pendingitem asks (6 left, 7 down, 8 up, 9 right); Jostle (10)
// pushes each left and then down. Left out: the repeated cycles, the pause and the abort.
#include "nesting/mainloop.h"
#include "nesting/nestedit.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void moveallpasses() {
    const int16_t item = core.pendingitem;
    if (item < 6 || item > 10) return;
    const int16_t directions[] = {0, 1, 2, 3};
    for (int k = 1; k <= core.nestarrays.nplaced; ++k) {
        nest.curnest.curpart = static_cast<int16_t>(k);
        if (item == 10) {
            movenestedpart(0);
            movenestedpart(1);
        } else {
            movenestedpart(directions[item - 6]);
        }
    }
}

}  // namespace cnc
