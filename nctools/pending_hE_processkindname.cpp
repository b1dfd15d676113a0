// LEAST FORM of processkindname, which the part plotting owns: the class display names the
// translation dialog labels its processes with.
#include <cstddef>

#include "config/configstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nctools/translate.h"
#include "ui/msgtable.h"

namespace cnc {

void processkindname() {
    const int p = cfg.loopindex;
    const int c = p >= 0 && p <= processtablesize ? nc.processclass[static_cast<std::size_t>(p)] : 2;
    switch (c) {
        case 0: core.strreg = msg(27, 3, "Point"); break;
        case 1: core.strreg = msg(84, 50, "Mark"); break;
        case 3:
        case 4: core.strreg = msg(84, 51, "Plasma fixed bevel"); break;
        case 5: core.strreg = msg(24, 72, "Oxy bevel"); break;
        case 6: core.strreg = msg(27, 5, "Text"); break;
        case 7: core.strreg = msg(84, 52, "Variable Plasma bevel"); break;
        case 8: core.strreg = msg(84, 53, "Arc center for Drill"); break;
        case 9: core.strreg = msg(84, 54, "Round punch"); break;
        case 10: core.strreg = msg(84, 55, "Oval punch"); break;
        default: core.strreg = msg(108, 8, "Cut"); break;
    }
}

}  // namespace cnc
