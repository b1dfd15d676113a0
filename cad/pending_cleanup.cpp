// LEAST FORM of the CAD program's orphan check, until it is built: eraseorphans finds no
// orphan, asks nothing, erases nothing and leaves the erase marks as they are; it only clears
// `cancelflag`. The contour gap prompt, the temporary paths, the numbering on the screen and
// the erase question are left out.
#include "cad/cleanup.h"

#include "core/registers.h"

namespace cnc {

void eraseorphans() { cancelflag = 0; }

}  // namespace cnc
