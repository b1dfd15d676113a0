#include "core/startvalues.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues nctoolsstart{
    nctools.expanding, nctools.expandfactor, nctools.chainmode, nctools.plotswitches, nctools.prevlinestyle, nctools.editorkeepflag,
    nctools.nctextcolour, nctools.moveswitch, nctools.plotsource, nctools.showpierce, nctools.showauxfun, nctools.rapidsoff,
    nctools.showpath, nctools.showcontrol, nctools.shownestlabel, nctools.autodimoption, nctools.processlengths, nctools.processstarts,
    nctools.ncprogramfile, nctools.plotncfilename, nctools.lastpos, nctools.parmdatapath, nctools.verifystate, nctools.converting, nctools.editorsearch,
    nctools.slashskip, nctools.workpath, nctools.progname, nctools.editoron};

void resetlinestore();

void resetnctoolsregisters() {
    nctoolsstart.restore();
    nctools.plotncmovetap = nullptr;
    nctools.penbybevel = 0;
    resetlinestore();
}

}  // namespace cnc
