#pragma once
// The three 16-bit words after an entity's joint block: a spare word (the bevel edge mark of
// NC output), the pass number (1 lower groove, 2 root face, 3 upper groove) and the pass count
// of a bevel pass entity. They travel with the entity wherever its bevel marks do.

#include <cstdint>

#include "core/drawing.h"

namespace cnc {

inline int16_t& zwordof(entityrecord& e) { return e.bevelmarks[0]; }
inline int16_t& passnumberof(entityrecord& e) { return e.bevelmarks[1]; }
inline int16_t& passcountof(entityrecord& e) { return e.bevelmarks[2]; }
inline int16_t passnumberof(const entityrecord& e) { return e.bevelmarks[1]; }
inline int16_t passcountof(const entityrecord& e) { return e.bevelmarks[2]; }

}  // namespace cnc
