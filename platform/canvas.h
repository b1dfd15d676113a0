#pragma once
// The drawing surface of a window, a dialog preview or a page, in device pixels (origin top
// left, Y down). The screen driver converts drawing coordinates before it calls here.

#include <string>

namespace cnc {

// Every drawing method is pure: a surface states what each call does, even when it is nothing.
class Canvas {
public:
    virtual ~Canvas() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    virtual void resize(int w, int h) = 0;

    // colour is an RGB value 0xRRGGBB; style 0 solid, 1 dash, 2 dot, 3 dash-dot.
    virtual void setpen(int colour, int width = 1, int style = 0) = 0;
    virtual void setbackcolour(int colour) = 0;
    // XOR drawing for rubber bands and the cross-hair: drawing twice restores the picture.
    virtual void setxor(bool on) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // Arc about (xc, yc) of radius r from angle a1 sweeping `sweep` radians counter-clockwise
    // as seen on screen (positive = counter-clockwise).
    virtual void arc(double xc, double yc, double r, double a1, double sweep) = 0;
    virtual void point(double x, double y) = 0;
    // Text with its baseline start at (x, y), rotated by `angle` radians (escapement),
    // `height` pixels high.
    virtual void text(double x, double y, const std::string& s, double angle = 0, double height = 12) = 0;
    virtual void floodfill(double x, double y, int colour) = 0;
    // Fills the area around (x, y) bounded by pixels of colour `border`.
    virtual void floodborder(double x, double y, int colour, int border) = 0;
    // A Windows bitmap file as the window's background picture (empty path: none); false when
    // the file is no picture this surface can show.
    virtual bool setpicture(const std::string& path) = 0;
    virtual void clear() = 0;
    // A finished frame: a window repaints now.
    virtual void refresh() = 0;
    // Sends the picture drawn so far to the printer (the window prints itself).
    virtual void printpicture() = 0;

protected:
    int width_ = 1000;
    int height_ = 700;
};

// A surface that keeps its size and draws nothing: the one until another is installed.
class BlankCanvas : public Canvas {
public:
    void resize(int w, int h) override {
        width_ = w;
        height_ = h;
    }
    void setpen(int, int = 1, int = 0) override {}
    void setbackcolour(int) override {}
    void setxor(bool) override {}
    void line(double, double, double, double) override {}
    void arc(double, double, double, double, double) override {}
    void point(double, double) override {}
    void text(double, double, const std::string&, double = 0, double = 12) override {}
    void floodfill(double, double, int) override {}
    void floodborder(double, double, int, int) override {}
    bool setpicture(const std::string&) override { return true; }
    void clear() override {}
    void refresh() override {}
    void printpicture() override {}
};

// The drawing window's surface. Until a program or test installs one, a surface that draws
// nothing.
Canvas& drawingcanvas();
void setdrawingcanvas(Canvas* implementation);
// Changes whenever a surface is installed, so that what a driver remembers of the last surface
// (its pen, its drawing mode) is not taken for a new one that happens to live at the same address.
unsigned drawingcanvasgeneration();

}  // namespace cnc
