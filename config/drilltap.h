#pragma once
// The drill and tap table DRILLTAP.DAT, grouped by DXF layer and looked up by hole diameter.

#include <cstdint>
#include <string>

#include "core/table.h"

namespace cnc {

struct taprecord {
    int16_t dxflayer = 0;   // row of the DXF layer table, 0 when the name was not recognised
    float holeradius = 0;   // serves holes of twice this diameter
    float drillsize = 0;
    std::string drilltext;
    float pitch = 0;
    std::string taptext;

    bool operator==(const taprecord&) const = default;
};

struct foundtaprecord {
    float drillsize = 0;
    std::string drilltext = "0";
    float pitch = 0;
    std::string taptext = "0";

    bool operator==(const foundtaprecord&) const = default;
};

constexpr int tapcapacity = 300;

void readdrilltap();
void findtap();

}  // namespace cnc
