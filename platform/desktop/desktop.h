#pragma once
// Desktop edition of the platform: the Qt Widgets front end. Only this folder sees Qt; the
// programs choose the edition and install it, everything else talks to the seam.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/edition.h"
#include "platform/raster.h"
#include "platform/ui.h"

class QWidget;

namespace cnc {

// The drawing surface: the raster surface the window shows, with its texts drawn in the
// toolkit's font and its background picture read by the toolkit.
class DesktopCanvas : public RasterCanvas {
public:
    void text(double x, double y, const std::string& s, double angle, double height) override;
    bool setpicture(const std::string& path) override;
    void refresh() override;
    bool fixedpitch = false;  // texts in the fixed-pitch family
};

// Starts the toolkit (argc, argv as main got them) and installs the desktop edition as the
// platform's user interface and drawing surface. False, with a message on the error output,
// when no display answers: the toolkit never gets to abort the process.
bool installdesktop(int& argc, char** argv);
// Runs the window until the user closes it (the program's idle loop).
void rundesktop();
// The desktop's drawing surface (for tests).
DesktopCanvas& desktopcanvas();
// The same surface with its texts in a fixed-pitch font, for program text in columns.
Canvas& desktopfixedcanvas();
// Why the last installdesktop found no display; empty when it found one.
std::string desktopfailure();
// Tests: the installed window as at start (nothing queued, no close asked for, no handler,
// no form shown that stays up).
void resetdesktop();
// The window a form that stays up is shown in (for tests); none when it is not shown.
QWidget* desktopformwindow(const Form& form);

}  // namespace cnc
