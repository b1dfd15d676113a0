// Starting the desktop where no display answers: the program says so and ends with status 2;
// the toolkit never gets to abort it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "platform/desktop/display.h"

namespace cnc {
namespace {

namespace fs = std::filesystem;

// A display number no X server of this machine listens on.
const char* deaddisplay() {
    // Static, so the pointer handed back stays valid and later calls reuse the number found first.
    static std::string name;
    // The search ends at the first number without a socket file: with X4711 present and X4712
    // absent, the name becomes ":4712".
    for (int n = 4711; name.empty(); ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + inttext(n))) name = ":" + inttext(n);
    return name.c_str();
}

// The CAD program is looked for beside the test's own executable: a test at /build/tests gives
// /build/korvane. readlink writes no terminator, so its count sets the length; if it fails, the
// name is a bare relative "korvane".
std::string programpath() {
    char buffer[PATH_MAX + 1] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    const std::string self(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    return self.substr(0, self.find_last_of('/') + 1) + "korvane";
}

// The defaults describe a program that never started: not exited, status -1, no signal.
struct Outcome {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string errors;
};

// Runs the CAD program with exactly the given environment.
Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
    Outcome out;
    // The process id keeps test processes running side by side from writing to one file.
    const std::string errors = (fs::temp_directory_path() / ("korvane_start_" + inttext(getpid()) + ".txt")).string();
    std::vector<std::string> envtext;
    for (const auto& [k, v] : environment) envtext.push_back(k + "=" + v);
    // These pointers reach into the strings of envtext, so that vector must be complete before the
    // first is taken and must outlive the spawn. The same holds for argtext and argv; both arrays
    // end in a null pointer.
    std::vector<char*> env;
    for (auto& e : envtext) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = programpath();
    std::vector<std::string> argtext{program};
    argtext.insert(argtext.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argtext) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // The child gets env in place of this process's environment, so a display named where the
    // tests run cannot reach it.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return out;
    int status = 0;
    // The child must have ended before its error file is read, or the text could be incomplete.
    waitpid(pid, &status, 0);
    out.exited = WIFEXITED(status);
    // An exit status exists only after a normal exit; a child ended by SIGABRT gives status -1 and
    // that signal's number.
    out.status = out.exited ? WEXITSTATUS(status) : -1;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::ifstream in(errors);
    std::stringstream s;
    s << in.rdbuf();
    out.errors = s.str();
    fs::remove(errors);
    return out;
}

TEST(DesktopStart, NoDisplayThatAnswersEndsWithAMessageAndStatusTwo) {
    if (!fs::exists(programpath())) GTEST_SKIP() << "the CAD program is not built";
    const std::string dead = deaddisplay();
    const std::string nowhere = (fs::temp_directory_path() / "no-such-runtime").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* says;
    };
    // The last field is a fragment to find in the error output; "ayland" matches the word with
    // either a capital or a small w.
    const Case cases[] = {
        {"X display named, none there", {}, {{"DISPLAY", dead}}, "cannot connect to display"},
        {"asked for the desktop, none there", {"--desktop"}, {{"DISPLAY", dead}}, "cannot connect to display"},
        {"asked for the desktop, nothing named", {"--desktop"}, {}, "no display is named"},
        {"X plugin asked for, no server", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", dead}}, "cannot connect to display"},
        {"Wayland named, no compositor", {}, {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", nowhere}}, "ayland"},
        {"unknown plugin", {}, {{"QT_QPA_PLATFORM", "nosuchplugin"}}, "no window-system plugin"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::map<std::string, std::string> env = k.env;
        env["PATH"] = "/usr/bin:/bin";
        env["HOME"] = fs::temp_directory_path().string();
        const Outcome o = run(k.args, env);
        EXPECT_EQ(o.signal, 0) << o.errors;
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 2) << o.errors;
        EXPECT_NE(o.errors.find(k.says), std::string::npos) << o.errors;
    }
}

// The entries tried in order: one that cannot start gives way to the next.
TEST(DesktopStart, FirstPluginThatCanStartIsChosen) {
    // The cases change this process's own environment, so the four variables are put back on
    // leaving the test, even after a failure. The values are copied, since setenv may invalidate
    // what getenv returned.
    struct Saved {
        std::map<std::string, std::string> values;
        Saved() {
            for (const char* n : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
                if (const char* v = std::getenv(n)) values[n] = v;
        }
        ~Saved() {
            // Unsetting all first leaves a variable that was not set before the test unset again.
            for (const char* n : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) unsetenv(n);
            for (const auto& [k, v] : values) setenv(k.c_str(), v.c_str(), 1);
        }
    } saved;
    struct Case {
        const char* platform;  // nullptr: not set
        const char* display;
        const char* wayland;
        const char* chosen;  // empty: none
    };
    // The cases keep pointers into this string, so it has to outlive them.
    const std::string dead = deaddisplay();
    // In the first case xcb finds no server, so the second entry is chosen, returned with its
    // options; a lone ";" names no plugin and yields an empty choice.
    const Case cases[] = {
        {"xcb;offscreen:configfile=/x.json", dead.c_str(), nullptr, "offscreen:configfile=/x.json"},
        {"offscreen", nullptr, nullptr, "offscreen"},
        {"nosuch;minimal", nullptr, nullptr, "minimal"},
        {"xcb", dead.c_str(), nullptr, ""},
        {";", nullptr, nullptr, ""},
        {nullptr, dead.c_str(), "wayland-9", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    setenv("XDG_RUNTIME_DIR", (fs::temp_directory_path() / "no-such-runtime").c_str(), 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.platform ? k.platform : "(unset)");
        // The first pair is spelled out because the list's element type is deduced from it alone.
        for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", k.platform}, {"DISPLAY", k.display}, {"WAYLAND_DISPLAY", k.wayland}}) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        std::string why;
        EXPECT_EQ(choosedisplay(why), k.chosen);
        // A reason is given exactly when nothing was chosen.
        EXPECT_EQ(why.empty(), std::string(k.chosen) != "") << why;
    }
}

}  // namespace
}  // namespace cnc
