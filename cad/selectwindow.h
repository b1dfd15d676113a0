#pragma once
// Window selection: the entities of the wanted kinds inside (or outside) cad.pickwindow are
// flagged, optionally only on one layer.

namespace cnc {

// Kinds in pickfilter (0: lines, arcs and points); window-pick flags set and counted in
// cad.pickcount, or the selected flag set while pickselect is on. pickfilter ends 0.
void selectwindow();

// answerflag 1 when penpos lies within the sweep of the current arc (current-entity values).
void pointonarc();

}  // namespace cnc
