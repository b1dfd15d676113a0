// LEAST FORM until the NC generator's point-process paths are built: chainprocessentities
// gathers nothing. Left out: gathering the free entities of a non-cutting process.
#include "nc/ncregisters.h"
#include "nc/ncroutines.h"

namespace cnc {

void chainprocessentities() { gatherednothing = 1; }

}  // namespace cnc
