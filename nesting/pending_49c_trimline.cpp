// LEAST FORM of the Trim command, until it is built: trimcommand works the trim line out again
// from every placement and draws it.
#include "nesting/mainloop.h"
#include "nesting/nesting.h"
#include "nesting/nestfiles.h"
#include "nesting/trimline.h"

namespace cnc {

void trimcommand() {
    calctrimline();
    trimplate();
}

}  // namespace cnc
