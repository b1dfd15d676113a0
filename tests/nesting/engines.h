#pragma once
// The two database engines a test can run on, each reached by ODBC data source names of the
// test's own: SQLite files, or a PostgreSQL server started for the test process alone (its
// cluster made with trust authentication in a temporary folder, listening on a free port of
// 127.0.0.1). HOME, ODBCINI and ODBCSYSINI point into that folder while the process runs; the
// server is stopped and the folder removed when the process ends.
//
// Use: derive the fixture from OnEngines<Base> (Base a test fixture), instantiate it with
// ENGINE_SUITE(Fixture), and begin SetUp with USE_ENGINE({names}); it skips the test, with the
// reason, only where the engine cannot be had on this machine.

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "nesting/dialogs/odbcsource.h"

extern char** environ;

namespace cnc {

enum class Engine { sqlite, postgresql };

inline std::string enginename(Engine e) { return e == Engine::sqlite ? "SQLite" : "PostgreSQL"; }

class EngineFolder {
public:
    static EngineFolder& process() {
        static EngineFolder folder;
        return folder;
    }
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;

    std::string dir;   // ends with '/'
    std::string home;  // the test's HOME, inside dir

    // Points the driver manager at data sources `names` of engine `e` (the user sources in
    // ODBCINI, the drivers in ODBCSYSINI); for PostgreSQL each name is a database of its own
    // and each of `users` a role. Empty when ready, else why the engine cannot be had.
    std::string use(Engine e, const std::vector<std::string>& names, const std::vector<std::string>& users = {}) {
        if (dir.empty()) return "no temporary folder";
        // The driver manager keeps a source's settings once it has read them, so a process
        // serves one engine.
        if (used && e != engine) return "this process already used " + enginename(engine) + "; run each test by itself, as ctest does";
        if (e == Engine::sqlite && sqlitedriver.empty()) return "no SQLite ODBC driver on this system";
        if (e == Engine::postgresql) {
            if (pgdriver.empty()) return "no PostgreSQL ODBC driver on this system";
            const std::string why = startserver();
            if (!why.empty()) return why;
        }
        std::ofstream(dir + "odbcinst.ini") << "[ENGINESQLITE]\nDriver=" << sqlitedriver << "\n\n[ENGINEPG]\nDriver=" << pgdriver
                                            << "\n";
        std::ofstream(dir + "odbc.ini");  // no system sources
        const std::string userini = home + ".odbc.ini";
        std::ofstream user(userini);
        if (e == Engine::postgresql) user << pgsource("ENGINEADMIN", "postgres");
        for (const std::string& n : names) {
            if (e == Engine::sqlite)
                user << "[" << n << "]\nDriver=ENGINESQLITE\nDatabase=" << dir << n << ".db\nTimeout=1000\nTxnLock=Immediate\n\n";
            else
                user << pgsource(n, lower(n));
        }
        user.close();
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("ODBCINI", userini.c_str(), 1);
        ::setenv("ODBCSYSINI", dir.c_str(), 1);
        if (e == Engine::postgresql) {
            OdbcSource admin;
            if (!admin.open("ENGINEADMIN", "postgres", "")) return "the PostgreSQL server does not answer: " + admin.error;
            for (const std::string& u : users) {
                std::string found;
                bool any = false;
                admin.firstvalue("SELECT 1 FROM pg_roles WHERE rolname = ?", {OdbcValue::textof(u)}, found, any);
                if (!any && !admin.execute("CREATE ROLE \"" + u + "\" SUPERUSER LOGIN", {})) return admin.error;
            }
            for (const std::string& n : names) {
                std::string found;
                bool any = false;
                admin.firstvalue("SELECT 1 FROM pg_database WHERE datname = ?", {OdbcValue::textof(lower(n))}, found, any);
                if (!any && !admin.execute("CREATE DATABASE \"" + lower(n) + "\"", {})) return admin.error;
            }
        }
        engine = e;
        used = true;
        return std::string();
    }

    // Empties the data source `name` of everything a test made in it before.
    bool fresh(const std::string& name, std::string& error) {
        OdbcSource db;
        if (engine == Engine::sqlite) {
            std::error_code ignored;
            std::filesystem::remove(dir + name + ".db", ignored);
            return true;
        }
        if (!db.open(name, "postgres", "") || !db.execute("DROP SCHEMA public CASCADE", {}) ||
            !db.execute("CREATE SCHEMA public", {})) {
            error = db.error;
            return false;
        }
        return true;
    }

    // Stops the PostgreSQL server as a crash or a shutdown would, and starts it again on its
    // port: a connection made before does not survive.
    bool stopserver() {
        return serverstarted && run(asowner({pgbin + "pg_ctl", "-D", dir + "pg", "-m", "immediate", "-w", "stop"})) == 0;
    }
    bool startagain() { return serverstarted && startonport() == 0; }

    ~EngineFolder() {
        if (serverstarted) run(asowner({pgbin + "pg_ctl", "-D", dir + "pg", "-m", "immediate", "-w", "stop"}));
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

private:
    Engine engine = Engine::sqlite;
    bool used = false;
    std::string sqlitedriver, pgdriver, pgbin, runuser;
    bool serverstarted = false, servertried = false;
    std::string serverwhy;
    int port = 0;

    EngineFolder() {
        namespace fs = std::filesystem;
        for (const char* d : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib/odbc/", "/usr/lib64/"}) {
            if (sqlitedriver.empty() && fs::exists(std::string(d) + "libsqlite3odbc.so")) sqlitedriver = std::string(d) + "libsqlite3odbc.so";
            if (pgdriver.empty() && fs::exists(std::string(d) + "psqlodbcw.so")) pgdriver = std::string(d) + "psqlodbcw.so";
        }
        std::string pattern = (fs::temp_directory_path() / "engines_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        dir = pattern + "/";
        home = dir + "home/";
        fs::create_directories(home);
    }

    static std::string lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::string pgsource(const std::string& name, const std::string& database) const {
        return "[" + name + "]\nDriver=ENGINEPG\nServername=127.0.0.1\nPort=" + std::to_string(port) + "\nDatabase=" + database +
               "\nUsername=postgres\nSSLmode=disable\n\n";
    }

    // Runs a program by its arguments, no shell, its output into the folder's log; its exit code.
    int run(const std::vector<std::string>& argv) const {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = dir + "server.log";
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) return -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The server refuses to run as root: there it runs as the postgres user.
    std::vector<std::string> asowner(std::vector<std::string> argv) const {
        if (!runuser.empty()) argv.insert(argv.begin(), {runuser, "-u", "postgres", "--"});
        return argv;
    }
    static int freeport() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t length = sizeof a;
        int p = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            p = ntohs(a.sin_port);
        ::close(s);
        return p;
    }

    // pg_ctl's exit code for starting the cluster on `port`, local connections by TCP only.
    int startonport() const {
        const std::string options =
            "-p " + std::to_string(port) + " -c listen_addresses=127.0.0.1 -c unix_socket_directories= -c fsync=off -c max_connections=30";
        return run(asowner({pgbin + "pg_ctl", "-D", dir + "pg", "-l", dir + "server.log", "-w", "-t", "30", "-o", options, "start"}));
    }

    std::string startserver() {
        namespace fs = std::filesystem;
        if (servertried) return serverwhy;
        servertried = true;
        std::error_code ec;
        int best = 0;
        for (const auto& v : fs::directory_iterator("/usr/lib/postgresql", ec)) {
            const std::string name = v.path().filename().string();
            const int version = std::atoi(name.c_str());
            if (version > best && fs::exists(v.path() / "bin" / "initdb") && fs::exists(v.path() / "bin" / "pg_ctl")) {
                best = version;
                pgbin = (v.path() / "bin").string() + "/";
            }
        }
        if (pgbin.empty()) return serverwhy = "no PostgreSQL server binaries under /usr/lib/postgresql";
        const std::string data = dir + "pg";
        fs::create_directories(data, ec);
        if (::geteuid() == 0) {
            for (const char* r : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser", "/bin/runuser"})
                if (runuser.empty() && fs::exists(r)) runuser = r;
            const passwd* owner = ::getpwnam("postgres");
            if (runuser.empty() || !owner) return serverwhy = "running as root without runuser or a postgres user";
            // The postgres user must reach its cluster folder and write the log beside it.
            fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, ec);
            if (::chown(data.c_str(), owner->pw_uid, owner->pw_gid) != 0) return serverwhy = "cannot give the cluster folder to postgres";
            std::ofstream(dir + "server.log");
            if (::chown((dir + "server.log").c_str(), owner->pw_uid, owner->pw_gid) != 0) return serverwhy = "cannot give the log to postgres";
        }
        if (run(asowner({pgbin + "initdb", "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync", "-D", data})) != 0)
            return serverwhy = "initdb failed (see " + dir + "server.log)";
        for (int attempt = 0; attempt < 3 && !serverstarted; ++attempt) {
            port = freeport();
            if (port == 0) continue;
            serverstarted = startonport() == 0;
        }
        if (!serverstarted) return serverwhy = "the PostgreSQL server did not start (see " + dir + "server.log)";
        return std::string();
    }
};

// A fixture run once per engine. The names given to useengine are data sources on the engine
// of the test's parameter, emptied before the test.
template <class Base>
class OnEngines : public Base, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const { return this->GetParam(); }
    // Empty when the sources are ready; else why the engine cannot be had (USE_ENGINE skips
    // the test with it). A source that cannot be emptied fails the test.
    std::string engineready(const std::vector<std::string>& names, const std::vector<std::string>& users = {}) {
        const std::string why = EngineFolder::process().use(engine(), names, users);
        if (!why.empty()) return why;
        for (const std::string& n : names) {
            std::string error;
            if (!EngineFolder::process().fresh(n, error)) {
                ADD_FAILURE() << n << " cannot be emptied: " << error;
                return error;
            }
        }
        return std::string();
    }
};

}  // namespace cnc

#define ENGINE_SUITE(fixture)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, ::testing::Values(cnc::Engine::sqlite, cnc::Engine::postgresql), \
                             [](const ::testing::TestParamInfo<cnc::Engine>& i) { return cnc::enginename(i.param); })

#define USE_ENGINE(...)                                              \
    do {                                                             \
        const std::string why_ = this->engineready(__VA_ARGS__);     \
        if (!why_.empty() && this->HasFailure()) FAIL() << why_;      \
        if (!why_.empty()) GTEST_SKIP() << why_;                     \
    } while (0)
