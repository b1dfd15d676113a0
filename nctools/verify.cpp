// NC File Scan, Plot, Cost and List: each chosen program is read through once without drawing
// (extents, checks, the listing), shown fitted, then printed, costed or listed; the listing
// lines, the entity counter and the labels of auxiliary functions the reader asks for.
#include <cmath>
#include <string>

#include "config/controltraits.h"
#include "config/settings.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "graphics/gio.h"
#include "graphics/gioroutines.h"
#include "graphics/joblabel.h"
#include "graphics/plotent.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "graphics/printvia.h"
#include "graphics/screen.h"
#include "graphics/view.h"
#include "ncread/ncread.h"
#include "nctools/ncverify.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsroutines.h"
#include "nesting/costing/costing.h"
#include "nesting/nesting.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "nctools/plotcommands.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nesting/neststate.h"
#include "nctools/nctoolsstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Point size of the drawing window's label font, which sets the step between stacked labels.
constexpr float labelfontpoints = 10;
// Stored view the scan pass fits to the program.
constexpr int fittedview = 11;
// Bound of the file loop: each round is one answer of the operator or the script.
constexpr int fileroundlimit = 100000;

std::string coordinatetext(float mm) {
    const float f = nctools.ncunitfactor != 0 ? nctools.ncunitfactor : 1.0f;
    const double kept = core.realreg;
    core.realreg = mm / f;
    realtostr(2);
    core.realreg = kept;
    // A whole number is listed without its point.
    if (core.strreg.size() > 1 && core.strreg.back() == '.') core.strreg.pop_back();
    return core.strreg;
}

// The preview stays up until it is closed. It is a document with no window of its own yet, so
// nothing could close it: waiting would hold the command for ever and hand the keys and answers
// meant for the next steps to the drawing window. It closes now.
void waitpreviewclosed() { uis.frmPreview.shown = false; }

void startlisting() {
    setlistingorientation(0);
    uis.frmPreview.VP.startdoc();
}

void endlisting() {
    uis.frmPreview.VP.enddoc();
    uis.frmPreview.show();
    waitpreviewclosed();
}

// The program read through without drawing, the view fitted to it.
void fittoprogram() {
    core.viewscales[fittedview] = 0;
    dsplay(3);
}

void listerror(const std::string& line) { uis.frmPreview.VP.paragraph(line); }

void errorpass() {
    const int16_t keptlisting = nctools.listingon;
    const int16_t keptorientation = settings.printorientation;
    nctools.listingon = 0;
    startlisting();
    ncread.ncw.nclisting = 1;
    // The reports go to the listing, unless a test or the preview has taken them already.
    const bool ownsink = ncread.nclistingsink == nullptr;
    if (ownsink) ncread.nclistingsink = listerror;
    fittoprogram();
    if (ownsink) ncread.nclistingsink = nullptr;
    ncread.ncw.nclisting = 0;
    endlisting();
    nctools.listingon = keptlisting;
    settings.printorientation = keptorientation;
    setlistingorientation(keptorientation);
}

void plotprint() {
    core.pendingmenu = 0;
    core.pendingitem = 0;
    plotfile();
    dsplay(1);
    if (core.cancelflag) return;
    gfx.plotdevice = 1;
    printviapreview();
    setlistingorientation(settings.printorientation);
    gio(12);
    uis.frmPreview.VP.startdoc();
    if (uis.choicereg == 12) setviewwindow();
    // The template title drawing has no printer of its own yet: the plot is ended either way.
    endplot();
    uis.frmPreview.VP.enddoc();
    uis.frmPreview.show();
    waitpreviewclosed();
    core.cancelflag = 0;
    settings.printorientation = listingorientation();
}

// Waits for a key or click that is not a view key (those the view-key handler carries out).
void waitnextfile() {
    gfx.PLOTAREA.mousepointer = 13;
    waitanykey();
}

// Interpreter reset and a clean drawing before each file.
void resetforfile() {
    std::string none;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(7, none, n, m, status);
    interp(2);
    settings.platelength = 0;
    settings.platewidth = 0;
    startinterp();
    resetinterp();
    nctools.nestingflag = 0;
    core.cadmode = 0;
    const int16_t keptdirection = settings.showdirections;
    initplot();
    settings.showdirections = keptdirection;
    cleardrawing();
    nest.platelength = 0;
    nest.platewidth = 0;
    nctools.currentpart = static_cast<int16_t>(nctools.nprogs + 1);
}

// False when the file dialog was cancelled or failed; the program verified last is then named
// again, so the caller can offer it for editing.
bool choosefile(const std::string& mask, const std::string& keptname) {
    core.qntext = settings.controllername + msg(84, 30, " Component to be verified");
    uis.filemask = mask;
    core.statusflag = 0;
    selectncfile();
    if (uis.filemask.empty()) uis.filemask = mask;
    if (core.cancelflag || core.statusflag) {
        gfx.PLOTAREA.mousepointer = 0;
        nctools.progname = keptname;
        nctools.plotncfilename = keptname;
        return false;
    }
    return true;
}

void endcommand() {
    std::string none;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    storeline(7, none, n, m, status);
    menuenable();
    gfx.PLOTAREA.xcoord.visible = false;
    gfx.PLOTAREA.ycoord.visible = false;
    gfx.PLOTAREA.entities.visible = false;
}

}  // namespace

int16_t listingorientation() {
    const printcomponent& vp = uis.frmPreview.VP;
    return vp.pagewidth > vp.pageheight ? 1 : 0;
}

void setlistingorientation(int16_t orientation) {
    printcomponent& vp = uis.frmPreview.VP;
    if ((orientation != 0) != (vp.pagewidth > vp.pageheight)) std::swap(vp.pagewidth, vp.pageheight);
}

void verifync() {
    drawingcanvas().setpicture("");
    resetplot();
    cleardrawing();
    // A translation hands over with no NC File item of its own: it verifies as Scan.
    const int16_t item = nest.ncfileitem >= 1 && nest.ncfileitem <= 5 ? nest.ncfileitem : 1;
    nctools.verifyitem = item;
    if (item == 2) {
        nctools.verifystate = 0;
    } else {
        nctools.verifystate = 1;
        menudisable();
    }
    const std::string mask = settings.ncextension.empty() ? std::string("*") : "*." + settings.ncextension;

    for (int round = 0; round < fileroundlimit; ++round) {
        const std::string keptname = nctools.plotncfilename;
        resetforfile();
        if (!choosefile(mask, keptname)) break;
        std::string name = core.fullpathreg.empty() ? core.strreg : core.fullpathreg;
        const std::size_t sep = name.find_last_of("\\/");
        if (sep != std::string::npos) core.workdir = name.substr(0, sep + 1);
        if (name.find(".CAM") != std::string::npos) {
            core.qntext = msg(84, 31, "NC files only.   Use Korvane for CAM files");
            uis.msgboxmode = 1;
            qn(7);
            continue;
        }
        nctools.progname = name;
        nctools.plotncfilename = name;
        // The file shown from now on: the job label names it.
        uis.currentfile = name;
        ncread.ncw.nclisting = 0;
        storenctotals();

        if ((item == 3 || item == 5) && core.cancelflag) break;
        if (item == 3) {
            editplotparms();
            if (core.cancelflag) break;
        }
        const int16_t keptorientation = settings.printorientation;
        if (item == 5) {
            nctools.listingon = 1;
            startlisting();
        }
        const int16_t errorsbefore = ncread.ncr.errorcount;
        fittoprogram();
        const int16_t scanerrors = ncread.ncr.errorcount;
        ncread.ncr.errorcount = errorsbefore;
        if (item == 5) {
            endlisting();
            nctools.listingon = 0;
            settings.printorientation = keptorientation;
            setlistingorientation(keptorientation);
        }
        // The question counts the errors this scan found, not the count put back.
        const int16_t found = scanerrors > errorsbefore ? static_cast<int16_t>(scanerrors - errorsbefore) : int16_t{0};
        if (found > 0) {
            core.qntext = strsingle(found) + msg(84, 33, " Errors.  Print Errors");
            uis.defaultanswer = 1;
            qn(8);
            uis.defaultanswer = 0;
            if (core.answerflag == 1 && !core.cancelflag) errorpass();
        }

        startinterp();
        if (!nctools.platefileflag) setplotwindow();
        dsplay(4);
        interp(2);
        // The parts area is the area this drawing pass encloses, not one left by an earlier
        // program or drawing.
        ncread.ncw.cutarea = 0;
        plotfile();
        core.partarea = ncread.ncw.cutarea;
        storenctotals();

        if (item == 3) plotprint();
        if (item == 4) costnest();
        if (gfx.plotdevice != 0) screenplot();
        waitnextfile();
    }
    endcommand();
}

void printncline() {
    if (!nctools.listingon || ncread.ncw.nclisting || core.NL <= 0) return;
    printcomponent& vp = uis.frmPreview.VP;
    if (!vp.indocument) {
        nctools.listingon = 0;
        return;
    }
    vp.fontname = "Courier New";
    vp.fontsize = 9;
    // Each page of the listing starts with the heading: a line that the document would move
    // onto a new page (its own fit rule: a line's height is the font's points x 25) has the
    // heading put there first.
    const double lineheight = std::round(vp.fontsize * 20 * 1.25);
    const bool newpage = vp.items.empty() || (vp.currenty + lineheight > vp.pageheight - vp.marginbottom && vp.currenty > vp.margintop);
    if (newpage) vp.paragraph(std::string(30, ' ') + msg(84, 14, "File .. ") + "\t" + nctools.progname);
    const std::string x = coordinatetext(core.penpos.x), y = coordinatetext(core.penpos.y);
    std::string line = inttext(core.NL) + "\t" + x + "\t" + y + "\t";
    if (settings.diagnosticlevel == 2) {
        line += inttext(ncread.modals[1]) + "\t" + inttext(ncread.ncr.selprocess) + "\t" + inttext(nc.currentprocess) + "\t" +
                core.qntext + "\t" + (ncread.modals[7] ? msg(84, 16, "Abs") : msg(84, 15, "Inc")) + "\t" +
                (ncread.modals[6] ? msg(27, 14, "in") : msg(7, 31, "mm"));
    } else {
        line += core.qntext;
    }
    vp.paragraph(line);
}

void showplotcount() {
    if (!gfx.plotsuppress && gfx.plotdevice == 0) return;
    if (core.NL % 50 != 0 && core.NL != core.DWG1.NLS) return;
    const std::string kept = core.qntext;
    core.qntext = strsingle(core.NL);
    qn(5);
    core.qntext = kept;
}

void plotnclabel() {
    if (!nctools.showauxfun || gfx.plotsuppress || nctools.rapidsoff || core.cadmode) return;
    const std::string label = core.strreg;
    if (hidescommentcodes(settings.currentcontrol)) {
        const float v = val(label);
        if (v == 3 || v == 4) return;
    }
    const float points = std::round(labelfontpoints * 20);
    const float h = std::round(points * gfx.devicesizex / 12000) * core.viewscale / 2;
    const vector2 here = core.penpos;
    if (std::fabs(here.x - nctools.labelpoint.x) > core.tolerance || std::fabs(here.y - nctools.labelpoint.y) > core.tolerance) {
        core.strreg.clear();
        plotcolour12();
        nctools.labelstack = here;
    }
    nctools.labelpoint = here;
    core.penpos = nctools.labelstack;
    core.strreg = label;
    core.enttext = label;
    gfx.pennumber = settings.pencolours[10];
    gfx.markerkind = 0;
    gio(24);
    setpencolour();
    core.penpos = here;
    gio(1);
    nctools.labelstack.y -= 2 * h;
}

void clearadjustgeom() {
    if (settings.inputfiletype == 0) pth.adjustgeometry = 0;
}

}  // namespace cnc
