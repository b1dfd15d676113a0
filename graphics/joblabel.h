#pragma once
// The job label of the screen picture and the small plot utilities the drawing, plotting and
// nesting code shares: label at the pen, key waits, the list line guard, pointer to drawing
// units, exclusive-or drawing and a rectangle in a pen.

#include <cstdint>
#include <string>

#include "config/statefiles.h"

namespace cnc {


// Fills and shows the job label panel, or hides it.
void printjobsheet();
// Sizes the job label panel for `lines` text lines and puts it in the bottom right corner.
void movescreenlabel(int16_t lines);
// `enttext` as a label at the pen.
void selectpen();
// Returns when a key or a click arrived in the drawing window; at once while `quietmessages`
// is set.
void waitkey();
// The same wait whatever the quiet flag says.
void waitanykey();
// Shows the text list window until a click code arrives.
void waitlistkey();
// Keeps `listlinecount` within its limits.
void clamppage();
// Pixel position (ixpos, iypos) into drawing units (xcursor, ycursor).
void checkscales();
// Exclusive-or drawing (flag not 0) or copy drawing.
void setxormode(int16_t flag);
// Outline of the rectangle with opposite corners (x1, y1), (x2, y2) in `pen`.
void drawline(float x1, float y1, float x2, float y2, int16_t pen);
// Minutes and seconds of a time in seconds; the total is rounded first.
void splittime(float seconds, int32_t& minutes, int32_t& secs);

}  // namespace cnc
