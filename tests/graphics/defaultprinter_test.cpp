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
    void TearDown() override {
        releasedefaultprinter();
        headlessprinters().reset();
    }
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

// The profile method takes the driver and port from the printer's entry; a printer without
// either is refused and the default stays.
TEST_F(DefaultPrinter, APrinterWithoutDriverOrPortIsRefused) {
    const struct {
        const char* entry;
        bool taken;
    } cases[] = {{"PS Driver,LPT2:,15,45", true}, {"PS Driver,LPT2:", false}, {"PS Driver", false},
                 {",LPT2:,15", false},           {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        headlessprinters().defaultname = "Office";
        headlessprinters().deviceentries.clear();
        headlessprinters().portentries["Basement"] = c.entry;
        cSetDfltPrinter k;
        EXPECT_EQ(k.SetPrinterAsDefault("Basement"), c.taken);
        EXPECT_EQ(k.current(), c.taken ? "Basement" : "Office");
        EXPECT_EQ(headlessprinters().defaultname, c.taken ? "Basement" : "Office");
        if (c.taken) EXPECT_EQ(headlessprinters().deviceentries.front(), "Basement,PS Driver,LPT2:");
    }
    // A printer the system does not list at all.
    cSetDfltPrinter k;
    EXPECT_FALSE(k.SetPrinterAsDefault("Attic"));
}

TEST_F(DefaultPrinter, SplitPortEntryTakesTheFirstTwoFields) {
    const struct {
        const char* entry;
        const char* driver;
        const char* port;
    } cases[] = {{"winspool,Ne00:,15,45", "winspool", "Ne00:"}, {"winspool,Ne00:", "winspool", ""},
                 {"winspool", "", ""},                        {",Ne00:,15", "", "Ne00:"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        std::string driver = "x", port = "y";
        splitportentry(c.entry, driver, port);
        EXPECT_EQ(driver, c.driver) << c.entry;
        EXPECT_EQ(port, c.port) << c.entry;
    }
}

// The default at the start is kept with its driver and port; letting go writes the kept name
// back with the driver and port its own entry gives then.
TEST_F(DefaultPrinter, TheKeptDefaultGoesBackWithItsDriverAndPort) {
    headlessprinters().portentries["Office"] = "Laser,USB1:,15,45";
    {
        cSetDfltPrinter k;
        EXPECT_EQ(k.kept(), "Office");
        EXPECT_EQ(k.keptdriver(), "Laser");
        EXPECT_EQ(k.keptport(), "USB1:");
        ASSERT_TRUE(k.SetPrinterAsDefault("Basement"));
    }
    ASSERT_EQ(headlessprinters().deviceentries.size(), 2u);
    EXPECT_EQ(headlessprinters().deviceentries[0], "Basement,Recorder,REC:");
    EXPECT_EQ(headlessprinters().deviceentries[1], "Office,Laser,USB1:");
    // A Device entry of one comma: no driver, the port after the comma.
    headlessprinters().deviceline = "Office,USB1:";
    cSetDfltPrinter k;
    EXPECT_EQ(k.kept(), "Office");
    EXPECT_EQ(k.keptdriver(), "");
    EXPECT_EQ(k.keptport(), "USB1:");
}

// Where only the spooler keeps the default, the change goes through it and writes no entry.
TEST_F(DefaultPrinter, TheSpoolerMethodChangesTheDefaultOrRefusesIt) {
    headlessprinters().spooleronly = true;
    headlessprinters().spoolerrefuses = {"Attic"};
    headlessprinters().printerlist.push_back("Attic");
    cSetDfltPrinter k;
    EXPECT_TRUE(k.SetPrinterAsDefault("Basement"));
    EXPECT_EQ(headlessprinters().defaultname, "Basement");
    EXPECT_FALSE(k.SetPrinterAsDefault("Attic"));
    EXPECT_FALSE(k.SetPrinterAsDefault(""));
    EXPECT_EQ(k.current(), "Basement");
    EXPECT_TRUE(headlessprinters().deviceentries.empty());
}

}  // namespace
}  // namespace cnc
