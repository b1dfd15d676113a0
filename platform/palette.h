#pragma once
// The standard 16-colour palette, as RGB values: the drawing and the front ends' coloured
// labels and grid cells use the same colours for the same numbers.

namespace cnc {

inline constexpr int palettergb[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                       0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

}  // namespace cnc
