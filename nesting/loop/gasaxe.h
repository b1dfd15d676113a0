#pragma once
// Gas-axe lines through the skeleton of a cut plate: their settings, the hand editing of the
// plate's list, the lines laid along a grid, and their output into the plate's NC program.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

// Settings of the gas-axe dialog, mm.
struct axesettings {
    float xgrid = 0, ygrid = 0;
    float maxaxe = 0;     // longest generated line, 0 any
    float overcut = 0;    // the end on a part is pushed on (negative: held short)
    float movestart = 0;  // the start on a part is moved along the line
    int16_t applyaxe = 0; // 0 after the nest, 1 before it
    bool operator==(const axesettings&) const = default;
};

// One crossing of a grid line with an entity of the nest.
struct axecrossing {
    float x = 0, y = 0;
    int16_t side = 0;    // side flag of the crossed entity: 1 an outside contour or the plate
    int16_t entity = 0;  // the crossed entity
    bool operator==(const axecrossing&) const = default;
};
constexpr int16_t axecrossingcapacity = 500;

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
