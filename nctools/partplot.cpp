// Parts and drawings on the drawing window: a cut-list part at its place in the nest (with the
// optional second drawing in rule colours), every entity of the working drawing, an entity in
// the pen of its kind, and the display name of a process class.
#include <cmath>

#include "core/drawing.h"
#include "ui/title.h"
#include "nctools/ncverify.h"
#include "nctools/markline.h"
#include "graphics/printvia.h"
#include "graphics/gio.h"
#include "graphics/gioroutines.h"
#include "core/angles.h"
#include "graphics/plotent.h"
#include "nc/processtable.h"
#include "nctools/ncparts.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/view/nestview.h"
#include "nesting/engine/trial.h"
#include "ui/msgtable.h"
#include "ui/printpreview.h"
#include "core/corestate.h"
#include "config/configstate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"
#include "config/settings.h"

namespace cnc {

namespace {

int16_t roleof(int16_t slot) { return settings.pencolours[static_cast<std::size_t>(slot)]; }

// The pen of the second drawing of a nested part's entity; the rules in this order, each
// later one overriding the earlier.
int16_t overlaypen(const entityrecord& e, int16_t pen, bool debugging) {
    if (nctools.eraseonce == 0 && !debugging && nctools.handsequencing == 0) {
        nc.currentprocess = 0;
        if (e.process > 0) {
            nc.currentprocess = e.process;
            setmovepen();
            pen = currentpen();
        } else {
            pen = 15;
        }
    }
    if (nctools.parttorchcopy != 0) pen = 8;
    if (e.outline == 2) {
        pen = 12;
        gfx.linestyle = 4;
    }
    if (nest.dualbevel == 0) {
        const float tol = core.tolerance;
        if (e.bevelhead[0] < -tol || e.bevelhead[1] < -tol) pen = 9;
        if (e.bevelhead[0] > tol || e.bevelhead[1] > tol) pen = 12;
        if (gfx.servicemode != 0) pen = 14;
    }
    return pen;
}

}  // namespace

void plotnestedpart() {
    const parttablerecord& t = nest.parttable;
    const int p = eng.n1;
    if (p > eng.partcount || !t.valid(p)) {
        nctools.keyentitiesonly = 0;
        return;
    }
    const bool overlay = nctools.overlaycolours != 0;
    const bool debugging = eng.diagnosticstate != 0 || nest.highlightnested != 0;
    const int16_t keptpartpen = nctools.partpen;
    if (overlay) {
        if (nctools.eraseonce != 0) nctools.partpen = roleof(16);
        else if (nctools.handsequencing == 0 && !debugging) nctools.partpen = 15;
        gfx.linestyle = 1;
        setcurrentpen(nctools.partpen);
    }
    const int first = t.dwgfirst[static_cast<std::size_t>(p)], last = t.dwglast[static_cast<std::size_t>(p)];
    const entityrecord kept = core.tempentity, keptwork = core.workentity;
    if (first >= 1 && last - first + 1 >= 1) {
        float box[4];
        emptybox(box);
        const bool draw = nest.measureonly == 0 && core.noplot == 0;
        for (int i = first; i <= last && i <= core.DWG2.NLS; ++i) {
            if (nctools.keyentitiesonly != 0 && core.DWG2.entities[i].nestmarks[0] == 0) continue;
            core.tempentity = core.DWG2.entities[i];
            transformentity();
            const bool text = core.tempentity.kind == 3;
            if (!text) {
                widenbox(box, core.tempentity);
                if (draw) {
                    core.workentity = core.tempentity;
                    drawentity(eng.plotoverride ? eng.overridepen : 15);
                }
            }
            // Texts are left to this drawing, which gives them their process colours.
            if (overlay && draw) {
                const int16_t pen = overlaypen(core.tempentity, nctools.partpen, debugging);
                core.workentity = core.tempentity;
                drawentity(pen);
            }
        }
        settrialbox(box);
    }
    core.tempentity = kept;
    core.workentity = keptwork;
    nctools.keyentitiesonly = 0;
    if (overlay) nctools.partpen = keptpartpen;
}

void plotentities() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent2();
    core.NL = kept;
}

void kindpen() {
    switch (cfg.loopindex) {
        case 1: case 2: setcurrentpen(roleof(12)); break;
        case 3: break;  // the process pen stays
        case 4: setcurrentpen(roleof(14)); break;
        default: setcurrentpen(roleof(15)); break;
    }
    if (nctools.eraseonce == 1) {
        setcurrentpen(0);
        nctools.eraseonce = 0;
    }
    setpencolour();
}

void plotentitykind() {
    drawingrecord& d = core.DWG1;
    if (!d.entities.valid(core.NL)) return;
    const entityrecord& e = d.entities[core.NL];
    core.tempentity = e;
    if (e.process != 0) {
        cfg.loopindex = 3;
        if (processexists(e.process)) setcurrentpen(nc.processpen[static_cast<std::size_t>(e.process)]);
    }
    if (e.placement == 0) {
        setcurrentpen(settings.plateoutlinepen);
        setpencolour();
    } else {
        kindpen();
    }
    plotent2();
}

// Every entity again; plotent takes the pen of its path's process. The nest view reads the
// process pens of the placed parts from it. Solid each time: the last pen selection may have
// left a rapid's style, which is hidden when rapids are off.
void replotdrawing() {
    const int16_t kept = core.NL;
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) {
        gfx.linestyle = 1;
        plotent();
    }
    core.NL = kept;
}

void plotentitiescoloured() {
    for (core.NL = 1; core.NL <= core.DWG1.NLS; ++core.NL) plotent();
    core.NL = static_cast<int16_t>(core.DWG1.NLS + 1);
}

void processkindname() {
    const int slot = cfg.loopindex;
    const int cls = slot >= 0 && slot <= processtablesize ? nc.processclass[static_cast<std::size_t>(slot)] : 2;
    switch (cls) {
        case 0: core.strreg = msg(27, 3, "Point"); break;
        case 1: core.strreg = msg(84, 50, "Mark"); break;
        case 3: case 4: core.strreg = msg(84, 51, "Plasma fixed bevel"); break;
        case 5: core.strreg = msg(24, 72, "Oxy bevel"); break;
        case 6: core.strreg = msg(27, 5, "Text"); break;
        case 7: core.strreg = msg(84, 52, "Variable Plasma bevel"); break;
        case 8: core.strreg = msg(84, 53, "Arc center for Drill"); break;
        case 9: core.strreg = msg(84, 54, "Round punch"); break;
        case 10: core.strreg = msg(84, 55, "Oval punch"); break;
        default: core.strreg = msg(108, 8, "Cut"); break;
    }
}

void setverifyprintlayout() {
    printcomponent& vp = uis.frmPreview.VP;
    vp.startdoc();
    vp.pagesetting = 0;
    vp.setmargin(printside::top, msg(108, 15, "15mm"));
    const std::string side = msg(27, 92, "8mm"), foot = msg(27, 93, "10mm");
    vp.setmargin(printside::left, side);
    vp.setmargin(printside::right, side);
    vp.setmargin(printside::bottom, foot);
    vp.setpagesettings(0, foot);
    vp.startdoc();
    vp.fontname = msg(27, 94, "Times New Roman");
    vp.fontsize = 10;
    vp.fontbold = true;
    vp.fontitalic = true;
}

void printtopreview() {
    gfx.plotdevice = 1;
    printviapreview();
    // The orientation chosen in the print dialog goes to the preview's page as it stands and
    // is read back from there.
    setlistingorientation(settings.printorientation);
    gio(12);
    uis.frmPreview.VP.startdoc();
    settings.printorientation = listingorientation();
    // A template title asks for the whole printed drawing; otherwise the view as it stands.
    if ((settings.plotlabelflags & 4) != 0) printdrawing();
    else endplot();
    uis.frmPreview.VP.enddoc();
    uis.frmPreview.show();
}

void plotpartmarker() {
    gfx.linestyle = 1;
    gfx.pennumber = settings.pencolours[14];
    gio(7);
    const vector2 trial{eng.xcd, eng.ycd};
    const parttablerecord& t = nest.parttable;
    const int p = eng.curpart;
    vector2 towards{};
    if (t.valid(p) && static_cast<std::size_t>(p) < t.cgx.size() && static_cast<std::size_t>(p) < t.cgy.size())
        towards = {t.cgx[static_cast<std::size_t>(p)] - trial.x, t.cgy[static_cast<std::size_t>(p)] - trial.y};
    core.vectorreg = towards;
    applymatrix1();
    core.preg = core.vectorreg;
    core.penpos = trial;
    drawmarkline();
}

}  // namespace cnc
