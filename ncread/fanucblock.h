#pragma once
// A block of the Fanuc family as read: its words (`ncblock`) and, for each, how its value was
// read. Reading a block fills this and changes nothing else; the family's reader then carries
// the words out in order against its state.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ncread/ncblock.h"

namespace cnc {

// How a word's value is read: a whole number of up to 1..4 characters, the five-character form
// (four, and a fifth digit when the number still fits), a length (feed, time) that may carry a
// point, an exponent, a "#" variable or a bracket, or no value at all.
enum class fanucvalue : uint8_t { none, digits1, digits2, digits3, digits4, digits5, length };

// One part of a length as written: the mantissa, or the exponent after "E".
struct fanucnumber {
    enum form : uint8_t { empty, plain, variable, bracket };
    form shape = empty;
    double number = 0;         // plain: the digits' value before resolution and units
    bool point = false;
    int32_t entry = 0;         // "#": the variable's number
    std::string digits;        // the characters a whole number was read from
    bool bracketed = false;    // the variable's number was a bracket
    bool unclosed = false;     // a bracket ran to the end of the block
    bool operator==(const fanucnumber&) const = default;
};

// How a word's value was read, beside the word.
struct fanucvalueread {
    fanucvalue kind = fanucvalue::none;
    bool atend = false;        // the reading met the end of the block
    fanucnumber value;         // a whole number (`digits`, `shape` bracket) or a length's mantissa
    bool exponent = false;     // an "E" part followed
    fanucnumber power;
    bool operator==(const fanucvalueread&) const = default;
};

// What the scan of a block takes from the reader's state of earlier blocks: the units (a
// feed's characters depend on them) and the motion (a dwell of the router variant takes the
// letter it stands on). A mode set earlier in the same block is followed by the scan itself.
struct fanucscanmodes {
    int16_t inch = 0;
    int16_t motion = 0;
    bool slashskip = false;
    bool editorsearch = false;
    std::array<int16_t, 27> legal{};   // the control's letters, index letter code - 64
    bool operator==(const fanucscanmodes&) const = default;
};

// The block being carried out and the word the reader is on.
struct fanucwalk {
    ncblock block;
    std::vector<fanucvalueread> values;   // one for each word
    int16_t word = -1;                    // the word reached, -1 none
    bool operator==(const fanucwalk&) const = default;
};

// Step 1: the words of `line` (as squeezed) from scan position `from` on (0 the whole block).
// A reading that starts again inside a block replaces the words from there; `first` forces the
// reader of the word whose letter stands at `from` + 1 (none: the block's own choice).
void readfanucblock(fanucwalk& walk, const std::string& line, const fanucscanmodes& modes, int16_t from = 0,
                    fanucvalue first = fanucvalue::none);

// A whole number of at most `k` (1..4) characters read from scan position `from` of `line`
// (a program header's number): the word's integer and end, and whether the end was met.
struct fanucwholeread {
    ncword word;
    fanucnumber number;
    bool atend = false;
};
fanucwholeread readfanucwhole(const std::string& line, int16_t from, int k);

}  // namespace cnc
