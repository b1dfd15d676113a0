#pragma once
// Text Marking: adding, editing, moving, copying and deleting text entities.

namespace cnc {

// A click moved onto the nearest entity of pickfilter (kept across the wait); pickedentity.
void pickentity();
// Edits the text entity pickedentity through the text edit form.
void edittext();
// New angle and height for every text the last window selection flagged.
void edittextwindow();

}  // namespace cnc
