#pragma once
// Nest values the CAM file reads and writes, and the plate-database text the CAM reader takes
// its lines from. Minimal form with their start values until the nest records are built.

#include <cstdint>
#include <string>

#include "config/statefiles.h"  // commoncutnest

namespace cnc {


// The next non-empty line of `camreadbuf` (taken out of it); "EOF" stays and keeps coming.
// `statusflag` 1 when the text is used up.
void nextlistitem(std::string& line);


}  // namespace cnc
