#pragma once
// Parts nested inside the holes of other parts, and automatic arrays: the plan (pattern,
// pitches, counts) and the grid walk that places it. Operands and results are registers of
// `nest`; repeatinsideparts, arraypart, calcarraycounts, setuparray and placearray are declared
// in nesting/engine/nestrun.h.

#include <cstdint>

namespace cnc {

// enclosingplacement and enclosingpart: the first earlier placement of another part whose
// outline holds the last placement, 0 none.
void checkpartinside();

void setarrayflood();         // ignorecollisions for a flood of small copies and in arraymode 2
void bestarrayorientation();  // offsetrows, arraycolumns, arrayrows and arraycount of the better stagger
void arrayfit();              // the rectangular plan, with paired rows or columns
void calcarraypitch();        // the triangular pitches, offsets and counts
void arraywalk();             // one pass over the grid, by arraypass
// The first placement whose box strictly holds the trial position, 0 none.
int16_t checkplacedextents();

// The Array dialog: loaded from the plan, Enter takes its values into the plan and Cancel sets
// the cancel flag.
void showarraydata();

}  // namespace cnc
