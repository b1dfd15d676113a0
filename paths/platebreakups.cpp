/*
 * Clears the plate-edge breakup points, their counts and the edge start path.
 */
#include "paths/platebreakups.h"
#include "paths/pathsstate.h"

namespace cnc {

void resetbreakupregisters() {
    pth.breakuppoints.fill(breakuppoint{});
    pth.breakupcount = 0;
    pth.breakupsfound = 0;
    pth.edgestartpath = 0;
}

}  // namespace cnc
