// LEAST FORM, stood in by the machine selection until the NC program interpreters are built:
// only the dialect switch that selecting a machine of control type 41 or 46 turns on. The
// owner replaces this file and drops the declaration from config/neighbours.h.
#include <cstdint>

namespace cnc {

int16_t genericoption = 0;

}  // namespace cnc
