// LEAST FORM of the file types dialog, until it is built: setmenuoptions leaves every button as
// it is (no file workflow is kept).
#include "paths/setftype.h"

namespace cnc {

void setmenuoptions() {}

}  // namespace cnc
