#pragma once
// Bevel cutting: the registers of the subsystem, each with its start value.

#include <cstdint>

#include "bevel/weldform.h"

namespace cnc {

struct bevelstate {
    int16_t bevelmode = 0;  // 1: bevel cutting mode (long CAM entity form, weld values scrambled)

    // Weld preparation dialog and pass layout.
    frmPBform frmPB;             // the dialog and the bevel calculator, one for the whole run
    int16_t bevelformready = 0;  // initbevelform has prepared frmPB for the drawing

    bool operator==(const bevelstate&) const = default;
};
inline bevelstate bevel;

}  // namespace cnc
