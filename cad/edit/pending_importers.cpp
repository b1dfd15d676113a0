// LEAST FORM of the File menu's importers, until they are built: the scanner file input
// (readscanner), and the DSTV and StruCAD translation (dstvtranslate). Each reads and prints nothing,
// leaves the drawing as it is and reports failure (statusflag 1).
#include "cad/shell/importers.h"
#include "core/corestate.h"

namespace cnc {

namespace {
void notbuilt() { core.statusflag = 1; }
}  // namespace

void readscanner() { notbuilt(); }
void dstvtranslate() { notbuilt(); }

}  // namespace cnc
