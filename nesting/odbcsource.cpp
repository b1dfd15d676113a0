/*
 * Runs SQL against an ODBC data source and hands results back as optional text values. open()
 * obtains an environment and a connection handle, which the object holds until close(); execute()
 * and query() each put a statement of their own on that connection. Both pass through run(), which
 * binds the parameters by address and then executes, so the caller's values and the length array
 * must outlive the call. query() describes the columns first, because the numeric flag found there
 * decides how readcolumn() fetches each cell. Failures come back as false, with the driver's
 * messages in `error` where ODBC reported one.
 */
#include "nesting/odbcsource.h"

#include <sql.h>
#include <sqlext.h>

#include <cctype>

#include "core/numbers.h"

namespace cnc {

namespace {

// Diagnostic records are numbered from 1 and belong to the handle, so this has to run before that
// handle is freed. Several records are joined with "; ", and a handle without any still gives a
// non-empty text.
std::string diagnostics(SQLSMALLINT kind, SQLHANDLE handle) {
    std::string out;
    SQLCHAR state[6] = {};
    SQLCHAR text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(kind, handle, i, state, &native, text, sizeof text, &length) == SQL_SUCCESS; ++i) {
        if (!out.empty()) out += "; ";
        out += reinterpret_cast<const char*>(text);
    }
    return out.empty() ? std::string("ODBC error") : out;
}

// A statement handle freed on every way out.
struct Statement {
    // A failed allocation leaves SQL_NULL_HSTMT here; run() tests for that before binding, and the
    // destructor then frees nothing.
    SQLHSTMT handle = SQL_NULL_HSTMT;
    explicit Statement(SQLHDBC connection) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle))) handle = SQL_NULL_HSTMT;
    }
    ~Statement() {
        if (handle != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

// Binds the parameters in order; the values and their lengths live in `parameters` and
// `lengths` until the statement has run.
bool bind(SQLHSTMT s, const std::vector<OdbcValue>& parameters, std::vector<SQLLEN>& lengths) {
    // Sized once before the loop: ODBC keeps the address of each lengths[i] until execution, and
    // growing the vector later would move them.
    lengths.assign(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const OdbcValue& v = parameters[i];
        const auto n = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN r;
        // The flags are tested in a fixed order: null wins over real, real over text, and a value
        // with no flag set goes out as the 32-bit number.
        if (v.isnull) {
            // SQL_NULL_DATA in the length slot is what makes the parameter null, so no data buffer
            // is needed.
            lengths[i] = SQL_NULL_DATA;
            r = SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &lengths[i]);
        } else if (v.isreal) {
            lengths[i] = 0;
            r = SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, const_cast<double*>(&v.real), 0,
                                 &lengths[i]);
        } else if (v.istext) {
            lengths[i] = static_cast<SQLLEN>(v.text.size());
            // The column size is one more than the text, which keeps it above zero for an empty
            // text. Such a text is sent with length 0 and so stays distinct from a null.
            r = SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_LONGVARCHAR, v.text.size() + 1, 0,
                                 const_cast<char*>(v.text.data()), static_cast<SQLLEN>(v.text.size()), &lengths[i]);
        } else {
            lengths[i] = 0;
            r = SQLBindParameter(s, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, const_cast<int32_t*>(&v.number), 0,
                                 &lengths[i]);
        }
        if (!SQL_SUCCEEDED(r)) return false;
    }
    return true;
}

// Binds the parameters and runs the statement; on failure `error` says why and the result is
// not a success (SQL_NO_DATA is left for the caller).
SQLRETURN run(SQLHDBC connection, const Statement& s, const std::string& sql, const std::vector<OdbcValue>& parameters,
              std::vector<SQLLEN>& lengths, std::string& error) {
    if (s.handle == SQL_NULL_HSTMT || !bind(s.handle, parameters, lengths)) {
        error = diagnostics(SQL_HANDLE_DBC, connection);
        return SQL_ERROR;
    }
    const SQLRETURN r = SQLExecDirect(s.handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
    // SQL_NO_DATA does not count as success for SQL_SUCCEEDED, so it is excluded here by name and
    // leaves `error` untouched.
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) error = diagnostics(SQL_HANDLE_STMT, s.handle);
    return r;
}

// Decides which columns readcolumn() fetches as doubles; a type not listed here, such as a date,
// is read as text.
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
    // An empty optional means SQL null, so the value starts that way and is filled only once data
    // has arrived.
    value.reset();
    if (numeric) {
        double number = 0;
        SQLLEN got = 0;
        const SQLRETURN r = SQLGetData(s, column, SQL_C_DOUBLE, &number, sizeof number, &got);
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
        const SQLRETURN r = SQLGetData(s, column, SQL_C_CHAR, buffer, sizeof buffer, &got);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) {
            error = diagnostics(SQL_HANDLE_STMT, s);
            return false;
        }
        if (got == SQL_NULL_DATA) break;
        // Created on the first piece that is not null, even one of length 0, so an empty text
        // differs from a null.
        if (!value) value.emplace();
        // `got` is the length still to come before this call, not the length delivered. A text of
        // 5000 characters first reports 5000 and yields 4095, then reports 905 and yields 905.
        // SQL_NO_TOTAL means the driver does not know the length, so a full buffer is taken.
        const bool whole = r == SQL_SUCCESS && got != SQL_NO_TOTAL && got < static_cast<SQLLEN>(sizeof buffer);
        value->append(buffer, whole ? static_cast<std::size_t>(got) : sizeof buffer - 1);
        if (r == SQL_SUCCESS) break;
    }
    return true;
}

}  // namespace

// The handles stay local until the connection stands, so a failed open leaves the object closed,
// with any former connection already gone.
bool OdbcSource::open(const std::string& source, const std::string& user, const std::string& password) {
    close();
    error.clear();
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
        error = "ODBC is not available";
        return false;
    }
    // The ODBC version has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        error = diagnostics(SQL_HANDLE_ENV, env);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    // The source, user and password go as separate arguments: no connection text is composed.
    const SQLRETURN r = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(source.c_str())), SQL_NTS,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(user.c_str())), SQL_NTS,
                                   reinterpret_cast<SQLCHAR*>(const_cast<char*>(password.c_str())), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
        // The message is read first, since freeing the handle discards its diagnostics; the
        // connection then goes before the environment that owns it.
        error = diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return false;
    }
    environment_ = env;
    connection_ = dbc;
    return true;
}

// Goes from the inside out: disconnect, free the connection, free the environment. Clearing both
// members makes a repeated call do nothing.
void OdbcSource::close() {
    if (connection_) {
        SQLDisconnect(static_cast<SQLHDBC>(connection_));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(connection_));
        connection_ = nullptr;
    }
    if (environment_) {
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(environment_));
        environment_ = nullptr;
    }
}

bool OdbcSource::execute(const std::string& sql, const std::vector<OdbcValue>& parameters, long* changed) {
    error.clear();
    if (!connection_) {
        error = "not connected";
        return false;
    }
    Statement s(static_cast<SQLHDBC>(connection_));
    std::vector<SQLLEN> lengths;
    const SQLRETURN r = run(static_cast<SQLHDBC>(connection_), s, sql, parameters, lengths, error);
    // SQL_NO_DATA is how ODBC 3 reports an update or delete that matched no row; it counts as
    // success here, with `changed` set to 0.
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) return false;
    if (changed) {
        SQLLEN rows = 0;
        *changed = r == SQL_NO_DATA ? 0 : SQL_SUCCEEDED(SQLRowCount(s.handle, &rows)) ? static_cast<long>(rows) : 0;
    }
    return true;
}

// Fetches at most one row. Without a row it returns false while `error` stays empty, which tells
// that case from a reported failure. A null in the first column gives true, `found` set and an
// empty `value`.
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

// Compares names without regard to case and returns the zero-based index, or -1. Where two columns
// share a name, the first one is returned.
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

// Reads at most `maxrows` rows; 0 gives the column descriptions alone. If a fetch fails midway the
// result is false, but the rows read before it remain in `result`.
bool OdbcSource::query(const std::string& sql, const std::vector<OdbcValue>& parameters, OdbcRows& result, std::size_t maxrows) {
    error.clear();
    result = OdbcRows{};
    if (!connection_) {
        error = "not connected";
        return false;
    }
    Statement s(static_cast<SQLHDBC>(connection_));
    std::vector<SQLLEN> lengths;
    if (!SQL_SUCCEEDED(run(static_cast<SQLHDBC>(connection_), s, sql, parameters, lengths, error))) return false;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(s.handle, &count))) {
        error = diagnostics(SQL_HANDLE_STMT, s.handle);
        return false;
    }
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT namelength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeCol(s.handle, static_cast<SQLUSMALLINT>(c), name, sizeof name, &namelength, &type, &size,
                                          &digits, &nullable))) {
            error = diagnostics(SQL_HANDLE_STMT, s.handle);
            return false;
        }
        result.columns.emplace_back(reinterpret_cast<const char*>(name));
        // Kept parallel to `columns`: ODBC column c has its flag at index c - 1.
        result.numeric.push_back(numerictype(type));
    }
    while (result.rows.size() < maxrows) {
        const SQLRETURN f = SQLFetch(s.handle);
        if (f == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(f)) {
            error = diagnostics(SQL_HANDLE_STMT, s.handle);
            return false;
        }
        std::vector<std::optional<std::string>> row(static_cast<std::size_t>(count));
        // Columns are read in rising order, because many drivers allow SQLGetData only from left
        // to right within a row.
        for (SQLSMALLINT c = 1; c <= count; ++c)
            if (!readcolumn(s.handle, static_cast<SQLUSMALLINT>(c), result.numeric[static_cast<std::size_t>(c - 1)],
                            row[static_cast<std::size_t>(c - 1)], error))
                return false;
        result.rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace cnc
