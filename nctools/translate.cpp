// Batch translation of NC programs from one machine's dialect to another's: each program is
// read with the input machine's reader, kept as a drawing in a private folder, and generated
// again by the output machine's generator under its own name in the output folder.
#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <array>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <stdlib.h>

#include "cad/cadroutines.h"
#include "config/configstate.h"
#include "config/controltraits.h"
#include "config/jobdefaults.h"
#include "config/machines.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/filenames.h"
#include "core/lettercase.h"
#include "core/numbers.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "graphics/plotfile.h"
#include "graphics/screen.h"
#include "graphics/view.h"
#include "nc/ncroutines.h"
#include "nc/processtable.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctools.h"
#include "nesting/neststate.h"
#include "nesting/parts/partstore.h"
#include "nctools/nctoolsstate.h"
#include "nctools/translate.h"
#include "nctools/plotcommands.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/helpers.h"
#include "ui/msgtable.h"
#include "ui/qn.h"
#include "ui/uistate.h"

namespace cnc {

namespace fs = std::filesystem;

namespace {

constexpr int filelistcapacity = 3000;

void acknowledge(const std::string& text) {
    core.qntext = text;
    qn(7);
}


// A folder only this run writes into, so no file of the operator's is overwritten or deleted.
std::string privatefolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "cnctranslate.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern + "/";
}

std::string withslash(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool inmachinelist(int16_t m) { return m >= 1 && m <= settings.machinecount && settings.machines.valid(m); }

void usemachine(int16_t m) {
    settings.currentmachine = m;
    selectncmachine();
    setcontrol();
}

// The records of the selection list: number 0 names a folder, any other number a file in it.
void readselectionlist(const std::string& listname, std::vector<std::string>& names) {
    std::ifstream in;
    if (!openinput(in, listname)) return;
    std::string text, folder;
    while (readtextline(in, text)) {
        core.qntext = text;
        analyse();
        if (core.fieldcount < 2) continue;
        std::string name = field(2);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        if (cint16(val(field(1))) == 0) {
            folder = name;
            continue;
        }
        if (static_cast<int>(names.size()) >= filelistcapacity) {
            uis.msgboxmode = 1;
            acknowledge("> " + strsingle(static_cast<float>(filelistcapacity)));
            break;
        }
        names.push_back(folder + name);
    }
}

// A word of the input program, in millimetres: the finest decimal its coordinates are written
// in, in its own units; a dialect without decimal points has the input machine's implied word.
double inputresolution(const std::string& source) {
    const double factor = settings.ncfactor > 0 ? settings.ncfactor : 1.0;
    const double places = isessi(settings.currentcontrol) ? ((settings.inchoutput || writeshundredths(settings.currentcontrol)) ? 100.0 : 10.0)
                                                          : (settings.ncresolution > 0 ? settings.ncresolution : 1000.0);
    const double machine = factor / places;
    std::ifstream in(source, std::ios::binary);
    std::string line;
    int decimals = -1;
    bool inch = false;
    for (int n = 0; n < 200000 && std::getline(in, line); ++n) {
        const std::size_t comment = line.find_first_of("(;{");
        if (comment != std::string::npos) line.erase(comment);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
            std::size_t j = i + 1;
            if (c == 'G') {
                while (j < line.size() && line[j] == '0') ++j;
                std::size_t k = j;
                while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) ++k;
                const std::string code = line.substr(j, k - j);
                if (code == "20" || code == "70") inch = true;
                else if (code == "21" || code == "71") inch = false;
                continue;
            }
            if (std::string_view("XYIJR").find(c) == std::string_view::npos) continue;
            if (j < line.size() && (line[j] == '-' || line[j] == '+')) ++j;
            while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
            if (j >= line.size() || line[j] != '.') continue;
            std::size_t k = j + 1;
            while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) ++k;
            decimals = std::max(decimals, static_cast<int>(k - j - 1));
        }
    }
    if (decimals < 0) return machine;
    return (inch ? 25.4 : 1.0) * std::pow(10.0, -std::min(decimals, 6));
}

// A coarse dialect rounds an arc's ends and its centre each to its own word, so the ends can
// miss one circle by a word, which the output machine's finer words would refuse. Such a
// centre is put on the chord's bisector, where the two ends are equally far.
void trueuparcs(double resolution) {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS && d.entities.valid(i); ++i) {
        entityrecord& e = d.entities[i];
        if (e.kind != 2 && e.kind != -2) continue;
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, chord = std::hypot(dx, dy);
        if (!(chord > core.tolerance)) continue;
        const double rs = std::hypot(e.x1 - e.xc, e.y1 - e.yc), re = std::hypot(e.x2 - e.xc, e.y2 - e.yc);
        if (!(std::fabs(rs - re) <= 2 * resolution)) continue;
        const double mx = (e.x1 + e.x2) / 2.0, my = (e.y1 + e.y2) / 2.0, nx = -dy / chord, ny = dx / chord;
        const double along = (e.xc - mx) * nx + (e.yc - my) * ny;
        e.xc = static_cast<float>(mx + along * nx);
        e.yc = static_cast<float>(my + along * ny);
    }
}

std::string materialtext() {
    const drawingrecord& d = core.DWG1;
    std::string text = d.material.empty() ? std::string("no material") : "material " + d.material;
    if (!d.grade.empty()) text += " grade " + d.grade;
    return text + ", thickness" + strsingle(d.thickness) + " mm";
}

// Why the output machine cannot take the programs, or nothing.
// `inputprocesses`: the rows of the map that the input machine's processes use.
std::string outputmachinefault(int16_t inputprocesses) {
    if (settings.controlrefused) return msg(94, 1, "Unknown CONTROL #") + strdouble(settings.refusedcontrol) + msg(94, 2, " in SETUP.DAT=");
    const int16_t t = settings.currentcontrol;
    if (t < 0 || t >= controltypecount) return msg(94, 1, "Unknown CONTROL #") + (t >= 0 ? " " : "") + inttext(t) + msg(94, 2, " in SETUP.DAT=");
    const std::size_t rows = std::min<std::size_t>(nctools.transmap.size() - 1, static_cast<std::size_t>(std::max<int16_t>(inputprocesses, 0)));
    for (std::size_t p = 1; p <= rows; ++p) {
        const int16_t to = nctools.transmap[p];
        if (to == 0 || (to >= 1 && to <= nc.processcount)) continue;
        return "the process map sends process " + inttext(static_cast<int>(p)) + " to process " + inttext(to) + ", which machine " +
               inttext(nctools.transoutmachine) + " does not have (" + inttext(nc.processcount) + " processes)";
    }
    return {};
}

struct translationitem {
    std::string source;  // the NC program read
    std::string cam;     // its drawing in the private folder, empty once skipped
    std::string base, extension;
    // What the output takes of the program read besides its drawing: its V table, which the
    // G55 words write.
    std::array<float, readhandover::variablecount + 1> variables{};
};

// The input program's drawing, or why there is none.
std::string readprogram(translationitem& item, const std::string& folder, int index) {
    core.cadmode = 0;
    initjobdefaults();
    core.filenamereg = item.source;
    if (!fileexists(item.source)) return "file not found";
    core.DWG1.NLS = 0;
    // Each program starts without a feed: one without feed words must not take the last one's.
    nc.feedrate = 0;
    loadncfile();
    item.variables = ncread.ncr.cmvariables;
    if (core.DWG1.NLS <= 0) {
        // Moves that cut nothing: its tool codes are none of the machine's process codes.
        scanreaderrors(0);
        if (nctools.scanmoved) {
            core.statusflag = 0;
            return noprocesstext();
        }
        core.qntext = settings.controllername + msg(11, 2, " file ") + item.source + msg(84, 49, " is empty");
        if (!uis.quietmessages) qn(7);
        core.statusflag = 0;
        return "no moves read";
    }
    core.statusflag = 0;
    // A block the reader could not read is missing from the drawing: the program would come
    // out with a hole cut elsewhere or not at all.
    if (const int32_t errors = scanreaderrors()) {
        std::string why = inttext(errors) + (errors == 1 ? " block" : " blocks") + " not read";
        for (const std::string& f : nctools.scanfaults) why += "; " + f;
        if (errors > static_cast<int32_t>(nctools.scanfaults.size())) why += "; ...";
        return why;
    }
    const std::string cut = programendfault(item.source);
    if (!cut.empty()) return cut;
    trueuparcs(inputresolution(item.source));
    buildncpaths();
    abspathnumbers();
    core.strreg = item.source;
    splitfilename();
    item.base = uis.basepart;
    item.extension = uis.strreg2;
    const std::string ext = uppertext(settings.ncextension);
    if (!ext.empty() && uppertext(item.extension).find(ext) != std::string::npos) core.DWG1.partname = uis.namepart;
    else core.DWG1.partname = item.base + item.extension;
    nctools.progname = core.DWG1.partname;
    exch.camfile = folder + inttext(index) + ".CAM";
    int16_t mode = 4;
    camfileio(mode);
    core.cancelflag = 0;
    if (core.statusflag) {
        core.statusflag = 0;
        return "its drawing could not be kept";
    }
    item.cam = exch.camfile;
    return {};
}

bool cuttingclass(int16_t process) {
    if (process < 1 || process > nc.processcount || process > processtablesize) return false;
    const int16_t cls = nc.processclass[static_cast<std::size_t>(process)];
    return cls >= 1 && cls <= 7;
}

// The output machine's feed table decides the feeds; where it has none for a cutting path (a
// material it does not list, a thickness beyond it), the feed words the program was read with
// are kept, and said in `note`. Without either the program would cut at whatever feed the
// machine last had: the reason is returned.
std::string keepsourcefeeds(std::string& note) {
    drawingrecord& d = core.DWG1;
    cfg.materialrow = 0;
    bool kept = false;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        pathrecord& path = d.paths[p];
        if (!cuttingclass(path.process) || path.pathfeed > core.tolerance || d.feedrate > core.tolerance) continue;
        if (lookedupfeed(path.process) > core.tolerance) continue;
        float own = 0;
        for (int i = 1; i <= d.NLS && d.entities.valid(i) && own <= core.tolerance; ++i)
            if (std::abs(d.entities[i].path) == p && d.entities[i].feedrate > core.tolerance) own = d.entities[i].feedrate;
        if (own <= core.tolerance) {
            return "no feed rate for process " + nc.processname[static_cast<std::size_t>(path.process)] + ": the output machine's feed table has none for " +
                   materialtext() + " and the program has no feed words";
        }
        path.pathfeed = own;
        kept = true;
    }
    if (kept) {
        // The first kept feed stands for the drawing's, which the feed blocks start from.
        for (int p = 1; p <= d.pathcount && d.paths.valid(p) && d.feedrate <= core.tolerance; ++p)
            if (d.paths[p].pathfeed > core.tolerance) d.feedrate = d.paths[p].pathfeed;
        note = "no feed rate in the output machine's feed table for " + materialtext() + ": the program's own feed words are kept";
    }
    return {};
}

// The name of a drawing's output program: its source's base name with the output machine's
// extension.
std::string outputname(const translationitem& item) {
    std::string name = item.base;
    if (name.find('.') == std::string::npos && !settings.ncextension.empty()) name += "." + settings.ncextension;
    return name;
}

// Whether target is one of the programs the run reads.
bool readbythisrun(const std::string& target, const std::vector<std::string>& sources) {
    std::error_code ec;
    for (const std::string& s : sources)
        if (fs::equivalent(target, s, ec)) return true;
    return false;
}

// The output program of one drawing, or why there is none.
std::string writeprogram(translationitem& item, const std::string& outfolder, std::string& written, std::string& note, bool ask, bool& cancelled) {
    drawingrecord& d = core.DWG1;
    d.NLS = 0;
    core.fullpathreg = item.cam;
    int16_t mode = 3;
    camfileio(mode);
    std::error_code ec;
    fs::remove(item.cam, ec);
    if (core.statusflag || d.NLS <= 0) {
        core.statusflag = 0;
        return "its drawing could not be read back";
    }
    core.cadmode = 0;
    const std::string name = outputname(item);
    nctools.progname = name;
    for (int p = 1; p <= d.pathcount && d.paths.valid(p); ++p) {
        int16_t& process = d.paths[p].process;
        process = process >= 1 && process <= 25 ? nctools.transmap[static_cast<std::size_t>(process)] : int16_t{0};
    }
    for (int i = 1; i <= d.NLS && d.entities.valid(i); ++i) {
        entityrecord& e = d.entities[i];
        const int p = std::abs(e.path);
        if (d.paths.valid(p)) e.process = d.paths[p].process;
    }
    std::string material = d.material;
    trimspaces(material);
    if (material.empty() && !nctools.transmaterial.empty()) d.material = nctools.transmaterial;
    if (d.thickness < core.tolerance && nctools.transthickness >= core.tolerance) d.thickness = nctools.transthickness;
    core.cancelflag = 0;
    {
        // Only an operator can answer the check: without one the form is never shown.
        const int16_t keptbatch = nc.batchoutput;
        if (ask) nc.batchoutput = 0;
        checkmaterial();
        nc.batchoutput = keptbatch;
    }
    if (core.cancelflag) {
        cancelled = true;
        return "cancelled at the material check";
    }
    if (core.statusflag) {
        core.statusflag = 0;
        return "it needs the material and thickness, which the program does not give";
    }
    const std::string why = keepsourcefeeds(note);
    if (!why.empty()) return why;
    const std::string target = outfolder + name;
    const int32_t problems = core.partproblems;
    nc.batchoutput = 1;
    nc.batchncfile = target;
    nc.ncoutputfile.clear();
    core.penpos = {d.entities[1].x1, d.entities[1].y1};
    nc.programstart = core.penpos;
    takeread({.variables = &item.variables});
    generatenc();
    nc.batchncfile.clear();
    written = nc.ncoutputfile.empty() ? target : nc.ncoutputfile;
    const bool ok = core.statusflag == 0 && nc.generatedflag != 0 && fileexists(written);
    core.statusflag = 0;
    core.cancelflag = 0;
    if (!ok) return "the output machine's generator wrote no program";
    if (core.partproblems != problems) {
        // A program that lost a path or an arc would cut the plate without it.
        fs::remove(written, ec);
        written.clear();
        return "an entity or a path of it could not be written (said above); nothing written";
    }
    return {};
}

void collectscanfault(const std::string& line) {
    // Each report comes as two lines: the block, then the marker and the message.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find("? " + msg(37, 19, "Warning")) != std::string::npos) return;
    // A block may give more than one report: it is one block not read.
    if (ncread.ncr.NL == nctools.scanfaultline) return;
    nctools.scanfaultline = ncread.ncr.NL;
    ++nctools.scanfaultblocks;
    std::vector<std::string>& faults = nctools.scanfaults;
    if (faults.size() >= static_cast<std::size_t>(std::max(nctools.scanfaultkeep, int16_t{0}))) return;
    std::string block = core.qntext;
    if (block.size() > 40) block = block.substr(0, 40) + "...";
    for (char& c : block)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    faults.push_back("block " + inttext(ncread.ncr.NL) + " \"" + block + "\": " + line.substr(tab + 1));
}

bool endsprogram(const std::string& raw, bool essi) {
    std::string b;
    for (char c : raw.substr(0, raw.find_first_of("(;{")))
        if (c != ' ' && c != '\t' && c != '\r') b += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (essi) {
        const std::size_t digits = b.find_first_not_of("0123456789");
        const std::string code = b.substr(0, digits);
        return (code == "63" || code == "64" || code == "99") && (digits == std::string::npos || b[digits] == '+' || b[digits] == '-');
    }
    if (b == "%") return true;
    for (std::size_t k = 0; (k = b.find('M', k)) != std::string::npos; ++k) {
        std::size_t e = k + 1;
        while (e < b.size() && b[e] == '0') ++e;
        std::size_t f = e;
        while (f < b.size() && std::isdigit(static_cast<unsigned char>(b[f]))) ++f;
        const std::string n = b.substr(e, f - e);
        if (n == "2" || n == "30") return true;
    }
    return false;
}

}  // namespace

void runstoredlines(const std::function<void()>& setup, const std::function<void()>& before, const std::function<void()>& after) {
    interp(2);
    startinterp();
    resetinterp();
    interp(3);
    if (setup) setup();
    std::string line;
    const int32_t last = std::min<int32_t>(nctools.nlines, nctools.linecapacity);
    for (int32_t n = 1; n <= last; ++n) {
        int32_t m = 0;
        int16_t status = 0;
        storeline(2, line, n, m, status);
        if (status) break;
        ncread.ncr.NL = n;
        core.qntext = line;
        core.statusflag = 0;
        if (before) before();
        interp(1);
        if (after) after();
        if (ncread.ncr.programend) break;
    }
}

int32_t scanreaderrors(int keep) {
    nctools.scanfaults.clear();
    nctools.scanfaultblocks = 0;
    nctools.scanfaultline = -1;
    nctools.scanmoved = false;
    nctools.scanfaultkeep = static_cast<int16_t>(std::clamp(keep, 0, 100));
    const int16_t keptsuppress = gfx.plotsuppress, keptlisting = ncread.ncw.nclisting;
    void (*const keptsink)(const std::string&) = ncread.nclistingsink;
    const vector2 keptpen = core.penpos, keptlast = nctools.lastpos;
    std::array<float, 4> keptview{};
    std::copy(core.viewwindow, core.viewwindow + 4, keptview.begin());
    vector2 before{};
    runstoredlines(
        [] {
            gfx.plotsuppress = 1;
            ncread.ncw.nclisting = 1;
            ncread.nclistingsink = collectscanfault;
            core.penpos = nctools.lastpos = {};
        },
        [&] { before = core.penpos; },
        [&] {
            if (core.penpos.x != before.x || core.penpos.y != before.y) nctools.scanmoved = true;
        });
    // An error counted without a report is a block not read all the same.
    const int32_t errors = nctools.scanfaultblocks > 0 ? nctools.scanfaultblocks : ncread.ncr.errorcount;
    gfx.plotsuppress = keptsuppress;
    ncread.ncw.nclisting = keptlisting;
    ncread.nclistingsink = keptsink;
    core.penpos = keptpen;
    nctools.lastpos = keptlast;
    std::copy(keptview.begin(), keptview.end(), core.viewwindow);
    core.statusflag = 0;
    return errors;
}

std::string noprocesstext() {
    std::string codes;
    for (int p = 1; p <= nc.processcount && p <= processtablesize; ++p) {
        const std::size_t k = static_cast<std::size_t>(p);
        if (nc.oncode[k].empty()) continue;
        codes += (codes.empty() ? "" : ", ") + nc.processname[k] + " " + nc.oncode[k];
    }
    return "no process was switched on: nothing is cut" + (codes.empty() ? std::string() : " (the machine's process codes: " + codes + ")");
}

std::string programendfault(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t end = text.find_last_not_of(" \t\r\n\x1a");
    if (end == std::string::npos) return {};
    if (text.find('\n', end) == std::string::npos) {
        const std::size_t from = text.rfind('\n', end);
        std::string block = text.substr(from == std::string::npos ? 0 : from + 1, end + 1 - (from == std::string::npos ? 0 : from + 1));
        if (block.size() > 40) block = block.substr(0, 40) + "...";
        return "its last block \"" + block + "\" has no line end: the program is cut short in the middle of a block";
    }
    const int16_t t = settings.currentcontrol;
    const bool essi = isessireader(t);
    if (!essi && !isfanucreader(t) && !isgenericreader(t)) return {};
    std::istringstream lines(text);
    std::string line;
    int content = 0;
    for (int n = 0; n < 2000000 && std::getline(lines, line); ++n) {
        const std::size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        // A "%" before any block opens the program; only a later one ends it.
        const bool opening = ++content == 1 && line.compare(a, 1, "%") == 0;
        if (!opening && endsprogram(line, essi)) return {};
    }
    return essi ? "no end of program (code 63 or 64): the program may be cut short" : "no end of program (M02, M30 or %): the program may be cut short";
}

void abspathnumbers() {
    drawingrecord& d = core.DWG1;
    for (int i = 1; i <= d.NLS && d.entities.valid(i); ++i) d.entities[i].path = static_cast<int16_t>(std::abs(d.entities[i].path));
}

void loadncfile() {
    if (!fileexists(core.filenamereg)) return;
    loadncentities();
    if (core.DWG1.NLS > 0) {
        const int16_t kept = core.statusflag;
        dsplay(3);
        plotfile();
        core.statusflag = kept;
    }
}

std::vector<translationoutcome> translatefiles(const std::vector<std::string>& names, bool ask) {
    std::vector<translationoutcome> out(names.size());
    nest.translatedcount = 0;
    nctools.transnote.clear();
    const int16_t keptmode = nctools.translatemode;
    nctools.translatemode = 2;
    const std::string outfolder = withslash(nctools.transoutpath);
    const int16_t keptbatch = nc.batchoutput;
    auto note = [&](std::size_t i, const std::string& why) {
        out[i].cause = why;
        nctools.transnote += names[i] + ": " + why + "\n";
    };
    auto noteall = [&](const std::string& why) {
        for (std::size_t i = 0; i < names.size(); ++i) note(i, why);
    };
    auto finish = [&] {
        nc.batchoutput = keptbatch;
        nc.batchncfile.clear();
        core.DWG1.partcount = 0;
        entitynum();
        core.fullpathreg.clear();
        writetransfile();
        core.statusflag = 0;
        core.cancelflag = 0;
        nctools.translatemode = keptmode == 2 ? int16_t{1} : keptmode;
    };
    // A machine outside the list (an old translation file) is refused before anything is read.
    if (!inmachinelist(nctools.transinmachine) || !inmachinelist(nctools.transoutmachine)) {
        const int16_t bad = inmachinelist(nctools.transinmachine) ? nctools.transoutmachine : nctools.transinmachine;
        noteall("machine " + inttext(bad) + " is not in the machine list");
        finish();
        return out;
    }
    std::error_code ec;
    if (outfolder.empty() || !fs::is_directory(outfolder, ec)) {
        noteall("output folder " + nctools.transoutpath + " not found");
        finish();
        return out;
    }
    const std::string folder = privatefolder();
    if (folder.empty()) {
        noteall("no private folder for the drawings");
        finish();
        return out;
    }
    nest.translatefolder = outfolder;
    nc.batchoutput = 1;
    {
        // The output machine is checked before anything is read: an unknown control would get
        // another dialect's text, and a process it lacks would cut with no torch codes.
        usemachine(nctools.transinmachine);
        const int16_t inputprocesses = nc.processcount;
        settings.controlrefused = 0;
        usemachine(nctools.transoutmachine);
        const std::string refused = outputmachinefault(inputprocesses);
        settings.controlrefused = 0;
        core.statusflag = 0;
        if (!refused.empty()) {
            noteall(refused);
            fs::remove_all(folder, ec);
            finish();
            return out;
        }
    }
    usemachine(nctools.transinmachine);
    std::vector<translationitem> items(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        items[i].source = names[i];
        const std::string why = readprogram(items[i], folder, static_cast<int>(i) + 1);
        if (!why.empty()) {
            items[i].cam.clear();
            note(i, why);
        }
    }
    nctools.transincount = nc.processcount;
    usemachine(nctools.transoutmachine);
    core.workdir = outfolder;
    bool cancelled = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].cam.empty()) continue;
        if (cancelled) {
            note(i, "the run was cancelled");
            continue;
        }
        if (readbythisrun(outfolder + outputname(items[i]), names)) {
            note(i, "refused: its translation " + outfolder + outputname(items[i]) + " would write over a program this run reads");
            continue;
        }
        std::string written;
        const std::string why = writeprogram(items[i], outfolder, written, out[i].note, ask, cancelled);
        if (why.empty()) {
            ++nest.translatedcount;
            out[i].written = written;
        } else {
            note(i, why);
        }
    }
    fs::remove_all(folder, ec);
    finish();
    return out;
}

void translatenc() {
    nest.translatedcount = 0;
    nctools.translist.clear();
    std::vector<std::string> names;
    bool go = false;
    for (int shown = 0; shown < 100; ++shown) {
        core.statusflag = 0;
        core.cancelflag = 0;
        showtranslationdialog();
        if (core.cancelflag || core.statusflag) break;
        if (nctools.transoutpath.empty()) {
            acknowledge(msg(84, 45, "Output directory not set"));
            continue;
        }
        go = true;
        break;
    }
    core.statusflag = core.cancelflag = 0;
    const std::string listname = core.homedir + "translate.lst";
    const std::string selection = core.homedir + "FILELIST.$$$";
    std::error_code ec;
    for (int asked = 0; go && asked < 100; ++asked) {
        uis.filemask = "*.*";
        uis.choosermode = 1;
        if (fs::exists(listname, ec)) fs::remove(listname, ec);
        std::string outname;
        if (inmachinelist(nctools.transoutmachine)) outname = settings.machines[nctools.transoutmachine].description;
        core.qntext = settings.controllername + msg(84, 47, " NC file for translation ") + "-->" + outname;
        if (!settings.ncextension.empty()) uis.filemask = "*." + settings.ncextension;
        core.workdir = nctools.transinpath;
        getfilename();
        if (core.cancelflag) {
            core.statusflag = core.cancelflag = 0;
            go = false;
            break;
        }
        if (!fs::exists(selection, ec)) {
            acknowledge(msg(22, 7, "File ") + selection + msg(22, 8, " Not found"));
            continue;
        }
        fs::rename(selection, listname, ec);
        core.DWG1.partname = "*";
        readselectionlist(ec ? selection : listname, names);
        fs::remove(ec ? selection : listname, ec);
        break;
    }
    if (go && names.empty()) acknowledge(msg(84, 48, "No NC files selected"));
    if (!go || names.empty()) {
        core.DWG1.partcount = 0;
        core.fullpathreg.clear();
        writetransfile();
        core.statusflag = core.cancelflag = 0;
        return;
    }
    nctools.translist = names;
    translatefiles(names, true);
    nctools.translist.clear();
}

}  // namespace cnc
