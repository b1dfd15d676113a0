#pragma once
// Nest job numbering and the cut-list part table: the columns built so far.

#include <cstdint>
#include <vector>

namespace cnc {

inline int16_t basenestno = 0;  // base nest number; a plate's nest number adds the plate to it
inline int16_t nestno = 0;      // nest number handed to the nest naming

// The cut-list part table: parallel columns indexed by part number, slot 0 unused.
struct parttablerecord {
    std::vector<int16_t> flipok;  // flip value of the part; above 0: its copies are placed flipped
};
inline parttablerecord parttable;

// Whether part p is placed flipped: its flip value is above 0. A part outside the table is not.
bool partflipped(int p);

void resetnestjobregisters();

}  // namespace cnc
