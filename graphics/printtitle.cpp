// The standard title block of a printed picture: text lines from 60 mm left of the right edge
// and 40 mm above the bottom of the printed area, one line height apart, going down.
#include <string>

#include "config/configstate.h"
#include "ui/realtext.h"
#include "config/controls.h"
#include "config/controltraits.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "graphics/gioroutines.h"
#include "graphics/indexpage.h"
#include "graphics/printdriver.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

std::string r(double v, int16_t d) { return realtext(v, d); }

void line(const std::string& text) {
    core.strreg = text;
    printtextline();
}

}  // namespace

void printtitleblock() {
    initprintfont();
    core.penpos = {core.viewwindow[2] - 60 * core.viewscale, core.viewwindow[1] + 40 * core.viewscale};
    printmove();
    const bool nestdisplay = gfx.nestplot != 0 && core.cadmode == 0;
    const bool cad = core.cadmode != 0;
    const nestrecord& rec = nest.curnest;
    core.strreg = nestdisplay ? nest.nestnames.nestjobname : (cad ? core.DWG1.partname : uis.currentfile);
    splitfilename();
    if (settings.unitfactor < core.tolerance) settings.unitfactor = 1;
    if (gfx.charheight < 1) gfx.charheight = 2;
    const float uf = settings.unitfactor;
    const int16_t d = settings.inchinput ? 2 : 1;

    // The texts are built first: each line's text uses strreg, which the printing takes.
    const std::string job = nestdisplay ? nest.nestnames.nestjob : core.DWG1.job;
    const std::string customer = nestdisplay ? nest.nestnames.nestcustomer : core.DWG1.customer;
    const std::string name = uis.namepart, folder = uis.dirpart;
    line(msg(7, 6, "Part") + "     " + name);
    line(msg(7, 7, "Path") + "     " + folder);
    if (!job.empty()) line(msg(7, 8, "Job") + "      " + job);
    if (!nestdisplay && !core.DWG1.drawing.empty()) line(msg(7, 9, "Dwg") + "      " + core.DWG1.drawing);
    if (!nestdisplay && !core.DWG1.revision.empty()) line(msg(7, 10, "Rev") + "      " + core.DWG1.revision);
    if (!customer.empty()) line(msg(7, 11, "Customer ") + customer);
    line(msg(7, 13, "Scale") + "    1:" + r(core.viewscale, core.viewscale < 0.1f ? 5 : 2));
    if (cfg.lengthscale < core.tolerance) setunitlabels();
    if (!nestdisplay) line(msg(7, 14, "Center") + "   " + r(core.viewcentre.x / uf, d) + " " + r(core.viewcentre.y / uf, d));

    const float length = settings.platelength, width = settings.platewidth;
    const int16_t torches = rec.ntorches;
    const bool plate = length > core.tolerance && width > core.tolerance;
    const double partarea = nestdisplay ? rec.partsarea : core.partarea;
    double fraction = 0;
    int16_t k = d;
    if (plate && (nestdisplay || gfx.ncnestflag != 0)) {
        line(msg(7, 16, "Plate") + "    " + r(length / uf, d) + msg(7, 15, " x") + r(width / uf, d) + cfg.lengthlabel);
        const double a = partarea * (torches > 1 ? torches : 1);
        fraction = rec.areacut > core.tolerance ? a / rec.areacut : a / (static_cast<double>(length) * width);
        line(msg(7, 17, "Nested") + "   " + r(100 * fraction, 2) + "%");
        k = 2;
    } else if (!cad) {
        const double f = settings.inchinput ? 1.0 / (uf * 12.0) : 1.0 / 1000.0;
        line(msg(7, 34, "Area   ") + r(partarea * f * f, 3) + (settings.inchinput ? msg(7, 32, " sq.ft.") : msg(7, 33, " sq.m.")));
        k = 3;
    }
    // The seconds are rounded before they are split, so 59.6 s reads one minute.
    const int32_t seconds = cint32(rec.cuttime);
    if (seconds > 0)
        line(msg(7, 18, "Time") + "     " + strsingle(static_cast<float>(seconds / 60)) + msg(7, 19, " Min") +
             strsingle(static_cast<float>(seconds % 60)) + msg(7, 20, " sec"));
    if (!core.DWG1.material.empty()) {
        line(msg(7, 21, "Material ") + core.DWG1.material);
        line(msg(7, 22, "Thickness ") + r(core.DWG1.thickness / uf, k) + cfg.lengthlabel);
    }
    if (nestdisplay && !rec.location.empty()) line(msg(7, 23, "Location ") + rec.location);
    if (nestdisplay && !rec.mill.empty()) line(msg(7, 24, "Mill") + "     " + rec.mill);
    if (nestdisplay && !rec.heat.empty()) line(msg(7, 25, "Heat") + "     " + rec.heat);
    if (!cad && printstoollist(settings.currentcontrol)) {
        line(msg(7, 30, "Tool list"));
        for (const std::string& tool : lasttoollist()) line(tool);
    }

    const double density = rec.density;
    const float wf = cfg.weightfactor > core.tolerance ? cfg.weightfactor : 1;
    const std::string wl = settings.inchinput ? msg(62, 43, "lb") : msg(62, 5, "kg");
    const double area = plate ? (torches > 0 ? torches : 0) * static_cast<double>(length) * width
                              : static_cast<double>(core.DWG1.partwidth) * core.DWG1.partheight;
    const double w = density * area * core.DWG1.thickness / 1e9 / wf;
    const double nett = plate ? fraction * area : rec.partsarea;
    if (density > core.tolerance && w > core.tolerance)
        line((cad ? msg(80, 2, "Rectangle Wt ") : msg(7, 26, "Plate Wt ")) + r(w, 1) + wl);
    if (density > core.tolerance && nett > core.tolerance)
        line((cad ? msg(80, 3, "Part wt  ") : msg(7, 27, "Nett Wt  ")) + r(density * nett / wf * core.DWG1.thickness / 1e9, 1) + wl);
    if (torches > 1) {
        line(msg(7, 28, "Torches ") + strsingle(torches));
        line(msg(7, 29, "Spacing ") + r(settings.inchinput ? rec.torchspacing / uf : rec.torchspacing, 1));
    }
}

}  // namespace cnc
