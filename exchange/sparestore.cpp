/*
 * Copies the drawing header, three path settings and the drill tool list into exch.sparestore and
 * back, and the nest names by a pair of their own. One field list serves both directions, so a
 * value added to eachvalue is saved and restored alike. A second savedxfstate before the restore
 * overwrites the first.
 */
#include "exchange/sparestore.h"

#include <algorithm>

#include "core/core.h"
#include "paths/pathregisters.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

// Hands each kept value to `f` beside its place in the program: (live value, stored value).
template <class F>
void eachvalue(F f) {
    drawingrecord& d = core.DWG1;
    sparedrawingvalues& s = exch.sparestore;
    f(d.partname, s.partname);
    f(d.job, s.job);
    f(d.material, s.material);
    f(d.grade, s.grade);
    f(d.thickness, s.thickness);
    f(d.feedrate, s.feedrate);
    f(d.kerf, s.kerf);
    f(d.programmer, s.programmer);
    f(d.drawing, s.drawing);
    f(d.revision, s.revision);
    f(d.customer, s.customer);
    f(pth.partsfound, s.partsfound);
    f(pth.holeavoid, s.holeavoid);
    f(pth.cutshort, s.cutshort);
}

}  // namespace

void savedxfstate() {
    eachvalue([](auto& live, auto& kept) { kept = live; });
    sparedrawingvalues& s = exch.sparestore;
    // A count of -1 is kept as 0 and one above drilltoolcapacity as drilltoolcapacity, so the
    // loops from 1 stay inside the array.
    s.drillcount = std::clamp<int16_t>(nc.drilltoolcount, 0, drilltoolcapacity);
    for (int k = 1; k <= s.drillcount; ++k) s.drills[static_cast<std::size_t>(k)] = nc.drilltools[static_cast<std::size_t>(k)];
}

void restoredxfstate() {
    eachvalue([](auto& live, const auto& kept) { live = kept; });
    sparedrawingvalues& s = exch.sparestore;
    for (int k = 1; k <= s.drillcount; ++k) nc.drilltools[static_cast<std::size_t>(k)] = s.drills[static_cast<std::size_t>(k)];
    nc.drilltoolcount = s.drillcount;
    // The kept drills go once used: a second restore would set drilltoolcount to 0.
    s.drills = {};
    s.drillcount = 0;
}

void savejobdata() { exch.sparestore.jobvalues = nest.nestnames; }

void restorejobdata() { nest.nestnames = exch.sparestore.jobvalues; }

}  // namespace cnc
