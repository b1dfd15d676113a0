#include "nesting/nestjob.h"

#include "core/startvalues.h"
#include "nesting/neststate.h"

namespace cnc {

const startvalues nestjobstart{nest.basenestno, nest.nestno, nest.parttable, nest.curnest, nest.platelist, nest.nlistrows, nest.selrow, nest.curdbplate, nest.loadplatename};

bool partflipped(int p) {
    return p >= 1 && static_cast<std::size_t>(p) < nest.parttable.flipok.size() && nest.parttable.flipok[static_cast<std::size_t>(p)] > 0;
}

void resetnestjobregisters() { nestjobstart.restore(); }

}  // namespace cnc
