#pragma once
// What the shared code reads of the CAD program's undo ring and command state.

#include <cstdint>

namespace cnc {

inline int16_t undocount = 0;    // states held in the undo ring
inline int16_t redocount = 0;    // states that can be redone
inline int16_t trimrunning = 0;  // the Trim command is running

void resetundoringregisters();

}  // namespace cnc
