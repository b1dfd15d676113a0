#pragma once
// Path upkeep helpers of the path, NC output, nesting and bevel steps.

#include <cstdint>

#include "core/hooks.h"

namespace cnc {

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
// Path `p` measured for the drawing totals (calcdrawingextents); false when it has no first
// entity. The current path is kept.
bool measurepathtotals(int16_t p, pathmeasures& m);
// Opens (true) or closes the indexed pass of pathindexpass for a run of measurepathtotals.
void pathtotalspass(bool open);

}  // namespace cnc
