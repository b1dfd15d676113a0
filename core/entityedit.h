#pragma once
// Editing the entity table of DWG1 as a table: new rows, flipping and reversing, splitting at a
// point, and erasure by marks with the one compaction that renumbers every reference.

#include <cstdint>

#include "core/drawing.h"
#include "core/registers.h"
#include "core/corestate.h"

namespace cnc {


void newentity();          // takes row NLS + 1; statusflag 1 and a message at the capacity
// newentity when there is room, inline for readers that add rows one after another; false,
// nothing changed, at the capacity, which newentity itself reports.
inline bool takenewentity() {
    drawingrecord& d = core.DWG1;
    if (d.NLS >= d.entities.capacity()) return false;
    ++d.NLS;
    core.overflowcount = 0;
    core.statusflag = 0;
    return true;
}
// Calls f on every entity number a path record holds, so a renumbering misses none of them.
template <class F>
void forpathentities(pathrecord& r, F f) {
    f(r.entrylead.profileentity);
    f(r.entrylead.leadentity);
    f(r.exitlead.profileentity);
    f(r.exitlead.leadentity);
    f(r.firstentity);
    f(r.lastentity);
    f(r.startentity);
}
void addpoint();           // a point entity at penpos
void flipentity();         // swaps the ends of entity NL; an arc changes direction
void reverseentity();      // the same for a line or arc, dimensions keep their points
void clearentitylinks();   // path, prev and next of every entity 0
void checkentityblock();   // warns when entity indexreg belongs to a block
void replotentity();       // draws entity indexreg again
void clearerasemarks();
void erasemarked();        // erases the marked entities after a check and a question
void compactentities();    // removes the marked entities and renumbers every reference
void breakatpoint(int16_t n);  // splits entity n at breakpoint


}  // namespace cnc
