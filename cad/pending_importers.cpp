// LEAST FORM of the File menu's importers and of the batch plot, until they are built: DXF
// Restore (dxfbatch), DWG Restore (dwgbatch), the scanner file input (readscanner), the DSTV
// and StruCAD translation (dstvtranslate) and batchplotfiles. Each reads and prints nothing,
// leaves the drawing as it is and reports failure (statusflag 1).
#include "cad/importers.h"
#include "core/corestate.h"

namespace cnc {

namespace {
void notbuilt() { core.statusflag = 1; }
}  // namespace

void dxfbatch() { notbuilt(); }
void dwgbatch() { notbuilt(); }
void readscanner() { notbuilt(); }
void dstvtranslate() { notbuilt(); }
void batchplotfiles() { notbuilt(); }

}  // namespace cnc
