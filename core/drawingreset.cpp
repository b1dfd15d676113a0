#include "core/core.h"

namespace cnc {

// Start state of every register of the drawing core. The tables are released, not sized:
// the job defaults (or initcapacities) size them when a job starts.
void resetdrawingregisters() {
    // Constants and control characters.
    pi = 3.1415927f;
    twopi = 6.2831855f;
    halfpi = 1.5707964f;
    quarterpi = 0.7853982f;
    degree = twopi / 360;
    escchar = '\x1b';
    crchar = '\r';
    lfchar = '\n';
    ffchar = '\f';

    // Tolerances.
    tolerance = 0.00001f;
    settolerancefamily();
    gaptolerance = 0.1f;
    endtolerance = 0.6f;
    chaintolerance = 0.2f;

    // Geometry registers.
    anglereg = 0;
    anglereg2 = 0;
    vectorreg = {};
    preg = {};
    qreg = {};
    trigreg = 0;
    angleresult = 0;
    rotmatrix = {};
    rotmatrix2 = {};
    lengthreg = 0;
    sidea = 0;
    sideb = 0;
    anglea = 0;
    angleb = 0;
    radiusreg = 0;
    anglepair[0] = anglepair[1] = 0;
    centreij = {};
    errorflag = 0;
    thirdpoint = {};
    fourthpoint = {};
    fitmaxlength = 0;

    // Point and view.
    penpos = {};
    lastpoint = {};
    viewscale = 0;
    viewcentre = {};
    for (float& v : viewwindow) v = 0;
    for (float& v : lastview) v = 0;

    // Drawings, capacities and work arrays.
    DWG1 = drawingrecord{};
    DWG2 = drawingrecord{};
    nestfiledwg = drawingrecord{};
    previewdwg = drawingrecord{};
    dwgsave = drawingrecord{};
    NL = 0;
    indexreg = 0;
    layertable.release();
    workarrays = entityworkarrays{};
    entitycapacity = 0;
    pathcapacity = 0;
    blockcapacity = 0;
    bevelcapacity = 0;
    dimcapacity = 0;
    pointcapacity = 0;
    workarraycapacity = 0;
    plotinterval = 0;
    capacitiesset = 0;
    nestarrays = nestplacementarrays{};
    maxnested = 0;
    menuitemlist.clear();
    startuplists.clear();
    for (auto& row : startupmatrix)
        for (float& v : row) v = 0;
    nestworklists.clear();

    // Current entity.
    entx1 = enty1 = entx2 = enty2 = entxc = entyc = 0;
    ic = 0;
    enttext.clear();
    entlayer.clear();
    for (float& v : entbevel) v = 0;
    textangle = 0;
    textheight = 0;
    vectorlength = 0;
    radius = 0;
    startangle = 0;
    endangle = 0;
    backangle = 0;
    exitangle = 0;
    fullcircle = 0;
    penangle = 0;
    chordlength = 0;

    // Job defaults.
    slotcount = 0;
    keepplatevalues = 0;

    // Temporary entity and tests.
    tempentity = entityrecord{};
    workentity = entityrecord{};
    testpoint = {};
    testangle = 0;
    entabskind = 0;
    sortedpoints = pointarrays{};
}

}  // namespace cnc
