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
};
constexpr int16_t breakupcapacity = 500;
inline std::array<breakuppoint, breakupcapacity + 1> breakuppoints{};  // 1-based
inline int16_t breakupcount = 0;
inline int16_t breakupsfound = 0;  // the plate's breakup points are worked out for this program
inline int16_t edgestartpath = 0;  // path whose process starts on the plate edge for the stroke being cut

void resetbreakupregisters();

}  // namespace cnc
