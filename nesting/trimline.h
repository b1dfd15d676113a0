#pragma once
// Plate trim line (the remnant cut-off) of the current plate and its output as the cutoff.

#include <array>
#include <cstdint>

#include "core/angles.h"

namespace cnc {

// Settings of the plate cutoff dialog.
struct trimlinesettings {
    int16_t type = 0;       // 0 none, 1 contoured (band by band), 2 straight
    float clearance = 0;    // kept between the parts and the line, mm
    float minremnant = 0;   // narrowest remnant strip left, mm
};
inline trimlinesettings trimsettings;

// The line's points, rising in Y: point m opens the band from trimy[m] to trimy[m + 1] in which
// the line runs at trimx[m]; 1-based.
constexpr int16_t trimcapacity = 1000;
inline std::array<float, trimcapacity + 1> trimx{};
inline std::array<float, trimcapacity + 1> trimy{};
inline int16_t trimcount = 0;
inline float nestinglength = 0;   // X extent the parts are nested in, mm
inline float nestingwidth = 0;    // Y extent, mm
inline int16_t platelastentity = 0;  // last entity of the plate's own outline in the nest drawing, 0 none
inline int16_t cutoffadded = 0;   // the operator took the cutoff into the current program

// The cutoff cut into the NC program being written, the process on only across the plate.
void trimplate();
void cutoffprocesson(vector2 from, vector2 by);
void cutoffprocessoff(vector2 at);
// Holds the gas-axe line a..b inside the trim line: false when it lies beyond it.
bool cutinsidetrim(vector2& a, vector2& b);

void resettrimregisters();

}  // namespace cnc
