// LEAST FORM, written by the graphics output until the toolbar state by program mode is
// built: the toolbar calls that point input and the screen driver make around their waits.
// The owner replaces this file.
#include "graphics/foreign.h"

namespace cnc {

// No toolbar exists yet: nothing to disable or set.
void disabletoolbar() {}
void settoolbardraw() {}
void settoolbarstate() {}

}  // namespace cnc
