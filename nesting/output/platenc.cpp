// The NC program of the current plate: the plate drawing brought into cutting order, bridged,
// drill-grouped and kerf-offset as the machine needs, then the generator run; the drawing is
// put back afterwards, so all of it serves the program only.
#include "nesting/output/nestoutput.h"

#include "cad/cadroutines.h"
#include "config/config.h"
#include "config/controltraits.h"
#include "cad/shell/construct.h"
#include "cad/shell/utilities.h"
#include "nc/ncroutines.h"
#include "nesting/nesting.h"
#include "nesting/view/nestview.h"
#include "paths/commonlines.h"
#include "paths/marksort.h"
#include "nesting/bridges/nestbridges.h"
#include "paths/pathparts.h"
#include "paths/pipeline.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

bool commoncut() { return settings.commoncutnest != 0; }
bool bridgenest() { return pth.bridgenest != 0 && !commoncut(); }

}  // namespace

void controlcorners() {
    if (!writesnestcorners(settings.currentcontrol)) return;
    for (int s = 1; s <= pth.selectedcount && s <= selectedcapacity; ++s) {
        const int16_t c = processclassof(pth.selectedprocesses[static_cast<std::size_t>(s)]);
        if (c == 2 || c == 5 || c == 7) {
            nc.currentprocess = pth.selectedprocesses[static_cast<std::size_t>(s)];
            int16_t flags = 2;
            modifycorners(flags);
            return;
        }
    }
}

void generateplatenc() {
    if (core.nestarrays.nplaced == 0) {
        core.qntext = msg(90, 8, "No parts nested");
        qn(7);
        return;
    }
    checkmaterial();
    if (core.cancelflag || core.statusflag) {
        core.cancelflag = 0;
        core.statusflag = 0;
        return;
    }
    drawingrecord kept = core.DWG1;
    // Tabs are cut into a copy of the plate that is dropped after the program: the rows must
    // stay those of the plate's own drawing, not of the cut copy.
    const bridgelistrecord keptbridges = nest.bridgelist;
    const bool tabcopy = bridgenest() && settings.addentrymode == 1 && !ncentrieskept() &&
                         (pth.bridgetype == 5 || pth.bridgetype == 6);
    bool skipkerf = false;
    if (ncentrieskept()) {
        outputroom.storednest = core.DWG1;
        orderentitiesbyoutput();
        pth.firstnewpath = 1;
        processallpaths();
    } else if (settings.addentrymode == 1) {
        if (bridgenest()) {
            const int16_t b = pth.bridgetype;
            outputroom.storednest = core.DWG1;
            if (b == 5 || b == 6) orderpartpathsbyprocess();
            applynestbridges();
            identifyandsort();
            if (b >= 1 && b <= 4) {
                kept = core.DWG1;
                outputroom.storednest = core.DWG1;
                orderpartpathsbyprocess();
            }
            skipkerf = b == 1 || b == 2 || !pth.adjustgeometry;
        } else {
            outputroom.storednest = core.DWG1;
            orderpartpathsbyprocess();
            controlcorners();
            if (isdrilldialect(settings.currentcontrol)) drillgrouping();
            if (!pth.partbypart) orderpathsbyprocess();
        }
    }
    if (!skipkerf && settings.tribonmode == 0 && ((pth.adjustgeometry && settings.addentrymode == 1) || commoncut())) {
        // The offset is by the kerf chosen here: the plate's own, else the nest's current kerf,
        // else the path settings' (the one a plate pathed after nesting is offset by). The offset
        // was once the path settings' kerf whatever the plate's said, and a plate without a kerf
        // of its own was refused although the path settings held one.
        const float keptwidth = pth.kerfwidth;
        float kerf = 0;
        if (core.DWG1.kerf >= 1000 * core.tolerance) {
            kerf = pth.currentkerf = core.DWG1.kerf;
        } else if (pth.currentkerf > core.tolerance) {
            kerf = core.DWG1.kerf = pth.currentkerf;
        } else if (pth.kerfwidth > core.tolerance) {
            kerf = core.DWG1.kerf = pth.kerfwidth;
        } else {
            core.qntext = msg(92, 77, "Offset required but Kerf not set");
            qn(7);
            core.DWG1 = kept;
            if (tabcopy) nest.bridgelist = keptbridges;
            // No program for this plate: the output must not go on as a success.
            core.statusflag = 1;
            return;
        }
        pth.curpath = 1;
        pth.kerfmode = 0;
        pth.kerfwidth = kerf;
        addkerf();
        pth.kerfwidth = keptwidth;
        pth.kerfmode = 1;
        countkerflayers();
        if (bridgenest() && pth.bridgetype >= 3 && !pth.partbypart) orderpathsbyprocess();
        core.statusflag = 0;
        if (commoncut()) {
            splitcommonlines();
            paircommonlines();
        }
    }
    setplateref();
    nc.programstart = nest.cutstartpoint;
    core.penpos = nest.cutstartpoint;
    nc.rapidcount = 0;
    nc.oncount = 0;
    generatenc();
    const int16_t status = core.statusflag;
    if (commoncut() || bridgenest()) viewroom.pathednest = core.DWG1;
    showpathsequence();
    calcrapiddistance();
    core.DWG1 = kept;
    if (tabcopy) nest.bridgelist = keptbridges;
    core.statusflag = status;
}

}  // namespace cnc
