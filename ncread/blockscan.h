#pragma once
// Scanning helpers the block readers of the smaller word-address dialects share.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "ncread/dialectscan.h"
#include "ncread/ncblock.h"

namespace cnc {

// A whole value of up to `width` characters into the word; one no register holds reads as 0.
inline void scanwholeword(dialectscanpos& s, ncword& w, int16_t width) {
    const int64_t v = dialectscaninteger(s, width, w);
    w.integer = static_cast<int32_t>(std::llabs(v) > 32766 ? 0 : v);
}

// A word whose address is `a` (its first letter the word's letter, a longer address kept as its
// text), from `at` to `end`, added to the block.
inline ncword& pushaddressword(ncblock& b, const std::string& a, int at, int end) {
    ncword w;
    w.letter = a[0];
    w.at = static_cast<int16_t>(at);
    w.end = static_cast<int16_t>(end);
    w.text = a.size() > 1 ? a : std::string();
    b.words.push_back(w);
    return b.words.back();
}

// The next word of a block whose addresses are one or more letters: `address(a)` reads one and
// is true on a word. After a run of coordinates that stepped back (`backs`), an address of
// several letters is read again from its last letter, once a step. False at the end or a fault.
template <class scan, class readaddress>
bool scanaddressword(scan& s, ncblock& b, std::string& a, readaddress address) {
    for (;;) {
        const int at = s.pos.p;
        if (!address(a)) return false;
        if (a.size() > 1 && s.backs > 0) {
            --s.backs;
            s.pos.back();
            continue;
        }
        pushaddressword(b, a, at, s.pos.p);
        s.backs = 0;
        return true;
    }
}

}  // namespace cnc
