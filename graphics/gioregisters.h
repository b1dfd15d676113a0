#pragma once
// Registers of the graphics dispatcher and the transform every device shares: a request is a
// code in `giocode` with its operands in these registers. The routines are in
// graphics/gioroutines.h.

#include <array>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/angles.h"
#include "core/view.h"

namespace cnc {


// The view window and its centre and scale live with view control; the dispatcher names them.
inline float& winxmin = viewwindow[0];
inline float& winymin = viewwindow[1];
inline float& winxmax = viewwindow[2];
inline float& winymax = viewwindow[3];
inline float& viewcx = viewcentre.x;
inline float& viewcy = viewcentre.y;
inline float& plotscale = viewscale;  // drawing units per device millimetre










}  // namespace cnc
