#pragma once
// Registers of a pathing run that other subsystems set or read.

#include <cstdint>

#include "core/angles.h"
#include "nc/nc.h"  // currentprocess

namespace cnc {

inline int16_t pathreg = 0;    // the current path
inline int16_t& processreg = currentprocess;  // a process number operand
inline vector2 workpoint;      // result of the midpoint routines
void linemidpoint();
void arcmidpoint();
void listblocks();             // draws the blocks with their numbers

// Path chains: first and last entity of path pathreg, and whether its ends meet.
extern int16_t pathfirst;
extern int16_t pathlast;
extern int16_t pathclosed;

// Measures of the path measured last (measurepath).
extern float patharea;         // signed area
extern float pathcutlength;    // cut length
extern float pathmarklength;   // marking length
extern float pathtextlength;   // text length
extern float momentx;          // the area's first moments, drawing coordinates, signed as
extern float momenty;          // patharea: minus the integral of x, the integral of y
void findpathends();
void checkpathsjoin();
void processallpaths();        // re-classifies every path

// File types dialog.
inline int16_t inputtype = 0;  // input file type: 0 NC, 1 DXF, 2 IGES, 3 CAM, 4 DXF2, 5 DSTV
inline int16_t outputtype = 0; // output file type, numbered as the input types

inline int16_t quietflag = 0;  // suppresses the questions and status messages of the next routine; cleared after use

void resetpathregisters();

}  // namespace cnc
