/*
 * Draws lines, arcs, points and flood fills into a pixel buffer held in memory. The canvas methods
 * keep the pen, background and exclusive-or state, round their coordinates with px and pass the
 * work to the free functions above them. Lines and points end in putpixel, which clips, so a
 * figure may run off the surface. Each drawing call also raises drawn_, from which a window can
 * tell that the buffer may have changed.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace cnc {

// Overwrites every pixel with the fill, so a caller that wants to keep the picture must copy it
// first. Negative sizes become zero and leave an empty buffer, for which inside is false
// everywhere.
void PixelBuffer::resize(int w, int h, uint32_t fill) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void putpixel(PixelBuffer& b, int x, int y, uint32_t colour, bool xormode) {
    if (!b.inside(x, y)) return;
    uint32_t& p = b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)];
    // Both modes keep only the low 24 bits. Applying the same colour twice in exclusive-or mode
    // gives the old pixel back.
    p = xormode ? ((p ^ colour) & 0xFFFFFF) : (colour & 0xFFFFFF);
}

namespace {

// The step counts pixels along the line, gaps included. Style 3 repeats every 18 steps: 0 to 7
// drawn, 8 to 10 blank, 11 and 12 drawn, 13 to 17 blank.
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
    // The error term decides whether x, y or both advance. From (0, 0) to (3, 1) it starts at 2
    // and the pixels set are (0, 0), (1, 0) and (2, 1); the loop ends on reaching (3, 1) without
    // drawing it.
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
    // Painted pixels stop being fillable, which is what makes the loop end; a start on the border
    // or on the fill colour changes nothing.
    if (!fillable(x, y)) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // An earlier span may have painted this seed since it was pushed.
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
                // One seed per run of fillable pixels is enough, because the popped seed widens to
                // both sides by itself.
                if (f && !run) stack.emplace_back(px, ny);
                run = f;
            }
        }
    }
}

void RasterCanvas::resize(int w, int h) {
    ++drawn_;
    w = std::max(w, 0);
    h = std::max(h, 0);
    // An unchanged size keeps the picture as it is, though the draw count has already moved.
    if (w == width_ && h == height_ && buffer_.width == w) return;
    // The picture is kept where it still fits.
    PixelBuffer kept = buffer_;
    width_ = w;
    height_ = h;
    buffer_.resize(w, h, static_cast<uint32_t>(back_));
    for (int y = 0; y < std::min(h, kept.height); ++y)
        for (int x = 0; x < std::min(w, kept.width); ++x) buffer_.pixels[static_cast<std::size_t>(y) * w + x] = kept.at(x, y);
}

void RasterCanvas::setpen(int colour, int width, int style) {
    colour_ = colour;
    penwidth_ = std::max(1, width);
    style_ = style;
}

namespace {
// The clamp comes before rounding so that the result fits an int, and it bounds the steps
// rasterline takes for far-off ends.
int px(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))); }
}  // namespace

void RasterCanvas::line(double x1, double y1, double x2, double y2) {
    ++drawn_;
    const uint32_t c = static_cast<uint32_t>(colour_);
    // A plain solid line sets its last pixel as well: the neighbour that shared it may have been
    // wiped, and a redraw must close the corner again. Exclusive-or figures leave it to the next
    // segment, so that a joint is not drawn twice and cancelled.
    const bool closed = !xor_ && style_ == 0;
    if (penwidth_ <= 1) {
        rasterline(buffer_, px(x1), px(y1), px(x2), px(y2), c, xor_, style_);
        if (closed) putpixel(buffer_, px(x2), px(y2), c, false);
        return;
    }
    // A wide pen: parallel one-pixel lines across its width.
    const double len = std::hypot(x2 - x1, y2 - y1);
    // Unit normal of the line, along which the parallel lines are shifted. A zero-length line has
    // no direction and takes (0, 1), so a wide pen sets a short vertical bar.
    const double nx = len > 0 ? -(y2 - y1) / len : 0, ny = len > 0 ? (x2 - x1) / len : 1;
    for (int i = 0; i < penwidth_; ++i) {
        // Offsets lie evenly about the centre line: width 3 gives -1, 0 and 1, width 2 gives -0.5
        // and 0.5.
        const double o = i - (penwidth_ - 1) / 2.0;
        const int ex = px(x2 + nx * o), ey = px(y2 + ny * o);
        rasterline(buffer_, px(x1 + nx * o), px(y1 + ny * o), ex, ey, c, xor_, style_);
        if (closed) putpixel(buffer_, ex, ey, c, false);
    }
}

void RasterCanvas::arc(double xc, double yc, double r, double a1, double sweep) {
    ++drawn_;
    // About one chord for every 3 pixels of arc, at least 2 and at most 2000. A full circle of
    // radius 100 is 628 long and gets 210 chords.
    const int steps = std::clamp(static_cast<int>(std::fabs(sweep) * std::max(r, 1.0) / 3) + 1, 2, 2000);
    double lx = xc + r * std::cos(a1), ly = yc - r * std::sin(a1);
    for (int i = 1; i <= steps; ++i) {
        const double a = a1 + sweep * i / steps;
        const double x = xc + r * std::cos(a), y = yc - r * std::sin(a);
        line(lx, ly, x, y);
        lx = x;
        ly = y;
    }
}

void RasterCanvas::point(double x, double y) {
    ++drawn_;
    putpixel(buffer_, px(x), px(y), static_cast<uint32_t>(colour_), xor_);
}

void RasterCanvas::floodfill(double x, double y, int colour) {
    ++drawn_;
    if (!buffer_.inside(px(x), px(y))) return;
    // A fill without a border colour fills the area of the colour it starts on.
    const uint32_t start = buffer_.at(px(x), px(y));
    PixelBuffer mask = buffer_;
    // The mask reduces the picture to 0 for the start colour and 1 for all others, so differently
    // coloured neighbours act as one border. Only the connected area turns to 2 and is copied
    // back.
    for (auto& p : mask.pixels) p = p == start ? 0 : 1;
    rasterflood(mask, px(x), px(y), 2, 1);
    for (std::size_t i = 0; i < mask.pixels.size(); ++i)
        if (mask.pixels[i] == 2) buffer_.pixels[i] = static_cast<uint32_t>(colour) & 0xFFFFFF;
}

void RasterCanvas::floodborder(double x, double y, int colour, int border) {
    ++drawn_;
    rasterflood(buffer_, px(x), px(y), static_cast<uint32_t>(colour), static_cast<uint32_t>(border));
}

void RasterCanvas::clear() {
    ++drawn_;
    std::fill(buffer_.pixels.begin(), buffer_.pixels.end(), static_cast<uint32_t>(back_) & 0xFFFFFF);
}

}  // namespace cnc
