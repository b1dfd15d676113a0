// The nesting batch run as its own process on the demo cut list in a scratch copy of the demo
// program folder: every plate gets its program under its output name, the backups and NEST.DAT
// are written, and the exit status says how it went.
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

std::string readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status = -1;
    std::string output, errors;
};

class NestBatch : public testing::Test {
protected:
    fs::path folder, program;
    void SetUp() override {
        const fs::path built = builtprogram();
        if (!fs::exists(built)) GTEST_SKIP() << "the nesting program is not built";
        folder = built.parent_path() / ("nestbatch_scratch_" + inttext(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        program = folder / "lumetra";
        std::error_code ec;
        fs::create_hard_link(built, program, ec);
        if (ec) fs::copy_file(built, program);
        const char* source = std::getenv("CNC_SOURCE");
        ASSERT_NE(source, nullptr);
        for (const auto& entry : fs::directory_iterator(fs::path(source) / "demo"))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    void TearDown() override {
        if (!folder.empty()) fs::remove_all(folder);
    }
    Outcome run(const std::vector<std::string>& args) {
        Outcome out;
        const std::string output = (folder / "output.txt").string(), errors = (folder / "errors.txt").string();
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
        out.output = readfile(output);
        out.errors = readfile(errors);
        return out;
    }
    // The files the batch named, one per "plate n: file" line, in plate order.
    static std::vector<std::string> platefiles(const std::string& output) {
        std::vector<std::string> files;
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const std::string head = "plate " + inttext(static_cast<long long>(files.size() + 1)) + ": ";
            if (line.rfind(head, 0) == 0) files.push_back(line.substr(head.size()));
        }
        return files;
    }
};

TEST_F(NestBatch, TheDemoCutListGivesAProgramPerPlate) {
    const Outcome o = run({"--console", "NEST", "NESTDEMO.LST"});
    ASSERT_EQ(o.status, 0) << o.output << o.errors;
    const std::vector<std::string> files = platefiles(o.output);
    ASSERT_GE(files.size(), 2u) << o.output;
    for (std::size_t p = 0; p < files.size(); ++p) {
        SCOPED_TRACE(files[p]);
        ASSERT_TRUE(fs::exists(files[p]));
        const std::string text = readfile(files[p]);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
        // Plate 2 on takes the first plate's name with its number before the extension.
        if (p > 0) {
            const fs::path first(files[0]);
            const std::string want = first.stem().string() + " " + inttext(static_cast<long long>(p + 1)) + first.extension().string();
            EXPECT_EQ(fs::path(files[p]).filename().string(), want);
        }
    }
    EXPECT_TRUE(fs::exists(folder / "BACKUP.LST"));
    EXPECT_TRUE(fs::exists(folder / "BACKUP.NST"));
    EXPECT_TRUE(fs::exists(folder / "NEST.DAT"));
    // Unattended, the questions the batch does not answer itself are answered No and printed.
    EXPECT_NE(o.output.find("Plot all nests? No"), std::string::npos) << o.output;
}

TEST_F(NestBatch, AListWithNoPartsWritesNothing) {
    std::ofstream(folder / "EMPTY.LST", std::ios::binary) << "0,600,300,10,0,600,300,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n";
    const Outcome o = run({"--console", "NEST", "EMPTY.LST"});
    EXPECT_EQ(o.status, 1) << o.errors;
    EXPECT_TRUE(platefiles(o.output).empty());
    EXPECT_FALSE(fs::exists(folder / "NEST.DAT"));
}

TEST_F(NestBatch, APartTooBigForThePlateIsNamed) {
    std::ofstream(folder / "BIG.LST", std::ios::binary)
        << "2,120,300,10,0,120,300,1,0,\"\",0,0,0,0,0,3,0,0,0,0,0,10,0,0,0,0,0,0,10,0,0,0,0,0,0,0\r\n"
           "\"LBRACKET.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n\"PLATEHOLES.CAM\",1,5,0,0,0,0,0,0,0,0,0,0\r\n";
    const Outcome o = run({"--console", "NEST", "BIG.LST"});
    EXPECT_EQ(o.status, 2) << o.output << o.errors;
    EXPECT_NE(o.errors.find("PLATEHOLES.CAM"), std::string::npos) << o.errors;
    EXPECT_EQ(platefiles(o.output).size(), 1u) << o.output;
}

}  // namespace
}  // namespace cnc
