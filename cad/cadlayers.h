#pragma once
// The CAD program's layer list, as the shared dialogs read it.

#include <string>
#include <vector>

namespace cnc {

inline std::vector<std::string> cadlayernames{std::string()};  // 1..count ([0] unused)
inline int cadlayercount = 0;

void resetcadlayerregisters();

}  // namespace cnc
