// Bevel Calculator: the current path's bevel values become the working ones, and control type 17
// gets its bevel-kind word from them.
#include <cmath>

#include "cad/cadstate.h"
#include "cad/shell/utilities.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"

namespace cnc {

void syncpathpoint() {
    drawingrecord& d = core.DWG1;
    const int16_t p = pth.curpath;
    if (p == 0) return;
    // A path or holding record the tables do not hold leaves everything as it was.
    if (p < 0 || p > d.pathcount || !d.paths.valid(p) || !d.bevels.valid(p)) return;
    const double held = d.bevels[p].values[8];
    if (!std::isfinite(held)) return;
    const long h = std::lround(held);
    if (h < 1 || h > d.bevels.capacity() || !d.bevels.valid(static_cast<int>(h))) return;
    bevelrecord& r = d.bevels[static_cast<int>(h)];
    nc.currentprocess = d.paths[p].process;
    for (int k = 0; k < 6; ++k) cad.pathbevelvalues[static_cast<std::size_t>(k)] = r.values[k + 1];
    for (int k = 0; k < 6; ++k) r.values[k + 1] = cad.pathbevelvalues[static_cast<std::size_t>(k)];
    if (syncsbevelvalues(settings.currentcontrol)) {
        const auto& v = cad.pathbevelvalues;
        const double t = d.thickness;
        int16_t word = 0;
        if (v[1] > core.tolerance) word = static_cast<int16_t>(word + 1);
        if (v[0] > core.tolerance) word = static_cast<int16_t>(word + 2);
        if ((v[2] > 1 && t - v[2] > 1) || (v[5] > 1 && t - v[5] > 1)) word = static_cast<int16_t>(word + 4);
        cad.bevelkindword = word;
    }
    r.values[7] = cad.bevelkindword;
}

}  // namespace cnc
