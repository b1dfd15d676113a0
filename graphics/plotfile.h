#pragma once
// The redraw routine and the end of a plot pass. Here: the drawing plot of the working drawing
// and its measuring pass; the NC program plot joins it with the NC interpreters.

#include <cstdint>

namespace cnc {

inline int16_t ncnestflag = 0;   // the program or drawing defines a plate
inline int16_t bevelview = 0;    // the bevel-path view replaces the drawing
inline int16_t plotinprogress = 0;  // a plot pass is drawing; a stop request clears it
inline int16_t traceon = 0;      // the block trace of an NC plot is on

// Redraws the current drawing; with plotsuppress set only measures it (the view window grows
// to what was plotted).
void plotfile();
// Closes a plot pass: frame and axes, the end-of-picture code, the pen back at lastpenpos.
void endplotpass();
// Keep and put back the plot window (scale, centre, window).
void saveplotwindow();
void restoreplotwindow();
// The nest (nest display) or the drawing on the current device.
void redrawall();
// The print set-up dialog; `cancelflag` 1 (and `plotdevice` 0) when the user cancelled it.
void selectprinter();

}  // namespace cnc
