// LEAST FORM of initpathtable until the kerf removal builds it: the path count and the current
// path 0 and every path row emptied; the table keeps the size it has.
#include "core/drawing.h"
#include "nctools/ncparts.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"

namespace cnc {

void initpathtable() {
    drawingrecord& d = core.DWG1;
    for (int p = 1; p <= d.paths.capacity(); ++p) d.paths[p] = pathrecord{};
    d.pathcount = 0;
    pth.curpath = 0;
}

}  // namespace cnc
