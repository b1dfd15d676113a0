// LEAST FORM of the plate's parts list, until the nest tables are built: listplateparts counts
// the placements 1..placedcount per part in order of first placement. Left out: the nest
// file's own part list.
#include "core/core.h"
#include "exchange/dxf.h"
#include "nesting/plateparts.h"
#include "paths/pathidentify.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

void listplateparts() {
    nest.platepartlist.assign(1, platepartrow{});
    nest.platepartcount = 0;
    for (int i = 1; i <= pth.placedcount && i < static_cast<int>(nest.placements.size()); ++i) {
        const int16_t part = nest.placements[static_cast<std::size_t>(i)].part;
        int r = 1;
        while (r <= nest.platepartcount && nest.platepartlist[static_cast<std::size_t>(r)].part != part) ++r;
        if (r > nest.platepartcount) {
            nest.platepartlist.push_back({part, 0});
            ++nest.platepartcount;
        }
        ++nest.platepartlist[static_cast<std::size_t>(r)].count;
    }
}

}  // namespace cnc
