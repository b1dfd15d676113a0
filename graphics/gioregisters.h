#pragma once
// Registers of the graphics dispatcher and the transform every device shares: a request is a
// code in `giocode` with its operands in these registers. The routines are in
// graphics/gioroutines.h.

#include <array>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/angles.h"
#include "graphics/view.h"

namespace cnc {












}  // namespace cnc
