#pragma once
// Point and view registers, view control and the stored views. The view is a centre and a
// scale; the window shown is derived from them and the size of the drawing area.

#include <cstdint>

#include "core/angles.h"

namespace cnc {

inline vector2 penpos;               // the current point
inline vector2 lastpoint;            // the last point given
inline float viewscale = 0;          // drawing mm per screen unit; below the tolerance: no view
inline vector2 viewcentre;           // centre of the view
inline float viewwindow[4] = {};     // xmin, ymin, xmax, ymax of the view
inline float lastview[5] = {};       // xmin, ymin, xmax, ymax and scale of the last view shown

inline float areawidth = 0;          // drawing area in screen units (mm of the device)
inline float areaheight = 0;
inline float viewhalfwidth = 0;      // half size of the view window, drawing units
inline float viewhalfheight = 0;
inline float zoomfactor = 0;         // Zoom in / Zoom out factor; 2 while below the tolerance

// Stored views: 1-10 the user's, 11 the fitted view, 12 the previous view, 0 a spare. A slot
// whose scale is below the tolerance is empty. Memory only, for the run.
constexpr int viewslotcount = 13;
inline float viewslotx[viewslotcount] = {};
inline float viewsloty[viewslotcount] = {};
inline float viewscales[viewslotcount] = {};
inline int16_t viewindex = 0;        // slot operand of recallview and the slot store
inline int16_t viewchanged = 0;      // the view changed: the picture must be drawn again
inline int16_t lastdisplaychoice = 0;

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
