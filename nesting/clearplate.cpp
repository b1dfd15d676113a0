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
    nest.irregularplate = 0;
    nest.platefile.clear();
    nest.platesizex = 0;
    nest.platesizey = 0;
    nest.outlineoffset = {};
}



}  // namespace cnc
