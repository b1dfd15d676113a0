#pragma once
// Carrying a block's words out in a dialect reader: the scan position follows the words as
// reading their characters did, so that every message points where it always has.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "ncread/ncblock.h"
#include "ncread/ncreadtools.h"

namespace cnc {

// The words of a block in order. `took`: the last letter asked for was a word, so that `back`
// hands it out again.
struct blockrun {
    const ncblock& b;
    std::size_t k = 0;
    bool took = false;
    // The next word, the scan standing just past its letter.
    const ncword& take() {
        const ncword& w = b.words[k++];
        ncread.ncr.instrpos = static_cast<int16_t>(w.at + 1);
        ncread.ncr.curchar = static_cast<unsigned char>(w.letter);
        return w;
    }
    // The letter is read again.
    void back() {
        stepbackchar();
        if (took) --k;
        took = false;
    }
};

// The scan position after a word's value, or at the fault that stopped it.
inline void scanafterword(const ncword& w) {
    const int limit = std::min<int>(ncread.ncr.blocklen, static_cast<int>(core.qntext.size()));
    ncread.ncr.instrpos = w.end;
    ncread.ncr.endofblock = static_cast<int16_t>(w.end > limit ? 1 : 0);
    ncread.ncr.curchar = w.end > limit || w.end < 1 ? 0 : static_cast<unsigned char>(core.qntext[static_cast<std::size_t>(w.end - 1)]);
}

}  // namespace cnc
