#pragma once
// What the nest's file readers and writers share: a field of the analysed line read as a
// number, and a number written as the files write it.

#include <string>

#include "core/numbers.h"
#include "ui/analyse.h"

namespace cnc {

inline float fieldreal(int k) { return csingle(val(field(k))); }
inline std::string filenumber(float v) { return numtext(v); }

}  // namespace cnc
