#include "graphics/joblabel.h"

#include <cctype>
#include <cmath>

#include "config/controls.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "nctools/nctoolsroutines.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "config/configstate.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// The name part of a path, leaving the path registers as they were.
std::string nameof(const std::string& path) {
    std::string keepstr = core.strreg, keepstr2 = uis.strreg2, keepdrive = uis.drivepart, keepdir = uis.dirpart, keepname = uis.namepart,
                keepbase = uis.basepart;
    core.strreg = path;
    splitfilename();
    std::string name = uis.namepart;
    core.strreg = keepstr;
    uis.strreg2 = keepstr2;
    uis.drivepart = keepdrive;
    uis.dirpart = keepdir;
    uis.namepart = keepname;
    uis.basepart = keepbase;
    return name;
}

std::string joblabelnumber(float value, int16_t decimals) {
    core.realreg = value;
    realtostr(decimals);
    return core.strreg;
}

}  // namespace

void splittime(float seconds, int32_t& minutes, int32_t& secs) {
    // Rounding the total first keeps the seconds below 60 (59.6 s is 1 min 0 s).
    int32_t total = cint32(seconds);
    minutes = total / 60;
    secs = total - 60 * minutes;
}


void printjobsheet() {
    if (core.nestmode) return;
    setunitlabels();
    if (!(settings.plotlabelflags & 1)) {
        gfx.PLOTAREA.plotlabel.visible = false;
        return;
    }
    double keepreal = core.realreg;
    std::string keepstr = core.strreg;
    std::string text;
    int16_t n = 1;
    gfx.PLOTAREA.plotlabel.visible = true;
    auto add = [&](const std::string& line) {
        text += line.substr(0, 25) + "\r\n";
        ++n;
    };

    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
    std::string source = gfx.nestplot ? nest.curnest.nestfile : core.cadmode ? core.DWG1.partname : uis.currentfile;
    add((gfx.nestplot ? msg(11, 11, "Nest") : msg(7, 6, "Part")) + "     " + nameof(source));
    if (core.DWG1.quantity > 1) add(msg(11, 9, "Qty") + "      " + strsingle(core.DWG1.quantity));
    const std::string& job = gfx.nestplot ? nest.curnest.platejob : core.DWG1.job;
    if (!job.empty()) add(msg(7, 8, "Job") + "      " + job);
    if (!gfx.nestplot && !core.DWG1.drawing.empty()) add(msg(7, 9, "Dwg") + "      " + core.DWG1.drawing);
    if (!gfx.nestplot && !core.DWG1.revision.empty()) add(msg(7, 10, "Rev") + "      " + core.DWG1.revision);
    const std::string& customer = gfx.nestplot ? nest.nestnames.nestcustomer : core.DWG1.customer;
    if (!customer.empty()) add(msg(11, 10, "Customer:") + customer);
    int16_t d = core.viewscale < 0.1f ? 5 : 2;
    add(msg(7, 13, "Scale") + "    1:" + joblabelnumber(core.viewscale, d));
    if (settings.unitfactor < core.tolerance) {
        settings.unitfactor = 1;
        settings.inchinput = 0;
    }
    d = settings.inchinput ? 2 : 1;
    if (!gfx.nestplot)
        add(msg(7, 14, "Center") + "   " + joblabelnumber(core.viewcentre.x / settings.unitfactor, d) + " " + joblabelnumber(core.viewcentre.y / settings.unitfactor, d));

    bool plateline = settings.platelength > core.tolerance && settings.platewidth > core.tolerance && (gfx.nestplot || gfx.ncnestflag == 1);
    float area = gfx.nestplot ? nest.curnest.partsarea : core.partarea;
    if (plateline) {
        std::string size;
        if (nest.irregular && !nest.curnest.platename.empty()) size = nameof(nest.curnest.platename);
        else size = joblabelnumber(settings.platelength / settings.unitfactor, d) + msg(7, 15, " x") + joblabelnumber(settings.platewidth / settings.unitfactor, d) + cfg.lengthlabel;
        add(msg(7, 16, "Plate") + "    " + size);
        float a = nest.curnest.ntorches > 1 ? area * nest.curnest.ntorches : area;
        float u = nest.curnest.areacut > core.tolerance ? a / nest.curnest.areacut : a / (settings.platelength * settings.platewidth);
        d = 2;
        add(msg(7, 17, "Nested") + "   " + joblabelnumber(100 * u, 2) + "%");
    } else if (!core.cadmode) {
        float k = settings.inchinput ? 1 / (settings.unitfactor * 12) : 1.0f / 1000;
        d = 3;
        add(msg(7, 34, "Area   ") + joblabelnumber(area * k * k, 3) + cfg.arealabel);
    }
    int32_t m = 0, s = 0;
    splittime(nest.curnest.cuttime, m, s);
    if (m + s >= 1)
        add(msg(7, 18, "Time") + "     " + strsingle(static_cast<float>(m)) + msg(7, 19, " Min") +
            strsingle(static_cast<float>(s)) + msg(7, 20, " sec"));
    if (!core.DWG1.material.empty()) {
        add(msg(7, 21, "Material ") + core.DWG1.material);
        add(msg(7, 22, "Thickness ") + joblabelnumber(core.DWG1.thickness / settings.unitfactor, d) + cfg.lengthlabel);
    }

    movescreenlabel(n);
    gfx.PLOTAREA.plotlabel.caption = text;
    core.realreg = keepreal;
    core.strreg = keepstr;
}

void selectpen() {
    gfx.labelcolour = gfx.highlightmode == 1 ? 0 : settings.pencolours[10];
    gio(4);
}

void waitkey() {
    // A reader loading one drawing sets the quiet flag: its messages do not stop for a key.
    if (uis.quietmessages) return;
    waitanykey();
}

void waitanykey() {
    if (!gfx.PLOTAREA.enabled) {
        waitsecs(0.45f);
        return;
    }
    // In the plotting program the view keys zoom and pan the plot while this waits (after a
    // plot, before the next file). The nest's arrows move its parts and the CAD program's waits
    // hold marks a redraw would wipe: there a key still ends the wait.
    struct viewkeysinwait {
        int16_t kept = gfx.viewkeywait;
        viewkeysinwait() { gfx.viewkeywait = core.nestmode || core.cadmode ? 0 : 1; }
        ~viewkeysinwait() { gfx.viewkeywait = kept; }
        viewkeysinwait(const viewkeysinwait&) = delete;
        viewkeysinwait& operator=(const viewkeysinwait&) = delete;
    } keysact;
    do {
        gfx.inputwait = 1;
        gfx.PLOTAREA.keypreview = true;
        // A click after a view key ends the wait: only the last key's use counts.
        gfx.mousecode = gfx.keycode = gfx.keyflag = 0;
        while (gfx.mousecode == 0 && gfx.keycode == 0) {
            // Escape in the nest program only stops its clock: with nobody to press another
            // key the wait would ask for one for ever.
            const bool attended = ui().attended();
            processwindowevent();
            // A menu command chosen meanwhile ends the wait as a key would.
            if (ui().commandpending()) {
                gfx.inputwait = 0;
                return;
            }
            if (!attended && gfx.mousecode == 0 && gfx.keycode == 0) {
                ui().unanswered("key");
                gfx.inputwait = 0;
                return;
            }
        }
    } while (gfx.keyflag == 2 && gfx.keycode != 13);
    gfx.inputwait = 0;
}

void waitlistkey() {
    gfx.inputwait = 1;
    gfx.PLOTAREA.keypreview = true;
    gfx.mousecode = 0;
    gfx.keycode = 0;
    // A key ends the wait as well: the list window is read with the keyboard too.
    while (gfx.mousecode == 0 && gfx.keycode == 0) processwindowevent();
    gfx.inputwait = 0;
}

void clamppage() {
    if (gfx.listlinecount < 1) gfx.listlinecount = 1;
    if (gfx.listlinecount > gfx.listlinelimit) gfx.listlinecount = gfx.listlinelimit;
    nctools.nctextcolour = gfx.labelcolour;
}

void checkscales() {
    if (std::fabs(gfx.yscale) < 1e-9f) gfx.yscale = 1;
    if (std::fabs(gfx.xscale) < 1e-9f) gfx.xscale = 1;
    core.extents[0] = core.viewwindow[0] + gfx.ixpos / gfx.xscale;
    core.extents[1] = core.viewwindow[3] - gfx.iypos / gfx.yscale;
}

void setxormode(int16_t flag) { screenxor(flag != 0); }

void drawline(float x1, float y1, float x2, float y2, int16_t pen) {
    vector2 keptpos = core.penpos, keptp = core.preg, keptlast = gfx.lastpenpos;
    int16_t keptpen = gfx.pennumber, keptoutside = gfx.outsidewindow, keptswitch = nctools.moveswitch;
    gfx.pennumber = pen;
    nctools.moveswitch = 1;
    setmovepen();
    gfx.pennumber = pen;
    gio(7);
    core.penpos = {x1, y1};
    gio(1);
    for (vector2 p : {vector2{x2, y1}, vector2{x2, y2}, vector2{x1, y2}, vector2{x1, y1}}) {
        core.penpos = p;
        gio(2);
    }
    core.penpos = keptpos;
    gfx.outsidewindow = keptoutside;
    core.preg = keptp;
    gfx.lastpenpos = keptlast;
    gio(7);
    gfx.pennumber = keptpen;
    nctools.moveswitch = keptswitch;
    gio(1);
}

}  // namespace cnc
