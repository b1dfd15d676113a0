#pragma once
// Shared set-up of the drawing benchmarks: an empty drawing with room for the largest jobs.
#include "core/core.h"

namespace cnc::bench {

inline void largedrawing() {
    resetprogramstate();
    entitycapacity = 32000;
    pathcapacity = 10000;
    blockcapacity = bevelcapacity = dimcapacity = 1000;
    pointcapacity = 20;
    workarraycapacity = 32000;
    slotcount = 30;
    capacitiesset = 1;
    cleardrawing();
}

}  // namespace cnc::bench
