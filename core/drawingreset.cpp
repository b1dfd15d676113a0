#include "core/angles.h"
#include "core/drawing.h"
#include "core/startvalues.h"
#include "core/view.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up. The
// tables start released, not sized: the job defaults (or initcapacities) size them.
const startvalues drawingstart{
    DWG1, DWG2, nestfiledwg, previewdwg, dwgsave, NL,
    indexreg, layertable, workarrays, entitycapacity, pathcapacity, blockcapacity,
    bevelcapacity, dimcapacity, pointcapacity, workarraycapacity, plotinterval, capacitiesset,
    nestarrays, maxnested, menuitemlist, startuplists, startupmatrix, nestworklists,
    entx1, entx2, entxc, ic, enttext, entlayer,
    entbevel, textangle, textheight, vectorlength, radius, startangle,
    endangle, backangle, exitangle, fullcircle, penangle, chordlength,
    slotcount, keepplatevalues, jobthickness, jobmaterial, jobgrade, tempentity,
    workentity, testpoint, testangle, entabskind, sortedpoints, pi,
    twopi, halfpi, quarterpi, degree, escchar, crchar,
    lfchar, ffchar, tolerance, savedtolerance, angletolerance, finetolerance,
    widetolerance, coarsetolerance, gaptolerance, endtolerance, chaintolerance, anglereg,
    anglereg2, vectorreg, preg, qreg, trigreg, angleresult,
    rotmatrix, rotmatrix2, lengthreg, sidea, sideb, anglea,
    angleb, radiusreg, anglepair, centreij, errorflag, thirdpoint,
    fourthpoint, fitmaxlength};

void resetdrawingregisters() {
    drawingstart.restore();

    // Tolerances.
    settolerancefamily();

    // Point and view.
    penpos = {};
    lastpoint = {};
    viewscale = 0;
    viewcentre = {};
    for (float& v : viewwindow) v = 0;
    for (float& v : lastview) v = 0;

    // Drawings, capacities and work arrays.
    layertable.release();
    for (auto& row : startupmatrix)
        for (float& v : row) v = 0;

    // Current entity.
    entx1 = enty1 = entx2 = enty2 = entxc = entyc = 0;
}

}  // namespace cnc
