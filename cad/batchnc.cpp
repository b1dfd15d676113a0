// The AUTO batch: every CAM file of a list file is loaded, pathed and written as an NC
// program beside it. The terminal learns what became of each line, and the program's exit
// status tells a script whether everything, something or nothing was produced.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <filesystem>
#include <system_error>

#include "config/setup.h"
#include "core/core.h"
#include "exchange/camfile.h"
#include "nc/ncregisters.h"
#include "nctools/nctoolsroutines.h"
#include "paths/pathsettings.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"

namespace cnc {

namespace {

// The list and its lines may name anything; a binary file must not flood the terminal.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Without the cast a signed char above 127 would be negative, pass the test for u < 32 and
        // turn accented letters into "?".
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 32 || u == 127) ? '?' : c;
        // The size is tested after each append, so the 200th byte ends the copy and the longest
        // result is 203 bytes with the dots.
        if (out.size() >= 200) {
            out += "...";
            break;
        }
    }
    return out;
}

void report(const std::string& text) {
    qntext = text;
    qn(5);
}

// Why a line produced no NC file: empty when it did.
std::string runline(const std::string& line, const std::string& listfolder) {
    strreg = line;
    splitfilename();
    // A folder in the line replaces the list's folder and is not joined to it: with a list in
    // "jobs/", "A1.CAM" gives "jobs/", but "sub/A1.CAM" gives "sub/".
    workdir = dirpart.empty() ? listfolder : dirpart;
    fixworkdir();
    fullpathreg = namepart;
    // The flag stays set on this return, unlike the failures after pathing, which clear it so that
    // one bad part does not cancel the lines after it.
    if (cancelflag) return msg(72, 40, "cancelled");
    const std::string path = resolvefilename(workdir + namepart);
    std::error_code ec;
    if (namepart.empty() || std::filesystem::is_directory(path, ec)) return msg(72, 41, "is a folder, not a CAM file");
    if (!std::filesystem::is_regular_file(path, ec)) return msg(72, 42, "file not found");
    // The error_code overloads do not throw. When the size cannot be read, file_size returns its
    // largest value, so the line goes on to the reader.
    if (std::filesystem::file_size(path, ec) == 0) return msg(72, 43, "file is empty");

    partproblems = 0;
    // The caller's setting is put back straight after the load, before any return, so pathing and
    // output report as usual.
    const bool keptquiet = quietmessages;
    quietmessages = 1;
    int16_t mode = 3;
    camfileio(mode);
    quietmessages = keptquiet;
    if (statusflag != 0) return msg(72, 44, "not a readable CAM file");
    if (DWG1.NLS == 0) return msg(72, 45, "no entities");

    const std::string base = basepart;
    batchoutput = 1;
    // chainfile now becomes the output name: "jobs/", "A1" and extension "NC" give "jobs/A1.NC".
    // batchnc keeps its own copy of the list name for this reason.
    chainfile = workdir + base;
    if (!ncextension.empty()) chainfile += "." + ncextension;
    // Cleared so that the name left by an earlier line cannot be taken for this one; while it
    // stays empty, chainfile names the result.
    ncoutputfile.clear();
    initpathsettings();
    allocatepaths();
    if (statusflag != 0 || cancelflag != 0) {
        statusflag = 0;
        cancelflag = 0;
        return msg(72, 56, "pathing failed");
    }
    if (DWG1.pathcount == 0) return msg(72, 46, "no paths were made");
    outputnccode();
    const std::string written = ncoutputfile.empty() ? chainfile : ncoutputfile;
    if (ncwritten == 0 || !fileexists(written)) {
        statusflag = 0;
        cancelflag = 0;
        return msg(72, 47, "no NC program was written");
    }
    // batchnc reads the output name from filenamereg for its report, as the return value carries
    // only the reason for a failure.
    filenamereg = written;
    lastncfile = written;
    return std::string();
}

}  // namespace

void batchnc() {
    readpathdefaults();
    batchcount = 0;
    batchlines = 0;
    batchflawed = 0;
    const std::string listfile = chainfile;
    std::string content;
    std::string cause;
    if (listfile.empty()) {
        cause = msg(72, 48, "no list file was named after AUTO");
    } else if (!fileexists(listfile)) {
        cause = msg(72, 49, "list file not found: ") + printable(listfile);
    } else if (!readwholefile(resolvefilename(listfile), content)) {
        cause = msg(72, 50, "list file cannot be read: ") + printable(listfile);
    }

    strreg = listfile;
    splitfilename();
    // Taken before the loop because runline overwrites workdir and dirpart with each line.
    std::string listfolder = dirpart;
    if (listfolder.empty()) listfolder = workdir;

    const int16_t keptmode = batchmode;
    batchmode = 1;
    std::size_t pos = 0;
    while (cause.empty() && pos < content.size()) {
        // Either character ends a line, so CR LF leaves an empty piece between them, which is
        // skipped below and not counted in batchlines.
        std::size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        trimspaces(line);
        if (line.empty()) continue;
        ++batchlines;
        statusflag = 0;
        const std::string why = runline(line, listfolder);
        // runline can return with this still set, so it is cleared here for success and failure
        // alike.
        batchoutput = 0;
        if (!why.empty()) {
            report(printable(line) + ": " + why + msg(72, 51, " - skipped"));
            continue;
        }
        ++batchcount;
        // runline zeroes partproblems before loading, so the count covers this part alone.
        if (partproblems > 0) {
            ++batchflawed;
            report(printable(line) + " -> " + filenamereg + msg(72, 57, " (with the problems reported above)"));
        } else {
            report(printable(line) + " -> " + filenamereg);
        }
        ui().messagebox(strsingle(batchcount) + msg(72, 3, " NC files produced"), MB_OK);
    }
    batchmode = keptmode;
    batchoutput = 0;
    chainfile = listfile;

    if (cause.empty() && batchlines == 0) cause = msg(72, 52, "the list file names no CAM file");
    if (batchcount > 0) {
        writechain();
        savestate();
        report(strsingle(batchcount) + msg(72, 53, " of") + strsingle(batchlines) + msg(72, 3, " NC files produced"));
        // Three of three without problems gives 0; two of three, or three with one flawed, gives
        // 2. Status 1 is kept for no output at all.
        exitstatus = batchcount == batchlines && batchflawed == 0 ? 0 : 2;
    } else {
        if (cause.empty()) cause = msg(72, 54, "none of the CAM files gave an NC program");
        qntext = msg(72, 55, "No NC files produced: ") + cause;
        msgboxmode = 1;
        qn(7);
        exitstatus = 1;
    }
    programend = 1;
    statusflag = exitstatus == 1 ? 1 : 0;
}

}  // namespace cnc
