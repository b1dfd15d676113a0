#pragma once
// The registers of the nest's view room, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/view/nestview.h"

namespace cnc {

struct nestviewstate {
    // The plate's menu and the placement being edited.
    int16_t platemenuflag = 0;      // the current plate is irregular: Move First Rapid is offered
    // Entry moves, the internal contour order chosen by pointing and the accept/reject toolbar.
    int16_t entrymode = 0;        // 0 entry moves, 1 contour picking starts, 2 picking goes on
    float entrydistance = 0;      // distance along a full circle where restartcircle puts its start, mm
    int16_t referenceknown = 0;   // the irregular plate's reference corner was pointed at
    // Nest display, cutting sequence and part preview.
    int16_t platefrozen = 0;      // the plate's nest is frozen: drawn from its entities, never re-placed
    int16_t plotallnests = 0;     // NC output plots every nest on the plot device
    int16_t screenlabels = 0;     // plot label options: labels on the screen,
    int16_t standardtitle = 0;    // the standard title block,
    int16_t templatetitle = 0;    // the template title block
    int16_t indicatereseq = 0;    // resequencing by indicating parts: chosen placements in colour 14
    // The pathed drawing a common-cut or bridge nest is cut from (NLS -1 once drawn) and the
    // working drawing set aside while it is shown.
    drawingrecord pathednest;
    drawingrecord sparedrawing;
    vector2 rapidstart;           // where the previous cut ends
    vector2 rapidend;             // where the next cut starts
    fulldataform fulldata;        // the parts list's preview
    int16_t previewsubject = 0;   // what the print preview shows: 1 cut list, 2 plate list, 3 the nest

    bool operator==(const nestviewstate&) const = default;
};
inline nestviewstate viewroom;

}  // namespace cnc
