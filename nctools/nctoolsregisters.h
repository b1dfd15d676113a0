#pragma once
// Registers of the NC display, editing and conversion tools; the routines are in
// nctools/nctoolsroutines.h.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/angles.h"

namespace cnc {

inline int16_t expanding = 0;   // set while every NC move is scaled by expandfactor
inline float expandfactor = 1;  // move scaling factor
inline int16_t chainmode = 0;   // hand-over found at start-up, 0 none

// NC motion plotter and the plot parameters.
inline int16_t plotswitches[18] = {};   // switch table of the motion plotter
inline int16_t prevlinestyle = 0;       // line style of the previous plotted move
inline int16_t editorkeepflag = 0;      // the NC editor keeps the picture
inline int16_t nctextcolour = 14;       // colour of NC texts
inline int16_t moveswitch = 0;          // move switch of the motion plotter
inline int16_t plotsource = 0;          // 1 blocks from the store or the entity table
inline int16_t showpierce = 1;          // plot options of the plot parameters
inline int16_t showauxfun = 0;
inline int16_t rapidsoff = 0;
inline int16_t showpath = 1;
inline int16_t showcontrol = 1;
inline int16_t shownestlabel = 0;
inline int16_t autodimoption = 0;
inline float processlengths[26] = {};   // length drawn per process slot (0 rapid)
inline int16_t processstarts[26] = {};  // starts (pierces) per process slot
inline std::FILE* ncprogramfile = nullptr;  // the open NC program file
inline std::string plotncfilename;      // NC program being plotted
inline std::string progname;            // program or part file being opened, plotted or edited
inline vector2 lastpos;                 // current point of the motion plotter
// Sees every motion handed to plotncmove first (a test or a trace installs it).
inline void (*plotncmovetap)() = nullptr;
inline int16_t parmdatapath = 0;       // plot parameters: show the working folder in the caption

// NC verification and replot.
inline int16_t verifystate = 0;        // NC verification state

// Reading NC programs.
inline int16_t converting = 0;     // an NC program is converted or sorted into a drawing
inline int16_t editorsearch = 0;   // the NC editor searches the program
inline int16_t slashskip = 0;      // the rest of a block after "/" is skipped (block delete)

// Line store of the NC program: lines 1..nlines, capacity 30000.
constexpr int linestorecapacity = 30000;
inline int16_t nlines = 0;
inline int32_t linechars = 0;
inline int16_t linereg = 0;        // after store or delete: nlines

// Path editing.
inline int16_t workpath = 0;       // path being deleted or redefined

// The NC editor window.
inline int16_t editoron = 0;       // the NC editor is open

// Pen of the NC motion plotter chosen by a bevel tilt word (line style 1, colour 13).
inline int16_t penbybevel = 0;

}  // namespace cnc
