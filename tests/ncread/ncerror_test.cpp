/*
 * Checks how reportncerror() shows and counts the reports of the readers. The caller leaves the
 * block in core.qntext, the message in uis.strreg2 and the place in ncread.ncr. gfx.plotsuppress
 * and warnflag then decide whether the report is logged and whether it counts as an error.
 */
#include "tests/ncread/ncreadfixture.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "ncread/ncreadstate.h"
#include "ui/uistate.h"

namespace cnc::test {
namespace {

using Report = NcReadTest;

// Collects what the reporter sends to the listing. It outlives a single test, so the test empties
// it first.
std::vector<std::string> listing;
void tolisting(const std::string& line) { listing.push_back(line); }

TEST_F(Report, ListingLayoutOfAnError) {
    listing.clear();
    ncread.nclistingsink = tolisting;
    ncread.ncw.nclisting = 1;
    gfx.plotsuppress = 1;
    ncread.ncr.NL = 12;
    ncread.ncr.instrpos = 7;
    core.qntext = "G1X10Q";
    uis.strreg2 = "Address ?";
    reportncerror();
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0], " 12" + std::string(20, ' ') + "G1X10Q  Block # 12");
    EXPECT_EQ(listing[1], std::string(26, ' ') + "? Error \tAddress ?");
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.qntext, "G1X10Q");
}

TEST_F(Report, ScanPassShowsAndCountsErrorsOnly) {
    gfx.plotsuppress = 1;
    ncread.ncr.NL = 3;
    ncread.ncr.instrpos = 2;
    core.qntext = "G4X150.";
    uis.strreg2 = "LONG DELAY  150 SECONDS";
    // The mark holds for one report: the warning is shown without being counted, and the flag is
    // cleared afterwards.
    ncread.ncr.warnflag = 1;
    reportncerror();
    EXPECT_EQ(ncread.ncr.errorcount, 0);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(ncread.ncr.warnflag, 0);
    EXPECT_TRUE(logged("G4X150.  Block # 3"));
    EXPECT_TRUE(logged("  LONG DELAY  150 SECONDS"));
}

TEST_F(Report, DrawingPassCountsEveryReportSilently) {
    // With plotting on nothing is logged, and even a report marked as a warning counts as an
    // error.
    gfx.plotsuppress = 0;
    ncread.ncr.warnflag = 1;
    uis.strreg2 = "x";
    reportncerror();
    EXPECT_EQ(ncread.ncr.errorcount, 1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(headlessui().log().empty());
}

TEST_F(Report, ErrorCountStopsAtItsLimit) {
    // A wrong-dialect file of 40,000 bad blocks must not read as error-free.
    machine(2);
    // A 16-bit count that ran on would show 40000 errors as -25536, so it has to stop at 32767.
    for (int i = 0; i < 40000; ++i) block("K1");
    EXPECT_EQ(ncread.ncr.errorcount, 32767);
}

}  // namespace
}  // namespace cnc::test
