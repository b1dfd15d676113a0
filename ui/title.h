#pragma once
// The main window's caption, waits, and the small message boxes of the interaction layer.

#include <cstdint>
#include <string>

namespace cnc {


// Step settings of the view keys: zoom factor, pan as a fraction of the window, coarse or fine.
struct ViewStep {
    float zoomfactor = 0;
    float panfraction = 0;
    int16_t coarse = 0;
    bool operator==(const ViewStep&) const = default;
};

// Rebuilds the main window caption; `strreg` is unchanged on return.
void settitle();
// settitle when the caption shows the working folder and there is one.
void refreshtitle();
void unitstitle();
// Waits `seconds` on the monotonic clock while window events run; a click or a preview ends it.
void waitsecs(float seconds);
void presskey();
void showwaiting();
// `plotterxy` = the number texts of `devicex` and `devicey`.
void plottercoords();

// The current view on the hard-copy device (`hardcopykind`), then the screen again with the
// view it had.
void endplot();
// endplot that passes over a step failing with a run-time error, so the screen always comes
// back; `statusflag` 1 when a step failed.
void plotsafe();
// Clears and redraws the drawing window (nothing in the plotting program without a file).
void replot();
// The view change of the key in `keycode`; `keyflag` 2 when the key was a view key, else 0.
void viewkeys();
// Redraw after a view-key move; the view becomes the previous view.
void panredraw();

}  // namespace cnc
