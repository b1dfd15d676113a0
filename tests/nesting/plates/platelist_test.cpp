// Plate files: a remnant with its PLATES.DAT line loaded as the current plate, the lines of
// PLATES.DAT that describe a plate and those that do not, picking plates into the list, and
// the plate kept across a part load.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/camfile.h"
#include "nesting/nesting.h"
#include "nesting/parts/partstore.h"
#include "nesting/plates/plates.h"
#include "../nestfixture.h"
#include "platform/headless/headless.h"
#include "cad/cadstate.h"
#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "nesting/neststate.h"
#include "nesting/plates/platesstate.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder with a STOCK folder in it for the plate files and
// PLATES.DAT. Paths are built by plain joining, so both folder names must keep their closing
// slash.
class PlateFiles : public PartStore {
protected:
    std::string root, stock;
    void SetUp() override {
        PartStore::SetUp();
        // A writable array and not a string literal, because mkdtemp replaces the X characters in
        // place with the name it made.
        char pattern[] = "/tmp/cncplatefilesXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        stock = root + "STOCK/";
        fs::create_directories(stock);
        core.workdir = root;
        nest.platesource = 1;
    }
    void TearDown() override { fs::remove_all(root); }

    // A remnant's CAM file: the outline through the corners.
    void remnant(const std::string& name, const std::vector<vector2>& corners) {
        // The global drawing is borrowed to produce the file: its contents are put aside, the
        // outline is written from entity 1 on, camsavetext leaves the text in exch.camtext, and
        // the drawing is put back so that the caller's plate is not disturbed.
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        for (const entityrecord& e : polygon(corners, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.partname = "REMNANT";
        ASSERT_TRUE(camsavetext("REMNANT"));
        std::ofstream(stock + name, std::ios::binary) << exch.camtext;
        core.DWG1 = kept;
    }
    // Binary mode with the line end written out gives the same CR LF bytes on any platform.
    void platesdat(const std::vector<std::string>& lines) {
        std::ofstream out(stock + "PLATES.DAT", std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    // Counts log entries and not occurrences: an entry holding the text twice counts once.
    static int logged(const std::string& text) {
        int n = 0;
        for (const std::string& l : headlessui().log())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
};

// field:          1  2       3        4     5     6   7 8  9       10       11 12 13   14 15 16 17      18
const std::string a12line = "1,\"A12\",\"S355\",\"JR\",7.85,12.5,0,0,\"H4471\",\"NORDMILL\",0,0,1.75,0,0,0,\"RACK 3\",\"x\"";

TEST_F(PlateFiles, ARemnantWithItsPlatesDatLineBecomesTheCurrentPlate) {
    core.nestmode = 1;
    settings.neststartcorner = 1;
    // The outline spans 300 to 1300 by 100 to 700, so the plate is 1000 x 600 and has to be moved
    // to reach the origin. The fifth corner lies on the straight left edge: it adds a line to the
    // count but changes neither size nor area.
    remnant("A12.CAM", {{300, 100}, {1300, 100}, {1300, 700}, {300, 700}, {300, 400}});
    // The line for another plate comes first, with different values in the fields checked, so
    // taking the first line unread would show up as INOX and 3 instead of S355 and 12.5.
    platesdat({"1,\"B7\",\"INOX\",\"304\",8,3,0,0,\"H1\",\"M1\",0,0,9,0,0,0,\"L1\"", a12line});
    nest.curnest.platename = stock + "A12.CAM";
    loadplatefile();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_EQ(nest.outlinecount, 5);
    EXPECT_NEAR(nest.curnest.platelength, 1000, 1e-3);
    EXPECT_NEAR(nest.curnest.platewidth, 600, 1e-3);
    EXPECT_NEAR(nest.curnest.areacut, 600000, 1);
    EXPECT_EQ(platesroom.cornerknown, 1);
    EXPECT_NEAR(platesroom.platecorner.x, 0, 1e-3);
    EXPECT_NEAR(platesroom.platecorner.y, 0, 1e-3);
    EXPECT_EQ(nest.curnest.material, "S355");
    EXPECT_EQ(nest.curnest.grade, "JR");
    EXPECT_FLOAT_EQ(nest.curnest.thickness, 12.5f);
    EXPECT_FLOAT_EQ(nest.curnest.density, 7.85f);
    EXPECT_FLOAT_EQ(cfg.materialcost, 1.75f);
    EXPECT_EQ(platesroom.plateheat, "H4471");
    EXPECT_EQ(platesroom.platemill, "NORDMILL");
    EXPECT_EQ(platesroom.platelocation, "RACK 3");
    EXPECT_EQ(platesroom.recplatefile, stock + "A12.CAM");
    EXPECT_EQ(core.DWG1.filename, "A12.CAM");
    // The job name is the plate's file name without folder and extension.
    EXPECT_EQ(nest.nestnames.nestjobname, "A12");
    // The next pick looks in the remnant's folder, and the working folder comes back after it.
    EXPECT_EQ(core.remnantdir, stock);
    const std::string work = core.workdir;
    headlessui().queue(Answer::cancel());
    chooseplatefile();
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_EQ(core.workdir, work);
    // Cancelling is reported through cancelflag alone; the plate picked before stays current.
    EXPECT_EQ(nest.curnest.platename, stock + "A12.CAM");
}

TEST_F(PlateFiles, OnlyLinesNamingThePlateDescribeIt) {
    // With nestmode 0 the values are looked for in the drawing, core.DWG1, whereas the load above,
    // with nestmode 1, is checked in nest.curnest.
    core.nestmode = 0;
    struct row {
        const char* what;
        std::string file;                 // plate file name
        std::vector<std::string> lines;   // PLATES.DAT, none when empty
        const char* material;             // after the read
        float thickness;
        int16_t status;
    } rows[] = {
        {"exact name", "PLATE1.CAM", {"1,\"PLATE1\",\"S235\",\"JR\",7.8,10"}, "S235", 10, 0},
        {"a name within the file name, then the exact one ends the search", "PLATE1.CAM",
         {"1,\"PLATE\",\"S275\",\"J0\",7.8,6", "1,\"PLATE1\",\"S235\",\"JR\",7.8,10", "1,\"PLATE1\",\"S999\",\"X\",7.8,99"}, "S235", 10, 0},
        {"only a name within the file name", "PLATE1.CAM", {"1,\"PLATE\",\"S275\",\"J0\",7.8,6", "1,\"B9\",\"INOX\",\"304\",8,2"}, "S275", 6, 0},
        {"no line for the plate keeps what it had", "PLATE1.CAM", {"1,\"B9\",\"INOX\",\"304\",8,2", "1,\"B8\",\"ALU\",\"5083\",2.7,4"}, "EARLIER", 8, 0},
        {"a lower-case file name matches no upper-case name", "plate1.CAM", {"1,\"PLATE1\",\"S235\",\"JR\",7.8,10"}, "EARLIER", 8, 0},
        {"an empty name matches every plate", "Q5.CAM", {"  ", "1,,\"S460\",\"M\",7.9,20"}, "S460", 20, 0},
        {"no PLATES.DAT", "PLATE1.CAM", {}, "EARLIER", 8, 2},
    };
    // A line whose name is only part of the file name is taken for the time being and the search
    // goes on; an exact name ends it. For PLATE1 the line PLATE gives S275 and 6, PLATE1 then
    // replaces them with S235 and 10, and the second PLATE1 with 99 is not used. Finding no line
    // is no error, status 0, but a missing PLATES.DAT gives status 2.
    for (const row& r : rows) {
        // Removed before each row, so that the row without lines really runs without the file and
        // not with the one left by the row before.
        fs::remove(stock + "PLATES.DAT");
        if (!r.lines.empty()) platesdat(r.lines);
        // Known earlier values are put back each time, so a plate with no line can be told from
        // one whose line was read.
        core.DWG1.material = "EARLIER", core.DWG1.grade = "G";
        core.DWG1.thickness = 8;
        platesroom.plateheat = "HEAT0";
        nest.curnest.platename = stock + r.file;
        nest.irregular = 1;
        readplatesdat();
        EXPECT_EQ(core.statusflag, r.status) << r.what;
        EXPECT_EQ(core.DWG1.material, r.material) << r.what;
        EXPECT_FLOAT_EQ(core.DWG1.thickness, r.thickness) << r.what;
        // Nothing may be half taken over: where the material is kept, the grade and the heat
        // number must be kept as well.
        if (std::string(r.material) == "EARLIER") {
            EXPECT_EQ(core.DWG1.grade, "G") << r.what;
            EXPECT_EQ(platesroom.plateheat, "HEAT0") << r.what;
        }
    }
}

TEST_F(PlateFiles, PickingAddsARowAndRefusesADuplicate) {
    core.nestmode = 0;
    remnant("A12.CAM", {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}});
    remnant("B7.CAM", {{0, 0}, {500, 0}, {500, 400}, {0, 400}});
    headlessui().queue(Answer::withtext(stock + "A12.CAM"));
    pickplate(0);
    ASSERT_EQ(nest.nlistrows, 1);
    EXPECT_EQ(nest.selrow, 1);
    const platelistrecord& first = nest.platelist[1];
    EXPECT_EQ(first.name, stock + "A12.CAM");
    EXPECT_FLOAT_EQ(first.length, 1000);
    EXPECT_FLOAT_EQ(first.width, 600);
    EXPECT_FLOAT_EQ(first.area, 600000);
    // A plate picked from a file carries entry 0, unlike a stock plate, which has its database
    // entry here.
    EXPECT_EQ(first.dbentry, 0);
    // The same file again is refused and plate 2 asked for once more.
    headlessui().clearlog();
    // Two answers for a single call: the first is refused as a duplicate, and the second is used
    // up by the repeated prompt within the same call.
    headlessui().queue({Answer::withtext(stock + "A12.CAM"), Answer::withtext(stock + "B7.CAM")});
    pickplate(0);
    EXPECT_EQ(logged("Plate aleady in list"), 1);
    // Both prompts ask for plate 2, because the refused file did not take up a row.
    EXPECT_EQ(logged("Please select plate # 2"), 2);
    ASSERT_EQ(nest.nlistrows, 2);
    EXPECT_EQ(nest.platelist[2].name, stock + "B7.CAM");
    // A cancelled prompt leaves the list alone.
    headlessui().queue(Answer::cancel());
    pickplate(0);
    EXPECT_EQ(nest.nlistrows, 2);
}

TEST_F(PlateFiles, AFullListTakesNoPlate) {
    // 201 slots make room for 200 rows, as slot 0 is not used.
    nest.platelist.assign(201, platelistrecord{});
    nest.nlistrows = 200;
    headlessui().clearlog();
    // No answer is queued: a full list is expected to log its limit and return with the count
    // still at 200.
    pickplate(0);
    EXPECT_EQ(nest.nlistrows, 200);
    EXPECT_EQ(logged("Maximum  200"), 1);
    EXPECT_TRUE(headlessui().scriptempty());
}

TEST_F(PlateFiles, ARowBecomesTheCurrentPlate) {
    nest.platelist.assign(3, platelistrecord{});
    // The area is deliberately not 1200 x 800 = 960000, so the 900000 checked below can only come
    // from the record and not from a calculation. The 41 is the entry expected in cad.plateentry.
    nest.platelist[2] = {"C:\\PLATES\\R2.CAM", 1200, 800, 900000, 0, 41, 6};
    nest.nlistrows = 2;
    nest.irregular = 1;
    nest.platesource = 2;
    nest.selrow = 2;
    selectplaterow();
    EXPECT_EQ(nest.curnest.platename, "C:\\PLATES\\R2.CAM");
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 1200);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 800);
    // The row's length sets the stock length too, so the two start out equal.
    EXPECT_FLOAT_EQ(nest.curnest.stocklength, 1200);
    EXPECT_FLOAT_EQ(nest.curnest.areacut, 900000);
    EXPECT_EQ(cad.plateentry, 41);
    // A rectangular plate takes no row; a row past the list is no row.
    nest.irregular = 0;
    // Row 2 is still selected and valid, so only the cleared irregular flag can hold the name
    // back.
    nest.curnest.platename = "KEEP";
    selectplaterow();
    EXPECT_EQ(nest.curnest.platename, "KEEP");
    nest.irregular = 1;
    // The list has slots 0 to 2 and two rows; row 3 must be turned away before it is used as an
    // index.
    nest.selrow = 3;
    selectplaterow();
    EXPECT_EQ(nest.curnest.platename, "KEEP");
}

TEST_F(PlateFiles, TheKeptPlateComesBackAfterAPartLoad) {
    nest.irregular = 1;
    nest.curnest.platename = "C:\\PLATES\\R2.CAM";
    nest.curnest.platelength = 1200, nest.curnest.platewidth = 800;
    nest.curnest.stocklength = 1200, nest.curnest.torchspacing = 800;
    // This is a separate field from nest.curnest.platelength. It is zeroed so that the 1200 at the
    // end must have been put there by the keep and restore calls.
    nest.platelength = 0;
    // Argument 0 puts the current plate aside and 1 brings it back, so the calls belong in this
    // order, around whatever overwrites the plate.
    keepplatesize(0);
    clearplate();
    // Wrong values on purpose, standing in for what a part load may leave behind; the restore must
    // overwrite them and not just fill in blanks.
    nest.curnest.platelength = 55;
    nest.irregular = 0;
    keepplatesize(1);
    EXPECT_EQ(nest.irregular, 1);
    EXPECT_EQ(nest.curnest.platename, "C:\\PLATES\\R2.CAM");
    EXPECT_FLOAT_EQ(nest.curnest.platelength, 1200);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 800);
    EXPECT_FLOAT_EQ(nest.curnest.stocklength, 1200);
    EXPECT_FLOAT_EQ(nest.curnest.torchspacing, 800);
    EXPECT_FLOAT_EQ(nest.platelength, 1200);
    EXPECT_FLOAT_EQ(nest.platewidth, 800);
}

}  // namespace
}  // namespace cnc
