#pragma once
// The Line command: lines from indicated points and typed sizes, chained or one at a time.

#include <cstdint>
#include <string>

namespace cnc {

// Items 5 to 9 and 11: one line in penpos and preg, cancelflag, or statusflag to end.
void lineconstruction(int16_t item);

// A point with the prompt, asked again while the input fails; false when cancelled.
bool askpointagain(const std::string& prompt);

}  // namespace cnc
