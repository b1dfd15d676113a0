#pragma once
// Paging of long listings in the list window.

#include <cstdint>

namespace cnc {

// Lines the list window shows before a listing pauses, and the most it counts.
constexpr int16_t listpagelength = 26;
constexpr int16_t listlinemax = 24;

// Lists `qntext` as one line of a report.
void printline();
// Called before each line of a long listing: pauses and starts a new page when one is full.
void pagepause();

}  // namespace cnc
