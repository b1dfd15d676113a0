#include "nesting/nesting.h"

namespace cnc {

// Least form until the plate records exist: the plate registers only.
void clearplate() {
    irregularplate = 0;
    platefile.clear();
    platesizex = 0;
    platesizey = 0;
}

void resetnestingregisters() {
    clearplate();
    nestmatrix = {};
    partspacing = 0;
    submode = 0;
    nestmenus = 0;
    nestrecord = plateinfo{};
    platedrawn = nestdata = nesteditstate = nestscreen = 0;
    drawingpartarea = 0;
    commoncut = 0;
    nestjob.clear();
    nestcustomer.clear();
    nestprogrammer.clear();
    nestcutlength = 0;
    nestcuttime = 0;
    presetprogramnumber = 0;
    btntoolbarcaption.clear();
}

}  // namespace cnc
