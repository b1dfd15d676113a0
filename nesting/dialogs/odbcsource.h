#pragma once
// One connection to an ODBC data source and the statements run on it. Values from outside
// always travel as bound parameters, never inside the statement's text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cnc {

// A parameter of a statement: a whole number, a real, a text of any length, a date and time, or
// null.
struct OdbcValue {
    bool istext = false;
    bool isreal = false;
    bool isnull = false;
    bool istime = false;
    int32_t number = 0;
    double real = 0;
    std::string text;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    static OdbcValue timeof(int y, int mo, int d, int h, int mi, int s) {
        OdbcValue v;
        v.istime = true;
        v.year = static_cast<int16_t>(y), v.month = static_cast<int16_t>(mo), v.day = static_cast<int16_t>(d);
        v.hour = static_cast<int16_t>(h), v.minute = static_cast<int16_t>(mi), v.second = static_cast<int16_t>(s);
        return v;
    }
    static OdbcValue whole(int32_t n) { OdbcValue v; v.number = n; return v; }
    static OdbcValue textof(const std::string& t) { OdbcValue v; v.istext = true; v.text = t; return v; }
    static OdbcValue realof(double r) { OdbcValue v; v.isreal = true; v.real = r; return v; }
    static OdbcValue null() { OdbcValue v; v.isnull = true; return v; }
};

// The rows a query gave, every value as text (numbers in the shared number form), nullopt for
// a null; with the columns' names and whether each holds numbers.
struct OdbcRows {
    std::vector<std::string> columns;
    std::vector<bool> numeric;
    std::vector<std::vector<std::optional<std::string>>> rows;
    // Column index of `name` without regard to case, -1 when the query has no such column.
    int column(const std::string& name) const;
};

class OdbcSource {
public:
    OdbcSource() = default;
    OdbcSource(const OdbcSource&) = delete;
    OdbcSource& operator=(const OdbcSource&) = delete;
    ~OdbcSource() { close(); }

    // The data source listed under `name` without regard to case (the driver manager looks names
    // up as they are written); `name` itself when none is.
    static std::string sourcename(const std::string& name);
    // Connects to the named data source; false with the driver's reason in `error`.
    bool open(const std::string& source, const std::string& user, const std::string& password);
    bool isopen() const { return connection_ != nullptr; }
    void close();

    // Runs a statement; false with the reason in `error`. `changed` counts the rows it changed.
    bool execute(const std::string& sql, const std::vector<OdbcValue>& parameters, long* changed = nullptr);
    // Runs a query and gives the first column of its first row as text; false when the query
    // failed or found no row (`found` tells which), `value` empty for a null column.
    bool firstvalue(const std::string& sql, const std::vector<OdbcValue>& parameters, std::string& value, bool& found);

    // Runs a query and keeps at most `maxrows` of its rows; false with the reason in `error`.
    bool query(const std::string& sql, const std::vector<OdbcValue>& parameters, OdbcRows& result,
               std::size_t maxrows = static_cast<std::size_t>(-1));

    // A transaction: the statements from begin to commit take effect together or, after a
    // rollback, not at all. Outside one every statement commits by itself.
    bool begin(bool serializable = false);
    bool commit();
    bool rollback();
    bool intransaction() const { return intransaction_; }
    // Runs `work` as one transaction and commits it. When the engine was busy or the work met
    // another connection's change, the work is rolled back and run again, at most `tries` times
    // in all; false with the reason in `error` when it was not committed (nothing of it stays).
    bool transaction(const std::function<bool()>& work, bool serializable = true, int tries = 10);
    // The last failure came from the engine being busy or from a conflict with another
    // connection, not from the statement itself.
    bool busy() const;

    // The tables the catalog lists, and the indexes of one of them.
    bool tables(std::vector<std::string>& names);
    bool indexes(const std::string& table, std::vector<std::string>& names);
    // How the engine keeps names that were not quoted: 'L' lower case, 'U' upper case, 'M' as
    // they were written.
    char identifiercase();

    // A statement prepared once and run many times with new values (of the same kinds) on this
    // connection; one at a time. prepared() false when the engine refused it.
    bool prepare(const std::string& sql);
    bool runprepared(const std::vector<OdbcValue>& parameters);
    void unprepare();

    std::string error;
    std::string state;  // the engine's five-character state of the last failure, empty when none

private:
    void* prepared_ = nullptr;
    void* environment_ = nullptr;
    void* connection_ = nullptr;
    bool intransaction_ = false;
    bool endtransaction(bool keep);
};

}  // namespace cnc
