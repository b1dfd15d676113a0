#include "platform/ui.h"
#include "ui/ui.h"

namespace cnc {

// Least form until the interaction routine is built: status and error lines reach the platform.
void qn(int16_t ifn) {
    if (ifn < 7) statusflag = 0;
    if (ifn == 4 || ifn == 5 || ifn == 6 || ifn == 7) ui().showmessageline(MessageLine::User, qntext, true);
}

void resetuiregisters() {}

}  // namespace cnc
