#pragma once
// Plate trim line (the remnant cut-off) of the current plate and its output as the cutoff.

#include <array>
#include <cstdint>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

// The cutoff cut into the NC program being written, the process on only across the plate.
void trimplate();
void cutoffprocesson(vector2 from, vector2 by);
void cutoffprocessoff(vector2 at);
// Holds the gas-axe line a..b inside the trim line: false when it lies beyond it.
bool cutinsidetrim(vector2& a, vector2& b);


void setcutoffpen();
// Draws the trim line, the gas-axe lines and the sequence marks of the plate shown.
void drawnestextras();
// The plate shown and its trim line worked out again, then its extras drawn, bridges always.
void refreshnestextras();
// Fit the line's ends to the plate outline (entities 1..platelastentity of DWG1) and find the
// outline entities they lie on; findtrimcrossings clips the line to its first crossings.
void fittrimends();
void findtrimentities();
void findtrimcrossings();
// Replaces the plate outline in DWG1 by the outline of the remnant right of the trim line.
void buildremnantoutline();


}  // namespace cnc
