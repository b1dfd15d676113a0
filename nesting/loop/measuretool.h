#pragma once
// Small commands of the nest window: the measure tool, the entity pick of the parts list's
// preview and the question before a new cut list replaces a loaded one.

namespace cnc {

// Two points indicated on entities: distance, X and Y components and angle in the list
// window, until a point is cancelled. Nothing stays in the drawing.
void measuredistance();
// The clicked point (penpos, drawing units of the current cut-list part) to pickedentity, the
// nearest entity of that part rebuilt alone; DWG1, the view and penpos are kept.
void loadcutlistparts();
// statusflag 1 when a cut list is loaded and the operator does not want it replaced.
void checkcutlist();

}  // namespace cnc
