#pragma once
// The CAD program's layer list, as the shared dialogs read it.

#include <string>
#include <vector>

namespace cnc {



}  // namespace cnc
