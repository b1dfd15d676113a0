#pragma once
// The index page of a printed drawing: entries printed in columns in the title template's
// index area.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

inline std::vector<std::string> indexentries;  // entries printed, in order (headings included)
inline int16_t indexpagefull = 0;    // the index area is full
inline int16_t indexareaentries = 0; // entries the area holds before it is full, 0 no limit
inline int16_t templateindexarea = 1;  // the current title template has an index area
inline int16_t indexpagecount = 0;   // index pages started
inline int16_t indexpageentries = 0; // entries on the page being printed

// Printer font for plotting.
void initprintfont();
// Print position at the top of the index area; a new page of entries.
void startindexpage();
// Prints `strreg` as one entry; sets `indexpagefull` when the area is full.
void printindexentry();
// Continued page: position at the top of the area and the continued heading.
void printlayoutheading();

void resetindexpageregisters();

}  // namespace cnc
