// LEAST FORM of the parts-list placements, until they are built: addpartfromlist and
// placelistpart place nothing.
#include "nesting/mainloop.h"

namespace cnc {

void addpartfromlist() {}
void placelistpart() {}

}  // namespace cnc
