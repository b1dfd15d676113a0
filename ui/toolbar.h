#pragma once
// Toolbar state by program mode: while a command waits in the drawing window only the buttons
// that make sense during the wait stay usable; afterwards the normal set comes back.

namespace cnc {

// Buttons for a point wait.
void settoolbarstate();
// Buttons for the normal drawing state, then the file workflow's buttons.
void settoolbardraw();
void disabletoolbar();
void enabletoolbar();

}  // namespace cnc
