#pragma once
// NC program interpreters.

#include <cstdint>

namespace cnc {

inline int16_t ncmodal[31] = {};        // modal values; entry 6 the inch flag
inline int16_t nestprogram = 0;         // the NC program's header holds NEST
inline int16_t subdefinition = 0;       // the reader is inside a subroutine definition
inline int16_t genericoption = 0;       // dialect switch of control types 41 and 46 (reader and output)

void resetncreadregisters();

}  // namespace cnc
