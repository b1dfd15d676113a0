#pragma once
// Number texts written into a caller's buffer, for hot loops that must not allocate; the
// texts are those of core/numbers.h.

#include <cstddef>
#include <string_view>

namespace cnc {

// The digits of `v` as inttext gives them, written into `out` (room for 20 characters); gives
// their count.
std::size_t intdigits(long long v, char* out);

// The two ways `val` reads a number. The short way takes the plain forms every file writes
// and gives false for any other text; where it gives a value, that value is the one the full
// way gives, to the last bit.
bool fastdecimal(std::string_view s, double& out);
double fulldecimal(std::string_view s);

// The text numtext gives, written into `out` (room for 24 characters); gives its length.
std::size_t numchars(float v, char* out);

}  // namespace cnc
