#pragma once
// Lines cut once for two parts: the table of the drawing's path lines along their carrier
// lines, and the pairing that writes each line's partner into the entity records.

#include <cstdint>
#include <vector>

#include "core/drawing.h"

namespace cnc {

struct linetablerecord {
    float intercept = 0;      // where the carrier line crosses its reference axis
    int16_t axis = 0;         // 1 shallow (crossing on the Y axis), 0 steep (on the X axis)
    float direction = 0;      // folded into [-pi/2, pi/2]
    float startposition = 0;  // signed distance of the start from the crossing
    float endposition = 0;    // the same for the end
    float entity = 0;         // entity number

    bool operator==(const linetablerecord&) const = default;
};

// A line of a cutting path on a part's outside, or any line while nothing is pathed.
bool commonlinecandidate(const entityrecord& e);
void linetablerow();     // row linerow from entity NL; statusflag 1 and no row for a bad entity
void sortlinetable();    // rows 1..linecount by intercept, ascending
void paircommonlines();  // partner marks of the lines that lie on each other

}  // namespace cnc
