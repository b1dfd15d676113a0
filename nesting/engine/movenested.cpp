// Pushing a placed part along one axis against its neighbours, and drawing the current
// placement. The free distance is measured entity against entity; the full slide is tried
// first and stepped back by a third of the spacing while it still touches something, since
// the measured distance is exact only for the part's outline vertices.
#include <array>

#include "nesting/engine/enginehooks.h"
#include "core/drawing.h"
#include "nesting/engine/nestedit.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

namespace {

constexpr int maxmoves = 11;      // the full slide and ten steps back
constexpr int16_t hourglass = 11;
constexpr int16_t movepen = 13;   // the part on its way
constexpr int16_t highlightpen = 16;

bool currentvalid() {
    const int k = model().curnest.curpart;
    return k >= 1 && k <= core.nestarrays.nplaced;
}

// The current placement's part at the trial placement, in the given pen or (0) its own colours.
void plotcurrent(int16_t pen) {
    if (!currentvalid()) return;
    const int16_t keptoverride = eng.plotoverride, keptpen = eng.overridepen;
    eng.n1 = core.nestarrays.partno[model().curnest.curpart];
    setpartangle();
    eng.plotoverride = pen != 0 ? 1 : 0;
    eng.overridepen = pen;
    enghooks().drawplacement();
    eng.plotoverride = keptoverride, eng.overridepen = keptpen;
}

// Whether the trial extents lie on the plate's box. The free distance ignores a contact at
// zero, so with no plate separation a part already on the edge measures to its own far side
// and would be pushed wholly off the plate, where no outline crossing shows it.
bool onplatebox() {
    const std::array<float, 4>& t = eng.trialextents;
    const float e = core.widetolerance;
    const auto& b = eng.platebox;
    return t[0] >= b[0] - e && t[1] >= b[1] - e && t[2] <= b[2] + e && t[3] <= b[3] + e;
}

// Fit of the part at the trial placement against everything but its own placement.
bool movedpartfits() {
    if (!onplatebox()) return false;
    const int16_t keptmode = eng.collisionmode, keptstate = eng.diagnosticstate;
    eng.collisionmode = 2;
    eng.diagnosticstate = 0;
    const bool fits = checkinters().fits;
    eng.collisionmode = keptmode, eng.diagnosticstate = keptstate;
    return fits;
}

}  // namespace

void highlightnestedpart() {
    model().highlightnested = 1;
    plotcurrent(highlightpen);
    model().highlightnested = 0;
}

void drawnestedpart() { plotcurrent(model().erasenested != 0 ? highlightpen : 0); }

void movenestedpart(int16_t direction) {
    if (!currentvalid() || direction < 0 || direction > 3) return;
    const int16_t k = model().curnest.curpart;
    const int keptpointer = enghooks().setpointer(hourglass);
    model().pauseflag = 0;
    getnestedpart(k);
    eng.curpart = eng.n1;
    const float keptx = eng.xcd, kepty = eng.ycd;
    const bool alongx = direction == 0 || direction == 3;
    const float sign = direction >= 2 ? 1.0f : -1.0f;
    calcmovedistance(alongx ? 1 : 0, direction >= 2 ? 1 : 0, 0, k);
    const float s = model().partspacing;
    float distance = alongx ? eng.xdist : eng.ydist;
    if (distance > 0.1f * s) {
        if (model().partnumberlabels != 0) enghooks().refreshmovedpart();
        eng.xcd = keptx, eng.ycd = kepty;
        highlightnestedpart();
        bool free = false;
        for (int move = 1; move <= maxmoves; ++move) {
            (alongx ? eng.xcd : eng.ycd) += sign * distance;
            plotcurrent(movepen);
            free = movedpartfits();
            if (free) break;
            distance = -s / 3;
        }
        if (free) {
            drawplate();
            drawnestedpart();
            changepartlimits();
            setpartentities(0);
        } else {
            eng.xcd = keptx, eng.ycd = kepty;
            drawnestedpart();
        }
        if (model().partnumberlabels != 0) enghooks().labelplacement();
    }
    if (model().curnest.ntorches > 1) enghooks().redrawnestview();
    enghooks().setpointer(keptpointer);
}

}  // namespace cnc
