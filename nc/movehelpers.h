#pragma once
// NC move helpers over the move registers (preg, qreg, ic): scaling, arcs and straight moves.

#include <cstdint>

namespace cnc {

void scalemove();     // scales the current move when move scaling is on

// NC output of an arc move (end x, y and centre i, j relative to the start); as chords when
// its radius exceeds the machine's largest arc. The direction is taken from `ic`.
void arctolines(float x, float y, float i, float j, int16_t dir);
// Emits the arc move in preg/qreg/ic as chords within the chord height.
void arctosegments();
// Emits a straight move by (x, y).
void emitlinemove(float x, float y);

}  // namespace cnc
