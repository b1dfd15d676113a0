#pragma once
// The drawing tidy-up run before paths are found: the entities it finds superfluous get the
// erase mark, for `erasemarked` to remove. With CAD Fix it also turns tiny arcs into lines and
// closes small gaps between end points; arcs above the machine's maximum radius become chains
// of lines.

#include <cstdint>

namespace cnc {

inline int32_t erasecount = 0;       // erase marks given by the last tidy-up
inline int16_t cadfixflag = 0;       // the CAD Fix option, taken when the tidy-up starts
inline float fixgaptolerance = 0.2f; // largest end-point gap the CAD Fix closes, mm
inline float arcdivergence = 0;      // largest deviation of the lines replacing an arc, mm

void tidydrawing();
// Length of entity indexreg into vectorlength (0 for points and texts); the entity is loaded.
void entitylength();

void resettidyregisters();

}  // namespace cnc
