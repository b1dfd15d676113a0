// LEAST FORM of the parts list's grid, until the parts list window holds it: a grid of its
// own that nothing fills but a caller, row 0 the headings.
#include "nesting/nesttools.h"

namespace cnc {

GridControl& partslistgrid() {
    static GridControl grid;
    return grid;
}

}  // namespace cnc
