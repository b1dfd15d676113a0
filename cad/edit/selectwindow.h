#pragma once
// Window selection: the entities of the wanted kinds inside (or outside) cad.pickwindow are
// flagged, optionally only on one layer.

#include <cstdint>

namespace cnc {

// Kinds in pickfilter (0: lines, arcs and points); window-pick flags set and counted in
// cad.pickcount, or the selected flag set while pickselect is on. pickfilter ends 0.
void selectwindow();

// answerflag 1 when penpos lies within the sweep of the current arc (current-entity values).
void pointonarc();

// The operator drags a box and the entities of the kinds in mask inside it are flagged; false
// when the box was cancelled.
bool selectbox(int16_t mask);

}  // namespace cnc
