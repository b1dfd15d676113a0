#pragma once
// Registers of the CAD program: its start-up values, the command line and hand-over, the batch
// NC output, the change signature and the undo ring. The routines are in cad/cadroutines.h.

#include <cstdint>
#include <string>
#include <vector>

#include "core/drawing.h"

namespace cnc {



// Change signature of the drawing: slot 0 taken after the start-up load, slot 1 on leaving.
struct drawingsum {
    int16_t count = 0;
    float sum = 0;
    std::string text;
    bool operator==(const drawingsum&) const = default;
};


// ---------------------------------------------------------------- undo ring
struct undoslot {
    drawingrecord drawing;
    float scale = 0;
    float window[4] = {};
    bool operator==(const undoslot&) const = default;
};






}  // namespace cnc
