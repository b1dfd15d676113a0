#pragma once
// The file types dialog as the toolbar code sees it.

namespace cnc {

// Enables the toolbar buttons of the file workflow for the current workflow state.
void setmenuoptions();
// Sets the PAUSE, PLAY and FFORWARD buttons for the current state of automatic nesting.
void setfforward();

}  // namespace cnc
