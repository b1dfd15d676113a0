// Handing the part over to the plotting program for verification: after an NC program was
// written, or at once from the menu.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "config/controltraits.h"
#include "config/setup.h"
#include "core/arcfit.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/view.h"
#include "exchange/camfile.h"
#include "nc/ncregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/paths.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

// The first entity of the path the NC program begins with: the first path of the first
// process of the cut sequence, or path 1 without a sequence.
int16_t programfirstentity() {
    const drawingrecord& d = core.DWG1;
    cleardonemarks();
    int16_t found = 0;
    if (pth.selectedcount < 1) {
        findchainstart(found, 1);
        return found;
    }
    const int16_t first = pth.selectedprocesses[1];
    bool present = false;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p) && found == 0; ++p) {
        if (d.paths[p].process != first) continue;
        present = true;
        findchainstart(found, static_cast<int16_t>(p));
    }
    if (!present) {
        core.qntext = strsingle(static_cast<float>(first)) + msg(27, 114, " layer not found");
        qn(7);
    }
    return found;
}

void handover() {
    setmenustate();
    savebackup();
    launchplotprogram();
    // Files here are closed when written; there is nothing else to close.
    core.statusflag = 0;
}

}  // namespace

void offerverification() {
    if (core.statusflag) {
        core.statusflag = 0;
        return;
    }
    if (!cad.ncwritten || hasnoreader(settings.currentcontrol)) return;
    core.strreg = cad.lastncfile;
    splitfilename();
    core.qntext = msg(27, 115, "Leave Korvane and verify part..") + uis.basepart;
    uis.defaultanswer = 0;
    qn(8);
    if (core.answerflag != 1 || core.cancelflag) {
        core.answerflag = 0;
        core.cancelflag = 0;
        return;
    }
    if (core.viewscales[11] > core.tolerance) {
        core.viewindex = 11;
        recallview();
    }
    if (nc.startrapid) {
        cad.startoffset = nc.programstart;
    } else if (core.DWG1.pathcount > 0) {
        const int16_t first = programfirstentity();
        cad.startoffset = entityinuse(first) ? vector2{core.DWG1.entities[first].x1, core.DWG1.entities[first].y1} : vector2{};
    }
    core.filenamereg = cad.lastncfile;
    writechain();
    handover();
}

void sarvikverify() {
    if (core.DWG1.NLS > 0) {
        core.qntext = msg(27, 116, "Save CAM file");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag == 1 && !core.cancelflag) {
            int16_t mode = 1;
            camfileio(mode);
            core.statusflag = 0;
            core.cancelflag = 0;
        }
    }
    initcapacities();
    handover();
}

}  // namespace cnc
