#pragma once
// Costing, the parts list's operations and the tool dialogs: their dialogs' objects and the
// registers only they use.

#include <cstdint>
#include <vector>

#include "nesting/costing/costing.h"
#include "nesting/costing/nesttools.h"

namespace cnc {

struct nestcostingstate {
    // The parts list window: preview redraws and grid event handling.
    int16_t rowpreviewon = 0;  // a change of the selected row redraws the preview
    int16_t gridevents = 0;    // row and column changes of the grid are handled

    // Costing of an NC program: its dialog and picker, the listed processes and the weights.
    costingform cycle;
    genlistform genlist;
    std::vector<int16_t> costoplist;  // process of each grid row after the header, 0 the rapids
    int16_t costopcount = 0;          // processes listed after the rapid row
    float cutweight = 0, plateweight = 0;  // kg
    float costutilization = 0;        // parts area over plate area without the torches, %

    // The Array dialog's values as Enter leaves them.
    struct arraydialogrecord {
        int16_t floodpart = 0;    // "Ignore collisions"
        int16_t rows = 0, columns = 0, total = 0;
        int16_t rectangular = 0;  // option 1: triangular
        int16_t touchtype = 0;    // option 0 "Rows": rows offset
        int16_t cancelled = 0;
        bool operator==(const arraydialogrecord&) const = default;
    };
    arraydialogrecord arraydata;

    int16_t commonscaleflag = 0;  // the preview shares one scale over the cut list

    // The part preview: kept between calls.
    int previewcolour = 0;                      // colour the part preview draws in

    // The nest dialogs, built with their start values.
    arraydataform arraydialog;
    cutoffform cutoffdialog;

    bool operator==(const nestcostingstate&) const = default;
};
inline nestcostingstate nestcosting;

}  // namespace cnc
