#pragma once
// Arc fitting along the entity chains of DWG1 and the path upkeep helpers of the path, NC
// output, nesting and bevel steps.

#include <cstdint>

#include "core/angles.h"
#include "exchange/exchangehelpers.h"
#include "paths/pathchains.h"

namespace cnc {

// fitmaxlength (the longest line that may start a run) shares its storage with the chord height.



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
