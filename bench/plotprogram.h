#pragma once
// The big program the plotting benchmarks draw: a contour of lines and arcs in incremental Fanuc
// words, rows of cells across a plate, put in the program store as a read of its file puts it.
#include <string>
#include <vector>

#include "config/programstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nctools/nctools.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"

namespace cnc::bench {

constexpr int plotprogrammoves = 200000;

inline const std::vector<std::string>& plotprogram() {
    static std::vector<std::string> p;
    if (!p.empty()) return p;
    p.reserve(plotprogrammoves + 1);
    p.push_back("G91");
    for (int i = 0; i < plotprogrammoves; ++i) {
        switch (i % 4) {
            case 0: p.push_back("G1X10.5Y0."); break;
            case 1: p.push_back("G3X5.Y5.I0.J5."); break;
            case 2: p.push_back("G1X0.Y10.5"); break;
            default: p.push_back(i % 400 == 399 ? "G0X-1500.Y2." : "G0X-12.Y-15.4"); break;
        }
    }
    return p;
}

// A fresh program state with the plot program as program 1 under `name`, in the plotting mode.
inline void storeplotprogram(const std::string& name) {
    resetprogramstate();
    settings.currentcontrol = 2;
    settings.ncunitsper = 1;
    core.cadmode = 0;
    core.plotmode = 1;
    std::string text;
    int32_t n = 0, m = 0;
    int16_t status = 0;
    // Room for the whole program, as a read of its file makes: the store's default takes a
    // fraction of it and refuses the rest.
    nctools.linecapacity = plotprogrammoves + 16;
    storeline(4, text, n, m, status);
    for (const std::string& line : plotprogram()) {
        text = line;
        n = 0;
        storeline(1, text, n, m, status);
    }
    nctools.nprogs = 1;
    nctools.currentpart = 1;
    // The program table is made by the first program read; here the store is filled directly.
    nctools.prognames.assign(progtablesize + 1, std::string());
    nctools.progfirst.assign(progtablesize + 1, -1);
    nctools.proglast.assign(progtablesize + 1, 0);
    nctools.progfirst[1] = 0;
    nctools.proglast[1] = nctools.nlines - 1;
    nctools.prognames[1] = nctools.progname = name;
    nctools.progsource = 1;
    nctools.lineptr = 0;
}

}  // namespace cnc::bench
