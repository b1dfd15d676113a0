// LEAST FORM of the interactive placement commands, until they are built. selectpartatpoint
// picks the last placement whose box holds the pointer (extents 0 and 1); fillcopies places
// copies of the current placement's part in a row beside it (mode 1 and 3 in X, 2 and 4 in Y,
// 3 and 4 flipping every other copy) while copies are wanted and they fit. Left out:
// gotosequence, positiondialog, neworigin and reverseflippedpaths do nothing.
#include "nesting/mainloop.h"
#include "nesting/nestfit.h"
#include "nesting/nestlists.h"
#include "nesting/nestmove.h"
#include "nesting/nestrun.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void selectpartatpoint() {
    nest.pickflag = 0;
    nest.pickedplacement = 0;
    const float x = core.extents[0], y = core.extents[1];
    const nestplacementarrays& a = core.nestarrays;
    for (int k = a.nplaced; k >= 1; --k)
        if (x >= a.xmin[k] && x <= a.xmax[k] && y >= a.ymin[k] && y <= a.ymax[k]) {
            nest.pickedplacement = static_cast<int16_t>(k);
            nest.pickflag = 1;
            nest.curnest.curpart = static_cast<int16_t>(k);
            getnestedpart();
            return;
        }
}

void fillcopies(int16_t mode) {
    const int k = nest.curnest.curpart;
    nestplacementarrays& a = core.nestarrays;
    if (k < 1 || k > a.nplaced || mode < 1 || mode > 4) return;
    const bool alongx = mode == 1 || mode == 3;
    const float pitch = (alongx ? a.xmax[k] - a.xmin[k] : a.ymax[k] - a.ymin[k]) + nest.partspacing;
    const int16_t part = a.partno[k];
    const float x0 = a.placex[k], y0 = a.placey[k], angle = a.angle[k];
    const int16_t flip = a.flip[k];
    for (int copy = 1; copy <= a.nplaced + nest.partlimit; ++copy) {
        partsleft(part);
        if (nest.copiesleft <= 0) break;
        nest.curpart = nest.n1 = part;
        setuptrialpart();
        nest.xcd = alongx ? x0 + copy * pitch : x0;
        nest.ycd = alongx ? y0 : y0 + copy * pitch;
        nest.anglenest = angle;
        nest.trialflip = mode >= 3 && copy % 2 == 1 ? static_cast<int16_t>(flip ^ (alongx ? 1 : 2)) : flip;
        setpartangle();
        checkinters();
        if (nest.ifit != 1) break;
        placepart(1);
        if (core.statusflag != 0) break;
    }
    core.statusflag = 0;
}

void gotosequence() {}
void positiondialog() {}
void neworigin() {}
void reverseflippedpaths() {}

}  // namespace cnc
