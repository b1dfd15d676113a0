#pragma once
// The registers of the nest's files room, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/drawing.h"
#include "nesting/engine/nestmodel.h"

namespace cnc {

struct nestfilesstate {
    // Cut lists and nest numbers.
    std::vector<int16_t> partarray{0};           // per part: the "Array" option of its cut-list line
    std::vector<int16_t> partjoin{0};            // copies joined in the part's common-cut pair
    std::vector<int16_t> partx2{0};              // the part is a common-cut pair part ("-X2")
    std::vector<int16_t> partline{0};            // per cut-list line: the part it became, 0 failed
    int16_t nestrunmode = 0;       // the nesting engine's mode word, 0 outside a run
    int16_t nestediting = 0;       // "Allow nest editing" (0 "Preserve part geometry")
    int16_t outputerror = 0;       // Generate Output is abandoned
    int32_t lastnestnumber = 0;    // as last read from or written to NEST.DAT; 0 not yet known
    std::string nestprefix;        // nest name prefix; "N" when empty
    int16_t resequencemethod = 0;  // 0..7, kept in NEST.DAT
    // Nest layout files and the save, backup and retrieve commands.
    float layoutversion = 0;      // version of the layout being read, 0 none
    int16_t nesteditallowed = 0;  // the CAD program may edit the nest: 1 "Allow nest editing"
    int16_t filesort = 0;         // the Sort option of the file types
    int16_t cutshortrapids = 0;   // short rapids are cut
    int16_t bridgeerrors = 0;     // bridge ends of the layout read that lay on no entity
    // Per part ([0] unused): the internal contours in the order chosen for cutting.
    std::vector<std::vector<int16_t>> partinnerorder{std::vector<int16_t>{}};
    // Cut-list parts left out when the list was read, with the count the list asked for; a
    // batch names each on the error stream.
    struct refusedpart {
        std::string file, cause;
        int32_t count = 0;
        bool operator==(const refusedpart&) const = default;
    };
    std::vector<refusedpart> refusedparts;

    bool operator==(const nestfilesstate&) const = default;
};
inline nestfilesstate filesroom;

}  // namespace cnc
