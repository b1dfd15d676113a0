#pragma once
// Small pictures of a drawing in dialogs (plates list, file preview, part data, print preview).
// They draw straight into the dialog's drawing control, not through the dispatcher.

#include <cstdint>

#include "platform/canvas.h"

namespace cnc {

// A dialog's drawing control: a surface with its own coordinate system (left, top, width,
// height in control units; a negative height makes Y grow upwards).
struct previewcontrol {
    Canvas* surface = nullptr;
    float scaleleft = 0, scaletop = 0, scalewidth = 1, scaleheight = 1;
    float currentx = 0, currenty = 0;
    int penwidth = 1;
    int pencolour = 0;
    // Control units to surface pixels.
    double pixelx(double x) const;
    double pixely(double y) const;
    bool operator==(const previewcontrol&) const = default;
};


// Draws every entity of the preview drawing; keep 0 fits the control to the drawing first.
void plotpreview(int16_t keep);
// The control's coordinate system from the extents; statusflag 1 when anything has no size.
void fitpreviewbox();
// Pen of entity `n` for bevel and cut layers.
void entitypen(int16_t n);
// The current entity by its kind.
void plotpartitem();
void previewline();
void previewarc();
void previewpoint();
void previewtext();

}  // namespace cnc
