#pragma once
// The drawing surface of a window, a dialog preview or a page, in device pixels (origin top
// left, Y down). The screen driver converts drawing coordinates before it calls here.

#include <string>

namespace cnc {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int width() const { return width_; }
    virtual int height() const { return height_; }
    virtual void resize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    // colour is an RGB value 0xRRGGBB; style 0 solid, 1 dash, 2 dot, 3 dash-dot.
    virtual void setpen(int colour, int width = 1, int style = 0) { (void)colour, (void)width, (void)style; }
    virtual void setbackcolour(int colour) { (void)colour; }
    // XOR drawing for rubber bands and the cross-hair: drawing twice restores the picture.
    virtual void setxor(bool on) { (void)on; }
    virtual void line(double x1, double y1, double x2, double y2) { (void)x1, (void)y1, (void)x2, (void)y2; }
    // Arc about (xc, yc) of radius r from angle a1 sweeping `sweep` radians counter-clockwise
    // as seen on screen (positive = counter-clockwise).
    virtual void arc(double xc, double yc, double r, double a1, double sweep) { (void)xc, (void)yc, (void)r, (void)a1, (void)sweep; }
    virtual void point(double x, double y) { (void)x, (void)y; }
    // Text with its baseline start at (x, y), rotated by `angle` radians (escapement),
    // `height` pixels high.
    virtual void text(double x, double y, const std::string& s, double angle = 0, double height = 12) { (void)x, (void)y, (void)s, (void)angle, (void)height; }
    virtual void floodfill(double x, double y, int colour) { (void)x, (void)y, (void)colour; }
    // Fills the area around (x, y) bounded by pixels of colour `border`.
    virtual void floodborder(double x, double y, int colour, int border) {
        (void)border;
        floodfill(x, y, colour);
    }
    // A Windows bitmap file as the window's background picture (empty path: none); false when
    // the file is no picture this surface can show.
    virtual bool setpicture(const std::string& path) {
        (void)path;
        return true;
    }
    virtual void clear() {}
    // A finished frame: a window repaints now.
    virtual void refresh() {}
    // Sends the picture drawn so far to the printer (the window prints itself).
    virtual void printpicture() {}

protected:
    int width_ = 1000;
    int height_ = 700;
};

// The drawing window's surface. Until a program or test installs one, a surface that draws
// nothing.
Canvas& drawingcanvas();
void setdrawingcanvas(Canvas* implementation);
// Changes whenever a surface is installed, so that what a driver remembers of the last surface
// (its pen, its drawing mode) is not taken for a new one that happens to live at the same address.
unsigned drawingcanvasgeneration();

}  // namespace cnc
