#pragma once
// The interaction routine and its registers: every message, question, popup choice and value
// entry is one call of `qn` with a kind; the caller sets the registers and reads them back.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {




// The interaction routine; `ifn` is the kind 0..21. The acknowledged (error) messages of
// kinds 1, 6 and 7 are causes (the terminal puts them on its error stream).
void qn(int16_t ifn);
// A status line (kind 5) that is a cause: why a step failed, or what of a file was left out.
void qncause();
// Empties and hides the upper message line.
void clearusermsg();

// Popup choice (kind 9).
void loadpopup();
void unloadpopup();
void popuplast();


}  // namespace cnc
