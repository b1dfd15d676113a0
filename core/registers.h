#pragma once
// Program-wide registers shared by every subsystem: callers set them, call a routine and read
// the results back. Registers that belong to one subsystem are declared in that subsystem's
// header; these are the ones every subsystem reads and writes.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {







}  // namespace cnc
