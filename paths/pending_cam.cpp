// LEAST FORM, written by the CAM file helper until the path settings dialog is built: only
// what the path settings commands ask of it (setplist). The owner replaces this file.
#include "core/registers.h"
#include "paths/pathforeign.h"

namespace cnc {

// Without the dialog the settings stand as they are: the dialog counts as accepted.
void setplist() { cancelflag = 0; }

}  // namespace cnc
