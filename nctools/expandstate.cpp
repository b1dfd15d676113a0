#include "nctools/nctools.h"

namespace cnc {

void resetnctoolsregisters() {
    expanding = 0;
    expandfactor = 1;
}

}  // namespace cnc
