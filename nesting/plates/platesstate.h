#pragma once
// The registers of the nest's plates room, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

struct nestplatesstate {
    int16_t parteditflag = 0;       // the current placement is highlighted while edited
    // Plates: the irregular outline as lines, the reference corner, the plate's stock details and the plate held across a part load.
    int16_t outlinelimit = 1000;  // capacity of the outline table while it is read
    // Outline lines 1..outlinecount: start and end points ([0] unused).
    std::vector<float> outlinex1{0.0f}, outliney1{0.0f}, outlinex2{0.0f}, outliney2{0.0f};
    float outlinechaintol = 0;    // outline ends nearer than this on both axes join, mm
    vector2 platecorner;          // working copy of the plate's reference corner
    int16_t cornerknown = 0;      // the working plate's reference corner is stored in nestrecord
    std::string recplatefile;     // plate file of the working plate record
    std::string plateheat, platemill, platelocation;  // from the plate's PLATES.DAT line
    int16_t platelistmax = 200;   // rows the plate list holds
    int16_t platelistshown = 0;   // the plates list dialog is shown
    int16_t partslistshown = 0;   // the parts list dialog is shown
    int16_t keptirregular = 0;    // the plate held by keepplatesize (its size is keptplatesizex/y)
    float keptnestlength = 0, keptnestwidth = 0;
    std::string keptplatefile;
    int16_t platepen = 9;         // plate colour
    int16_t strippen = 6;         // torch strip lines
    int16_t platelabelpen = 14;   // torch labels and the start corner marker
    int16_t nestdisplay = 0;      // a nest is shown in plate coordinates (clear: an NC program is plotted)
    int16_t kerfremoval = 0;      // the kerf-removal tool runs
    int16_t plateoutlinedrawn = 0;  // the plate-drawing flag of the last pen positioning
    // The next drawing of the plate's extras wipes them (background colour); cleared by it.
    int16_t eraseflag = 0;
    // Outline entities the trim line starts (entry) and ends (exit) on, 0 not found.
    int16_t trimentry = 0;
    int16_t trimexit = 0;
    // Hand edits: the trim line's box being inserted, the move-all passes.
    std::array<float, 4> trimbox{};   // clearance box: minimum X, minimum Y, maximum X, maximum Y
    int16_t trimoverflow = 0;         // a box was left out of the line: the point list was full
    float keptplatesizex = 0, keptplatesizey = 0;  // plate size kept across a part load

    bool operator==(const nestplatesstate&) const = default;
};
inline nestplatesstate platesroom;

}  // namespace cnc
