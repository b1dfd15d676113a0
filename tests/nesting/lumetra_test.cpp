// The nesting program run as its own process in a scratch program folder: a start with no work
// leaves its state file and NEST.DAT and ends with status 0; a cut list that is not there ends with status 1
// and names the list.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

fs::path builtprogram() {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    return fs::path(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0)).parent_path() / "lumetra";
}

std::string readall(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status = -1;
    std::string errors, output;
};

class LumetraProgram : public testing::Test {
protected:
    fs::path folder, program;
    void SetUp() override {
        const fs::path built = builtprogram();
        if (!fs::exists(built)) GTEST_SKIP() << "the nesting program is not built";
        // Beside the built program, so that a hard link serves as the copy.
        folder = built.parent_path() / ("lumetra_scratch_" + inttext(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        program = folder / "lumetra";
        std::error_code ec;
        fs::create_hard_link(built, program, ec);
        if (ec) fs::copy_file(built, program);
        const char* source = std::getenv("CNC_SOURCE");
        ASSERT_NE(source, nullptr);
        for (const char* name : {"KORVANE_ENGLISH.TXT", "SETUP.DAT"}) fs::copy_file(fs::path(source) / "demo" / name, folder / name);
    }
    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
    }
    Outcome run(const std::vector<std::string>& args) {
        Outcome out;
        const std::string errors = (folder / "errors.txt").string(), output = (folder / "output.txt").string();
        std::vector<std::string> argtext{program.string()};
        argtext.insert(argtext.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argtext) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string home = "HOME=" + folder.string(), path = "PATH=/usr/bin:/bin";
        char* env[] = {home.data(), path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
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
        out.errors = readall(errors);
        out.output = readall(output);
        return out;
    }
};

TEST_F(LumetraProgram, StartWithNoWorkLeavesTheStateFileAndEndsWell) {
    const Outcome o = run({"--console"});
    EXPECT_EQ(o.status, 0) << o.errors;
    EXPECT_TRUE(fs::exists(folder / "LUMETRA.TMP"));
    // No NEST.DAT and nobody to choose a plate: the setup's sheet is the plate, kept in NEST.DAT,
    // and the window is fitted to it, not to nothing.
    for (const char* fault : {"NO PLOT DATA", "Zero scale"}) EXPECT_EQ(o.output.find(fault), std::string::npos) << o.output;
    const std::string nestdat = readall((folder / "NEST.DAT").string());
    EXPECT_NE(nestdat.find("\"PLATE SIZE\",3000,2000,1,2000"), std::string::npos) << nestdat;
    // The second start takes its plate from there and asks nothing new.
    const Outcome again = run({"--console"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(readall((folder / "NEST.DAT").string()).find("\"PLATE SIZE\",3000,2000"), nestdat.find("\"PLATE SIZE\",3000,2000"));
}

TEST_F(LumetraProgram, CutListThatIsNotThereOrAFolderEndsWithStatusOne) {
    fs::create_directories(folder / "LISTS.LST");
    for (const char* list : {"nothere.LST", "LISTS.LST"}) {
        SCOPED_TRACE(list);
        const Outcome o = run({"--console", "NEST", list});
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.errors.find(list), std::string::npos) << o.errors;
        EXPECT_FALSE(fs::exists(folder / "LUMETRA.TMP")) << "nothing written";
    }
}

}  // namespace
}  // namespace cnc
