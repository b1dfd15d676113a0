/*
 * Draws lines and fills areas on a pixel array kept row after row. Every write goes through
 * putpixel, which drops points outside the buffer and keeps colours to their low 24 bits.
 * rasterline steps from pixel to pixel and asks dashon where the gaps are; rasterflood reads
 * pixels without a bounds check, so it tests coordinates first.
 */
#include "platform/desktop/raster.h"

#include <cstdlib>
#include <utility>

namespace cnc {

void PixelBuffer::resize(int w, int h, uint32_t fill) {
    // A negative size becomes 0 before the cast, which would otherwise make it huge. The old
    // picture is overwritten, not kept.
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void putpixel(PixelBuffer& b, int x, int y, uint32_t colour, bool xormode) {
    if (!b.inside(x, y)) return;
    uint32_t& p = b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)];
    p = xormode ? ((p ^ colour) & 0xFFFFFF) : (colour & 0xFFFFFF);
}

namespace {

// Style 3 repeats every 18 steps: 0 to 7 drawn, 8 to 10 gap, 11 and 12 drawn, 13 to 17 gap.
bool dashon(int style, int step) {
    switch (style) {
        case 1: return step % 12 < 8;
        case 2: return step % 4 < 2;
        case 3: {
            const int s = step % 18;
            return s < 8 || (s >= 11 && s < 13);
        }
        default: return true;
    }
}

}  // namespace

void rasterline(PixelBuffer& b, int x1, int y1, int x2, int y2, uint32_t colour, bool xormode, int style) {
    if (x1 == x2 && y1 == y2) {
        putpixel(b, x1, y1, colour, xormode);
        return;
    }
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // err decides which axis moves; both may in one step. From (0,0) to (3,1) it starts at 2 and
    // sets (0,0), (1,0) and (2,1).
    int err = dx - dy;
    int x = x1, y = y1;
    for (int step = 0; x != x2 || y != y2; ++step) {
        if (dashon(style, step)) putpixel(b, x, y, colour, xormode);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void rasterflood(PixelBuffer& b, int x, int y, uint32_t colour, uint32_t border) {
    colour &= 0xFFFFFF;
    border &= 0xFFFFFF;
    if (!b.inside(x, y)) return;
    auto fillable = [&](int px, int py) {
        const uint32_t p = b.at(px, py);
        return p != border && p != colour;
    };
    if (!fillable(x, y)) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // Another run may have filled this seed since it was pushed.
        if (!fillable(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && fillable(left - 1, sy)) --left;
        while (right < b.width - 1 && fillable(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) putpixel(b, px, sy, colour, false);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= b.height) continue;
            bool run = false;
            for (int px = left; px <= right; ++px) {
                const bool f = fillable(px, ny);
                // One seed per unbroken run is enough, since popping it widens it both ways.
                if (f && !run) stack.emplace_back(px, ny);
                run = f;
            }
        }
    }
}

}  // namespace cnc
