#pragma once
// The index page of a printed drawing: entries printed in columns in the title template's
// index area.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {


// Printer font for plotting.
void initprintfont();
// Print position at the top of the index area; a new page of entries.
void startindexpage();
// Prints `strreg` as one entry; sets `indexpagefull` when the area is full.
void printindexentry();
// Continued page: position at the top of the area and the continued heading.
void printlayoutheading();


}  // namespace cnc
