// Start values of the construction registers.
#include "cad/construct.h"
#include "core/startvalues.h"

namespace cnc {

namespace {

const startvalues constructstart{
    constructcode, arckind, circledirection, constructdirection, circleradiusmemo, endanglememo,
    ringinnermemo, ringoutermemo, debugflag, cornerkind, blendradius, cornerdistance, dimindex,
    dimparam, selectedparam, pointcode, offsetreg, touchlist, touchcount, touchcap, blendkind1,
    blendkind2, blendswapped};

}  // namespace

void resetconstructregisters() { constructstart.restore(); }

}  // namespace cnc
