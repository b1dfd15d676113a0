// Where an NC program goes: its name from the part or nest, the machine's extension, the sheet
// number and the NC folder, the save dialog and the overwrite guard; and the removal of every
// path of the drawing.
#include <algorithm>
#include <cctype>

#include "config/config.h"
#include "core/core.h"
#include "ui/helpers.h"
#include "graphics/layoutindex.h"
#include "nc/ncregisters.h"
#include "nc/pipedata.h"
#include "nc/ncroutines.h"
#include "paths/paths.h"
#include "ui/ui.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "nesting/neststate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"
#include "paths/pathupkeep.h"

namespace cnc {

namespace {

// Settles one output name, runs the program build under it, and can also strip the drawing of its
// path links. The steps talk to dialogs and helpers through shared registers: a text goes in
// through strreg, qntext or filenamereg, and the result comes back in qntext or fullpathreg, with
// statusflag and cancelflag telling how it went. Those flags must therefore be read before the
// next call can overwrite them. chooseoutputfile asks ncfilename for the nest's name in nest mode
// and calls buildnc only once a name is fixed; deletepaths works apart from it.
constexpr auto outputfilenpos = std::string::npos;

// Strips spaces only, not tabs. A blank string comes back empty, which the callers take as no name
// given.
std::string outputfiletrimmed(std::string s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == outputfilenpos) return {};
    const std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string outputfileupper(std::string s) {
    // toupper is undefined for negative values, so a plain char above 127 has to pass through
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool hasfolder(const std::string& s) { return s.find_first_of("\\/") != outputfilenpos; }

// Folder part of a full name, with its separator.
std::string folderof(const std::string& s) {
    const std::size_t k = s.find_last_of("\\/");
    return k == outputfilenpos ? std::string() : s.substr(0, k + 1);
}

// Drops only the last extension: "JOBS/PLATE.V2.CAM" gives "PLATE.V2".
std::string outputfilebasenameof(const std::string& s) {
    const std::size_t k = s.find_last_of("\\/");
    std::string b = k == outputfilenpos ? s : s.substr(k + 1);
    const std::size_t dot = b.rfind('.');
    return dot == outputfilenpos ? b : b.substr(0, dot);
}

std::string withextension(std::string name) {
    const std::size_t k = name.find_last_of("\\/");
    const std::string leaf = k == outputfilenpos ? name : name.substr(k + 1);
    // Only the leaf is searched for a dot, so "JOBS.OLD/PLATE" still gets the extension, while
    // "PLATE.V2" counts as having one and stays as it is.
    if (leaf.find('.') == outputfilenpos && !settings.ncextension.empty()) name += "." + settings.ncextension;
    return name;
}

}  // namespace

// Leaves its result in strreg. Without a nest name strreg keeps whatever it held, so the caller
// must test the name before using it.
void ncfilename() {
    const std::string& nest = cnc::nest.nestnames.nestjobname;
    if (nest.empty()) return;
    core.strreg = nest;
    if (nc.sheetcount <= 1 || nc.sheetnumber <= 1) return;
    const std::string sheet = strsingle(static_cast<float>(nc.sheetnumber));
    const std::size_t dot = core.strreg.rfind('.');
    const std::size_t slash = core.strreg.find_last_of("\\/");
    // The number goes before the extension: sheet 3 of "JOB.NC" has it inserted ahead of ".NC". A
    // dot left of the last separator belongs to a folder, and then the number goes at the end.
    if (dot != outputfilenpos && (slash == outputfilenpos || dot > slash)) core.strreg = core.strreg.substr(0, dot) + sheet + core.strreg.substr(dot);
    else core.strreg += sheet;
}

void chooseoutputfile() {
    if (nc.ncinworkfolder) nc.ncfolder = core.workdir;
    std::string ncfile;
    // Only a failure of makefullpath starts another round; the limit ends the loop when the same
    // automatic name fails each time.
    for (int attempt = 0; attempt < 100; ++attempt) {
        core.statusflag = 0;
        core.cancelflag = 0;
        if (nc.translationmode && !core.cadmode && !core.nestmode && !core.filenamereg.empty()) core.DWG1.partname = outputfilebasenameof(core.filenamereg);
        // A batch that names the file needs no part name to make one of.
        const bool named = nc.batchoutput && !nc.batchncfile.empty();
        if (outputfiletrimmed(core.DWG1.partname).empty() && !named) {
            if (nc.ncoutputfile.empty()) core.filenamereg = "T1";
            // A blank part name falls back on the previous output file, or on "T1" when there is
            // none.
            core.DWG1.partname = nc.ncoutputfile.empty() ? core.filenamereg : nc.ncoutputfile;
            if (!nc.batchoutput) showpartdata();
        }
        std::string name = outputfiletrimmed(core.DWG1.partname);
        if (core.nestmode) {
            ncfilename();
            if (!nest.nestnames.nestjobname.empty()) name = outputfiletrimmed(core.strreg);
        }
        std::string proposal;
        if (!name.empty()) {
            // Upper case comes before the extension is added, so ncextension keeps its own case.
            // It also lets the drawing extension match however either was typed.
            name = outputfileupper(name);
            const std::size_t cam = name.find(outputfileupper(settings.drawingextension));
            if (cam != outputfilenpos) name.erase(cam);
            name = withextension(name);
            // Folder and name are joined as they stand, so ncfolder and workdir must end in a
            // separator; folderof keeps it for that reason.
            if (!hasfolder(name)) name = (nc.ncfolder.empty() ? core.workdir : nc.ncfolder) + name;
            proposal = name;
        }
        std::string chosen;
        if (named) {
            // Beside the batch's own input, in its own case: the part name inside a file is
            // no file name, and folders differ by case.
            chosen = nc.batchncfile;
        } else if ((nc.translationmode || nc.batchoutput) && !proposal.empty()) {
            chosen = proposal;
        } else {
            core.qntext = msg(25, 14, "Output NC file");
            uis.filemask = "*.*";
            // strreg carries the suggested name into the dialog; the user's choice is read back
            // from qntext.
            core.strreg = proposal.empty() ? (nc.ncfolder.empty() ? core.workdir : nc.ncfolder) + withextension("TAPE") : proposal;
            savefiledialog();
            if (core.cancelflag) {
                core.statusflag = 1;
                return;
            }
            chosen = withextension(core.qntext);
            if (!folderof(chosen).empty()) nc.ncfolder = folderof(chosen);
        }
        chosen = outputfiletrimmed(chosen);
        if (chosen.empty()) {
            core.statusflag = 1;
            return;
        }
        core.filenamereg = chosen;
        makefullpath();
        if (core.statusflag) continue;
        ncfile = outputfiletrimmed(core.fullpathreg.empty() ? chosen : core.fullpathreg);
        if (!folderof(ncfile).empty()) nc.ncfolder = folderof(ncfile);
        if (nc.translationmode != 2 && !nc.batchoutput) {
            core.filenamereg = ncfile;
            confirmoverwrite();
            if (core.statusflag) {
                core.qntext = msg(142, 3, "New filename");
                qn(10);
                std::string answer = outputfiletrimmed(core.qntext);
                if (core.cancelflag || answer.empty()) {
                    core.statusflag = 1;
                    return;
                }
                // A bare name goes into the folder just used. One with a slash, backslash or colon
                // is taken as a path of its own.
                if (answer.find('/') == outputfilenpos && answer.find(':') == outputfilenpos && answer.find('\\') == outputfilenpos) answer = nc.ncfolder + answer;
                ncfile = answer;
            }
        }
        break;
    }
    // ncfile is filled only after makefullpath succeeds, so it is still empty when every round
    // failed.
    if (ncfile.empty()) {
        core.statusflag = 1;
        return;
    }
    nc.ncoutputfile = ncfile;
    core.fullpathreg = ncfile;
    // Still blank only when a batch named the file itself, since the fallback above was skipped.
    if (outputfiletrimmed(core.DWG1.partname).empty()) core.DWG1.partname = ncfile;
    nc.kerfstate = 0;
    nc.ncoutputactive = 1;
    // After a rename the refusal from confirmoverwrite may still stand here and would be taken for
    // a failed build below.
    core.statusflag = 0;
    nc.nestprogram = core.nestmode ? 1 : 0;
    // A pipe's output asks how the pipe is turned. Exit keeps the stored values and the
    // program is still written.
    if (settings.pipemode && nc.pipediameter > 0) askpipedata();
    buildnc(1);
    nc.nestprogram = 0;
    if (core.statusflag) {
        nc.ncoutputactive = 0;
        return;
    }
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
        if (!core.DWG1.entities.valid(e)) continue;
        entityrecord& r = core.DWG1.entities[e];
        // checkpathgeometry treats an entity with workmark set as done, so the marks are cleared
        // for the next output.
        r.workmark = 0;
        r.ncmarks[0] = 0;
        r.ncmarks[1] = 0;
    }
    nc.tappingflag = 0;
    nc.startslowdown = 0;
    if (settings.absoluteoutput == 0) nc.ncorigin = nc.programstart;
}

// Only ever sets deleteentries; a no or an exit leaves it as it was, and deletepaths resets it.
void askdeleteentries() {
    core.qntext = msg(25, 15, "Delete entries and exits");
    uis.defaultanswer = 1;
    qn(8);
    if (core.answerflag == 1 && core.cancelflag == 0) nc.deleteentries = 1;
}

void deletepaths() {
    if (core.DWG1.pathcount > 0) {
        core.qntext = msg(12, 16, "Delete ") + strsingle(static_cast<float>(core.DWG1.pathcount)) + msg(29, 15, " paths");
        uis.defaultanswer = 1;
        qn(8);
        if (core.answerflag != 1 || core.cancelflag) {
            nc.deleteentries = 0;
            return;
        }
        askdeleteentries();
    }
    // Must run while pathcount still holds the old number, as clearpathbevel is called once per
    // path with pathindex set.
    for (int16_t p = 1; p <= core.DWG1.pathcount; ++p) {
        core.pathindex = p;
        clearpathbevel();
    }
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
        if (!core.DWG1.entities.valid(e)) continue;
        entityrecord& r = core.DWG1.entities[e];
        r.prev = 0;
        r.next = 0;
        r.path = 0;
    }
    // An exit from the second question declines only the removal of entries; the paths go all the
    // same, so the cancel must not reach the caller.
    core.cancelflag = 0;
    core.DWG1.pathcount = 0;
    pth.curpath = 0;
    core.NL = 1;
    bool any = false;
    for (int16_t e = 1; e <= core.DWG1.NLS; ++e) {
        if (!core.DWG1.entities.valid(e)) continue;
        entityrecord& r = core.DWG1.entities[e];
        // Role 0 is the outline itself and is kept. The mark is written for each valid entity, 0
        // included, so a leftover mark cannot make erasemarked take something else.
        r.erasemark = nc.deleteentries && r.role != 0 ? 1 : 0;
        any = any || r.erasemark;
    }
    if (any) {
        pth.quietflag = 1;
        erasemarked();
    }
    nc.deleteentries = 0;
}

}  // namespace cnc
