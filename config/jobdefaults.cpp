#include "cad/cadroutines.h"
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
#include "graphics/view.h"
#include "graphics/plotsetup.h"
#include "nc/ncregisters.h"
#include "nesting/nesting.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "config/jobdefaults.h"

namespace cnc {

void initjobdefaults() {
    // A plate outline or the plot template being loaded keeps the plate and the plot window.
    if (core.nestmode == 0 && core.keepplatevalues == 0) {
        resetplotpos();
        clearplate();
    }

    cfg.toolslots = hastwentytools(settings.currentcontrol) ? 20 : 9;
    core.slotcount = 30;
    core.DWG1.dimcount = 0;
    cad.blendradius = 0;
    core.dimcapacity = 1000;
    core.pointcapacity = 20;
    core.DWG1.showdimensions = 0;

    // Command state: the point mode remembers Screen position; the pick state is empty.
    core.pointmode = 1;
    core.pickedentity = 0;
    core.pairentity1 = 0;
    core.pairentity2 = 0;
    core.pairpick1 = {};
    core.pairpick2 = {};
    core.pickfilter = 0;
    core.snapfeature = 0;
    core.ctrlpointmode = 0;
    core.rotmatrix = {};

    core.escchar = '\x1b';
    core.crchar = '\r';
    core.lfchar = '\n';
    core.ffchar = '\f';
    core.twopi = 6.2831855f;
    core.pi = 3.1415927f;
    core.halfpi = 1.5707964f;
    core.quarterpi = 0.7853982f;
    core.degree = core.twopi / 360;
    core.errorflag = 0;

    settolerances();

    if (core.cadmode != 2) core.cadmode = 1;

    core.DWG1.pathcount = 0;
    core.DWG1.blockcount = 0;
    pth.curpath = 0;
    initcapacities();
    if (core.blockcapacity != 1000) {
        core.blockcapacity = 1000;
        core.DWG1.blocks.create(core.blockcapacity);
    }
    core.DWG1.blockcount = 0;
    core.DWG1.partname.clear();
    core.DWG1.job.clear();
    core.DWG1.material.clear();
    core.DWG1.grade.clear();
    core.DWG1.programmer.clear();
    core.DWG1.drawing.clear();
    core.DWG1.revision.clear();
    core.DWG1.customer.clear();
    core.DWG1.thickness = 0;
    core.DWG1.kerf = 0;
    cfg.currentfeed = 0;
    cfg.materialrow = 0;
    core.DWG1.quantity = 0;
    core.DWG1.kerfapplied = 0;
    core.DWG1.appliedkerf = 0;

    if (core.viewscale < core.tolerance || core.viewwindow[2] - core.viewwindow[0] < core.tolerance || core.viewwindow[3] - core.viewwindow[1] < core.tolerance) {
        core.viewwindow[0] = -1000;
        core.viewwindow[1] = -1000;
        core.viewwindow[2] = 1000;
        core.viewwindow[3] = 1000;
        if (core.viewscale < core.tolerance) core.viewscale = 1;
        core.viewcentre = {(core.viewwindow[0] + core.viewwindow[2]) / 2, (core.viewwindow[1] + core.viewwindow[3]) / 2};
        setviewlimits();
    }

    core.keepplatevalues = 0;

    // The drawing program rebuilds its undo ring with every new job.
    if (core.cadmode == 1 && core.nestmode == 0 && core.plotmode == 0) initundo();
}

void settolerances() {
    core.gaptolerance = settings.joindistance > core.tolerance ? settings.joindistance : 0.1f;
    core.endtolerance = 6 * core.gaptolerance;
    core.chaintolerance = 2 * core.gaptolerance;
}

}  // namespace cnc
