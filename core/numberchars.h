#pragma once
// Number texts written into a caller's buffer, for hot loops that must not allocate; the
// texts are those of core/numbers.h.

#include <cstddef>

namespace cnc {

// The digits of `v` as inttext gives them, written into `out` (room for 20 characters); gives
// their count.
std::size_t intdigits(long long v, char* out);

}  // namespace cnc
