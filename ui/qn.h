#pragma once
// The interaction routine and its registers: every message, question, popup choice and value
// entry is one call of `qn` with a kind; the caller sets the registers and reads them back.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {




// The interaction routine; `ifn` is the kind 0..21.
void qn(int16_t ifn);
// Empties and hides the upper message line.
void clearusermsg();

// Popup choice (kind 9).
void loadpopup();
void unloadpopup();
void popuplast();


}  // namespace cnc
