#pragma once
// The program's main form on the desktop window: its menus as the menu bar, its buttons as the
// toolbar. Clicks are kept and run later, outside the toolkit's handlers.

class QMainWindow;
class QToolBar;

namespace cnc {

class Form;

// Brings the window's menu bar and toolbar up to date with the form: rebuilt when menus or
// buttons were added or removed, otherwise captions, states and ticks copied.
void syncmainbar(QMainWindow& window, QToolBar& toolbar, Form& form);
// Runs the clicks of the menu bar and toolbar that arrived since the last call; true when one ran.
bool runmainbarclicks();
// Whether a click of the menu bar or toolbar waits to run.
bool mainbarclickpending();

}  // namespace cnc
