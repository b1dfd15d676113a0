// LEAST FORM until the NC generator's path services are built: resetncstate and
// countkerflayers do nothing, chainprocessentities gathers nothing. Left out: the lead, bevel
// and burner state of the generator, the kerf layer count and point-process paths.
#include "core/registers.h"
#include "nc/ncregisters.h"
#include "paths/pipeline.h"

namespace cnc {

void resetncstate() {}
void countkerflayers() {}
void chainprocessentities() { gatherednothing = 1; }

}  // namespace cnc
