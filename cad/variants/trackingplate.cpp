// The plate from the tracking database: its drawing written back into the plate's record.
#include "cad/shell/cadmenus.h"
#include "cad/cadregisters.h"

#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "nesting/dialogs/platedb.h"
#include "cad/cadstate.h"
#include "core/corestate.h"

namespace cnc {

void saveplaterecord() {
    // The CAM text is built in memory: no file is written and the recent files stay as they are.
    if (!camsavetext("PLATE" + inttext(cad.plateentry))) {
        core.statusflag = 1;
        return;
    }
    writeplatecamfile();
}

}  // namespace cnc
