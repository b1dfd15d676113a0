// Start values of the registers of entity editing, extents and chains, adding, picking and
// intersections, and arc fitting.

#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"


#include "core/startvalues.h"
#include "core/corestate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up.
const startvalues entitystart{
    core.fitdeviation, core.fitanglelimit, core.fitmergearcs, core.fitcleanup, core.chainfirst, core.chainlast,
    core.chainclosed, core.pathindex, core.totalcutlength,
    core.pickfilter, core.pickedentity, core.ctrlpointmode, core.pickselect, core.pickselect2, core.snapfeature,
    core.aperture, core.interioronly, core.newlayer, core.sidepoint, core.arcsign, core.lastanglechoice,
    core.lastangledeg, core.lastangleincrement, core.layercensus, core.layercensuscount, core.itembox, core.boxlimits,
    core.partarea, core.cutlength, core.piercecount, core.pointpathcount, core.marklength, core.textlength,
    core.largestarea, core.centroid, core.chainend, core.nextentity, core.nextforward, core.candidatecount,
    core.chainskip, core.chainpath, core.chainlayer, core.chainlayerkeep, core.sortedsearch, core.loosechain,
    core.gapdrop, core.overflowcount, core.breakpoint, core.breakresult, core.quieterase, core.chainentity,
    core.pairentity1, core.pairentity2, core.pairpick1, core.pairpick2};

void resetentityregisters() {
    entitystart.restore();
    core.layercensus.release();
}

}  // namespace cnc
