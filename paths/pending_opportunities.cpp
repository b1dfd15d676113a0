// LEAST FORM until opportunities between parts, profile bridges and opportunity leads are
// built: checkopportunities answers no, so the pipeline never reaches findopportunities,
// orderopportunities, addbridges or leadallpaths; those report failure and change nothing.
// Left out: the whole opportunity search, bridge placing and opportunity leads.
#include "core/registers.h"
#include "paths/pipeline.h"

namespace cnc {

void checkopportunities() { answerflag = 0; }
void findopportunities() { statusflag = 1; }
void orderopportunities() {}
void addbridges() {}
void leadallpaths() {}

}  // namespace cnc
