#pragma once
// The parts placed on the current plate and the plate's parts list, as the nest annotations
// read them.

#include <cstdint>
#include <string>
#include <vector>

#include "nesting/engine/nestmodel.h"

namespace cnc {

// The current plate's parts list: platepartlist, platepartcount.
void listplateparts();
// The name of the part of placement indexreg at penpos.
void plotpartname();

}  // namespace cnc
