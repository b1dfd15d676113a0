#pragma once
// The ODBC driver manager and its setup library, opened when the plate database is first
// reached: linked, they would be loaded at every start of every program.

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

namespace cnc {

#define CNC_ODBC_MANAGER_CALLS(X)                                                                                   \
    X(SQLAllocHandle) X(SQLBindParameter) X(SQLConnect) X(SQLDataSources) X(SQLDescribeCol) X(SQLDisconnect)      \
    X(SQLEndTran) X(SQLExecDirect) X(SQLExecute) X(SQLFetch) X(SQLFreeHandle) X(SQLFreeStmt) X(SQLGetConnectAttr) \
    X(SQLGetData) X(SQLGetDiagRec) X(SQLGetInfo) X(SQLNumResultCols) X(SQLPrepare) X(SQLRowCount)                \
    X(SQLSetConnectAttr) X(SQLSetEnvAttr) X(SQLStatistics) X(SQLTables)
#define CNC_ODBC_SETUP_CALLS(X)                                                                                     \
    X(SQLGetInstalledDrivers) X(SQLGetPrivateProfileString) X(SQLInstallerError) X(SQLSetConfigMode)              \
    X(SQLWriteDSNToIni) X(SQLWritePrivateProfileString)

struct odbccalls {
#define CNC_ODBC_MEMBER(name) decltype(&::name) name = nullptr;
    CNC_ODBC_MANAGER_CALLS(CNC_ODBC_MEMBER)
    CNC_ODBC_SETUP_CALLS(CNC_ODBC_MEMBER)
#undef CNC_ODBC_MEMBER
    std::string fault;  // why the libraries could not be opened; empty when they were
};

// The calls, the libraries opened at the first. When they cannot be, every call fails as the
// driver manager's own do, and a handle's first diagnostic and the setup library's first
// error name the cause.
const odbccalls& odbc();

}  // namespace cnc
