// Handing the part over to the plotting program for verification: after an NC program was
// written, or at once from the menu.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include "config/setup.h"
#include "core/arcfit.h"
#include "core/core.h"
#include "core/helpers.h"
#include "core/view.h"
#include "exchange/camfile.h"
#include "nc/ncregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/paths.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "cad/cadstate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The first entity of the path the NC program begins with: the first path of the first
// process of the cut sequence, or path 1 without a sequence.
int16_t programfirstentity() {
    const drawingrecord& d = DWG1;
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
        qntext = strsingle(static_cast<float>(first)) + msg(27, 114, " layer not found");
        qn(7);
    }
    return found;
}

void handover() {
    setmenustate();
    savebackup();
    launchplotprogram();
    // Files here are closed when written; there is nothing else to close.
    statusflag = 0;
}

}  // namespace

void offerverification() {
    if (statusflag) {
        statusflag = 0;
        return;
    }
    if (!cad.ncwritten || settings.currentcontrol == 24) return;
    strreg = cad.lastncfile;
    splitfilename();
    qntext = msg(27, 115, "Leave Korvane and verify part..") + uis.basepart;
    uis.defaultanswer = 0;
    qn(8);
    if (answerflag != 1 || cancelflag) {
        answerflag = 0;
        cancelflag = 0;
        return;
    }
    if (viewscales[11] > tolerance) {
        viewindex = 11;
        recallview();
    }
    if (nc.startrapid) {
        cad.startoffset = nc.programstart;
    } else if (DWG1.pathcount > 0) {
        const int16_t first = programfirstentity();
        cad.startoffset = entityinuse(first) ? vector2{DWG1.entities[first].x1, DWG1.entities[first].y1} : vector2{};
    }
    filenamereg = cad.lastncfile;
    writechain();
    handover();
}

void sarvikverify() {
    if (DWG1.NLS > 0) {
        qntext = msg(27, 116, "Save CAM file");
        uis.defaultanswer = 1;
        qn(8);
        if (answerflag == 1 && !cancelflag) {
            int16_t mode = 1;
            camfileio(mode);
            statusflag = 0;
            cancelflag = 0;
        }
    }
    initcapacities();
    handover();
}

}  // namespace cnc
