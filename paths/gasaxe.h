#pragma once
// Gas-axe lines through the skeleton of a cut plate: their settings and their output into the
// plate's NC program.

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

void axeline(int16_t i);  // works out line i into axepoint1/2; statusflag 1 when an end has no place
void addaxetonc();        // with axeoutput: the lines into the NC program, left to right


}  // namespace cnc
