// The NC File commands run whole with scripted answers: Scan, Plot, Cost and List of a program,
// the listing of a metric absolute program with the diagnostic columns line by line, its
// heading on every page, and a program with errors offering their listing.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "ncread/ncread.h"
#include "nesting/parts/partstore.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/ncverify.h"
#include "nctools/nctoolsroutines.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"
#include "nctools/plotcommands.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// A plate program of the kind the CAD program writes for the demo flange: a rapid to the
// pierce, a square outline cut and a hole, each switched on and off.
const char* const demoprogram =
    "G90\n"
    "G00X10Y10\n"
    "M07\n"
    "G01X110Y10\n"
    "G01X110Y60\n"
    "G01X10Y60\n"
    "G01X10Y10\n"
    "M08\n"
    "G00X40Y35\n"
    "M07\n"
    "G01X50Y35\n"
    "M08\n"
    "M30\n";

class VerifyCommands : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char pattern[] = "/tmp/cncverifycmdXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.plotmode = 1;
        core.workdir = root;
        core.homedir = root;
        settings.controllername = "Burny";
        nc.controlfileloaded = 1;
        core.entitycapacity = 200;
        core.pathcapacity = 20;
        initcapacities();
        redimtables();
        settings.currentcontrol = 1;
        settings.ncunitsper = 1;
        nc.processcount = 1;
        nc.processclass[1] = 2;
        nc.processname[1] = "PLASMA";
        nc.processlabel[1] = 'P';
        nc.oncode[1] = "M07", nc.onword[1] = "M", nc.onnumber[1] = 7;
        nc.offcode[1] = "M08", nc.offword[1] = "M", nc.offnumber[1] = 8;
        std::ofstream(root + "DEMO.NC") << demoprogram;
    }
    void TearDown() override { fs::remove_all(root); }
    int logged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : headlessui().log()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> t;
        for (const printitem& i : uis.frmPreview.VP.items) t.push_back(i.text);
        return t;
    }
};

// Each command reads the chosen program, shows it and does its own step, then waits for a key
// and asks for the next program; a cancel there ends it. The totals it stores are the program's.
TEST_F(VerifyCommands, ScanPlotCostAndListOfAProgram) {
    const Answer program = Answer::withtext(root + "DEMO.NC"), key = Answer::withkey(32);
    struct Case {
        const char* what;
        int16_t item;
        std::vector<Answer> script;
        std::vector<std::string> forms;  // forms and the printed page, in order
        std::size_t listed;              // lines of the listing document
    } cases[] = {
        {"Scan", 1, {program, key, Answer::cancel()}, {"FORM findfile", "FORM findfile"}, 0},
        {"Plot", 3, {program, Answer::ok(), Answer::withchoice(6), key, Answer::cancel()},
         {"FORM findfile", "FORM parmdata", "PAGE", "FORM findfile"}, 0},
        {"Cost", 4, {program, Answer::ok(), key, Answer::cancel()}, {"FORM findfile", "FORM cycle", "FORM findfile"}, 0},
        {"List", 5, {program, key, Answer::cancel()}, {"FORM findfile", "FORM findfile"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headlessui().reset();
        uis.frmPreview.VP.startdoc();
        uis.frmPreview.VP.enddoc();
        nest.curnest = nestrecord{};
        nest.ncfileitem = c.item;
        for (const Answer& a : c.script) headlessui().queue(a);
        verifync();
        std::vector<std::string> forms;
        for (const std::string& l : headlessui().log())
            if (l.rfind("FORM ", 0) == 0 || l == "PAGE") forms.push_back(l);
        EXPECT_EQ(forms, c.forms);
        EXPECT_TRUE(headlessui().scriptempty());
        EXPECT_EQ(nctools.verifyitem, c.item);
        EXPECT_EQ(nctools.plotncfilename, root + "DEMO.NC");
        EXPECT_EQ(logged("Errors.  Print Errors"), 0) << "a clean program";
        // 100 + 50 + 100 + 50 of the outline and 10 of the hole; rapids from the origin and
        // from the outline to the hole. A listing is judged by its lines.
        if (c.listed) {
            EXPECT_EQ(listing().size(), c.listed);
        }
        EXPECT_NEAR(nest.curnest.cutlength, 310, 0.01);
        EXPECT_NEAR(nest.curnest.rapid, std::hypot(10.0, 10.0) + std::hypot(30.0, 25.0), 0.01);
        EXPECT_FALSE(gfx.PLOTAREA.xcoord.visible) << "the command's labels are hidden at its end";
    }
}

// Every move listed where it ends, with the diagnostic columns: the motion mode, the process of
// the block and the process in force, the block, absolute and metric.
TEST_F(VerifyCommands, TheListingOfAMetricAbsoluteProgramWithDiagnostics) {
    settings.diagnosticlevel = 2;
    nest.ncfileitem = 5;
    headlessui().queue({Answer::withtext(root + "DEMO.NC"), Answer::withkey(32), Answer::cancel()});
    verifync();
    EXPECT_EQ(listing(), (std::vector<std::string>{
                             std::string(30, ' ') + "File .. \t" + root + "DEMO.NC",
                             "1\t10\t10\t0\t0\t0\tG00X10Y10\tAbs\tmm",
                             "2\t110\t10\t1\t1\t1\tG01X110Y10\tAbs\tmm",
                             "3\t110\t60\t1\t1\t1\tG01X110Y60\tAbs\tmm",
                             "4\t10\t60\t1\t1\t1\tG01X10Y60\tAbs\tmm",
                             "5\t10\t10\t1\t1\t1\tG01X10Y10\tAbs\tmm",
                             "6\t40\t35\t0\t0\t0\tG00X40Y35\tAbs\tmm",
                             "7\t50\t35\t1\t1\t1\tG01X50Y35\tAbs\tmm",
                         }));
    EXPECT_EQ(nctools.listingon, 0) << "only while the listing is made";
}

// The scan pass's errors are counted for the question; Yes lists each error with its block,
// No lists nothing.
TEST_F(VerifyCommands, AProgramWithErrorsOffersTheirListing) {
    std::ofstream(root + "BAD.NC") << "G90\nG00X10Y10\nM07\nG01X20&Y10\nG01X30Y10\nG01X40!Y10\nM08\nM30\n";
    nest.ncfileitem = 1;
    headlessui().queue({Answer::withtext(root + "BAD.NC"), Answer::no(), Answer::withkey(32), Answer::cancel()});
    verifync();
    EXPECT_EQ(logged(" 2 Errors.  Print Errors"), 1);
    EXPECT_TRUE(listing().empty()) << "No lists nothing";
    EXPECT_TRUE(headlessui().scriptempty());

    headlessui().reset();
    headlessui().queue({Answer::withtext(root + "BAD.NC"), Answer::yes(), Answer::withkey(32), Answer::cancel()});
    verifync();
    EXPECT_EQ(logged(" 2 Errors.  Print Errors"), 1);
    const std::vector<std::string> lines = listing();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("G01X20&Y10"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("? Error"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("G01X40!Y10"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("? Error"), std::string::npos) << lines[3];
    EXPECT_EQ(ncread.ncw.nclisting, 0);
    EXPECT_TRUE(headlessui().scriptempty());
}

// The Escape that answers the wait after one program, or the List before, is not a key pressed
// during the next program's passes: the next program is read whole, and its errors are asked.
TEST_F(VerifyCommands, AnEscapeAtTheWaitDoesNotStopTheNextProgram) {
    std::ofstream(root + "BAD.NC") << "G90\nG00X10Y10\nM07\nG01X20&Y10\nG01X30Y10\nG01X40!Y10\nM08\nM30\n";
    const Answer escape = Answer::withkey(27);
    // List, then Scan of a faulty program, each its own command.
    nest.ncfileitem = 5;
    headlessui().queue({Answer::withtext(root + "DEMO.NC"), escape, Answer::cancel()});
    verifync();
    EXPECT_EQ(listing().size(), 8u);
    EXPECT_NEAR(nest.curnest.cutlength, 310, 0.01) << "the List plot drew every move";
    EXPECT_TRUE(headlessui().scriptempty());

    headlessui().reset();
    nest.ncfileitem = 1;
    headlessui().queue({Answer::withtext(root + "BAD.NC"), Answer::no(), escape, Answer::cancel()});
    verifync();
    EXPECT_EQ(logged(" 2 Errors.  Print Errors"), 1);
    EXPECT_TRUE(headlessui().scriptempty());

    // Two programs in one Scan: the first's wait answered with Escape.
    headlessui().reset();
    headlessui().queue({Answer::withtext(root + "DEMO.NC"), escape, Answer::withtext(root + "BAD.NC"), Answer::no(), escape,
                        Answer::cancel()});
    verifync();
    EXPECT_EQ(logged(" 2 Errors.  Print Errors"), 1);
    EXPECT_TRUE(headlessui().scriptempty());
    EXPECT_EQ(nctools.plotncfilename, root + "BAD.NC");
}

}  // namespace
}  // namespace cnc
