#pragma once
// Pixel work of the desktop surface, on a plain 32-bit pixel buffer: one-pixel lines drawn the
// same whichever way round their ends are given (the first pixel drawn, the last one left for
// the next segment), so an exclusive-or figure drawn twice leaves no pixel behind, and a flood
// fill that walks rows with its own stack, so no area can overflow the call stack.

#include <cstdint>
#include <vector>

namespace cnc {

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row
    void resize(int w, int h, uint32_t fill);
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Sets one pixel: copied, or exclusive-or'ed into the pixel below.
void putpixel(PixelBuffer& b, int x, int y, uint32_t colour, bool xormode);
// A one-pixel line from (x1, y1) up to, not including, (x2, y2). A dash pattern (style 1 dash,
// 2 dot, 3 dash-dot) leaves gaps. A zero-length line sets its one pixel.
void rasterline(PixelBuffer& b, int x1, int y1, int x2, int y2, uint32_t colour, bool xormode, int style = 0);
// Fills the area around (x, y) up to pixels of colour `border` (the border colour itself and
// the buffer's edge stop it).
void rasterflood(PixelBuffer& b, int x, int y, uint32_t colour, uint32_t border);

}  // namespace cnc
