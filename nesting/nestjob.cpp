/*
 * Sizes the parallel columns of the part table in one step, so that a part number indexes them
 * alike, and answers from the flip column whether a part is placed flipped.
 */
#include "nesting/nestjob.h"

#include "nesting/neststate.h"

namespace cnc {

void parttablerecord::size(int n) {
    // Row 0 stays unused, so n parts need n + 1 rows: 3 gives rows 0..3, and a negative n leaves
    // row 0 alone.
    const std::size_t rows = static_cast<std::size_t>(n < 0 ? 0 : n) + 1;
    for (std::vector<int16_t>* c : {&flipok, &partfirst, &partlast, &partpaths, &partfirstpath, &partreq, &partdone, &partpri,
                                    &partcut, &partrot, &partreduced, &partprerot, &partref, &partholes, &partorder})
        c->resize(rows);
    for (std::vector<float>* c : {&partprerotangle, &partclass, &partwidth, &partheight, &partcx, &partcy, &partxmin, &partymin,
                                  &partxmax, &partymax, &partgx, &partgy, &partrefdx, &partrefdy, &partarea,
                                  &partcutlen, &partmarklen, &partouterarea, &partrapidlen, &partpierces, &partpoints, &parttextlen})
        c->resize(rows);
    partfile.resize(rows);
    partxdist.resize(rows);
    partydist.resize(rows);
}

bool partflipped(int p) {
    // The range is tested before the column is read, so part 0 or an empty table answers false.
    return p >= 1 && static_cast<std::size_t>(p) < nest.parttable.flipok.size() && nest.parttable.flipok[static_cast<std::size_t>(p)] > 0;
}

}  // namespace cnc
