// Transactions, the catalog and bound dates of an ODBC connection, on both engines.
#include <algorithm>
#include <thread>

#include "../engines.h"
#include "nesting/dialogs/odbcsource.h"

namespace cnc {
namespace {

// Runs each case against a real engine through two connections to the same database. Most cases
// write through db and read through second, which sees only what has been committed, so a count
// taken there proves that a transaction was kept or discarded. SetUp opens both and creates the
// numbers table, whose primary key supplies the failures and conflicts the cases need.
class Connection : public OnEngines<::testing::Test> {
protected:
    OdbcSource db, second;
    void SetUp() override {
        USE_ENGINE({"ENGINEONE"});
        ASSERT_TRUE(db.open("ENGINEONE", "", "")) << db.error;
        ASSERT_TRUE(second.open("ENGINEONE", "", "")) << second.error;
        ASSERT_TRUE(db.execute("CREATE TABLE numbers (id INTEGER PRIMARY KEY, label CHAR(20))", {})) << db.error;
    }
    std::string value(OdbcSource& on, const std::string& sql) {
        std::string v;
        bool found = false;
        // A failed query is reported here with its SQL, and the caller still gets a string to
        // compare.
        EXPECT_TRUE(on.firstvalue(sql, {}, v, found)) << sql << ": " << on.error;
        return v;
    }
    // Returns the result instead of asserting, because several cases need an insert to fail, such
    // as one with an id already taken.
    bool insert(OdbcSource& on, int id) {
        return on.execute("INSERT INTO numbers (id, label) VALUES (?, ?)", {OdbcValue::whole(id), OdbcValue::textof("n")});
    }
};

TEST_P(Connection, CommitKeepsAndRollbackDiscardsWhatTheTransactionDid) {
    // Rollback runs first: ids 1 and 2 can be inserted again in the commit round only because the
    // first round left nothing behind.
    for (const bool keep : {false, true}) {
        ASSERT_TRUE(db.begin());
        EXPECT_TRUE(db.intransaction());
        ASSERT_TRUE(insert(db, 1)) << db.error;
        ASSERT_TRUE(insert(db, 2)) << db.error;
        ASSERT_TRUE(keep ? db.commit() : db.rollback()) << db.error;
        EXPECT_FALSE(db.intransaction());
        EXPECT_EQ(value(second, "SELECT COUNT(*) FROM numbers"), keep ? "2" : "0") << (keep ? "commit" : "rollback");
    }
    // Outside a transaction each statement stands alone again.
    ASSERT_TRUE(insert(db, 3));
    EXPECT_EQ(value(second, "SELECT COUNT(*) FROM numbers"), "3");
    EXPECT_FALSE(db.commit());
}

TEST_P(Connection, AFailureInsideATransactionLeavesNothingOfIt) {
    ASSERT_TRUE(insert(db, 5));
    // The second 5 breaks the primary key, so && stops before 8 and the false result undoes 6 and
    // 7 as well. Only the 5 inserted beforehand remains, hence the count of 1.
    const bool done = db.transaction([&] { return insert(db, 6) && insert(db, 7) && insert(db, 5) && insert(db, 8); });
    EXPECT_FALSE(done);
    EXPECT_FALSE(db.error.empty());
    EXPECT_FALSE(db.busy()) << "a broken key is no reason to try again";
    EXPECT_FALSE(db.intransaction());
    EXPECT_EQ(value(second, "SELECT COUNT(*) FROM numbers"), "1");
    // The connection is usable afterwards.
    EXPECT_TRUE(db.transaction([&] { return insert(db, 6); })) << db.error;
    EXPECT_EQ(value(second, "SELECT MAX(id) FROM numbers"), "6");
}

TEST_P(Connection, TwoConnectionsTakingTheNextNumberNeverCollide) {
    // Each thread reads the largest number and writes the next one inside one transaction;
    // the engine's busy answers and conflicts are tried again, so every number is taken once.
    constexpr int each = 15;
    // One counter for each thread, so the two never write to the same variable.
    int failed[2] = {0, 0};
    auto taker = [&](OdbcSource& on, int& failures) {
        for (int k = 0; k < each; ++k) {
            const bool done = on.transaction(
                [&] {
                    std::string top;
                    bool found = false;
                    // A false result stops the try only when there is an error text. On an empty
                    // table top stays empty and the first number is 1; after that a top of 14
                    // gives 15.
                    if (!on.firstvalue("SELECT MAX(id) FROM numbers", {}, top, found) && !on.error.empty()) return false;
                    const int next = top.empty() ? 1 : std::stoi(top) + 1;
                    return on.execute("INSERT INTO numbers (id, label) VALUES (?, ?)",
                                      {OdbcValue::whole(next), OdbcValue::textof("t")});
                },
                true, 40);
            if (!done) ++failures;
        }
    };
    std::thread a(taker, std::ref(db), std::ref(failed[0]));
    std::thread b(taker, std::ref(second), std::ref(failed[1]));
    // Both threads must have ended before the counters are read and db is used again here.
    a.join();
    b.join();
    EXPECT_EQ(failed[0] + failed[1], 0);
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM numbers"), std::to_string(2 * each));
    // Thirty distinct ids starting at 1 with a maximum of 30 leave no gap, so no number was
    // skipped either.
    EXPECT_EQ(value(db, "SELECT MAX(id) FROM numbers"), std::to_string(2 * each));
}

TEST_P(Connection, ALockedDatabaseIsBusyNotBroken) {
    // One connection holds a write lock; the other's write fails as busy and succeeds once
    // the lock is gone.
    ASSERT_TRUE(db.begin(true));
    ASSERT_TRUE(insert(db, 1)) << db.error;
    ASSERT_TRUE(second.begin(true));
    // PostgreSQL waits for a lock without limit by default. The 300 ms timeout turns that wait
    // into an error; without it the insert would block on db, which this same thread commits only
    // later.
    if (engine() == Engine::postgresql) {
        ASSERT_TRUE(second.execute("SET lock_timeout = 300", {})) << second.error;
    }
    EXPECT_FALSE(insert(second, 1));
    EXPECT_TRUE(second.busy()) << second.state << " " << second.error;
    // The failed transaction has to be ended before second can start another one.
    second.rollback();
    ASSERT_TRUE(db.commit()) << db.error;
    // Uses id 2, since id 1 now belongs to the row db committed.
    EXPECT_TRUE(second.transaction([&] { return insert(second, 2); })) << second.error;
}

TEST_P(Connection, TheCatalogListsTablesAndIndexesByTheEnginesNames) {
    ASSERT_TRUE(db.execute("CREATE TABLE NestTable (nestid INTEGER, Platename CHAR(150))", {}));
    ASSERT_TRUE(db.execute("CREATE INDEX indexnest ON NestTable (platename ASC)", {}));
    std::vector<std::string> tables, indexes;
    ASSERT_TRUE(db.tables(tables)) << db.error;
    const char folded = db.identifiercase();
    // The table was created with an unquoted mixed-case name, so the catalog may hold it folded:
    // 'L' gives nesttable, 'U' gives NESTTABLE, and otherwise the spelling stays as written.
    const std::string name = folded == 'L' ? "nesttable" : folded == 'U' ? "NESTTABLE" : "NestTable";
    EXPECT_EQ(folded, engine() == Engine::postgresql ? 'L' : 'M');
    EXPECT_NE(std::find(tables.begin(), tables.end(), name), tables.end());
    ASSERT_TRUE(db.indexes(name, indexes)) << db.error;
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), "indexnest"), indexes.end());
}

TEST_P(Connection, DatesTravelAsTimestamps) {
    ASSERT_TRUE(db.execute("CREATE TABLE dated (id INTEGER, stamp TIMESTAMP)", {}));
    ASSERT_TRUE(db.execute("INSERT INTO dated (id, stamp) VALUES (?, ?)",
                           {OdbcValue::whole(1), OdbcValue::timeof(2026, 12, 19, 7, 5, 9)}))
        << db.error;
    const std::string v = value(db, "SELECT stamp FROM dated");
    // The first 19 characters run to the seconds, so a fraction that an engine appends does not
    // matter.
    EXPECT_EQ(v.substr(0, 19), "2026-12-19 07:05:09");
    // Ordered and compared as dates, not as texts.
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM dated WHERE stamp > '2026-12-19 07:05:08'"), "1");
}

// TEST_P cases run only once the suite is instantiated with parameters, here the engines.
ENGINE_SUITE(Connection);

}  // namespace
}  // namespace cnc
