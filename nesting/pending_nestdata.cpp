// LEAST FORM of the nest data, until it is built: clearnestnames empties the nest job's texts
// and clears its thickness and density. Left out: the common-cut kerf, which has no register yet.
#include "nesting/nesting.h"

namespace cnc {

void clearnestnames() {
    const float feed = nestjob.feedrate;
    nestjob = nestjobvalues{};
    nestjob.feedrate = feed;
}

}  // namespace cnc
