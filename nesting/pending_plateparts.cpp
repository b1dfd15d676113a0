// LEAST FORM of the part-name labels, until the nest tables are built: plotpartname adds the
// part's file name as a text entity at penpos. Left out: the name label's colour and size rules.
#include "core/core.h"
#include "exchange/dxf.h"
#include "nesting/plateparts.h"
#include "paths/pathidentify.h"
#include "core/corestate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

void plotpartname() {
    const int i = core.indexreg;
    if (i < 1 || i >= static_cast<int>(nest.placements.size())) return;
    const int part = nest.placements[static_cast<std::size_t>(i)].part;
    core.enttext = part >= 1 && part < static_cast<int>(nest.partfilenames.size()) ? nest.partfilenames[static_cast<std::size_t>(part)] : std::string();
    core.textangle = 0;
    addtextentity();
}

}  // namespace cnc
