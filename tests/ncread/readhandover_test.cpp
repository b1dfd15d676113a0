#include <utility>
#include <vector>

#include "tests/ncread/dialectcases.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"

namespace cnc::test {
namespace {

using ReadHandover = DialectTest;

// The output takes the program's motion mode and V table with each step the reader hands it,
// as they stand at that step; the reader's own registers stay the reader's.
TEST_F(ReadHandover, AStepCarriesTheProgramsMotionModeAndVTable) {
    machine(10);
    block("G71");
    block("G4 V005 12.5");
    std::vector<std::pair<int16_t, float>> seen;
    nc.buildobserver = [&](int16_t step) {
        if (step == 3) seen.emplace_back(nc.modalmotion, nc.readvariables[5]);
    };
    ncread.ncr.translating = 1;
    nc.ncoutputactive = 1;
    block("G0X5.");
    block("G4 V005 7.");
    block("G1X10.");
    nc.buildobserver = nullptr;
    nc.ncoutputactive = 0;
    ncread.ncr.translating = 0;
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), (std::pair<int16_t, float>{0, 12.5f}));
    EXPECT_EQ(seen.back(), (std::pair<int16_t, float>{1, 7.0f}));
}

}  // namespace
}  // namespace cnc::test
