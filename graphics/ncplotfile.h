#pragma once
// The NC program plot of the redraw routine: the block pass over the stored program (or the
// open file during a conversion), its trace, the process outputs and the per-move helpers.

#include <cstdint>

namespace cnc {

// Whether plotfile plots the current NC program rather than the working drawing.
bool ncplotapplies();
// The NC branch of plotfile between its common start and end: load, scale check or measuring,
// the pass, the last label and the end of the pass.
void plotncprogram();
// The start of a plotted path: scale check, units, the plate, the pen placed at the current point.
void plotstartsequence();
// One pass over the blocks (mode always 0).
void plotpass(int16_t mode);
// 0: no line of the open program read yet; 1: line NL of the open program into dirpart.
void readncline(int16_t mode);
// The pending move drawn and labelled with the current process; the process ends.
void labelprocessmove();
// The builder's per-block step of control type 2 during a conversion.
void blockendbuild();

}  // namespace cnc
