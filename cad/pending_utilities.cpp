// LEAST FORM of the Utility menu's commands that are not built yet: Bevel Calculator and Stretch.
// Each changes nothing and reports failure (statusflag 1).
#include "cad/utilities.h"
#include "core/corestate.h"

namespace cnc {

namespace {
void notbuilt() { core.statusflag = 1; }
}  // namespace

void syncpathpoint() { notbuilt(); }
void stretchentities() { notbuilt(); }

}  // namespace cnc
