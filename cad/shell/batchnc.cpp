// The AUTO batch: every CAM file of a list file is loaded, pathed and written as an NC
// program beside it. The terminal learns what became of each line, and the program's exit
// status tells a script whether everything, something or nothing was produced.
#include "cad/cadregisters.h"
#include "cad/cadroutines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "config/machines.h"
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
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc {

namespace {

namespace fs = std::filesystem;

// The list and its lines may name anything; a binary file must not flood the terminal.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        out += (u < 32 || u == 127) ? '?' : c;
        if (out.size() >= 200) {
            out += "...";
            break;
        }
    }
    return out;
}

void report(const std::string& text) {
    core.qntext = text;
    qn(5);
}

// A line that says what went wrong goes to the error stream as well, where a script looks.
void complain(const std::string& text) {
    report(text);
    std::fputs(("korvane: " + text + "\n").c_str(), stderr);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The file a name means, taken from `base` when it is relative, in the case it has on disk.
// Quotes around it are no part of it; "\" separates as "/" does, and a drive letter means nothing.
std::string filein(std::string name, const std::string& base) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    for (char& c : name)
        if (c == '\\') c = '/';
    const bool drive = name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
    if (drive) name.erase(0, 2);
    if (name.empty() || name[0] != '/') name = base + name;
    return resolvefilename(fs::path(name).lexically_normal().string());
}

std::string folderof(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string leafof(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One key per file on disk: the folder as the system knows it, the name without regard to case,
// since the file-name layer opens an existing file of another case under a new name's case.
std::string filekey(const std::string& path) {
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(fs::path(folderof(path).empty() ? "." : folderof(path)), ec);
    if (ec) folder = folderof(path);
    return folder.string() + "/" + upper(leafof(path));
}

// The setup the NC output stands on: without it the programs would have no extension and the
// questions of another machine.
std::string missingsetup() {
    if (settings.machinecount > 0) {
        if (settings.setupfilename.empty() || fileexists(settings.setupfilename)) return std::string();
        return settings.setupfilename;
    }
    if (fileexists(core.homedir + "SETUP.DAT")) return std::string();
    return core.homedir + "SETUP.DAT";
}

struct batchline {
    std::string text;   // the line as the list has it
    std::string cam;    // the file it names
    std::string nc;     // the program it gives
};

// The texts of the drawing by layer; `pathed` only those a path marks.
std::map<std::string, int> textsbylayer(bool pathed) {
    std::map<std::string, int> onlayer;
    const drawingrecord& d = core.DWG1;
    for (int e = 1; e <= d.NLS && e <= d.entities.capacity(); ++e)
        if (d.entities.valid(e) && d.entities[e].kind == 3 && (!pathed || d.entities[e].path != 0)) ++onlayer[d.entities[e].layer];
    return onlayer;
}

// Texts the pathing left without a path are neither cut nor marked (pathing drops them from the
// drawing): each layer of them is named, and the part counts as having problems, since its
// program lacks what the drawing shows.
void leftouttexts(const std::string& line, const std::map<std::string, int>& read) {
    const std::map<std::string, int> marked = textsbylayer(true);
    for (const auto& [layer, all] : read) {
        const auto found = marked.find(layer);
        const int count = all - (found == marked.end() ? 0 : found->second);
        if (count <= 0) continue;
        complain(printable(line) + ": " + msg(72, 110, "left out:") + strsingle(static_cast<float>(count)) +
                 (count == 1 ? msg(72, 111, " text") : msg(72, 112, " texts")) +
                 (layer.empty() ? msg(72, 113, " on no layer") : msg(72, 114, " on layer ") + printable(layer)) +
                 msg(72, 115, ", neither cut nor marked"));
        if (core.partproblems < INT16_MAX) ++core.partproblems;
    }
}

// A line or arc drawn twice breaks its contour where the copies meet, and the contours left
// would be cut as parts of their own: each copy is named. The key is the same for both ends, so
// copies drawn either way round sort together.
std::vector<std::pair<int16_t, int16_t>> drawntwice() {
    const drawingrecord& d = core.DWG1;
    const float tol = core.gaptolerance;
    auto drawnkind = [](const entityrecord& e) { return e.kind == 1 || e.kind == 2 || e.kind == -2; };
    std::vector<std::pair<float, int16_t>> keyed;
    for (int e = 1; e <= d.NLS && e <= d.entities.capacity(); ++e)
        if (d.entities.valid(e) && drawnkind(d.entities[e]) && d.entities[e].role == 0)
            keyed.push_back({d.entities[e].x1 + d.entities[e].x2, static_cast<int16_t>(e)});
    std::sort(keyed.begin(), keyed.end());
    float within = tol;
    auto near = [&](float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by) <= within; };
    auto same = [&](const entityrecord& a, const entityrecord& b) {
        if ((a.kind == 1) != (b.kind == 1)) return false;
        // Pieces shorter than the tolerance are copies only when their ends lie far closer.
        const float size = a.kind == 1 ? std::hypot(a.x2 - a.x1, a.y2 - a.y1) : std::hypot(a.x1 - a.xc, a.y1 - a.yc);
        within = std::min(tol, size / 10);
        if (a.kind != 1 && !near(a.xc, a.yc, b.xc, b.yc)) return false;
        const bool circle = a.kind != 1 && near(a.x1, a.y1, a.x2, a.y2);
        if (circle) return near(b.x1, b.y1, b.x2, b.y2) && std::fabs(std::hypot(a.x1 - a.xc, a.y1 - a.yc) - std::hypot(b.x1 - b.xc, b.y1 - b.yc)) <= tol;
        if (near(a.x1, a.y1, b.x1, b.y1) && near(a.x2, a.y2, b.x2, b.y2)) return a.kind == 1 || a.kind == b.kind;
        if (near(a.x1, a.y1, b.x2, b.y2) && near(a.x2, a.y2, b.x1, b.y1)) return a.kind == 1 || a.kind == -b.kind;
        return false;
    };
    std::vector<std::pair<int16_t, int16_t>> out;
    std::vector<bool> named(static_cast<std::size_t>(d.NLS) + 1, false);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (named[static_cast<std::size_t>(keyed[i].second)]) continue;
        for (std::size_t j = i + 1; j < keyed.size() && keyed[j].first - keyed[i].first <= 2 * tol; ++j) {
            const int16_t a = keyed[i].second, b = keyed[j].second;
            if (named[static_cast<std::size_t>(b)] || !same(d.entities[a], d.entities[b])) continue;
            named[static_cast<std::size_t>(b)] = true;
            out.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What is already spoken for in this run: the list and every program written, by file key.
using claims = std::map<std::string, std::string>;

// Why a line produced no NC file: empty when it did.
std::string runline(batchline& b, claims& taken) {
    core.strreg = b.cam;
    splitfilename();
    core.workdir = uis.dirpart;
    fixworkdir();
    core.fullpathreg = uis.namepart;
    if (core.cancelflag) return msg(72, 40, "cancelled");
    std::error_code ec;
    if (uis.namepart.empty() || fs::is_directory(b.cam, ec)) return msg(72, 41, "is a folder, not a CAM file");
    if (!fs::is_regular_file(b.cam, ec)) {
        // The reader adds the drawing extension to a name without one.
        const std::string withext = resolvefilename(b.cam + cad.drawingext);
        if (uis.basepart != uis.namepart || !fs::is_regular_file(withext, ec)) return msg(72, 42, "file not found");
        b.cam = withext;
        core.strreg = b.cam;
        splitfilename();
        core.fullpathreg = uis.namepart;
    }
    if (fs::file_size(b.cam, ec) == 0) return msg(72, 43, "file is empty");

    b.nc = folderof(b.cam) + uis.basepart;
    if (!settings.ncextension.empty()) b.nc += "." + settings.ncextension;
    const std::string key = filekey(b.nc);
    if (key == filekey(b.cam)) return msg(72, 59, "NC file ") + b.nc + msg(72, 60, " would overwrite its CAM file");
    if (const auto found = taken.find(key); found != taken.end())
        return msg(72, 59, "NC file ") + b.nc + found->second;

    core.partproblems = 0;
    const bool keptquiet = uis.quietmessages;
    uis.quietmessages = 1;
    int16_t mode = 3;
    camfileio(mode);
    uis.quietmessages = keptquiet;
    if (core.statusflag != 0) return msg(72, 44, "not a readable CAM file");
    if (core.DWG1.NLS == 0) return msg(72, 45, "no entities");

    if (const auto twice = drawntwice(); !twice.empty()) {
        for (const auto& [a, b2] : twice)
            complain(printable(b.text) + ": " + msg(72, 116, "entity") + strsingle(static_cast<float>(b2)) + msg(72, 117, " is drawn twice, over entity") +
                     strsingle(static_cast<float>(a)));
        return msg(72, 118, "refused whole: lines or arcs drawn twice (CAD Clean removes the copies)");
    }

    const std::map<std::string, int> texts = textsbylayer(false);
    nc.batchoutput = 1;
    cad.chainfile = b.nc;
    nc.batchncfile = b.nc;
    nc.ncoutputfile.clear();
    initpathsettings();
    allocatepaths();
    if (core.statusflag != 0 || core.cancelflag != 0) {
        core.statusflag = 0;
        core.cancelflag = 0;
        nc.batchncfile.clear();
        return msg(72, 56, "pathing failed");
    }
    if (core.DWG1.pathcount == 0) {
        nc.batchncfile.clear();
        return msg(72, 46, "no paths were made");
    }
    outputnccode();
    nc.batchncfile.clear();
    const std::string written = nc.ncoutputfile.empty() ? b.nc : nc.ncoutputfile;
    if (cad.ncwritten == 0 || !fileexists(written)) {
        core.statusflag = 0;
        core.cancelflag = 0;
        return msg(72, 47, "no NC program was written");
    }
    leftouttexts(b.text, texts);
    // Named as it lies on disk: the writer takes over an older program of another case.
    b.nc = resolvefilename(written);
    taken[filekey(written)] = msg(72, 61, " already written for ") + printable(b.text);
    core.filenamereg = written;
    cad.lastncfile = written;
    return std::string();
}

}  // namespace

void batchnc() {
    readpathdefaults();
    cad.batchcount = 0;
    cad.batchlines = 0;
    cad.batchflawed = 0;
    // A relative list name is the current folder's; every relative name in it is the list's.
    std::string listname = cad.chainfile;
    trimspaces(listname);
    std::error_code ec;
    std::string here = fs::current_path(ec).string();
    if (ec) here = ".";
    if (here.empty() || here.back() != '/') here += '/';
    const std::string listfile = listname.empty() ? std::string() : filein(listname, here);
    std::string content;
    std::string cause;
    const std::string nosetup = missingsetup();
    if (!nosetup.empty()) {
        cause = msg(72, 58, "no setup, file not found: ") + printable(nosetup);
    } else if (listfile.empty()) {
        cause = msg(72, 48, "no list file was named after AUTO");
    } else if (!fileexists(listfile)) {
        cause = msg(72, 49, "list file not found: ") + printable(listfile);
    } else if (!readwholefile(listfile, content)) {
        cause = msg(72, 50, "list file cannot be read: ") + printable(listfile);
    }
    const std::string listfolder = folderof(listfile);
    claims taken;
    if (!listfile.empty()) taken[filekey(listfile)] = msg(72, 62, " would overwrite the list file");

    const int16_t keptmode = cad.batchmode;
    cad.batchmode = 1;
    std::size_t pos = 0;
    while (cause.empty() && pos < content.size()) {
        std::size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        trimspaces(line);
        if (line.empty()) continue;
        ++cad.batchlines;
        core.statusflag = 0;
        batchline b;
        b.text = line;
        b.cam = filein(line, listfolder);
        const std::string why = runline(b, taken);
        nc.batchoutput = 0;
        if (!why.empty()) {
            complain(printable(line) + ": " + why + msg(72, 51, " - skipped"));
            continue;
        }
        ++cad.batchcount;
        if (core.partproblems > 0) {
            ++cad.batchflawed;
            complain(printable(line) + " -> " + b.nc + msg(72, 57, " (with the problems reported above)"));
        } else {
            report(printable(line) + " -> " + b.nc);
        }
        ui().messagebox(strsingle(cad.batchcount) + msg(72, 3, " NC files produced"), MB_OK);
    }
    cad.batchmode = keptmode;
    nc.batchoutput = 0;
    cad.chainfile = listfile;

    if (cause.empty() && cad.batchlines == 0) cause = msg(72, 52, "the list file names no CAM file");
    if (cad.batchcount > 0) {
        // The hand-over names the last program for the plotting program; the drawing program
        // takes drawings only and leaves it be.
        writechain();
        savestate();
        report(strsingle(cad.batchcount) + msg(72, 53, " of") + strsingle(cad.batchlines) + msg(72, 3, " NC files produced"));
        cad.exitstatus = cad.batchcount == cad.batchlines && cad.batchflawed == 0 ? 0 : 2;
    } else {
        if (cause.empty()) cause = msg(72, 54, "none of the CAM files gave an NC program");
        core.qntext = msg(72, 55, "No NC files produced: ") + cause;
        std::fputs(("korvane: " + core.qntext + "\n").c_str(), stderr);
        uis.msgboxmode = 1;
        qn(7);
        cad.exitstatus = 1;
    }
    cad.programend = 1;
    core.statusflag = cad.exitstatus == 1 ? 1 : 0;
}

}  // namespace cnc
