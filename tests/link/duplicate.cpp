// A second definition of a library routine, as a stand-in left beside its finished owner
// would be: the link must refuse it.
#include "core/registers.h"
#include "config/programstate.h"

namespace cnc {

void resetprogramstate() {}

}  // namespace cnc
