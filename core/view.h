#pragma once
// Point and view registers, view control and the stored views. The view is a centre and a
// scale; the window shown is derived from them and the size of the drawing area.

#include <cstdint>

#include "core/angles.h"

namespace cnc {



// Stored views: 1-10 the user's, 11 the fitted view, 12 the previous view, 0 a spare. A slot
// whose scale is below the tolerance is empty. Memory only, for the run.
constexpr int viewslotcount = 13;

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
