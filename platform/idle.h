#pragma once
// Commands a window holds until the program is idle (the desktop's menu and toolbar clicks run
// where the program waits for its next command, never inside another command's wait). A
// program whose command loop is its own runs them from there.

namespace cnc {

using IdleCommands = bool (*)();
// The edition that holds such commands installs its runner; none is installed elsewhere.
void setidlecommands(IdleCommands run);
// Runs one held command; false when none was held.
bool runidlecommands();

}  // namespace cnc
