#include "core/core.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "ui/ui.h"

namespace cnc {

// Least form until the dialect builders exist: a move goes to the installed sink and the
// current NC position follows it.
void buildnc(int16_t step) {
    statusflag = 0;
    if (step != 3) return;
    if (ncmovesink) ncmovesink();
    if (movekind == 2 || movekind == 5) {
        ncposition.x += preg.x;
        ncposition.y += preg.y;
    }
}

void showerrormsg() { qn(5); }

void resetncregisters() {
    drilltools = {};
    drilltoolcount = 0;
    movekind = 0;
    motionword.clear();
    motionnumber = 0;
    codenumber = 0;
    wordclass = 0;
    ncposition = {};
    rapidmode = 0;
    processcount = 0;
    ncmovesink = nullptr;
    for (auto& row : dxflayers) row = dxflayerrow{};
    dxflayercount = 0;
    bevelheads = 0;
    tocam = 0;
    tiltletter = "A";
    rotaryletter = "C";
    nokerfflag = 0;
    pointprocessflag = 0;
}

}  // namespace cnc
