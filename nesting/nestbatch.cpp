// The nesting batch: a cut list opened, nested from plate 1 on and every plate written as
// Generate Output writes it, with nobody at hand. Questions the batch does not answer itself
// are answered No and printed.
#include "nesting/nestoutput.h"

#include <cstdio>
#include <string>

#include "core/numbers.h"

#include "nesting/cutlist.h"
#include "nesting/mainloop.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"

namespace cnc {

int nestbatch(const std::string& cutlist) {
    nc.batchoutput = 1;
    // The start-up's main loop has ended; the batch is still the nesting program at work.
    core.nestmode = 1;
    nest.batchwarnings = 0;
    // Parts are pathed as they load: the path settings file gives the processes.
    if (pth.selectedcount < 1) readpathdefaults();
    nest.cutlistname = cutlist;
    opencutlist();
    if (core.statusflag != 0 || nest.partcount < 1) {
        std::fputs(("lumetra: cut list " + cutlist + " gave no parts to nest\n").c_str(), stderr);
        nc.batchoutput = 0;
        return 1;
    }
    // Nesting > Start, as the main loop runs it.
    core.pendingmenu = 3;
    core.pendingitem = 2;
    nestingcommand();
    // The names come from the cut list and NEST.DAT: no nest data dialog.
    nestoutput();
    nc.batchoutput = 0;
    int written = 0, missing = 0;
    for (int p = 1; p <= nest.nplates; ++p) {
        const std::string file = static_cast<std::size_t>(p) < nest.outputfiles.size() ? nest.outputfiles[static_cast<std::size_t>(p)] : std::string();
        if (file.empty()) {
            ++missing;
            std::fputs(("lumetra: plate " + inttext(p) + ": no program written\n").c_str(), stderr);
        } else {
            ++written;
            std::fputs(("plate " + inttext(p) + ": " + file + "\n").c_str(), stdout);
        }
    }
    int left = 0;
    const parttablerecord& t = nest.parttable;
    for (int p = 1; p <= nest.partcount && t.valid(p); ++p) {
        const std::size_t r = static_cast<std::size_t>(p);
        if (t.priority[r] == 0 || t.nnested[r] >= t.nreq[r]) continue;
        ++left;
        std::fputs(("lumetra: " + t.partfile[r] + ": " + inttext(t.nnested[r]) + " of " + inttext(t.nreq[r]) + " nested\n").c_str(), stderr);
    }
    // Parts without a material (DXF drawings carry none) give programs with no feed.
    if (written > 0 && (nest.nestnames.nestmaterial.empty() || nest.nestnames.nestthickness < core.tolerance)) {
        std::fputs("lumetra: the nest has no material and thickness: its programs have no feed\n", stderr);
        ++nest.batchwarnings;
    }
    std::fflush(stdout);
    if (written == 0) return 1;
    return left > 0 || missing > 0 || nest.batchwarnings > 0 ? 2 : 0;
}

}  // namespace cnc
