// The costing driven headless: a run over fixed NC totals with every summary, row and cost
// value, the inputs saved to TEMP.RES and restored by row position, the file's bad forms,
// the grid's in-cell editor, the material list and picker, and the print of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "config/controls.h"
#include "nesting/costing/costing.h"
#include "nesting/nesting.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/headlessprint.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "nesting/neststate.h"
#include "nesting/costing/costingstate.h"
#include "ui/uistate.h"

namespace cnc {
namespace {

// The calendar stands still; the monotonic time runs, so an acknowledged message's wait ends.
class FixedClock : public Clock {
public:
    // Grows by 1 on each reading, so a loop that waits for time to pass ends after some calls with
    // no real delay.
    double seconds = 0;
    double monotonicseconds() override { return seconds += 1; }
    std::tm localtime() override {
        std::tm t{};
        // tm counts years from 1900 and months from 0, so tm_mon 2 is March and the date shown is
        // 03-07-2026.
        t.tm_year = 2026 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3;
        return t;
    }
    void sleepseconds(double s) override { seconds += s; }
};

// Holds one fixed program: the rapids, three processes and a part of half the plate's area. SetUp
// loads it into the globals, run() opens the dialog over it with costcycle(), and the checks run
// inside the dialog while its controls are filled. TEMP.RES in root carries the inputs from one
// run to the next within a test.
class Costing : public ::testing::Test {
protected:
    // setclock() is given a pointer to this member, so TearDown takes it away before the fixture
    // is destroyed.
    FixedClock fixed;
    std::string root;
    costingform& f = nestcosting.cycle;

    void SetUp() override {
        setclock(&fixed);
        // The process number keeps test processes that run side by side out of each other's
        // folder. The trailing slash matters, as file names are appended straight to root.
        root = (std::filesystem::temp_directory_path() / ("costing-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        core.homedir = root;
        core.workdir = root;
        gfx.PLOTAREA.enabled = false;
        // Three processes; the second cut nothing and gets no row.
        nc.processcount = 3;
        nc.processname[1] = "CUT";
        nc.processname[2] = "MARK";
        nc.processname[3] = "DRILL";
        // Element 0 is the rapid travel, and the processes count from 1. Lengths are in
        // millimetres: 5000 is shown as 5 metres.
        nctools.processlengths[0] = 5000;
        nctools.processlengths[1] = 12000;
        nctools.processlengths[3] = 800;
        ncread.ncw.usage[1] = 4;
        ncread.ncw.usage[3] = 2;
        // Half of the 1000 x 500 plate, which gives the utilization of 50.
        core.partarea = 250000;
        settings.platelength = 1000, settings.platewidth = 500;
        nest.curnest.platelength = 1000, nest.curnest.platewidth = 500;
        core.DWG1.thickness = 10;
        core.DWG1.NLS = 42;
        core.DWG1.partwidth = 800, core.DWG1.partheight = 400;
        nest.curnest.density = 7850;
        nctools.linechars = 1234;
        nctools.plotncfilename = "C:\\JOBS\\FLANGE.NC";
        settings.controllername = "PLASMA 1";
    }
    void TearDown() override {
        setclock(nullptr);
        // With the error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Runs one costing; `during` sees the dialog while it is shown, then Exit is pressed.
    void run(const std::function<void(costingform&)>& during = {}) {
        // Queued first, because costcycle() shows the dialog and takes the answer before it
        // returns; for the same reason holding during by reference is enough. A failed ASSERT in
        // during leaves only that function, so Exit is still pressed.
        headlessui().queue({Answer::withaction([&](Form& form) {
            auto& c = dynamic_cast<costingform&>(form);
            if (during) during(c);
            c.Command2_Click();
        })});
        costcycle();
    }
    // The inputs an operator types: feed, price per pierce, seconds per pierce per row.
    static void typeinputs(costingform& c) {
        const char* rows[3][3] = {{"10000", "", ""}, {"2000", "0.5", "30"}, {"", "1.25", "6"}};
        for (int r = 0; r < 3; ++r) {
            // Writing to a cell is a plain assignment that recalculates nothing. The settext calls
            // below do recalculate, so the cells have to be filled first.
            c.gcosting.cell(r + 1, 2) = rows[r][0];
            c.gcosting.cell(r + 1, 4) = rows[r][1];
            c.gcosting.cell(r + 1, 5) = rows[r][2];
        }
        // Text1[2] is the handling time in minutes, Text1[1] the machine rate per hour and
        // Text1[0] the material price per tonne.
        c.Text1[2].settext("5");
        c.Text1[1].settext("60");
        c.Text1[0].settext("1000");
    }
    // Binary, so that the line ends reach the file exactly as a case gives them.
    void write(const std::string& content) { std::ofstream(root + "TEMP.RES", std::ios::binary) << content; }
    std::string tempres() {
        std::ifstream in(root + "TEMP.RES", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Costing, ACostingOverFixedTotalsShowsEverySummaryRowAndCostValue) {
    run([](costingform& c) {
        EXPECT_EQ(c.caption, "NC Profile Costing");
        EXPECT_EQ(c.Label1.caption, "NC Program Costing");
        EXPECT_EQ(c.filenamevalue.caption, "FLANGE.NC");
        EXPECT_EQ(c.datevalue.caption, "03-07-2026");
        EXPECT_EQ(c.timevalue.caption, "09:05:03");
        EXPECT_EQ(c.blocks().caption, "42");
        EXPECT_EQ(c.characters().caption, "1234");
        EXPECT_EQ(c.control().caption, "PLASMA 1");
        EXPECT_EQ(c.torches().caption, " 1");
        // A whole value keeps its point here, and a value below 1 has no zero in front of it, as
        // in .25 further down.
        EXPECT_EQ(c.thickness.text, "10.");
        EXPECT_EQ(c.Text3.text, "7850.");
        EXPECT_EQ(c.platewidth().caption, "1000.");
        EXPECT_EQ(c.plateheight().caption, "500.");
        EXPECT_EQ(c.utilization().caption, "50.");
        EXPECT_EQ(c.cutarea().caption, ".25");
        EXPECT_EQ(c.rightcaption[0].caption, "Plate Width");
        EXPECT_EQ(c.midcaption[0].caption, "Plate Thickness");
        // Header, the rapid row, the two processes that worked, and spare rows to 3 + 3.
        ASSERT_EQ(c.gcosting.rows(), 6);
        EXPECT_EQ(c.gcosting.cell(0, 1), "Distance (metres)");
        const char* rows[3][3] = {{"RAPID", "5.", "0"}, {"CUT", "12.", "4."}, {"DRILL", ".8", "2."}};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(c.gcosting.cell(r + 1, 0), rows[r][0]) << r;
            EXPECT_EQ(c.gcosting.cell(r + 1, 1), rows[r][1]) << r;
            EXPECT_EQ(c.gcosting.cell(r + 1, 3), rows[r][2]) << r;
        }
        EXPECT_EQ(c.gcosting.cell(4, 0), "");
        typeinputs(c);
        // 5000/10000; 12000/2000 + 4 x 30 s; 2 x 6 s; plus 5 minutes handling.
        EXPECT_EQ(c.gcosting.cell(1, 6), ".5");
        EXPECT_EQ(c.gcosting.cell(2, 6), "8.");
        EXPECT_EQ(c.gcosting.cell(3, 6), ".2");
        // 0.5 + 8 + 0.2 + 5 minutes. At 60 an hour one minute costs 1, so the machine cost below
        // is the same figure.
        EXPECT_EQ(c.totaltime.caption, "13.7");
        // 0.25 m2 x 0.01 m x 7850 = 19.625 kg for the part; the plate's 0.5 m2 gives 39.25 kg, and
        // the scrap is the difference.
        EXPECT_EQ(c.cutweight().caption, "19.625");
        EXPECT_EQ(c.plateweight().caption, "39.25");
        EXPECT_EQ(c.scrapweight().caption, "19.625");
        // Shown rounded to .039 tonnes but priced unrounded: 0.03925 x 1000 = 39.25, where .039
        // would give 39.
        EXPECT_EQ(c.weight.caption, ".039");
        EXPECT_EQ(c.materialcost.caption, "39.25");
        EXPECT_EQ(c.machinetime.caption, "13.7");
        // 4 x 0.5 + 2 x 1.25 = 4.5. The total then adds 39.25 + 13.7 + 4.5.
        EXPECT_EQ(c.piercecosts.caption, "4.5");
        EXPECT_EQ(c.total.caption, "57.45");
    });
    EXPECT_EQ(nest.curnest.partsarea, 250000);
    EXPECT_FLOAT_EQ(settings.platelength, 1000) << "a plate given on entry stays";
    EXPECT_FALSE(f.loaded) << "the dialog is unloaded at the end";
    EXPECT_TRUE(nestcosting.costoplist.empty());
}

// The dialog as a person sees it, metric and inch: every grid heading whole in its column at
// the form's font, the columns within the grid, every caption within its label, and the form
// on a 1024-pixel screen. Machine names the control type; Control the controller.
TEST_F(Costing, EveryHeadingIsWholeInItsColumnAndMachineNamesTheControlType) {
    struct {
        int16_t inch, control;
        const char* machine;
    } cases[] = {{0, 2, "FANUC"}, {1, 3, "Laser Lab"}, {0, 42, "TRUMPF"}};
    for (const auto& k : cases) {
        settings.inchinput = k.inch;
        settings.currentcontrol = k.control;
        run([&](costingform& c) {
            EXPECT_EQ(c.machine().caption, k.machine);
            EXPECT_EQ(c.control().caption, "PLASMA 1");
            // Sizes are in twips, 15 to a pixel, which is where the factor in these checks comes
            // from.
            EXPECT_LE(c.width, 1024 * 15.0);
            GridControl& g = c.gcosting;
            double sum = 0;
            for (int col = 0; col < 7; ++col) {
                sum += g.columnwidth(col);
                // About 7 pixels a character of the form's 8-point font, and the cell's margins.
                const std::string& heading = g.cell(0, col);
                // For the 17 characters of "Distance (metres)" this asks for (17 x 7 + 12) x 15 =
                // 1965 twips.
                EXPECT_GE(g.columnwidth(col), (static_cast<double>(heading.size()) * 7 + 12) * 15.0)
                    << "\"" << heading << "\" is cut, inch " << k.inch;
            }
            EXPECT_LE(sum, g.width);
            for (const Control* ctl : c.controls()) {
                // A hidden control cannot be seen to run off the form, so its place does not
                // matter.
                if (!ctl->visible) continue;
                EXPECT_LE(ctl->left + ctl->width, c.width) << ctl->name << " runs off the right";
                if (const auto* l = dynamic_cast<const LabelControl*>(ctl)) {
                    // Text above 9 points is reckoned at 10 pixels a character instead of 7. This
                    // is an estimate from the length of the caption, not a measured width.
                    const double each = (l->fontsize > 9 ? 10 : 7) * 15.0;
                    EXPECT_LE(static_cast<double>(l->caption.size()) * each, l->width)
                        << l->name << "(" << l->index << ") \"" << l->caption << "\"";
                }
            }
        });
    }
    // These settings outlive the test and SetUp does not set them, so the last case would
    // otherwise carry over into later tests.
    settings.inchinput = 0;
    settings.currentcontrol = 0;
}

TEST_F(Costing, TheTotalAddsTheAmountsAsShown) {
    run([](costingform& c) {
        // Each amount rounds to 0 on its own, while their unrounded sum is 0.008.
        c.Text1[2].settext("0.24");
        c.Text1[1].settext("1");
        c.Text1[0].settext("0.1019");
        // 0.24 minutes at 1 an hour cost 0.004, and 0.03925 tonnes at 0.1019 cost about 0.004.
        // Adding the rounded amounts keeps the total equal to the sum of the figures on the
        // screen; the unrounded 0.008 would show as .01.
        EXPECT_EQ(c.machinetime.caption, "0");
        EXPECT_EQ(c.materialcost.caption, "0");
        EXPECT_EQ(c.total.caption, "0");
    });
}

TEST_F(Costing, PlateOrRectangleTorchesAndInchUnits) {
    struct Case {
        const char* what;
        float platex, platey;
        int16_t torches;
        int16_t inch;
        const char* torchtext;
        const char* width;
        const char* caption;
        const char* cutweight;
        const char* utilization;
        int16_t nestdata;
        const char* cutarea;
        // The plate length in the settings after the run: with no plate given it must still be 0,
        // although the part's rectangle was used for the costing.
        float afterx;
    };
    // A nest's cut area counts every torch's copy; a single program's is its own.
    const Case cases[] = {
        {"given plate", 1000, 500, 1, 0, " 1", "1000.", "Plate Width", "19.625", "50.", 0, ".25", 1000},
        {"two torches", 1000, 500, 2, 0, " 2 @ 1500", "1000.", "Plate Width", "39.25", "100.", 0, ".25", 1000},
        {"two torches on a nest", 1000, 500, 2, 0, " 2 @ 1500", "1000.", "Plate Width", "39.25", "100.", 1, ".5", 1000},
        {"part's rectangle", 0, 0, 1, 0, " 1", "800.", "Rect. Width", "19.625", "78.13", 0, ".25", 0},
        // The boxes show 0.394 in and 490.145 lb/ft3: the weight is worked out from them.
        {"inches", 1000, 500, 1, 1, " 1", "39.37", "Plate Width", "43.306", "50.", 0, "2.69", 1000},
    };
    // Two torches cut two copies, so weight and utilization double. The part's rectangle is 800 x
    // 400 = 320000 mm2, of which 250000 is 78.125 percent, shown as 78.13. In inches 2.691 ft2 x
    // 0.394 / 12 ft x 490.145 gives 43.306 lb, where converting 19.625 kg directly would give
    // about 43.27.
    for (const Case& c : cases) {
        settings.platelength = c.platex, settings.platewidth = c.platey;
        nest.curnest.platelength = c.platex, nest.curnest.platewidth = c.platey;
        nest.curnest.ntorches = c.torches;
        nest.curnest.torchspacing = 1500;
        nest.curnest.areacut = 0;
        nest.nestdata = c.nestdata;
        settings.inchinput = c.inch;
        // Set again on each pass because the dialog's boxes can write back into these two, as the
        // inch test below does on purpose.
        core.DWG1.thickness = 10;
        nest.curnest.density = 7850;
        // Exit writes the file at the end of each run; left in place, it would hand the inputs of
        // one case to the next.
        std::filesystem::remove(root + "TEMP.RES");
        run([&](costingform& d) {
            EXPECT_EQ(d.torches().caption, c.torchtext) << c.what;
            EXPECT_EQ(d.platewidth().caption, c.width) << c.what;
            EXPECT_EQ(d.rightcaption[0].caption, c.caption) << c.what;
            EXPECT_EQ(d.cutweight().caption, c.cutweight) << c.what;
            EXPECT_EQ(d.utilization().caption, c.utilization) << c.what;
            EXPECT_EQ(d.cutarea().caption, c.cutarea) << c.what;
        });
        EXPECT_FLOAT_EQ(settings.platelength, c.afterx) << c.what;
    }
}

TEST_F(Costing, InchModeTakesInchesAndPoundsAndShowsFeet) {
    settings.inchinput = 1;
    run([](costingform& c) {
        EXPECT_EQ(c.midunit[0].caption, "in");
        EXPECT_EQ(c.midunit[2].caption, "lb/ft3");
        EXPECT_EQ(c.midunit[3].caption, "ft2");
        EXPECT_EQ(c.rightunit[2].caption, "lb");
        EXPECT_EQ(c.tonnesat.caption, "tons");
        EXPECT_EQ(c.pertonne.caption, "$/ton");
        EXPECT_EQ(c.gcosting.cell(0, 1), "Distance (Feet)");
        // Distances are in feet but feeds stay in inches per minute, so a time worked out from the
        // two needs a factor of 12.
        EXPECT_EQ(c.gcosting.cell(0, 2), "Feedrate (in/min)");
        EXPECT_EQ(c.gcosting.cell(2, 1), "39.37") << "12000 mm in feet";
        c.thickness.settext("0.5");
        EXPECT_NEAR(core.DWG1.thickness, 12.7, 1e-4);
        // The box shows 490.145 for 7850, a factor of about 16.016, so 490 comes back as about
        // 7847.7.
        c.Text3.settext("490");
        EXPECT_NEAR(nest.curnest.density, 7848, 1);
    });
}

TEST_F(Costing, ExitWritesTheInputsAndASecondCostingRestoresThemByRowPosition) {
    // The first record holds thickness, material row, density, handling time, material price and
    // machine rate. The count of 2 leaves out the rapids, so 2 + 1 rows of three cells follow:
    // feed, price per pierce and seconds per pierce.
    run([](costingform& c) { typeinputs(c); });
    // The boxes as they stand, the listed-process count, then the three cells of each row.
    EXPECT_EQ(tempres(),
              "\"10.\",0,\"7850.\",\"5\",\"1000\",\"60\"\r\n2\r\n"
              "\"10000\"\r\n\"\"\r\n\"\"\r\n\"2000\"\r\n\"0.5\"\r\n\"30\"\r\n\"\"\r\n\"1.25\"\r\n\"6\"\r\n");

    // Another program: only its first process cut, and its thickness and density are its own.
    nctools.processlengths[3] = 0;
    // With neither length nor usage the process gets no row, so the values saved for the third row
    // have no process to belong to.
    ncread.ncw.usage[3] = 0;
    core.DWG1.thickness = 6;
    nest.curnest.density = 2700;
    run([](costingform& c) {
        EXPECT_EQ(c.thickness.text, "6.") << "the part's thickness, never the saved one";
        EXPECT_EQ(c.Text3.text, "2700.");
        EXPECT_EQ(c.Text1[2].text, "5");
        EXPECT_EQ(c.Text1[1].text, "60");
        EXPECT_EQ(c.Text1[0].text, "1000");
        // The cells come back as typed, "10000" and not "10000.", since the text is restored and
        // not formatted again.
        EXPECT_EQ(c.gcosting.cell(1, 2), "10000");
        EXPECT_EQ(c.gcosting.cell(2, 0), "CUT");
        EXPECT_EQ(c.gcosting.cell(2, 2), "2000");
        EXPECT_EQ(c.gcosting.cell(3, 4), "1.25") << "the third row's values stay on the third row";
        EXPECT_EQ(c.gcosting.cell(3, 0), "");
    });
}

TEST_F(Costing, BadTempResRestoresWhatItCanAndCostsTheRestAsZero) {
    struct Case {
        const char* what;
        // Null stands for no file at all, as opposed to an empty one.
        const char* content;
        const char* handling;
        const char* feed1;
        const char* feed2;
        int16_t material;
    };
    // A bad field costs only what hangs on it. A complete "4" is restored even where the record
    // ends after it, while one without its closing quote is not. A count that is negative, 26 or
    // no number drops the rows but keeps the first record. A count of 0 falls back to the two
    // processes listed, so 800 still reaches row 2. Material row 77 is refused, and words such as
    // "fast" are restored as text.
    const Case cases[] = {
        {"missing", nullptr, "0", "", "", 0},
        {"empty", "", "0", "", "", 0},
        {"cut short in the first record", "\"3\",0,\"7000\",\"4\"", "4", "", "", 0},
        {"cut short in a quoted text", "\"3\",0,\"7000\",\"4", "0", "", "", 0},
        {"cut short in the rows", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\r\n2\r\n\"900\"\r\n\"\"\r\n", "4", "900", "", 0},
        {"negative count", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\r\n-2\r\n\"900\"\r\n\"\"\r\n\"\"\r\n", "4", "", "", 0},
        {"count past the process table", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\r\n26\r\n\"900\"\r\n", "4", "", "", 0},
        {"count not a number", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\r\nabc\r\n\"900\"\r\n", "4", "", "", 0},
        {"zero count: the program's own", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\r\n0\r\n\"900\"\r\n\"\"\r\n\"\"\r\n\"800\"\r\n",
         "4", "900", "800", 0},
        {"material past the table", "\"3\",77,\"7000\",\"4\",\"1\",\"2\"\r\n", "4", "", "", 0},
        {"non-numbers", "\"x\",y,\"z\",\"many\",\"1\",\"2\"\r\n1\r\n\"fast\"\r\n\"\"\r\n\"\"\r\n", "many", "fast", "", 0},
        {"lone line feeds", "\"3\",0,\"7000\",\"4\",\"1\",\"2\"\n1\n\"900\"\n\"\"\n\"\"\n\"700\"\n", "4", "900", "700", 0},
    };
    for (const Case& c : cases) {
        // The run before has left its own file, which must be gone for the missing case. The
        // material row is zeroed below so that one taken from the file would show.
        std::filesystem::remove(root + "TEMP.RES");
        if (c.content) write(c.content);
        cfg.materialrow = 0;
        run([&](costingform& d) {
            EXPECT_EQ(d.Text1[2].text, c.handling) << c.what;
            EXPECT_EQ(d.gcosting.cell(1, 2), c.feed1) << c.what;
            EXPECT_EQ(d.gcosting.cell(2, 2), c.feed2) << c.what;
            EXPECT_EQ(cfg.materialrow, c.material) << c.what;
            // The saved records say 3, but the thickness comes from the program and is not
            // restored.
            EXPECT_EQ(d.thickness.text, "10.") << c.what;
            // Whatever was restored, the costing comes out as a number.
            EXPECT_FALSE(d.total.caption.empty()) << c.what;
        });
        // Exit writes a new file even where there was none or it could not be read in full.
        EXPECT_TRUE(std::filesystem::exists(root + "TEMP.RES")) << c.what;
    }
}

TEST_F(Costing, NoProcessesIsReportedAndTheRapidRowStandsAlone) {
    nc.processcount = 0;
    run([](costingform& c) {
        // Header, rapid row and one spare: the process count plus 3, the same rule that gave 6
        // rows for three processes.
        ASSERT_EQ(c.gcosting.rows(), 3);
        EXPECT_EQ(c.gcosting.cell(1, 0), "RAPID");
        EXPECT_EQ(c.gcosting.cell(1, 1), "5.");
        EXPECT_EQ(c.gcosting.cell(2, 0), "");
    });
    EXPECT_TRUE(headlessui().logged("Cannot cost.   Operations not defined"));
}

TEST_F(Costing, NoPlateAndNoPartSizeLeavesThePlateWeightsZero) {
    settings.platelength = settings.platewidth = 0;
    nest.curnest.platelength = nest.curnest.platewidth = 0;
    // With the part's rectangle at 0 as well there is no plate area to divide by, and the
    // utilization still has to come out as 0. The cut weight rests on the part's own area and
    // stays.
    core.DWG1.partwidth = core.DWG1.partheight = 0;
    run([](costingform& c) {
        EXPECT_EQ(c.plateweight().caption, "0");
        EXPECT_EQ(c.scrapweight().caption, "0");
        EXPECT_EQ(c.utilization().caption, "0");
        EXPECT_EQ(c.cutweight().caption, "19.625");
    });
}

// The in-cell editor: what a key on a cell opens, what reaches the cell, and the commits.
TEST_F(Costing, TheGridEditorTakesDigitsIntoTheInputColumnsOnly) {
    run([](costingform& c) {
        GridControl& g = c.gcosting;
        // Column 1 is a distance, which comes from the program: the key opens the editor, but the
        // 7 is not taken and the cell keeps its 12.
        g.row = 2, g.col = 1;
        c.gcosting_KeyPress('7');
        EXPECT_TRUE(c.Txtedit.visible);
        EXPECT_EQ(c.Txtedit.text, "") << "a distance cell opens the editor empty";
        EXPECT_EQ(g.cell(2, 1), "12.");

        g.row = 2, g.col = 2;
        g.cell(2, 2) = "1500";
        c.gcosting_KeyPress('3');
        EXPECT_EQ(g.cell(2, 2), "3") << "the typed digit replaces the feed";
        // Keys typed into the open editor reach the cell at once: x is dropped, and 0 is added
        // behind the 3.
        c.typekey('x');
        c.typekey('0');
        EXPECT_EQ(g.cell(2, 2), "30");
        // Opening with a letter starts from empty text and clears the cell as well, which is why
        // the backspace that follows finds nothing to show.
        c.gcosting_KeyPress('A');
        EXPECT_EQ(c.Txtedit.text, "") << "a letter is dropped";
        c.gcosting_KeyPress(costkeybackspace);
        EXPECT_EQ(c.Txtedit.text, "") << "the cell holds what the dropped letter left";
        g.cell(2, 2) = "2000";
        c.gcosting_KeyPress(costkeybackspace);
        EXPECT_EQ(c.Txtedit.text, "2000") << "a control key opens the cell's text";
        // The caret stands behind the last character, so the next backspace takes the final 0 and
        // leaves 200.
        EXPECT_EQ(c.Txtedit.selstart, 4);
        c.typekey(costkeybackspace);
        EXPECT_EQ(g.cell(2, 2), "200");
        c.Txtedit_KeyDown(costkeyenter);
        EXPECT_FALSE(c.Txtedit.visible);
        EXPECT_EQ(g.cell(2, 6), "60.") << "12000 mm at 200 mm/min";

        // Esc keeps the typed text without recalculating; the next recalculation takes it.
        c.gcosting_KeyPress('4');
        // 4000 would make the time 12000 / 4000 = 3 minutes, but it stays at 60 until calcsheet()
        // runs.
        c.typekey('0');
        c.typekey('0');
        c.typekey('0');
        c.Txtedit_KeyDown(costkeyescape);
        EXPECT_FALSE(c.Txtedit.visible);
        EXPECT_EQ(g.cell(2, 2), "4000");
        EXPECT_EQ(g.cell(2, 6), "60.");
        c.calcsheet();
        EXPECT_EQ(g.cell(2, 6), "3.");
    });
}

TEST_F(Costing, ArrowsCommitAndMoveWithinTheRows) {
    struct Case {
        int row, key, after;
    };
    // Rows 1..4 hold the rapids, the processes and none; row 5 is the spare row.
    const Case cases[] = {{1, costkeyup, 1}, {2, costkeyup, 1}, {2, costkeydown, 3}, {5, costkeydown, 5}};
    run([&](costingform& c) {
        for (const Case& k : cases) {
            // Column 5 is seconds per pierce. The digit is in the cell before the arrow is
            // pressed, so even the spare row holds the 9.
            c.gcosting.row = k.row, c.gcosting.col = 5;
            c.gcosting_KeyPress('9');
            c.Txtedit_KeyDown(k.key);
            EXPECT_EQ(c.gcosting.row, k.after) << k.row << " " << k.key;
            EXPECT_EQ(c.gcosting.cell(k.row, 5), "9") << k.row;
            EXPECT_EQ(c.Txtedit.visible, k.row == 5) << "the spare row takes no commit";
            // In the spare row the arrow leaves the editor open, so it is closed by hand here.
            c.Txtedit.visible = false;
        }
        EXPECT_EQ(c.gcosting.cell(1, 6), "0") << "the rapids have no pierces";
        EXPECT_EQ(c.gcosting.cell(2, 6), ".6") << "4 x 9 s";
    });
}

TEST_F(Costing, ChoosingAMaterialRoundsTheDensityAndTakesThePricePerTonne) {
    cfg.materialcount = 2;
    cfg.materialsok = 1;
    // The table counts from 1 and the list from 0, so table row 2 is items[1] and listindex 1. The
    // blanks in the second record are there to be trimmed.
    cfg.materialtable[1] = materialrecord{"MILD STEEL", "S275", 7850.4f, 0.9f, "", "", {}};
    cfg.materialtable[2] = materialrecord{"ALUMINIUM ", " 5083", 0, 3.5f, "", "", {}};
    core.DWG1.material = "ALUMINIUM";
    core.DWG1.grade = "5083";
    run([](costingform& c) {
        ASSERT_EQ(c.Combo1.items.size(), 2u);
        EXPECT_EQ(c.Combo1.items[1], "ALUMINIUM 5083");
        EXPECT_EQ(cfg.materialrow, 2) << "the header's material is found, trimmed";
        EXPECT_EQ(c.Combo1.text, "ALUMINIUM 5083");
        EXPECT_EQ(c.Text3.text, "8000.") << "a material without a density weighs 8000";
        // The table's price is for a kilogram: 3.5 x 1000 gives 3500 a tonne.
        EXPECT_EQ(c.Text1[0].text, "3500.");
        c.Combo1.setindex(0);
        EXPECT_EQ(cfg.materialrow, 1);
        EXPECT_EQ(c.Text3.text, "7850.") << "7850.4 rounded to a whole number";
        EXPECT_EQ(c.Text1[0].text, "900.");
        EXPECT_NEAR(nest.curnest.density, 7850, 1e-3);
        // Assigning listindex only moves the selection, unlike setindex(); selmat() then takes the
        // line over and gives the program the trimmed name and grade.
        c.Combo1.listindex = 1;
        c.selmat();
        EXPECT_EQ(core.DWG1.material, "ALUMINIUM");
        EXPECT_EQ(core.DWG1.grade, "5083");
        EXPECT_EQ(c.Text1[0].text, "3500.");
    });
}

// A material picked when the program names none, or named by the program's header, is the
// list's selection: the window shows the combo by its selected line.
TEST_F(Costing, TheMaterialPickedOrNamedIsSelectedInTheList) {
    cfg.materialcount = 2;
    cfg.materialsok = 1;
    cfg.materialtable[1] = materialrecord{"MILD STEEL", "S275", 7850, 0.9f, "", "", {}};
    cfg.materialtable[2] = materialrecord{"STAINLESS", "304", 7900, 4.2f, "", "", {}};
    struct pickedcase {
        const char* name;
        std::string material, grade;
        std::vector<Answer> picker;
        int selected;
    } cases[] = {
        {"picked", "", "", {Answer::withchoice(2)}, 1},
        {"named", "MILD STEEL", "S275", {}, 0},
    };
    for (const pickedcase& c : cases) {
        SCOPED_TRACE(c.name);
        cfg.materialrow = 0;
        core.DWG1.material = c.material;
        core.DWG1.grade = c.grade;
        // Clears the queue, so that the picker's answer stands first, ahead of the dialog action
        // that run() adds. The picker comes up before the dialog when the program names no
        // material.
        headlessui().reset();
        for (const Answer& a : c.picker) headlessui().queue(a);
        run([&](costingform& d) {
            EXPECT_EQ(d.Combo1.listindex, c.selected);
            // Stops here on -1, which the cast below would turn into a huge index.
            ASSERT_GE(d.Combo1.listindex, 0);
            EXPECT_EQ(d.Combo1.items[static_cast<std::size_t>(d.Combo1.listindex)], d.Combo1.text);
        });
        EXPECT_EQ(cfg.materialrow, c.selected + 1);
    }
}

TEST_F(Costing, ThePickerReturnsTheRowNothingOrCancel) {
    cfg.materialcount = 2;
    cfg.materialtable[1].name = "MILD STEEL  ";
    cfg.materialtable[1].grade = "S275 ";
    cfg.materialtable[2].name = "STAINLESS";
    cfg.materialtable[2].grade = "316";
    struct Case {
        const char* what;
        Answer answer;
        int16_t choice;
        int16_t cancel;
    };
    // A text is no answer the list can use, so the last case ends like Esc. Enter without a row is
    // not a cancel: it gives choice 0.
    const Case cases[] = {
        {"a row", Answer::withchoice(2), 2, 0},
        {"Enter with no row", Answer::ok(), 0, 0},
        {"Esc", Answer::withkey(27), 0, 1},
        {"nobody answers", Answer::withtext("?"), 0, 1},
    };
    for (const Case& c : cases) {
        // 9 is no row of this table, so it shows whether a choice was written; on cancel the 9
        // must stay.
        uis.choicereg = 9;
        core.cancelflag = 0;
        // The cases share one list, and a row chosen in one would still be selected when Enter is
        // pressed in the next.
        nestcosting.genlist.genlist2.listindex = -1;
        headlessui().queue({c.answer});
        showgenlist();
        EXPECT_EQ(uis.choicereg, c.cancel ? 9 : c.choice) << c.what;
        EXPECT_EQ(core.cancelflag, c.cancel) << c.what;
        EXPECT_FALSE(nestcosting.genlist.visible) << c.what;
    }
    EXPECT_EQ(nestcosting.genlist.caption, "select one");
    EXPECT_EQ(nestcosting.genlist.genlist2.items, (std::vector<std::string>{"MILD STEEL S275", "STAINLESS 316"}));
    // Built once: a later showing offers the same list.
    cfg.materialcount = 1;
    headlessui().queue({Answer::withchoice(2)});
    showgenlist();
    // Row 2 can still be chosen, although materialcount is 1 by now.
    EXPECT_EQ(uis.choicereg, 2);
}

TEST_F(Costing, PrintSendsTheWindowsPictureOrReportsTheError) {
    struct Case {
        const char* what;
        bool printer;
        bool error;
    };
    const Case cases[] = {{"no printer", false, true}, {"a printer", true, false}};
    for (const Case& c : cases) {
        // Clears the log, or the error from the first case would still be found in the second.
        headlessui().reset();
        if (c.printer) {
            headlessprinters().printerlist = {"Office"};
            headlessprinters().defaultname = "Office";
        }
        run([&](costingform& d) {
            d.Command1_Click();
            // Both buttons must be on the form after printing, on the error path too; Command2 is
            // Exit, the way out of the dialog.
            EXPECT_TRUE(d.Command1.visible && d.Command2.visible) << c.what;
        });
        EXPECT_EQ(headlessui().logged("Form print error"), c.error) << c.what;
        // The capture is logged in both cases, so a missing printer does not keep the picture from
        // being taken.
        EXPECT_TRUE(headlessui().logged("CAPTURE")) << c.what;
        if (c.printer) {
            // One document of one page with one picture: the window goes out as an image, not as
            // separate texts and lines. The assertions stop the test before an empty list is
            // indexed.
            ASSERT_EQ(headlessprinters().documents.size(), 1u);
            const PrintedDocument& doc = *headlessprinters().documents[0];
            EXPECT_TRUE(doc.ended);
            ASSERT_EQ(doc.pages.size(), 1u);
            ASSERT_EQ(doc.pages[0].size(), 1u);
            EXPECT_EQ(doc.pages[0][0].kind, PrintedItem::Kind::Picture);
        }
    }
}

// The values differ from one another so that a total stored in the wrong field would show. The
// area is the one value changed on the way, as it loses its sign. There is no fixture here, so the
// globals keep these values after the test.
TEST(NcTotals, TheRunsTotalsGoIntoTheWorkingPlate) {
    core.partarea = -1234.5f;
    gfx.rapidlength = 300;
    core.cutlength = 4000;
    core.piercecount = 3;
    gfx.holecount = 2;
    storenctotals();
    EXPECT_FLOAT_EQ(nest.curnest.partsarea, 1234.5f) << "the signed area as a magnitude";
    EXPECT_FLOAT_EQ(nest.curnest.rapid, 300);
    EXPECT_FLOAT_EQ(nest.curnest.cutlength, 4000);
    EXPECT_EQ(nest.curnest.npierces, 3);
    EXPECT_EQ(nest.curnest.ndrills, 2);
}

}  // namespace
}  // namespace cnc
