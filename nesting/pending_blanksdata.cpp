// LEAST FORM of the plates list dialog's grid, until the dialog is built: setonerow writes no
// grid row (the rows live in the plate list only).
#include "nesting/plates.h"

namespace cnc {

void setonerow() {}

}  // namespace cnc
