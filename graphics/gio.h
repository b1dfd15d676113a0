#pragma once
// The graphics dispatcher and the transform every device shares: registers and routines, with
// the headers of the other subsystems the graphics output reads.

#include <array>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "graphics/foreign.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
