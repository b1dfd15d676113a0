// LEAST FORM, written by the DXF helper until the job values and the drawing window's redraw
// are built: only what the DXF reader and writer ask of them. The owner replaces this file
// (and drops the lines from exchange/dxfforeign.h).
#include <string>

#include "core/core.h"
#include "core/extents.h"
#include "exchange/dxfforeign.h"

namespace cnc {

float jobthickness = 0;
std::string jobmaterial;
std::string jobgrade;

// No drawing window to redraw yet: the extents are worked out all the same.
void redrawscreen() {
    calcdrawingextents();
    statusflag = 0;
}

}  // namespace cnc
