// LEAST FORM of the hand-over writers: writechain and launchplotprogram, and of the hand-over
// check: checkchain keeps what start-up found (chainmode, the file in partfilereg). writechain
// writes the four-field CHAIN line with the view centre less the start offset as the hand-over point (no
// reference point of a nest); launchplotprogram tries the plotting program's names in the program
// folder. Left out: the other launchers and the nest reference point.
#include "cad/cadregisters.h"
#include "core/core.h"
#include "core/filenames.h"
#include "core/numbers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "nctools/nctoolsroutines.h"
#include "platform/ui.h"
#include "cad/cadstate.h"
#include "core/corestate.h"

namespace cnc {

void writechain() {
    const std::string record = "\"" + core.filenamereg + "\"," + numtext(core.viewcentre.x - cad.startoffset.x) + "," + numtext(core.viewcentre.y - cad.startoffset.y) + "," +
                               numtext(core.viewscale) + "\r\n";
    if (!writefileatomic(core.homedir + "CHAIN", record)) core.statusflag = 1;
}

void launchplotprogram() {
    core.statusflag = 0;
    for (const char* name : {"sarvik", "sarvik510", "sarvik5", "sarvik99", "sarvik98", "sarvik97"}) {
        const std::string path = resolvefilename(core.homedir + name);
        if (fileexists(path)) {
            ui().startprogram({path});
            return;
        }
    }
    core.statusflag = 1;
}

void checkchain() {}

}  // namespace cnc
