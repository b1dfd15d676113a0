#pragma once
// Reading a block of the Allen Bradley, CM56/CM100 and Peddimat dialects into words, the first
// of the readers' two steps: nothing but the returned block changes. The line is the block as
// the reader scans it (its blanks taken out).

#include <array>
#include <cstdint>
#include <string>

#include "ncread/ncblock.h"

namespace cnc {

// `inch`: the block starts in inches (an F word is then a real number, else a five-digit field).
ncblock readallenbradleyblock(const std::string& line, bool inch);
ncblock readcmblock(const std::string& line);
// `legal`: the letters legal in the program (by letter code - 64); `slashskip`: a "/" skips
// the rest of the block.
ncblock readpeddimatblock(const std::string& line, const std::array<int16_t, 27>& legal, bool slashskip);

}  // namespace cnc
