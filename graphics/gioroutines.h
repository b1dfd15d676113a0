#pragma once
// The graphics dispatcher: `gio` hands the request in `giocode` to the screen, the pen plotter
// or the printer driver. The registers are in graphics/gioregisters.h.

#include <cstdint>

namespace cnc {

// Palette colour (0xRRGGBB) of a colour number 0..15.
int paletteRGB(int colour);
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
void giodevplotter();
void giodevprinter();

}  // namespace cnc
