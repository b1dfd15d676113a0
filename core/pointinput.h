#pragma once
// Point input: every command that needs a position asks `gpoint`. The user gives it by a click,
// typed absolute or incremental co-ordinates, a length and angle, a line midpoint, a control
// point, an intersection or a point on an entity; the mode is remembered between requests.

#include <cstdint>

#include "core/angles.h"

namespace cnc {


// The Point menu; the modes are its item numbers.
inline constexpr const char* pointmenu =
    "Point%Screen position/Absolute co-ords/Incremental co-ords/Length and angle/Line midpoint/Control point/"
    "Intersection/On entity/";

// 1 the menu path, 2 one click, 3 a click snapped onto an entity, 4 onto a control point,
// 5 the menu path point after point in the mode of `pendingitem`, 6 one point in the
// remembered mode. The point comes back in penpos; cancelflag when cancelled.
void gpoint(int16_t ifn);
// One click in the drawing window into penpos; cancelflag for Escape or the right button.
void waitpoint();
// One click moved onto the nearest entity of pickfilter; penpos and pickedentity.
void snaptoentity();
// The items of the menu text in qntext into fieldlist.
void splitmenuitems();

}  // namespace cnc
