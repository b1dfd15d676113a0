// LEAST FORM until the nest output's path ordering is built: orderpathsbyprocess keeps the
// order the pipeline made. Left out: renumbering by the selected processes and point paths.
#include "paths/pipeline.h"

namespace cnc {

void orderpathsbyprocess() {}

}  // namespace cnc
