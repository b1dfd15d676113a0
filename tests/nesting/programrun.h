#pragma once
// The nesting program run as its own process in a scratch program folder beside the built one,
// with HOME inside it and no terminal: its exit status, what it printed and what it reported.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace cnc {

inline std::string readall(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file's lines, without their carriage returns.
inline std::vector<std::string> textlines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Every file of a folder with its content but those named in `skip`: what a run left, lost or
// changed.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder, const std::vector<std::string>& skip = {}) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && std::find(skip.begin(), skip.end(), name) == skip.end()) out[name] = readall(e.path());
    }
    return out;
}

// The files a run made, sorted, from snapshots of its folder before and after; every file that
// was there before must still be there unchanged, but those `kept` says the program may keep
// its state in.
template <class Kept>
std::vector<std::string> filesmade(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after, Kept kept) {
    for (const auto& [name, text] : before) {
        if (kept(name)) continue;
        const auto now = after.find(name);
        if (now == after.end()) {
            ADD_FAILURE() << name << " lost";
            continue;
        }
        EXPECT_EQ(now->second, text) << name << " changed";
    }
    std::vector<std::string> made;
    for (const auto& [name, text] : after)
        if (!before.count(name) && !kept(name)) made.push_back(name);
    return made;
}

struct Outcome {
    int status = -1;
    std::string output, errors;
};

// Runs program with args in folder (its current folder unless cwd is given), HOME there and no
// terminal; its output and reports are
// kept in files of the folder.
inline Outcome runprogram(const std::filesystem::path& folder, const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd = {}) {
    Outcome out;
    const std::string output = (folder / "output.txt").string(), errors = (folder / "errors.txt").string();
    std::vector<std::string> argtext{program};
    argtext.insert(argtext.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argtext) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string home = "HOME=" + folder.string(), path = "PATH=/usr/bin:/bin";
    char* env[] = {home.data(), path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the folder, as a user runs it there: a bare name on the command line is the folder's.
    const std::string here = (cwd.empty() ? folder : cwd).string();
    posix_spawn_file_actions_addchdir_np(&actions, here.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return out;
    int status = 0;
    waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.output = readall(output);
    out.errors = readall(errors);
    return out;
}

// A scratch program folder beside the built programs, holding links to them (copies where a
// link cannot be made) and the demo files. Without a built program the test is skipped.
class ProgramFolder : public ::testing::Test {
protected:
    std::filesystem::path folder, program;
    // The built programs linked into the folder; `program` is the first.
    virtual std::vector<std::string> programs() const { return {"lumetra"}; }
    // The demo files copied into the folder; empty: every one.
    virtual std::vector<std::string> demofiles() const { return {}; }
    virtual std::string scratchname() const { return "program_scratch_"; }

    void SetUp() override {
        namespace fs = std::filesystem;
        char buffer[PATH_MAX + 1] = {};
        const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
        const fs::path bin = fs::path(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0)).parent_path();
        const std::vector<std::string> names = programs();
        for (const std::string& name : names)
            if (!fs::exists(bin / name)) GTEST_SKIP() << name << " is not built";
        // Beside the built programs, so that a hard link serves as the copy.
        folder = bin / (scratchname() + inttext(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& name : names) {
            std::error_code ec;
            fs::create_hard_link(bin / name, folder / name, ec);
            if (ec) fs::copy_file(bin / name, folder / name);
        }
        program = folder / names.front();
        const char* source = std::getenv("CNC_SOURCE");
        ASSERT_NE(source, nullptr);
        const fs::path demo = fs::path(source) / "demo";
        const std::vector<std::string> only = demofiles();
        if (!only.empty()) {
            for (const std::string& name : only) fs::copy_file(demo / name, folder / name);
        } else {
            for (const auto& entry : fs::directory_iterator(demo))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
        }
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    Outcome run(const std::vector<std::string>& args) { return runprogram(folder, program.string(), args); }
    // The folder's files but the programs themselves, which no run changes.
    std::map<std::string, std::string> files() const { return snapshot(folder, programs()); }
};

}  // namespace cnc
