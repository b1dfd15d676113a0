// The title block of a pen plot: a column of short lines drawn with the plotter's own
// characters, in the band the paper set-up kept free along the top of a nest plot, or low on
// the right of any other plot.
#include <cmath>
#include <string>

#include "config/configstate.h"
#include "ui/realtext.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/penplotter.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nc/ncstate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Ends an HP-GL label. Since LB runs up to this character, a semicolon within the text is drawn
// and doesn't end the command.
const char endoftext = '\x03';

std::string r(double v, int16_t d) { return realtext(v, d); }

void sendline(const std::string& command) {
    plotterwrite(command + ";");
}

// The position of the next line. The defaults serve plots without a title band, low on the right
// of the page.
struct titlecursor {
    int16_t column = 95;  // whole millimetres from the right edge
    float line = 55;      // millimetres above the bottom edge
};

// plotpagey is in plotter units and plotunits is units per millimetre, so plotunits must not be
// zero here.
float pageheightmm() { return gfx.plotpagey / gfx.plotunits; }

void moveto(const titlecursor& c) {
    const int32_t x = cint32(gfx.plotpagex - (gfx.plotoriginx + c.column) * gfx.plotunits);
    const int32_t y = cint32((c.line - gfx.plotoriginy) * gfx.plotunits);
    sendline("PU;PA" + strsingle(static_cast<float>(x)) + " " + strsingle(static_cast<float>(y)));
}

void titleline(titlecursor& c, std::string text, bool isshort) {
    // The limit of 25 characters includes the caption in front of the value.
    if (isshort && text.size() > 25) text.resize(25);
    if (gfx.titleside != 0) {
        const float bandbottom = gfx.titleside == 1 ? pageheightmm() - gfx.titlewidth : 0;
        if (c.line < bandbottom) {
            const double width = (gfx.titleside == 1 ? 23.0 : 35.0) * gfx.titletextheight;
            // Taking the width off moves to the right, as the column is measured from the right
            // edge: at side 1 a text height of 3 takes off 69 mm.
            c.column = cint16(c.column - width);
            c.line = pageheightmm();
        }
    }
    // Written without sendline, because the end-of-text character closes the label and no
    // semicolon is needed.
    plotterwrite("LB" + text + endoftext);
    c.line -= gfx.titlelinestep;
    // The label starts wherever the pen stands, so each call leaves the pen ready for the next
    // line.
    moveto(c);
}

// The tools of a drilling machine, in a block of their own: in the CAD program the drawing's
// tool table, elsewhere the numbered "#" lines of a type 11 control file.
void toolblock(titlecursor& c) {
    // The block has a fixed place, whatever the lines before it used. The cursor is the caller's
    // own, so the weight and torch lines that follow continue below the tools.
    c.line = 145;
    c.column = 95;
    moveto(c);
    titleline(c, msg(7, 30, "Tool list"), false);
    const int16_t control = settings.currentcontrol;
    if (core.cadmode != 0) {
        const int tools = plotscontrolfiletools(control) ? 8 : 9;
        // Entry 0 of the table isn't used, so the last valid index is one less than its size.
        constexpr int tabled = static_cast<int>(sizeof(exch.tooldiameter) / sizeof(exch.tooldiameter[0])) - 1;
        for (int i = 1; i <= tools; ++i) {
            // Tool 1 is listed as #11 and tool 9 as #19.
            std::string text = strsingle(static_cast<float>(i)) + " #" + inttext(10 + i);
            // The drawing's table holds eight tools: a ninth has no diameter and drills.
            const float diameter = i <= tabled ? exch.tooldiameter[i] : 0;
            const float pitch = i <= tabled ? exch.toolpitch[i] : 0;
            if (diameter > core.tolerance) text += strsingle(diameter) + "mm";
            // A pitch tells a threading tool from a drill: diameter 8 with pitch 1.25 is listed
            // with "PITCH" and 1.25, and with pitch 0 as "DRILL".
            text += pitch > core.tolerance ? " PITCH" + strsingle(pitch) : std::string(" DRILL");
            titleline(c, text, false);
        }
    } else if (plotscontrolfiletools(control)) {
        int number = 0;
        // The table counts from 1, and the validity test ends the loop if the count runs past it.
        for (int k = 1; k <= nc.controllinecount && nc.controllines.valid(k); ++k) {
            const std::string& l = nc.controllines[k];
            if (l.find('#') == std::string::npos) continue;
            titleline(c, strsingle(static_cast<float>(++number)) + " " + l, false);
        }
    }
}

}  // namespace

// Runs only with bit 2 of the label flags set and a plot device chosen. It sets the character size
// and the starting point, then sends the lines from top to bottom through titleline, leaving out
// most values that are empty.
void plottertitleblock() {
    if ((settings.plotlabelflags & 2) == 0 || gfx.plotdevice == 0) return;
    const bool nestplot = gfx.nestplot != 0;
    const nestrecord& rec = nest.curnest;
    // splitfilename takes the name from strreg and leaves its parts in namepart and dirpart, which
    // the first two lines print. Nothing in between may split another name.
    core.strreg = nestplot ? rec.nestfile : (core.DWG1.filename.empty() ? uis.currentfile : core.DWG1.filename);
    splitfilename();
    // Lengths are divided by this factor below, so a missing one becomes 1, in the settings
    // themselves.
    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
    const float uf = settings.unitfactor;
    if (gfx.titletextheight < 1) gfx.titletextheight = 1;
    // SI takes centimetres: a text height of 3 gives characters 0.21 cm wide and 0.3 cm high, so
    // the height is in millimetres. DI 1,0 makes the text run horizontally.
    sendline("SI" + r(0.07 * gfx.titletextheight, 3) + "," + r(0.1 * gfx.titletextheight, 3) + ";DI 1,0;");

    titlecursor c;
    if (gfx.titleside > 0) {
        gfx.titlelinestep = cint16(gfx.titletextheight * 1.6);
        // Guards the divisions by plotunits that follow, here and in pageheightmm.
        if (gfx.plotunits < core.tolerance) gfx.plotunits = 1;
        const float pagewidth = gfx.plotpagex / gfx.plotunits;
        // Side 1 starts titlewidth from the left edge: on a page 800 mm wide with a titlewidth of
        // 60 the column is 740 from the right. Otherwise it starts titlewidth from the right edge.
        c.column = cint16(gfx.titleside == 1 ? pagewidth - gfx.titlewidth : gfx.titlewidth);
        c.line = pageheightmm() - gfx.titlelinestep;
        if (c.line < core.tolerance) c.line = 55;
        if (c.column < core.tolerance) c.column = 60;
    }
    // The first titleline writes at the pen position, so the pen must be there beforehand.
    moveto(c);

    const int16_t d = settings.inchinput ? 2 : 1;
    const std::string job = nestplot ? nest.nestnames.nestjob : core.DWG1.job;
    const std::string customer = nestplot ? nest.nestnames.nestcustomer : core.DWG1.customer;
    titleline(c, msg(7, 6, "Part") + "     " + uis.namepart, false);
    titleline(c, msg(7, 7, "Path") + "     " + uis.dirpart, false);
    if (!job.empty()) titleline(c, msg(7, 8, "Job") + "      " + job, true);
    if (!nestplot && !core.DWG1.drawing.empty()) titleline(c, msg(7, 9, "Dwg") + "      " + core.DWG1.drawing, true);
    if (!nestplot && !core.DWG1.revision.empty()) titleline(c, msg(7, 10, "Rev") + "      " + core.DWG1.revision, true);
    if (!customer.empty()) titleline(c, msg(7, 11, "Customer ") + customer, true);
    if (nestplot) titleline(c, msg(7, 12, "Notes") + "      " + nest.nestnames.nestnotes, true);
    // Small scales need the extra decimals: 0.004 would read 0.00 with two.
    titleline(c, msg(7, 13, "Scale") + "    1:" + r(core.viewscale, core.viewscale < 0.1f ? 5 : 2), true);
    if (!nestplot)
        titleline(c, msg(7, 14, "Center") + "   " + r(core.viewcentre.x / uf, d) + " " + r(core.viewcentre.y / uf, d), true);

    const float length = settings.platelength, width = settings.platewidth;
    const int16_t torches = rec.ntorches;
    const float partarea = nestplot ? rec.partsarea : core.partarea;
    int16_t thicknessdecimals = d;
    double fraction = 0;
    if (length > core.tolerance && width > core.tolerance && (nestplot || gfx.ncnestflag == 1)) {
        titleline(c, msg(7, 16, "Plate") + "    " + r(length / uf, d) + msg(7, 15, " x") + r(width / uf, d) + cfg.lengthlabel, false);
        const double area = partarea * (torches > 1 ? torches : 1);
        // The share is taken of the area cut when one is recorded, otherwise of the whole plate.
        // Two torches each cutting 1,500,000 mm2 of parts from a plate of 3000 by 2000 give 0.5,
        // printed as 50%.
        fraction = rec.areacut > core.tolerance ? area / rec.areacut : area / (static_cast<double>(length) * width);
        titleline(c, msg(7, 17, "Nested") + "   " + r(100 * fraction, 2) + "%", false);
        thicknessdecimals = 2;
    } else if (core.cadmode == 0) {
        // f converts a length, so the area takes it twice: 2,000,000 mm2 becomes 2 square metres.
        const double f = settings.inchinput ? 1.0 / (12.0 * uf) : 1.0 / 1000.0;
        const std::string unit = settings.inchinput ? msg(7, 32, " sq.ft.") : msg(7, 33, " sq.m.");
        titleline(c, msg(7, 34, "Area   ") + r(partarea * f * f, 3) + unit, false);
        thicknessdecimals = 3;
    }
    // The seconds are rounded before they are split, so 59.6 s reads one minute.
    const int32_t seconds = cint32(rec.cuttime);
    if (seconds > 0)
        titleline(c, msg(7, 18, "Time") + "     " + strsingle(static_cast<float>(seconds / 60)) + msg(7, 19, " Min") +
                         strsingle(static_cast<float>(seconds % 60)) + msg(7, 20, " sec"), false);
    const std::string material = nestplot ? rec.material : core.DWG1.material;
    const float thickness = nestplot ? rec.thickness : core.DWG1.thickness;
    if (!material.empty()) {
        titleline(c, msg(7, 21, "Material ") + material, false);
        titleline(c, msg(7, 22, "Thickness ") + r(thickness / uf, thicknessdecimals) + cfg.lengthlabel, false);
    }
    if (nestplot && !rec.location.empty()) titleline(c, msg(7, 23, "Location ") + rec.location, false);
    if (nestplot && !rec.mill.empty()) titleline(c, msg(7, 24, "Mill") + "     " + rec.mill, false);
    if (nestplot && !rec.heat.empty()) titleline(c, msg(7, 25, "Heat") + "     " + rec.heat, false);
    if (isdrilldialect(settings.currentcontrol)) toolblock(c);
    const double density = rec.density;
    // 1e9 is the number of cubic millimetres in a cubic metre, so the density is per cubic metre:
    // 7850 with one torch and a plate of 3000 by 2000 by 10 gives 471.
    double weight = torches * density * length * width * static_cast<double>(thickness) / 1e9;
    // Pounds in inch mode, as the printed title block shows them.
    const float wf = cfg.weightfactor > core.tolerance ? cfg.weightfactor : 1;
    weight /= wf;
    // Without a density, plate size or thickness the weight is zero and both lines are left out.
    if (density > core.tolerance && weight > core.tolerance) {
        titleline(c, msg(7, 26, "Plate Wt ") + r(weight, 0) + cfg.weightlabel, false);
        titleline(c, msg(7, 27, "Nett Wt  ") + r(fraction * weight, 0) + cfg.weightlabel, false);
    }
    if (torches > 1) {
        titleline(c, msg(7, 28, "Torches ") + strsingle(torches), false);
        titleline(c, msg(7, 29, "Spacing ") + r(rec.torchspacing, 0), false);
    }
}

}  // namespace cnc
