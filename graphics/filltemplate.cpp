// The fields of a report template: a text "@key" on the sheet becomes the job's value, from
// the drawing and plate copies the print kept. The CAD program shows its fields in capitals.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "config/configstate.h"
#include "config/controls.h"
#include "config/settings.h"
#include "core/numbers.h"
#include "graphics/plotfile.h"
#include "graphics/plotsetup.h"
#include "platform/clock.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// realtostr reads core.realreg and leaves its text in core.strreg. The caller's realreg is put
// back, but strreg is overwritten. The text is returned as a copy, so several calls can be joined
// in one expression.
std::string R(double v, int16_t d) {
    const double kept = core.realreg;
    core.realreg = v;
    realtostr(d);
    core.realreg = kept;
    return core.strreg;
}

std::string N(double v) { return strsingle(static_cast<float>(v)); }

// splitfilename works on core.strreg and leaves the parts in uis, so a text still needed from
// strreg must be copied before this call.
std::string namepartof(const std::string& file) {
    core.strreg = file;
    splitfilename();
    return uis.namepart;
}

std::string dirpartof(const std::string& file) {
    core.strreg = file;
    splitfilename();
    return uis.dirpart;
}

bool nesting() { return core.nestmode != 0 && core.cadmode == 0; }

// The cutting time as minutes and seconds, rounded before it is split.
std::string processtime(float seconds) {
    // Splitting the rounded total keeps the seconds below 60: 119.6 becomes 120, giving 2 minutes
    // and 0 seconds instead of 1 and 60.
    const int32_t t = cint32(seconds);
    if (t < 1) return std::string();
    return N(t / 60) + msg(7, 19, " Min") + N(t % 60) + msg(7, 20, " sec");
}

// Smaller scales get more decimals, so that 0.0125 is not cut to three places: 2 above 1, 3 from
// 0.1 to 1, and 5 below 0.1.
std::string scaletext(float s) { return R(s, s > 1 ? 2 : (s < 0.1f ? 5 : 3)) + ":1"; }

// The area compared with the parts depends on the mode: the cut area or plate for a nest, the
// current nest's area for an NC nest, otherwise the drawing's rectangle. If no usable area is
// found, u stays 0.
std::string utilization() {
    const nestrecord& b = nctools.nestbackup;
    const drawingrecord& d = core.dwgsave;
    const float tol = core.tolerance;
    const float L = settings.platelength, W = settings.platewidth;
    double u = 0;
    if (nesting()) {
        // Parts are counted once per torch. A parts area of 2,000,000 with 2 torches and a cut
        // area of 5,000,000 gives 80 percent.
        const double a = b.partsarea * (b.ntorches > 1 ? b.ntorches : 1);
        if (b.areacut > tol) u = 100 * a / b.areacut;
        else if (L > tol && W > tol) u = 100 * a / (static_cast<double>(L) * W);
    } else if (gfx.ncnestflag == 1 && std::fabs(L * W) > tol) {
        nestrecord& c = nest.curnest;
        // c refers to the live nest record, so the torch count raised from 0 to 1 stays there
        // after the call.
        if (c.ntorches == 0) c.ntorches = 1;
        const double area = c.areacut < tol ? std::fabs(static_cast<double>(L) * W) : c.areacut;
        u = 100 * c.partsarea * c.ntorches / area;
    } else if (d.partwidth > tol && d.partheight > tol) {
        u = 100 * b.partsarea / (static_cast<double>(d.partwidth) * d.partheight);
    }
    return R(u, 2) + "%";
}

// Bridges change the count by their type. With T = 2, 10 pierces and 2 edge starts the base is 24;
// 5 bridges then give 19 for a type below 3, 34 for types 3 and 4, and 29 for higher types.
std::string pierces(int16_t T) {
    const nestrecord& b = nctools.nestbackup;
    double p = T * (b.npierces + b.nedgestarts);
    if (nesting() && pth.bridgenest >= 1 && nest.curnest.bridges.count > 0) {
        const double n = static_cast<double>(nest.curnest.bridges.count);
        if (pth.bridgetype < 3) p -= n;
        else if (pth.bridgetype <= 4) p += 2 * n;
        else p += n;
    }
    return R(p, 0);
}

std::string nameprocess() {
    std::string name;
    // Slot 0 is skipped, and the loop stops at the shorter of the two arrays. A later match
    // replaces an earlier one, so the last named process of an accepted class is returned.
    for (std::size_t p = 1; p < nc.processclass.size() && p < nc.processname.size(); ++p) {
        const int c = nc.processclass[p];
        if ((c >= 2 && c <= 5) || c == 7)
            if (!nc.processname[p].empty()) name = nc.processname[p];
    }
    return name;
}

std::string datetext() {
    const std::tm t = clock().localtime();
    return twodigits(t.tm_hour) + ":" + twodigits(t.tm_min) + ":" + twodigits(t.tm_sec) + " " + twodigits(t.tm_mday) + "/" + twodigits(t.tm_mon + 1) +
           "/" + inttext(t.tm_year + 1900);
}

std::string programtitle() {
    // cadmode is tested first and wins when plotmode is set as well.
    if (core.cadmode != 0) return "Korvane";
    if (core.plotmode != 0) return "Sarvik";
    return "Lumetra";
}

// Keys are compared exactly and in lower case, so the caller must lower them first. An unknown key
// gives an empty text, which blanks the field.
std::string lookup(const std::string& key) {
    const nestrecord& b = nctools.nestbackup;
    const drawingrecord& d = core.dwgsave;
    const bool nst = nesting();
    // At least one torch is assumed, so that totals multiplied by T do not vanish when the count
    // is 0.
    const int16_t T = b.ntorches < 1 ? 1 : b.ntorches;
    // A length scale that is not set falls back to 1, which keeps the divisions by L and M below
    // away from zero.
    const float L = cfg.lengthscale > core.tolerance ? cfg.lengthscale : 1;
    const std::string& U = cfg.lengthlabel;
    const double M = cfg.longfactor * L;
    const float uf = settings.unitfactor;
    // The comma operator fixes the order: the raw area goes into realreg, areatext converts it,
    // and only then is strreg read.
    if (key == "area") return (core.realreg = T * b.partsarea, areatext(), core.strreg);
    if (key == "center") return R(core.viewcentre.x / L, 3) + msg(7, 15, " x") + R(core.viewcentre.y / L, 3) + U;
    if (key == "comments") return nst ? nest.nestnames.nestnotes : d.headertext;
    if (key == "control") return N(settings.currentcontrol) + " " + settings.controllername;
    if (key == "controlfile") return settings.controlfilename;
    if (key == "customer") return nst ? nest.nestnames.nestcustomer : d.customer;
    if (key == "cut") return R(T * b.cutlength / M, 3) + cfg.longlabel;
    if (key == "nameprocess") return nameprocess();
    if (key == "date") return datetext();
    if (key == "density") return R(b.density / cfg.densityfactor, 3) + cfg.densitylabel;
    if (key == "drawing") return d.drawing;
    if (key == "drills") return N(b.ndrills);
    if (key == "drilled") return N(b.ndrills);
    if (key == "korvane") return programtitle() + " " + nest.versiontext;
    if (key == "feedrate") return R(d.feedrate / L, 3) + cfg.speedlabel;
    if (key == "heatnumber") return b.heat;
    if (key == "job") return nst ? nest.nestnames.nestjob : d.job;
    if (key == "kerf") return R(d.kerf / L, 3) + U;
    if (key == "layout") return std::string();
    if (key == "mark") return R(T * b.marklength / M, 3) + cfg.longlabel;
    if (key == "machine") return settings.controllername;
    if (key == "location") return b.location;
    if (key == "material") return nst ? b.material + " " + b.grade : d.material + " " + d.grade;
    if (key == "mill") return b.mill;
    if (key == "name") {
        if (!nst) return namepartof(d.partname);
        // The nest's job name is preferred, and the nest file's name stands in when it is empty.
        return namepartof(nest.nestnames.nestjobname.empty() ? b.nestfile : nest.nestnames.nestjobname);
    }
    // The product is formed as long long, so a large part count times the torches does not wrap.
    if (key == "parts") return inttext(static_cast<long long>(T) * (nst ? b.placed.nplaced : d.partcount));
    if (key == "path") return nst ? dirpartof(core.workdir) + b.nestfile : dirpartof(uis.currentfile);
    if (key == "pierces") return pierces(T);
    if (key == "edgepierces") return R(T * b.nedgestarts, 0);
    if (key == "platearea") return R(b.areacut / 1000000.0 / cfg.areafactor, 3) + cfg.arealabel;
    if (key == "plateweight") {
        // Without a cut area the full plate rectangle is weighed. weighttext takes the area from
        // realreg, so it must be set before the call.
        core.realreg = b.areacut < core.tolerance ? static_cast<double>(settings.platelength) * settings.platewidth : b.areacut;
        weighttext();
        return core.strreg;
    }
    if (key == "platedesc") return b.platename;
    if (key == "platename") {
        const std::string n = namepartof(b.platename);
        return nest.nplates != 0 ? N(nest.curplate) + "/" + N(nest.nplates) + " " + n : n;
    }
    if (key == "pname") return nst ? nest.nestnames.nestprogrammer : d.programmer;
    if (key == "rapid") return R(b.rapid / M, 3) + cfg.longlabel;
    if (key == "remnant" || key == "scrapweight") {
        const float wf = cfg.weightfactor > core.tolerance ? cfg.weightfactor : 1;
        // Tonnes are used only for a nest of material denser than 3000, the same test as in
        // weighttext; a drawing keeps the ordinary weight unit.
        const bool tonnes = nst && b.density > 3000;
        return tonnes ? R(b.scrapweight / cfg.tonnagefactor, 3) + cfg.tonnagelabel : R(b.scrapweight / wf, 2) + cfg.weightlabel;
    }
    if (key == "process" || key == "processtime") return processtime(b.cuttime);
    if (key == "rectarea") return (core.realreg = static_cast<double>(d.partwidth) * d.partheight, areatext(), core.strreg);
    if (key == "revision") return d.revision;
    if (key == "rectweight") return (core.realreg = static_cast<double>(d.partwidth) * d.partheight, weighttext(), core.strreg);
    if (key == "scale") return scaletext(savedplotscale());
    if (key == "size") {
        float x = d.partwidth, y = d.partheight;
        if (nst) x = b.stocklength, y = b.torchspacing;
        else if (core.plotmode != 0 && (settings.platelength > core.tolerance || settings.platewidth > core.tolerance)) {
            // Each side is replaced on its own. A 1200 by 800 part with a plate length of 3000 and
            // no plate width is shown as 3000 by 800.
            if (settings.platelength > core.tolerance) x = settings.platelength;
            if (settings.platewidth > core.tolerance) y = settings.platewidth;
        }
        return R(x / L, 0) + msg(7, 15, " x") + R(y / L, 0) + U;
    }
    if (key == "spacing") return R(b.torchspacing / L, 3);
    if (key == "text") return N(b.ntexts);
    // The division relies on filltemplate having set a missing unit factor to 1 beforehand.
    if (key == "thickness") return R((nst ? b.thickness : d.thickness) / uf, 3) + U;
    if (key == "torches") return N(b.ntorches);
    if (key == "utilization") return utilization();
    if (key == "weight") return (core.realreg = T * b.partsarea, weighttext(), core.strreg);
    if (key == "plateused") return nst ? R(plateusedlength() / L, 0) + U : std::string();
    return std::string();
}

}  // namespace

// Takes the raw area in realreg and leaves the converted value there, with its text in strreg. A
// second call on the same realreg would scale it again, so each use must store a fresh area.
void areatext() {
    if (cfg.areafactor < core.tolerance) setunitlabels();
    core.realreg = core.realreg / 1000000.0 / cfg.areafactor;
    core.strreg = R(core.realreg, 3) + cfg.arealabel;
}

// Takes an area in realreg and replaces it with the weight in the chosen unit, with the labelled
// text in strreg.
void weighttext() {
    const double th = nesting() ? nctools.nestbackup.thickness : core.dwgsave.thickness;
    // The factor 1e9 fits millimetres with a density in kg per cubic metre: an area of 1,000,000,
    // 10 thick, at 7850 weighs 78.5.
    const double w = core.realreg * th * nctools.nestbackup.density / 1e9;
    // The conversion factors must be filled before the division by tonnagefactor below.
    if (cfg.tonnagefactor < core.tolerance) setunitlabels();
    int16_t decimals = 2;
    std::string label = cfg.weightlabel;
    if (nesting() && nctools.nestbackup.density > 3000) {
        core.realreg = w / cfg.tonnagefactor;
        label = cfg.tonnagelabel;
        decimals = 3;
    } else {
        core.realreg = w / (cfg.weightfactor > core.tolerance ? cfg.weightfactor : 1);
    }
    core.strreg = R(core.realreg, decimals) + label;
}

float plateusedlength() {
    if (!nesting()) return 0;
    const nestplacementarrays& a = core.nestarrays;
    float longest = 0;
    // Placements count from 1. One without a stored value gives a null pointer and is passed over;
    // with none at all the length is 0.
    for (int k = 1; k <= a.nplaced; ++k)
        if (const float* x = a.xmax.at(k)) longest = std::max(longest, *x);
    return longest;
}

// The key arrives in core.enttext without its "@" and the value goes back into the same register.
// The defaults set here are written to the shared records and remain for later fields.
void filltemplate() {
    nestrecord& b = nctools.nestbackup;
    // A missing density becomes that of steel, before weighttext or the density field can use it.
    if (b.density < 1) b.density = 7850.0f;
    if (nesting()) {
        gfx.nestplot = 1;
        if (core.dwgsave.thickness == 0) core.dwgsave.thickness = b.thickness;
    } else {
        gfx.nestplot = 0;
    }
    if (settings.unitfactor < core.tolerance) {
        settings.unitfactor = 1;
        settings.inchinput = 0;
    }
    if (settings.ncfactor == 0) settings.ncfactor = 1;
    std::string key = core.enttext;
    // The cast matters because tolower is undefined for a negative char, which a letter beyond
    // ASCII can be.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    core.enttext.clear();
    // lookup divides by the unit factors and appends the labels, so they are set up first.
    setunitlabels();
    std::string value = lookup(key);
    // The whole value is raised after lookup, unit labels included.
    if (core.cadmode != 0)
        for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    core.enttext = value;
}

}  // namespace cnc
