// The nesting batch: a cut list opened, nested from plate 1 on and every plate written as
// Generate Output writes it, with nobody at hand. Questions the batch does not answer itself
// are answered No and printed; what went wrong goes to the error stream.
#include "nesting/output/nestoutput.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/numbers.h"

#include "nesting/files/cutlist.h"
#include "nesting/loop/mainloop.h"
#include "nesting/files/nestfiles.h"
#include "nesting/parts/partstore.h"
#include "nesting/engine/nestrun.h"
#include "paths/pathsettings.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "nesting/parts/partsstate.h"
#include "nesting/files/filesstate.h"
#include "nesting/output/outputstate.h"
#include "paths/pathsstate.h"

namespace cnc {

namespace {

namespace fs = std::filesystem;

void report(const std::string& text) { std::fputs(("lumetra: " + text + "\n").c_str(), stderr); }

// One key per name on disk: the folder as the system knows it and the name itself. A name that
// is a symbolic link keeps its own key: the output replaces the link, not the file it names.
std::string outputkey(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    return ((ec ? file.parent_path() : folder) / file.filename()).string();
}

// The files of the folders the output may write to, as they stood before it: a program of an
// earlier run found among them afterwards was written over. A link counts as a file there,
// whatever it points to.
std::set<std::string> filesbefore() {
    std::set<std::string> out;
    std::error_code ec;
    for (const std::string& f : {core.workdir, nc.ncfolder, core.homedir}) {
        if (f.empty() || !fs::is_directory(f, ec)) continue;
        for (const auto& e : fs::directory_iterator(f, ec))
            if (e.is_symlink(ec) || e.is_regular_file(ec)) out.insert(outputkey(e.path()));
    }
    return out;
}

// The nest's material, grade and thickness from the parts nested, in part order, as loading
// them would have set it: a part asked for none, or left over whole, brings no feed.
void nestedmaterial() {
    std::set<int> nested;
    for (int p = 1; p <= nest.nplates && static_cast<std::size_t>(p) < nest.nestarray.size(); ++p) {
        const nestplacementarrays& a = nest.nestarray[static_cast<std::size_t>(p)].placed;
        for (int k = 1; k <= a.nplaced && k <= a.partno.capacity(); ++k) nested.insert(a.partno[k]);
    }
    // The working plate's placements are its own until it is stored.
    const nestplacementarrays& w = core.nestarrays;
    for (int k = 1; k <= w.nplaced && k <= w.partno.capacity(); ++k) nested.insert(w.partno[k]);
    drawingrecord& d = core.DWG1;
    const std::string name = d.partname, material = d.material, grade = d.grade;
    const float thickness = d.thickness, density = d.density;
    partsroom.batchdeciding = 1;
    for (const int p : nested) {
        if (p < 1 || static_cast<std::size_t>(p) >= partsroom.batchheaders.size()) continue;
        const nestpartsstate::partheader& h = partsroom.batchheaders[static_cast<std::size_t>(p)];
        d.partname = h.name, d.material = h.material, d.grade = h.grade, d.thickness = h.thickness, d.density = h.density;
        checkpartmaterial();
    }
    partsroom.batchdeciding = 0;
    d.partname = name, d.material = material, d.grade = grade, d.thickness = thickness, d.density = density;
    // Every plate keeps its own copy of the job's values: each takes the nest's material.
    const nestjobvalues& j = nest.nestnames;
    for (int p = 1; p <= nest.nplates && static_cast<std::size_t>(p) < nest.nestarray.size(); ++p) {
        nestrecord& r = nest.nestarray[static_cast<std::size_t>(p)];
        r.jobtexts.nestmaterial = j.nestmaterial, r.jobtexts.nestgrade = j.nestgrade;
        r.jobtexts.nestthickness = j.nestthickness, r.jobtexts.nestdensity = j.nestdensity;
        if (r.material.empty() || r.thickness < core.tolerance)
            r.material = nest.curnest.material, r.grade = nest.curnest.grade, r.thickness = nest.curnest.thickness, r.density = nest.curnest.density;
    }
}

}  // namespace

int nestbatch(const std::string& cutlist) {
    nc.batchoutput = 1;
    // The start-up's main loop has ended; the batch is still the nesting program at work.
    core.nestmode = 1;
    partsroom.batchwarnings = 0;
    // Parts are pathed as they load: the path settings file gives the processes.
    if (pth.selectedcount < 1) readpathdefaults();
    nest.cutlistname = cutlist;
    partsroom.batchheaders.clear();
    opencutlist();
    for (const auto& r : filesroom.refusedparts) report(r.file + ": " + r.cause + "; 0 of " + inttext(r.count) + " nested");
    if (core.statusflag != 0 || eng.partcount < 1) {
        report("cut list " + cutlist + " gave no parts to nest");
        nc.batchoutput = 0;
        return 1;
    }
    // The copies each part asks for, before the output marks them cut.
    const parttablerecord& t = nest.parttable;
    std::map<int, int> required;
    for (int p = 1; p <= eng.partcount && t.valid(p); ++p)
        if (t.priority[static_cast<std::size_t>(p)] != 0) required[p] = t.nreq[static_cast<std::size_t>(p)];
    // Nesting > Start, as the main loop runs it.
    core.pendingmenu = 3;
    core.pendingitem = 2;
    nestingcommand();
    nestedmaterial();
    // The names come from the cut list and NEST.DAT: plate 1 takes the nest number NEST.DAT
    // holds, and no nest data dialog is shown.
    storeplate();
    nest.curplate = 1;
    selectplate();
    nest.nestnames.nestjobname.clear();
    const std::set<std::string> before = filesbefore();
    outputroom.outputnomaterial = 0;
    nestoutput();
    nc.batchoutput = 0;
    int written = 0, missing = 0, replaced = 0;
    std::set<std::string> thisrun;
    for (int p = 1; p <= nest.nplates; ++p) {
        const std::string file = static_cast<std::size_t>(p) < outputroom.outputfiles.size() ? outputroom.outputfiles[static_cast<std::size_t>(p)] : std::string();
        std::error_code gone;
        if (file.empty() || !fs::is_regular_file(file, gone)) {
            ++missing;
            const std::string cause = static_cast<std::size_t>(p) < outputroom.outputcauses.size() ? outputroom.outputcauses[static_cast<std::size_t>(p)] : std::string();
            report("plate " + inttext(p) + ": no program written" + (cause.empty() ? std::string() : ": " + cause));
            continue;
        }
        ++written;
        std::fputs(("plate " + inttext(p) + ": " + file + "\n").c_str(), stdout);
        const std::string full = outputkey(fs::path(file));
        if (before.count(full) && !thisrun.count(full)) {
            ++replaced;
            report("plate " + inttext(p) + ": " + file + " was already there and is written over");
        }
        thisrun.insert(full);
    }
    // Placements counted on the plates themselves: the output's marking counts the cut copies
    // off the required ones.
    std::map<int, int> placed;
    for (int p = 1; p <= nest.nplates && static_cast<std::size_t>(p) < nest.nestarray.size(); ++p) {
        const nestplacementarrays& a = nest.nestarray[static_cast<std::size_t>(p)].placed;
        for (int k = 1; k <= a.nplaced && k <= a.partno.capacity(); ++k) ++placed[a.partno[k]];
    }
    int left = 0;
    for (const auto& [p, want] : required) {
        if (placed[p] >= want) continue;
        ++left;
        report(t.partfile[static_cast<std::size_t>(p)] + ": " + inttext(placed[p]) + " of " + inttext(want) + " nested");
    }
    left += static_cast<int>(filesroom.refusedparts.size());
    // Parts without a material (DXF drawings carry none) give programs with no feed.
    // The plate's own material (a remnant's file gives one) counts as the parts' does.
    if (written > 0 && outputroom.outputnomaterial > 0) {
        report("the nest has no material and thickness: its programs have no feed");
        ++partsroom.batchwarnings;
    }
    std::fflush(stdout);
    if (written == 0) return 1;
    return left > 0 || missing > 0 || replaced > 0 || partsroom.batchwarnings > 0 ? 2 : 0;
}

}  // namespace cnc
