// LEAST FORM of the service diagnostic dialog, until the nest parameters are built: only the
// clock switch; the dialog's other service values are left out.
#include "nesting/diagnostic.h"

#include "config/setup.h"
#include "platform/ui.h"
#include "config/settings.h"

namespace cnc {

Diagnostic::Diagnostic() {
    formname = "Diagnostic";
    chkclock.name = "chkclock";
    Command1.name = "Command1";
    Command1.kind = ControlKind::Button;
    width = 3600;
    height = 1500;
}

void Diagnostic::load() {
    caption = "Diagnostic";
    Command1.caption = "OK";
    chkclock.caption = "SHOW CLOCK";
    chkclock.value = settings.showclock >= 1 ? 1 : 0;
}

void Diagnostic::command1click() {
    settings.showclock = static_cast<int16_t>(chkclock.value);
    visible = false;
}

bool Diagnostic::acceptanswer(const Answer& a) {
    if (a.kind == Answer::Kind::Ok) {
        command1click();
        return true;
    }
    if (a.kind == Answer::Kind::Cancel) {
        visible = false;
        return true;
    }
    return false;
}

}  // namespace cnc
