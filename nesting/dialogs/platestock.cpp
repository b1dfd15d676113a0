// The writes to the plate stock, each one transaction on the connection given: a plate made
// inactive, a trimmed plate with its remnant and audit rows, a plate's outline stored back.
// Another program may work on the same database at the same time: a plate is taken only while it
// is still active, and entry numbers are taken inside the transaction that uses them. Nothing
// here touches a register or the message table, so two connections may run in two threads.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "core/lettercase.h"
#include "core/numbers.h"
#include "nesting/dialogs/odbcsource.h"
#include "nesting/dialogs/platedb.h"
#include "ui/analyse.h"

namespace cnc {

namespace {

// Columns of a parent plate copied into its remnant.
constexpr std::size_t copiedcolumns = 31;

// The parent leaves the stock only while it is still in it; the same statement holds the
// record (and on SQLite the database) against anyone else until the transaction ends.
platedbfault takeplate(OdbcSource& db, int32_t entry, std::string& error) {
    long changed = 0;
    if (!db.execute("UPDATE PLATESTABLE SET ACTIVE = 'NO' WHERE ENTRYNUMBER = ? AND UPPER(ACTIVE) = 'YES'", {OdbcValue::whole(entry)},
                    &changed)) {
        error = db.error;
        return platedbfault::database;
    }
    return changed == 1 ? platedbfault::none : platedbfault::taken;
}

// A value for a column: numbers travel as numbers, so the column's own type keeps them.
OdbcValue typedvalue(bool numeric, const std::optional<std::string>& text) {
    if (!text) return OdbcValue::null();
    if (!numeric) return OdbcValue::textof(*text);
    const double v = val(*text);
    if (v == std::floor(v) && std::fabs(v) <= 2147483647.0) return OdbcValue::whole(static_cast<int32_t>(v));
    return OdbcValue::realof(v);
}

// A column name from the database's own description goes into the statement's text only as a
// quoted identifier, and only when it is a plain name.
bool columnidentifier(const std::string& name, std::string& out) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == ' ' || c == '$')) return false;
    out = "\"" + name + "\"";
    return true;
}

std::string platestocktrimmed(std::string text) {
    trimspaces(text);
    return text;
}

}  // namespace

// Serializable, so that two programs taking the next entry number or the same plate cannot both
// succeed: the engine fails one of them, which `retried` runs again.
platedbtransaction::platedbtransaction(OdbcSource& db) : db_(db) { open_ = db_.begin(true); }

bool platedbtransaction::commit() {
    if (!open_) return false;
    if (db_.commit()) {
        open_ = false;
        return true;
    }
    rollback();
    return false;
}

void platedbtransaction::rollback() {
    if (!open_) return;
    open_ = false;
    const std::string kept = db_.error, code = db_.state;
    db_.rollback();
    db_.error = kept;
    db_.state = code;
}

bool platedbwhole(const std::optional<std::string>& text, int32_t& out) {
    out = 0;
    if (!text) return false;
    std::string t = platestocktrimmed(*text);
    if (t.empty() || t.size() > 10) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    const double v = val(t);
    if (!(v >= 1 && v <= std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
}

platedbfault platedbaudit(OdbcSource& db, int16_t changetype, const std::string& description, int32_t entry, const std::string& name,
                          const std::string& camfile, const platedbstamp& stamp, int32_t& auditid, std::string& error) {
    const bool named = changetype >= 3 && changetype <= 8;
    auditid = 0;
    if (!db.execute("INSERT INTO Audittrail (entrynumber, FileName, AuditDate, audittime, UserID, computername, Description, "
                    "changetype, CAMFile) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {named ? OdbcValue::whole(entry) : OdbcValue::null(), named ? OdbcValue::textof(platestocktrimmed(name)) : OdbcValue::null(),
                     OdbcValue::textof(stamp.date), OdbcValue::textof(stamp.time), OdbcValue::textof(stamp.user),
                     OdbcValue::textof(stamp.computer), OdbcValue::textof(description), OdbcValue::whole(changetype),
                     OdbcValue::textof(camfile)})) {
        error = db.error;
        return platedbfault::database;
    }
    // The number the database gave this connection's row, never the largest in the table, which
    // may be another program's. PostgreSQL is asked first: a failed statement there would end
    // the transaction, while SQLite goes on after one.
    std::string idtext;
    bool found = false;
    if (!db.firstvalue("SELECT lastval()", {}, idtext, found) && !db.firstvalue("SELECT last_insert_rowid()", {}, idtext, found)) {
        error = db.error;
        return platedbfault::database;
    }
    if (!platedbwhole(idtext, auditid)) {
        error = "Audittrail";
        return platedbfault::lastunknown;
    }
    if (changetype == 4 &&
        !db.execute("INSERT INTO Changes (Auditid, Changeid, olddata, newdata) VALUES (?, ?, ?, ?)",
                    {OdbcValue::whole(auditid), OdbcValue::whole(8), OdbcValue::textof("YES"), OdbcValue::textof("NO")})) {
        error = db.error;
        return platedbfault::database;
    }
    return platedbfault::none;
}

namespace {

platedbfault makeinactiveonce(OdbcSource& db, int32_t entry, std::string& error) {
    platedbtransaction t(db);
    if (!t.open()) {
        error = db.error;
        return platedbfault::database;
    }
    if (const platedbfault f = takeplate(db, entry, error); f != platedbfault::none) return f;
    if (!t.commit()) {
        error = db.error;
        return platedbfault::database;
    }
    return platedbfault::none;
}

platedbfault trimonce(OdbcSource& db, const platedbremnant& r, int32_t& entry, std::string& camtext, std::string& error) {
    entry = 0;
    camtext.clear();
    error.clear();
    platedbtransaction t(db);
    auto failed = [&](platedbfault f, const std::string& what = std::string()) {
        error = f == platedbfault::database ? db.error : what;
        return f;
    };
    if (!t.open()) return failed(platedbfault::database);
    if (const platedbfault f = takeplate(db, r.parent, error); f != platedbfault::none) return f;

    // The parent's values in column order, read under the transaction.
    OdbcRows parent;
    if (!db.query("SELECT * FROM PLATESTABLE WHERE ENTRYNUMBER = ?", {OdbcValue::whole(r.parent)}, parent, 1))
        return failed(platedbfault::database);
    if (parent.rows.empty()) return failed(platedbfault::taken);
    if (parent.columns.size() > copiedcolumns) return failed(platedbfault::columns, parent.columns[copiedcolumns]);
    std::vector<std::string> columns;
    std::vector<bool> numeric;
    std::vector<std::optional<std::string>> values;
    for (std::size_t c = 0; c < parent.columns.size(); ++c) {
        std::string quoted;
        if (!columnidentifier(parent.columns[c], quoted)) return failed(platedbfault::columns, parent.columns[c]);
        columns.push_back(quoted);
        numeric.push_back(parent.numeric[c]);
        values.push_back(parent.rows[0][c]);
    }
    const int filenamecol = parent.column("FILENAME");
    const std::string parentname = filenamecol >= 0 ? parent.rows[0][static_cast<std::size_t>(filenamecol)].value_or("") : "";
    int32_t auditid = 0;
    if (const platedbfault f = platedbaudit(db, 4, r.inactivetext, r.parent, parentname, std::string(), r.stamp, auditid, error);
        f != platedbfault::none)
        return f;
    if (!r.make) return t.commit() ? platedbfault::none : failed(platedbfault::database);

    // The remnant's number: one more than the largest, taken while the parent is held.
    std::string maxtext;
    bool found = false;
    if (!db.firstvalue("SELECT MAX(ENTRYNUMBER) FROM PLATESTABLE", {}, maxtext, found)) return failed(platedbfault::database);
    int32_t largest = 0;
    if (!platedbwhole(maxtext, largest) || largest == std::numeric_limits<int32_t>::max())
        return failed(platedbfault::lastunknown, maxtext);
    entry = largest + 1;

    OdbcRows existing;
    if (!db.query("SELECT ENTRYNUMBER FROM PLATESTABLE WHERE TRIM(FILENAME) = ?", {OdbcValue::textof(r.name)}, existing, 1))
        return failed(platedbfault::database);
    int32_t replaced = 0;
    if (!existing.rows.empty()) {
        // A plate of that name that appeared since the user was asked is nobody's to overwrite.
        if (!r.replace) return failed(platedbfault::nameexists, r.name);
        if (!platedbwhole(existing.rows[0][0], replaced)) return failed(platedbfault::lastunknown, existing.rows[0][0].value_or(""));
    }

    auto slot = [&](const char* name) -> std::size_t {
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (samenocase(columns[c], std::string("\"") + name + "\"")) return c;
        columns.push_back(std::string("\"") + name + "\"");
        numeric.push_back(false);
        values.emplace_back();
        return columns.size() - 1;
    };
    values[slot("FILENAME")] = r.name;
    values[slot("ENTRYNUMBER")] = inttext(entry);
    values[slot("UPDATEDATE")] = r.updatedate;
    // The database's own units decide: square feet and pounds in an inch database, square
    // metres and kilograms otherwise, whatever the program shows.
    const double areafactor = r.inch ? 1.0 / (25.4 * 25.4 * 144.0) : 0.000001;
    values[slot("AREA")] = fixedtext(std::fabs(r.areamm2) * areafactor, 2);
    auto number = [&](const char* column) {
        const std::size_t c = slot(column);
        return values[c] ? val(*values[c]) : 0.0;
    };
    double weight = number("DENSITY") * number("AREA") * number("THICKNESS");
    weight = r.inch ? weight / 12.0 : weight * 0.001;
    values[slot("WEIGHT")] = fixedtext(weight, 2);
    values[slot("PARENT")] = inttext(r.parent);
    if (!r.outline || !r.outline(entry, camtext)) return failed(platedbfault::notstored, r.name);
    values[slot("CAMFILE")] = camtext;
    values[slot("ACTIVE")] = std::string("YES");

    std::vector<OdbcValue> bound;
    for (std::size_t c = 0; c < columns.size(); ++c) bound.push_back(typedvalue(numeric[c], values[c]));
    std::string sql;
    if (replaced == 0) {
        std::string names, marks;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            names += (c ? ", " : "") + columns[c];
            marks += c ? ", ?" : "?";
        }
        sql = "INSERT INTO PLATESTABLE (" + names + ") VALUES (" + marks + ")";
    } else {
        sql = "UPDATE PLATESTABLE SET ";
        for (std::size_t c = 0; c < columns.size(); ++c) sql += (c ? ", " : "") + columns[c] + " = ?";
        sql += " WHERE ENTRYNUMBER = ?";
        bound.push_back(OdbcValue::whole(replaced));
    }
    if (!db.execute(sql, bound)) return failed(platedbfault::database);
    if (const platedbfault f = platedbaudit(db, 8, r.daughtertext, entry, r.name, camtext, r.stamp, auditid, error);
        f != platedbfault::none)
        return f;
    if (!t.commit()) return failed(platedbfault::database);
    return platedbfault::none;
}

}  // namespace

platedbfault platedbretried(OdbcSource& db, const std::function<platedbfault()>& once, std::chrono::milliseconds bound) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    // Random pauses, so that programs that met once do not meet again at every try.
    std::minstd_rand pick(std::random_device{}());
    milliseconds pause(10);
    for (;;) {
        const platedbfault f = once();
        if (f != platedbfault::database || !db.busy()) return f;
        const auto spent = duration_cast<milliseconds>(steady_clock::now() - start);
        if (spent >= bound) return f;
        const milliseconds wait(std::uniform_int_distribution<long long>(pause.count() / 2, pause.count())(pick));
        std::this_thread::sleep_for(std::min(wait, bound - spent));
        pause = std::min(pause * 2, milliseconds(500));
    }
}

platedbfault platedbmakeinactive(OdbcSource& db, int32_t entry, std::string& error, std::chrono::milliseconds bound) {
    return platedbretried(db, [&] { return makeinactiveonce(db, entry, error); }, bound);
}

platedbfault platedbtrim(OdbcSource& db, const platedbremnant& r, int32_t& entry, std::string& camtext, std::string& error,
                         std::chrono::milliseconds bound) {
    return platedbretried(db, [&] { return trimonce(db, r, entry, camtext, error); }, bound);
}

platedbfault platedbstorecam(OdbcSource& db, int32_t entry, const std::string& loaded, const std::string& camtext, std::string& error) {
    platedbtransaction t(db);
    if (!t.open()) {
        error = db.error;
        return platedbfault::database;
    }
    // Only over the text this program loaded: a record another user changed meanwhile is theirs.
    long changed = 0;
    if (!db.execute("UPDATE PLATESTABLE SET CAMFILE = ? WHERE ENTRYNUMBER = ? AND COALESCE(CAMFILE, '') = ?",
                    {OdbcValue::textof(camtext), OdbcValue::whole(entry), OdbcValue::textof(loaded)}, &changed)) {
        error = db.error;
        return platedbfault::database;
    }
    if (changed != 1) return platedbfault::changed;
    if (!t.commit()) {
        error = db.error;
        return platedbfault::database;
    }
    return platedbfault::none;
}

}  // namespace cnc
