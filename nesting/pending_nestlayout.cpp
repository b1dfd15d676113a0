// LEAST FORM of the layout reader's part restore, until it is built: restorenestedpart draws
// part n1 at the trial position and enters it as the next placement, counting it nested.
#include "nctools/nctoolsroutines.h"
#include "nesting/nestlists.h"
#include "nesting/neststate.h"
#include "nesting/platestore.h"

namespace cnc {

void restorenestedpart(int16_t) {
    nest.curpart = nest.n1;
    plotnestedpart();
    enterpart();
    const std::size_t p = static_cast<std::size_t>(nest.n1 < 0 ? 0 : nest.n1);
    if (nest.n1 >= 1 && p < nest.parttable.partcut.size()) ++nest.parttable.partcut[p];
}

}  // namespace cnc
