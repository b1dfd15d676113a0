#pragma once
// Plate-edge breakup points: where a short stroke from the plate edge into a part's entry
// breaks the skeleton, each with the path it leads into.

#include <array>
#include <cstdint>

namespace cnc {

struct breakuppoint {
    float x = 0, y = 0;   // on the plate edge, mm
    int16_t path = 0;     // path whose entry the stroke runs to
    int16_t flag = 0;     // 0 none, 1 cut with its path, other values at the end of the program

    bool operator==(const breakuppoint&) const = default;
};
constexpr int16_t breakupcapacity = 500;

void resetbreakupregisters();

}  // namespace cnc
