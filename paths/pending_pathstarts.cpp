// LEAST FORM until path starts for opportunity and dual-kerf cutting are built: preparepath,
// alignpathstart and breakcircleatstart leave the path as it is. Left out: dual-kerf splits,
// alignment of starts with the part and the circle break at the part start direction.
#include "core/registers.h"
#include "paths/pipeline.h"
#include "core/corestate.h"

namespace cnc {

void preparepath() { core.answerflag = 0; }  // answerflag 1 would mean the path is finished
void alignpathstart() {}
void breakcircleatstart() {}

}  // namespace cnc
