#pragma once
// The nest main loop and its commands: the parts list window and the registers only the loop uses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

struct nestloopstate {
    // Nest main loop: the drags of the drawing window, the last pick and the nesting commands' flags.
    int16_t movestarted = 0;        // the current move drag has moved the part
    int16_t turnstarted = 0;        // the current turn drag has turned the part
    float turnstartangle = 0;       // the part angle when the turn drag began, radians
    std::array<float, 3> dragsaved{};  // X, Y and angle of the part at the drag's first event
    std::array<float, 3> lastfree{};   // last X, Y and angle where the dragged part met nothing
    int16_t draglabelsoff = 0;      // labels a drag switched off: 1 sequence, 2 part names
    int16_t keptparteditflag = 0;   // parteditflag before a turn drag set it
    int16_t pickflag = 0;           // the last button-down picked a placement
    int16_t dispatchedmenu = 0;     // menu of the command running, 0 none
    int16_t allpartsdone = 0;       // every part with a priority has its copies nested
    int16_t lastinteractivemode = 0;  // last nonzero interactive mode
    int16_t lastarraytype = 1;      // the array type chosen last, 1..6
    int16_t arraycounter = 0;       // automatic arrays placed by the Array command, its array number
    int16_t moveallcycle = 0;         // cycles the last move-all run went through, at most 19
    int16_t moveallmoved = 0;         // placements the last pass moved
    // Whole-nest commands, placement picks, align and set gap, sequence labels and resequencing.
    int16_t partslistchanged = 0;  // the parts list must be brought up to date
    int16_t platefull = 0;         // the nesting run found the plate full
    int16_t allnested = 0;         // every part with a priority is nested
    int16_t rebuildonupdate = 0;   // the part's common-cut setting changed: plates are rebuilt
    vector2 pickpoint;             // the clicked point, drawing units
    int16_t pickedplacement = 0;   // placement the last pick chose, 0 none
    int16_t labelrefresh = 0;      // the labels are drawn in their refresh mode
    int16_t hidesequencemarks = 0; // the path sequence marks are not drawn
    float desiredgap = 0;          // set gap's distance, kept between uses, mm
    float alignrotation = 0;       // turn of the last alignment, radians
    float sidesign = 1;            // side of the contour of the last measured line
    int16_t reseqnextnumber = 0;                // next sequence number resequencing gives

    bool operator==(const nestloopstate&) const = default;
};
inline nestloopstate nestloop;

}  // namespace cnc
