#pragma once
// The index pages of a printed drawing: entries printed in columns, first inside the template's
// index box, then on whole pages; and the drill table in the template's drill box.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {


// Printer font for plotting.
void initprintfont();
// Print position at the top left of the index box, then an empty entry.
void startindexpage();
// Prints `strreg` as the next entry; moves to the next column, or sets `indexfullpage` when
// the box or the page is full.
void printindexentry();
// Continued pages: the heading at the top left.
void printpartsheading();
void printlayoutheading();
// Print position at the top left of the drill box, then an empty line.
void startdrilltable();
// The drill table, when the template has a drill box and the last NC output listed tools.
void printdrilltable();
// The texts of the tool list of the last NC output, in order.
std::vector<std::string> lasttoollist();


}  // namespace cnc
