#pragma once
// Runs NC text through interp the way the reading loops do: lines in the line store, the
// reading line advanced by one per block unless the reader moved it, every hand-off recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/setup.h"
#include "core/core.h"
#include "graphics/gio.h"
#include "graphics/plotsetup.h"
#include "nc/nc.h"
#include "nc/processtable.h"
#include "ncread/ncread.h"
#include "nctools/nctools.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "graphics/graphicsstate.h"

namespace cnc::test {

struct handed {
    int16_t kind;
    float px, py, qx, qy;
    int16_t dir;
    int32_t line;
};

inline std::vector<handed>* handedmoves = nullptr;

inline void recordmove() {
    if (handedmoves && core.LT != 3) handedmoves->push_back({core.LT, core.preg.x, core.preg.y, core.qreg.x, core.qreg.y, core.ic, ncread.ncr.NL});
}

// The program put in the line store, to be read from its first line.
inline void storeprogram(const std::vector<std::string>& program) {
    std::string text;
    int16_t n = 0, m = 0, status = 0;
    storeline(4, text, n, m, status);
    for (const std::string& line : program) {
        text = line;
        n = 0;
        storeline(1, text, n, m, status);
    }
    ncread.ncr.linesource = 1;
    ncread.ncr.NL = 0;
}

// Reads the stored program from its first line as the plotting program's measuring pass reads
// it, nothing drawn: each fault reported with its block. A loop limit stops one that never ends.
inline void readstoredprogram(int limit = 20000) {
    gfx.plotsuppress = 1;
    int16_t n = 0, m = 0, status = 0;
    for (int guard = 0; guard < limit && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
        ++ncread.ncr.NL;
        n = static_cast<int16_t>(ncread.ncr.NL);
        storeline(2, core.qntext, n, m, status);
        interp(1);
    }
    gfx.plotsuppress = 0;
}

class NcReadTest : public ::testing::Test {
protected:
    std::vector<handed> moves;
    std::vector<int32_t> linesread;

    void SetUp() override {
        handedmoves = &moves;
        nctools.plotncmovetap = recordmove;
    }
    void TearDown() override {
        handedmoves = nullptr;
        nctools.plotncmovetap = nullptr;
    }

    // A machine of the control type with a fixed NC resolution (0: the type's own).
    void machine(int16_t type, int16_t resolution = 1) {
        settings.currentcontrol = type;
        settings.ncunitsper = resolution;
        core.preg = core.qreg = {};
        ncread.ncr.checkword.clear();
        interp(2);
        interp(3);
        core.penpos = nctools.lastpos = {};
    }

    // Reads the program from the line store; a loop limit stops a program that never ends.
    void run(const std::vector<std::string>& program, int16_t inf = 1, int limit = 100000) {
        storeprogram(program);
        int16_t n = 0, m = 0, status = 0;
        for (int guard = 0; guard < limit && ncread.ncr.NL < nctools.nlines && !ncread.ncr.programend; ++guard) {
            ++ncread.ncr.NL;
            n = static_cast<int16_t>(ncread.ncr.NL);
            storeline(2, core.qntext, n, m, status);
            linesread.push_back(ncread.ncr.NL);
            interp(inf);
        }
    }
    // One block, as line `line` of the program.
    void block(const std::string& text, int16_t inf = 1, int32_t line = 5) {
        ncread.ncr.NL = line;
        core.qntext = text;
        interp(inf);
    }
    bool logged(const std::string& fragment) { return headlessui().logged(fragment); }
};

}  // namespace cnc::test
