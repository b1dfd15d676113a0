#pragma once
// ODBC data sources of a test's own, each an SQLite file in one temporary folder, for code that
// reaches its databases by data source name. The driver manager may read its data sources once
// per process: one folder serves every test of the process and goes when the process ends.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cnc {

struct OdbcSourceFolder {
    std::string dir, driver;  // driver empty: no SQLite ODBC driver on this system
    explicit OdbcSourceFolder(const std::vector<std::string>& sourcenames) {
        namespace fs = std::filesystem;
        for (const char* d : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
                              "/usr/lib64/libsqlite3odbc.so"})
            if (fs::exists(d)) driver = d;
        std::string pattern = (fs::temp_directory_path() / "odbcsources_XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern + "/";
        std::ofstream(dir + "odbcinst.ini") << "[SQLITE3TEST]\nDriver=" << driver << "\n";
        std::ofstream sources(dir + "odbc.ini");
        for (const std::string& name : sourcenames)
            sources << "[" << name << "]\nDriver=SQLITE3TEST\nDatabase=" << dir << name << ".db\n\n";
    }
    // Points the driver manager at this folder; `restore` gives back what was set before.
    void use() {
        const char* v = std::getenv("ODBCSYSINI");
        hadsysini = v != nullptr;
        keptsysini = v ? v : "";
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
    }
    void restore() const {
        if (hadsysini) ::setenv("ODBCSYSINI", keptsysini.c_str(), 1);
        else ::unsetenv("ODBCSYSINI");
    }
    ~OdbcSourceFolder() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

private:
    std::string keptsysini;
    bool hadsysini = false;
};

// The plate stock sources every test of a process shares: the driver manager reads them once.
inline OdbcSourceFolder& platestocksources() {
    static OdbcSourceFolder folder({"PLATESDB", "OTHERPLATES"});
    return folder;
}

}  // namespace cnc
