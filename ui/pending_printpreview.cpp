// LEAST FORM of the print preview, until it is built: CreateDoc only counts the rebuilds; no
// document is laid out.
#include "core/startvalues.h"
#include "ui/printpreview.h"
#include "ui/uistate.h"

namespace cnc {

const startvalues printpreviewstart{uis.frmPreview};

void resetprintpreviewregisters() { printpreviewstart.restore(); }

void printpreviewform::CreateDoc() { ++documentbuilds; }

}  // namespace cnc
