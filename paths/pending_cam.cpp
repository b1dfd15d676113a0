// LEAST FORM, written by the CAM file helper until the path settings dialog is built: only
// what the path settings commands ask of it (setplist). The dialog is a bare form: a scripted
// Ok accepts the settings as they stand (an action may change them first), a Cancel or no
// answer cancels. The owner replaces this file.
#include "core/registers.h"
#include "paths/pathforeign.h"
#include "platform/ui.h"
#include "core/corestate.h"

namespace cnc {

void setplist() {
    PlainForm form("setplist");
    core.cancelflag = ui().showmodal(form) ? 0 : 1;
}

}  // namespace cnc
