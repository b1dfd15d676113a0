// LEAST FORM of the legality test, until the fit tests are built: legalposition tests only
// boxes: the trial part's box must lie inside the plate and clear of every placed part's box
// (no separations, no entity tests, no enclosed flag). legalpositionisleastform says so.
#include <cmath>

#include "core/drawing.h"
#include "core/angles.h"
#include "paths/blocks.h"
#include "graphics/plotent.h"
#include "core/registers.h"
#include "graphics/plotarea.h"
#include "graphics/screen.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

bool legalpositionisleastform() { return true; }

void legalposition() {
    const int16_t keptmeasure = nest.measureonly;
    nest.measureonly = 1;
    nest.n1 = nest.curpart;
    setpartangle();
    plotnestedpart();
    nest.measureonly = keptmeasure;
    const std::array<float, 4>& t = nest.trialextents;
    const float tol = core.tolerance;
    core.answerflag = 0;
    if (t[0] < -tol || t[1] < -tol || t[2] > nest.platesizex + tol || t[3] > nest.platesizey + tol) {
        core.answerflag = 1;
        return;
    }
    const nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced; ++k)
        if (t[0] < a.xmax[k] - tol && t[2] > a.xmin[k] + tol && t[1] < a.ymax[k] - tol && t[3] > a.ymin[k] + tol) {
            core.answerflag = 1;
            return;
        }
}

}  // namespace cnc
