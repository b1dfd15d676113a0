// The nest tables are numbered from 1 as their files number them and kept in vectors; `row` and
// `at` turn a table number into the vector's index. One definition for every source that
// indexes them, so that sources compiled together do not each bring their own.
#pragma once

#include <cstddef>

namespace cnc::nestindex {

inline std::size_t row(int p) { return static_cast<std::size_t>(p); }
inline std::size_t at(int p) { return static_cast<std::size_t>(p); }

}  // namespace cnc::nestindex
