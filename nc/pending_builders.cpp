// LEAST FORM of the kerf-compensated CAM output `buildcamoutput`: it writes nothing. Left out:
// every rule of the CAM output of an NC program.
#include "nc/nc.h"

namespace cnc {

void buildcamoutput(int16_t) {}

}  // namespace cnc
