// LEAST FORM of the toolbar's common-cut indicator until the toolbar indicators are built: the
// window's load calls it and nothing is shown.
#include "nesting/nestmenus.h"

namespace cnc {

void loadcommoncut() {}

}  // namespace cnc
