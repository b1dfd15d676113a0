// The plates list dialog driven headless: the grid's rows and columns, the three plate sources,
// removing rows, leaving the dialog, and a preview that never touches the working drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "config/configstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/dialogs/nestdialogs.h"
#include "../nestfixture.h"
#include "nesting/neststate.h"
#include "platform/headless/headless.h"
#include "../../config/configfixture.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "../odbcsources.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Tests the plates list dialog on nest state that is set up by hand, and its stock search on a
// database filled for the test. In PlatesList a test adds records with row(), calls form.load() to
// bring them into the grid and controls, then sets the current row and calls an operation, after
// which list and grid must agree. PlatesListSearch fills a table, connects, loads the form, enters
// the criteria and searches, in that order. Both attach a recording canvas to the shared preview
// box, and detach it again on the way out.
class PlatesList : public PartStore {
protected:
    blanksdataform& form = blanksdatadialog();
    std::string root;
    RecordingCanvas canvas;
    void SetUp() override {
        PartStore::SetUp();
        char pattern[] = "/tmp/cncblanksXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        core.nestmode = 1;
        settings.inchinput = 0;
        settings.unitfactor = 1;
        settings.platedbmode = 0;
        // Areas are kept in square millimetres and shown in square metres, so 2000 x 1000 reads
        // "2.00".
        cfg.areadivisor = 1000000;
        cfg.materialcount = 0;
        cfg.materialfile.clear();
        // Slot 0 is never filled by row(), which leaves room for 19 plates.
        nest.platelist.assign(20, platelistrecord{});
        nest.nlistrows = 0;
        nest.selrow = 0;
        nest.nplates = 1;
        nest.curplate = 1;
        nest.platesource = 1;
        core.nestarrays.nplaced = 0;
        form.rowchange = false;
        form.lastrow = -1;
        canvas.resize(280, 216);
        gfx.previewbox.surface = &canvas;
    }
    void TearDown() override {
        // The canvas is a member of the fixture, so the shared pointer has to be cleared before
        // the fixture is destroyed.
        gfx.previewbox.surface = nullptr;
        fs::remove_all(root);
    }
    void row(const std::string& name, float length, float width, float thickness = 10) {
        // Counts up before it indexes, so the first plate lands in slot 1 and nlistrows is always
        // the last used slot.
        platelistrecord& r = nest.platelist[static_cast<std::size_t>(++nest.nlistrows)];
        r.name = name;
        r.length = length;
        r.width = width;
        r.area = length * width;
        r.thickness = thickness;
    }
    // A rectangular remnant outline as a CAM file.
    std::string camfile(const std::string& name, float length, float width) {
        // The outline is built in the working drawing because camsavetext reads from there.
        // Restoring the copy lets a test call this without losing its nest.
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        for (const entityrecord& e : polygon({{0, 0}, {length, 0}, {length, width}, {0, width}}, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.partname = "REMNANT";
        EXPECT_TRUE(camsavetext("REMNANT"));
        std::ofstream(root + name, std::ios::binary) << exch.camtext;
        core.DWG1 = kept;
        return root + name;
    }
};

// The three names cover a full path, a drive letter without a backslash and a bare name; the grid
// shows the part after the last separator in each.
TEST_F(PlatesList, RowsShowTheListWithUnitsAreasAndAGreyCellForUsedPlates) {
    row("C:\\REMNANTS\\A12.CAM", 2000, 1000, 12);
    row("D:B7.CAM", 1500, 800);
    row("PLAIN.CAM", 1250.5f, 600);
    nest.curplate = 2;
    // Parts on the plate being worked on are counted from nplaced, so row 2 shows 3 and turns grey
    // although its record held no count before the load.
    core.nestarrays.nplaced = 3;  // the working plate holds row 2's parts
    form.load();
    const GridControl& g = form.GRID1;
    EXPECT_EQ(form.caption, "Plates List ");
    EXPECT_EQ(g.cols, 7);
    EXPECT_EQ(g.cells[0][4].text, "Area m2");
    EXPECT_EQ(g.cells[1][1].text, "A12.CAM");
    EXPECT_EQ(g.cells[2][1].text, "B7.CAM");
    EXPECT_EQ(g.cells[3][1].text, "PLAIN.CAM");
    EXPECT_EQ(g.cells[1][4].text, "2.00");
    EXPECT_EQ(g.cells[2][0].text, "2");
    EXPECT_EQ(g.cells[2][5].text, "3");
    EXPECT_EQ(g.cells[2][5].backcolour, 0xC0C0C0);
    // A value of -1 means the cell has no colour of its own.
    EXPECT_EQ(g.cells[1][5].backcolour, -1);
    EXPECT_EQ(nest.platelist[2].rowparts, 3);
    // Widths in units of w = grid width x 0.95 / 10.
    const double w = std::round(g.width * 0.95 / 10);
    const double factors[] = {0.75, 3, 1.5, 1.5, 1.5, 0.75, 1.2};
    // Rounding happens twice, first for w and then for each column, so the expected widths have to
    // be computed in the same order.
    for (int c = 0; c < 7; ++c) EXPECT_DOUBLE_EQ(g.colwidth[static_cast<std::size_t>(c)], std::round(factors[c] * w)) << c;
}

// Source 0 works with typed sizes, source 1 with a list of remnants and source 2 with the
// database. Without a database the load itself changes source 2 to 1, and the controls then match
// the second case exactly.
TEST_F(PlatesList, ThePlateSourceSetsTheControls) {
    struct Case {
        int16_t source;
        int16_t dbmode;
        int16_t after;
        bool grid, sizes, addremove, print, search;
    };
    const Case cases[] = {
        {0, 0, 0, false, true, false, false, false},
        {1, 0, 1, true, false, true, true, false},
        {2, 0, 1, true, false, true, true, false},  // no database: Remnant CAM
        {2, 1, 2, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " db " + std::to_string(c.dbmode));
        nest.platesource = c.source;
        settings.platedbmode = c.dbmode;
        form.load();
        EXPECT_EQ(nest.platesource, c.after);
        EXPECT_EQ(form.Quorellcam.enabled, c.dbmode != 0);
        EXPECT_EQ(form.GRID1.enabled, c.grid);
        EXPECT_EQ(form.gridbackcolour, c.grid ? 0xFFFFFF : 0xC0C0C0);
        EXPECT_EQ(form.VLENGTH.enabled, c.sizes);
        EXPECT_EQ(form.Add.enabled, c.addremove);
        EXPECT_EQ(form.remove.enabled, c.addremove);
        EXPECT_EQ(form.CmdPrint.visible, c.print);
        EXPECT_EQ(form.Searchcmd.enabled, c.search);
    }
}

// The text and the number are corrected together: "25" turns into "10" in the field and 10 in
// platestofind. A text that is no number stays as typed and counts as 0.
TEST_F(PlatesList, PlatesToFindNeverExceedTheSearchMaximum) {
    form.load();
    EXPECT_EQ(form.nplatestxt.text, "5");
    const std::tuple<const char*, const char*, int16_t> cases[] = {{"25", "10", 10}, {"3", "3", 3}, {"99999", "10", 10}, {"x", "x", 0}};
    for (const auto& [typed, shown, kept] : cases) {
        // settext is used instead of a plain assignment so that the field's change handling runs.
        form.nplatestxt.settext(typed);
        EXPECT_EQ(form.nplatestxt.text, shown);
        EXPECT_EQ(form.platestofind, kept) << typed;
    }
}

// Removes B from A, B, C: C moves from slot 2 + 1 to slot 2, and the selection goes to row 1. The
// last call finds an empty list and must not take the count below zero.
TEST_F(PlatesList, RemovingRowsMovesTheRestUp) {
    row("A.CAM", 100, 100);
    row("B.CAM", 200, 100);
    row("C.CAM", 300, 100);
    form.load();
    // deleteblank works on the grid's current row, so the row is set before each call.
    form.GRID1.row = 2;
    form.deleteblank();
    EXPECT_EQ(nest.nlistrows, 2);
    EXPECT_EQ(nest.platelist[2].name, "C.CAM");
    EXPECT_EQ(form.GRID1.cells[2][1].text, "C.CAM");
    EXPECT_EQ(nest.selrow, 1);
    form.GRID1.row = 2;
    form.deleteblank();
    form.GRID1.row = 1;
    form.deleteblank();
    EXPECT_EQ(nest.nlistrows, 0);
    EXPECT_EQ(nest.selrow, 0) << "no selection in an empty list";
    form.GRID1.row = 1;
    form.deleteblank();  // nothing left to remove
    EXPECT_EQ(nest.nlistrows, 0);
}

// The two placed parts belong to plate 1, the current plate. Answering no keeps both rows and sets
// the cancel flag, by which a caller can tell that nothing was removed.
TEST_F(PlatesList, RemovingAUsedPlateAsksFirst) {
    row("A.CAM", 100, 100);
    row("B.CAM", 200, 100);
    core.nestarrays.nplaced = 2;
    form.load();
    form.GRID1.row = 1;
    headlessui().queue(Answer::no());
    form.deleteblank();
    EXPECT_EQ(nest.nlistrows, 2);
    EXPECT_EQ(core.cancelflag, 1);
    EXPECT_TRUE(headlessui().logged("Plate used. Clear all nests."));
}

TEST_F(PlatesList, DoneInRectangleModeSetsEveryPlatesTorchSpacing) {
    nest.platesource = 0;
    nest.nplates = 3;
    // Slots 1 to 3 hold the plates, hence four entries.
    nest.nestarray.resize(4);
    nest.curnest.ntorches = 1;
    // Starts at a value different from the plate width, so the 1500 expected below can only come
    // from leaving the dialog.
    nest.curnest.torchspacing = 400;
    form.load();
    form.VLENGTH.text = "3000";
    form.VWIDTH.text = "1500";
    form.vthickness.text = "8";
    form.exitblankslist();
    EXPECT_FLOAT_EQ(nest.curnest.stocklength, 3000);
    EXPECT_FLOAT_EQ(nest.curnest.platewidth, 1500);
    EXPECT_FLOAT_EQ(nest.curnest.torchspacing, 1500);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(nest.nestarray[static_cast<std::size_t>(i)].torchspacing, 1500) << i;
    EXPECT_FLOAT_EQ(nest.curnest.thickness, 8);
    EXPECT_EQ(nest.irregular, 0);
    EXPECT_FALSE(form.visible);
}

// A remnant source without any plate can't supply stock, so leaving the dialog falls back to
// source 0.
TEST_F(PlatesList, LeavingWithAnEmptyListReturnsToRectangles) {
    nest.platesource = 1;
    form.load();
    form.exitblankslist();
    EXPECT_EQ(nest.platesource, 0);
    EXPECT_EQ(nest.irregular, 0);
}

// The plate holds no parts, so there is no nest to go to: the dialog stays open and the current
// plate doesn't change.
TEST_F(PlatesList, DoubleClickOnAPlateWithoutPartsDoesNothing) {
    row("A.CAM", 100, 100);
    form.load();
    form.visible = true;
    form.GRID1.row = 1;
    form.griddoubleclick();
    EXPECT_TRUE(form.visible);
    EXPECT_EQ(nest.curplate, 1);
}

TEST_F(PlatesList, APreviewLeavesTheWorkingDrawingAsItWas) {
    const std::string a = camfile("A.CAM", 2000, 1000);
    row(a, 2000, 1000);
    row(root + "MISSING.CAM", 500, 500);
    core.DWG1.NLS = 0;
    for (const entityrecord& e : polygon({{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
    core.DWG1.partname = "NEST";
    const drawingrecord before = core.DWG1;
    core.cadmode = 0;
    form.load();
    nest.selrow = 1;
    // blankplot draws only when this flag is set, so it is raised again before each preview that
    // is expected to do something.
    form.rowchange = true;
    form.blankplot();
    EXPECT_EQ(core.previewdwg.NLS, 4);
    // The second edge starts at the corner (2000, 0). A value of 3000 would mean the nest's
    // outline had been drawn instead of the plate's.
    EXPECT_FLOAT_EQ(core.previewdwg.entities[2].x1, 2000);
    EXPECT_FALSE(canvas.calls().empty());
    EXPECT_TRUE(core.DWG1 == before) << "the working drawing keeps the nest";
    // Reading the outline is no switch to the CAD program: the menus it enables and the title
    // stay the nesting program's.
    EXPECT_EQ(core.cadmode, 0);
    // A row whose file is missing leaves the preview empty, without a message.
    headlessui().clearlog();
    nest.selrow = 2;
    form.rowchange = true;
    form.blankplot();
    // The four entities of the previous preview must be gone, so that an old plate isn't shown for
    // a row whose file is missing.
    EXPECT_EQ(core.previewdwg.NLS, 0);
    EXPECT_TRUE(core.DWG1 == before);
    EXPECT_FALSE(headlessui().logged("Scaling error"));
    // Without the row-change flag nothing is drawn.
    nest.selrow = 1;
    form.rowchange = false;
    form.blankplot();
    // Row 1 has a readable file, so the preview would hold four entities again if the flag were
    // ignored.
    EXPECT_EQ(core.previewdwg.NLS, 0);
}

// The sum 60002 doesn't fit 16 bits and is held at 32767. With the first part at 1, the sum 30003
// fits and is exact.
TEST_F(PlatesList, RequiredTotalSumsTheParts) {
    eng.partcount = 3;
    nest.parttable.nreq[1] = 30000;
    nest.parttable.nreq[2] = 30000;
    nest.parttable.nreq[3] = 2;
    setntotalparts();
    EXPECT_EQ(eng.requiredtotal, 32767) << "limited, not wrapped";
    nest.parttable.nreq[1] = 1;
    setntotalparts();
    EXPECT_EQ(eng.requiredtotal, 30003);
}

// ---------------------------------------------------------------- search of the plate stock

class PlatesListSearch : public ConfigFolder {
protected:
    // The test's own connection for filling the tables, apart from the one connectdb() opens for
    // the program.
    OdbcSource stock;
    blanksdataform& form = blanksdatadialog();
    RecordingCanvas canvas;
    void SetUp() override {
        ConfigFolder::SetUp();
        // A skip leaves SetUp at once, so nothing below has been done when TearDown runs.
        if (platestocksources().driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver on this system";
        platestocksources().use();
        ASSERT_TRUE(stock.open("PLATESDB", "", "")) << stock.error;
        // Tables may remain from an earlier test, and the CREATE statements below would then fail.
        for (const char* t : {"PLATESTABLE", "General", "Branch"}) sql(std::string("DROP TABLE IF EXISTS ") + t);
        sql("CREATE TABLE PLATESTABLE (ENTRYNUMBER INTEGER, FILENAME TEXT, ACTIVE TEXT, MATERIAL TEXT, GRADE TEXT, THICKNESS REAL, "
            "AREA REAL, Branch_ID TEXT, DENSITY REAL, WEIGHT REAL, UPDATEDATE TEXT, PARENT INTEGER, CAMFILE TEXT)");
        sql("CREATE TABLE General (Units INTEGER)");
        sql("INSERT INTO General VALUES (0)");
        // Names the data source, the same one the fixture's own connection opened above.
        write("QUORELL.DAT", "PLATESDB\r\n");
        initcapacities();
        redimtables();
        sizenestarrays();
        settings.platedbmode = 2;
        settings.inchinput = 0;
        settings.unitfactor = 1;
        core.nestmode = 1;
        cfg.materialcount = 0;
        cfg.materialfile.clear();
        nest.platelist.assign(20, platelistrecord{});
        nest.nlistrows = 0;
        nest.nplates = 1;
        nest.curplate = 1;
        nest.platesource = 2;
        core.nestarrays.nplaced = 0;
        canvas.resize(280, 216);
        gfx.previewbox.surface = &canvas;
    }
    void TearDown() override {
        // After a skip there is no connection, canvas or replaced source list to undo, but the
        // base class was set up and is always taken down.
        if (!IsSkipped()) {
            gfx.previewbox.surface = nullptr;
            stock.close();
            closeplatedb();
            freshneststates();
            platestocksources().restore();
        }
        ConfigFolder::TearDown();
    }
    void sql(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        // An assertion in a helper returns from the helper only; the failure is recorded, but the
        // calling test goes on.
        ASSERT_TRUE(stock.execute(statement, values)) << statement << ": " << stock.error;
    }
    // The same outline as a file would hold, returned as text because the stock table stores it in
    // its CAMFILE column.
    std::string outline(float length, float width) {
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        for (const entityrecord& e : polygon({{0, 0}, {length, 0}, {length, width}, {0, width}}, 0)) core.DWG1.entities[++core.DWG1.NLS] = e;
        core.DWG1.partname = "STOCK";
        EXPECT_TRUE(camsavetext("STOCK"));
        core.DWG1 = kept;
        return exch.camtext;
    }
    void add(int entry, const char* name, const char* material, double thickness, float length, float width) {
        // The values are bound as parameters, which lets the multi-line CAM text pass without
        // quoting. The area is stored in square metres: 3000 x 1500 gives 4.5.
        sql("INSERT INTO PLATESTABLE (ENTRYNUMBER, FILENAME, ACTIVE, MATERIAL, GRADE, THICKNESS, AREA, Branch_ID, DENSITY, CAMFILE) "
            "VALUES (?, ?, 'YES', ?, 'JR', ?, ?, '', 7850, ?)",
            {OdbcValue::whole(entry), OdbcValue::textof(name), OdbcValue::textof(material), OdbcValue::realof(thickness),
             OdbcValue::realof(length * width / 1e6), OdbcValue::textof(outline(length, width))});
    }
    void searchfor(const std::string& material, const std::string& thickness) {
        connectdb();
        ASSERT_EQ(core.statusflag, 0);
        // Comes before the criteria, because loading writes its own starting values into the form,
        // such as the number of plates to find.
        form.load();
        form.materialtext = material;
        form.gradetext = "JR";
        form.vthickness.text = thickness;
        form.nplatestxt.settext("5");
        form.search();
    }
};

// Entries 2 and 5 differ in material and entry 4 in thickness, which leaves 1 and 3. Their areas
// are 4.5 and 0.96, so the later entry has to come first, and the order can't be that of
// insertion.
TEST_F(PlatesListSearch, MatchingPlatesAreListedSmallestFirstWithPreviews) {
    add(1, "BIG", "S355", 10, 3000, 1500);
    add(2, "OTHERSTEEL", "S235", 10, 1000, 500);
    add(3, "SMALL", "S355", 10, 1200, 800);
    add(4, "THIN", "S355", 3, 1000, 1000);
    add(5, "ALU", "AL", 10, 900, 900);
    searchfor("S355", "10");
    ASSERT_EQ(nest.nlistrows, 2);
    EXPECT_EQ(nest.platelist[1].name, "SMALL");
    EXPECT_EQ(nest.platelist[2].name, "BIG");
    EXPECT_EQ(nest.platelist[1].dbentry, 3);
    EXPECT_EQ(form.GRID1.cells[1][1].text, "SMALL");
    EXPECT_FALSE(canvas.calls().empty()) << "each plate found is drawn";
    EXPECT_EQ(nest.selrow, 1);
    EXPECT_EQ(nest.curdbplate, 0);
    EXPECT_FALSE(logged("No plates match"));
}

// The table does hold a plate of the right thickness, so it is the material alone that rules it
// out.
TEST_F(PlatesListSearch, NoMatchSaysSoAndLeavesTheListEmpty) {
    add(1, "BIG", "S355", 10, 3000, 1500);
    searchfor("INOX", "10");
    EXPECT_EQ(nest.nlistrows, 0);
    EXPECT_TRUE(logged("No plates match"));
}

TEST_F(PlatesListSearch, SearchingOverANestAsksFirst) {
    add(1, "BIG", "S355", 10, 3000, 1500);
    nest.platelist[1].name = "KEPT.CAM";
    nest.nlistrows = 1;
    core.nestarrays.nplaced = 2;
    // Queued before searchfor, since the question comes up inside the search. Answering no must
    // leave the listed plate untouched, although BIG would match.
    headlessui().queue(Answer::no());
    searchfor("S355", "10");
    EXPECT_EQ(nest.nlistrows, 1);
    EXPECT_EQ(nest.platelist[1].name, "KEPT.CAM");
}

}  // namespace
}  // namespace cnc
