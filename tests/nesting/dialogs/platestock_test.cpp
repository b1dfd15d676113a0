// The plate stock's writes under the conditions a shop meets: entry and audit numbers past 16
// bits, a plate that another program took first, a failure halfway through a change, a locked
// database, bad configuration and bad records, and two programs working on one database at once.
// Each test runs on SQLite and on PostgreSQL; the lock test is SQLite's own, the server stopped
// mid-run PostgreSQL's.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <latch>
#include <set>
#include <thread>

#include "../../config/configfixture.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "core/numbers.h"
#include "core/registers.h"
#include "exchange/camfile.h"
#include "exchange/exchangestate.h"
#include "cad/cadstate.h"
#include "nesting/dialogs/nestjob.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "../engines.h"
#include "platform/headless/headless.h"
#include "ui/qn.h"
#include "ui/uistate.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

// The plates live in source STOCK of the test's engine. On SQLite STOCKBRIEF reaches the same
// file but gives up on a lock after a fraction of a second.
constexpr const char* stocksource = "STOCK";
constexpr const char* briefsource = "STOCKBRIEF";
bool openstock(OdbcSource& db) { return db.open(stocksource, "", ""); }

const char* platestockplatecolumns =
    "(ENTRYNUMBER INTEGER, FILENAME TEXT, ACTIVE TEXT, MATERIAL TEXT, GRADE TEXT, THICKNESS REAL, AREA REAL, Branch_ID TEXT, "
    "DENSITY REAL, WEIGHT REAL, UPDATEDATE TEXT, PARENT INTEGER, CAMFILE TEXT)";

// The CAM text of a rectangle from the origin, as the CAM writer makes it; DWG1 is left as it was.
std::string rectangletext(float length, float width) {
    const drawingrecord kept = core.DWG1;
    core.DWG1.NLS = 0;
    const float x[] = {0, length, length, 0}, y[] = {0, 0, width, width};
    for (int k = 0; k < 4; ++k) {
        entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
        e = entityrecord{};
        e.kind = 1, e.x1 = x[k], e.y1 = y[k], e.x2 = x[(k + 1) % 4], e.y2 = y[(k + 1) % 4];
    }
    core.DWG1.partname = "STOCK";
    const bool made = camsavetext("STOCK");
    std::string text = made ? exch.camtext : std::string();
    core.DWG1 = kept;
    exch.camtext.clear();
    return text;
}

class StockFixture : public OnEngines<ConfigFolder> {
protected:
    OdbcSource db;

    void SetUp() override {
        ConfigFolder::SetUp();
        // The program signs in with its stock user; the test with the source's own.
        USE_ENGINE({stocksource}, {nestdialogs.platedbuser});
        if (engine() == Engine::sqlite) addbriefsource();
        ASSERT_TRUE(openstock(db)) << db.error;
        for (const char* t : {"PLATESTABLE", "General", "Audittrail", "Changes", "Branch"})
            sql(std::string("DROP TABLE IF EXISTS ") + t);
        sql(std::string("CREATE TABLE PLATESTABLE ") + platestockplatecolumns);
        sql("CREATE TABLE General (Units INTEGER)");
        sql("INSERT INTO General VALUES (0)");
        sql(std::string("CREATE TABLE Audittrail (Auditid ") + (engine() == Engine::sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "SERIAL PRIMARY KEY") +
            ", entrynumber INTEGER, FileName TEXT, AuditDate TEXT, audittime TEXT, UserID TEXT, computername TEXT, "
            "Description TEXT, changetype INTEGER, CAMFile TEXT)");
        sql("CREATE TABLE Changes (Auditid INTEGER, Changeid INTEGER, olddata TEXT, newdata TEXT)");
        // The program's only source: there is no PLATESDB here, so nothing may be looked for there.
        write("QUORELL.DAT", std::string(stocksource) + "\r\n");
        initcapacities();
        settings.platedbmode = 2;
        core.nestmode = 1;
        fakeclock().date = std::tm{};
        fakeclock().date.tm_mday = 15;
        fakeclock().date.tm_year = 124;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            db.close();
            closeplatedb();
            freshneststates();
            cad.trackingenabled = 0;
        }
        ConfigFolder::TearDown();
    }
    void sql(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        ASSERT_TRUE(db.execute(statement, values)) << statement << ": " << db.error;
    }
    std::string value(const std::string& statement, const std::vector<OdbcValue>& values = {}) {
        std::string v;
        bool found = false;
        EXPECT_TRUE(db.firstvalue(statement, values, v, found)) << statement << ": " << db.error;
        return v;
    }
    std::string at(int entry, const char* column) {
        return value(std::string("SELECT ") + column + " FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(entry)});
    }
    void add(int entry, const char* name, const char* active = "YES", float length = 2000, float width = 500) {
        sql("INSERT INTO PLATESTABLE (ENTRYNUMBER, FILENAME, ACTIVE, MATERIAL, GRADE, THICKNESS, AREA, Branch_ID, DENSITY, CAMFILE) "
            "VALUES (?, ?, ?, 'S355', 'J2H', 10, ?, 'N', 7850, ?)",
            {OdbcValue::whole(entry), OdbcValue::textof(name), OdbcValue::textof(active), OdbcValue::realof(length * width / 1e6),
             OdbcValue::textof(rectangletext(length, width))});
    }
    // The remnant in DWG1: 1200 by 500.
    static void remnantdrawing() {
        core.DWG1.NLS = 0;
        const float x[] = {0, 1200, 1200, 0}, y[] = {0, 0, 500, 500};
        for (int k = 0; k < 4; ++k) {
            entityrecord& e = core.DWG1.entities[++core.DWG1.NLS];
            e = entityrecord{};
            e.kind = 1, e.x1 = x[k], e.y1 = y[k], e.x2 = x[(k + 1) % 4], e.y2 = y[(k + 1) % 4];
        }
        core.DWG1.partname = "REMNANT";
    }
    // Everything a change could have touched, to be compared before and after.
    std::string snapshot() {
        OdbcRows r;
        std::string out;
        for (const char* q : {"SELECT ENTRYNUMBER, FILENAME, ACTIVE, PARENT FROM PLATESTABLE ORDER BY ENTRYNUMBER",
                              "SELECT COUNT(*) FROM Audittrail", "SELECT COUNT(*) FROM Changes"}) {
            if (!db.query(q, {}, r)) {
                out += "(" + std::string(q) + " fails)";
                continue;
            }
            for (const auto& row : r.rows)
                for (const auto& v : row) out += v.value_or("null") + ",";
            out += ";";
        }
        return out;
    }
    // The short-waiting source on the SQLite file of STOCK, once per process.
    static void addbriefsource() {
        static bool added = false;
        if (added) return;
        added = true;
        EngineFolder& f = EngineFolder::process();
        std::ofstream(f.home + ".odbc.ini", std::ios::app)
            << "[" << briefsource << "]\nDriver=ENGINESQLITE\nDatabase=" << f.dir << stocksource << ".db\nTimeout=300\n\n";
    }
    // Audit numbers the test gave by hand: PostgreSQL's counter must go on after them.
    void auditnumbersgiven() {
        if (engine() == Engine::postgresql) sql("SELECT setval(pg_get_serial_sequence('audittrail', 'auditid'), (SELECT MAX(Auditid) FROM Audittrail))");
    }
    void connect() {
        connectdb();
        ASSERT_EQ(core.statusflag, 0) << (headlessui().log().empty() ? "" : headlessui().log().back());
    }
};

// ---------------------------------------------------------------- numbers past 16 bits

TEST_P(StockFixture, EntryAndAuditNumbersPastSixteenBits) {
    // 70000 read as 16 bits is 4464: that plate must be left alone.
    add(4464, "DECOY", "YES", 1000, 300);
    add(70000, "P70K");
    sql("INSERT INTO Audittrail (Auditid, changetype) VALUES (40000, 0)");
    auditnumbersgiven();
    connect();
    EXPECT_EQ(nest.platedbcount, 2);
    EXPECT_EQ(nestdialogs.maxentry, 70000);

    nest.curnest.material = "S355";
    nest.curnest.thickness = 10;
    std::vector<int32_t> found;
    for (int16_t mode = 0; found.size() < 5; mode = 1) {
        queryplates(mode);
        if (core.statusflag) break;
        found.push_back(cad.plateentry);
    }
    queryplates(2);
    EXPECT_EQ(found, (std::vector<int32_t>{4464, 70000}));

    remnantdrawing();
    cad.plateentry = 70000;
    addremnantplate();
    ASSERT_EQ(core.statusflag, 0) << headlessui().log().back();
    EXPECT_EQ(at(70000, "ACTIVE"), "NO");
    EXPECT_EQ(at(4464, "ACTIVE"), "YES");
    EXPECT_EQ(at(70001, "FILENAME"), "P70K-A");
    EXPECT_EQ(at(70001, "PARENT"), "70000");
    EXPECT_EQ(nestdialogs.maxentry, 70001);
    // The Changes row names the audit row of its own change.
    EXPECT_EQ(value("SELECT Auditid FROM Audittrail WHERE changetype = 4"), "40001");
    EXPECT_EQ(value("SELECT entrynumber FROM Audittrail WHERE changetype = 4"), "70000");
    EXPECT_EQ(value("SELECT Auditid FROM Changes"), "40001");
    EXPECT_EQ(value("SELECT entrynumber FROM Audittrail WHERE Auditid = 40002"), "70001");

    // The CAD program's reader takes the same record by its number.
    closeplatedb();
    core.nestmode = 0;
    cad.plateentry = 70000;
    connectdb();
    ASSERT_EQ(core.statusflag, 0);
    EXPECT_EQ(exch.camtext, at(70000, "CAMFILE"));
    EXPECT_NE(exch.camtext, at(4464, "CAMFILE"));
}

TEST_P(StockFixture, UnitsBranchesAndAuditLiveWithThePlates) {
    sql("UPDATE General SET Units = 1");
    sql("CREATE TABLE Branch (Branch_ID TEXT)");
    sql("INSERT INTO Branch VALUES ('N')");
    add(12, "P100");
    connect();
    EXPECT_EQ(nest.platedbinch, 1);
    loadbranches();
    EXPECT_EQ(nestdialogs.platebranches, std::vector<std::string>{"N"});
    cad.plateentry = 12;
    headlessui().queue(Answer::yes());
    makeplateinactive();
    EXPECT_EQ(core.statusflag, 0);
    EXPECT_EQ(at(12, "ACTIVE"), "NO");
    cad.plateentry = 12;
    EXPECT_TRUE(writeaudit(3, ""));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Audittrail"), "1");
}

// ---------------------------------------------------------------- a plate taken by someone else

TEST_P(StockFixture, APlateNoLongerActiveIsNeitherUsedNorTrimmed) {
    add(12, "P100", "NO");
    add(40, "LAST");
    connect();
    const std::string before = snapshot();
    cad.plateentry = 12;
    headlessui().queue(Answer::yes());
    makeplateinactive();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Plate 12 is no longer active"));
    headlessui().reset();
    remnantdrawing();
    addremnantplate();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("Plate 12 is no longer active"));
    EXPECT_FALSE(logged("creates remnant")) << "nothing is asked about a plate that cannot be had";
    EXPECT_EQ(snapshot(), before);
}

// ---------------------------------------------------------------- failures

TEST_P(StockFixture, AFailureHalfwayThroughATrimChangesNothing) {
    const struct {
        const char* what;
        const char* breakage;
    } cases[] = {
        {"no Changes table", "DROP TABLE Changes"},
        {"no Audittrail table", "DROP TABLE Audittrail"},
        {"no WEIGHT column for the remnant", "ALTER TABLE PLATESTABLE DROP COLUMN WEIGHT"},
        {"a remnant name taken after the question", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        add(12, "P100");
        add(40, "LAST");
        if (c.breakage) sql(c.breakage);
        connect();
        const std::string before = snapshot();
        remnantdrawing();
        cad.plateentry = 12;
        headlessui().reset();
        if (c.breakage) {
            addremnantplate();
        } else {
            // Another program enters P100-A between the question and the write: the user was
            // never asked about that plate, so it is not overwritten.
            platedbremnant r;
            r.parent = 12;
            r.name = "P100-A";
            r.outline = [](int32_t, std::string& text) {
                text = "EOF";
                return true;
            };
            add(20, "P100-A");
            int32_t entry = 0;
            std::string camtext, error;
            EXPECT_EQ(platedbtrim(db, r, entry, camtext, error), platedbfault::nameexists);
            EXPECT_EQ(error, "P100-A");
            sql("DELETE FROM PLATESTABLE WHERE ENTRYNUMBER = 20");
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged("MSGBOX 0: Error "));
        EXPECT_EQ(at(12, "ACTIVE"), "YES");
        EXPECT_EQ(snapshot(), before);
    }
}

// A lock held by another program on the SQLite file.
class StockLocks : public StockFixture {};

TEST_P(StockLocks, ALockedDatabaseIsReportedAndLeftAsItWas) {
    // Tried again for half a second, not the shop's few seconds.
    nestdialogs.platedbretryms = 500;
    add(12, "P100");
    add(40, "LAST");
    write("QUORELL.DAT", std::string(briefsource) + "\r\n");
    connect();
    const std::string before = snapshot();
    // EXCLUSIVE keeps every reader out; IMMEDIATE lets them read but not write.
    for (const char* lock : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(lock);
        sql(lock);
        headlessui().reset();
        cad.plateentry = 12;
        headlessui().queue(Answer::yes());
        makeplateinactive();
        EXPECT_EQ(core.statusflag, 1);
        // The plate and the engine's cause.
        EXPECT_TRUE(logged("MSGBOX 0: Error Plate 12: "));
        EXPECT_TRUE(logged("locked"));
        core.statusflag = 0;
        remnantdrawing();
        addremnantplate();
        EXPECT_EQ(core.statusflag, 1);
        sql("ROLLBACK");
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(StockFixture, BadConfigurationsAreRefusedAndKept) {
    const struct {
        const char* what;
        std::string config;
        const char* seen;
    } cases[] = {
        {"empty", "", "Error "},
        {"binary", std::string("STO\0CK\x01\x02\r\n", 10), "QUORELL.DAT is not a text file"},
        {"settings smuggled into the name", "STOCK;Database=/tmp/other.db\r\n", "Not a data source name: STOCK;Database=/tmp/other.db"},
        {"no such source", "NOSUCHSOURCE\r\n", "Cannot find Quorell database DSN=NOSUCHSOURCE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closeplatedb();
        freshneststates();
        cad.trackingenabled = 0;
        headlessui().reset();
        settings.platedbmode = 2;
        write("QUORELL.DAT", c.config);
        connectdb();
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_EQ(settings.platedbmode, 0);
        EXPECT_TRUE(logged(c.seen));
        EXPECT_EQ(read("QUORELL.DAT"), c.config) << "the file is the user's: it is not written over";
        EXPECT_FALSE(platedbsource().isopen());
    }
}

TEST_P(StockFixture, BadRecordsFailTheQueryAndLoadNothing) {
    const struct {
        const char* what;
        const char* entry;  // the ENTRYNUMBER as a literal
        bool camfile;       // the table has its CAMFILE column
        const char* seen;
    } cases[] = {
        {"null entry number", "NULL", true, "Entry number out of range"},
        {"entry number not a number", "'abc'", true, "Entry number out of range"},
        {"entry number 0", "0", true, "Entry number out of range"},
        {"negative entry number", "-5", true, "Entry number out of range"},
        {"no CAMFILE column", "12", false, "MSGBOX 0: Error "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A typed column refuses the text before the program could see it.
        if (engine() == Engine::postgresql && c.entry[0] == '\'') continue;
        closeplatedb();
        headlessui().reset();
        sql("DROP TABLE PLATESTABLE");
        sql(c.camfile ? std::string("CREATE TABLE PLATESTABLE ") + platestockplatecolumns
                      : "CREATE TABLE PLATESTABLE (ENTRYNUMBER INTEGER, FILENAME TEXT, ACTIVE TEXT, MATERIAL TEXT, GRADE TEXT, "
                        "THICKNESS REAL, AREA REAL, Branch_ID TEXT)");
        sql(std::string("INSERT INTO PLATESTABLE (ENTRYNUMBER, FILENAME, ACTIVE, MATERIAL, THICKNESS, AREA) VALUES (") + c.entry +
            ", 'BAD', 'YES', 'S355', 10, 2.0)");
        connectdb();
        remnantdrawing();
        const int16_t kept = core.DWG1.NLS;
        nest.curnest.material = "S355";
        nest.curnest.thickness = 10;
        queryplates(0);
        EXPECT_EQ(core.statusflag, 1);
        EXPECT_TRUE(logged(c.seen));
        EXPECT_EQ(core.DWG1.NLS, kept);
        queryplates(2);
    }
}

// The database server going away while the program runs.
class StockServer : public StockFixture {};

TEST_P(StockServer, AServerStoppedMidRunIsReportedAndChangesNothing) {
    add(12, "P100");
    add(40, "LAST");
    connect();
    const std::string before = snapshot();
    db.close();
    ASSERT_TRUE(EngineFolder::process().stopserver());
    cad.plateentry = 12;
    headlessui().queue(Answer::yes());
    makeplateinactive();
    EXPECT_EQ(core.statusflag, 1);
    EXPECT_TRUE(logged("MSGBOX 0: Error "));
    core.statusflag = 0;
    remnantdrawing();
    addremnantplate();
    EXPECT_EQ(core.statusflag, 1);
    ASSERT_TRUE(EngineFolder::process().startagain());
    ASSERT_TRUE(openstock(db)) << db.error;
    EXPECT_EQ(snapshot(), before);
}

// A write the engine refuses because another program's change came first is tried again, with
// growing pauses, until its time is up, and then reported as the engine's refusal; one refused
// for any other reason, or not refused, is run once. No database: the engine's answers are
// played to the retry.
TEST(PlateStockRetry, ABusyEngineIsTriedUntilItsTimeIsUpAndNoOtherFaultIs) {
    using namespace std::chrono;
    const struct {
        const char* what;
        const char* state;
        const char* error;
        int refusals;  // before the write goes through; -1 never
        platedbfault fault;
        int runs;  // -1: as many as the time allows, more than one
    } cases[] = {
        {"a serialization failure, then through", "40001", "could not serialize access due to concurrent update", 5, platedbfault::none, 6},
        {"a busy SQLite file, then through", "HY000", "database is locked", 3, platedbfault::none, 4},
        {"serialization failures all the time", "40001", "could not serialize access due to concurrent update", -1, platedbfault::database, -1},
        {"a deadlock all the time", "40P01", "deadlock detected", -1, platedbfault::database, -1},
        {"a column that is not there", "42703", "column \"WEIGHT\" does not exist", -1, platedbfault::database, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OdbcSource db;
        int runs = 0;
        const auto start = steady_clock::now();
        const platedbfault f = platedbretried(
            db,
            [&] {
                ++runs;
                if (c.refusals >= 0 && runs > c.refusals) {
                    db.state.clear(), db.error.clear();
                    return platedbfault::none;
                }
                db.state = c.state, db.error = c.error;
                return platedbfault::database;
            },
            milliseconds(300));
        const auto spent = steady_clock::now() - start;
        EXPECT_EQ(f, c.fault);
        if (c.runs > 0) EXPECT_EQ(runs, c.runs);
        if (c.runs < 0) {
            EXPECT_GT(runs, 2);
            EXPECT_GE(spent, milliseconds(300));
        }
        EXPECT_LT(spent, milliseconds(800));
        if (f != platedbfault::none) {
            EXPECT_EQ(db.error, c.error) << "the engine's own cause is kept";
        }
    }
    // A plate another program took is that program's: not tried again.
    OdbcSource db;
    int runs = 0;
    db.state = "40001";
    EXPECT_EQ(platedbretried(db, [&] { return ++runs, platedbfault::taken; }, milliseconds(300)), platedbfault::taken);
    EXPECT_EQ(runs, 1);
}

// ---------------------------------------------------------------- two programs at once

// A second program on the same database: its own connection, its own thread.
platedbremnant trimof(int32_t parent, const std::string& name) {
    platedbremnant r;
    r.parent = parent;
    r.name = name;
    r.areamm2 = 600000;
    r.updatedate = "15/01/2024";
    r.stamp = {"TRAVO", "BENCH", "15-01-2024", "10:00:00"};
    r.outline = [](int32_t entry, std::string& text) {
        text = "REMNANT " + inttext(entry) + "\r\nEOF";
        return true;
    };
    return r;
}

TEST_P(StockFixture, APlateTakenByTwoProgramsAtOnceIsTakenOnce) {
    add(12, "P100");
    add(13, "P200");
    add(40, "LAST");
    const struct {
        const char* what;
        bool trim;
        int32_t parent;
    } cases[] = {{"both trim it", true, 12}, {"both use it up", false, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platedbfault done[2] = {platedbfault::database, platedbfault::database};
        std::string errors[2];
        std::latch start(2);
        auto program = [&](int k) {
            OdbcSource own;
            if (!openstock(own)) {
                errors[k] = own.error;
                return;
            }
            start.arrive_and_wait();
            int32_t entry = 0;
            std::string camtext;
            done[k] = c.trim ? platedbtrim(own, trimof(c.parent, "P100-A"), entry, camtext, errors[k])
                             : platedbmakeinactive(own, c.parent, errors[k]);
        };
        std::thread a(program, 0), b(program, 1);
        a.join();
        b.join();
        // One has it, the other is told it went: neither fails for another reason.
        EXPECT_EQ(std::min(done[0], done[1]), platedbfault::none) << errors[0] << " / " << errors[1];
        EXPECT_EQ(std::max(done[0], done[1]), platedbfault::taken) << errors[0] << " / " << errors[1];
        EXPECT_EQ(at(c.parent, "ACTIVE"), "NO");
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM PLATESTABLE WHERE FILENAME = 'P100-A'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Audittrail"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Changes"), "1");
}

TEST_P(StockFixture, TwoProgramsTrimmingAtOnceNumberEveryRemnantOnce) {
    constexpr int plates = 16;
    for (int e = 1; e <= plates; ++e) add(e, ("S" + inttext(e)).c_str());
    std::string errors[2];
    std::latch start(2);
    auto program = [&](int k) {
        OdbcSource own;
        if (!openstock(own)) {
            errors[k] = own.error;
            return;
        }
        start.arrive_and_wait();
        for (int e = 1 + k; e <= plates; e += 2) {
            int32_t entry = 0;
            std::string camtext, error;
            if (platedbtrim(own, trimof(e, "S" + inttext(e) + "-A"), entry, camtext, error) != platedbfault::none) errors[k] += error + "; ";
        }
    };
    std::thread a(program, 0), b(program, 1);
    a.join();
    b.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");

    OdbcRows remnants;
    ASSERT_TRUE(db.query("SELECT ENTRYNUMBER, PARENT, FILENAME, CAMFILE FROM PLATESTABLE WHERE PARENT IS NOT NULL ORDER BY ENTRYNUMBER",
                         {}, remnants));
    ASSERT_EQ(remnants.rows.size(), static_cast<std::size_t>(plates));
    std::set<std::string> parents;
    for (std::size_t k = 0; k < remnants.rows.size(); ++k) {
        const auto& row = remnants.rows[k];
        // Numbered one after another past the stock, none twice.
        EXPECT_EQ(row[0].value_or(""), inttext(plates + 1 + static_cast<int>(k)));
        parents.insert(row[1].value_or(""));
        EXPECT_EQ(row[2].value_or(""), "S" + row[1].value_or("") + "-A");
        EXPECT_EQ(row[3].value_or(""), "REMNANT " + row[0].value_or("") + "\r\nEOF") << "its outline was made for its own number";
        EXPECT_EQ(at(static_cast<int>(val(row[1].value_or("0"))), "ACTIVE"), "NO");
    }
    EXPECT_EQ(parents.size(), static_cast<std::size_t>(plates));
    // Two audit rows a trim: the parent's with its Changes row, and the remnant's with its outline.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Audittrail WHERE changetype = 4 AND entrynumber <= ?", {OdbcValue::whole(plates)}),
              inttext(plates));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Audittrail a JOIN PLATESTABLE p ON p.ENTRYNUMBER = a.entrynumber "
                    "WHERE a.changetype = 8 AND p.PARENT IS NOT NULL AND a.CAMFile = p.CAMFILE"),
              inttext(plates));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Changes c JOIN Audittrail a ON a.Auditid = c.Auditid WHERE a.changetype = 4"),
              inttext(plates));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Changes"), inttext(plates));
}

ENGINE_SUITE(StockFixture);
INSTANTIATE_TEST_SUITE_P(Engines, StockLocks, ::testing::Values(Engine::sqlite),
                         [](const ::testing::TestParamInfo<Engine>& i) { return enginename(i.param); });
INSTANTIATE_TEST_SUITE_P(Engines, StockServer, ::testing::Values(Engine::postgresql),
                         [](const ::testing::TestParamInfo<Engine>& i) { return enginename(i.param); });

}  // namespace
}  // namespace cnc
