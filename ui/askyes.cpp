/*
 * Asks through qn(8) and reads the outcome back from the shared flags in core.
 */
#include "ui/askyes.h"

#include "core/corestate.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

bool askyes(const std::string& question, bool yesfirst) {
    core.qntext = question;
    uis.defaultanswer = yesfirst ? 1 : 0;
    qn(8);
    uis.defaultanswer = 0;
    return core.answerflag == 1 && core.cancelflag == 0;
}

bool stoprequested() {
    checkstopcode();
    if (core.stopflag == 0 && core.cancelflag == 0) return false;
    // The request is used up before asking, so the same stop is not asked about twice.
    core.stopflag = 0;
    if (askyes(msg(22, 15, "Exit"))) {
        core.cancelflag = 1;
        return true;
    }
    core.cancelflag = 0;
    return false;
}

}  // namespace cnc
