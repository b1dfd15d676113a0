// LEAST FORM of the file types dialog, until it is built: setmenuoptions leaves every button as
// it is (no file workflow is kept); setfforward leaves the PAUSE, PLAY and FFORWARD buttons as
// the toolbar build left them.
#include "paths/setftype.h"

namespace cnc {

void setmenuoptions() {}
void setfforward() {}

}  // namespace cnc
