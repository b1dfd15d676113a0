// LEAST FORM, written by the interaction layer until the nesting shell exists: only what the
// caption builder and the message routine ask of the main window and the parts list dialog.
// The owner replaces this file.
#include <vector>

#include "config/materials.h"
#include "core/registers.h"
#include "platform/ui.h"
#include "ui/qn.h"
#include "ui/foreign.h"
#include "ui/msgtable.h"

namespace cnc {

namespace {
const char* typename_(int16_t t) {
    switch (t) {
        case 0: return "NC";
        case 1: return "DXF";
        case 2: return "IGES";
        case 3: return "CAM";
        case 4: return "DXF2";
        case 5: return "DSTV";
        default: return "";
    }
}
}  // namespace

void showunits() {
    strreg = inchinput ? msg(33, 106, "Inch") : msg(33, 105, "Metric");
    btntoolbarcaption = strreg;
}
void setunits() { btntoolbarcaption = strreg; }
void inputtypename() { strreg = typename_(inputtype); }
void outputtypename() { strreg = typename_(outputtype); }
bool fulldatavisible() { return false; }
// The material picker as a plain list: name and grade per material.
void showgenlist() {
    std::vector<std::string> items;
    for (int16_t k = 1; k <= materialcount && k <= materialcapacity; ++k)
        items.push_back(materialtable[k].name + " " + materialtable[k].grade);
    int picked = ui().popupmenu(msg(53, 1, "select one"), items, std::vector<bool>(items.size(), true));
    if (picked >= 1) choicereg = static_cast<int16_t>(picked);
    else cancelflag = 1;
}

}  // namespace cnc
