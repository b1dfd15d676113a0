// LEAST FORM of the fit tests, until they are built: setpartextents measures the trial part by
// drawing it unseen; checkinters compares boxes only (the trial box against the plate less the
// plate separation and every placement's box widened by the part separation); checktrial and
// stepbacktrial run on those; pointinplate answers inside for every point. Left out: the
// entity intersections, the contender lists, the extents cache and the outline test.
#include "core/drawing.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

struct lastgood {
    float x = 0, y = 0, angle = 0;
};
lastgood good;

}  // namespace

void setpartextents() {
    const int16_t keptpart = nest.n1, keptmeasure = nest.measureonly;
    nest.n1 = nest.curpart;
    nest.measureonly = 1;
    setpartangle();
    plotnestedpart();
    nest.measureonly = keptmeasure;
    nest.n1 = keptpart;
    settrialsize();
}

void checkinters() {
    const std::array<float, 4>& t = nest.trialextents;
    const float tol = core.tolerance, p = nest.plateseparation, s = nest.partspacing;
    nest.ifit = 0;
    if (t[0] < p - tol || t[1] < p - tol || t[2] > nest.platesizex - p + tol || t[3] > nest.platesizey - p + tol) return;
    const nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced; ++k)
        if (t[0] < a.xmax[k] + s - tol && t[2] > a.xmin[k] - s + tol && t[1] < a.ymax[k] + s - tol && t[3] > a.ymin[k] - s + tol) return;
    nest.ifit = 1;
}

void checktrial() {
    nest.n1 = nest.curpart;
    setpartextents();
    checkinters();
    if (nest.ifit == 0) return;
    legalposition();
    if (core.answerflag != 0) nest.ifit = 0;
}

void savepartposition() { good = {nest.xcd, nest.ycd, nest.anglenest}; }

void restorepartposition() {
    nest.xcd = good.x;
    nest.ycd = good.y;
    nest.anglenest = good.angle;
    setpartangle();
}

void stepbacktrial() {
    savepartposition();
    nest.xcd -= nest.xdist;
    nest.ycd -= nest.ydist;
    checktrial();
    if (nest.ifit != 0) {
        savepartposition();
        return;
    }
    restorepartposition();
    setpartextents();
}

void pointinplate() { core.answerflag = 1; }

}  // namespace cnc
