// The nest database at start-up: found through the catalog, or offered to be made, and its
// tables and indexes created once.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engines.h"
#include "../../config/configfixture.h"
#include "graphics/graphicsstate.h"
#include "config/settings.h"
#include "core/corestate.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/shell/neststartup.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/headless/headless.h"
#include "tests/support/neststates.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// Exercises the start-up check of the nest database in three settings: a data source that exists
// on each engine, a home folder without one, and a full program start from a setup file.
// nestdbcheck reports through the flags in nestdialogs and gives up by clearing
// settings.nestdatabase, so the tests set these first and read them afterwards. Questions are
// answered from a queue filled before the call, and the headless log shows which ones were asked.
// The engine tests also look at the tables over a connection of their own.
std::string filetext(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NestDbCheck : public OnEngines<::testing::Test> {
protected:
    OdbcSource db;
    void SetUp() override {
        // The engine and its LUMETRADB source have to be in place before the connection below can
        // be opened.
        USE_ENGINE({"LUMETRADB"});
        settings.nestdatabase = 1;
        ASSERT_TRUE(db.open("LUMETRADB", "", "")) << db.error;
    }
    // Gives a name as the engine keeps it when written without quotes: where identifiercase
    // reports 'L', NestTable is looked up as nesttable, otherwise it stays as it is.
    std::string folded(const std::string& name) {
        std::string s = name;
        if (db.identifiercase() == 'L') std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }
    std::vector<std::string> indexes(const std::string& table) {
        std::vector<std::string> names;
        EXPECT_TRUE(db.indexes(folded(table), names)) << db.error;
        // Index names are lowered on every engine, so one spelling such as "indexnest" serves all
        // the comparisons. The unsigned char parameter matters because tolower is undefined for
        // negative values.
        for (std::string& n : names) std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        return names;
    }
};

TEST_P(NestDbCheck, AReachableDatabaseGetsItsTablesOnceAndNoQuestion) {
    nestdbcheck();
    EXPECT_EQ(nestdialogs.nestdbready, 1);
    EXPECT_EQ(nestdialogs.nestdbfound, 1);
    EXPECT_EQ(nestdialogs.nesttablesfound, 1);
    EXPECT_TRUE(headlessui().log().empty()) << headlessui().log().front();
    std::vector<std::string> tables;
    ASSERT_TRUE(db.tables(tables));
    for (const char* t : {"NestTable", "PartTable"}) EXPECT_NE(std::find(tables.begin(), tables.end(), folded(t)), tables.end()) << t;
    const auto nestindexes = indexes("NestTable"), partindexes = indexes("PartTable");
    EXPECT_NE(std::find(nestindexes.begin(), nestindexes.end(), "indexnest"), nestindexes.end());
    EXPECT_NE(std::find(partindexes.begin(), partindexes.end(), "indexpart"), partindexes.end());
    // The columns take what the update writes.
    ASSERT_TRUE(db.execute("INSERT INTO NestTable (nestid, NCname, NestDate, Parts) VALUES (?, ?, ?, ?)",
                           {OdbcValue::whole(1), OdbcValue::textof("/nc/A.NC"), OdbcValue::timeof(2026, 1, 2, 3, 4, 5), OdbcValue::whole(0)}))
        << db.error;

    // A second start finds them and creates nothing: the row stays, nothing is reported.
    nestdialogs.nestdbready = nestdialogs.nesttablesfound = 0;
    // Both flags were zeroed just before, so finding 1 in them again is the work of this second
    // call and not left over from the first.
    nestdbcheck();
    EXPECT_EQ(nestdialogs.nestdbready, 1);
    EXPECT_EQ(nestdialogs.nesttablesfound, 1);
    EXPECT_TRUE(headlessui().log().empty()) << headlessui().log().front();
    std::string count;
    bool found = false;
    EXPECT_TRUE(db.firstvalue("SELECT COUNT(*) FROM NestTable", {}, count, found));
    EXPECT_EQ(count, "1");
}

TEST_P(NestDbCheck, TheProbeFindsNestTableByTheNameTheEngineKeeps) {
    // The expected result differs by engine. An unquoted NestTable is kept as nesttable by
    // PostgreSQL but as written by SQLite, while a quoted name is kept exactly by both. So
    // "nesttable" in quotes matches only on PostgreSQL, and the quoted name with capitals and
    // blanks only on SQLite.
    const bool pg = engine() == Engine::postgresql;
    const struct {
        const char* create;
        bool sqlite, postgresql;
    } cases[] = {
        {"CREATE TABLE NestTable (a INTEGER)", true, true},
        {"CREATE TABLE \"NestTable  \" (a INTEGER)", true, false},  // surrounding blanks do not count
        {"CREATE TABLE \"nesttable\" (a INTEGER)", false, true},    // the folded name only where the engine folds
        {"CREATE TABLE NestTables (a INTEGER)", false, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tables;
        ASSERT_TRUE(db.tables(tables));
        // Every table goes before each case, so the probe can only find the one created next. The
        // quotes are needed to drop names with capitals or trailing blanks, which would not be
        // matched without them.
        for (const std::string& t : tables) ASSERT_TRUE(db.execute("DROP TABLE \"" + t + "\"", {})) << db.error;
        ASSERT_TRUE(db.execute(c.create, {})) << db.error;
        nestdbprobe();
        // The two flags are separate: the database counts as found even in the cases where its
        // table does not.
        EXPECT_EQ(nestdialogs.nestdbfound, 1);
        EXPECT_EQ(nestdialogs.nesttablesfound, pg ? c.postgresql : c.sqlite) << c.create;
    }
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, here the
// engines.
ENGINE_SUITE(NestDbCheck);

// Without the data source: the question, the box of a failed probe, and the file and data
// source made inside the test's HOME.
class NestDbFirstUse : public ::testing::Test {
protected:
    std::string home;
    void SetUp() override {
        // No data source is named here, unlike in NestDbCheck, so the check starts with nothing to
        // connect to.
        const std::string why = EngineFolder::process().use(Engine::sqlite, {});
        if (!why.empty()) GTEST_SKIP() << why;
        // Relative names are appended to home without a separator, so it has to end in a slash.
        home = EngineFolder::process().home;
        ::unsetenv("XDG_DATA_HOME");
        settings.nestdatabase = 1;
        settings.machinecount = 0;
    }
};

TEST_F(NestDbFirstUse, NoThenCancelGivesUpTheDatabaseForTheRun) {
    // Answers are used up in order: No refuses to create the database, then Cancel closes the box
    // reporting that the source was not found.
    headlessui().queue({Answer::no(), Answer::cancel()});
    nestdbcheck();
    // Clearing the setting is how the check gives up, so the rest of the run goes on without a
    // database.
    EXPECT_EQ(settings.nestdatabase, 0);
    EXPECT_EQ(nestdialogs.nestdbready, 0);
    EXPECT_EQ(nestdialogs.nesttablesfound, 0);
    EXPECT_TRUE(headlessui().logged("Database Lumetradb does not exist.   Create it?"));
    EXPECT_TRUE(headlessui().logged("MSGBOX 69: DSN 'LUMETRADB' not found \r\n  1. Not created\r\n  2. not accessible\r\n"
                                    "Please create database and check access"));
    EXPECT_FALSE(fs::exists(home + ".local/share/lumetra"));
}

TEST_F(NestDbFirstUse, RetryProbesAgainAndNobodyThereMeansCancel) {
    // The first No leads to the failure box, where Yes means retry. The question then comes a
    // second time and gets the last No; the second failure box finds the queue empty, which counts
    // as Cancel.
    headlessui().queue({Answer::no(), Answer::yes(), Answer::no()});
    nestdbcheck();
    int questions = 0;
    // The comparison adds 1 for each log line holding the question, so the sum is how often it was
    // asked.
    for (const std::string& line : headlessui().log()) questions += line.find("Create it?") != std::string::npos;
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(settings.nestdatabase, 0);
    EXPECT_EQ(nestdialogs.nestdbready, 0);
}

TEST_F(NestDbFirstUse, YesMakesTheFileAndTheUserDataSourceInsideHome) {
    const struct {
        int16_t machines;
        const char* folder;  // under HOME
    } cases[] = {{0, ".local/share/lumetra/nestdata/"}, {1, "machine1/nestdata/"}};
    // Without machines the file goes to the user's data folder, which is under .local/share only
    // because SetUp unset XDG_DATA_HOME. With one machine it goes below core.machinedir instead.
    for (const auto& c : cases) {
        settings.machinecount = c.machines;
        settings.nestdatabase = 1;
        core.machinedir = home + "machine1/";
        // Both target folders are removed and .odbc.ini is emptied, so the second case cannot find
        // the database or data source made by the first and has to ask again.
        fs::remove_all(home + ".local");
        fs::remove_all(home + "machine1");
        std::ofstream(home + ".odbc.ini");
        // Copied before the check runs, to show afterwards that only the user's own file was
        // changed.
        const std::string systemini = filetext(EngineFolder::process().dir + "odbc.ini");
        // Clears the log as well, or the "Lumetradb Created" of the first case would also pass for
        // the second.
        headlessui().reset();
        headlessui().queue(Answer::yes());
        nestdbcheck();
        EXPECT_EQ(core.statusflag, 0);
        EXPECT_EQ(nestdialogs.nestdbready, 1) << c.folder;
        EXPECT_TRUE(headlessui().logged("Lumetradb Created"));
        EXPECT_FALSE(headlessui().logged("Error")) << headlessui().log().back();
        EXPECT_TRUE(fs::exists(home + c.folder + "Lumetradb.db")) << c.folder;
        const std::string userini = filetext(home + ".odbc.ini");
        EXPECT_NE(userini.find("[Lumetradb]"), std::string::npos) << userini;
        EXPECT_NE(userini.find("Korvane DSN"), std::string::npos) << userini;
        EXPECT_NE(userini.find(home + c.folder + "Lumetradb.db"), std::string::npos) << userini;
        EXPECT_EQ(filetext(EngineFolder::process().dir + "odbc.ini"), systemini) << "no system data source";
        // The made database answers by the connection's name, with its tables.
        nestdbprobe();
        // nestdbprobe looks the database up afresh, so these flags confirm that the new data
        // source can be reached and not just that its file exists.
        EXPECT_EQ(nestdialogs.nestdbfound, 1);
        EXPECT_EQ(nestdialogs.nesttablesfound, 1);
    }
}

// The start-up checks the database only when the setup asks for it.
class NestDbStartup : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        const std::string why = EngineFolder::process().use(Engine::sqlite, {});
        if (!why.empty()) GTEST_SKIP() << why;
        gfx.PLOTAREA.enabled = false;
    }
    void TearDown() override {
        // startnestprogram fills the global states, so they are renewed here before the next test
        // can see them.
        freshneststates();
        ConfigFolder::TearDown();
    }
};

TEST_F(NestDbStartup, OnlyASetupWithDatabaseChecksTheDatabase) {
    for (const bool database : {false, true}) {
        // Both rounds start alike, with fresh states, no LUMETRA.TMP and an empty log, so the
        // DATABASE line is the only difference between them.
        freshneststates();
        std::filesystem::remove(core.homedir + "LUMETRA.TMP");
        write("SETUP.DAT", database ? "UNITS,0,0,1,1,0\r\nDATABASE\r\n" : "UNITS,0,0,1,1,0\r\n");
        headlessui().reset();
        startnestprogram();
        // Compared with the loop variable, so one line checks both that the question appears with
        // DATABASE and that it stays away without it.
        EXPECT_EQ(headlessui().logged("Database Lumetradb does not exist"), database);
        // Nobody there to answer: no database for the run.
        EXPECT_EQ(settings.nestdatabase, 0);
        EXPECT_EQ(nestdialogs.nestdbready, 0);
    }
}

TEST(ComputerName, IsTheSystemsNameCutToFifteenCharacters) {
    // The buffer is zeroed and its last byte kept out of the call, because gethostname may leave a
    // name that was cut short without a terminator.
    char name[256] = {};
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    // A name of 20 characters is expected as its first 15, and one of 15 or fewer unchanged.
    EXPECT_EQ(readcomputername(), std::string(name).substr(0, 15));
    EXPECT_LE(readcomputername().size(), 15u);
}

}  // namespace
}  // namespace cnc
