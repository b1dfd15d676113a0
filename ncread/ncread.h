#pragma once
// NC program interpreters.

#include <cstdint>

namespace cnc {

inline int16_t ncmodal[31] = {};        // modal values; entry 6 the inch flag
inline int16_t nestprogram = 0;         // the NC program's header holds NEST
inline int16_t subdefinition = 0;       // the reader is inside a subroutine definition

}  // namespace cnc
