#pragma once
// Gas-axe lines through the skeleton of a cut plate (their settings are the nest model's): the
// hand editing of the plate's list, the lines laid along a grid, and their output into the
// plate's NC program.

#include <cstdint>

#include "core/angles.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

void axeline(int16_t i);  // works out line i into axepoint1/2; statusflag 1 when an end has no place
// Appends the line between axefirstpoint and axesecondpoint (on axefirstentity and
// axesecondentity, 0 a free point). Mode 0, a generated line, is held to the maximum distance.
void addaxeline(int16_t mode);
void editaxecuts(int16_t mode);  // 0 adds lines by hand, any other value deletes one by pick
void addaxetonc();        // draws the lines; with axeoutput: the lines into the NC program, left to right

// Gas-axe lines along the settings' grid, through the skeleton between the placed parts.
void genaxecuts();
// The crossings of grid line `gridline` with entities 1..`before` into axecrossings.
void intersectaxeline(int16_t gridline, int16_t before);
void sortaxepoints();  // the crossings by their distance from the plate origin

}  // namespace cnc
