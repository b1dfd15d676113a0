// LEAST FORM of the Array dialog, until the array tools are built: nothing is shown; the values
// already in `nest.arraydata` stand for what the operator entered. Left out: loading the
// dialog from the plan and its Reset button.
#include "nesting/nestarray.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void showarraydata() {
    const auto& d = nest.arraydata;
    if (d.cancelled != 0) {
        core.cancelflag = 1;
        return;
    }
    nest.ignorecollisions = d.floodpart != 0 ? 1 : 0;
    nest.arrayrows = d.rows;
    nest.arraycolumns = d.columns;
    nest.copiesleft = static_cast<int16_t>(d.total - 1);
    nest.triangulararray = d.rectangular == 1 ? 1 : 0;
    nest.offsetrows = d.touchtype == 0 ? 1 : 0;
}

}  // namespace cnc
