// The plate's extras drawn over the nest: the trim line, the gas-axe lines, the path sequence
// marks and the bridges.
#include "config/controltraits.h"
#include "config/setup.h"
#include "nc/ncregisters.h"
#include "nesting/nesting.h"
#include "nesting/plates/trimline.h"
#include "nesting/bridges/gasaxe.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathchains.h"
#include "paths/pathsettings.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

namespace {

void drawextras(bool allbridges) {
    if (nest.trimsettings.trimtype != 0) trimplate();
    if (pth.axecount > 0) {
        const int16_t kept = nest.axeoutput;
        nest.axeoutput = 0;
        addaxetonc();
        nest.axeoutput = kept;
    }
    showpathsequence();
    // A router's tabs are not drawn over the nest, except when the extras are refreshed.
    if (nest.bridgelist.count > 0 && (allbridges || !(pth.bridgetype == 5 && isrouter(settings.currentcontrol)))) drawbridges();
}

}  // namespace

void drawnestextras() {
    // Only ever a drawing: a program being written takes its extras from the generator.
    if (nc.ncoutputactive) return;
    drawextras(false);
}

void refreshnestextras() {
    if (nc.ncoutputactive) return;
    showplate();
    calctrimline();
    drawextras(true);
}

}  // namespace cnc
