// LEAST FORM of the Constructs menu's commands that are not built yet: Ellipse, Faired line,
// Faired Spiral, Slot, Polygon and Parametric. Each changes nothing and reports failure (statusflag 1).
#include "cad/constructions.h"
#include "core/corestate.h"

namespace cnc {

namespace {
void notbuilt() { core.statusflag = 1; }
}  // namespace

void drawellipse() { notbuilt(); }
void fairspline() { notbuilt(); }
void drawspiral() { notbuilt(); }
void drawslot() { notbuilt(); }
void drawpolygon() { notbuilt(); }
void checkdimension() { notbuilt(); }

}  // namespace cnc
