#pragma once
// The crossings of a drawn bridge line with the drawing, in order along the line.

#include <cstdint>
#include <vector>

namespace cnc {

struct crossingrecord {
    int16_t entity = 0;  // entity crossed
    float x = 0, y = 0;  // the crossing point
    float distance = 0;  // from the start of the bridge line
    bool operator==(const crossingrecord&) const = default;
};

constexpr int16_t crossinglistcapacity = 1000;

}  // namespace cnc
