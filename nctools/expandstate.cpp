#include "nctools/nctools.h"

namespace cnc {

void resetlinestore();

void resetnctoolsregisters() {
    expanding = 0;
    expandfactor = 1;
    for (int16_t& s : plotswitches) s = 0;
    prevlinestyle = editorkeepflag = moveswitch = plotsource = 0;
    nctextcolour = 14;
    showpierce = showpath = showcontrol = 1;
    showauxfun = rapidsoff = shownestlabel = autodimoption = 0;
    for (float& l : processlengths) l = 0;
    for (int16_t& s : processstarts) s = 0;
    ncprogramfile = nullptr;
    ncfilename.clear();
    lastpos = {};
    plotncmovetap = nullptr;
    parmdatapath = 0;
    verifystate = 0;
    converting = editorsearch = slashskip = 0;
    resetlinestore();
}

}  // namespace cnc
