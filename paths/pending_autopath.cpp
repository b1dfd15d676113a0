// LEAST FORM of the automatic path pipeline: generatepaths, pathmarkprocess and addkerf. They
// make no paths and no offsets: generatepaths and addkerf say that automatic pathing is not
// available and fail, pathmarkprocess gathers nothing. Left out: everything of the pipeline.
#include "core/registers.h"
#include "paths/pipelineroutines.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

void generatepaths() {
    qntext = msg(27, 90, "Automatic pathing is not available");
    qn(5);
    statusflag = 1;
}

void pathmarkprocess() {}

void addkerf() { statusflag = 1; }

}  // namespace cnc
