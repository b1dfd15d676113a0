#pragma once
// Scanning helpers the Allen Bradley, CM and Peddimat block readers share.

#include <cstdint>
#include <cstdlib>

#include "ncread/dialectscan.h"
#include "ncread/ncblock.h"

namespace cnc {

// A whole value of up to `width` characters into the word; one no register holds reads as 0.
inline void scanwholeword(dialectscanpos& s, ncword& w, int16_t width) {
    const int64_t v = dialectscaninteger(s, width, w);
    w.integer = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
}

}  // namespace cnc
