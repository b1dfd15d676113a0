// The run's default printer: changed for a print, asked for once, given back at the end.
#include "graphics/defaultprinter.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"

namespace cnc {
namespace {

class DefaultPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        headlessprinters().printerlist = {"Office", "Basement"};
        headlessprinters().defaultname = "Office";
    }
    void TearDown() override { releasedefaultprinter(); }
};

TEST_F(DefaultPrinter, TheChosenPrinterIsMadeTheDefaultOnceAndTheKeptOneComesBack) {
    {
        cSetDfltPrinter k;
        EXPECT_EQ(k.kept(), "Office");
        EXPECT_TRUE(k.SetPrinterAsDefault("Basement"));
        EXPECT_TRUE(k.SetPrinterAsDefault("Basement"));
        EXPECT_EQ(headlessprinters().defaultname, "Basement");
        EXPECT_EQ(headlessprinters().defaultchanges, 1);
        // The printer already the default is no change at all.
        EXPECT_TRUE(k.SetPrinterAsDefault("Basement"));
        EXPECT_EQ(headlessprinters().defaultchanges, 1);
    }
    EXPECT_EQ(headlessprinters().defaultname, "Office");
    EXPECT_EQ(headlessprinters().defaultchanges, 2);
}

TEST_F(DefaultPrinter, AnUnknownOrEmptyNameIsRefusedAndTheDefaultStays) {
    cSetDfltPrinter& k = defaultprinterkeeper();
    EXPECT_FALSE(k.SetPrinterAsDefault("Gone"));
    EXPECT_FALSE(k.SetPrinterAsDefault(""));
    EXPECT_EQ(k.current(), "Office");
    EXPECT_EQ(&defaultprinterkeeper(), &k);
    releasedefaultprinter();
    EXPECT_EQ(headlessprinters().defaultchanges, 0);
}

// With no default at the start there is nothing to give back.
TEST_F(DefaultPrinter, NoDefaultAtTheStartLeavesTheLastChoice) {
    headlessprinters().defaultname.clear();
    {
        cSetDfltPrinter k;
        EXPECT_TRUE(k.SetPrinterAsDefault("Basement"));
    }
    EXPECT_EQ(headlessprinters().defaultname, "Basement");
}

}  // namespace
}  // namespace cnc
