// LEAST FORM of the index-page printing of the hard-copy output, until the printer driver is
// built: startindexpage, printindexentry and printlayoutheading only record the
// entries and count them against the area's capacity; nothing is printed.
#include "core/registers.h"
#include "graphics/indexpage.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"

namespace cnc {


void startindexpage() {
    gfx.indexpageentries = 0;
    ++gfx.indexpagecount;
}

void printindexentry() {
    gfx.indexentries.push_back(core.strreg);
    ++gfx.indexpageentries;
    if (gfx.indexareaentries > 0 && gfx.indexpageentries >= gfx.indexareaentries) gfx.indexpagefull = 1;
}

void printlayoutheading() {
    gfx.indexpageentries = 0;
    gfx.indexpagefull = 0;
    ++gfx.indexpagecount;
    core.strreg = msg(178, 121, "Layout Index Continued");
    printindexentry();
}

}  // namespace cnc
