// The three programs choose their edition alike. In a program folder without the desktop module
// a window asked for is refused by name with status 2; a module that is not one of this build's,
// or that anybody may replace, is refused before it runs; a terminal run maps no toolkit library.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../nesting/programrun.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> editionprograms{"korvane", "lumetra", "sarvik"};

class EditionFolder : public ProgramFolder {
protected:
    std::vector<std::string> programs() const override { return editionprograms; }
    std::vector<std::string> demofiles() const override { return {"KORVANE_ENGLISH.TXT", "SETUP.DAT"}; }
    std::string scratchname() const override { return "edition_scratch_"; }
    Outcome runnamed(const std::string& name, const std::vector<std::string>& args) { return runprogram(folder, (folder / name).string(), args); }
};

TEST_F(EditionFolder, AWindowWithoutTheModuleIsRefusedByName) {
    for (const std::string& name : editionprograms) {
        const Outcome o = runnamed(name, {"--desktop"});
        EXPECT_EQ(o.status, 2) << name;
        EXPECT_EQ(o.errors, name + ": this build has no desktop edition (use --console)\n");
    }
}

TEST_F(EditionFolder, AModuleThatIsNotThisBuildsIsNotRun) {
    const fs::path module = folder / "libcncdesktop.so";
    // Not a shared object; one without the entry (the service library, where it is built); one
    // anybody may write.
    {
        std::ofstream(module) << "not a module\n";
        const Outcome o = runnamed("korvane", {"--desktop"});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.errors.find("korvane: the desktop edition cannot be loaded: "), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find("(use --console)\n"), std::string::npos) << o.errors;
    }
    const fs::path service = fs::path(program).parent_path().parent_path() / "libKorvaneService_Form.so";
    if (fs::exists(service)) {
        fs::copy_file(service, module, fs::copy_options::overwrite_existing);
        const Outcome o = runnamed("lumetra", {"--desktop"});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.errors, "lumetra: the desktop edition cannot be loaded: " + module.string() + " is of another build (use --console)\n");
    }
    fs::permissions(module, fs::perms::others_write, fs::perm_options::add);
    const Outcome o = runnamed("sarvik", {"--desktop"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.errors, "sarvik: the desktop edition cannot be loaded: " + module.string() + " is not a plain file only its owner may change (use --console)\n");
}

// Runs a program of the folder there with HOME there and `extra` added to a bare environment;
// its exit status and error stream.
Outcome runwith(const fs::path& folder, const fs::path& program, const std::vector<std::string>& args, std::vector<std::string> extra) {
    Outcome out;
    const std::string errors = (folder / "errors.txt").string();
    std::vector<std::string> argtext{program.string()};
    argtext.insert(argtext.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argtext) argv.push_back(a.data());
    argv.push_back(nullptr);
    extra.push_back("HOME=" + folder.string());
    extra.push_back("PATH=/usr/bin:/bin");
    std::vector<char*> env;
    for (auto& e : extra) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string here = folder.string();
    posix_spawn_file_actions_addchdir_np(&actions, here.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argtext[0].c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return out;
    int status = 0;
    waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.errors = readall(errors);
    return out;
}

TEST_F(EditionFolder, WithoutTheModuleANamedDisplayLeavesTheTerminal) {
    // The display is never reached: nothing is there to open a window on it.
    for (const std::string& name : editionprograms) {
        const Outcome o = runwith(folder, folder / name, {}, {"DISPLAY=:65000"});
        EXPECT_EQ(o.status, 0) << name << ": " << o.errors;
        EXPECT_EQ(o.errors.find("desktop"), std::string::npos) << name << ": " << o.errors;
    }
}

TEST_F(EditionFolder, ATerminalRunMapsNoToolkitLibrary) {
    // With the module beside the programs, where the build has one: a terminal run leaves it be.
    const fs::path built = fs::path(program).parent_path().parent_path() / "libcncdesktop.so";
    if (fs::exists(built)) {
        std::error_code ec;
        fs::create_hard_link(built, folder / "libcncdesktop.so", ec);
        if (ec) fs::copy_file(built, folder / "libcncdesktop.so");
    }
    for (const std::string& name : editionprograms) {
        const std::string report = runwith(folder, folder / name, {"--console"}, {"LD_DEBUG=files"}).errors;
        EXPECT_NE(report.find("generating link map"), std::string::npos) << name << ": the loader reported nothing";
        for (const char* library : {"libQt6", "libcncdesktop", "libcups"}) EXPECT_EQ(report.find(library), std::string::npos) << name << " mapped " << library;
        // The part list workbook's and the plate database's libraries (and what they bring) are
        // opened when first used, never at start.
        for (const char* library : {"libxlsxwriter", "libminizip", "libcrypto", "libodbc", "libltdl"})
            EXPECT_EQ(report.find(library), std::string::npos) << name << " mapped " << library;
    }
}

}  // namespace
}  // namespace cnc
