// The printed cutting list of the current plate, read back from the recorded page.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/drawing.h"
#include "nesting/output/printnest.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "ui/printlayout.h"
#include "config/configstate.h"
#include "config/controls.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"

namespace cnc {
namespace {

// Runs printnest() against a recording printer and compares the recorded text, spacing included,
// with the expected cutting list. SetUp offers two printers and sizes the tables; place() and
// part() then fill the placement arrays and the part table, and printed() hands back the newest
// document's lines. A placement names its part by number, so the file name and area on its line
// come from the part table. Printers, settings and flags are globals, which is why the printer is
// released both before and after a test.
class PrintNest : public ::testing::Test {
protected:
    void SetUp() override {
        releaseprinter();
        setchosenprintername(std::string());
        initcapacities();
        sizenestarrays();
        nest.parttable.size(4);
        headlessprinters().printerlist = {"Office", "Plotter Room"};
        headlessprinters().defaultname = "Office";
    }
    void TearDown() override { releaseprinter(); }
    // Placement k of part `part` at (x, y) turned `degrees`.
    void place(int part, float x, float y, float degrees) {
        nestplacementarrays& a = core.nestarrays;
        // The count goes up before the store, so the first placement is k = 1 and slot 0 stays
        // unused. The angle is kept in radians: 90 degrees goes in as about 1.5708 and has to come
        // out of the list as 90 again.
        const int k = ++a.nplaced;
        a.partno[k] = static_cast<int16_t>(part);
        a.placex[k] = x, a.placey[k] = y, a.angle[k] = static_cast<float>(degrees * 3.14159265358979 / 180);
    }
    void part(int p, const std::string& file, float area) {
        nest.parttable.partfile[static_cast<std::size_t>(p)] = file;
        nest.parttable.netarea[static_cast<std::size_t>(p)] = area;
    }
    std::vector<std::string> printed() {
        auto& docs = headlessprinters().documents;
        // With no document recorded the result is an empty list, since back() on an empty vector
        // is undefined.
        return docs.empty() ? std::vector<std::string>{} : docs.back()->alllines();
    }
};

const std::string title = std::string(19, ' ') + "**** CUTTING LIST ****";
const std::string rule = std::string(23, ' ') + std::string(30, '-');
// The unit comes with its own leading space. The text before the gap is 41 characters long, so the
// 53 spaces put "Total Area" at column 94 counted from 0, the column where the area figure of a
// line starts too.
std::string heading(const std::string& area) {
    return "Nest   Partname     X     Y      Rotation" + std::string(53, ' ') + "Total Area" + area;
}

TEST_F(PrintNest, ThreePlacementsGiveTitleHeadingALineEachAndTheTotal) {
    // Areas go in as square millimetres and print as square metres to four places: 125000 gives
    // 0.1250 and 62500.5 gives 0.0625. One path has backslashes and the other slashes; both must
    // shrink to the bare file name.
    part(1, "C:\\PARTS\\FLANGE.CAM", 125000);
    part(2, "/home/op/parts/BRACKET.CAM", 62500.5f);
    place(1, 100, 50, 0);
    place(2, 400.5f, 60, 90);
    place(1, 700, 250, 180);
    // The list goes through parts 1, 2 and 1, ending on part 1, yet the current part must still be
    // 2 afterwards.
    nest.curnest.curpart = 2;
    printnest();
    ASSERT_EQ(headlessprinters().documents.size(), 1u);
    const PrintedDocument& doc = *headlessprinters().documents[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.printer, "Office");
    ASSERT_EQ(doc.pages.size(), 1u);
    const std::vector<std::string> expected = {
        title,
        heading(" m2"),
        " 1   FLANGE.CAM    100.   50.         0       1" + std::string(47, ' ') + "0.1250",
        " 2   BRACKET.CAM   400.5  60.         90.     1" + std::string(47, ' ') + "0.0625",
        " 3   FLANGE.CAM    700.   250.        180.    1" + std::string(47, ' ') + "0.1250",
        rule,
        std::string(23, ' ') + "Total number of parts  3",
        rule,
    };
    EXPECT_EQ(printed(), expected);
    // Every text is the font size 10 the list is printed in.
    for (const PrintedItem& i : doc.pages[0]) EXPECT_EQ(i.points, 10) << i.text;
    EXPECT_EQ(nest.curnest.curpart, 2);
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(gfx.PLOTAREA.mousepointer, 0);
    EXPECT_FALSE(gfx.PLOTAREA.usermsg.visible);
}

TEST_F(PrintNest, AnEmptyPlatePrintsTheTotalsWithTheCountNought) {
    printnest();
    const std::vector<std::string> expected = {title, heading(" m2"), rule, std::string(23, ' ') + "Total number of parts  0", rule};
    EXPECT_EQ(printed(), expected);
}

TEST_F(PrintNest, InchModeGivesSquareFeetUnderAFeetHeading) {
    settings.inchinput = 1;
    setunitlabels();
    // Positions are held in millimetres and divided by this factor: 254 / 25.4 prints as 10 and
    // 508 / 25.4 as 20. A foot is 304.8 mm, so the area below comes to 2.5 square feet.
    settings.ncfactor = 25.4f;
    part(1, "PLATE.CAM", 304.8f * 304.8f * 2.5f);
    place(1, 254, 508, 45);
    printnest();
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], heading(" ft2"));
    EXPECT_EQ(lines[2].substr(0, 25), " 1   PLATE.CAM     10.   ");
    EXPECT_EQ(lines[2].substr(26, 3), "20.");
    EXPECT_EQ(lines[2].substr(94), "2.5000");
}

TEST_F(PrintNest, TheNamedPrinterIsUsedAndAnUnknownOneFallsBackToTheDefault) {
    setchosenprintername("Plotter Room");
    printnest();
    // This name is not in printerlist, so the second document must come from the default printer.
    setchosenprintername("Gone Away");
    printnest();
    ASSERT_EQ(headlessprinters().documents.size(), 2u);
    EXPECT_EQ(headlessprinters().documents[0]->printer, "Plotter Room");
    EXPECT_EQ(headlessprinters().documents[1]->printer, "Office");
}

// A printer that cannot print stops the list at its title: a message, nothing printed, the
// failure reported, the window's pointer and lines back to normal.
TEST_F(PrintNest, APrinterThatCannotPrintStopsAtTheTitle) {
    struct printercase {
        const char* name;
        std::vector<std::string> printers;
        std::set<std::string> dead;
    };
    const printercase cases[] = {
        {"no printer at all", {}, {}},
        {"a printer that fails", {"Office"}, {"Office"}},
    };
    for (const printercase& c : cases) {
        headlessui().clearlog();
        headlessprinters().documents.clear();
        headlessprinters().printerlist = c.printers;
        headlessprinters().deadprinters = c.dead;
        releaseprinter();
        place(1, 10, 10, 0);
        printnest();
        EXPECT_TRUE(printed().empty()) << c.name;
        EXPECT_TRUE(headlessui().logged("Printer not defined")) << c.name;
        EXPECT_EQ(core.statusflag, 1) << c.name;
        EXPECT_EQ(gfx.PLOTAREA.mousepointer, 0) << c.name;
        // A document may have been begun on the failing printer, but it must not have been ended.
        for (const auto& d : headlessprinters().documents) EXPECT_FALSE(d->ended) << c.name;
        // The failure leaves the flag at 1; clearing it makes the next case's 1 its own result.
        core.statusflag = 0;
    }
}

TEST_F(PrintNest, ACancelStopsTheLinesAndLeavesTheTotalsOut) {
    place(1, 10, 10, 0);
    // Raised before the call, so the title and heading still print while the one placement and the
    // totals are skipped. The document is ended all the same, and the cancel is used up: the flag
    // is back at 0.
    core.cancelflag = 1;
    printnest();
    const std::vector<std::string> expected = {title, heading(" m2")};
    EXPECT_EQ(printed(), expected);
    EXPECT_TRUE(headlessprinters().documents.back()->ended);
    EXPECT_EQ(core.cancelflag, 0);
}

}  // namespace
}  // namespace cnc
