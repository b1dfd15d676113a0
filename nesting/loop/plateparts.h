#pragma once
// The parts placed on the current plate and the plate's parts list, as the nest annotations
// read them.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

struct placementrecord {
    float labelx = 0, labely = 0;  // where the part's label goes
    int16_t part = 0;              // index in the part table

    bool operator==(const placementrecord&) const = default;
};
struct platepartrow {
    int16_t part = 0;   // index in the part table
    int16_t count = 0;  // copies on the plate
    bool operator==(const platepartrow&) const = default;
};


// The current plate's parts list: platepartlist, platepartcount.
void listplateparts();
// The name of the part of placement indexreg at penpos.
void plotpartname();

}  // namespace cnc
