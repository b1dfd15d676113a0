#pragma once
// Bevel registers the drawing exchange reads. Minimal form until the bevel subsystem is built.

#include <cstdint>

namespace cnc {



}  // namespace cnc
