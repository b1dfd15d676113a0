/*
 * Checks the reader for control type 7: its reports, its motion modes, very long numbers and the
 * words that setup options change. Blocks are read one at a time after machine(7), and the tests
 * look at the moves handed on and at the reader's state. The options live in shared settings, so
 * each test that turns one on turns it off again at its end.
 */
#include <cmath>

#include "config/setup.h"
#include "ncread/dialectreaders.h"
#include "tests/ncread/dialectcases.h"
#include "config/configstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "config/settings.h"

namespace cnc::test {
namespace {

using Burny = DialectTest;

TEST_F(Burny, FaultyBlocksAreReported) {
    expectreports(7, {
                         {"X10Y0I5J0", "Unexpected Address"},
                         {"X5G1", "G scan ended"},
                         {"G57", "Unknown G code  57"},
                         {"M1X10", "Illegal M  1"},
                         {"G4X5", "F expected "},
                         {"Q5", "Invalid Address"},
                         {"%10", "Address ?"},
                         {"Z5", "Address Unknown"},
                         {"X1..5", "second ."},
                     });
}

TEST_F(Burny, EveryBlockStartsAsAFeedLine) {
    machine(7);
    ncread.ncr.selprocess = 1;
    block("G91");
    block("G0X5");
    EXPECT_EQ(ncread.modals[1], 0);
    // The G0 of the block before does not carry over: a plain coordinate block is a feed line
    // again, modal 1.
    block("X10Y10");
    EXPECT_EQ(ncread.modals[1], 1);
    // Without a process the feed line is only a traverse.
    ncread.ncr.selprocess = 0;
    block("X10Y10");
    EXPECT_EQ(ncread.modals[1], 0);
    EXPECT_EQ(moves.size(), 3u);
}

TEST_F(Burny, ArcsAndKeptCoordinates) {
    expectmoves(7, {
                       {{"G91", "G3X10Y0I5J0", "X10Y0I5J0"}, 10, 0, 2, 5, 0, 1},
                       {{"G90", "X10Y5", "X20"}, 10, 0},
                   });
    machine(7);
    block("G41K1.5");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 1.5f);
    block("G41");
    EXPECT_FLOAT_EQ(ncread.ncr.kerfvalue, 1.5f);
}

TEST_F(Burny, LongNumbers) {
    machine(7);
    // An N of 40000, above the 16-bit limit of 32767, leaves 0 in wordint, while P keeps the same
    // number in full.
    block("N40000");
    EXPECT_EQ(ncread.ncr.wordint, 0);
    block("P40000");
    EXPECT_EQ(ncread.burny.wordP, 40000);
    // These 41 digits are about 1.2e40, more than a float holds, so the number has to be reported
    // and must not reach a move as infinity.
    block("X12345678901234567890123456789012345678901");
    EXPECT_GE(ncread.ncr.errorcount, 1);
    for (const handed& h : moves) EXPECT_TRUE(std::isfinite(h.px));
}

TEST_F(Burny, AbsoluteOptionRules) {
    cfg.absoluteoption = 1;
    machine(7);
    block("G4I2");
    EXPECT_FLOAT_EQ(nc.dwelltime, 2);
    block("<PART A>");
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    block("!");
    EXPECT_EQ(ncread.ncr.programend, 1);
    // Later tests read the same option. The checks above do not leave the test when they fail, so
    // this line is still reached.
    cfg.absoluteoption = 0;
}

TEST_F(Burny, QWordOption) {
    settings.qwordoption = 1;
    machine(7);
    // Q0 ends the program only with this option on; without it a Q word is an invalid address.
    block("Q0");
    EXPECT_EQ(ncread.ncr.programend, 1);
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    settings.qwordoption = 0;
    settings.dwellPoption = 1;
    machine(7);
    block("G4P3");
    EXPECT_FLOAT_EQ(nc.dwelltime, 3);
    settings.dwellPoption = 0;
}

}  // namespace
}  // namespace cnc::test
