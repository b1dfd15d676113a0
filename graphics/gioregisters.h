#pragma once
// Registers of the graphics dispatcher and the transform every device shares: a request is a
// code in `giocode` with its operands in these registers. The routines are in
// graphics/gioroutines.h.

#include <array>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/angles.h"
#include "core/view.h"

namespace cnc {

// Device choice.
inline int16_t plotdevice = 0;     // 0 the screen, otherwise a hard-copy device
inline int16_t hardcopykind = 0;   // with hard copy: 1 the pen plotter, otherwise the printer
inline int16_t plotsuppress = 0;   // a pass that only measures: pen codes 16 and 17 dropped
inline int16_t& plainplot = plotsuppress;  // the entity plotter's name for the measuring pass
inline int16_t& scanpass = plotsuppress;   // the NC readers' name: the scaling pass of a plot

// The view window and its centre and scale live with view control; the dispatcher names them.
inline float& winxmin = viewwindow[0];
inline float& winymin = viewwindow[1];
inline float& winxmax = viewwindow[2];
inline float& winymax = viewwindow[3];
inline float& viewcx = viewcentre.x;
inline float& viewcy = viewcentre.y;
inline float& plotscale = viewscale;  // drawing units per device millimetre

// Transform.
inline float xscale = 1;           // device units per drawing unit
inline float yscale = 1;
inline float devicewidth = 0;      // device surface in device units
inline float deviceheight = 0;
inline float devicesizex = 0;      // device surface in millimetres
inline float devicesizey = 0;
inline float deviceoffsetx = 0;    // origin shift subtracted on hard-copy devices
inline float deviceoffsety = 0;
inline float deviceaspect = 0;     // devicesizey / devicesizex
inline int16_t displaypixels[2] = {};  // drawing window in pixels (width, height)
inline int16_t displaysize[2] = {};    // drawing window in millimetres
inline float rawdevx = 0;          // unrounded device position of the last transform
inline float rawdevy = 0;
inline int16_t ixpos = 0;          // pixel or device position (toscreen; pointer position)
inline int16_t iypos = 0;
inline int32_t devicex = 0;        // 32-bit device position (todevicexy)
inline int32_t devicey = 0;

// Hard-copy page (written by the pen-plotter and printer drivers).
inline float plotpagex = 0;        // page extents in device units
inline float plotpagey = 0;
inline float plotunits = 0;        // device units per millimetre (40 on the pen plotter)
inline float plotoriginx = 0;      // origin shift, millimetres
inline float plotoriginy = 0;

// Pen and text operands.
inline int16_t pennumber = 0;      // current pen: a colour 0..15 of the 16-colour palette
inline int16_t& pencolour = pennumber;
inline auto& colourtable = pencolours;  // pen of each role, entries 1..16 (16 the background)
inline int16_t highlightmode = 0;  // 0 normal; 1 background pen, 2 cross-hair pen
inline int16_t linestyle = 1;      // requested line style
inline int16_t linestyleset = 1;   // style in force
inline int16_t markerkind = 0;     // code 24: 0 the text enttext, 1 "+", 2 "0"
inline int16_t& markmode = markerkind;
inline int16_t& textcolour = strokecolour;  // palette colour of rotated texts

// Second point of the two-point operand (the first is realreg and realreg2).
inline float realreg3 = 0;
inline float realreg4 = 0;

// Plot-window values.
inline float windowwidth = 0;
inline float windowheight = 0;
inline float windowmargin = 0;
inline int16_t windowset = 0;
inline int16_t frameoption = 0;    // the plot option `axes`: draw the frame and axes
inline vector2 lastpenpos;         // kept by penmove, given back at the end of a plot pass
inline int16_t outsidewindow = 0;  // penmove found its start outside the window
inline float marksize = 0;         // symbol size of the NC motion plotter

// Indicated points (also the running extents and the extents box: one storage).
inline float extents[4] = {};
inline float& xcursor = extents[0];
inline float& ycursor = extents[1];
inline float& xcursor2 = extents[2];
inline float& ycursor2 = extents[3];

// Rubber figure and direction input.
inline int16_t printrun = 0;      // drawing output goes to a printer or plotter
inline int16_t rubberkind = 0;     // 1 or 4 a line, other values a box; 3 and 4 start at the cursor
inline int16_t arrowsense = 1;     // direction chosen with code 35

// Sees every request before its device does (a test or a trace installs it).
inline void (*giotap)() = nullptr;

// NC plotting state.
inline int16_t ncplotstate = 0;    // set while an NC program is read for plotting

}  // namespace cnc
