#pragma once
// Shared set-up of the drawing-core tests: drawings are made at small capacities unless a test
// needs the full ones. Every register starts from its start value (the test main resets them).

#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "nc/nc.h"
#include "nctools/nctools.h"
#include "nesting/nesting.h"
#include "core/corestate.h"
#include "nc/ncstate.h"

namespace cnc {

class DrawingTest : public ::testing::Test {
protected:
    void TearDown() override { nc.buildobserver = nullptr; }

    // DWG1 emptied with tables of `rows` rows each.
    static void smalldrawing(int16_t rows = 50) {
        core.entitycapacity = core.pathcapacity = core.blockcapacity = core.bevelcapacity = rows;
        core.dimcapacity = core.pointcapacity = core.workarraycapacity = rows;
        core.slotcount = 30;
        core.capacitiesset = 1;
        cleardrawing();
    }

    // Appends an entity to DWG1 and returns its number.
    static int16_t add(int16_t kind, float x1, float y1, float x2, float y2, float xc = 0, float yc = 0) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = kind;
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        e.xc = xc;
        e.yc = yc;
        return core.DWG1.NLS;
    }
};

// One move handed to the NC builder.
struct capturedmove {
    int16_t movekind, motionnumber, wordclass, direction;
    std::string motionword;
    vector2 from, p, q;
};

// Records every Build step 3 the builders receive; NC output is on, with no file open.
inline std::vector<capturedmove>& capturemoves() {
    static std::vector<capturedmove> moves;
    moves.clear();
    nc.ncoutputactive = 1;
    nc.buildobserver = [](int16_t step) {
        if (step == 3) moves.push_back({nc.movekind, nc.motionnumber, nc.wordclass, core.ic, nc.motionword, nc.ncposition, core.preg, core.qreg});
    };
    return moves;
}

}  // namespace cnc
