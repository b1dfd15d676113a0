// LEAST FORM of the plate cutoff dialog, until the costing and array tools are built: nothing
// is asked; a clearance or minimum remnant width below the point tolerance takes the dialog's
// default (10 mm and 150 mm, in inch mode 0.5 in and 20 in).
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/neststate.h"

namespace cnc {

void platecutoffdialog() {
    trimlinesettings& t = nest.trimsettings;
    const bool inch = settings.inchinput != 0;
    if (t.clearance < core.tolerance) t.clearance = inch ? 12.7f : 10.0f;
    if (t.minremnant < core.tolerance) t.minremnant = inch ? 508.0f : 150.0f;
}

}  // namespace cnc
