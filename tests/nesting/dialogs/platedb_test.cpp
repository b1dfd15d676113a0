// The plate stock database reached through ODBC data sources of the test's own (SQLite files):
// the configuration, the connection, the plate query of the plates list, one plate's CAM text,
// and the changes written back (a plate made inactive, a remnant entered, the audit trail).
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../../config/configfixture.h"
#include "cad/cadregisters.h"
#include "config/controls.h"
#include "config/setup.h"
#include "core/drawing.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "graphics/gioregisters.h"
#include "graphics/screen.h"
#include "ui/qn.h"
#include "nesting/plates/camplate.h"
#include "nesting/plates/nestlists.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "../odbcsources.h"
#include "cad/cadstate.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"
#include "graphics/graphicsstate.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "config/settings.h"
#include "platform/headless/headless.h"
#include "nesting/plates/trimline.h"
#include "nc/ncroutines.h"
#include "nc/ncstate.h"
#include "ui/uistate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// The shared folder of test data sources under a short name. Its driver is empty where the system
// has no SQLite ODBC driver, which is what SetUp tests.
OdbcSourceFolder& sources() { return platestocksources(); }

// Used for both databases, so they differ in rows and not in layout. ACTIVE is the text YES or NO,
// and CAMFILE holds the whole outline as CAM text.
const char* platecolumns =
    "(ENTRYNUMBER INTEGER, FILENAME TEXT, ACTIVE TEXT, MATERIAL TEXT, GRADE TEXT, THICKNESS REAL, AREA REAL, Branch_ID TEXT, "
    "DENSITY REAL, WEIGHT REAL, UPDATEDATE TEXT, PARENT INTEGER, CAMFILE TEXT)";

// One stock row as a test states it. The area is stored as given and not worked out from length
// and width, so a test can set the search order without changing the outline.
struct plate {
    int entry;
    const char* name;
    const char* active;
    const char* material;
    const char* grade;
    double thickness;
    double area;
    const char* branch;
    float length, width;  // the outline, a rectangle from the origin
};

// Builds two fresh plate databases for a test. The stock and other connections belong to the test:
// it fills and checks the tables through them, while the program opens its own connection in
// connectdb(). What a test reads back has therefore gone through the database and not through
// shared memory.
class PlateStock : public ConfigFolder {
protected:
    OdbcSource stock, other;

    void SetUp() override {
        ConfigFolder::SetUp();
        // The skip ends this SetUp alone. TearDown still runs, and so does the rest of a derived
        // SetUp, which is why both ask IsSkipped().
        if (sources().driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver on this system";
        ASSERT_FALSE(sources().dir.empty());
        // Comes before the first open so that the two source names can be found. restore() in
        // TearDown is its counterpart.
        sources().use();
        ASSERT_TRUE(stock.open("PLATESDB", "", "")) << stock.error;
        ASSERT_TRUE(other.open("OTHERPLATES", "", "")) << other.error;
        // The databases can still hold tables from an earlier test, so they are dropped, Branch
        // included. Branch is not made again here; the test that needs it creates it.
        for (OdbcSource* db : {&stock, &other}) {
            for (const char* t : {"PLATESTABLE", "General", "Audittrail", "Changes", "Branch"})
                ASSERT_TRUE(db->execute(std::string("DROP TABLE IF EXISTS ") + t, {})) << db->error;
            ASSERT_TRUE(db->execute(std::string("CREATE TABLE PLATESTABLE ") + platecolumns, {})) << db->error;
        }
        sql("CREATE TABLE General (Units INTEGER)");
        // Units 0 means millimetres. Tests of an inch database set it to 1 before they connect,
        // since the unit is read at connection.
        sql("INSERT INTO General VALUES (0)");
        sql("CREATE TABLE Audittrail (Auditid INTEGER PRIMARY KEY AUTOINCREMENT, entrynumber INTEGER, FileName TEXT, "
            "AuditDate TEXT, audittime TEXT, UserID TEXT, computername TEXT, Description TEXT, changetype INTEGER, CAMFile TEXT)");
        sql("CREATE TABLE Changes (Auditid INTEGER, Changeid INTEGER, olddata TEXT, newdata TEXT)");
        write("QUORELL.DAT", "PLATESDB\r\n");
        initcapacities();
        // Mode 2 is the database switched on. A connection that fails sets it to 0, so it has to
        // be set again before another try.
        settings.platedbmode = 2;
        // With nestmode 1 connectdb() prepares the plate list. With 0, as in the CAD program, it
        // reads the text of one plate.
        core.nestmode = 1;
    }
    void TearDown() override {
        // After a skip nothing was opened and the sources were not switched, so there is nothing
        // to undo but the folder of the base class.
        if (!IsSkipped()) {
            stock.close();
            other.close();
            closeplatedb();
            freshneststates();
            sources().restore();
        }
        ConfigFolder::TearDown();
    }

    // A failed ASSERT leaves this helper and not the calling test, so the test runs on after a bad
    // statement; the message then names the statement.
    void sql(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        ASSERT_TRUE(stock.execute(statement, values)) << statement << ": " << stock.error;
    }
    // The CAM text of a rectangular outline, as the CAM writer makes it.
    static std::string rectangle(float length, float width) {
        // The CAM writer works on core.DWG1, so the drawing there is borrowed and put back at the
        // end. Without that, adding a 500 x 500 plate after the remnant is drawn would replace the
        // 1200 x 500 remnant.
        const drawingrecord kept = core.DWG1;
        core.DWG1.NLS = 0;
        // Corners run from the origin along X and then up. Edge k goes from corner k to corner (k
        // + 1) % 4, so edge 3 returns to corner 0 and closes the outline.
        const float x[] = {0, length, length, 0}, y[] = {0, 0, width, width};
        for (int k = 0; k < 4; ++k) {
            // Entities count from 1, hence the increment before the index.
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1, e.x1 = x[k], e.y1 = y[k], e.x2 = x[(k + 1) % 4], e.y2 = y[(k + 1) % 4];
        }
        core.DWG1.partname = "STOCK";
        exch.camfile = "STOCK";
        // Sends the writer's output to exch.camtext instead of a file. The flag is taken back
        // straight after the call, since it is global and would redirect later CAM output too.
        exch.camtomemory = 1;
        exch.camtext.clear();
        // Mode 5 writes the CAM text; the remnant test reads it back with mode 6.
        int16_t mode = 5;
        camfileio(mode);
        exch.camtomemory = 0;
        std::string text = exch.camtext;
        core.DWG1 = kept;
        exch.camtext.clear();
        return text;
    }
    // WEIGHT, UPDATEDATE and PARENT are left out and stay NULL, so a value found there later was
    // written by the program. The density is 7850 for all rows added here.
    void add(OdbcSource& db, const plate& p) {
        ASSERT_TRUE(db.execute("INSERT INTO PLATESTABLE (ENTRYNUMBER, FILENAME, ACTIVE, MATERIAL, GRADE, THICKNESS, AREA, Branch_ID, "
                               "DENSITY, CAMFILE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               {OdbcValue::whole(p.entry), OdbcValue::textof(p.name), OdbcValue::textof(p.active),
                                OdbcValue::textof(p.material), OdbcValue::textof(p.grade), OdbcValue::realof(p.thickness),
                                OdbcValue::realof(p.area), OdbcValue::textof(p.branch), OdbcValue::realof(7850),
                                OdbcValue::textof(rectangle(p.length, p.width))}))
            << db.error;
    }
    void add(const plate& p) { add(stock, p); }
    OdbcRows rows(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        OdbcRows r;
        EXPECT_TRUE(stock.query(statement, values, r)) << statement << ": " << stock.error;
        return r;
    }
    // Whether a row was found is not passed on, so a missing row cannot be told from an empty
    // value. Tests that expect no row use COUNT(*) instead.
    std::string value(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        std::string v;
        bool found = false;
        EXPECT_TRUE(stock.firstvalue(statement, values, v, found)) << statement << ": " << stock.error;
        return v;
    }
    // The entry numbers the query gives for the nest values, in order, until its end.
    std::vector<int> search(const std::string& material, const std::string& grade, float thickness) {
        nest.curnest.material = material;
        nest.curnest.grade = grade;
        nest.curnest.thickness = thickness;
        std::vector<int> found;
        // Starts from a cleared end mark, so that a 1 seen after the search was set by this query.
        nestdialogs.platelistend = 0;
        // Mode 0 starts the query and loads its first plate, mode 1 moves to the next, and a set
        // statusflag ends the list. The limit of 20 stops the loop if the end is not reported. The
        // search values are set once, before the loop, because a loaded plate overwrites the
        // thickness in curnest.
        for (int16_t mode = 0; found.size() < 20; mode = 1) {
            queryplates(mode);
            if (core.statusflag) break;
            found.push_back(cad.plateentry);
        }
        // Mode 2 closes the query, so the next search begins with a new one.
        queryplates(2);
        return found;
    }
};

// ---------------------------------------------------------------- configuration and connection

TEST_F(PlateStock, StartUpConnectionCountsPlatesAndReadsTheUnitSystem) {
    // The second plate is inactive and still counts: two plates are expected, and 17, the highest
    // entry number rather than the count, is the last entry.
    add({3, "P3", "YES", "S355", "", 10, 2.5, "", 1000, 500});
    add({17, "P17", "NO", "S355", "", 10, 2.5, "", 1000, 500});
    sql("UPDATE General SET Units = 1");
    // With the configuration gone, connectdb() has to write a new one and go on with the source
    // named in it.
    fs::remove(root + "QUORELL.DAT");
    connectdb();
    EXPECT_EQ(core.statusflag, 0);
    // A first run creates the configuration and uses PLATESDB.
    EXPECT_EQ(read("QUORELL.DAT"), "PLATESDB\r\n");
    EXPECT_TRUE(logged("Quorell configuration file "));
    EXPECT_EQ(nest.platedbcount, 2);
    EXPECT_EQ(nestdialogs.maxentry, 17);
    EXPECT_EQ(nest.platedbinch, 1);
    EXPECT_EQ(settings.platedbmode, 2);
}

TEST_F(PlateStock, PlatesAndTheirUnitSystemComeFromTheNamedSource) {
    add(other, {5, "OTHER", "YES", "S355", "", 10, 2.5, "", 1000, 500});
    // PLATESDB says millimetres; the plates' own database says inches, and it is theirs.
    ASSERT_TRUE(other.execute("CREATE TABLE General (Units INTEGER)", {})) << other.error;
    ASSERT_TRUE(other.execute("INSERT INTO General VALUES (1)", {})) << other.error;
    // The text opens with a UTF-8 byte order mark, and fields follow the source name. The source
    // is found only if the mark is skipped and the name ends at the first comma.
    write("QUORELL.DAT", "\xEF\xBB\xBFOTHERPLATES,,,IGNORED\r\n");
    connectdb();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.platedbcount, 1);
    EXPECT_EQ(nestdialogs.maxentry, 5);
    EXPECT_EQ(nest.platedbinch, 1);
}

TEST_F(PlateStock, AConnectionThatFailsSwitchesTheDatabaseOff) {
    const struct {
        const char* what;
        const char* config;
        const char* seen;
        int16_t mode;  // platedbmode after
    } cases[] = {
        {"no such data source", "NOSUCHSOURCE\r\n", "Cannot find Quorell database DSN=NOSUCHSOURCE", 0},
        {"empty configuration", "", "Error QUORELL.DAT", 0},
        {"first line without a source", ",,\r\n", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Connection, state, log and mode are all set back for each row, because the row before
        // left the database switched off and its messages in the log.
        closeplatedb();
        freshneststates();
        cad.trackingenabled = 0;
        headlessui().reset();
        settings.platedbmode = 2;
        write("QUORELL.DAT", c.config);
        connectdb();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(settings.platedbmode, c.mode);
        // An empty text means that the row asks for no particular message, just for the failure
        // itself.
        if (*c.seen) {
            EXPECT_TRUE(logged(c.seen));
        }
        EXPECT_EQ(cad.trackingopen, 0);
    }
}

TEST_F(PlateStock, MissingTablesAreFailuresNotEmptyDatabases) {
    sql("DROP TABLE General");
    connectdb();
    EXPECT_EQ(core.statusflag, 1) << "General missing";
    closeplatedb();
    freshneststates();
    cad.trackingenabled = 0;
    headlessui().reset();
    sql("DROP TABLE PLATESTABLE");
    connectdb();
    EXPECT_EQ(core.statusflag, 1) << "PLATESTABLE missing";
    EXPECT_TRUE(logged("MSGBOX 0: Error "));
}

TEST_F(PlateStock, TheCadProgramReadsOnePlateByItsEntryNumber) {
    core.nestmode = 0;
    // Longer than any one piece the driver hands over, and than a 16-bit count.
    std::string longcam = rectangle(3000, 1500);
    // The padding goes in front of the EOF line, so the text still ends with its end mark. Blank
    // lines are added until it has at least 70000 characters, more than the 65535 a 16-bit count
    // can hold.
    const std::string tail = longcam.substr(longcam.rfind("EOF"));
    longcam.erase(longcam.rfind("EOF"));
    while (longcam.size() < 70000) longcam += "\r\n";
    longcam += tail;
    add({12, "P12", "YES", "S355", "", 10, 4.5, "", 3000, 1500});
    sql("UPDATE PLATESTABLE SET CAMFILE = ? WHERE ENTRYNUMBER = 12", {OdbcValue::textof(longcam)});
    cad.plateentry = 12;
    connectdb();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(exch.camtext, longcam);
    EXPECT_EQ(cad.trackingopen, 1);

    // No plate has entry 99, so the failed read must leave the earlier text untouched and not
    // empty it.
    exch.camtext = "KEPT";
    cad.plateentry = 99;
    connectdb();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(exch.camtext, "KEPT");
}

// ---------------------------------------------------------------- the plate query

TEST_F(PlateStock, TheQueryGivesMatchingActivePlatesSmallestFirst) {
    // Plates 1 and 2 fit a search for S355, J2H, 10 mm despite blanks, lower case and a thickness
    // of 10.3. Plates 3 to 8 miss it for one reason each: inactive, a tiny area, another material,
    // too thin, another grade, and 10.5 mm, which lies on the limit of the thickness range and is
    // already outside.
    add({1, "  BIG  ", "YES", "S355", "J2H", 10, 4.2, "", 1000, 2100});
    add({2, "SMALL", "yes", "s355", "j2h", 10.3, 1.5, "", 1500, 1000});
    add({3, "USED", "NO", "S355", "J2H", 10, 1.0, "", 1000, 1000});
    add({4, "SCRAP", "YES", "S355", "J2H", 10, 0.01, "", 100, 100});
    add({5, "ALU", "YES", "AL", "J2H", 10, 2.0, "", 1000, 1000});
    add({6, "THIN", "YES", "S355", "J2H", 2, 2.1, "", 1000, 1000});
    add({7, "OTHERGRADE", "YES", "S355", "K2H", 10, 2.2, "", 1000, 1000});
    add({8, "BORDER", "YES", "S355", "J2H", 10.5, 2.3, "", 1000, 1000});
    connectdb();
    ASSERT_EQ(core.statusflag, 0);
    const struct {
        const char* material;
        const char* grade;
        float thickness;
        std::vector<int> want;
    } cases[] = {
        {"S355", "J2H", 10, {2, 1}},
        {"s355", "", 10, {2, 7, 1}},                   // no grade
        {"s355", "J2", 10, {2, 7, 1}},                 // a grade of two characters is none
        {"S355", "J2H", 0.8f, {2, 6, 8, 1}},            // below 1 no thickness condition
        {"UNDEFINED", "J2H", 10, {2, 5, 6, 7, 8, 1}},   // no material: grade and thickness go too
        {"S", "J2H", 10, {2, 5, 6, 7, 8, 1}},
        {"S355' OR '1'='1", "", 0, {}},                // a value, never a statement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material + std::string(" ") + c.grade);
        headlessui().reset();
        // Order is by AREA and not by entry. Without a grade, plates 2, 7 and 1 fit with areas
        // 1.5, 2.2 and 4.2, so they come in that order. Plate 4, with 0.01, appears in no result,
        // even when material, grade and thickness are all dropped.
        EXPECT_EQ(search(c.material, c.grade, c.thickness), c.want);
        EXPECT_EQ(nestdialogs.platelistend, 1);
        EXPECT_EQ(logged("No records"), c.want.empty());
        EXPECT_EQ(nest.curdbplate, 0);
    }
    // The quoted material was compared as plain text: it matched nothing and the eight rows are
    // still there.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE"), "8");

    // The plate found is loaded: its outline, name, size and thickness.
    nest.curnest = workingnestrecord();
    // The searches above loaded plates into curnest and changed its thickness, so the search
    // values are set anew.
    nest.curnest.material = "S355";
    nest.curnest.grade = "J2H";
    nest.curnest.thickness = 10;
    queryplates(0);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(cad.plateentry, 2);
    EXPECT_EQ(nest.loadplatename, "SMALL");
    EXPECT_EQ(core.DWG1.NLS, 4);
    // Here stocklength is the extent of the loaded plate along X and torchspacing the extent along
    // Y.
    EXPECT_FLOAT_EQ(nest.curnest.stocklength, 1500);
    EXPECT_FLOAT_EQ(nest.curnest.torchspacing, 1000);
    // 1500 x 1000 in square millimetres, while the AREA column of the same plate holds 1.5 square
    // metres.
    EXPECT_NEAR(nest.curnest.areacut, 1.5e6f, 1);
    // The nest takes over the thickness of the plate found, 10.3 and not the 10 searched for.
    EXPECT_NEAR(nest.curnest.thickness, 10.3f, 1e-4);
    queryplates(1);
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(nest.loadplatename, "BIG") << "surrounding spaces go";
    // An upright plate is turned to lie along X.
    EXPECT_FLOAT_EQ(nest.curnest.stocklength, 2100);
    EXPECT_FLOAT_EQ(nest.curnest.torchspacing, 1000);
    // Two plates fit, so the third step meets the end: statusflag is set and platelistend goes to
    // 1.
    queryplates(1);
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(nestdialogs.platelistend, 1);
    queryplates(1);
    EXPECT_EQ(core.statusflag, 1) << "and it stays at its end";
    queryplates(2);
    EXPECT_EQ(nestdialogs.platequeryopen, 0);
}

TEST_F(PlateStock, AnInchDatabaseIsSearchedAndReadInInches) {
    sql("UPDATE General SET Units = 1");
    const double thicknesses[] = {0.37, 0.375, 0.39, 0.41, 0.415};
    // Areas rise with the entry number, so the expected order is simply that of the entries. The
    // limits for 10 mm are 0.3740 and 0.4134 inches, which leaves out 0.37 and 0.415.
    for (int k = 0; k < 5; ++k) add({k + 1, "P", "YES", "S355", "", thicknesses[k], 2.0 + k, "", 1000, 500});
    connectdb();
    ASSERT_EQ(nest.platedbinch, 1);
    // 10 mm is between 9.5 / 25.4 and 10.5 / 25.4 inches, whatever unit the program shows.
    EXPECT_EQ(search("S355", "", 10), (std::vector<int>{2, 3, 4}));
    // The search has left the thickness of its last plate in curnest, so 10 is put back before the
    // query is started again.
    nest.curnest.thickness = 10;
    queryplates(0);
    ASSERT_EQ(core.statusflag, 0);
    // The plate's 0.375 inches arrive as 9.525 mm: the nest stays in millimetres even with an inch
    // database.
    EXPECT_NEAR(nest.curnest.thickness, 0.375f * 25.4f, 1e-3);
}

TEST_F(PlateStock, TheBranchShownNarrowsTheQuery) {
    add({1, "NORTH", "YES", "S355", "", 10, 2.0, "N", 1000, 500});
    add({2, "SOUTH", "YES", "S355", "", 10, 3.0, "S", 1000, 500});
    sql("CREATE TABLE Branch (Branch_ID TEXT)");
    sql("INSERT INTO Branch VALUES ('N')");
    sql("INSERT INTO Branch VALUES ('S')");
    connectdb();
    loadbranches();
    EXPECT_EQ(nestdialogs.platebranches, (std::vector<std::string>{"N", "S"}));
    // The chosen branch limits the query to plates with that Branch_ID. An empty choice sets no
    // limit and gives both plates.
    nestdialogs.platebranch = "S";
    EXPECT_EQ(search("S355", "", 10), std::vector<int>{2});
    nestdialogs.platebranch.clear();
    EXPECT_EQ(search("S355", "", 10), (std::vector<int>{1, 2}));
    // Without the table the box stays as it is, and nothing is said.
    sql("DROP TABLE Branch");
    headlessui().reset();
    nestdialogs.platebranches.clear();
    loadbranches();
    EXPECT_TRUE(nestdialogs.platebranches.empty());
    EXPECT_TRUE(headlessui().log().empty());
}

TEST_F(PlateStock, ThePlateOfAListRowIsReadForTheCamReader) {
    add({12, "P12", "YES", "S355", "", 10, 4.5, "", 3000, 1500});
    connectdb();
    // Rows count from 1, so two rows need three records, and record 0 stays unused.
    nest.platelist.assign(3, platelistrecord{});
    nest.nlistrows = 2;
    nest.platelist[1].dbentry = 12;
    // No plate with entry 40 is in the table: this row stands for a plate deleted after the list
    // was made.
    nest.platelist[2].dbentry = 40;
    nest.selrow = 1;
    getplatecamfile();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(cad.plateentry, 12);
    EXPECT_EQ(nest.camreadbuf, value("SELECT CAMFILE FROM PLATESTABLE WHERE ENTRYNUMBER = 12"));
    // A row whose plate has gone leaves no earlier plate's text to be read as its own.
    nest.selrow = 2;
    getplatecamfile();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(nest.camreadbuf.empty());
}

// A stock plate of the plates list is loaded from the outline stored with its record.
TEST_F(PlateStock, AStockPlateIsLoadedFromItsStoredOutline) {
    add({12, "P12", "YES", "S355", "", 10, 1.6, "", 1000, 1600});
    connectdb();
    redimtables();
    nest.platelist.assign(3, platelistrecord{});
    nest.nlistrows = 2;
    nest.platelist[1].dbentry = 12;
    nest.platelist[2].dbentry = 40;
    nest.curnest.platename = "P12";
    nest.irregular = 1;
    // For loadplate() the row comes from curnest.listrows, where getplatecamfile() takes it from
    // selrow.
    nest.curnest.listrows = 1;
    loadplate();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1.NLS, 4);
    // Stored as 1000 along X and 1600 along Y. Loading turns it, so length and width change
    // places.
    EXPECT_NEAR(nest.curnest.platelength, 1600, 1e-3) << "the upright outline lies long side along X";
    EXPECT_NEAR(nest.curnest.platewidth, 1000, 1e-3);
    EXPECT_EQ(nest.platelastentity, 4);
    // A row whose stored plate has gone leaves the plate as it was.
    const drawingrecord before = core.DWG1;
    // Row 2 points at the missing entry 40. The load has to fail before it touches the drawing, so
    // four entities and the length of 1600 remain.
    nest.curnest.listrows = 2;
    loadplate();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_EQ(core.DWG1.NLS, before.NLS);
    EXPECT_NEAR(nest.curnest.platelength, 1600, 1e-3);
}

// Needs no database: nextlistitem() hands out the lines of nest.camreadbuf one per call. Blank
// lines are passed over, and EOF is not used up, so a reader that calls again after the end gets
// EOF once more. An empty buffer is a failure and sets statusflag.
TEST(PlateText, LinesComeOutWithoutBlankOnesAndEofStays) {
    nest.camreadbuf = "A\r\n\r\nB\r\nEOF";
    std::vector<std::string> got;
    std::string line;
    for (int k = 0; k < 5; ++k) {
        nextlistitem(line);
        ASSERT_EQ(core.statusflag, 0);
        got.push_back(line);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "EOF", "EOF", "EOF"}));
    nest.camreadbuf.clear();
    nextlistitem(line);
    EXPECT_EQ(core.statusflag, 1);
    // A file preview the user clicked away stops reading, as it does for a file.
    nest.camreadbuf = "A\r\nB\r\n";
    uis.previewbusy = 1;
    gfx.clickflag = 1;
    nextlistitem(line);
    EXPECT_EQ(core.statusflag, 1);
    // This test has no fixture to reset the state, so it lowers the two flags itself before other
    // tests run.
    uis.previewbusy = gfx.clickflag = 0;
}

// ---------------------------------------------------------------- changes written back

TEST_F(PlateStock, APlateIsMadeInactiveOnlyWhenTheUserSaysSo) {
    add({12, "P12", "YES", "S355", "", 10, 4.5, "", 3000, 1500});
    connectdb();
    cad.plateentry = 12;
    // No comes first on purpose: after Yes the plate is inactive, and a No could no longer be told
    // from a Yes.
    for (const Answer& a : {Answer::no(), Answer::yes()}) {
        headlessui().queue(a);
        // Raised beforehand, so that finding them at 0 proves the call cleared them after either
        // answer.
        core.answerflag = core.cancelflag = 1;
        makeplateinactive();
        EXPECT_EQ(core.answerflag, 0);
        EXPECT_EQ(core.cancelflag, 0);
        EXPECT_TRUE(logged("Make plate  12 inactive"));
        EXPECT_EQ(value("SELECT ACTIVE FROM PLATESTABLE WHERE ENTRYNUMBER = 12"), a.kind == Answer::Kind::Yes ? "NO" : "YES");
    }
}

// A name without a suffix gets -A, and a single letter after the dash moves on by one, so P100-A
// gives P100-B. Where the suffix cannot move on, as with Z, a digit or a dot at the end, an A is
// added: P100-Z gives P100-ZA. The result is in capitals, as p100-c shows. The name goes in and
// comes out through core.strreg.
TEST(RemnantName, FollowsTheParentsName) {
    const struct {
        const char* parent;
        const char* remnant;
    } cases[] = {{"P100", "P100-A"}, {"P100-A", "P100-B"}, {"p100-c", "P100-D"}, {"P100-Z", "P100-ZA"},
                 {"P100-2", "P100-2A"}, {"P100-1.", "P100-1.A"}, {"P", "P-A"}};
    for (const auto& c : cases) {
        core.strreg = c.parent;
        nextremnantname();
        EXPECT_EQ(core.strreg, c.remnant) << c.parent;
    }
    EXPECT_TRUE(headlessui().logged("Plate P100 creates remnant P100-A"));
}

// Sets the scene for a trimmed plate: the parent P100 is entry 12, the last entry is 40, and the
// drawing holds the piece that is left. A new daughter plate must therefore become entry 41, the
// number the tests look for.
class Remnant : public PlateStock {
protected:
    void SetUp() override {
        PlateStock::SetUp();
        // A skip in the base SetUp does not end this one; without the check the adds would run on
        // a database that was not opened.
        if (IsSkipped()) return;
        // Fixes the date at 15 January 2024, as tm_mon counts from 0 and tm_year from 1900, so the
        // stored dates can be compared as text.
        fakeclock().date = std::tm{};
        fakeclock().date.tm_mday = 15;
        fakeclock().date.tm_mon = 0;
        fakeclock().date.tm_year = 124;
        add({12, "P100", "YES", "S355", "J2H", 10, 1.0, "N", 2000, 500});
        add({40, "LAST", "YES", "S355", "J2H", 10, 1.0, "N", 1000, 500});
        // Comes after the adds, so the program connects to a stock that already holds both plates.
        connectdb();
        ASSERT_EQ(core.statusflag, 0);
        // The remnant: 1200 by 500.
        core.DWG1.NLS = 0;
        const float x[] = {0, 1200, 1200, 0}, y[] = {0, 0, 500, 500};
        for (int k = 0; k < 4; ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1, e.x1 = x[k], e.y1 = y[k], e.x2 = x[(k + 1) % 4], e.y2 = y[(k + 1) % 4];
        }
        core.DWG1.partname = "P100";
        cad.plateentry = 12;
    }
    // The column is put into the statement itself because a parameter can stand for a value but
    // not for a name. The entry number is bound as usual.
    std::string at(int entry, const char* column) {
        return value(std::string("SELECT ") + column + " FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(entry)});
    }
};

TEST_F(Remnant, ATrimmedPlateLeavesADaughterAndItsAudit) {
    addremnantplate();
    EXPECT_EQ(core.statusflag, 0) << headlessui().log().back();
    EXPECT_EQ(at(12, "ACTIVE"), "NO");
    EXPECT_EQ(at(41, "FILENAME"), "P100-A");
    EXPECT_EQ(at(41, "ACTIVE"), "YES");
    EXPECT_EQ(at(41, "PARENT"), "12");
    // The plate record writes its date with slashes, the audit trail below with dashes.
    EXPECT_EQ(at(41, "UPDATEDATE"), "15/01/2024");
    // 1.2 m x 0.5 m, the size of the drawing and not the 1.0 stored for the parent.
    EXPECT_EQ(at(41, "AREA"), "0.6");
    EXPECT_EQ(at(41, "MATERIAL"), "S355") << "the parent's values are copied";
    EXPECT_EQ(at(41, "Branch_ID"), "N");
    // 7850 kg/m3 x 0.6 m2 x 10 mm
    EXPECT_EQ(at(41, "WEIGHT"), "47.1");
    // The stored outline reads back as the remnant.
    core = corestate{};
    // The drawing was emptied just before, so what is found afterwards came from the stored text.
    // In memory mode the reader takes nest.camreadbuf, whereas the writer fills exch.camtext.
    nest.camreadbuf = at(41, "CAMFILE");
    exch.camtomemory = 1;
    int16_t mode = 6;
    camfileio(mode);
    exch.camtomemory = 0;
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(core.DWG1.NLS, 4);
    // The second edge starts at the corner (1200, 0), which confirms the length of the remnant.
    EXPECT_NEAR(core.DWG1.entities[2].x1, 1200, 1e-3);

    const OdbcRows audit = rows("SELECT Auditid, entrynumber, FileName, AuditDate, changetype, Description, CAMFile, UserID "
                                "FROM Audittrail ORDER BY Auditid");
    // One audit row for the parent, type 4, and then one for the daughter, type 8. The daughter's
    // row also keeps her outline.
    ASSERT_EQ(audit.rows.size(), 2u);
    EXPECT_EQ(audit.rows[0][1].value_or(""), "12");
    EXPECT_EQ(audit.rows[0][2].value_or(""), "P100");
    EXPECT_EQ(audit.rows[0][3].value_or(""), "15-01-2024");
    EXPECT_EQ(audit.rows[0][4].value_or(""), "4");
    EXPECT_EQ(audit.rows[0][5].value_or(""), "Plate made INACTIVE.");
    // The fallback "?" tells NULL from empty text: the parent's row must hold an empty text.
    EXPECT_EQ(audit.rows[0][6].value_or("?"), "");
    EXPECT_EQ(audit.rows[0][7].value_or(""), "TRAVO");
    EXPECT_EQ(audit.rows[1][1].value_or(""), "41");
    EXPECT_EQ(audit.rows[1][4].value_or(""), "8");
    EXPECT_EQ(audit.rows[1][6].value_or(""), at(41, "CAMFILE"));
    const OdbcRows changes = rows("SELECT Auditid, Changeid, olddata, newdata FROM Changes");
    // Old and new data are kept for the parent alone, tied to its audit row by Auditid. The
    // daughter is new and has no earlier value to record.
    ASSERT_EQ(changes.rows.size(), 1u);
    EXPECT_EQ(changes.rows[0][0], audit.rows[0][0]);
    EXPECT_EQ(changes.rows[0][1].value_or(""), "8");
    EXPECT_EQ(changes.rows[0][2].value_or(""), "YES");
    EXPECT_EQ(changes.rows[0][3].value_or(""), "NO");
}

TEST_F(Remnant, AnExistingRemnantIsReplacedOnlyOnYes) {
    add({20, "P100-A", "YES", "S355", "J2H", 10, 1.0, "N", 500, 500});
    // No is tried first, because Yes removes entry 20 and the second pass still needs it.
    for (const Answer& a : {Answer::no(), Answer::yes()}) {
        SCOPED_TRACE(a.kind == Answer::Kind::Yes ? "yes" : "no");
        headlessui().reset();
        // Both answers make the parent inactive, so it is set active again; otherwise the second
        // pass would find the NO of the first.
        sql("UPDATE PLATESTABLE SET ACTIVE = 'YES' WHERE ENTRYNUMBER = 12");
        headlessui().queue(a);
        addremnantplate();
        EXPECT_TRUE(logged("P100-A Trimmed plate already exists. Replace"));
        EXPECT_EQ(at(12, "ACTIVE"), "NO");
        EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE WHERE FILENAME = 'P100-A'"), "1");
        if (a.kind == Answer::Kind::Yes) {
            EXPECT_EQ(at(41, "FILENAME"), "P100-A") << "renumbered to the next entry";
            EXPECT_EQ(at(41, "AREA"), "0.6");
            EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE WHERE ENTRYNUMBER = 20"), "0");
        } else {
            // After No the old remnant keeps its own area of 1 and its entry number.
            EXPECT_EQ(at(20, "AREA"), "1");
            EXPECT_EQ(core.cancelflag, 0);
        }
    }
}

TEST_F(Remnant, AnInchDatabaseGetsSquareFeetAndPounds) {
    sql("UPDATE General SET Units = 1");
    sql("UPDATE PLATESTABLE SET THICKNESS = 0.5, DENSITY = 490");
    // A second connection is needed because the unit was read as millimetres when the fixture
    // connected.
    connectdb();
    ASSERT_EQ(nest.platedbinch, 1);
    addremnantplate();
    // 1200 x 500 mm2 = 6.458 ft2; 490 lb/ft3 x 6.46 ft2 x 0.5 in / 12
    EXPECT_EQ(at(41, "AREA"), "6.46");
    // The weight uses the area already rounded to 6.46: 490 x 6.46 x 0.5 / 12 = 131.89, where the
    // unrounded 6.458 would give 131.86.
    EXPECT_EQ(at(41, "WEIGHT"), "131.89");
}

TEST_F(Remnant, NothingChangesWithoutAKnownLastEntry) {
    // The table is emptied after the connection had seen entry 40. The refusal shows that the last
    // number is looked up again at the update, and that nothing, not even an audit row, is written
    // without it.
    sql("DELETE FROM PLATESTABLE");
    addremnantplate();
    EXPECT_TRUE(logged("Cannot update record as last record number unknown"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Audittrail"), "0");
}

// At NC output of a stock plate with a trim line at x = 1200 of its 2000 x 500: taking the
// cutoff and the update makes the part beyond the trim line, 800 x 500, the daughter plate and
// the parent inactive; declining the cutoff leaves the plate used up, made inactive on Yes. An
// outline plate of a CAM file changes no record of the stock.
TEST_F(Remnant, AtOutputTheRemnantBeyondTheTrimLineBecomesTheDaughter) {
    const struct {
        const char* what;
        int16_t source;  // 2 the stock, 1 an outline of a CAM file
        std::vector<Answer> answers;
        const char* parent;  // ACTIVE of the parent afterwards
        const char* area;    // AREA of the daughter; "" none made
    } cases[] = {
        {"cutoff and update", 2, {Answer::yes(), Answer::yes()}, "NO", "0.4"},
        {"cutoff declined, made inactive", 2, {Answer::no(), Answer::yes()}, "NO", ""},
        {"cutoff declined, kept", 2, {Answer::no(), Answer::no()}, "YES", ""},
        // An outline of its own file is no record of the stock: nothing is asked of it.
        {"a CAM outline's cutoff declined", 1, {Answer::no()}, "YES", ""},
    };
    write("CONTROL.DAT", "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n");
    settings.currentcontrol = 2;
    settings.controlfilename = "CONTROL.DAT";
    // Marks the control file as not loaded, so that readcontrolfile() takes the one just written.
    nc.controlfileloaded = 0;
    readcontrolfile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back what the row before did: the daughter goes and the parent is active again, so
        // the next daughter is entry 41 once more.
        sql("DELETE FROM PLATESTABLE WHERE ENTRYNUMBER = 41");
        sql("UPDATE PLATESTABLE SET ACTIVE = 'YES' WHERE ENTRYNUMBER = 12");
        // The plate's outline as loaded, one closed chain.
        drawingrecord outline = core.DWG1;
        // The copy keeps the header of the current drawing, but its edges are replaced by those of
        // the whole plate, 2000 x 500.
        outline.NLS = 0;
        const float x[] = {0, 2000, 2000, 0}, y[] = {0, 0, 500, 500};
        for (int16_t k = 1; k <= 4; ++k) {
            entityrecord& e = outline.entities[++outline.NLS];
            e = entityrecord{};
            e.kind = 1, e.x1 = x[k - 1], e.y1 = y[k - 1], e.x2 = x[k % 4], e.y2 = y[k % 4];
            // The links close the ring: edge 1 has edge 4 before it, and edge 4 leads back to edge
            // 1.
            e.prev = static_cast<int16_t>(k == 1 ? 4 : k - 1);
            e.next = static_cast<int16_t>(k == 4 ? 1 : k + 1);
        }
        outline.partname = "P100";
        // Plates count from 1, so the vector has two records and curplate 1 names the second.
        nest.platedrawings.assign(2, outline);
        nest.curplate = 1;
        nest.platelastentity = 4;
        nest.irregular = 1;
        nest.platesource = c.source;
        nest.nestinglength = 2000, nest.nestingwidth = 500;
        nest.trimsettings = {1, 10, 150};
        // The trim line has two points, (1200, 0) and (1200, 500), and so crosses the full width
        // of the plate.
        nest.curnest.ntrim = 2;
        nest.curnest.trimx[1] = 1200, nest.curnest.trimy[1] = 0;
        nest.curnest.trimx[2] = 1200, nest.curnest.trimy[2] = 500;
        cad.plateentry = 12;
        nc.ncoutputfile = root + "P100.NC";
        nc.ncoutputactive = 1;
        buildnc(1);
        // Cleared after the output has been started, so the check below sees just the messages of
        // trimming and finishing.
        headlessui().clearlog();
        // The answers are taken in the order queued: the cutoff question first, then the update or
        // the inactive question.
        for (const Answer& a : c.answers) headlessui().queue(a);
        trimplate();
        buildnc(5);
        // An empty script proves that as many questions were asked as the row has answers. For the
        // CAM outline that is the cutoff question alone.
        EXPECT_TRUE(headlessui().scriptempty());
        // The inactive question belongs to a stock plate whose cutoff was declined. With the
        // cutoff taken, the parent is made inactive without it.
        EXPECT_EQ(logged("Make plate  12 inactive"), c.answers.size() == 2 && c.answers[0].kind == Answer::Kind::No);
        EXPECT_EQ(at(12, "ACTIVE"), c.parent);
        if (*c.area) {
            EXPECT_EQ(at(41, "FILENAME"), "P100-A");
            // Beyond the trim line lie 2000 - 1200 = 800 mm by 500 mm, which is 0.4 square metres.
            EXPECT_EQ(at(41, "AREA"), c.area);
        } else {
            EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE WHERE ENTRYNUMBER = 41"), "0");
        }
    }
    nest.irregular = 0;
    nest.platesource = 0;
    nest.curnest.ntrim = 0;
}

}  // namespace
}  // namespace cnc
