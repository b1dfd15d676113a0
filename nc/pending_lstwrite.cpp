// LEAST FORM of the LST laser dialect writer's file steps: `lstprepareheads` (the head files of
// the LST technology list) and `lstprogramend` (the LST program end). Both do nothing: no
// technology lists are read or copied and no LST end block is written.
#include "nc/nc.h"

namespace cnc {

void lstprepareheads() {}
void lstprogramend() {}

}  // namespace cnc
