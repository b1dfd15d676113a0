#pragma once
// The feed-rate table FEEDS.DAT: feed rate, kerf and technology values per process, material
// and plate thickness, looked up with linear interpolation in thickness.

#include <array>
#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

struct feedrecord {
    int16_t operation = 0;            // process number the entry belongs to
    int16_t materialno = 0;           // row of the materials table
    float thickness = 0;              // in the file's units
    float feed = 0;
    float kerf = 0;
    int16_t condition = 1;
    std::array<float, 101> values{};  // entry j = field j, j 4..100
    std::string blocktext;

    bool operator==(const feedrecord&) const = default;
};

constexpr int feedcapacity = 5000;

// Reads FEEDS.DAT into `feedtable`.
void calcfeedrate();
// Sets `currentfeed`, DWG1's kerf, `feedcondition`, `feedtext` and `pointvalue`.
void getfeedrate();
// Value of column `feedcolumn` for the current key into `realreg`.
void feedvalue();
// Sets `materialrow` from DWG1's material and grade.
void findfeedrow();
// Upper-cases `strreg` and trims its blanks.
void uppertrim();

}  // namespace cnc
