#pragma once
// The undo ring's slots, as the nest registers hold them.

#include <cstdint>
#include <vector>

#include "core/drawing.h"
#include "nesting/dialogs/nestjob.h"

namespace cnc {

// One snapshot of the current plate, every table trimmed to its rows in use.
struct oopsslot {
    nestrecord plate;
    nestplacementarrays placed;
    drawingrecord drawing;
    parttablerecord parts;
    bool operator==(const oopsslot&) const = default;
};

// Slots 1..capacity; once the ring has wrapped the oldest snapshot sits in the slot after the
// wrap mark.
struct oopsring {
    std::vector<oopsslot> snapshots{oopsslot{}};  // 1..capacity
    int16_t capacity = 0;   // slots sized by initoopsring; 0 undo is off
    int16_t newest = 0;     // slot of the newest snapshot, 0 the ring is empty
    int16_t wrapmark = 0;   // the newest slot while the ring is out of age order, else 0
    int16_t buttonon = 0;   // the OOPS button may be pressed: there is something to undo
    bool operator==(const oopsring&) const = default;
};

}  // namespace cnc
