// Start values of the CAD program's registers.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"
#include "cad/construct.h"
#include "cad/mainmenu.h"
#include "core/startvalues.h"

namespace cnc {

namespace {

const startvalues cadstart{
    drawingext, penmap, xplayout, emailallowed, versiontext, productname, abouttext,
    plothandover,
    commandline, chainfile, cmdkeyword, platenumber, plateentry, trackingplate, cmdlinefile,
    drawingchanged, backupexists, batchmode, batchcount, batchlines, batchflawed,
    programend, exitstatus, undosize, undosaved, undopointer, undoredo, undoenabled,
    redoenabled, trimrunning, firstnewpathcad, ncwritten, lastncfile, fairingdeviation, bevelsides,
    workingbevel};

const startvalues contourstart{
    contourfirst, contourlast, contourprevious, contourcount, contourclosed, contourcircle,
    usepickedstart, cadlayersmode, maxcontourgap, partseparation, additionalkerf, kerfsidefound,
    kerfrunning, startoffset, batchfolder, batchparts};

}  // namespace

void resetcadregisters() {
    cadstart.restore();
    contourstart.restore();
    platedrawings.clear();
    sumslots[0] = drawingsum{};
    sumslots[1] = drawingsum{};
    undoring.clear();
    resetconstructregisters();
    resetmainmenuregisters();
}

}  // namespace cnc
