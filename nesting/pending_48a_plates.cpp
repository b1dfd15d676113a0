// LEAST FORM of the plate list row, the plate outline load and the plate area a cut list's
// plate needs, until the plate files are built: none of them does anything.
#include "nesting/cutlist.h"

namespace cnc {

void addplaterow() {}
void loadplatefile() {}
void calcplatearea() {}

}  // namespace cnc
