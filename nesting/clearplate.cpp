#include "nesting/platedb.h"
#include "nesting/camplate.h"
#include "nesting/nesting.h"
#include "nesting/trimline.h"
#include "nesting/nestjob.h"
#include "nesting/plateparts.h"


#include "nesting/neststate.h"

namespace cnc {

// Least form until the plate records exist: the plate registers only.
void clearplate() {
    nest.irregular = 0;
    nest.curnest.platename.clear();
    nest.curnest.platelength = 0;
    nest.curnest.platewidth = 0;
    nest.outlineoffset = {};
}



}  // namespace cnc
