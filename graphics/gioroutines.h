#pragma once
// The graphics dispatcher: `gio` hands the request in `giocode` to the screen, the pen plotter
// or the printer driver. The registers are in graphics/gioregisters.h.

#include <cstdint>

#include "core/angles.h"
#include "platform/palette.h"

namespace cnc {

// Palette colour (0xRRGGBB) of a colour number 0..15.
inline int paletteRGB(int colour) { return palettergb[colour & 15]; }
// Runs the request in `giocode` on the current device.
void gio();
// The same with the code as an argument (sets `giocode`).
void gio(int16_t code);
// xscale, yscale from plotscale and the device sizes.
void checkscale();
// penpos -> rawdevx/y and the 16-bit ixpos/iypos.
void toscreen();
// penpos -> rawdevx/y and the 32-bit devicex/y.
void todevicexy();
void setdeviceaspect();
// Fits the view window to the device (the window is never shrunk) and sets scale and centre.
void setplotwindow();
// Window border and the axes through 0.
void drawwindowframe();
// Starts a plotted path at penpos.
void penmove();
// Angle of vectorreg into anglereg, 0..2pi.
void vectorangle();

// areawidth, areaheight of view control from the current device.
void getareasize();

// Device drivers.
void giodevscreen();
// Request 2 (a line on to each of the `count` points in turn) on the screen, as gio gives it
// when no tap watches: for a motion that draws many lines in a row without the dispatch and
// the pen checks for each.
void giodevscreenlines(const vector2* to, int count);
// Request 1 (move to penpos) on the screen, as gio gives it when no tap watches.
void giodevscreenmove();
// A move (request 1) or a line (request 2) on to `to`.
struct screenstep {
    vector2 to;
    bool line = false;
};
// The `count` steps in turn on the screen, as gio gives them when no tap watches and no
// hard-copy device takes them: for a drawing that only the surface sees until it ends, so the
// registers are set once, as the last step leaves them.
void giodevscreenpath(const screenstep* steps, int count);
void giodevplotter();
void giodevprinter();

}  // namespace cnc
