#pragma once
// What the shared code reads of the CAD program's undo ring and command state.

#include <cstdint>

#include "cad/cadregisters.h"

namespace cnc {

inline int16_t& undocount = undosaved;  // states held in the undo ring
inline int16_t& redocount = undoredo;   // states that can be redone

}  // namespace cnc
