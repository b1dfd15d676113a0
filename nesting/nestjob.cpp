#include "nesting/nestjob.h"

#include "nesting/neststate.h"

namespace cnc {


bool partflipped(int p) {
    return p >= 1 && static_cast<std::size_t>(p) < nest.parttable.flipok.size() && nest.parttable.flipok[static_cast<std::size_t>(p)] > 0;
}

}  // namespace cnc
