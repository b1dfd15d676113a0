#include "nesting/platedb.h"
#include "nesting/camplate.h"
#include "nesting/nesting.h"
#include "nesting/trimline.h"
#include "nesting/nestjob.h"
#include "nesting/plateparts.h"


#include "core/startvalues.h"

namespace cnc {

// Least form until the plate records exist: the plate registers only.
void clearplate() {
    irregularplate = 0;
    platefile.clear();
    platesizex = 0;
    platesizey = 0;
    outlineoffset = {};
}

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues nestingstart{
    nesttorchcount, torchpitchx, torchpitchy, camreadbuf, currentnestname, irregularplate,
    platefile, platesizex, platesizey, outlineoffset, submode, nestmenus, nestmatrix,
    partspacing, nestrecord, platedrawn, nestdata, nesteditstate, nestscreen,
    drawingpartarea, commoncut, nestjob, nestcutlength, nestcuttime,
    presetprogramnumber, btntoolbarcaption, nestfilelist, nestfilecount, cutstartpoint,
    mainidle, pauseflag, loadingnest, plateindex, platecount, maxplates,
    eraseflag};

// The plate's placements and parts list.
const startvalues platepartsstart{partfilenames, placements, platepartlist, platepartcount, platerepeat,
                                  partnumberlabels, partnamelabels};

void resetnestingregisters() {
    nestingstart.restore();
    resettrimregisters();
    resetnestjobregisters();
    platepartsstart.restore();
    clearplate();
    resetplatedbregisters();
}

void resetcamplateregisters() {
    currentnestname.clear();
    nesttorchcount = 1;
    torchpitchx = 0;
    torchpitchy = 0;
    camreadbuf.clear();
}

}  // namespace cnc
