// LEAST FORM, written by the CAM file helper until the plot templates are built: only what the
// CAM reader asks of the template fields. The owner replaces this file.
#include "core/registers.h"

namespace cnc {

// No template fields are known yet: a field reads as an empty text.
void filltemplate() { strreg.clear(); }

}  // namespace cnc
