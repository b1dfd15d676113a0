// LEAST FORM of the free move distance, until it is built: the trial part's box slides along
// the axis until it meets a placement's box widened by the part separation or the plate edge
// less the plate separation. Left out: the entity against entity distances, the candidate
// order and moving a placed part (partindex other than 0 measures nothing).
#include <algorithm>

#include "core/drawing.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void calcmovedistance(int16_t axis, int16_t positive, int16_t skipplate, int16_t partindex) {
    nest.xdist = nest.ydist = 0;
    const nestplacementarrays& a = core.nestarrays;
    if (nest.pauseflag != 0 || partindex != 0 || (a.nplaced == 0 && skipplate != 0)) return;
    const std::array<float, 4>& t = nest.trialextents;
    const float s = nest.partspacing, p = nest.plateseparation, tol = core.tolerance;
    const bool x = axis != 0;
    const float lo = x ? t[0] : t[1], hi = x ? t[2] : t[3];
    float best = 0;
    bool found = false;
    auto take = [&](float gap) {
        if (gap < 0) gap = 0;
        if (!found || gap < best) best = gap, found = true;
    };
    if (skipplate == 0) take(positive != 0 ? (x ? nest.platesizex : nest.platesizey) - p - hi : lo - p);
    for (int k = 1; k <= a.nplaced; ++k) {
        const float cmin = x ? a.ymin[k] : a.xmin[k], cmax = x ? a.ymax[k] : a.xmax[k];
        const float across0 = x ? t[1] : t[0], across1 = x ? t[3] : t[2];
        if (across0 >= cmax + s - tol || across1 <= cmin - s + tol) continue;
        const float kmin = x ? a.xmin[k] : a.ymin[k], kmax = x ? a.xmax[k] : a.ymax[k];
        if (positive != 0 && kmin - s >= hi - tol) take(kmin - s - hi);
        if (positive == 0 && kmax + s <= lo + tol) take(lo - kmax - s);
    }
    float d = found ? best - core.widetolerance : 0;
    if (d < core.widetolerance) d = 0;
    (x ? nest.xdist : nest.ydist) = d;
}

}  // namespace cnc
