#pragma once
// Tables of blocks for the dialect readers: the messages a block gives, and the moves it hands on.

#include <string>
#include <vector>

#include "tests/ncread/ncreadfixture.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {

// A block that must be reported with `message` during the scaling pass.
struct reportcase {
    std::string block;
    const char* message;
};

// Blocks read in turn from a fresh program; the last move they hand on.
struct movecase {
    std::vector<std::string> blocks;
    float px, py;
    int16_t kind = 1;
    float qx = 0, qy = 0;
    int16_t dir = 0;
};

class DialectTest : public NcReadTest {
protected:
    // Each block is reported with its message, once.
    void expectreports(int16_t type, const std::vector<reportcase>& cases, int16_t resolution = 1) {
        for (const reportcase& c : cases) {
            machine(type, resolution);
            gfx.plotsuppress = 1;
            headlessui().clearlog();
            block(c.block);
            EXPECT_TRUE(logged(c.message)) << c.block << " should give " << c.message;
            EXPECT_GE(ncread.ncr.errorcount, 1) << c.block;
            gfx.plotsuppress = 0;
        }
    }
    void expectmoves(int16_t type, const std::vector<movecase>& cases, int16_t resolution = 1) {
        for (const movecase& c : cases) {
            machine(type, resolution);
            moves.clear();
            for (const std::string& b : c.blocks) block(b);
            const std::string where = c.blocks.back();
            EXPECT_EQ(ncread.ncr.errorcount, 0) << where;
            ASSERT_FALSE(moves.empty()) << where;
            const handed& h = moves.back();
            EXPECT_EQ(h.kind, c.kind) << where;
            EXPECT_NEAR(h.px, c.px, 1e-4) << where;
            EXPECT_NEAR(h.py, c.py, 1e-4) << where;
            if (c.kind == 2) {
                EXPECT_NEAR(h.qx, c.qx, 1e-4) << where;
                EXPECT_NEAR(h.qy, c.qy, 1e-4) << where;
                EXPECT_EQ(h.dir, c.dir) << where;
            }
        }
    }
};

}  // namespace cnc::test
