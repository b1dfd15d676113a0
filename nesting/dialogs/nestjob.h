#pragma once
// The nest job in memory: the routines that size, reset and discard the cut-list part table,
// the plates of the nest and the plate list (their records are the nest model's).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"
#include "nesting/nesting.h"
#include "nesting/plates/trimline.h"

namespace cnc {

// ---------------------------------------------------------------- plates and the plate list

// Sizes the plate store and (modes 0 and 2) the plate list; mode 1 keeps the list with its
// parts counts zeroed; mode 0 also starts the first plate.
void initnestarrays(int16_t mode);
void clearnestnames();
void checkplatecount();   // stores the current plate and adds one; statusflag 1 at capacity
void sizenestedarrays();  // empties the working plate's placed-part arrays and counters
void sizeseqarray();
void resetnestjob();
void setnestnumber();     // nest number and name of the current plate
void discardnestjob();    // asks first when parts are loaded; cancelflag 1 when kept
void setrotoptions();     // rotation option texts, part storage cleared, part table sized
void sizeanglecache();

}  // namespace cnc
