#pragma once
// The CAD program's built-in pictures: the toolbar icons by key, the kerf indicator's "CUT" and
// the parametric window's buttons ("RECALC", "ADD", "MINUS").

#include <string>

namespace cnc {

// The pixel map (XPM lines) of the picture named `key`; nullptr when there is none.
const char* const* toolbaricon(const std::string& key);

}  // namespace cnc
