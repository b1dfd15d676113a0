// Start values of the CAD program's registers.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/construct.h"
#include "cad/mainmenu.h"
#include "core/startvalues.h"
#include "cad/cadstate.h"

namespace cnc {

namespace {

// cad is defined earlier in this unit and so is initialised first; its registers already hold
// their starting values when this list is built. A register added to cadstate is not reached by
// restore unless it is listed.
const startvalues cadstart{
    cad.drawingext, cad.penmap, cad.xplayout, cad.emailallowed, cad.versiontext, cad.productname, cad.abouttext,
    cad.plothandover,
    cad.commandline, cad.chainfile, cad.cmdkeyword, cad.platenumber, cad.plateentry, cad.trackingplate, cad.cmdlinefile,
    cad.drawingchanged, cad.backupexists, cad.batchmode, cad.batchcount, cad.batchlines, cad.batchflawed,
    cad.programend, cad.exitstatus, cad.undosize, cad.undosaved, cad.undopointer, cad.undoredo, cad.undoenabled,
    cad.redoenabled, cad.trimrunning, cad.firstnewpathcad, cad.ncwritten, cad.lastncfile, cad.fairingdeviation, cad.bevelsides,
    cad.workingbevel};

// The switches usepickedstart and cadlayersmode are included, so a reset also drops a request that
// getcontour has not yet used up.
const startvalues contourstart{
    cad.contourfirst, cad.contourlast, cad.contourprevious, cad.contourcount, cad.contourclosed, cad.contourcircle,
    cad.usepickedstart, cad.cadlayersmode, cad.maxcontourgap, cad.partseparation, cad.additionalkerf, cad.kerfsidefound,
    cad.kerfrunning, cad.startoffset, cad.batchfolder, cad.batchparts};

}  // namespace

void resetcadregisters() {
    cadstart.restore();
    contourstart.restore();
    cad.platedrawings.clear();
    cad.sumslots[0] = drawingsum{};
    cad.sumslots[1] = drawingsum{};
    // Emptied together with the restore of undosize and undopointer above; a pointer kept from
    // before would index slots that are gone.
    cad.undoring.clear();
    resetconstructregisters();
    resetmainmenuregisters();
}

}  // namespace cnc
