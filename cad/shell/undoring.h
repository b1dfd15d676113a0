#pragma once
// What the shared code reads of the CAD program's undo ring and command state.

#include <cstdint>

#include "cad/cadregisters.h"

namespace cnc {


}  // namespace cnc
