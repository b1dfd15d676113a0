// Generate Output: every plate of the nest, in plate order, as an NC program or a drawing file,
// with the checks, questions and backup before it and NEST.DAT after it. A cancel or failure
// after the pathing step takes the undo path: the plate drawings come back, no plate stays
// frozen and NEST.DAT is not written.
#include "nesting/output/nestoutput.h"
#include "config/controltraits.h"
#include "nesting/nesting.h"
#include "nesting/output/plateparts.h"
#include "nesting/plates/platestore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "config/config.h"
#include "config/materials.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "cad/shell/utilities.h"
#include "paths/pathsettings.h"
#include "exchange/camfile.h"
#include "exchange/dxf.h"
#include "exchange/iges.h"
#include "exchange/nestannotations.h"
#include "graphics/extents.h"
#include "nc/ncroutines.h"
#include "nctools/ncutils.h"
#include "nesting/files/cutlist.h"
#include "nesting/view/entrymoves.h"
#include "nesting/engine/multitorch.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/files/nestfiles.h"
#include "nesting/nesting.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestmove.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/view/nestview.h"
#include "nesting/plates/platestore.h"
#include "paths/marksort.h"
#include "paths/pipeline.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/title.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/files/filesstate.h"
#include "nesting/view/viewstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"
#include "ui/uistate.h"
#include "exchange/exchangestate.h"

namespace cnc {

namespace {

const char* typename_(int16_t t) {
    switch (t) {
        case 0: return "NC";
        case 1: return "DXF";
        case 2: return "IGES";
        case 3: return "CAM";
        case 4: return "DXF2";
        case 5: return "DSTV";
        default: return nullptr;
    }
}

// The existing entries of NC parts are stripped (the setting's 1) rather than kept (its 0).
bool stripentries() { return settings.existingentries != 0; }

// A yes/no question; true on Yes. Unattended, every question but the ones the batch answers
// itself is answered No, and printed.
bool ask(const std::string& text, int16_t defaultyes) {
    core.qntext = text;
    uis.defaultanswer = defaultyes;
    if (nc.batchoutput) {
        core.answerflag = 0;
        core.cancelflag = 0;
        std::fputs((text + "? No\n").c_str(), stdout);
        return false;
    }
    qn(8);
    return core.answerflag == 1 && core.cancelflag == 0;
}

bool stopped() { return core.statusflag != 0 || core.cancelflag != 0 || filesroom.outputerror != 0; }

// The setup asks for the outside NC converter by a word in the CONTROL line's controller name.
bool ncconverterswitch() { return settings.controllername.find("NCCONVERT") != std::string::npos; }

void copyplatedrawings(bool back) {
    for (int p = 1; p <= nest.nplates && p < static_cast<int>(nest.platedrawings.size()); ++p) {
        if (p >= static_cast<int>(outputroom.outputcopies.size())) break;
        if (back) nest.platedrawings[static_cast<std::size_t>(p)] = outputroom.outputcopies[static_cast<std::size_t>(p)];
        else outputroom.outputcopies[static_cast<std::size_t>(p)] = nest.platedrawings[static_cast<std::size_t>(p)];
    }
}

// Step 6: every plate pathed after nesting and frozen; false when it failed or was cancelled.
bool pathallplates(int16_t keptplate) {
    filesroom.outputerror = 0;
    copyplatedrawings(false);
    if (pth.selectedcount < 1) readpathdefaults();
    for (int16_t p = 1; p <= nest.nplates; ++p) {
        nest.curplate = p;
        selectplate();
        if (core.statusflag) break;
        // Each copy is chained as a part of its own: the plate's outline, before the first
        // copy, is no contour to cut and no boundary that turns the copies into holes.
        pth.partranges = pth.discrete;
        pth.placedcount = core.nestarrays.nplaced;
        autopath();
        pth.partranges = 0;
        freezeplate();
        if (core.statusflag) filesroom.outputerror = 1;
        if (core.cancelflag || core.statusflag) break;
        storeplate();
    }
    nest.curplate = keptplate;
    const int16_t status = core.statusflag, cancel = core.cancelflag;
    selectplate();
    core.statusflag = status;
    core.cancelflag = cancel;
    return !(filesroom.outputerror || core.cancelflag);
}

// A batch writes each drawing under the output name, beside the NC programs, asking nothing:
// a DXF file in place of the name's extension, a CAM file after it.
std::string batchdrawingname(const std::string& name, const char* extension, bool replace) {
    std::string file = name;
    const std::size_t slash = file.find_last_of("\\/");
    const std::size_t dot = file.rfind('.');
    if (replace && dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
    if (slash == std::string::npos) {
        std::string folder = nc.ncfolder.empty() ? core.workdir : nc.ncfolder;
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
        file = folder + file;
    }
    return file + extension;
}

void platedxf(const std::string& name) {
    if (!nc.batchoutput) return savedxf();
    core.filenamereg = batchdrawingname(name, ".DXF", true);
    savedxfas(core.filenamereg);
}

// An irregular plate's record holds its outline's extents: its program's header names the
// steel it is cut from, not the rectangle the list gives for further plates.
void outputoutlineextents() {
    if (nest.irregular == 0 && nest.curnest.platename.empty()) return;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    auto widen = [&lo, &hi](float x, float y) {
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y), hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    };
    for (int e = 1; e <= core.DWG1.NLS && core.DWG1.entities.valid(e); ++e) {
        const entityrecord& r = core.DWG1.entities[e];
        if (r.placement != 0 || r.layer != "PLATE" || (r.kind != 1 && std::abs(r.kind) != 2)) continue;
        widen(r.x1, r.y1);
        widen(r.x2, r.y2);
        if (std::abs(r.kind) == 2) {
            const float radius = std::hypot(r.x1 - r.xc, r.y1 - r.yc);
            for (int k = 0; k < 64; ++k) {
                const float a = static_cast<float>(k) * 2 * core.pi / 64;
                const float x = r.xc + radius * std::cos(a), y = r.yc + radius * std::sin(a);
                // Only the points of the arc's own sweep: the chord side test of the ends.
                const float cross = (r.x2 - r.x1) * (y - r.y1) - (r.y2 - r.y1) * (x - r.x1);
                if ((r.kind > 0) == (cross < 0) || std::hypot(r.x2 - r.x1, r.y2 - r.y1) < core.tolerance) widen(x, y);
            }
        }
    }
    if (hi[0] - lo[0] > core.tolerance && hi[1] - lo[1] > core.tolerance) {
        nest.curnest.platelength = hi[0] - lo[0];
        nest.curnest.platewidth = hi[1] - lo[1];
    }
}

// Step 16: the output of the working plate by the output type.
void outputplate(int16_t plate) {
    outputoutlineextents();
    // The Nest Name field survives the program number's nest name.
    const std::string dataname = nest.nestnames.nestjobname;
    nextprogramnumber();
    nest.nestnumber = nc.programnumber;
    nestname();
    nest.nestnames.nestjobname = dataname;
    if (!settings.ncextension.empty() && uppertext(nest.nestnames.nestjobname) == uppertext(settings.ncextension)) nest.nestnames.nestjobname.clear();
    nc.sheetnumber = plate;
    nc.sheetcount = nest.nplates;
    const std::string before = core.strreg;
    core.strreg = nest.curnest.nestfile;
    ncfilename();
    const std::string name = core.strreg;
    core.strreg = before;
    nest.curnest.nestfile = name;
    core.filenamereg = name;
    core.DWG1.partname = name;
    // The plate's program is of the nest's material, as the parts brought it.
    if (core.DWG1.material.empty() || core.DWG1.thickness < core.tolerance) {
        core.DWG1.material = nest.nestnames.nestmaterial;
        core.DWG1.grade = nest.nestnames.nestgrade;
        core.DWG1.thickness = nest.nestnames.nestthickness;
    }
    if (core.DWG1.material.empty() || core.DWG1.thickness < core.tolerance) ++outputroom.outputnomaterial;
    if (settings.commoncutnest && settings.outputfiletype != 0) {
        pth.curpath = 1;
        addkerf();
        countkerflayers();
        core.statusflag = 0;
    }
    switch (settings.outputfiletype) {
        case 0:
            nc.generatedflag = 0;
            nestsubroutines();
            if (nc.generatedflag) outputroom.lastoutputfile = nc.ncoutputfile;
            // The writer's own words say why a plate got no program.
            if ((core.statusflag != 0 || !nc.generatedflag) && !core.qntext.empty() && static_cast<std::size_t>(plate) < outputroom.outputcauses.size())
                outputroom.outputcauses[static_cast<std::size_t>(plate)] = core.qntext;
            break;
        case 1: {
            markplateentities();
            const drawingrecord kept = core.DWG1;
            if (viewroom.templatetitle) addnestannotations();
            platedxf(name);
            core.DWG1 = kept;
            outputroom.lastoutputfile = core.filenamereg;
            break;
        }
        case 2:
            writeplateiges();
            outputroom.lastoutputfile = core.filenamereg;
            break;
        case 3: {
            core.filenamereg = nc.batchoutput ? batchdrawingname(name, ".CAM", false) : name + ".CAM";
            const drawingrecord kept = core.DWG1;
            if (viewroom.templatetitle) addnestannotations();
            writeplatecam();
            core.DWG1 = kept;
            outputroom.lastoutputfile = core.filenamereg;
            break;
        }
        case 4: {
            const drawingrecord kept = core.DWG1;
            prepareoutputorder();
            markplateentities();
            if (viewroom.templatetitle) addnestannotations();
            platedxf(name);
            core.DWG1 = kept;
            outputroom.lastoutputfile = core.filenamereg;
            break;
        }
        default: break;
    }
}

}  // namespace

bool ncentrieskept() { return settings.inputfiletype == 0 && !stripentries(); }

void inputtypename() {
    if (const char* n = typename_(settings.inputfiletype)) core.strreg = n;
}
void outputtypename() {
    if (const char* n = typename_(settings.outputfiletype)) core.strreg = n;
}

void freezeplate() {
    nest.curnest.nestfrozen = 1;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.frozen.capacity(); ++k) a.frozen[k] = 1;
}

void unfreezeall() {
    nest.curnest.nestfrozen = 0;
    nestplacementarrays& a = core.nestarrays;
    for (int k = 1; k <= a.nplaced && k <= a.frozen.capacity(); ++k) a.frozen[k] = 0;
    if (a.nplaced >= 1) core.DWG1.pathcount = 0;
    for (int p = 1; p <= nest.nplates && p < static_cast<int>(nest.nestarray.size()); ++p) {
        nestrecord& r = nest.nestarray[static_cast<std::size_t>(p)];
        r.nestfrozen = 0;
        for (int k = 1; k <= r.placed.nplaced && k <= r.placed.frozen.capacity(); ++k) r.placed.frozen[k] = 0;
    }
}

void markplateentities() {
    for (int e = 1; e <= core.DWG1.NLS; ++e)
        if (core.DWG1.entities.valid(e)) core.DWG1.entities[e].workmark = core.DWG1.entities[e].placement == 0 ? 1 : 0;
}

void plotplate() {
    core.qntext = msg(92, 80, "plot plate #") + strsingle(static_cast<float>(nest.curplate));
    qn(5);
    if (viewroom.templatetitle) {
        printdrawing();
    } else {
        calcextents();
        endplot();
    }
    qn(2);
}

void writeplateiges() { writeiges(); }

void writeplatecam() {
    // A batch has its name already: the save dialog would stand in its way.
    int16_t mode = nc.batchoutput ? 4 : 1;
    if (nc.batchoutput) exch.camfile = core.filenamereg;
    camfileio(mode);
}

void nestoutput() {
    const int16_t keptplate = nest.curplate;
    const int16_t keptrow = nest.partlistrow;
    const bool pathafter = settings.addentrymode == 2;
    if (pathafter) outputroom.outputcopies.assign(static_cast<std::size_t>(nest.nplates) + 1, drawingrecord{});
    nest.entrymovestate = 0;
    outputroom.outputentriesmoved = 0;
    outputroom.outputbusy = 1;
    filesroom.outputerror = 0;
    storeplate();

    auto finish = [&] {
        if (pathafter) outputroom.outputcopies.clear();
        outputroom.outputbusy = 0;
        core.cancelflag = 0;
        core.statusflag = 0;
        nest.entrymovestate = 0;
    };
    auto fail = [&] {
        if (pathafter) copyplatedrawings(true);
        unfreezeall();
        core.cancelflag = 1;
        finish();
    };

    if (nest.nplates < 1) {
        core.qntext = msg(92, 66, "No plates nested");
        qn(7);
        return finish();
    }
    if (settings.collisioncheck) {
        const float keptsep = settings.parttopart;
        settings.parttopart = settings.approachdistance;
        checkcollisions();
        settings.parttopart = keptsep;
        if (filesroom.outputerror > 0) {
            if (!ask(strsingle(static_cast<float>(filesroom.outputerror)) + msg(92, 70, " nesting errors. Continue output"), 0)) return finish();
            filesroom.outputerror = 1;
        }
    }
    countnestedparts();
    int32_t required = 0;
    for (int p = 1; p <= eng.partcount && nest.parttable.valid(p); ++p) required += nest.parttable.nreq[static_cast<std::size_t>(p)];
    if (eng.nestedtotal > required) {
        totalnestedparts();
        core.qntext = msg(92, 71, "ERROR. Total Nested") + strsingle(static_cast<float>(eng.nestedtotal)) + " >" +
                      strsingle(static_cast<float>(required)) + msg(92, 72, " remaining to be cut");
        qn(5);
        if (!ask(strsingle(static_cast<float>(eng.partstotal)) + msg(92, 73, " parts already cut. Output parts anyway"), 0)) {
            filesroom.outputerror = 1;
            return finish();
        }
    }
    core.cancelflag = 0;
    if (pathafter && (settings.inputfiletype > 0 || stripentries())) {
        if (!pathallplates(keptplate)) return fail();
    }
    const std::string base = (settings.ncprefix.empty() ? std::string("N") : settings.ncprefix) + inttext(nest.basenestno);
    if (nest.nestnames.nestjobname.empty() || nest.nestnames.nestjobname == base) {
        setnestnumber();
        shownestdata();
    }
    if (writeslstprogram(settings.currentcontrol)) setprocess();
    if (core.statusflag || core.cancelflag) {
        core.statusflag = 0;
        filesroom.outputerror = 1;
        return fail();
    }
    backupbeforeoutput();
    if (core.statusflag) {
        core.statusflag = 0;
        return finish();
    }
    if (core.nestarrays.nplaced > 1 && (settings.addentrymode == 1 || (ncentrieskept() && settings.outputfiletype == 0))) {
        if (nest.curnest.resequenced != 0) {
            if (nc.batchoutput || ask(msg(115, 27, "Resequence"), 1)) resequencemenu(0);
        } else {
            resequencemenu(0);
        }
        core.cancelflag = 0;
    }
    viewroom.plotallnests = 0;
    if (settings.outputfiletype == 0) viewroom.plotallnests = ask(msg(92, 74, "Plot all nests"), 0) ? 1 : 0;
    if (nc.torchesloaded && !nc.batchoutput) askvariablespacing();
    filesroom.outputerror = 0;
    resetdebugview();
    outputroom.outputfiles.assign(static_cast<std::size_t>(nest.nplates) + 1, std::string());
    outputroom.outputcauses.assign(static_cast<std::size_t>(nest.nplates) + 1, std::string());
    // The Nest Name the output started with names every plate's program ("JOB12", "JOB12 2"):
    // a plate's own stored job texts must not rename it.
    const std::string nestdataname = nest.nestnames.nestjobname;

    for (int16_t p = 1; p <= nest.nplates; ++p) {
        nest.curplate = p;
        selectplate();
        if (core.statusflag) break;
        nest.nestnames.nestjobname = nestdataname;
        outputroom.lastoutputfile.clear();
        if (settings.addentrymode == 1 && (settings.inputfiletype > 0 || stripentries())) {
            bool marking = false;
            for (int16_t k = 1; k <= core.DWG1.pathcount && !marking; ++k)
                if (core.DWG1.paths.valid(k)) {
                    const int16_t pr = core.DWG1.paths[k].process;
                    marking = processexists(pr) && nc.processclass[static_cast<std::size_t>(pr)] == 1;
                }
            if (marking) identifyandsort();
        }
        if (nest.entrymovestate == 0 && !nest.variabletorchspacing && settings.inputfiletype > 0 && settings.addentrymode == 1 &&
            (pth.entrytype != 0 || pth.exittype != 0) && !settings.commoncutnest && !pth.bridgenest)
            nest.entrymovestate = ask(msg(92, 75, "Move entry positions"), 0) ? 2 : -1;
        if (nest.entrymovestate == 2) {
            moveentries();
            outputroom.outputentriesmoved = 1;
            if (core.cancelflag || core.statusflag) break;
        }
        drawingrecord kept;
        if (settings.addentrymode == 1) {
            kept = core.DWG1;
            linkentries();
            if (nest.variabletorchspacing) multitorchgroups();
            const bool reorder = !pth.nestsequence && !pth.alignnextpierce;
            if (reorder) orderinternalcontours();
            orderexternalcontours();
            if (reorder) internalsfirst();
        }
        outputplate(p);
        if (settings.addentrymode == 1) core.DWG1 = kept;
        if (stopped()) break;
        if (viewroom.plotallnests) {
            core.answerflag = 1;
            plotplate();
        }
        if (core.statusflag || core.cancelflag) break;
        if (settings.nestdatabase && !nc.batchoutput) nestdbupdate();
        nest.curnest.outputdone = 1;
        if (static_cast<std::size_t>(p) < outputroom.outputfiles.size()) outputroom.outputfiles[static_cast<std::size_t>(p)] = outputroom.lastoutputfile;
        storeplate();
        if (ncconverterswitch() && !outputroom.lastoutputfile.empty()) {
            // A file the converter cannot take ends the output as failed: the later plates
            // would miss their conversion as well.
            const std::string keptreg = core.strreg;
            core.strreg = outputroom.lastoutputfile;
            splitfilename();
            core.strreg = keptreg;
            runncconverter(outputroom.lastoutputfile);
            if (core.statusflag) break;
        }
    }
    if (stopped()) {
        filesroom.outputerror = 1;
        return fail();
    }
    const std::string keptpath = core.fullpathreg;
    // A batch names drawings from NEST.DAT as it names programs, so it counts them on as well:
    // the next run must not take the same names.
    if (settings.outputfiletype == 0 || nc.batchoutput) {
        filesroom.outputerror = 0;
        writenestdat();
    }
    core.fullpathreg = keptpath;
    nest.curplate = keptplate;
    selectplate();
    nest.partlistrow = keptrow;
    getnestedpart();
    finish();
}

}  // namespace cnc
