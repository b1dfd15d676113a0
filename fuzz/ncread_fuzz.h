#pragma once
// Shared body of the NC reader fuzz targets: the first byte picks the control type from the
// reader's family (and the scan pass), the rest is the program, one block per line, read the
// way the plot loop reads it with a block budget of its own.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/setup.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "graphics/plotsetup.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "config/programstate.h"

namespace cnc::fuzz {

// The stored lines read block by block as the plot loop reads them (pass `inf`), with a block
// budget of its own; `after` is handed each block's line number once it is read.
template <class afterblock>
inline void readstoredlines(int16_t inf, int16_t& m, afterblock after) {
    ncread.ncr.linesource = 1;
    ncread.ncr.NL = 0;
    for (int budget = 0; budget < 20000 && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++budget) {
        ++ncread.ncr.NL;
        if (ncread.ncr.NL < 1) ncread.ncr.NL = 1;
        int16_t n = static_cast<int16_t>(ncread.ncr.NL), status = 0;
        storeline(2, core.qntext, n, m, status);
        const int32_t at = ncread.ncr.NL;
        interp(inf);
        after(at);
    }
}

inline int readprogram(const std::uint8_t* data, std::size_t size, const int* types, int ntypes) {
    if (size < 1) return 0;
    static bool started = false;
    if (!started) {
        installheadless();
        resetprogramstate();
        started = true;
    }
    headlessui().reset();
    const std::uint8_t options = data[0];
    settings.currentcontrol = static_cast<int16_t>(types[options % ntypes]);
    settings.ncunitsper = (options & 0x40) ? 0 : 1;
    gfx.plotsuppress = (options & 0x80) ? 1 : 0;
    core.statusflag = core.cancelflag = 0;
    interp(2);
    interp(3);
    core.penpos = nctools.lastpos = {};
    std::string text;
    int16_t n = 0, m = 0, status = 0;
    storeline(4, text, n, m, status);
    std::string line;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            n = 0;
            status = 0;
            storeline(1, line, n, m, status);
            line.clear();
            if (status) break;
        } else if (data[i] != '\r') {
            line += static_cast<char>(data[i]);
        }
    }
    readstoredlines(static_cast<int16_t>((options & 0x20) ? 4 : 1), m, [](int32_t) {});
    return 0;
}

}  // namespace cnc::fuzz
