// The Verify item that shows the lines cut once for two parts.
#include "cad/cadroutines.h"

#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/plotent.h"
#include "graphics/gioroutines.h"
#include "paths/commonlines.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"

namespace cnc {

// Relies on paircommonlines to fill commonpartner, then draws each entity that has one in pen 14.
// The number reported is of entities, not of pairs.
void showcommoncuts() {
    paircommonlines();
    const int16_t keptpen = currentpen(), keptnl = core.NL;
    setcurrentpen(14);
    setpencolour();
    int16_t count = 0;
    for (int16_t i = 1; i <= core.DWG1.NLS; ++i) {
        if (!core.DWG1.entities.valid(i) || core.DWG1.entities[i].commonpartner == 0) continue;
        core.NL = i;
        plotent2();
        ++count;
    }
    core.NL = keptnl;
    setcurrentpen(keptpen);
    core.qntext = inttext(count) + msg(27, 130, " common entities");
    // The highlighted lines stay visible behind the message; the redraw afterwards restores their
    // normal look.
    qn(7);
    gio(18);
    redrawscreen();
}

}  // namespace cnc
