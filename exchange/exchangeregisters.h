#pragma once
// Registers of the drawing readers that other subsystems read.

#include <cstdint>

namespace cnc {



}  // namespace cnc
