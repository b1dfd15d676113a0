#include "nesting/nestjob.h"

#include "core/startvalues.h"

namespace cnc {

const startvalues nestjobstart{basenestno, nestno, parttable, curnest, platelist, nlistrows, selrow, curdbplate, loadplatename};

bool partflipped(int p) {
    return p >= 1 && static_cast<std::size_t>(p) < parttable.flipok.size() && parttable.flipok[static_cast<std::size_t>(p)] > 0;
}

void resetnestjobregisters() { nestjobstart.restore(); }

}  // namespace cnc
