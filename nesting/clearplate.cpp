#include "nesting/platedb.h"
#include "nesting/camplate.h"
#include "nesting/nesting.h"
#include "nesting/trimline.h"
#include "nesting/nestjob.h"
#include "nesting/plateparts.h"


#include "core/startvalues.h"
#include "nesting/neststate.h"

namespace cnc {

// Least form until the plate records exist: the plate registers only.
void clearplate() {
    nest.irregularplate = 0;
    nest.platefile.clear();
    nest.platesizex = 0;
    nest.platesizey = 0;
    nest.outlineoffset = {};
}

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues nestingstart{
    nest.nesttorchcount, nest.torchpitchx, nest.torchpitchy, nest.camreadbuf, nest.currentnestname, nest.irregularplate,
    nest.platefile, nest.platesizex, nest.platesizey, nest.outlineoffset, nest.submode, nest.nestmenus, nest.nestmatrix,
    nest.partspacing, nest.nestrecord, nest.platedrawn, nest.nestdata, nest.nesteditstate, nest.nestscreen,
    nest.drawingpartarea, nest.commoncut, nest.nestjob, nest.nestcutlength, nest.nestcuttime,
    nest.presetprogramnumber, nest.btntoolbarcaption, nest.nestfilelist, nest.nestfilecount, nest.cutstartpoint,
    nest.mainidle, nest.pauseflag, nest.loadingnest, nest.plateindex, nest.platecount, nest.maxplates,
    nest.eraseflag};

// The plate's placements and parts list.
const startvalues platepartsstart{nest.partfilenames, nest.placements, nest.platepartlist, nest.platepartcount, nest.platerepeat,
                                  nest.partnumberlabels, nest.partnamelabels};

void resetnestingregisters() {
    nestingstart.restore();
    resettrimregisters();
    resetnestjobregisters();
    platepartsstart.restore();
    clearplate();
    resetplatedbregisters();
}

void resetcamplateregisters() {
    nest.currentnestname.clear();
    nest.nesttorchcount = 1;
    nest.torchpitchx = 0;
    nest.torchpitchy = 0;
    nest.camreadbuf.clear();
}

}  // namespace cnc
