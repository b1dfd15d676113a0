// LEAST FORM of the resequence command, until it is built: resequencemenu keeps the plate's
// cutting sequence as it stands.
#include "nesting/nestoutput.h"

namespace cnc {

void resequencemenu(int16_t) {}

}  // namespace cnc
