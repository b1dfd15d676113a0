#pragma once
// Which window-system plugin the desktop starts with, tried before the toolkit starts.

#include <string>
#include <vector>

namespace cnc {

// The plugin entries to try, in order: those QT_QPA_PLATFORM names (each "name" or
// "name:arguments", separated by ';'), else Wayland when WAYLAND_DISPLAY is set and X when
// DISPLAY is.
std::vector<std::string> displaycandidates();
// The first entry whose plugin is installed and whose display answers; empty when none does,
// with the reason (for the first entry) in `why`.
std::string choosedisplay(std::string& why);

}  // namespace cnc
