// Start values of the registers of entity editing, extents and chains, adding, picking and
// intersections, and arc fitting.

#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"


#include "core/startvalues.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues entitystart{
    fitdeviation, fitanglelimit, fitmergearcs, fitcleanup, chainfirst, chainlast,
    chainclosed, curpath, keptpathcount, firstnewpath, pathindex, totalcutlength,
    pickfilter, pickedentity, ctrlpointmode, pickselect, pickselect2, snapfeature,
    aperture, interioronly, newlayer, sidepoint, arcsign, lastanglechoice,
    lastangledeg, lastangleincrement, layercensus, layercensuscount, itembox, boxlimits,
    partarea, cutlength, piercecount, pointpathcount, marklength, textlength,
    largestarea, centroid, chainend, nextentity, nextforward, candidatecount,
    chainskip, chainpath, chainlayer, chainlayerkeep, sortedsearch, loosechain,
    gapdrop, overflowcount, breakpoint, breakresult, quieterase, chainentity,
    pairentity1, pairentity2, pairpick1, pairpick2};

void resetentityregisters() {
    entitystart.restore();
    layercensus.release();
}

}  // namespace cnc
