// Start values of the registers of entity editing, extents and chains, adding, picking and
// intersections, and arc fitting.

#include "core/addentity.h"
#include "core/arcfit.h"
#include "core/entityedit.h"
#include "core/extents.h"
#include "core/intersect.h"

namespace cnc {

void resetentityregisters() {
    overflowcount = 0;
    breakpoint = {};
    breakresult = 0;
    quieterase = 0;
    chainentity = 0;
    pairentity1 = 0;
    pairentity2 = 0;
    pairpick1 = {};
    pairpick2 = {};

    for (float& v : itembox) v = 0;
    for (float& v : boxlimits) v = 0;
    partarea = 0;
    cutlength = 0;
    piercecount = 0;
    pointpathcount = 0;
    marklength = 0;
    textlength = 0;
    largestarea = 0;
    centroid = {};
    chainend = {};
    nextentity = 0;
    nextforward = 0;
    candidatecount = 0;
    chainskip = 0;
    chainpath = 0;
    chainlayer.clear();
    chainlayerkeep = 0;
    sortedsearch = 0;
    loosechain = 0;
    gapdrop = 0;

    newlayer.clear();
    sidepoint = {};
    arcsign = 1;
    lastanglechoice = 1;
    lastangledeg = 0;
    lastangleincrement = 0;
    layercensus.release();
    layercensuscount = 0;

    pickfilter = 0;
    pickedentity = 0;
    ctrlpointmode = 0;
    pickselect = 0;
    pickselect2 = 0;
    snapfeature = 0;
    aperture = 0;
    interioronly = 0;

    fitdeviation = 0;
    fitanglelimit = 0;
    fitmergearcs = 0;
    fitcleanup = 0;
    chainfirst = 0;
    chainlast = 0;
    chainclosed = 0;
    pathindex = 0;
    totalcutlength = 0;
}

}  // namespace cnc
