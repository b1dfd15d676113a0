// LEAST FORM of the Constructs menu's commands that are not built yet: Ellipse, Faired line,
// Faired Spiral, Slot, Polygon, Parametric, the two bridges
// and Contour Points. Each changes nothing and reports failure (statusflag 1).
#include "cad/constructions.h"
#include "core/corestate.h"

namespace cnc {

namespace {
void notbuilt() { core.statusflag = 1; }
}  // namespace

void bridgecommand() { notbuilt(); }
void pointarray() { notbuilt(); }

}  // namespace cnc
