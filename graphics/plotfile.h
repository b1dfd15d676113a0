#pragma once
// The redraw routine and the end of a plot pass. Here: the drawing plot of the working drawing
// and its measuring pass; the NC program plot joins it with the NC interpreters.

#include <cstdint>

namespace cnc {


// Redraws the current drawing; with plotsuppress set only measures it (the view window grows
// to what was plotted).
void plotfile();
// Closes a plot pass: frame and axes, the end-of-picture code, the pen back at lastpenpos.
void endplotpass();
// Keep and put back the plot window (scale, centre, window).
void saveplotwindow();
void restoreplotwindow();
// The scale saveplotwindow kept, and a new one for it.
float savedplotscale();
void setsavedplotscale(float scale);
// The second slot, for the parts list form.
void saveplotwindow2();
void restoreplotwindow2();
// The nest (nest display) or the drawing on the current device.
void redrawall();
// The print set-up dialog; `cancelflag` 1 (and `plotdevice` 0) when the user cancelled it.
void selectprinter();
// The current move (movekind 2 line, 5 arc; preg, qreg) through the motion plotter, turned by
// the plot rotation in the nest display.
void plotmove();

}  // namespace cnc
