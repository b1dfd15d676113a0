// LEAST FORM of the plot command's routines, until the printed drawing and the printer list
// are built: redrawall (the nest view or the drawing again on the current device, without the
// printed page) and selectprinter (a print set-up dialog offering only OK and Cancel: the
// platform has no printer list yet).
#include "core/registers.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "nesting/nesting.h"
#include "platform/form.h"
#include "platform/ui.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void redrawall() {
    if (gfx.nestplot) refreshnestview();
    else plotfile();
}

void selectprinter() {
    core.cancelflag = 0;
    PlainForm form("printsetup");
    if (!ui().showmodal(form)) {
        core.cancelflag = 1;
        gfx.plotdevice = 0;
    }
    if (gfx.plotdevice == 1) gio(11);
}

}  // namespace cnc
