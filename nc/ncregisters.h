#pragma once
// Registers of NC program generation. Each list below is the one source of the registers'
// declarations and start values: the header declares them from it and `resetncregisters`
// assigns the same values back.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/angles.h"
#include "nc/processtable.h"

namespace cnc {

// Current-move registers, filled before Build step 3 (with `preg`, `qreg`, `penpos` and `ic`,
// the arc direction, of core).

// Gates and frame inputs of the Build dispatcher.

// State of the NC output steps, the operation writer and the line writer.

// State and inputs of the dialect builders. The generator and the NC readers fill the inputs
// (tool, dwell, cycle and address values); the builders keep the rest between calls.

// State of the code templates: tools, piece time, variable entities.


// Word registers of the current block (the bevel values of a path and the program number fill
// them), the values of the current tool and the per-process counters.
struct ncwordrecord {
    float c = 0, q = 0, al = 0, ar = 0, hl = 0, hr = 0, kl = 0, kc = 0, kr = 0, s = 0, l = 0;
    int16_t tool = 0;
    int16_t cword = 0, rword = 0;
    float kerf = 0, thickness = 0, drilldiameter = 0, textsize = 0, textangle = 0, bevelangle = 0;
    vector2 neststart;
    bool operator==(const ncwordrecord&) const = default;
};

struct toolrecord {
    std::array<float, 7> values{};  // tool values 1..6
    std::string description;
    int16_t station = 0;

    bool operator==(const toolrecord&) const = default;
};
// Description of each tool number, written as the tool list ahead of the program.
constexpr int tooldescriptioncapacity = 100;


// Machine heads and tools.



// Drill tool list of the NC generation: the tools registered as the holes are written.
struct drilltoolrow {
    std::string tooltext;
    std::string labeltext;
    float diameter = 0;
    int16_t kind = 0;  // 0 drill, 1 tap
    bool operator==(const drilltoolrow&) const = default;
};
constexpr int drilltoolcapacity = 20;  // the largest tool limit

// ---------------------------------------------------------------- NC generator
// State of one generator run: the driver, process switching, rapids and the per-path output.


// Text angle and bevel edges of the generic builder.



constexpr int viapointcapacity = 20;


// ---------------------------------------------------------------- bevel values and head commands
// The bevel values of the path being written and the state of the bevel head writers.


// State of the LST writer's technology head.



// Corners, point processes and text marking of the generator.




// Per-move hole class, corner code choice and punch size of the generator.


// Feeds an entity asks for while its move is written: the router's spindle speed and the
// speed percentage of the ESSI bevel dialect.


// Whole-number feed of the code templates of control type 35: the feed table's value for
// contours above the large-hole limit, taken before a cutoff or gas-axe output.



}  // namespace cnc
