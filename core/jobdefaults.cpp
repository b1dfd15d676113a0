/*
 * Gives a new job its starting values: limits, command state, angle constants, tolerances, empty
 * title texts and a usable view. The order matters: degree is worked out from twopi, and cadmode
 * is settled before the undo test at the end reads it. The register tolerance is read here but not
 * set, so it must hold its value before the call.
 */
#include "cad/cadroutines.h"
#include "cad/construct.h"
#include "config/feeds.h"
#include "config/controltraits.h"
#include "config/materials.h"
#include "config/setup.h"
#include "core/angles.h"
#include "core/arcfit.h"
#include "core/drawing.h"
#include "core/entityedit.h"
#include "core/intersect.h"
#include "core/pointinput.h"
#include "core/registers.h"
#include "core/view.h"
#include "graphics/plotsetup.h"
#include "nc/ncregisters.h"
#include "nesting/nesting.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {

void initjobdefaults() {
    // A plate outline or the plot template being loaded keeps the plate and the plot window.
    if (nestmode == 0 && keepplatevalues == 0) {
        resetplotpos();
        clearplate();
    }

    cfg.toolslots = hastwentytools(settings.currentcontrol) ? 20 : 9;
    slotcount = 30;
    DWG1.dimcount = 0;
    cad.blendradius = 0;
    dimcapacity = 1000;
    pointcapacity = 20;
    DWG1.showdimensions = 0;

    // Command state: the point mode remembers Screen position; the pick state is empty.
    pointmode = 1;
    pickedentity = 0;
    pairentity1 = 0;
    pairentity2 = 0;
    pairpick1 = {};
    pairpick2 = {};
    pickfilter = 0;
    snapfeature = 0;
    ctrlpointmode = 0;
    rotmatrix = {};

    escchar = '\x1b';
    crchar = '\r';
    lfchar = '\n';
    ffchar = '\f';
    twopi = 6.2831855f;
    pi = 3.1415927f;
    halfpi = 1.5707964f;
    quarterpi = 0.7853982f;
    degree = twopi / 360;
    errorflag = 0;

    settolerances();

    // Mode 2 stays; whatever else cadmode held becomes 1.
    if (cadmode != 2) cadmode = 1;

    DWG1.pathcount = 0;
    DWG1.blockcount = 0;
    pth.curpath = 0;
    initcapacities();
    // The block store is created afresh only when initcapacities leaves a capacity other than
    // 1000.
    if (blockcapacity != 1000) {
        blockcapacity = 1000;
        DWG1.blocks.create(blockcapacity);
    }
    DWG1.blockcount = 0;
    DWG1.partname.clear();
    DWG1.job.clear();
    DWG1.material.clear();
    DWG1.grade.clear();
    DWG1.programmer.clear();
    DWG1.drawing.clear();
    DWG1.revision.clear();
    DWG1.customer.clear();
    DWG1.thickness = 0;
    DWG1.kerf = 0;
    cfg.currentfeed = 0;
    cfg.materialrow = 0;
    DWG1.quantity = 0;
    DWG1.kerfapplied = 0;
    DWG1.appliedkerf = 0;

    // A scale or window side below the tolerance counts as no view: the window becomes 2000 by
    // 2000 about the origin, while a usable scale is kept.
    if (viewscale < tolerance || viewwindow[2] - viewwindow[0] < tolerance || viewwindow[3] - viewwindow[1] < tolerance) {
        viewwindow[0] = -1000;
        viewwindow[1] = -1000;
        viewwindow[2] = 1000;
        viewwindow[3] = 1000;
        if (viewscale < tolerance) viewscale = 1;
        viewcentre = {(viewwindow[0] + viewwindow[2]) / 2, (viewwindow[1] + viewwindow[3]) / 2};
        setviewlimits();
    }

    // The request to keep the plate holds for one call, so the caller sets it again before each
    // load that needs it.
    keepplatevalues = 0;

    // The drawing program rebuilds its undo ring with every new job.
    if (cadmode == 1 && nestmode == 0 && plotmode == 0) initundo();
}

// A join distance of 0.5 gives a gap of 0.5, an end tolerance of 3 and a chain tolerance of 1. A
// distance not above the tolerance falls back to 0.1, which gives 0.6 and 0.2.
void settolerances() {
    gaptolerance = settings.joindistance > tolerance ? settings.joindistance : 0.1f;
    endtolerance = 6 * gaptolerance;
    chaintolerance = 2 * gaptolerance;
}

}  // namespace cnc
