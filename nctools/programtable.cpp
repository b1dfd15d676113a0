// The program table and the NC program file commands: open a program into the line store
// once, edit it, and write it back with the old file kept as its ".BAK".
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/corestate.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsstate.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

// Keeps a table of NC programs whose lines lie one after another in a shared line store, each slot
// recording its first and last line. multi is the entry for opening and resetting; opening reads a
// program only if no other slot already holds that name. editncfile settles the name, loads the
// program through multi and starts the editor, and saveprogram writes the stored lines back to
// disc. Results travel through core.statusflag and core.cancelflag, so the order in which these
// are cleared and tested matters.
bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// Builds the table on first use and leaves an existing one alone, so it can be called freely. The
// extra element lets slots count from 1, and a first line of -1 marks an empty slot.
void maketable() {
    if (nctools.prognames.size() == static_cast<std::size_t>(progtablesize) + 1) return;
    nctools.prognames.assign(progtablesize + 1, std::string());
    nctools.progfirst.assign(progtablesize + 1, -1);
    nctools.proglast.assign(progtablesize + 1, 0);
}

// Holds the current part inside the table: 0 gives slot 1, and anything too large gives the last
// slot.
int slot() { return std::clamp<int>(nctools.currentpart, 1, progtablesize); }

// Empties every slot and rewinds the line pointers. During nesting the storeline call is skipped
// and the drawing's header fields are kept. Names are not erased, so a slot must be judged by
// progfirst, not by its name.
void tablereset() {
    if (!nctools.nestingflag) {
        std::string text;
        int32_t n = 0, m = 0;
        int16_t status = 0;
        storeline(4, text, n, m, status);
    }
    maketable();
    std::fill(nctools.progfirst.begin(), nctools.progfirst.end(), -1);
    std::fill(nctools.proglast.begin(), nctools.proglast.end(), 0);
    nctools.lineptr = 0;
    nctools.nextfreeline = 0;
    nctools.linereg = 0;
    core.DWG1.NLS = 0;
    nctools.progsource = 0;
    if (!nctools.nestingflag) {
        core.DWG1.job.clear();
        core.DWG1.material.clear();
        core.DWG1.grade.clear();
        core.DWG1.drawing.clear();
        core.DWG1.revision.clear();
        core.DWG1.customer.clear();
        core.DWG1.thickness = 0;
    }
    nctools.headerplate = 0;
}

// Lets a table name padded with spaces match the plain program name.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Line numbers are 32-bit but the entity count is 16-bit: 40000 lines are held at 32767 instead of
// wrapping to a negative count.
int16_t entitycount(int32_t lines) { return static_cast<int16_t>(std::clamp<int32_t>(lines, 0, 32767)); }

// Makes the current slot's program available. With no programs yet, the table is reset and slot 1
// used; a filled slot is only pointed at or reopened; an empty slot is shared or read.
void open() {
    maketable();
    if (nctools.nprogs == 0) {
        multi(2);
        nctools.currentpart = 1;
    } else if (nctools.progfirst[static_cast<std::size_t>(slot())] >= 0) {
        const auto s = static_cast<std::size_t>(slot());
        if (nctools.nestingflag && nctools.progsource != -1) {
            nctools.progsource = 1;
            nctools.lineptr = nctools.progfirst[s];
            core.DWG1.NLS = entitycount(nctools.proglast[s] - nctools.progfirst[s] + 1);
        } else if (nctools.progsource == -1) {
            openprogram();
            core.NL = 0;
        }
        return;
    }
    const auto s = static_cast<std::size_t>(slot());
    nctools.prognames[s] = nctools.progname;
    nctools.progfirst[s] = 0;
    bool shared = false;
    // Parts cut by the same program share one range of lines. The slot being filled is skipped,
    // because it already carries the name and would match itself.
    for (int k = 1; k <= nctools.nprogs && k <= progtablesize; ++k) {
        if (static_cast<std::size_t>(k) == s || nctools.progfirst[static_cast<std::size_t>(k)] < 0) continue;
        if (rtrim(nctools.prognames[static_cast<std::size_t>(k)]) == nctools.progname) {
            nctools.progfirst[s] = nctools.progfirst[static_cast<std::size_t>(k)];
            nctools.proglast[s] = nctools.proglast[static_cast<std::size_t>(k)];
            nctools.progsource = 1;
            shared = true;
            break;
        }
    }
    if (!shared) {
        // New lines go after those of the programs already loaded.
        nctools.lineptr = nctools.nextfreeline;
        readprogram();
        // A short read is no program: the slot stays empty and the failure stands.
        if (core.statusflag) {
            nctools.progfirst[s] = -1;
            nctools.prognames[s].clear();
            return;
        }
        // editncfile tests statusflag after opening, so whatever reloaddefaults leaves in it must
        // not pass for a failed read.
        const int16_t kept = core.statusflag;
        reloaddefaults();
        core.statusflag = kept;
        nctools.progfirst[s] = nctools.lineptr;
        // After the read, linereg is one past the last line: with lineptr 200 and linereg 250 the
        // slot holds 200 to 249, and the next program starts at 250.
        nctools.proglast[s] = nctools.linereg - 1;
        nctools.nextfreeline = nctools.linereg;
    }
    // A shared slot counts as a program too, though it takes no new lines.
    ++nctools.nprogs;
    nctools.lineptr = nctools.progfirst[s];
}

}  // namespace

// Dispatches on fn: 1 opens the current program, 2 to 4 reset the table and 0 does nothing. Other
// values show a message, even in the CAD program, since the early return covers only 0 to 4.
void multi(int16_t fn) {
    // The CAD program keeps no program table: its drawing is not a program of the store.
    if (core.cadmode && fn >= 0 && fn <= 4) return;
    switch (fn) {
        case 0: break;
        case 1: open(); break;
        case 2:
            tablereset();
            // While nesting, the program count and current entity are left as they are.
            if (!nctools.nestingflag) {
                core.NL = 0;
                nctools.nprogs = 0;
                nctools.progfirst[1] = -1;
            }
            break;
        case 3:
        case 4:
            tablereset();
            nctools.nprogs = 0;
            nctools.progsource = 0;
            core.NL = 0;
            nctools.drillrows = 0;
            // The one difference between 3 and 4: after 3 the program name is gone, so a caller
            // that still needs it must copy it first, as reloadsetup does.
            if (fn == 3) nctools.progname.clear();
            break;
        default:
            core.qntext = msg(87, 7, "Illegal call to MULTI, MFUN= ") + strsingle(fn);
            qn(7);
            break;
    }
}

// Opens the named program and leaves the handle in nctools.ncprogramfile for later reading.
// Failure shows in statusflag, which is cleared again after the progress message so that only the
// open itself decides it.
void openprogram() {
    if (contains(uppertext(nctools.progname), ".CAM") && nctools.plotinput != 0) nctools.plotinput = 2;
    core.statusflag = 0;
    core.qntext = msg(74, 1, "Read-") + nctools.progname;
    qn(5);
    core.statusflag = 0;
    if (nctools.progname.empty() || !fileexists(nctools.progname)) {
        core.qntext = nctools.progname + msg(33, 109, " not found ");
        qn(7);
        core.statusflag = 1;
    } else {
        // The previous handle is closed before its pointer is overwritten; otherwise it would stay
        // open with nothing left to close it.
        if (nctools.ncprogramfile) std::fclose(nctools.ncprogramfile);
        nctools.ncprogramfile = openfile(nctools.progname, "rb");
        if (!nctools.ncprogramfile) {
            core.qntext = nctools.progname + msg(33, 109, " not found ");
            qn(7);
            core.statusflag = 1;
        }
        core.NL = 0;
    }
    core.answerflag = 0;
}

// Picks the file to edit, loads it and runs the editor. In chain mode progname is used as handed
// over; otherwise a name in strreg is taken first, then progname is offered for confirmation, and
// with neither the operator chooses a file. ncedited becomes 1 only once the editor has returned.
void editncfile() {
    nctools.ncedited = 0;
    float keptscale = core.viewscale;
    if (nctools.chainmode == 0) {
        core.viewscale = 0;
        if (nctools.nestingflag) {
            core.qntext = msg(89, 1, "Not permitted during nesting");
            qn(7);
            return;
        }
        std::string answer;
        core.cancelflag = 0;
        if (!nctools.progname.empty() && core.strreg.empty()) {
            core.qntext = msg(89, 2, "Input filename ");
            core.strreg = nctools.progname;
            qn(10);
            answer = core.cancelflag ? std::string() : core.qntext;
        } else if (core.strreg.empty()) {
            // Bounded: each round is one answer of the operator or the script.
            for (int round = 0; round < 1000; ++round) {
                core.qntext = msg(89, 3, "File to edit");
                uis.filemask = settings.ncextension.empty() ? std::string("*") : "*." + settings.ncextension;
                getfilename();
                answer = core.cancelflag ? std::string() : core.strreg;
                // CAM drawings are refused in any letter case, unless quietload is set, and the
                // question is asked again.
                if (core.cancelflag || !contains(uppertext(answer), ".CAM") || uis.quietload) break;
                core.qntext = msg(22, 7, "File ") + answer + msg(89, 4, " not an NC program. Try again");
                qn(7);
                if (core.cancelflag) {
                    core.cancelflag = 0;
                    return;
                }
                // If the rounds run out, the refused name must not be used; the empty answer ends
                // the command below.
                answer.clear();
            }
        } else {
            answer = core.strreg;
        }
        // The cancel is used up here, so the caller does not see it as its own.
        if (core.cancelflag) {
            core.cancelflag = 0;
            return;
        }
        while (!answer.empty() && answer.back() == ' ') answer.pop_back();
        if (answer.empty()) return;
        core.filenamereg = answer;
        makefullpath();
        nctools.progname = core.filenamereg;
    }
    nctools.nlines = 0;
    // A name with no file skips the load and goes to the editor with nlines at 0.
    if (fileexists(nctools.progname)) {
        // A count of 0 makes open reset the table and read into slot 1, instead of returning to a
        // program already held there.
        nctools.nprogs = 0;
        const int16_t keptpass = gfx.plotsuppress;
        gfx.plotsuppress = 1;
        multi(1);
        // Restored before the status test, so the early return after a failed load cannot leave
        // plotting suppressed.
        gfx.plotsuppress = keptpass;
        if (core.statusflag) {
            core.statusflag = 0;
            nctools.progname.clear();
            return;
        }
    }
    core.statusflag = 0;
    // Loading may change the view scale, so the handed-over one is put back before the editor
    // starts.
    if (nctools.chainmode != 0) core.viewscale = keptscale;
    core.strreg.clear();
    nceditor();
    nctools.ncedited = 1;
}

// Cuts the extension but keeps the path: "C:\nc\part.nc" gives "C:\nc\part". A dot in a folder
// name does not count, so "C:\job.v2\part" is returned whole.
std::string programbasename(const std::string& name) {
    const std::size_t sep = name.find_last_of("\\/:");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return name;
    return name.substr(0, dot);
}

namespace {

// Error 0 gets a general text, because strerror would describe it as success.
std::string errortext(int error) { return error ? std::string(std::strerror(error)) : std::string("write failed"); }

// Takes the error as an argument because the calls made while showing the message could change
// errno.
void savefailed(const std::string& file, int error) {
    core.qntext = file + " " + errortext(error);
    uis.msgboxmode = 1;
    qn(7);
    core.statusflag = 1;
}

// Joins the stored lines, numbered from 1, ending each with CR LF. The space reserved is the
// characters plus two per line, so 1000 characters in 50 lines need 1100; negative counts are
// raised to 0 because the cast would make them enormous.
std::string storetext() {
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max<int32_t>(nctools.linechars, 0)) + static_cast<std::size_t>(std::max<int32_t>(nctools.nlines, 0)) * 2);
    for (int32_t n = 1; n <= nctools.nlines; ++n) {
        std::string line;
        int32_t k = n, m = 0;
        int16_t status = 0;
        storeline(2, line, k, m, status);
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

// Settles the target name first and then writes. A new name goes round the loop again, so it too
// is checked for an existing file; Exit or a cancel leaves the disc untouched and the changes
// marked.
void saveprogram() {
    if (nctools.progname.empty()) nctools.progname = msg(89, 5, "Temp");
    std::string remembered;
    bool renamed = false, backup = false, write = true;
    for (int round = 0; round < 1000; ++round) {
        if (!fileexists(nctools.progname)) break;
        core.qntext = msg(89, 6, "File Exists%Overwrite/New name/Exit/");
        qn(9);
        const int16_t choice = core.cancelflag ? 0 : uis.choicereg;
        core.cancelflag = 0;
        if (choice == 1) {
            backup = true;
            break;
        }
        if (choice != 2) {
            write = false;
            break;
        }
        core.qntext = msg(89, 7, "Save Filename");
        core.strreg.clear();
        qn(10);
        if (core.cancelflag || core.qntext.empty()) {
            core.cancelflag = 0;
            write = false;
            break;
        }
        std::string answer = core.qntext;
        // A bare name is put in the current program's folder: "b.nc" given for "C:\nc\a.nc"
        // becomes "C:\nc\b.nc".
        if (!contains(answer, "\\") && !contains(answer, ":") && !contains(answer, "/")) {
            const std::size_t sep = nctools.progname.find_last_of("\\/");
            if (sep != std::string::npos) answer = nctools.progname.substr(0, sep + 1) + answer;
        }
        // Only the first name is remembered: going from A to B to C still returns to A at the end,
        // so saving under another name writes a copy and the open program keeps its own name.
        if (!renamed) remembered = nctools.progname;
        renamed = true;
        nctools.progname = answer;
    }
    bool saved = false;
    if (write) {
        core.statusflag = 0;
        const std::string text = storetext();
        if (!backup) {
            saved = writefileatomic(nctools.progname, text);
            if (!saved) savefailed(nctools.progname, errno);
        } else {
            const std::string base = programbasename(nctools.progname);
            // PART.NC uses PART.$$$ for the new text and PART.BAK for the old, both in the same
            // folder as the program.
            const std::string temp = base + ".$$$", bak = base + ".BAK";
            if (!writefileatomic(temp, text)) {
                savefailed(temp, errno);
            } else {
                // The backup is a copy, and the new text is renamed over the program: at no
                // moment, however the save ends, is there no file of the program's name.
                const std::string target = resolvefilename(nctools.progname), tempname = resolvefilename(temp);
                std::string old;
                // Each step runs only if the one before it succeeded. If reading the old text or
                // writing the backup fails, the program file has not yet been touched.
                if (!readwholefile(target, old)) savefailed(nctools.progname, errno);
                else if (!writefileatomic(bak, old)) savefailed(bak, errno);
                else if (std::rename(tempname.c_str(), target.c_str()) != 0) savefailed(nctools.progname, errno);
                else saved = true;
                // A failed save must not leave the temporary file behind.
                if (!saved) std::remove(tempname.c_str());
            }
        }
    }
    // The changes stay marked until they are on disc.
    if (saved) nctools.editchanged = 0;
    if (renamed) nctools.progname = remembered;
}

}  // namespace cnc
