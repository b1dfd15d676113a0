// LEAST FORM, written by the graphics output until cut path generation builds them: the
// midpoints of the current line and arc that entity plotting labels layer names at. The owner
// replaces this file.
#include <cmath>

#include "core/core.h"
#include "graphics/foreign.h"

namespace cnc {

void linemidpoint() { workpoint = {(entx1 + entx2) / 2, (enty1 + enty2) / 2}; }

// The point of the current arc at the middle of its sweep; anglereg half the sweep, signed.
void arcmidpoint() {
    float r = std::sqrt((entx1 - entxc) * (entx1 - entxc) + (enty1 - entyc) * (enty1 - entyc));
    float a1 = std::atan2(enty1 - entyc, entx1 - entxc);
    float a2 = std::atan2(enty2 - entyc, entx2 - entxc);
    float sweep = a2 - a1;
    if (ic >= 0 && sweep <= 0) sweep += twopi;
    if (ic < 0 && sweep >= 0) sweep -= twopi;
    anglereg = sweep / 2;
    workpoint = {entxc + r * std::cos(a1 + anglereg), entyc + r * std::sin(a1 + anglereg)};
}

}  // namespace cnc
