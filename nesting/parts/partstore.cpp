// Adding a part file to the part store: the slot, the load and preparation, the quantity and
// the material check. A failed add gives its slot back and leaves the working drawing as it was.
#include <cmath>
#include <cstdio>
#include <utility>
#include <string>

#include "nesting/engine/enginesettings.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "graphics/gioroutines.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/partload.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/parts/partstore.h"
#include "paths/blocks.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "nesting/engine/nestindex.h"
#include "nesting/engine/trial.h"

namespace cnc {

namespace {

using nestindex::row;

std::string partstoreuppercase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The bracketed quantity of a file name: between the last opening and the last closing
// bracket (plain or full-width) of its base name; 0 when there is none or it does not fit 16 bits.
int16_t bracketquantity(const std::string& name) {
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    auto last = [&](const char* plain, const char* wide) {
        const std::size_t a = name.rfind(plain), b = name.rfind(wide);
        if (a == std::string::npos) return b;
        if (b == std::string::npos) return a;
        return std::max(a, b);
    };
    const std::size_t open = last("(", "\xEF\xBC\x88"), close = last(")", "\xEF\xBC\x89");
    if (open == std::string::npos || close == std::string::npos || open < from || open >= close) return 0;
    const std::size_t start = open + (name[open] == '(' ? 1 : 3);
    const std::string digits = name.substr(start, close - start);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const long v = std::stol(digits);
    return v <= 32767 ? static_cast<int16_t>(v) : 0;
}

}  // namespace

void checkpartlimit() {
    core.statusflag = 0;
    if (addpartrow(nest.partlimit)) {
        if (!nest.parttable.valid(eng.partcount)) nest.parttable.size(nest.partlimit);
        if (static_cast<int>(nest.partcommoncut.size()) <= eng.partcount) nest.partcommoncut.resize(row(nest.partlimit) + 1);
        return;
    }
    core.qntext = msg(92, 23, "Limit of ") + strsingle(nest.partlimit) + msg(92, 24, " parts");
    qn(7);
    core.statusflag = 1;
}

void addnestpart() {
    core.filenamereg = nest.partfilereg;
    core.statusflag = 0;
    // The working drawing waits in the spare record while the part is read into DWG1; the two
    // swap tables, so an add costs the part's size, not the drawing's capacity.
    std::swap(core.DWG1, core.dwgsave);
    if (core.DWG1.entities.capacity() < core.dwgsave.entities.capacity() || core.DWG1.paths.capacity() < core.dwgsave.paths.capacity()) {
        core.DWG1.entities.redim(core.dwgsave.entities.capacity());
        core.DWG1.paths.redim(core.dwgsave.paths.capacity());
        core.DWG1.blocks.redim(core.dwgsave.blocks.capacity());
        core.DWG1.bevels.redim(core.dwgsave.bevels.capacity());
        core.DWG1.dimensions.redim(core.dwgsave.dimensions.capacity());
        core.DWG1.controlpoints.redim(core.dwgsave.controlpoints.capacity());
    }
    core.DWG1.NLS = 0;
    core.DWG1.pathcount = 0;
    core.qntext = msg(92, 16, "Loading part #") + strsingle(eng.partcount);
    qn(5);
    loadnestpart();
    parttablerecord& t = nest.parttable;
    const int p = eng.partcount;
    const bool loaded = core.statusflag == 0 && t.valid(p);
    if (loaded && nest.interactivemode == 0) centrepart();
    if (loaded && (t.extwidth[row(p)] < core.tolerance || t.extlength[row(p)] < core.tolerance)) {
        if (t.dwgfirst[row(p)] < 1) {
            core.statusflag = 1;
        } else {
            t.extwidth[row(p)] = std::max(t.extwidth[row(p)], core.tolerance);
            t.extlength[row(p)] = std::max(t.extlength[row(p)], core.tolerance);
        }
    }
    const int16_t filequantity = core.DWG1.quantity;
    if (core.statusflag == 0) checkpartmaterial();
    const float kerf = core.DWG1.kerf;
    const int16_t status = core.statusflag;
    std::swap(core.DWG1, core.dwgsave);
    if (nest.commoncut == 0) core.DWG1.kerf = kerf;
    core.statusflag = status;
    if (core.statusflag != 0) {
        droplastpart();
        return;
    }
    const std::size_t r = row(p);
    t.priority[r] = 5;
    t.nprev[r] = 0;
    t.nnested[r] = 0;
    if (nest.curnest.ntorches == 0) nest.curnest.ntorches = 1;
    if (settings.inputfiletype == 5) {
        t.nreq[r] = cint16(static_cast<double>(filequantity) / nest.curnest.ntorches);
    } else if (partstoreuppercase(settings.controllername).find("SHIP") != std::string::npos) {
        const int16_t q = bracketquantity(nest.partfilereg);
        t.nreq[r] = q != 0 ? q : nest.curnest.ntorches;
    } else {
        t.nreq[r] = nest.curnest.ntorches;
    }
    if (nest.interactivemode == 0) gio(18);
}

void loadnestpart() {
    mirrortrial(0);
    const bool dwg = partstoreuppercase(core.filenamereg).find(".DWG") != std::string::npos;
    loadpartfornest(0);
    // Reading a part resets the job values, which put the shared code into drawing mode; as
    // after a plate read the nest goes back to its own, or its caption and toolbar turn into
    // the CAD program's.
    core.cadmode = 0;
    if (core.statusflag != 0) return;
    classifyshape();
    if (dwg) restoredwgname();
    selectpart(eng.partcount);
    setpartclass();
    storepartmeasures();
    parttablerecord& t = nest.parttable;
    const int p = eng.partcount;
    if (!t.valid(p)) return;
    const std::size_t r = row(p);
    const int n = t.dwglast[r] - t.dwgfirst[r] + 1;
    t.boundary[r] = 0;
    if (t.dwgfirst[r] >= 1 && n > 500) {
        bool reduce = partsroom.reductionaccepted != 0;
        if (!reduce) {
            std::string base = core.filenamereg;
            const std::size_t slash = base.find_last_of("\\/");
            if (slash != std::string::npos) base = base.substr(slash + 1);
            core.qntext = base + strsingle(n) + msg(93, 17, " entities.   Using entity reduction ");
            qn(8);
            reduce = core.answerflag != 0;
        }
        if (reduce) {
            partsroom.reductionaccepted = 1;
            t.boundary[r] = 1;
            t.rotoption[r] = 3;
            markkeyentities();
        }
    }
    if (nest.prerotate == 1) {
        prerotatepart();
        preparepart();
    } else if (t.prerotate[r] != 0) {
        partsroom.prerotflag = t.prerotate[r];
        partsroom.prerotangle = t.preangle[r];
        core.anglereg = partsroom.prerotangle;
        rotatestoredpart();
        preparepart();
    }
    t.prerotate[r] = partsroom.prerotflag;
    t.preangle[r] = partsroom.prerotangle;
    enddiagnostics();
    if (nest.interactivemode == 0) {
        gio(18);
        setpartpen(0);
        settrial({static_cast<int16_t>(p), nest.curnest.platelength / 2, nest.curnest.platewidth / 2, 0, eng.trialflip});
        plotnestedpart();
    }
    if (eng.setarraydist != 0) {
        changerunsettings([](runsettings& s) { s.setarraydist = 2; });
        setarraydistances();
        changerunsettings([](runsettings& s) { s.setarraydist = 1; });
    }
    core.statusflag = 0;
}

void checkpartmaterial() {
    const drawingrecord& d = core.DWG1;
    nestjobvalues& j = nest.nestnames;
    if (nc.batchoutput && !partsroom.batchdeciding) {
        const int p = eng.partcount;
        if (p >= 1) {
            if (partsroom.batchheaders.size() <= static_cast<std::size_t>(p)) partsroom.batchheaders.resize(static_cast<std::size_t>(p) + 1);
            partsroom.batchheaders[static_cast<std::size_t>(p)] = {d.partname, d.material, d.grade, d.thickness, d.density};
        }
        return;
    }
    if (!j.nestmaterial.empty() && j.nestthickness >= core.tolerance) {
        if (d.material.empty() || d.thickness == 0) return;
        if (d.grade == j.nestgrade && d.material == j.nestmaterial && std::fabs(d.thickness - j.nestthickness) <= 3) return;
        const float unit = settings.unitfactor > core.tolerance ? settings.unitfactor : 1;
        const std::string part = d.partname + " " + d.material + " " + d.grade + " " + strsingle(d.thickness / unit);
        core.qntext = msg(92, 22, "Material mismatch") + part;
        // Unattended, the plates would be cut at one part's feed without a word: the batch
        // says so where causes go and does not end as a success. The line is read on its own,
        // so the text and the part stand apart.
        if (nc.batchoutput) {
            std::string said = msg(92, 22, "Material mismatch");
            while (!said.empty() && said.back() == ' ') said.pop_back();
            std::string what = part;
            while (!what.empty() && what.front() == ' ') what.erase(0, 1);
            std::fputs(("lumetra: " + said + ": " + what + "\n").c_str(), stderr);
            ++partsroom.batchwarnings;
        } else {
            qn(7);
        }
        return;
    }
    j.nestmaterial = d.material;
    j.nestgrade = d.grade;
    j.nestthickness = d.thickness;
    j.nestdensity = d.density;
    nestrecord& c = nest.curnest;
    if (c.material.empty() || c.thickness < core.tolerance) {
        c.material = d.material;
        c.grade = d.grade;
        c.thickness = d.thickness;
        c.density = d.density;
    }
}

void restoredwgname() {
    std::string& name = core.filenamereg;
    const std::size_t at = partstoreuppercase(name).rfind(".DXF");
    if (at != std::string::npos) name = name.substr(0, at) + ".DWG";
}

}  // namespace cnc
