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
};

inline previewcontrol previewbox;     // the control to draw into, set by the dialog
inline float previewleft = 0;         // drawing point at the control's top left corner
inline float previewtop = 0;
inline float previewscale = 1;        // control units per drawing unit
inline int32_t previewcolour = 0;     // colour of the entity being drawn (0xRRGGBB)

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
