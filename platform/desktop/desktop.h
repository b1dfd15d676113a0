#pragma once
// Desktop edition of the platform: the Qt Widgets front end. Only this folder sees Qt; the
// programs choose the edition and install it, everything else talks to the seam.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/desktop/raster.h"
#include "platform/ui.h"

namespace cnc {

// The drawing surface: a persistent picture in memory that the window shows. Lines are
// rasterised here, one pixel wide, the same in copy and exclusive-or mode.
class DesktopCanvas : public Canvas {
public:
    DesktopCanvas();
    void resize(int w, int h) override;
    void setpen(int colour, int width, int style) override;
    void setbackcolour(int colour) override;
    void setxor(bool on) override { xor_ = on; }
    void line(double x1, double y1, double x2, double y2) override;
    void arc(double xc, double yc, double r, double a1, double sweep) override;
    void point(double x, double y) override;
    void text(double x, double y, const std::string& s, double angle, double height) override;
    void floodfill(double x, double y, int colour) override;
    void floodborder(double x, double y, int colour, int border) override;
    bool setpicture(const std::string& path) override;
    void clear() override;
    void refresh() override;
    // No printer is driven from the desktop yet: a print produces nothing.
    void printpicture() override {}

    const PixelBuffer& buffer() const { return buffer_; }

private:
    PixelBuffer buffer_;
    int colour_ = 0, penwidth_ = 1, style_ = 0, back_ = 0;
    bool xor_ = false;
};

// Whether the desktop can be shown: a display named in the environment.
bool desktopavailable();
// Starts the toolkit (argc, argv as main got them) and installs the desktop edition as the
// platform's user interface and drawing surface. False, with a message on the error output,
// when no display answers: the toolkit never gets to abort the process.
bool installdesktop(int& argc, char** argv);
// Runs the window until the user closes it (the program's idle loop).
void rundesktop();
// The desktop's drawing surface (for tests).
DesktopCanvas& desktopcanvas();
// Why the last installdesktop found no display; empty when it found one.
std::string desktopfailure();
// Tests: the installed window as at start (nothing queued, no close asked for, no handler).
void resetdesktop();

}  // namespace cnc
