// The print set-up: the printers offered and the page set-up it applies.
#include "ui/printsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"

namespace cnc {
namespace {

class PrintSetup : public ::testing::Test {};

// The set-up lists the printers in the system's order with the default chosen; a printer
// named that no longer exists gives way to the default; no printer at all says so.
TEST_F(PrintSetup, TheSetUpOffersThePrintersWithTheDefaultChosen) {
    headlessprinters().printerlist = {"Office", "Basement", "Plant"};
    headlessprinters().defaultname = "Basement";
    struct setupcase {
        const char* what;
        std::string named;
        int chosen;
    };
    const setupcase cases[] = {{"none named", "", 1}, {"one named", "Plant", 2}, {"one gone", "Gone", 1}};
    for (const setupcase& c : cases) {
        PrintSetupForm f;
        f.printer = c.named;
        f.load();
        EXPECT_EQ(f.cboPrinter.items, headlessprinters().printerlist) << c.what;
        EXPECT_EQ(f.cboPrinter.listindex, c.chosen) << c.what;
        EXPECT_FALSE(f.lblNoPrinter.visible) << c.what;
    }
    headlessprinters().printerlist.clear();
    PrintSetupForm none;
    none.load();
    EXPECT_EQ(none.cboPrinter.listindex, -1);
    EXPECT_EQ(none.lblNoPrinter.caption, "Printer not defined");
}

TEST_F(PrintSetup, TheSetUpAppliesPrinterOrientationAndPaperUnlessCancelled) {
    headlessprinters().printerlist = {"Office", "Basement"};
    headlessprinters().defaultname = "Office";
    PageRecorder page;
    page.refused = {PAPER_9X11};
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& s = dynamic_cast<PrintSetupForm&>(f);
        s.controls();
        s.cboPrinter.listindex = 1;
        s.optPortrait.value = 0, s.optLandscape.value = 1;
        s.cboPaper.listindex = 0;
        s.cmdOK.onclick();
    }));
    EXPECT_TRUE(printsetup(page));
    EXPECT_EQ(page.devicename(), "Basement");
    EXPECT_EQ(page.orientation(), 2);
    EXPECT_EQ(page.papersize(), PAPER_A3);
    headlessui().queue(Answer::withaction([](Form& f) {
        auto& s = dynamic_cast<PrintSetupForm&>(f);
        s.controls();
        s.cboPaper.listindex = 2;
        s.cmdOK.onclick();
    }));
    EXPECT_TRUE(printsetup(page));
    // A paper the printer refuses leaves the page's own.
    EXPECT_EQ(page.papersize(), PAPER_A3);
    headlessui().queue(Answer::cancel());
    EXPECT_FALSE(printsetup(page));
    EXPECT_EQ(page.devicename(), "Basement");
}

}  // namespace
}  // namespace cnc
