// A copy placed in the hole of another part's placement is repeated at once in the same hole of
// every other placement of that part, turned with it, instead of being left to the scan.
#include <cmath>

#include "core/angles.h"
#include "nesting/engine/nestarray.h"
#include "nesting/engine/nestfit.h"
#include "nesting/engine/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "core/corestate.h"
#include "nesting/engine/enginestate.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/engine/nestindex.h"

namespace cnc {

namespace {

using nestindex::row;

// The turn d between two placements of the host is open to the current part's rotation.
bool turnallowed(float d, int16_t rotation) {
    const float tol = core.tolerance;
    if (d < tol) return true;
    if (rotation == 0) return d <= tol;
    if (rotation == 4) return true;
    const float quarter = core.pi / 2;
    const int k = static_cast<int>((d + tol) / quarter);
    if (std::fabs(d - k * quarter) >= tol) return false;
    if (k == 1 && rotation == 1) return false;
    return !(k == 3 && rotation < 3);
}

}  // namespace

void checkpartinside() {
    eng.enclosingplacement = eng.enclosingpart = 0;
    const nestplacementarrays& a = core.nestarrays;
    const int n = a.nplaced;
    if (n < 2 || !a.partno.valid(n)) return;
    const int16_t kept = eng.placementreg;
    for (int i = 1; i < n; ++i) {
        if (a.partno[i] == a.partno[n]) continue;
        if (!(a.xmin[n] > a.xmin[i] && a.ymin[n] > a.ymin[i] && a.xmax[n] < a.xmax[i] && a.ymax[n] < a.ymax[i])) continue;
        core.testpoint = {eng.xcd, eng.ycd};
        eng.placementreg = static_cast<int16_t>(i);
        pointinplacement(-1);
        if (core.answerflag == 1) {
            eng.enclosingplacement = static_cast<int16_t>(i);
            eng.enclosingpart = a.partno[i];
            break;
        }
    }
    eng.placementreg = kept;
}

void repeatinsideparts() {
    const float keptangle = eng.anglenest;
    const int16_t keptflip = eng.trialflip;
    eng.enclosingplacement = eng.enclosingpart = 0;
    const int n = placedcount();
    if (n < 2) return;
    partsleft(eng.curpart);
    int left = eng.copiesleft;
    if (left <= 0) return;
    checkpartinside();
    const int host = eng.enclosingplacement;
    if (host == 0) return;
    const nestplacementarrays& a = core.nestarrays;
    const parttablerecord& t = model().parttable;
    const int16_t p = eng.enclosingpart;
    if (!t.valid(p) || !t.valid(eng.curpart)) return;
    int visits = t.nnested[row(p)];
    if (visits < 1) return;
    const int16_t rotation = t.rotoption[row(eng.curpart)];
    const float a0 = a.angle[host];
    const vector2 u{a.placex[n] - a.placex[host], a.placey[n] - a.placey[host]};
    const float keptx = eng.xcd, kepty = eng.ycd;
    // Placements made here are of the current part, never of the host's: the walk ends at n.
    for (int i = 1; i < n && left > 0 && visits > 0; ++i) {
        if (a.partno[i] != p || i == host) continue;
        const float d = a.angle[i] - a0;
        if (turnallowed(d, rotation)) {
            --visits;
            core.anglereg = d;
            setrotation2();
            core.vectorreg = u;
            applymatrix2();
            eng.xcd = a.placex[i] + core.vectorreg.x;
            eng.ycd = a.placey[i] + core.vectorreg.y;
            eng.anglenest = keptangle + d;
            setpartangle();
            checkonce();
            if (eng.ifit != 0) {
                placepart(0);
                if (core.statusflag == 1) {
                    eng.anglenest = keptangle;
                    eng.trialflip = keptflip;
                    setpartangle();
                    break;
                }
                --left;
            }
        }
        eng.anglenest = keptangle;
        eng.trialflip = keptflip;
        setpartangle();
    }
    eng.copiesleft = static_cast<int16_t>(left);
    eng.xcd = keptx;
    eng.ycd = kepty;
}

}  // namespace cnc
