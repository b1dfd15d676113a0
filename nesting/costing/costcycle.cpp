// The costing run over the last NC run's totals: dialog set-up, the summary, the recalculation
// after every edit, and the weights. Distances come in mm, feeds are per minute, prices per kg
// in the materials table and per tonne or ton in the dialog.
#include <algorithm>
#include <iterator>
#include <cmath>
#include <ctime>
#include <string>

#include "config/controls.h"
#include "ui/realtext.h"
#include "config/materials.h"
#include "core/numbers.h"
#include "nc/processtable.h"
#include "nesting/costing/costing.h"
#include "nesting/nesting.h"
#include "nesting/plates/plates.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/qn.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace costingtext {

std::string decimals(double v, int16_t d) { return realtext(v, d); }

float value(const std::string& text) { return static_cast<float>(val(text)); }

// Processes the run's totals can hold; the control file may define more.
int16_t processlimit() {
    // Processes count from 1, so the highest one is the array size less one: 21 slots hold
    // processes 1 to 20. The same limit indexes the usage counts and the process names, which must
    // be at least as long.
    const int16_t held = static_cast<int16_t>(std::size(nctools.processlengths) - 1);
    return static_cast<int16_t>(std::clamp<int>(nc.processcount, 0, held));
}

// Resizing keeps the texts of rows that remain, so the second call from costsummary() does not
// lose entries made after the first. The seven columns are name, length, feed, pierces, price per
// pierce, seconds per pierce and minutes.
void setgridrows(GridControl& g, int rows) {
    g.cells.resize(static_cast<std::size_t>(std::max(rows, 1)));
    for (auto& line : g.cells) line.resize(7);
    g.cols = 7;
}

}  // namespace costingtext

using costingtext::decimals;
using costingtext::value;

namespace {

// A cubic metre has 1e9 cubic millimetres. A plate of 1000 x 1000 x 10 mm at 8000 kg/m3 gives 1e7
// x 8000 / 1e9 = 80 kg.
constexpr double gramspertonne = 1000000000.0;  // mm3 x kg/m3 to kg

// A missing torch count is written back to the plate record as 1, which is why costcycle() calls
// this without using the result.
int16_t torchcount() {
    if (nest.curnest.ntorches <= 0) nest.curnest.ntorches = 1;
    return nest.curnest.ntorches;
}

// The working plate record's density goes in and out of the materials routines, which keep it
// in the current material's density.
void withplatedensity(void (*routine)()) {
    cfg.materialdensity = nest.curnest.density;
    routine();
    // A routine that leaves no positive density does not wipe out the one in the plate record.
    if (cfg.materialdensity > 0) nest.curnest.density = cfg.materialdensity;
}

}  // namespace

void costcycle() {
    costingform& f = nestcosting.cycle;
    const float tol = core.tolerance;
    storenctotals();
    f.ispread = 0;
    torchcount();
    const int16_t pc = costingtext::processlimit();
    // One slot more than there are processes: slot 0 stays 0 and the processes in use are listed
    // from slot 1.
    nestcosting.costoplist.assign(static_cast<std::size_t>(pc) + 1, 0);
    nestcosting.costopcount = 0;
    f.Form_Load();
    core.filenamereg = core.homedir + "TEMP.RES";
    checkfile();
    const bool saved = core.statusflag == 0 && core.answerflag != 0;
    // A missing results file is no error, so the status is cleared before the steps that follow.
    core.statusflag = 0;
    if (pc > 0) {
        costingtext::setgridrows(f.gcosting, pc + 3);
    } else {
        core.qntext = msg(62, 28, "Cannot cost.   Operations not defined");
        qn(7);
        // The costing goes on without processes; two zero slots keep the loops over the list
        // within its bounds.
        nestcosting.costoplist.assign(2, 0);
    }
    if (saved) readtempres();
    if (core.DWG1.material.empty() && cfg.materialsok) {
        withplatedensity(pickmaterial);
        // Leaving the material choice without a pick does not stop the costing.
        core.statusflag = 0;
        f.getmat3();
    } else if (!core.DWG1.material.empty() && cfg.materialsok) {
        withplatedensity(setmaterial);
    }
    setunitlabels();
    // Shown in the user's unit with three decimals, and calcsheet() reads it back from that text.
    // At a length scale of 25.4, 10 mm shows as 0.394 and returns as 10.0076 mm.
    f.thickness.settext(core.DWG1.thickness > tol ? decimals(core.DWG1.thickness / cfg.lengthscale, 3) : std::string("0"));
    if (nest.curnest.density < tol) nest.curnest.density = 8000;
    // The factor divides on the next line, so the unit labels are set up again if it is still
    // zero.
    if (cfg.densityfactor < tol) setunitlabels();
    f.Text3.settext(decimals(nest.curnest.density / cfg.densityfactor, 3));
    if (cfg.materialcost > tol) f.Text1[0].settext(decimals(cfg.materialcost * cfg.tonnagefactor, 2));
    // Must come before calcsheet(), which goes through the list of used processes and the grid
    // filled here.
    costsummary();
    f.ispread = 1;
    f.calcsheet();
    ui().showmodal(f);
    // Leaving the dialog any way but Exit ends the costing as Exit does.
    if (f.ispread != 0 || f.visible) f.Command2_Click();
    writetempres();
    // Without a plate, costsummary() put the part's rectangle in the plate size. It is cleared
    // here so that the next run does not take it for a given plate.
    if (nest.plategiven == 0) settings.platelength = settings.platewidth = 0;
    nestcosting.costoplist.clear();
    f.unload();
}

void costsummary() {
    costingform& f = nestcosting.cycle;
    const float tol = core.tolerance;
    const float lf = cfg.lengthscale;
    if (std::fabs(settings.platelength) > tol && std::fabs(settings.platewidth) > tol) {
        nest.plategiven = 1;
    } else {
        nest.plategiven = 0;
        settings.platelength = core.DWG1.partwidth;
        settings.platewidth = core.DWG1.partheight;
    }
    const int16_t pc = costingtext::processlimit();
    if (nestcosting.costoplist.size() < static_cast<std::size_t>(pc) + 1) nestcosting.costoplist.resize(static_cast<std::size_t>(pc) + 1, 0);
    nestcosting.costopcount = 0;
    for (int16_t p = 1; p <= pc; ++p) {
        const auto q = static_cast<std::size_t>(p);
        // A process is listed if it was used at least once or has a cutting length. With processes
        // 2 and 4 in use the list reads 0, 2, 4 and the count is 2.
        if (ncread.ncw.usage[q] >= 1 || nctools.processlengths[q] > tol)
            nestcosting.costoplist[static_cast<std::size_t>(++nestcosting.costopcount)] = p;
    }
    // From millimetres to feet or metres: 3048 mm is 10 ft or 3.048 m. Areas use the factor twice.
    const double d = settings.inchinput != 0 ? 1.0 / (25.4 * 12) : 1.0 / 1000;

    const std::tm now = clock().localtime();
    // tm_mon counts from 0 and tm_year from 1900, hence the additions; the order is month, day,
    // year.
    f.datevalue.caption = twodigits(now.tm_mon + 1) + "-" + twodigits(now.tm_mday) + "-" + inttext(now.tm_year + 1900);
    f.timevalue.caption = twodigits(now.tm_hour) + ":" + twodigits(now.tm_min) + ":" + twodigits(now.tm_sec);
    core.strreg = nctools.plotncfilename;
    splitfilename();
    f.filenamevalue.caption = uis.namepart;

    f.blocks().caption = inttext(core.DWG1.NLS);
    f.characters().caption = inttext(nctools.linechars);
    f.machine().caption = controltypename();
    f.control().caption = settings.controllername;
    const int16_t torches = torchcount();
    std::string t = strsingle(static_cast<float>(torches));
    if (torches > 1) t += " @" + strsingle(nest.curnest.torchspacing / lf);
    f.torches().caption = t;

    // The dialog's width shows the plate's length, and its height shows the plate's width.
    f.platewidth().caption = decimals(std::fabs(settings.platelength) / lf, 2);
    f.plateheight().caption = decimals(std::fabs(settings.platewidth) / lf, 2);
    const double rect = std::fabs(static_cast<double>(settings.platelength) * settings.platewidth);
    double util = 0;
    if (rect > tol) {
        const double area = nest.curnest.areacut >= tol ? nest.curnest.areacut : rect;
        // partsarea stands for one torch, so it is multiplied by the torches: 1.5 m2 with 2
        // torches on 4 m2 is 75 percent.
        util = nest.curnest.partsarea * 100.0 * torches / area;
    }
    f.utilization().caption = decimals(util, 2);
    const double cut = nest.nestdata != 0 ? static_cast<double>(torches) * nest.curnest.partsarea : core.partarea;
    f.cutarea().caption = decimals(cut * d * d, 2);

    costingtext::setgridrows(f.gcosting, pc + 3);
    // Starts at slot 0, so grid row 1 shows entry 0 of the totals and the used processes follow
    // from row 2. calcsheet() reads the rows in the same arrangement.
    for (int i = 0; i <= nestcosting.costopcount; ++i) {
        const auto p = static_cast<std::size_t>(nestcosting.costoplist[static_cast<std::size_t>(i)]);
        GridControl& g = f.gcosting;
        g.cell(i + 1, 0) = nc.processname[p];
        g.cell(i + 1, 1) = decimals(nctools.processlengths[p] * d, 2);
        g.cell(i + 1, 3) = decimals(ncread.ncw.usage[p], 2);
    }
    if (nest.plategiven == 0) {
        f.rightcaption[0].caption = msg(62, 29, "Rect. Width");
        f.rightcaption[1].caption = msg(62, 30, "Rect. Height");
        f.rightcaption[2].caption = msg(62, 31, "Rect. Weight");
        f.midcaption[0].caption = msg(62, 32, "Part Thickness");
    }
    f.gcosting.enabled = true;
}

void costingform::calcsheet() {
    const float tol = core.tolerance;
    ispread = 0;
    const int16_t torches = torchcount();
    (void)torches;
    // The results are zeroed first because setweights() returns early when a size, the density or
    // the thickness is missing, and old figures would otherwise be shown.
    nest.curnest.areacut = 0;
    nestcosting.plateweight = 0;
    nest.curnest.scrapweight = 0;
    nestcosting.costutilization = 0;
    setunitlabels();
    // The dialog's texts are the input: thickness and density are written back in mm and kg/m3
    // before the weights use them.
    core.DWG1.thickness = value(thickness.text) * cfg.lengthscale;
    nest.curnest.density = value(Text3.text) * cfg.densityfactor;
    setweights();
    const float wf = cfg.weightfactor;
    cutweight().caption = decimals(nestcosting.cutweight / wf, 3);
    plateweight().caption = decimals(nestcosting.plateweight / wf, 3);
    scrapweight().caption = decimals(nest.curnest.scrapweight / wf, 3);
    double minutes = 0, pierceprice = 0;
    const int16_t pc = costingtext::processlimit();
    for (int i = 0; i <= nestcosting.costopcount && i <= pc && static_cast<std::size_t>(i) < nestcosting.costoplist.size(); ++i) {
        const auto p = static_cast<std::size_t>(nestcosting.costoplist[static_cast<std::size_t>(i)]);
        const int r = i + 1;
        const double feed = value(gcosting.cell(r, 2)) * cfg.lengthscale;
        // Length over feed gives minutes, and an empty feed counts as no cutting time. 12000 mm at
        // 3000 mm per minute is 4 minutes, and 20 pierces of 3 seconds add 1, so the row shows 5.
        double row = feed > tol ? nctools.processlengths[p] / feed : 0;
        const double pierces = ncread.ncw.usage[p];
        row += pierces * value(gcosting.cell(r, 5)) / 60;
        pierceprice += pierces * value(gcosting.cell(r, 4));
        minutes += row;
        gcosting.cell(r, 6) = decimals(row, 2);
    }
    // This entry is in minutes and is added once for the whole run, not per process.
    minutes += value(Text1[2].text);
    totaltime.caption = decimals(minutes, 2);
    // Material is charged on the weight of the whole plate, scrap included, not on the cut weight.
    const double tons = nestcosting.plateweight / cfg.tonnagefactor;
    weight.caption = decimals(tons, 3);
    materialcost.caption = decimals(tons * value(Text1[0].text), 2);
    // The rate is per hour: 45 minutes at 80 cost 60.
    machinetime.caption = decimals(minutes * value(Text1[1].text) / 60, 2);
    piercecosts.caption = decimals(pierceprice, 2);
    // The total adds the amounts as they are shown.
    total.caption = decimals(static_cast<double>(value(machinetime.caption)) + value(materialcost.caption) + value(piercecosts.caption), 2);
    ispread = 1;
}

// The cut weight is worked out even without a plate; the other figures need both plate sizes,
// density and thickness. At 8000 kg/m3 and 10 mm, parts of 1.5 m2 weigh 120 kg and a plate of 2 m2
// 160 kg, leaving 40 kg of scrap.
void costingform::setweights() {
    const float tol = core.tolerance;
    nestrecord& r = nest.curnest;
    const double thick = core.DWG1.thickness;
    const double dens = r.density;
    nestcosting.cutweight = static_cast<float>(torchcount() * static_cast<double>(r.partsarea) * thick * dens / gramspertonne);
    if (!(std::fabs(settings.platelength) > tol && std::fabs(settings.platewidth) > tol && dens > tol && thick > tol)) return;
    calcplatearea();
    // If calcplatearea() leaves no area, the full rectangle is used; plate sizes may be negative,
    // hence the absolute value.
    if (r.areacut < tol) r.areacut = std::fabs(settings.platewidth * settings.platelength);
    nestcosting.costutilization = r.areacut > tol ? r.partsarea * 100 / r.areacut : 0;
    nestcosting.plateweight = static_cast<float>(r.areacut * dens * thick / gramspertonne);
    r.scrapweight = nestcosting.plateweight - nestcosting.cutweight;
}

}  // namespace cnc
