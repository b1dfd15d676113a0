#pragma once
// The three 16-bit words after an entity's joint block, by the names the bevel routines use:
// the word after z (the bevel edge mark of NC output), the pass number and the pass count.

#include <cstdint>

#include "core/drawing.h"

namespace cnc {

inline int16_t& zwordof(entityrecord& e) { return e.zword; }
inline int16_t& passnumberof(entityrecord& e) { return e.passnumber; }
inline int16_t& passcountof(entityrecord& e) { return e.passcount; }
inline int16_t passnumberof(const entityrecord& e) { return e.passnumber; }
inline int16_t passcountof(const entityrecord& e) { return e.passcount; }

}  // namespace cnc
