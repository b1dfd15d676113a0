/*
 * Wraps ODBC connections, statements, transactions and catalog lookups behind `OdbcSource`,
 * reaching the libraries through a table of function pointers filled at run time. `odbc()` loads
 * that table once; if loading fails, the pointers lead to functions that report the failure, so
 * the rest of the code needs no separate test. Statements flow from `bind` through `run` to
 * `query` or `execute`, while `prepare` and `runprepared` keep one statement for repeated use.
 * Calls that need a database expect a successful `open` first. Failures travel in `error` and
 * `state`, which `busy` reads and `transaction` uses to decide on another try, so both must be
 * looked at before the next call clears them.
 */
#include "nesting/dialogs/odbcsource.h"

#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>
#include <type_traits>

#include "core/numbers.h"
#include "nesting/dialogs/odbccalls.h"

namespace cnc {

// The ODBC libraries, opened at their first use.
namespace {

// A call of a library that could not be opened: an error, a false or an empty answer.
template <class F>
struct odbcfailing;
// Matching on the pointer type splits it into result and parameters, so `&call` has exactly the
// type of the member it replaces and callers can use it unchanged.
template <class R, class... A>
struct odbcfailing<R (*)(A...)> {
    static R call(A...) {
        if constexpr (std::is_same_v<R, SQLRETURN>) return SQL_ERROR;
        else return R{};
    }
};

// Copies as much of the fault as fits and always ends it with a nul, but reports the full length,
// as ODBC does for cut text. A 20-character fault with a room of 8 gives 7 characters and a nul,
// and a length of 20. A null `text` or `length` is skipped.
void odbcfaulttext(const std::string& fault, SQLCHAR* text, int room, SQLSMALLINT* length) {
    const int n = std::min<int>(static_cast<int>(fault.size()), room > 0 ? room - 1 : 0);
    if (text != nullptr && room > 0) {
        std::memcpy(text, fault.data(), static_cast<std::size_t>(n));
        text[n] = 0;
    }
    if (length != nullptr) *length = static_cast<SQLSMALLINT>(fault.size());
}

// Takes the place of SQLGetDiagRec when loading failed. It ignores the handle, because none could
// have been allocated, and offers one record made from the load fault.
SQLRETURN SQL_API odbcfaileddiagnostic(SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLCHAR* state, SQLINTEGER* native, SQLCHAR* text,
                                       SQLSMALLINT room, SQLSMALLINT* length) {
    // Answering SQL_NO_DATA from the second record on is what ends the loop in `diagnostics`;
    // without it the loop would go on collecting the same message.
    if (record != 1) return SQL_NO_DATA;
    // Six bytes: the five characters of the state and its nul.
    if (state != nullptr) std::memcpy(state, "IM003", 6);
    if (native != nullptr) *native = 0;
    odbcfaulttext(odbc().fault, text, room, length);
    return SQL_SUCCESS;
}

// The setup library's counterpart of `odbcfaileddiagnostic`, with the same single record. Its
// lengths are unsigned WORDs, so the length goes through a local SQLSMALLINT.
SQLRETURN INSTAPI odbcfailedinstallererror(WORD record, DWORD* code, LPSTR text, WORD room, WORD* length) {
    if (record != 1) return SQL_NO_DATA;
    if (code != nullptr) *code = ODBC_ERROR_GENERAL_ERR;
    SQLSMALLINT n = 0;
    odbcfaulttext(odbc().fault, reinterpret_cast<SQLCHAR*>(text), room, &n);
    if (length != nullptr) *length = static_cast<WORD>(n);
    return SQL_SUCCESS;
}

// Fills the table entirely from the libraries or entirely with failing functions, never a mixture.
// It must not call `odbc()`, directly or through a helper, since it runs while the static in
// `odbc()` is still being initialized.
odbccalls openodbc() {
    odbccalls c;
    // The setup library stays loaded for the whole run: a driver that loads and unloads it
    // around each connection would otherwise leave its caches owned by nobody.
    void* setup = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_GLOBAL);
    // The manager is tried only after the setup library has opened, so one null test below covers
    // both failures and `dlerror` still describes the one that happened.
    void* manager = setup != nullptr ? ::dlopen("libodbc.so.2", RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (manager == nullptr) {
        const char* error = ::dlerror();
        c.fault = error != nullptr ? std::string(error) : std::string("the ODBC driver manager cannot be loaded");
    }
    // Looks up one symbol and stores it in the member of the same name. Once a fault is set, later
    // lookups are skipped, so `fault` keeps the first cause and names the first missing symbol.
    auto take = [&](void* library, auto& call, const char* name) {
        using callpointer = std::remove_reference_t<decltype(call)>;
        if (c.fault.empty()) call = reinterpret_cast<callpointer>(::dlsym(library, name));
        if (call == nullptr && c.fault.empty()) c.fault = std::string("the ODBC libraries lack ") + name;
    };
#define CNC_ODBC_TAKE_MANAGER(name) take(manager, c.name, #name);
#define CNC_ODBC_TAKE_SETUP(name) take(setup, c.name, #name);
    CNC_ODBC_MANAGER_CALLS(CNC_ODBC_TAKE_MANAGER)
    CNC_ODBC_SETUP_CALLS(CNC_ODBC_TAKE_SETUP)
#undef CNC_ODBC_TAKE_MANAGER
#undef CNC_ODBC_TAKE_SETUP
    if (!c.fault.empty()) {
// Overwrites every member, including those already found, so that a single missing symbol turns
// the whole table into failing calls.
#define CNC_ODBC_FAIL(name) c.name = &odbcfailing<decltype(&::name)>::call;
        CNC_ODBC_MANAGER_CALLS(CNC_ODBC_FAIL)
        CNC_ODBC_SETUP_CALLS(CNC_ODBC_FAIL)
#undef CNC_ODBC_FAIL
        c.SQLGetDiagRec = &odbcfaileddiagnostic;
        // The two diagnostic calls are replaced after the general pass, which would otherwise
        // leave them answering a bare error with no text.
        c.SQLInstallerError = &odbcfailedinstallererror;
    }
    return c;
}

}  // namespace

// The function-local static is initialized once, even when several threads arrive together. A
// failed load is kept as well: later calls see the same fault and do not try the libraries again.
const odbccalls& odbc() {
    static const odbccalls calls = openodbc();
    return calls;
}

namespace {

// The driver's messages, and the state of the first into `state` when one is asked for.
std::string diagnostics(SQLSMALLINT kind, SQLHANDLE handle, std::string* state = nullptr) {
    std::string out;
    if (state) state->clear();
    SQLCHAR state_[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // ODBC numbers diagnostic records from 1. The messages are joined with "; ", so two records
    // "a" and "b" become "a; b".
    for (SQLSMALLINT i = 1; odbc().SQLGetDiagRec(kind, handle, i, state_, &native, text, sizeof text, &length) == SQL_SUCCESS; ++i) {
        if (!out.empty()) out += "; ";
        else if (state) *state = reinterpret_cast<const char*>(state_);
        out += reinterpret_cast<const char*>(text);
    }
    // The fallback text means a caller that stores this result never ends up with an empty `error`
    // after a failure.
    return out.empty() ? std::string("ODBC error") : out;
}

// A statement handle freed on every way out.
struct Statement {
    // Stays SQL_NULL_HSTMT when allocation fails. Users test for that and read the reason from the
    // connection, as there is no statement to ask.
    SQLHSTMT handle = SQL_NULL_HSTMT;
    explicit Statement(SQLHDBC connection) {
        if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle))) handle = SQL_NULL_HSTMT;
    }
    ~Statement() {
        if (handle != SQL_NULL_HSTMT) odbc().SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

// Binds the parameters in order; the values and their lengths live in `parameters` and
// `lengths` until the statement has run.
bool bind(SQLHSTMT s, const std::vector<OdbcValue>& parameters, std::vector<SQLLEN>& lengths,
          std::vector<SQL_TIMESTAMP_STRUCT>& stamps) {
    // Both vectors get their full size before the first bind, because ODBC keeps the addresses of
    // their elements and reads them only when the statement runs. Growing either one inside the
    // loop could move the elements and leave earlier bindings pointing at freed memory.
    lengths.assign(parameters.size(), 0);
    stamps.assign(parameters.size(), SQL_TIMESTAMP_STRUCT{});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const OdbcValue& v = parameters[i];
        // Parameter markers are numbered from 1, so `parameters[0]` fills the first question mark.
        const auto n = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN r;
        // The flags are tested in this order and the first one set wins: null, time, real, text. A
        // value with none of them goes as a 32-bit integer.
        if (v.isnull) {
            lengths[i] = SQL_NULL_DATA;
            r = odbc().SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &lengths[i]);
        } else if (v.istime) {
            SQL_TIMESTAMP_STRUCT& t = stamps[i];
            t.year = v.year, t.month = static_cast<SQLUSMALLINT>(v.month), t.day = static_cast<SQLUSMALLINT>(v.day);
            t.hour = static_cast<SQLUSMALLINT>(v.hour), t.minute = static_cast<SQLUSMALLINT>(v.minute);
            t.second = static_cast<SQLUSMALLINT>(v.second), t.fraction = 0;
            lengths[i] = sizeof t;
            // 19 is the width of a timestamp written yyyy-mm-dd hh:mm:ss, and the 0 after it
            // declares no fractional digits, matching `fraction` above.
            r = odbc().SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &t, 0, &lengths[i]);
        } else if (v.isreal) {
            lengths[i] = 0;
            // The driver gets the address inside the caller's own value, not a copy. The cast only
            // satisfies the signature; an input parameter is read, not written.
            r = odbc().SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, const_cast<double*>(&v.real), 0,
                                 &lengths[i]);
        } else if (v.istext) {
            // The length is given explicitly rather than as nul-terminated, so text containing a
            // nul byte is passed whole.
            lengths[i] = static_cast<SQLLEN>(v.text.size());
            // The added 1 keeps the declared column size above zero for an empty text, which is
            // then bound with size 1 and length 0.
            r = odbc().SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, v.text.size() + 1, 0,
                                 const_cast<char*>(v.text.data()), static_cast<SQLLEN>(v.text.size()), &lengths[i]);
        } else {
            lengths[i] = 0;
            r = odbc().SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, const_cast<int32_t*>(&v.number), 0,
                                 &lengths[i]);
        }
        if (!SQL_SUCCEEDED(r)) return false;
    }
    return true;
}

// Binds the parameters and runs the statement; on failure `error` says why and the result is
// not a success (SQL_NO_DATA is left for the caller).
SQLRETURN run(SQLHDBC connection, const Statement& s, const std::string& sql, const std::vector<OdbcValue>& parameters,
              std::vector<SQLLEN>& lengths, std::string& error, std::string& state) {
    // The stamps can live here because the statement is executed before `run` returns, and nothing
    // executes it a second time.
    std::vector<SQL_TIMESTAMP_STRUCT> stamps;
    if (s.handle == SQL_NULL_HSTMT) {
        error = diagnostics(SQL_HANDLE_DBC, connection, &state);
        return SQL_ERROR;
    }
    if (!bind(s.handle, parameters, lengths, stamps)) {
        error = diagnostics(SQL_HANDLE_STMT, s.handle, &state);
        return SQL_ERROR;
    }
    const SQLRETURN r = odbc().SQLExecDirect(s.handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    // SQL_NO_DATA is what an update or delete that touched no row may return, so no diagnostics
    // are gathered for it; `execute` counts it as a success.
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) error = diagnostics(SQL_HANDLE_STMT, s.handle, &state);
    return r;
}

// Decides how `readcolumn` fetches a column. Types not listed, such as dates and bits, are fetched
// as text in the driver's own form.
bool numerictype(SQLSMALLINT type) {
    switch (type) {
        case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_FLOAT: case SQL_REAL:
        case SQL_DOUBLE: case SQL_TINYINT: case SQL_BIGINT:
            return true;
        default:
            return false;
    }
}

// One column of the current row. A number column comes as a double and is written in the
// shared number form, so no driver or locale decides how its digits look; a text column
// comes in pieces, each but the last filling the buffer (less its nul).
bool readcolumn(SQLHSTMT s, SQLUSMALLINT column, bool numeric, std::optional<std::string>& value, std::string& error) {
    // No string means SQL null, and an empty string means an empty text. Callers rely on that
    // difference.
    value.reset();
    if (numeric) {
        double number = 0;
        SQLLEN got = 0;
        const SQLRETURN r = odbc().SQLGetData(s, column, SQL_C_DOUBLE, &number, sizeof number, &got);
        if (!SQL_SUCCEEDED(r)) {
            error = diagnostics(SQL_HANDLE_STMT, s);
            return false;
        }
        if (got != SQL_NULL_DATA) value = exactnumber(number);
        return true;
    }
    char buffer[4096];
    for (;;) {
        SQLLEN got = 0;
        const SQLRETURN r = odbc().SQLGetData(s, column, SQL_C_CHAR, buffer, sizeof buffer, &got);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) {
            error = diagnostics(SQL_HANDLE_STMT, s);
            return false;
        }
        if (got == SQL_NULL_DATA) break;
        // Reached only for a value that is not null, so a text of length 0 still becomes an empty
        // string here.
        if (!value) value.emplace();
        // `got` is the length that remained before this call, or SQL_NO_TOTAL, so it counts the
        // bytes in the buffer only when the piece is the last. A text of 5000 bytes gives 4095 on
        // the first pass, with `got` at 5000, then 905 on the second, with `got` at 905.
        const bool whole = r == SQL_SUCCESS && got != SQL_NO_TOTAL && got < static_cast<SQLLEN>(sizeof buffer);
        value->append(buffer, whole ? static_cast<std::size_t>(got) : sizeof buffer - 1);
        if (r == SQL_SUCCESS) break;
    }
    return true;
}

}  // namespace

// Finds the listed spelling of a source name. An exact match ends the search at once; otherwise
// the last name equal but for case is taken. With no match, or no ODBC, the name comes back
// unchanged.
std::string OdbcSource::sourcename(const std::string& name) {
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return name;
    // The version has to be declared before the environment is used for anything else; the driver
    // manager refuses other calls on it until then.
    odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    std::string found = name;
    SQLCHAR listed[SQL_MAX_DSN_LENGTH + 1] = {}, description[256] = {};
    SQLSMALLINT listedlength = 0, descriptionlength = 0;
    // Bounded: a driver manager lists each source once.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (int k = 0; k < 10000; ++k, direction = SQL_FETCH_NEXT) {
        const SQLRETURN r = odbc().SQLDataSources(env, direction, listed, sizeof listed, &listedlength, description, sizeof description,
                                           &descriptionlength);
        if (!SQL_SUCCEEDED(r)) break;
        const std::string candidate = reinterpret_cast<const char*>(listed);
        if (candidate == name) {
            found = name;
            break;
        }
        // Unequal lengths make `same` false from the start, which also keeps the loop from
        // indexing past the end of a shorter candidate.
        bool same = candidate.size() == name.size();
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(candidate[i])) == std::toupper(static_cast<unsigned char>(name[i]));
        if (same) found = candidate;
    }
    odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

// Drops any earlier connection first, even if the new one then fails. The handles stay local until
// the connection stands, so the members never hold a half-opened one.
bool OdbcSource::open(const std::string& source, const std::string& user, const std::string& password) {
    close();
    error.clear();
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = "ODBC is not available";
        return false;
    }
    odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        error = diagnostics(SQL_HANDLE_ENV, env);
        odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    // The source, user and password go as separate arguments: no connection text is composed.
    state.clear();
    const SQLRETURN r = odbc().SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(source.c_str())), SQL_NTS,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(user.c_str())), SQL_NTS,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(password.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
        // The diagnostics belong to the handle, so they are read before it is freed. The
        // connection goes before the environment that owns it.
        error = diagnostics(SQL_HANDLE_DBC, dbc, &state);
        odbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    environment_ = env;
    connection_ = dbc;
    return true;
}

// The order matters: the statement belongs to the connection, a connection with an open
// transaction refuses to disconnect, and the environment cannot be freed while a connection
// remains in it. Calling this again with nothing open does nothing.
void OdbcSource::close() {
    unprepare();
    if (connection_ && intransaction_) rollback();
    intransaction_ = false;
    if (connection_) {
        odbc().SQLDisconnect(static_cast<SQLHDBC>(connection_));
        odbc().SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(connection_));
        connection_ = nullptr;
    }
    if (environment_) {
        odbc().SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(environment_));
        environment_ = nullptr;
    }
}

// Runs a statement whose rows are not wanted. `changed` may be null, and it is written only on
// success.
bool OdbcSource::execute(const std::string& sql, const std::vector<OdbcValue>& parameters, long* changed) {
    error.clear();
    state.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    Statement s(static_cast<SQLHDBC>(connection_));
    std::vector<SQLLEN> lengths;
    const SQLRETURN r = run(static_cast<SQLHDBC>(connection_), s, sql, parameters, lengths, error, state);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) return false;
    if (changed) {
        SQLLEN rows = 0;
        *changed = r == SQL_NO_DATA ? 0 : SQL_SUCCEEDED(odbc().SQLRowCount(s.handle, &rows)) ? static_cast<long>(rows) : 0;
    }
    return true;
}

// Asks for a single row and takes its first column. A null there sets `found` and leaves `value`
// empty. An answer without rows returns false with `error` empty, which tells it apart from a
// failed query.
bool OdbcSource::firstvalue(const std::string& sql, const std::vector<OdbcValue>& parameters, std::string& value, bool& found) {
    found = false;
    value.clear();
    OdbcRows result;
    if (!query(sql, parameters, result, 1)) return false;
    if (result.rows.empty() || result.rows[0].empty()) return false;
    found = true;
    if (result.rows[0][0]) value = std::move(*result.rows[0][0]);
    return true;
}

// Compares without regard to case, because databases differ in how they fold unquoted names. The
// first match wins when two columns share a name, and -1 means there is none.
int OdbcRows::column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& c = columns[i];
        if (c.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < c.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(c[k])) == std::toupper(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// Reads at most `maxrows` rows; the rest are dropped when the statement is freed. A failure midway
// returns false but leaves the rows read so far in `result`.
bool OdbcSource::query(const std::string& sql, const std::vector<OdbcValue>& parameters, OdbcRows& result, std::size_t maxrows) {
    error.clear();
    state.clear();
    result = OdbcRows{};
    if (!connection_) {
        error = "not connected";
        return false;
    }
    Statement s(static_cast<SQLHDBC>(connection_));
    std::vector<SQLLEN> lengths;
    if (!SQL_SUCCEEDED(run(static_cast<SQLHDBC>(connection_), s, sql, parameters, lengths, error, state))) return false;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(odbc().SQLNumResultCols(s.handle, &count))) {
        error = diagnostics(SQL_HANDLE_STMT, s.handle);
        return false;
    }
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT namelength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(odbc().SQLDescribeCol(s.handle, static_cast<SQLUSMALLINT>(c), name, sizeof name, &namelength, &type, &size,
                                          &digits, &nullable))) {
            error = diagnostics(SQL_HANDLE_STMT, s.handle);
            return false;
        }
        result.columns.emplace_back(reinterpret_cast<const char*>(name));
        // `numeric` runs parallel to `columns`: column c of ODBC, counted from 1, is entry c - 1
        // in both and in each row.
        result.numeric.push_back(numerictype(type));
    }
    while (result.rows.size() < maxrows) {
        const SQLRETURN f = odbc().SQLFetch(s.handle);
        if (f == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(f)) {
            error = diagnostics(SQL_HANDLE_STMT, s.handle, &state);
            return false;
        }
        std::vector<std::optional<std::string>> row(static_cast<std::size_t>(count));
        // Columns are read strictly from left to right, since many drivers allow SQLGetData only
        // in ascending order.
        for (SQLSMALLINT c = 1; c <= count; ++c)
            if (!readcolumn(s.handle, static_cast<SQLUSMALLINT>(c), result.numeric[static_cast<std::size_t>(c - 1)],
                            row[static_cast<std::size_t>(c - 1)], error))
                return false;
        result.rows.push_back(std::move(row));
    }
    return true;
}

// Holds one prepared statement at a time: the previous one is released first, even if the new text
// is then refused. `prepared_` is set only once preparing has succeeded.
bool OdbcSource::prepare(const std::string& sql) {
    unprepare();
    error.clear();
    state.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    SQLHSTMT s = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection_), &s))) {
        error = diagnostics(SQL_HANDLE_DBC, static_cast<SQLHDBC>(connection_), &state);
        return false;
    }
    if (!SQL_SUCCEEDED(odbc().SQLPrepare(s, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS))) {
        error = diagnostics(SQL_HANDLE_STMT, s, &state);
        odbc().SQLFreeHandle(SQL_HANDLE_STMT, s);
        return false;
    }
    prepared_ = s;
    return true;
}

bool OdbcSource::runprepared(const std::vector<OdbcValue>& parameters) {
    error.clear();
    state.clear();
    if (!prepared_) {
        error = "no statement prepared";
        return false;
    }
    const auto s = static_cast<SQLHSTMT>(prepared_);
    std::vector<SQLLEN> lengths;
    std::vector<SQL_TIMESTAMP_STRUCT> stamps;
    // The bindings of the previous run point into vectors that ended with that call. They are
    // removed here so that a run with fewer parameters cannot leave one of them in use.
    odbc().SQLFreeStmt(s, SQL_RESET_PARAMS);
    if (!bind(s, parameters, lengths, stamps)) {
        error = diagnostics(SQL_HANDLE_STMT, s, &state);
        return false;
    }
    const SQLRETURN r = odbc().SQLExecute(s);
    odbc().SQLFreeStmt(s, SQL_CLOSE);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        error = diagnostics(SQL_HANDLE_STMT, s, &state);
        return false;
    }
    return true;
}

// Must run before the connection is freed. Clearing the member makes a second call harmless.
void OdbcSource::unprepare() {
    if (prepared_) odbc().SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(prepared_));
    prepared_ = nullptr;
}

// Transactions do not nest: a second `begin` is refused and the open one is left as it was. The
// isolation level is set while autocommit is still on, because ODBC does not let it change inside
// a transaction.
bool OdbcSource::begin(bool serializable) {
    error.clear();
    state.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    if (intransaction_) {
        error = "a transaction is already open";
        return false;
    }
    const auto dbc = static_cast<SQLHDBC>(connection_);
    if (serializable &&
        !SQL_SUCCEEDED(odbc().SQLSetConnectAttr(dbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(SQL_TXN_SERIALIZABLE), 0))) {
        // A driver that offers nothing else refuses the setting it already has.
        SQLUINTEGER isolation = 0;
        if (!SQL_SUCCEEDED(odbc().SQLGetConnectAttr(dbc, SQL_ATTR_TXN_ISOLATION, &isolation, 0, nullptr)) ||
            isolation != SQL_TXN_SERIALIZABLE) {
            error = diagnostics(SQL_HANDLE_DBC, dbc, &state);
            return false;
        }
    }
    // ODBC has no call that begins a transaction. With autocommit off, the next statement opens
    // one, and it lasts until SQLEndTran.
    if (!SQL_SUCCEEDED(odbc().SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        error = diagnostics(SQL_HANDLE_DBC, dbc, &state);
        return false;
    }
    intransaction_ = true;
    return true;
}

// Shared end of `commit` and `rollback`; `keep` chooses between them.
bool OdbcSource::endtransaction(bool keep) {
    if (!connection_ || !intransaction_) {
        error = "no transaction is open";
        return false;
    }
    const auto dbc = static_cast<SQLHDBC>(connection_);
    const SQLRETURN r = odbc().SQLEndTran(SQL_HANDLE_DBC, dbc, keep ? SQL_COMMIT : SQL_ROLLBACK);
    // The cause is copied at once, because each further call on the connection replaces its
    // diagnostics.
    std::string why, code;
    if (!SQL_SUCCEEDED(r)) why = diagnostics(SQL_HANDLE_DBC, dbc, &code);
    // A failed commit leaves the work undone: roll it back so the connection is clean again.
    if (!SQL_SUCCEEDED(r) && keep) odbc().SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    odbc().SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    intransaction_ = false;
    if (SQL_SUCCEEDED(r)) return true;
    error = why;
    state = code;
    return false;
}

bool OdbcSource::commit() {
    error.clear();
    state.clear();
    return endtransaction(true);
}

bool OdbcSource::rollback() {
    error.clear();
    state.clear();
    return endtransaction(false);
}

// Judges only what the latest call left in `state` and `error`, so it has to be asked before
// another call clears them.
bool OdbcSource::busy() const {
    // Serialization failure, deadlock, lock or timeout; the SQLite driver reports a busy or
    // locked file only in its message.
    for (const char* s : {"40001", "40P01", "55P03", "HYT00", "HYT01"})
        if (state == s) return true;
    for (const char* m : {"database is locked", "database table is locked", "database is busy"})
        if (error.find(m) != std::string::npos) return true;
    return false;
}

// Runs `work` between `begin` and `commit`, up to `tries` times, repeating only when `busy` says
// another connection was in the way. `work` may therefore run more than once, and effects outside
// the database are not undone between runs. It must leave the transaction open: if it commits by
// itself, the commit here fails.
bool OdbcSource::transaction(const std::function<bool()>& work, bool serializable, int tries) {
    if (tries < 1) tries = 1;
    for (int attempt = 1;; ++attempt) {
        if (!begin(serializable)) {
            if (!busy() || attempt >= tries) return false;
        } else {
            if (work() && commit()) return true;
            // Saved because `rollback` clears both members, and `busy` below needs the original
            // cause, as does the caller.
            const std::string why = error.empty() ? std::string("the work was not done") : error, code = state;
            // After a failed commit `intransaction_` is already false, so this applies to work
            // that failed with the transaction still open.
            if (intransaction_) rollback();
            error = why;
            state = code;
            if (!busy() || attempt >= tries) return false;
        }
        // Let the other connection finish before the next try.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 * attempt));
    }
}

namespace {

// Runs a catalog call and gathers column `column` of its rows: each name once, empty ones left out.
bool catalognames(SQLHDBC connection, const std::function<SQLRETURN(SQLHSTMT)>& ask, SQLUSMALLINT column,
                  std::vector<std::string>& names, std::string& error, std::string& state) {
    // The statement is freed on each return below, which also closes the catalog's cursor.
    Statement s(connection);
    if (s.handle == SQL_NULL_HSTMT) {
        error = diagnostics(SQL_HANDLE_DBC, connection, &state);
        return false;
    }
    if (!SQL_SUCCEEDED(ask(s.handle))) {
        error = diagnostics(SQL_HANDLE_STMT, s.handle, &state);
        return false;
    }
    for (;;) {
        const SQLRETURN f = odbc().SQLFetch(s.handle);
        if (f == SQL_NO_DATA) return true;
        if (!SQL_SUCCEEDED(f)) {
            error = diagnostics(SQL_HANDLE_STMT, s.handle, &state);
            return false;
        }
        std::optional<std::string> name;
        if (!readcolumn(s.handle, column, false, name, error)) return false;
        // The same name can come in several rows, for example an index over two columns has one
        // row for each. The list is searched each time, which keeps the catalog's order.
        if (name && !name->empty() && std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
    }
}

}  // namespace

// Lists ordinary tables; the kind given to SQLTables leaves out views and system tables. Tables of
// the same name in different schemas appear once.
bool OdbcSource::tables(std::vector<std::string>& names) {
    names.clear();
    error.clear();
    state.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    // Column 3 of the catalog's answer is the table's name.
    return catalognames(
        static_cast<SQLHDBC>(connection_),
        [](SQLHSTMT s) {
            // A local array rather than a literal, since SQLTables takes a pointer to non-const
            // characters.
            SQLCHAR kind[] = "TABLE";
            return odbc().SQLTables(s, nullptr, 0, nullptr, 0, nullptr, 0, kind, SQL_NTS);
        },
        3, names, error, state);
}

bool OdbcSource::indexes(const std::string& table, std::vector<std::string>& names) {
    names.clear();
    error.clear();
    state.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    // Column 6 is the index's name; the table's own statistics row has none.
    return catalognames(
        static_cast<SQLHDBC>(connection_),
        [&table](SQLHSTMT s) {
            // SQL_INDEX_ALL asks for unique and other indexes alike. SQL_QUICK lets the driver
            // skip statistics that are costly to obtain, which are not used here.
            return odbc().SQLStatistics(s, nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(const_cast<char*>(table.c_str())), SQL_NTS,
                                 SQL_INDEX_ALL, SQL_QUICK);
        },
        6, names, error, state);
}

// Tells how the database stores unquoted names: 'L' for lower case, 'U' for upper. 'M' covers the
// remaining answers as well as a missing connection or a failed call, and `error` is not touched
// in either case.
char OdbcSource::identifiercase() {
    if (!connection_) return 'M';
    SQLUSMALLINT value = 0;
    if (!SQL_SUCCEEDED(odbc().SQLGetInfo(static_cast<SQLHDBC>(connection_), SQL_IDENTIFIER_CASE, &value, sizeof value, nullptr))) return 'M';
    if (value == SQL_IC_LOWER) return 'L';
    if (value == SQL_IC_UPPER) return 'U';
    return 'M';
}

}  // namespace cnc
