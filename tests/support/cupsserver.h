#pragma once
// A throw-away CUPS scheduler for the tests: in the foreground, in a folder of its own, with raw
// queues whose capture backend keeps every job as a file. The programs reach it through the
// variables `environment` gives (or the test's own process, once it sets them).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cnc::cupstest {

class Server {
public:
    Server() = default;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() {
        if (scheduler_ > 0) {
            kill(scheduler_, SIGTERM);
            int status = 0;
            waitpid(scheduler_, &status, 0);
        }
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    // Starts the scheduler with the queues; false with the cause in `why` (starting: the
    // scheduler itself did not come up; otherwise a queue could not be made).
    bool start(const std::vector<std::string>& queues, std::string& why, bool& starting) {
        namespace fs = std::filesystem;
        starting = true;
        std::string pattern = (fs::temp_directory_path() / "cupsXXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            why = "no temporary folder";
            return false;
        }
        root = pattern;
        for (const char* d : {"spool", "cache", "state", "log", "run", "out", "home", "bin/backend"}) fs::create_directories(root / d);
        fs::permissions(root / "out", fs::perms::all);
        for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
            if (e.path().filename() != "backend") fs::create_symlink(e.path(), root / "bin" / e.path().filename());
        std::ofstream(root / "bin/backend/capture") << "#!/bin/sh\n"
                                                        "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; }\n"
                                                        "out=\"${DEVICE_URI#capture:}\"\n"
                                                        "if [ -n \"$6\" ]; then cat \"$6\" > \"$out/$PRINTER-$1.part\"; else cat > \"$out/$PRINTER-$1.part\"; fi\n"
                                                        "mv \"$out/$PRINTER-$1.part\" \"$out/$PRINTER-$1\"\n";
        fs::permissions(root / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                           fs::perms::others_read | fs::perms::others_exec);
        const std::string r = root.string();
        std::ofstream(root / "cupsd.conf") << "Listen " << r << "/run/cups.sock\nLogLevel warn\nDefaultAuthType None\n"
                                           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(root / "cups-files.conf") << "User lp\nGroup lp\nServerRoot " << r << "\nRequestRoot " << r << "/spool\nCacheDir " << r
                                                << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/spool\nErrorLog " << r
                                                << "/log/error_log\nAccessLog " << r << "/log/access_log\nPageLog " << r
                                                << "/log/page_log\nServerBin " << r << "/bin\nDataDir /usr/share/cups\n";
        if (run({"cupsd", "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"}, &scheduler_) != 0) {
            why = "cupsd cannot start";
            return false;
        }
        for (int i = 0; i < 100 && !fs::exists(root / "run/cups.sock"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(root / "run/cups.sock")) {
            why = "cupsd did not start: " + log();
            return false;
        }
        starting = false;
        for (const std::string& q : queues)
            if (run({"lpadmin", "-p", q, "-E", "-v", "capture:" + r + "/out", "-m", "raw"}) != 0) {
                why = "queue " + q + " not made: " + log();
                return false;
            }
        return true;
    }

    std::string socket() const { return (root / "run/cups.sock").string(); }
    // The variables that lead a program to this server (and keep its options file here).
    std::vector<std::string> environment() const {
        return {"CUPS_SERVER=" + socket(), "CUPS_SERVERROOT=" + root.string()};
    }
    std::string log() const {
        std::ifstream in(root / "log/error_log");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The job the queue captured, waited for up to `tries` x 50 ms; empty when none came.
    std::string captured(const std::string& queue, int tries = 200) const {
        for (int i = 0; i < tries; ++i) {
            for (const auto& e : std::filesystem::directory_iterator(root / "out")) {
                const std::string name = e.path().filename().string();
                if (name.rfind(queue + "-", 0) == 0 && name.find(".part") == std::string::npos) return e.path().string();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    std::filesystem::path root;

private:
    // Runs argv without a shell, this server's variables added; the exit status, -1 when it
    // could not start. With `started` the program is left running and its id given.
    int run(const std::vector<std::string>& argv, pid_t* started = nullptr) const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string s = *e;
            if (s.rfind("CUPS_SERVER=", 0) != 0 && s.rfind("CUPS_SERVERROOT=", 0) != 0) env.push_back(s);
        }
        if (!root.empty()) {
            const std::vector<std::string> mine = environment();
            env.insert(env.end(), mine.begin(), mine.end());
        }
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
        if (started) {
            *started = pid;
            return 0;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t scheduler_ = 0;
};

}  // namespace cnc::cupstest
