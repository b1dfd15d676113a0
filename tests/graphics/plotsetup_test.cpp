// Plot set-up helpers: NC units, the plot rotation, process totals, the control type switch,
// the text and file helpers and the special folders.
#include <cstdio>
#include <filesystem>

#include "nc/processtable.h"
#include "screenfixture.h"
#include "ui/filehelpers.h"
#include "core/corestate.h"
#include "graphics/graphicsstate.h"
#include "nc/ncstate.h"
#include "ncread/ncreadstate.h"
#include "nctools/nctoolsstate.h"
#include "config/settings.h"
#include "ui/uistate.h"

namespace cnc::testing {
namespace {

using PlotSetupTest = ScreenTest;

// setncunits takes the control type from settings.currentcontrol and the program units from
// ncread.modals[6], where non-zero means inch. It leaves the resolution in gfx.ncres and the
// millimetres per unit in gfx.ncunit: control 1 in inch gives 25.4 / 1000 = 0.0254, in metric 1 /
// 100 = 0.01.
TEST_F(PlotSetupTest, NcUnitsByControlTypeAndProgramUnits) {
    struct {
        int16_t control;
        int16_t inch;
        float res;
    } cases[] = {
        {1, 1, 1000}, {34, 1, 1000}, {2, 1, 10000}, {16, 1, 10000}, {10, 1, 100}, {17, 1, 100}, {5, 1, 1},
        {1, 0, 100},  {26, 0, 100},  {2, 0, 1000},  {14, 0, 10},    {16, 0, 1},   {26, 1, 1},
    };
    // Must be zero before the loop, since a non-zero value would replace the table result in every
    // case.
    settings.ncunitsper = 0;  // the setup gives no resolution
    for (const auto& c : cases) {
        settings.currentcontrol = c.control;
        ncread.modals[6] = c.inch;
        setncunits();
        EXPECT_FLOAT_EQ(gfx.ncres, c.res) << c.control << (c.inch ? " inch" : " metric");
        EXPECT_FLOAT_EQ(gfx.ncunit, (c.inch ? 25.4f : 1.0f) / c.res);
    }
    // Control type 2 in an inch program: 0.00254 mm per unit.
    settings.currentcontrol = 2;
    ncread.modals[6] = 1;
    setncunits();
    EXPECT_NEAR(gfx.ncunit, 0.00254, 1e-9);
    // A resolution in the setup wins over the table.
    settings.ncunitsper = 20;
    setncunits();
    EXPECT_FLOAT_EQ(gfx.ncres, 20);
    // The inch setting and control type 2 still hold from above, so this is 1.27 mm per unit
    // instead of 0.00254.
    EXPECT_FLOAT_EQ(gfx.ncunit, 25.4f / 20);
}

// The angle is in degrees. Below the threshold the matrix stays at identity scale, so m11 is still
// 1.
TEST_F(PlotSetupTest, PlotRotationBelowAThousandthOfADegreeIsOff) {
    gfx.plotangle = 0.0005f;
    setplotrotation();
    EXPECT_EQ(gfx.rotationon, 0);
    EXPECT_FLOAT_EQ(gfx.partmatrix.m11, 1);
    gfx.plotangle = 90;
    setplotrotation();
    EXPECT_EQ(gfx.rotationon, 1);
    // At 90 degrees m12 is minus the sine and m21 the sine. The tolerance absorbs the rounding of
    // the float angle.
    EXPECT_NEAR(gfx.partmatrix.m12, -1, 1e-6);
    EXPECT_NEAR(gfx.partmatrix.m21, 1, 1e-6);
}

// The class decides which total a process feeds: lengths of classes 2 and 5 add to the cut length
// and their starts to the pierces (3 + 1 = 4), class 1 gives the mark length, and the starts of
// classes 6 and 8 become the text and hole counts.
TEST_F(PlotSetupTest, ProcessTotalsByClass) {
    nc.processcount = 6;
    const int16_t classes[] = {0, 2, 1, 6, 8, 5, 11};
    // Processes count from 1, so entry 0 of both tables is only a filler that keeps the index
    // equal to the process number.
    for (int p = 1; p <= 6; ++p) nc.processclass[p] = classes[p];
    nctools.processlengths[0] = 900;  // rapids
    // process: starts, length
    const struct {
        int16_t starts;
        float length;
    } rows[] = {{0, 0}, {3, 1000}, {2, 40}, {5, 0}, {7, 0}, {1, 250}, {0, 0}};
    for (int p = 1; p <= 6; ++p) {
        ncread.ncw.usage[static_cast<std::size_t>(p)] = rows[p].starts;
        nctools.processlengths[p] = rows[p].length;
    }
    // The expected 40 rather than 50 shows that the old value is dropped, not added to.
    core.marklength = 10;  // a replot's mark length starts again
    sumprocesstotals();
    EXPECT_FLOAT_EQ(gfx.rapidlength, 900);
    EXPECT_FLOAT_EQ(core.cutlength, 1250);  // classes 2 and 5
    EXPECT_FLOAT_EQ(core.piercecount, 4);
    EXPECT_FLOAT_EQ(core.marklength, 40);
    EXPECT_FLOAT_EQ(gfx.textcount, 5);
    EXPECT_FLOAT_EQ(gfx.holecount, 7);

    // A process without starts counts nothing; no processes changes nothing.
    nc.processcount = 0;
    // A marker value: it survives only if the call leaves the totals alone instead of clearing
    // them.
    core.cutlength = 77;
    sumprocesstotals();
    EXPECT_FLOAT_EQ(core.cutlength, 77);
}

// The new type is the value less 200, so 207 gives 7. A value below 200 is ignored, and a current
// type of 0 is kept whatever the value.
TEST_F(PlotSetupTest, ControlTypeFromAValueOf200OrMore) {
    struct {
        int16_t current, value, after;
    } cases[] = {{5, 205, 5}, {5, 207, 7}, {0, 207, 0}, {5, 150, 5}};
    for (const auto& c : cases) {
        settings.currentcontrol = c.current;
        setcontroltype(c.value);
        EXPECT_EQ(settings.currentcontrol, c.after) << c.current << " " << c.value;
    }
}

// The text is packed in place, while uis.linelength keeps the length before packing: "A B  C"
// leaves 3 characters but a length of 6.
TEST_F(PlotSetupTest, PackSpacesRemovesEveryBlank) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"A B  C", "ABC"}, {"   ", ""}, {"NOBLANK", "NOBLANK"}};
    for (const auto& c : cases) {
        core.qntext = c.in;
        packspaces();
        EXPECT_EQ(core.qntext, c.out);
        EXPECT_EQ(uis.linelength, static_cast<int16_t>(std::string(c.in).size()));
    }
}

TEST_F(PlotSetupTest, ReadRawLineDropsCarriageReturns) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("G01 X10\r\nG02 Y5\nLAST", f);
    // Needed between writing and reading the same stream, and it puts the first read at the start.
    std::rewind(f);
    nctools.ncprogramfile = f;
    readrawline();
    EXPECT_EQ(uis.dirpart, "G01 X10");
    readrawline();
    EXPECT_EQ(uis.dirpart, "G02 Y5");
    // The last line has no line feed and must still be returned whole.
    readrawline();
    EXPECT_EQ(uis.dirpart, "LAST");
    std::fclose(f);
    // The pointer is shared state, so it must not outlive the closed file.
    nctools.ncprogramfile = nullptr;
}

TEST_F(PlotSetupTest, SpecialFolderFailureGivesNoPath) {
    core.statusflag = 0;
    EXPECT_EQ(getfolderpath(36), "");
    EXPECT_EQ(core.statusflag, 1);
    // The zero character is appended separately because a single literal would end there. The
    // result must stop at it and drop the rest.
    headlessui().specialfolders[36] = std::string("C:\\WINDOWS") + '\0' + "junk";
    core.statusflag = 0;
    EXPECT_EQ(getfolderpath(36), "C:\\WINDOWS");
    EXPECT_EQ(core.statusflag, 0);
}

TEST_F(PlotSetupTest, FileDateIsEmptyForAMissingFile) {
    core.filenamereg = "/nonexistent/none.cam";
    // Old text that the failed lookup has to clear.
    uis.strreg2 = "old";
    filedate();
    EXPECT_EQ(uis.strreg2, "");
    EXPECT_EQ(core.statusflag, 1);
    auto path = std::filesystem::temp_directory_path() / "graphics_filedate.cam";
    { std::FILE* f = std::fopen(path.c_str(), "w"); std::fputs("x", f); std::fclose(f); }
    core.filenamereg = path.string();
    filedate();
    // Only the length is checked, as the date itself changes with each run: 10 for the date, 1
    // blank, 8 for the time.
    EXPECT_EQ(uis.strreg2.size(), 19u);  // dd/mm/yyyy hh:mm:ss
    std::filesystem::remove(path);
}

// The fields are given non-zero values first, so that a zero afterwards proves initplot reset
// them.
TEST_F(PlotSetupTest, InitplotResetsThePlotStateAndTheStoredViews) {
    gfx.plotdevice = 1;
    gfx.hardcopykind = 0;
    core.viewscales[3] = 5;
    core.viewscales[12] = 2;
    gfx.rotationon = 1;
    gfx.frameoption = 1;
    uis.choosermode = 2;
    gfx.tracekey = 13;
    core.penpos = {4, 5};
    initplot();
    EXPECT_EQ(gfx.plotdevice, 0);
    EXPECT_FLOAT_EQ(core.viewscales[3], 0);
    EXPECT_FLOAT_EQ(core.viewscales[12], 0);
    EXPECT_EQ(gfx.rotationon, 0);
    EXPECT_EQ(gfx.frameoption, 0);
    EXPECT_EQ(uis.choosermode, 0);
    EXPECT_EQ(gfx.tracekey, 0);
    EXPECT_FLOAT_EQ(core.penpos.x, 0);
    EXPECT_FLOAT_EQ(core.viewwindow[2], 0);
    EXPECT_GT(gfx.devicewidth, 0);  // the screen was set up again
}

}  // namespace
}  // namespace cnc::testing
