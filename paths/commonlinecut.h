#pragma once
// Common-line cutting: lines that overlap a neighbour's only partly are split so that shared
// stretches become entities of their own, and the NC generator's walk over edges already cut.

#include <cstdint>

namespace cnc {

void splitcommonlines();  // the splitting pass over DWG1's lines
void pointonline();       // answerflag 0 off line NL, 1 on it (workpoint snapped), 2 at an end
void skipcommoncut();     // NL over the leading run of path curpath whose edges are cut
void commonpartnercut();  // answerflag: the edge of NL is cut already by its partner
void markdone(int16_t first, int16_t last);  // done marks on the chain first..last

}  // namespace cnc
