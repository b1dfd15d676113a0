#include "core/startvalues.h"
#include "nctools/nctoolsregisters.h"
#include "nctools/nctoolsroutines.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues nctoolsstart{
    expanding, expandfactor, chainmode, plotswitches, prevlinestyle, editorkeepflag,
    nctextcolour, moveswitch, plotsource, showpierce, showauxfun, rapidsoff,
    showpath, showcontrol, shownestlabel, autodimoption, processlengths, processstarts,
    ncprogramfile, plotncfilename, lastpos, parmdatapath, verifystate, converting, editorsearch,
    slashskip, workpath, progname, editoron};

void resetlinestore();

void resetnctoolsregisters() {
    nctoolsstart.restore();
    plotncmovetap = nullptr;
    penbybevel = 0;
    resetlinestore();
}

}  // namespace cnc
