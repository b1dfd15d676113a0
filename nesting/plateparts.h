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
};
struct platepartrow {
    int16_t part = 0;   // index in the part table
    int16_t count = 0;  // copies on the plate
};

inline std::vector<std::string> partfilenames{std::string()};   // file name per part, 1-based
inline std::vector<placementrecord> placements{placementrecord{}};  // 1..placedcount
inline std::vector<platepartrow> platepartlist{platepartrow{}};     // 1..platepartcount
inline int16_t platepartcount = 0;
inline int16_t platerepeat = 1;        // times the plate is cut
inline int16_t partnumberlabels = 0;   // label placed parts with their numbers
inline int16_t partnamelabels = 0;     // label placed parts with their names

// The current plate's parts list: platepartlist, platepartcount.
void listplateparts();
// The name of the part of placement indexreg at penpos.
void plotpartname();

}  // namespace cnc
