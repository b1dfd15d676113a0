#pragma once
// View control and the stored views: the display command and the view window. The view is a
// centre and a scale (registers of the drawing database); the window shown is derived from
// them and the size of the drawing area.

#include <cstdint>

#include "core/angles.h"

namespace cnc {




// Display command: 1 menu (or the pending View item), 2 item `menuchoice`, 3 auto-scale with
// the part size, 4 bumpscale, 5 window from centre and scale and fit; others see the text.
void dsplay(int16_t ifun);
// Window from centre, scale and the drawing area size.
void setviewwindow();
// Scale x 1.005 cut to one decimal (10 and above), for a fitted view that reads well.
void bumpscale();
// Slot `viewindex` becomes the view when it holds one.
void recallview();
// Keeps the view in `lastview` for the plot routines.
void setviewlimits();
// The plot parameters form, modal.
void editplotparms();

}  // namespace cnc
