// Prints what the NC readers make of programs, block by block, so that a change to the readers
// can be shown to read every program as before: run it on the old and the new build over the
// same files and compare the outputs (tools/readidentity.sh does both).
//   readprint [--types 0,2,5] file...
// For each file and each control type that has a reader: the plot pass and the scan pass, in
// millimetres and in inches, one line a block with the registers a block leaves (position,
// hand-off, modals, process, feed, errors) and every message shown; then the program as the
// plotting program loads it, entity by entity.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/fuzzsupport.h"
#include "../fuzz/ncread_fuzz.h"
#include "core/drawing.h"
#include "config/controls.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncread.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncprogram.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nesting/parts/partstore.h"
#include "ui/corehooks.h"

namespace {

using namespace cnc;

std::string readprintfile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A float printed exactly (its bits), so that any difference shows.
void readprintvalue(std::string& out, float v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::hex);
    out += ' ';
    out.append(b, r.ptr);
}

void readprintmessages(std::size_t& shown) {
    const auto& log = headlessui().log();
    const std::string& folder = fuzzsupport::folder();
    for (; shown < log.size(); ++shown) {
        // The scratch folder's name changes from run to run.
        std::string line = log[shown];
        for (std::size_t at; !folder.empty() && (at = line.find(folder)) != std::string::npos;) line.replace(at, folder.size(), "<folder>/");
        std::fputs(("  | " + line + "\n").c_str(), stdout);
    }
}

void readprintblock(int32_t line) {
    std::string s = "L" + std::to_string(line) + " s" + std::to_string(core.statusflag) + " e" + std::to_string(ncread.ncr.errorcount) +
                    " end" + std::to_string(ncread.ncr.programend) + " LT" + std::to_string(core.LT) + " ic" + std::to_string(core.ic);
    for (float v : {core.penpos.x, core.penpos.y, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, ncread.ncr.penZ}) readprintvalue(s, v);
    s += " m";
    for (int k = 1; k <= modalcount; ++k) s += " " + std::to_string(ncread.modals[k]);
    s += " p" + std::to_string(nc.currentprocess) + " k" + std::to_string(nc.movekind) + " t" + std::to_string(nc.toolnumber) + " n" +
         std::to_string(nc.motionnumber) + nc.motionword + " mp" + std::to_string(nc.moveprocess);
    readprintvalue(s, nc.feedrate);
    readprintvalue(s, nc.dwelltime);
    std::fputs((s + "\n").c_str(), stdout);
}

// The plot or scan pass over the program's lines, as the plot loop reads them.
void readprintpass(const std::string& text, int16_t inf, bool inch) {
    fuzzsupport::begin();
    std::size_t shown = 0;
    settings.ncunitsper = inch ? 0 : 1;
    gfx.plotsuppress = 1;
    interp(2);
    interp(3);
    core.penpos = nctools.lastpos = {};
    std::string line;
    int16_t n = 0, m = 0, status = 0;
    storeline(4, line, n, m, status);
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        n = 0;
        status = 0;
        storeline(1, line, n, m, status);
        if (status) break;
    }
    fuzz::readstoredlines(inf, m, [&shown](int32_t at) {
        readprintblock(at);
        readprintmessages(shown);
    });
}

// The program as the plotting program loads it into the drawing.
void readprintload(const std::string& text, bool inch) {
    fuzzsupport::begin();
    std::size_t shown = 0;
    const std::string path = fuzzsupport::put("PROG.NC", text);
    settings.ncunitsper = inch ? 0 : 1;
    interp(2);
    interp(3);
    core.penpos = nctools.lastpos = {};
    core.filenamereg = path;
    loadncentities();
    readprintmessages(shown);
    std::fputs(("  entities " + std::to_string(core.DWG1.NLS) + "\n").c_str(), stdout);
    for (int i = 1; i <= core.DWG1.NLS; ++i) {
        const entityrecord& e = core.DWG1.entities[static_cast<std::size_t>(i)];
        std::string s = "  E" + std::to_string(e.kind) + " p" + std::to_string(e.process) + " c" + std::to_string(e.processclass) + " k" +
                        std::to_string(e.kerfcode) + " h" + std::to_string(e.path);
        for (float v : {e.x1, e.y1, e.x2, e.y2, e.xc, e.yc, e.feedrate, e.role}) readprintvalue(s, v);
        std::fputs((s + "\n").c_str(), stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    connectcorehooks();
    std::vector<int> types;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--types") == 0) {
        std::istringstream in(argv[2]);
        std::string t;
        while (std::getline(in, t, ',')) types.push_back(std::stoi(t));
        first = 3;
    }
    if (types.empty())
        for (int t = 0; t <= maxcontroltype; ++t) types.push_back(t);
    if (!fuzzsupport::begin()) return 1;
    for (int a = first; a < argc; ++a) {
        const std::string text = readprintfile(argv[a]);
        for (int t : types) {
            if (!ncreaderfor(static_cast<int16_t>(t))) continue;
            settings.currentcontrol = static_cast<int16_t>(t);
            for (int inch = 0; inch < 2; ++inch) {
                for (int16_t inf : {int16_t{1}, int16_t{4}}) {
                    std::fputs(("== " + std::string(argv[a]) + " type " + std::to_string(t) + (inch ? " inch" : " mm") + " pass " + std::to_string(inf) + "\n").c_str(), stdout);
                    readprintpass(text, inf, inch != 0);
                }
                std::fputs(("== " + std::string(argv[a]) + " type " + std::to_string(t) + (inch ? " inch" : " mm") + " load\n").c_str(), stdout);
                readprintload(text, inch != 0);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
