#pragma once
// Bevel cutting: the registers of the subsystem, each with its start value.

#include <cstdint>



namespace cnc {

struct bevelstate {
    int16_t bevelmode = 0;  // 1: bevel cutting mode (long CAM entity form, weld values scrambled)

    bool operator==(const bevelstate&) const = default;
};
inline bevelstate bevel;

}  // namespace cnc
