#pragma once
// The registers of the nest's parts room, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

struct nestpartsstate {
    float ncouterarea = 0;        // area of the first cut of an NC program read as a part, mm2
    int16_t ncareacalc = 1;       // the part loader sums the areas of an NC program's cuts
    float partboxarea = 0;        // width times height of the part's extents, mm2
    int16_t batchwarnings = 0;     // warnings the nesting batch put on the error stream
    // The batch's parts' own material headers by part number: the nest's material is taken
    // from the parts nested, once the nest is made, not from a part asked for none.
    struct partheader {
        std::string name, material, grade;
        float thickness = 0, density = 0;
        bool operator==(const partheader&) const = default;
    };
    std::vector<partheader> batchheaders;
    int16_t batchdeciding = 0;  // the batch is taking the nest's material from the parts nested
    // Loading parts into the part store.
    int16_t reductionaccepted = 0;  // the operator accepted entity reduction for this nest
    float partclassreg = 0;       // class register: shape class of the part just read
    int16_t rotationoption = 0;   // current rotation option, 0..5
    int16_t cutlistrotation = 0;  // the cut list being read gives the rotation option
    int16_t prerotflag = 0;       // pre-rotation flag register of the part being loaded
    float prerotangle = 0;        // pre-rotation angle register, radians
    int16_t layoutv41 = 0;        // a layout file of version 4.1 is being read
    std::vector<pathrecord> keptpaths{pathrecord{}};  // a reloaded part's path records, 1..keptpathcount
    int16_t keptpathcount = 0;

    bool operator==(const nestpartsstate&) const = default;
};
inline nestpartsstate partsroom;

}  // namespace cnc
