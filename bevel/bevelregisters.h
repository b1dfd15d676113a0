#pragma once
// Bevel registers the drawing exchange reads. Minimal form until the bevel subsystem is built.

#include <cstdint>

namespace cnc {

inline int16_t bevelmode = 0;  // 1: bevel cutting mode (long CAM entity form, weld values scrambled)

void resetbevelmoderegisters();

}  // namespace cnc
