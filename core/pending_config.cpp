// LEAST FORM, stood in by the settings subsystem until the recent-files list is built: the
// CAD program's state-file routines read and write the list through these. Replace with the
// real ones and drop the declarations from config/neighbours.h.
#include "config/neighbours.h"

namespace cnc {

// No list is kept yet: nothing to read or write.
void loadrecentfiles() {}
void saverecentfiles() {}

}  // namespace cnc
