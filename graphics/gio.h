#pragma once
// The graphics dispatcher and the transform every device shares: registers and routines.

#include <array>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
