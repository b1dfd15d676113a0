// Paths of a drawing re-measured from their chains: boxes, directions and labels first, then
// the parts and the per-path kinds again.
#include <algorithm>

#include "core/arcfit.h"
#include "core/extents.h"
#include "core/registers.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathidentify.h"
#include "paths/pathmeasure.h"
#include "paths/pathparts.h"
#include "paths/pathregisters.h"
#include "paths/pipelineregisters.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "paths/pathupkeep.h"

namespace cnc {

void rebuildpaths() {
    // Unattended for its own run only: a caller outside a part load asks its questions again.
    const int16_t keptauto = pth.automode;
    pth.automode = 1;
    calcdrawingextents();
    const int count = std::min<int>(core.DWG1.pathcount, core.DWG1.paths.capacity());
    for (int p = 1; p <= count; ++p) {
        // Identified chains carry their path number negated on the entities.
        int16_t first = 0;
        findchainstart(first, static_cast<int16_t>(-p));
        if (first == 0) findchainstart(first, static_cast<int16_t>(p));
        if (first == 0) continue;
        core.NL = first;
        pth.curpath = static_cast<int16_t>(p);
        measurepath();
        setpathentry();
    }
    pth.quietflag = 1;
    findpaths();
    processallpaths();
    pth.automode = keptauto;
}

}  // namespace cnc
