// LEAST FORM of the Nesting > Start command, until the main loop's nesting commands are built:
// nestingstart runs the nesting run on plate 1, then on a new plate while parts are left and the
// last plate took any; an empty last plate is given back. The placements carry the parts' paths
// when the cut list has them pathed before nesting. Left out: the first plate of an
// irregular plate list, the automatic resequence, "Add plate " and the plate-list limits.
#include "nesting/nestoutput.h"

#include "nesting/nestfiles.h"
#include "nesting/nestjob.h"
#include "nesting/nestlists.h"
#include "nesting/nestrun.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

namespace {

bool partsleftover() {
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= nest.partcount && t.valid(p); ++p)
        if (t.partpri[static_cast<std::size_t>(p)] != 0 && t.partcut[static_cast<std::size_t>(p)] < t.partreq[static_cast<std::size_t>(p)]) return true;
    return false;
}

}  // namespace

void nestingstart() {
    nest.curplate = 1;
    if (nest.partcount == 0) {
        core.qntext = msg(92, 35, "No parts to nest");
        qn(7);
        return;
    }
    // Parts pathed before nesting bring their paths onto the plate.
    nest.pathingmode = nest.addpiercemode;
    nestrun(0);
    for (int guard = 0; guard < nest.maxplates && core.statusflag == 0; ++guard) {
        if (!partsleftover() || core.nestarrays.nplaced == 0) break;
        checkplatecount();
        if (core.statusflag) break;
        clearnestlists();
        nestrun(4);
    }
    if (core.nestarrays.nplaced == 0 && nest.curplate > 1) {
        --nest.curplate;
        --nest.nplates;
        selectplate();
    }
    core.statusflag = 0;
}

}  // namespace cnc
