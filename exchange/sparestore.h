#pragma once
// One spare set of drawing values, kept aside while another file (a font, an IGES drawing, a
// print template) is read into the drawing, and of the nest job values while a plate's part
// list is built. The two pairs share the store and are never nested.

#include <array>
#include <cstdint>
#include <string>

#include "nc/nc.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

struct sparedrawingvalues {
    // The drawing header.
    std::string partname;
    std::string job;
    std::string material;
    std::string grade;
    float thickness = 0;
    float feedrate = 0;
    float kerf = 0;
    std::string programmer;
    std::string drawing;
    std::string revision;
    std::string customer;
    int16_t partsfound = 0;
    // Path settings the readers change.
    int16_t holeavoid = 0;
    int16_t cutshort = 0;
    // The drill tool list of the NC generation.
    std::array<drilltoolrow, drilltoolcapacity + 1> drills{};
    int16_t drillcount = 0;
    // The nest job's values.
    nestjobvalues jobvalues;

    bool operator==(const sparedrawingvalues&) const = default;
};

void savedxfstate();
void restoredxfstate();
void savejobdata();
void restorejobdata();

}  // namespace cnc
