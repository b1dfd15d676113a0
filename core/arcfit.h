#pragma once
// Arc fitting along the entity chains of DWG1 and the path upkeep helpers of the path, NC
// output, nesting and bevel steps.

#include <cstdint>

#include "core/angles.h"
#include "exchange/exchangehelpers.h"
#include "paths/pathchains.h"

namespace cnc {

// Settings of fitarcs, set by the caller.
inline float fitdeviation = 0;      // largest gap, deviation and centre drift accepted, mm
inline float fitanglelimit = 0;     // largest turn between the first two lines of an arc, degrees
inline int16_t fitmergearcs = 0;    // merge touching arcs of one circle
inline int16_t fitcleanup = 0;      // erase the absorbed entities at the end
// fitmaxlength (the longest line that may start a run) shares its storage with the chord height.

// The current chain.
inline int16_t chainfirst = 0;
inline int16_t chainlast = 0;
inline int16_t chainclosed = 0;

// Path upkeep.
inline int16_t pathindex = 0;       // path operand of clearpathbevel
inline float totalcutlength = 0;    // cut length of all cutting paths, mm

void fitarcs();
void fitcircle();        // circle through entx1/enty1, entx2/enty2 (through) and thirdpoint (end)
void flagentity();       // draws entity NL in the flag colour and sets its workmark
void setpathprocesses();
void fixpathdirections();
void setpathboxes();
void plotdeltahilite();
void plotdeltacolour(int16_t colour);
void clearpathbevel();
void cleardonemarks();
void findchainstart(int16_t& result, int16_t path);
// The start of the unfinished chain of `path` that holds entity `found`, walking back along
// its links; 0 for a closed ring or a looping chain.
int16_t chainstartfrom(int16_t found, int16_t path);
void removenewpaths();
void removelastpath();

}  // namespace cnc
