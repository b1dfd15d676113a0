// The plate's extras drawn over the nest: the trim line, the gas-axe lines and the path
// sequence marks. Bridges are drawn by their own routine once the plate's bridges are shown.
#include "nc/ncregisters.h"
#include "nesting/nesting.h"
#include "nesting/trimline.h"
#include "paths/gasaxe.h"
#include "paths/pathchains.h"

namespace cnc {

void drawnestextras() {
    // Only ever a drawing: a program being written takes its extras from the generator.
    if (ncoutputactive) return;
    if (trimsettings.type != 0) trimplate();
    if (axecount > 0) {
        const int16_t kept = axeoutput;
        axeoutput = 0;
        addaxetonc();
        axeoutput = kept;
    }
    showpathsequence();
}

}  // namespace cnc
