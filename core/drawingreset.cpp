/*
 * Puts the drawing registers held in core back to the values they started with. A constant
 * snapshot is taken from core once, and resetdrawingregisters writes it back, then sets the
 * tolerance family and zeroes the point, view and entity registers that the snapshot leaves out.
 * Because the snapshot copies whatever core holds at that moment, a register added to the list
 * must already have its start value by then.
 */
#include "core/angles.h"
#include "core/drawing.h"
#include "core/startvalues.h"
#include "core/view.h"
#include "core/corestate.h"

namespace cnc {

// The start values of the registers reset here: their initialisers, copied at start-up. The
// tables start released, not sized: the job defaults (or initcapacities) size them.
const startvalues drawingstart{
    core.DWG1, core.DWG2, core.nestfiledwg, core.previewdwg, core.dwgsave, core.NL,
    core.indexreg, core.layertable, core.workarrays, core.entitycapacity, core.pathcapacity, core.blockcapacity,
    core.bevelcapacity, core.dimcapacity, core.pointcapacity, core.workarraycapacity, core.plotinterval, core.capacitiesset,
    core.nestarrays, core.maxnested, core.menuitemlist, core.startuplists, core.startupmatrix, core.nestworklists,
    core.entx1, core.entx2, core.entxc, core.ic, core.enttext, core.entlayer,
    core.entbevel, core.textangle, core.textheight, core.vectorlength, core.radius, core.startangle,
    core.endangle, core.backangle, core.exitangle, core.fullcircle, core.penangle, core.chordlength,
    core.slotcount, core.keepplatevalues, core.jobthickness, core.jobmaterial, core.jobgrade, core.tempentity,
    core.workentity, core.testpoint, core.testangle, core.entabskind, core.sortedpoints, core.pi,
    core.twopi, core.halfpi, core.quarterpi, core.degree, core.escchar, core.crchar,
    core.lfchar, core.ffchar, core.tolerance, core.savedtolerance, core.angletolerance, core.finetolerance,
    core.widetolerance, core.coarsetolerance, core.gaptolerance, core.endtolerance, core.chaintolerance, core.anglereg,
    core.anglereg2, core.vectorreg, core.preg, core.qreg, core.trigreg, core.angleresult,
    core.rotmatrix, core.rotmatrix2, core.lengthreg, core.sidea, core.sideb, core.anglea,
    core.angleb, core.radiusreg, core.anglepair, core.centreij, core.errorflag, core.thirdpoint,
    core.fourthpoint, core.fitmaxlength};

// restore comes first because the snapshot contains the tolerance registers: run after
// settolerancefamily, it would overwrite what that call had set in them.
void resetdrawingregisters() {
    drawingstart.restore();

    // Tolerances.
    settolerancefamily();

    // Point and view.
    core.penpos = {};
    // Like penpos, the registers from here down to lastview are not in drawingstart, so restore
    // leaves them as they were and they must be cleared by hand.
    core.lastpoint = {};
    core.viewscale = 0;
    core.viewcentre = {};
    for (float& v : core.viewwindow) v = 0;
    for (float& v : core.lastview) v = 0;

    // Drawings, capacities and work arrays.
    core.layertable.release();
    for (auto& row : core.startupmatrix)
        for (float& v : row) v = 0;

    // Current entity.
    core.entx1 = core.enty1 = core.entx2 = core.enty2 = core.entxc = core.entyc = 0;
}

}  // namespace cnc
