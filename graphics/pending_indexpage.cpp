// LEAST FORM of the index-page printing of the hard-copy output, until the printer driver is
// built: initprintfont, startindexpage, printindexentry and printlayoutheading only record the
// entries and count them against the area's capacity; nothing is printed.
#include "core/registers.h"
#include "core/startvalues.h"
#include "graphics/indexpage.h"
#include "ui/msgtable.h"

namespace cnc {

const startvalues indexpagestart{indexentries, indexpagefull, indexareaentries, templateindexarea, indexpagecount,
                                   indexpageentries};

void resetindexpageregisters() { indexpagestart.restore(); }

void initprintfont() {}

void startindexpage() {
    indexpageentries = 0;
    ++indexpagecount;
}

void printindexentry() {
    indexentries.push_back(strreg);
    ++indexpageentries;
    if (indexareaentries > 0 && indexpageentries >= indexareaentries) indexpagefull = 1;
}

void printlayoutheading() {
    indexpageentries = 0;
    indexpagefull = 0;
    ++indexpagecount;
    strreg = msg(178, 121, "Layout Index Continued");
    printindexentry();
}

}  // namespace cnc
