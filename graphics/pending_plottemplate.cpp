// LEAST FORM of the plot template loader, until the plotting of title blocks is built:
// loadplottemplate only records whether the template file exists (templatefound); it loads
// nothing and leaves templateextents and templatelistbox as they were set.
#include "core/filenames.h"
#include "core/registers.h"
#include "graphics/plottemplate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {

void loadplottemplate() { gfx.templatefound = fileexists(core.filenamereg) ? 1 : 0; }

}  // namespace cnc
