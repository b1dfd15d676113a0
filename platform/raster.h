#pragma once
// Pixel work of the drawing surfaces, on a plain 32-bit pixel buffer: one-pixel lines drawn the
// same whichever way round their ends are given (the first pixel drawn, the last one left for
// the next segment), so an exclusive-or figure drawn twice leaves no pixel behind, and a flood
// fill that walks rows with its own stack, so no area can overflow the call stack.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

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

// A surface that draws into a pixel buffer and needs no toolkit: the desktop window shows
// one, the console edition writes one to a picture file. Texts need a font, so this surface
// draws none; the desktop's own surface does.
class RasterCanvas : public Canvas {
public:
    RasterCanvas() { buffer_.resize(width_, height_, 0); }
    void resize(int w, int h) override;
    void setpen(int colour, int width = 1, int style = 0) override;
    void setbackcolour(int colour) override { back_ = colour; }
    void setxor(bool on) override { xor_ = on; }
    void line(double x1, double y1, double x2, double y2) override;
    void arc(double xc, double yc, double r, double a1, double sweep) override;
    void point(double x, double y) override;
    void text(double, double, const std::string&, double = 0, double = 12) override {}
    void floodfill(double x, double y, int colour) override;
    void floodborder(double x, double y, int colour, int border) override;
    // Only "no picture" is a picture this surface can show.
    bool setpicture(const std::string& path) override { return path.empty(); }
    void clear() override;
    void refresh() override {}
    void printpicture() override {}

    const PixelBuffer& buffer() const { return buffer_; }
    // Goes up with every drawing call: a window showing the buffer repaints when it moved.
    unsigned long drawcount() const { return drawn_; }

protected:
    PixelBuffer buffer_;
    int colour_ = 0, penwidth_ = 1, style_ = 0, back_ = 0;
    bool xor_ = false;
    unsigned long drawn_ = 0;
};

}  // namespace cnc
