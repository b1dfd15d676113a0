/*
 * Puts the plot state back to its starting values and derives the values plotting needs from the
 * settings: the size of an NC unit, the rotation matrix, the process totals and the extents box.
 * Nearly all input and output passes through shared state such as core, gfx, nctools, uis and
 * settings, so a caller fills the registers first and reads the result from them afterwards.
 * initplot is the broad reset and runs resetdevice and resetplotpos itself. The text and file
 * helpers at the end overwrite shared string registers.
 */
#include "graphics/plotsetup.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>

#include "config/controls.h"
#include "config/controltraits.h"
#include "config/setup.h"
#include "config/statefiles.h"
#include "core/angles.h"
#include "core/extents.h"
#include "core/filenames.h"
#include "core/hooks.h"
#include "core/registers.h"
#include "graphics/plotarea.h"
#include "graphics/view.h"
#include "graphics/gioregisters.h"
#include "graphics/gioroutines.h"
#include "graphics/screen.h"
#include "nc/ncregisters.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/nesting.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/engine/nestmodel.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

void initplot() {
    gfx.plotdevice = 0;
    if (core.cadmode) {
        // A fresh drawing in the CAD program: the plotter button shows no device, and no print
        // is in progress.
        showplotter();
        gfx.printrun = 0;
    } else {
        gfx.PLOTAREA.device.caption.clear();
        gfx.PLOTAREA.device.visible = false;
    }
    resetdevice();
    resetplotpos();
    nctools.plotsource = 0;

    nctools.showpierce = 1;
    if (core.cadmode) {
        // Cleared in the CAD program alone; in the other modes file names and sequence numbers
        // keep the user's setting.
        settings.showfilenames = 0;
        settings.showseqnumbers = 0;
    }
    nctools.showauxfun = 0;
    gfx.frameoption = 0;
    settings.showdirections = 0;
    nctools.rapidsoff = 0;
    nctools.showpath = 1;
    nctools.showcontrol = 1;
    nctools.shownestlabel = 0;
    nctools.autodimoption = 0;
    if (core.cadmode || core.nestmode) settings.showtoolbar = 1;
    settings.progressbars = 0;
    settings.previewnextpart = 0;

    gfx.rotationon = 0;
    for (float& s : core.viewscales) s = 0;
    model().curnest.ntorches = 1;

    if (core.nestmode) {
        multi(4);
    } else {
        multi(3);
        nctools.plotncfilename.clear();
    }
    uis.choosermode = 0;
    gfx.tracekey = 0;
    // Whoever runs it (start-up, New, the CAM reader), a fresh drawing has no chain file.
    if (core.cadmode) hooks().freshplotcad();
}

void setscreendevice() { gio(12); }

void resetdevice() { gio(11); }

// Zeroes the view window and page size too, so both must be set up again before anything is scaled
// by them.
void resetplotpos() {
    core.penpos = {};
    gfx.lastpenpos = {};
    for (float& w : core.viewwindow) w = 0;
    gfx.plotpagex = gfx.plotpagey = 0;
    gfx.plotoriginx = gfx.plotoriginy = 0;
}

// The returned string is always empty. Of the nest, just the irregular flag and the plate name are
// reset; its other values stay.
std::string clearnestlist() {
    model().irregular = 0;
    model().curnest.platename.clear();
    return std::string();
}

// ncres is the number of NC units in one inch or millimetre, and ncunit the millimetres in one NC
// unit. A positive ncunitsper overrides the control's resolution but not the choice of inch or
// metric: 1000 gives 0.0254 mm in inch mode and 0.001 mm in metric.
void setncunits() {
    bool inch = ncread.modals[6] == 1;
    if (settings.ncunitsper > 0) {
        gfx.ncres = settings.ncunitsper;
    } else {
        const controltraits& t = traitsof(settings.currentcontrol);
        gfx.ncres = inch ? t.inchresolution : t.metricresolution;
    }
    gfx.ncunit = (inch ? 25.4f : 1.0f) / gfx.ncres;
}

void setplotrotation() {
    // plotangle is in degrees. Below a thousandth of a degree either way the matrix returns to its
    // default and rotation is switched off; 90 degrees gives about 0, -1, 1, 0.
    if (std::fabs(gfx.plotangle) >= 0.001f) {
        float a = gfx.plotangle * core.pi / 180;
        gfx.partmatrix = {std::cos(a), -std::sin(a), std::sin(a), std::cos(a)};
        gfx.rotationon = 1;
    } else {
        gfx.partmatrix = {};
        gfx.rotationon = 0;
    }
}

void sumprocesstotals() {
    // With no processes the totals of the previous plot are left as they are, not zeroed.
    if (nc.processcount == 0) return;
    gfx.rapidlength = nctools.processlengths[0];
    core.cutlength = 0;
    core.marklength = 0;
    core.piercecount = 0;
    gfx.holecount = 0;
    gfx.textcount = 0;
    for (int p = 1; processexists(p); ++p) {
        int16_t starts = ncread.ncw.usage[static_cast<std::size_t>(p)];
        int16_t cls = nc.processclass[p];
        // A process without starts adds nothing, not even its length.
        if (starts == 0 || cls > 10) continue;
        // The class decides what a process adds. With 3 starts and a length of 500, class 8 adds 3
        // holes and no length, class 1 adds 500 to the marking, and class 2 adds 3 pierces and 500
        // to the cutting.
        switch (cls) {
            case 0: case 8: case 9: case 10: gfx.holecount += starts; break;
            case 1: core.marklength += nctools.processlengths[p]; break;
            case 6: gfx.textcount += starts; break;
            default:
                core.piercecount += starts;
                core.cutlength += nctools.processlengths[p];
                break;
        }
    }
}

// The box is left, bottom, right, top and can only grow here, so the caller sets its starting
// values. The four tests are independent, which lets one point move opposite sides of an inverted
// starting box.
void updateextents() {
    if (core.penpos.x < core.extents[0]) core.extents[0] = core.penpos.x;
    if (core.penpos.x > core.extents[2]) core.extents[2] = core.penpos.x;
    if (core.penpos.y < core.extents[1]) core.extents[1] = core.penpos.y;
    if (core.penpos.y > core.extents[3]) core.extents[3] = core.penpos.y;
}

void setcontroltype(int16_t value) {
    // Values below 200 are no control code: 211 selects control 11, while 11 is ignored.
    if (value < 200) return;
    // The code carries its control type 200 up.
    if (!keepscontrolbyplot(settings.currentcontrol) && value - 200 != settings.currentcontrol) {
        settings.currentcontrol = static_cast<int16_t>(value - 200);
        controlname();
    }
}

void packspaces() {
    // Holds the length before packing: "N10 G01 X5" becomes "N10G01X5" with linelength 10.
    uis.linelength = static_cast<int16_t>(core.qntext.size());
    std::string packed;
    packed.reserve(core.qntext.size());
    for (char c : core.qntext)
        if (c != ' ') packed += c;
    core.qntext = packed;
}

void realtounitstr() { realtostr(settings.inchinput ? 2 : 1); }

void filedate() {
    // Emptied first, so a failed check or stat leaves an empty date and not that of an earlier
    // file.
    uis.strreg2.clear();
    checkfile();
    if (core.statusflag) return;
    struct stat info {};
    if (::stat(resolvefilename(core.filenamereg).c_str(), &info) != 0) return;
    std::tm t{};
    localtime_r(&info.st_mtime, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &t);
    uis.strreg2 = buf;
}

void readrawline() {
    uis.dirpart.clear();
    if (!nctools.ncprogramfile) return;
    // c is an int so that EOF stays distinct from a data byte of 255. An empty line and the end of
    // the file both leave dirpart empty.
    for (int c; (c = std::fgetc(nctools.ncprogramfile)) != EOF;) {
        if (c == '\n') break;
        if (c != '\r') uis.dirpart += static_cast<char>(c);
    }
}

void costnest() { costcycle(); }

std::string getfolderpath(int16_t folder) {
    // A failed look-up gives no path at all, never a blank one a caller would build on.
    std::string path = ui().specialfolder(folder);
    // The text is cut at the first NUL, so padding from a fixed-size buffer can't end up inside a
    // path built on it.
    std::size_t nul = path.find('\0');
    if (nul != std::string::npos) path.resize(nul);
    if (path.empty()) core.statusflag = 1;
    return path;
}

}  // namespace cnc
