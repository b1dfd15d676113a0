// The nest database update of a plate with 3000 placements on an SQLite file, beside a bare loop
// that inserts the same 3000 part rows through one prepared statement in one transaction. The
// update should stay within 3 times the bare loop (`ratio` beside `target`).

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/programstate.h"
#include "core/corestate.h"
#include "core/drawing.h"
#include "nesting/dialogs/nestdb.h"
#include "nesting/neststate.h"
#include "nesting/dialogs/dialogsstate.h"
#include "platform/headless/headless.h"

namespace {

using namespace cnc;
using clock_type = std::chrono::steady_clock;
// Used both as the count of placed parts that nestdbupdate sees and as the number of inserts in
// the bare loop, so the two timings stay comparable.
constexpr int placements = 3000;

// The data source LUMETRADB, an SQLite file in a folder of the run's own; false without the driver.
bool sources(std::string& file) {
    // Kept for the whole process: once a driver is found, later calls skip the search and the ini
    // files. While none is found it stays empty, so each call searches again.
    static std::string dir;
    namespace fs = std::filesystem;
    if (dir.empty()) {
        std::string driver;
        // The loop has no early exit, so when several of these paths exist the last one wins.
        for (const char* d : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
                              "/usr/lib/odbc/libsqlite3odbc.so"})
            if (fs::exists(d)) driver = d;
        if (driver.empty()) return false;
        dir = (fs::temp_directory_path() / "nestdbbench").string() + "/";
        fs::create_directories(dir);
        // The section name here is what the Driver entry in odbc.ini refers to. Both files are
        // written and the environment set before any connection is opened, because the driver
        // manager finds the data source through them.
        std::ofstream(dir + "odbcinst.ini") << "[BENCHSQLITE]\nDriver=" << driver << "\n";
        std::ofstream(dir + "odbc.ini") << "[LUMETRADB]\nDriver=BENCHSQLITE\nDatabase=" << dir << "nest.db\nTxnLock=Immediate\n";
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        ::setenv("ODBCINI", (dir + "odbc.ini").c_str(), 1);
    }
    file = dir + "nest.db";
    return true;
}

// An empty nest database with its tables.
bool freshdatabase() {
    std::string file;
    if (!sources(file)) return false;
    // Rows of an earlier run must not stay, or each iteration would write into a larger database
    // than the one before.
    std::filesystem::remove(file);
    nestdbcreate();
    // The call above hands back no result, so the presence of the file is the sign that it worked.
    return std::filesystem::exists(file);
}

// Sets by hand the state a finished nest would leave: one 200 x 100 part of net area 20000, placed
// 3000 times. The reset comes first, since it would otherwise wipe the values set here. The part
// and placement tables are filled from index 1.
void oneplate() {
    installheadless();
    headlessui().reset();
    resetprogramstate();
    nestdialogs.nestdbready = 1;
    nest.parttable.size(2);
    nest.parttable.partfile[1] = "BRACKET.CAM";
    nest.parttable.cutlen[1] = 1000;
    nest.parttable.netarea[1] = 20000;
    nest.parttable.extlength[1] = 200;
    nest.parttable.extwidth[1] = 100;
    core.nestarrays.partno.redim(placements);
    for (int k = 1; k <= placements; ++k) core.nestarrays.partno[k] = 1;
    core.nestarrays.nplaced = placements;
    nest.nestnames.feedrate = 600;
    nest.curnest.material = "S355";
    nest.curnest.thickness = 10;
    nest.curnest.density = 7850;
    core.fullpathreg = "/nc/BENCH.NC";
    nest.loadplatename = "P3000";
}

// Seconds of one nestdbupdate of the plate; negative when it failed.
double update() {
    if (!freshdatabase()) return -1;
    oneplate();
    // Queued after oneplate, whose reset of the headless interface comes first, and outside the
    // timed span.
    headlessui().queue(Answer::yes());
    const auto start = clock_type::now();
    nestdbupdate();
    const double s = std::chrono::duration<double>(clock_type::now() - start).count();
    return core.statusflag == 0 ? s : -1;
}

// Seconds of the bare loop: the same part rows, bound once, executed in one transaction.
double bareloop() {
    if (!freshdatabase()) return -1;
    oneplate();
    nestdbrow row;
    // The row values are gathered before the clock starts, so the bare time holds database work
    // only.
    if (!nestdbgather(row)) return -1;
    const auto start = clock_type::now();
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC requires the version to be declared before a connection handle can be allocated from
    // the environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    bool ok = SQL_SUCCEEDED(SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>("LUMETRADB")), SQL_NTS, nullptr, 0, nullptr, 0));
    // With autocommit left on, each of the 3000 inserts would be its own transaction and the
    // commits would dominate the time.
    ok = ok && SQL_SUCCEEDED(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    ok = ok && SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st));
    const char* sql =
        "INSERT INTO PartTable (partid, nestid, NCname, Platename, Partname, Partdate, PartMaterial, PartGrade, PartThickness, "
        "PartWidth, PartHeight, PartWeight, PartDensity, PartArea, PartCutdistance, PartCuttime) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    ok = ok && SQL_SUCCEEDED(SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
    SQLINTEGER ids[2] = {1, 1};
    // Parameters are bound by address and read at each SQLExecute, so these strings and the arrays
    // below must stay alive and unmoved until the loop ends.
    std::string texts[] = {row.ncname, row.platename, row.parts[0].name, row.material, row.grade};
    SQLLEN textlengths[5], fixed = 0, stamplength = sizeof(SQL_TIMESTAMP_STRUCT);
    SQL_TIMESTAMP_STRUCT stamp{2026, 12, 19, 10, 20, 30, 0};
    double reals[] = {row.thickness, row.parts[0].width, row.parts[0].height, row.parts[0].weight, row.density, row.parts[0].area,
                      row.parts[0].cutdistance, row.parts[0].cuttime};
    int column = 1;
    for (SQLINTEGER& id : ids)
        ok = ok && SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(column++), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                  &id, 0, &fixed));
    // Column 6 is skipped because it takes the timestamp, bound separately.
    const int textcolumns[] = {3, 4, 5, 7, 8};
    for (int t = 0; t < 5; ++t) {
        textlengths[t] = static_cast<SQLLEN>(texts[t].size());
        // The added 1 keeps the declared column size above zero for an empty text, while the
        // length entry still passes 0 characters.
        ok = ok && SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(textcolumns[t]), SQL_PARAM_INPUT, SQL_C_CHAR,
                                                  SQL_VARCHAR, texts[t].size() + 1, 0, texts[t].data(), 0, &textlengths[t]));
    }
    ok = ok && SQL_SUCCEEDED(SQLBindParameter(st, 6, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &stamp, 0,
                                              &stamplength));
    // Values 0 to 7 go to columns 9 to 16, so the order of `reals` must follow the column list of
    // the statement.
    for (int r = 0; r < 8; ++r)
        ok = ok && SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(9 + r), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                                  &reals[r], 0, &fixed));
    for (int k = 0; k < placements && ok; ++k) ok = SQL_SUCCEEDED(SQLExecute(st));
    ok = ok && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT));
    // Handles go child first: statement, connection, environment. The statement is still null if
    // connecting failed, hence the test.
    if (st != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    // Read after the handles are freed, so connecting, preparing and closing count in the bare
    // time too.
    const double s = std::chrono::duration<double>(clock_type::now() - start).count();
    return ok ? s : -1;
}

void BM_NestDbUpdate3000BesideBareLoop(benchmark::State& state) {
    double updates = 0, bare = 0;
    for (auto _ : state) {
        updates = update();
        bare = bareloop();
        // Catches the -1 of either run and also keeps the division for `ratio` away from zero.
        if (updates <= 0 || bare <= 0) {
            state.SkipWithError("a run failed (no SQLite ODBC driver, or the database could not be written)");
            return;
        }
    }
    // Each iteration overwrites both times, so the counters show the last pair, not an average.
    state.counters["update_s"] = updates;
    state.counters["bare_s"] = bare;
    state.counters["ratio"] = updates / bare;
    state.counters["target"] = 3;
}
// The benchmark's own time also covers creating the databases and setting up the plate; the
// counters hold the figures to compare.
BENCHMARK(BM_NestDbUpdate3000BesideBareLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
