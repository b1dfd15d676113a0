// Save Nest, the backup before NC output and Retrieve Nest: the whole nest to and from the disc.
#include <string>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "graphics/gioroutines.h"
#include "nesting/files/nestfiles.h"
#include "nesting/files/nestlayout.h"
#include "nesting/files/cutlist.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/plates/nestlists.h"
#include "nesting/engine/nestrun.h"
#include "nesting/shell/neststartup.h"
#include "nesting/neststate.h"
#include "nesting/engine/trial.h"
#include "paths/pathsettings.h"
#include "paths/pathsstate.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Saves, backs up and retrieves a whole nest by setting names in shared state and then calling the
// readers and writers, which answer through core.statusflag and core.cancelflag. Saving stores the
// current plate, asks for a name, and writes the layout before its cut list. The backup works the
// other way round, list first, under borrowed BACKUP names that are put back afterwards.
// Retrieving loops over discard, choose, read and accept. Because the flags are shared, their
// values are tested or copied before another call can change them.
std::string folderof(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}
std::string nameof(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/:");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}
// Base name without folder and extension.
std::string baseof(const std::string& path) {
    // The folder is cut off first, so a dot in a folder name is never taken for an extension. Only
    // the last dot counts: "C:\N\JOB.V2.NST" gives "JOB.V2".
    std::string n = nameof(path);
    const std::size_t dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}
std::string withnst(const std::string& path) { return folderof(path) + baseof(path) + ".NST"; }

// The backup folder: a removable disc takes the machine's home folder instead.
std::string backupfolder(const std::string& folder) {
    if (uppertext(folder).find("A:") == std::string::npos) return folder;
    return settings.machinecount >= 1 ? core.machinedir : core.homedir;
}

}  // namespace

void asknestfilename() {
    core.statusflag = 0;
    // The job name is preferred to the last file name, and "NEST" stands in when both are empty.
    std::string proposed = baseof(nest.nestnames.nestjobname.empty() ? nest.nestfilename : nest.nestnames.nestjobname);
    if (proposed.empty()) proposed = "NEST";
    if (proposed.find('.') == std::string::npos) proposed += ".NST";
    std::string chosen = ui().choosefile(msg(92, 56, "Save Nest file"), "*.NST", core.workdir, true, proposed);
    trimspaces(chosen);
    if (chosen.empty()) {
        core.statusflag = 1;
        return;
    }
    if (nameof(chosen).find('.') == std::string::npos) chosen += ".NST";
    else if (!uppertext(nameof(chosen)).ends_with(".NST")) chosen = withnst(chosen);
    core.filenamereg = chosen;
    makefullpath();
    if (core.statusflag != 0) return;
    const std::string full = core.fullpathreg.empty() ? chosen : core.fullpathreg;
    // A path with BACKUP in it is overwritten without the question.
    if (uppertext(full).find("BACKUP") == std::string::npos && fileexists(full)) {
        core.qntext = msg(22, 7, "File ") + full + msg(47, 6, " exists.  Overwrite");
        uis.defaultanswer = 0;
        qn(8);
        // Only a plain yes goes on. The cancel is turned into statusflag 1, so the caller has a
        // single flag to test.
        if (core.answerflag != 1 || core.cancelflag != 0) {
            core.cancelflag = 0;
            core.statusflag = 1;
            return;
        }
    }
    // Set only after the last refusal, so a cancelled dialog leaves the earlier name in force.
    nest.nestfilename = full;
    core.statusflag = 0;
}

void savenest() {
    const std::string keptworkdir = core.workdir, keptmask = uis.filemask;
    const int16_t keptplate = nest.curplate;
    core.statusflag = 0;
    // Shared way out for success, cancel and failure. It clears both flags, so a cancelled save
    // ends with statusflag 0.
    const auto finish = [&] {
        core.cancelflag = 0;
        core.statusflag = 0;
        core.workdir = keptworkdir;
        uis.filemask = keptmask;
    };
    if (placedcount() <= 0) {
        core.qntext = msg(90, 8, "No parts nested");
        qn(7);
        finish();
        return;
    }
    // The order counts: storeplate runs while curplate still names the plate being worked on, and
    // only then is plate 1 taken up.
    storeplate();
    nest.curplate = 1;
    selectplate();
    asknestfilename();
    if (core.statusflag != 0) {
        finish();
        return;
    }
    // Same folder and base name as the layout: "C:\N\JOB.NST" is paired with "C:\N\JOB.LST".
    nest.cutlistname = folderof(nest.nestfilename) + baseof(nest.nestfilename) + ".LST";
    savenestfile();
    if (core.statusflag == 0 && core.cancelflag == 0) {
        nest.saveinplace = 1;
        cutlistsaveas(1);
        if (keptplate != 1) {
            nest.curplate = keptplate;
            selectplate();
        }
        finish();
        return;
    }
    // A layout that was not written must not be followed by its cut list as if it were.
    const std::string failed = nest.nestfilename;
    finish();
    core.qntext = msg(93, 50, "Nest not saved ") + failed;
    qn(7);
    // Must come after finish, which would clear it and make the failed save look like a good one.
    core.statusflag = 1;
}

// An empty nest returns statusflag 0, so output goes on without a backup. Otherwise each file is
// written only if the one before it succeeded.
void backupbeforeoutput() {
    core.qntext = msg(19, 21, "Backup nest");
    qn(5);
    core.statusflag = 0;
    if (placedcount() <= 0) return;
    const std::string keptcutlist = nest.cutlistname, keptnest = nest.nestfilename, keptpath = pth.pathfilename;
    const int16_t keptplate = nest.curplate;
    const std::string folder = backupfolder(core.workdir);
    nest.saveinplace = 0;
    nest.cutlistname = folder + "BACKUP.LST";
    writecutlist(1);
    if (core.statusflag == 0 && core.cancelflag == 0) {
        nest.nestfilename = backupfolder(folderof(nest.cutlistname)) + "BACKUP.NST";
        const std::string backupnest = nest.nestfilename;
        savenestfile();
        // Copied because selectplate and savepathdefaults run before the result is handed back.
        // The layout's status is the one returned, whatever savepathdefaults leaves in the flag.
        const int16_t status = core.statusflag;
        nest.cutlistname = keptcutlist;
        nest.nestfilename = keptnest;
        if (nest.curplate != keptplate) {
            nest.curplate = keptplate;
            selectplate();
        }
        if (status == 0) {
            pth.pathfilename = folderof(backupnest) + "BACKUP.PTH";
            savepathdefaults();
            pth.pathfilename = keptpath;
        }
        core.statusflag = status;
    } else {
        // Only the cut list name has been changed on this branch. A cancel also ends here and
        // becomes statusflag 1, since cancelflag is cleared below.
        nest.cutlistname = keptcutlist;
        core.statusflag = 1;
    }
    core.cancelflag = 0;
}

void retrievenest() {
    // Each pass offers one layout; a rejected one leaves an empty part list and asks again.
    for (int pass = 0; pass < 1000; ++pass) {
        discardnestjob();
        if (core.cancelflag != 0) break;
        resetnest();
        readnestdat();
        const std::string chosen = ui().choosefile(msg(92, 59, "Nest layout file"), "*.NST", core.workdir, false);
        // The nest has already been reset, so leaving the dialog does not bring the old one back.
        if (chosen.empty()) break;
        // A fresh plate store: the reader stores every plate it reads into it. The job defaults
        // just read stay.
        const nestjobvalues defaults = nest.nestnames;
        initnestarrays(2);
        nest.nestnames = defaults;
        // Set after the arrays are initialised and before readnestfile, which takes its file from
        // this name.
        nest.nestfilename = chosen;
        keepstoredparts(0);
        readnestfile();
        bool accepted = false;
        // A layout that failed to read is not offered; it counts as rejected and the next pass
        // asks for another.
        if (core.statusflag == 0) {
            core.qntext = msg(111, 1, "Accept");
            uis.defaultanswer = 1;
            qn(8);
            accepted = core.answerflag == 1;
        }
        if (accepted) {
            if (nest.nestnames.nestjobname.empty()) nest.curnest.platename = baseof(nest.nestfilename);
            if (nest.nplates > 0) setplatecontrol();
            break;
        }
        keepstoredparts(0);
        // Cleared so that the test at the top of the next pass sees only a cancel from
        // discardnestjob.
        core.cancelflag = 0;
        clearplot();
    }
    // Runs on every way out of the loop: a nest with common cuts does not keep bridgenest set.
    if (nest.commoncut != 0) pth.bridgenest = 0;
    core.cancelflag = 0;
}

}  // namespace cnc
