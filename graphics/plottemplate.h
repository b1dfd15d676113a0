#pragma once
// The report template of printed drawings and nest plots: a CAM drawing of the sheet whose
// "@key" texts become job values and whose lines on paths 1, 2 and 3 mark the drawing area, the
// parts index and the drill table.

#include <cstdint>
#include <string>

#include "core/angles.h"

namespace cnc {


// Loads the template named by the plot settings (empty: TEMPLATE.CAM in the program folder)
// into DWG1; the caller keeps its own DWG1 around the call. A file found and read sets
// templatefound, templateloaded, templatedrawing, templateextents and the three areas.
void loadplottemplate();
// The marked rectangles of the template in DWG1; their marking lines are removed.
void findtemplateareas();
// Draws every entity of DWG1 (the template) on the current device, "@key" texts filled.
void plottemplatedrawing();

}  // namespace cnc
