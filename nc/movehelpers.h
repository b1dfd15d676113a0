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
// The arc move in preg/qreg/ic starts with a straight piece of the chord SWITCHES 2 gives, so
// the cut is not begun on the curve: `writepiece` sends the piece out as a straight move to
// preg, then the arc's registers are taken on from the piece's end.
void arcstartchord(void (*writepiece)());

}  // namespace cnc
