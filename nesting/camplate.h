#pragma once
// Nest values the CAM file reads and writes, and the plate-database text the CAM reader takes
// its lines from. Minimal form with their start values until the nest records are built.

#include <cstdint>
#include <string>

#include "config/statefiles.h"  // commoncutnest

namespace cnc {

inline int16_t nesttorchcount = 1;  // torches of the working nest (1 when unset)
inline float torchpitchx = 0;       // torch pitch in X of a multi-torch nest, mm
inline float torchpitchy = 0;       // torch pitch in Y of a multi-torch nest, mm
inline std::string camreadbuf;      // CAM text of a plate-database plate being read
inline std::string currentnestname; // name of the current nest file

// The next non-empty line of `camreadbuf` (taken out of it); "EOF" stays and keeps coming.
// `statusflag` 1 when the text is used up.
void nextlistitem(std::string& line);

void resetcamplateregisters();

}  // namespace cnc
