#pragma once
// Folders, files, zip contents and a local SMTP server for the service library's tests.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include "core/numbers.h"
#include "platform/headless/headless.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


namespace servicetest {

namespace fs = std::filesystem;

// The fake clock at 28 February 2026, hour:minute.
inline void setrequestdate(int hour, int minute) {
    cnc::fakeclock().date = {};
    cnc::fakeclock().date.tm_year = 126;
    cnc::fakeclock().date.tm_mon = 1;
    cnc::fakeclock().date.tm_mday = 28;
    cnc::fakeclock().date.tm_hour = hour;
    cnc::fakeclock().date.tm_min = minute;
}

// A fresh folder removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "svcXXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writefile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names of the entries of a zip archive; empty when it cannot be opened.
inline std::set<std::string> zipentries(const std::string& path) {
    std::set<std::string> names;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) return names;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) names.insert(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_close(z);
    return names;
}

inline std::string zipentry(const std::string& path, const std::string& name) {
    std::string content;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) return content;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t got;
        while ((got = zip_fread(f, buf, sizeof buf)) > 0) content.append(buf, static_cast<std::size_t>(got));
        zip_fclose(f);
    }
    zip_close(z);
    return content;
}

// A real SMTP server on 127.0.0.1 and a free port, for at most `seconds`.
class LocalSmtp {
public:
    LocalSmtp(const std::string& outdir, int seconds = 60) : outdir_(outdir) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string secs = cnc::inttext(seconds);
        std::vector<std::string> args = {SERVICE_PYTHON, std::string(SERVICE_SOURCE) + "/tests/serviceemail/smtpserver.py", outdir, secs};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The first line names the port; a server that never answers is given up after 30 s.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (pid_ && std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
            char c;
            ssize_t got = ::read(fds[0], &c, 1);
            if (got == 1) line += c;
            else if (got == 0) break;
            else std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(fds[0]);
        if (line.rfind("PORT ", 0) == 0) port_ = static_cast<int>(cnc::val(line.substr(5)));
    }
    ~LocalSmtp() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    LocalSmtp(const LocalSmtp&) = delete;
    LocalSmtp& operator=(const LocalSmtp&) = delete;
    int port() const { return port_; }
    std::string hostport() const { return "127.0.0.1:" + cnc::inttext(port_); }
    // Message n (1-based): envelope lines and raw data.
    std::vector<std::string> envelope(int n) const {
        std::vector<std::string> lines;
        std::ifstream in(base(n) + ".env");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    std::string message(int n) const { return readfile(base(n) + ".eml"); }
    std::string headers(int n) const { return readfile(base(n) + ".hdr"); }
    // The decoded text body, or an attachment by its file name.
    std::string part(int n, const std::string& name) const { return readfile(base(n) + "/" + name); }
    std::set<std::string> parts(int n) const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(base(n), ec)) names.insert(e.path().filename().string());
        return names;
    }
    int count() const {
        int n = 0;
        while (fs::exists(base(n + 1) + ".env")) ++n;
        return n;
    }

private:
    std::string base(int n) const { return outdir_ + "/msg" + cnc::inttext(n); }
    std::string outdir_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace servicetest
