// LEAST FORM of the LST laser dialect writer's file steps: `lstprepareheads` (the head files of
// the LST technology list), `lstprogramend` (the LST program end) and `lstparameter` (the text
// of an LST parameter). The first two do nothing: no technology lists are read or copied and
// no LST end block is written; `lstparameter` gives an empty text.
#include "nc/nc.h"

#include "cad/cadroutines.h"
#include "core/core.h"

namespace cnc {

void lstprepareheads() {}
void lstprogramend() {}
void lstparameter(int16_t code) {
    if (cadmode) return lstvariable(code);
    strreg.clear();
}

}  // namespace cnc
