// LEAST FORM, written by the CAM file helper until the path settings dialog is built: only
// what the path settings commands ask of it (setplist). The dialog is a bare form: a scripted
// Ok accepts the settings as they stand (an action may change them first), a Cancel or no
// answer cancels. The owner replaces this file.
#include "core/registers.h"
#include "paths/pathforeign.h"
#include "platform/ui.h"

namespace cnc {

namespace {

class setplistform : public Form {
public:
    setplistform() { formname = "setplist"; }
    bool acceptanswer(const Answer& a) override {
        if (a.kind == Answer::Kind::Ok) return true;
        if (a.kind == Answer::Kind::Cancel) {
            cancelled = true;
            return true;
        }
        return false;
    }
};

}  // namespace

void setplist() {
    setplistform form;
    cancelflag = ui().showmodal(form) ? 0 : 1;
}

}  // namespace cnc
