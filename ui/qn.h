#pragma once
// The interaction routine and its registers: every message, question, popup choice and value
// entry is one call of `qn` with a kind; the caller sets the registers and reads them back.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// Y of the two-point operand and of an X,Y entry.
inline double realreg2 = 0;
inline std::string strreg2;         // second text operand: popup support line, X,Y hint, file extension
inline int16_t choicereg = 0;       // popup item chosen, 1-based; 0 none
inline int16_t defaultanswer = 0;   // nonzero: Yes is the default button of a question
inline int16_t plainnumber = 0;     // next number entry without length parsing or unit scaling
inline int16_t msgboxmode = 0;      // next acknowledged message goes to a message box
inline std::string menumask;        // Y/N enable mask of the popup being built
inline int16_t maskedentry = 0;     // next string entry is typed masked (an access word); reset after it
inline int16_t linelength = 0;      // length of the answer of an upper-case string entry
inline int16_t menubuildno = 0;     // menu the menu builder works on; 17 the popup items
inline int16_t previewbusy = 0;     // a file preview runs: no key waits, readers ask nothing
inline int16_t quietload = 0;       // a file is loaded without drawing it
inline int16_t quietmessages = 0;   // set by a reader for one drawing load: messages need no key
// The popup's items and their enabled state, as the last loadpopup built them.
inline std::vector<std::string> popupitems;
inline std::vector<bool> popupenabled;

// Set before a question (kind 8) to offer Cancel beside Yes and No; afterwards 1 when it was
// cancelled.
inline int16_t questioncancel = 0;

// Names other subsystems use for the same registers.
inline int16_t& menuchoice = choicereg;
inline int16_t& defaultchoice = defaultanswer;
inline int16_t& qnboxflag = msgboxmode;
inline int16_t& rawentry = plainnumber;
inline int16_t& previewmode = previewbusy;
inline int16_t& menuindex = menubuildno;

// The interaction routine; `ifn` is the kind 0..21.
void qn(int16_t ifn);
// Empties and hides the upper message line.
void clearusermsg();

// Popup choice (kind 9).
void loadpopup();
void unloadpopup();
void popuplast();

void resetuiregisters();

}  // namespace cnc
