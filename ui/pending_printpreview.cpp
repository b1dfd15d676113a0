// LEAST FORM of the print preview, until it is built: CreateDoc only counts the rebuilds; no
// document is laid out.
#include "ui/printpreview.h"
#include "ui/uistate.h"

namespace cnc {


void printpreviewform::CreateDoc() { ++documentbuilds; }

}  // namespace cnc
