// LEAST FORM of the nest data, until it is built: clearnestnames empties the nest job's texts
// and clears its thickness and density. Left out: the common-cut kerf, which has no register yet.
#include "nesting/nesting.h"
#include "nesting/neststate.h"

namespace cnc {

void clearnestnames() {
    const float feed = nest.nestjob.feedrate;
    nest.nestjob = nestjobvalues{};
    nest.nestjob.feedrate = feed;
}

}  // namespace cnc
