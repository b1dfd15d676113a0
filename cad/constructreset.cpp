// Start values of the construction registers.
#include "cad/construct.h"
#include "core/startvalues.h"
#include "cad/cadstate.h"

namespace cnc {

namespace {

// Lists the cad construction registers in one startvalues object, whose restore is called by
// resetconstructregisters; a register that should go back to its start value with the others has
// to be named in this list.
const startvalues constructstart{
    cad.constructcode, cad.arckind, cad.circledirection, cad.constructdirection, cad.circleradiusmemo, cad.endanglememo,
    cad.ringinnermemo, cad.ringoutermemo, cad.debugflag, cad.cornerkind, cad.blendradius, cad.cornerdistance, cad.dimindex,
    cad.dimparam, cad.selectedparam, cad.pointcode, cad.offsetreg, cad.touchlist, cad.touchcount, cad.touchcap, cad.blendkind1,
    cad.blendkind2, cad.blendswapped};

}  // namespace

void resetconstructregisters() { constructstart.restore(); }

}  // namespace cnc
