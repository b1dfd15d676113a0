// DWG import through the outside converter. The converter runs on a copy of the drawing in a
// private folder made for the call, so no file of the user's is ever replaced or removed.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "core/filenames.h"
#include "core/registers.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"
#include "core/corestate.h"
#include "exchange/exchangestate.h"


namespace cnc {

namespace {

namespace fs = std::filesystem;

// The converter's message, with the reason after it where there is one; a cause of the load.
void converterbox(const std::string& reason = std::string()) {
    const std::string text = msg(156, 2, "Error.  Cannot access dxf to dwg converted") + (reason.empty() ? "" : ": " + reason);
    ui().showcause(text);
    ui().messagebox(text, MB_OK);
}

void convertererror() {
    converterbox();
    core.statusflag = 1;
}

enum class ran { ok, failed, timedout };

// Runs the converter with its argument vector, in a process group of its own so that a hung
// converter can be stopped with everything it started.
ran runconverter(const std::string& input, const std::string& output) {
    std::vector<std::string> args = {exch.dwgconverter, input, output};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return ran::failed;
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, exch.dwgconverter.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return ran::failed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(exch.dwgtimelimit > 0 ? exch.dwgtimelimit : 1);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return ran::failed;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return ran::timedout;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ran::ok : ran::failed;
}

// A fresh folder only this call uses.
bool makeprivatefolder(fs::path& folder) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "cncdwgXXXXXX").string();
    if (!::mkdtemp(pattern.data())) return false;
    folder = pattern;
    return true;
}

}  // namespace

std::string findconverter(std::string_view name) {
    std::string n(name);
    trimspaces(n);
    if (n.empty()) return n;
    if (n.find_first_of("\\/:") == std::string::npos) return n;
    if (n[0] == '\\' || n[0] == '/' || n.find(':') != std::string::npos) return resolvefilename(n);
    std::string folder = core.homedir;
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '/';
    return resolvefilename(folder + n);
}

void dwgtodxf(std::string& path) {
    core.statusflag = 0;
    const std::string source = resolvefilename(path);
    if (core.cancelflag || !fileexists(source)) {
        core.statusflag = 1;
    } else if (uppertext(fs::path(source).extension().string()) != ".DWG") {
        core.statusflag = 1;
    } else if (exch.dwgconverter.empty()) {
        converterbox(msg(171, 30, "No DWG converter is set up"));
        core.statusflag = 1;
    } else {
        const fs::path output = fs::path(source).replace_extension(".DXF");
        std::error_code ec;
        if (fs::exists(fs::symlink_status(output, ec))) {
            // Never written over: the name belongs to a file this call did not make.
            convertererror();
        } else if (ran how = runconverter(source, output.string()); how != ran::ok || !fs::is_regular_file(output, ec)) {
            // A partial output is the converter's, made by this call.
            if (fs::exists(fs::symlink_status(output, ec))) fs::remove(output, ec);
            if (how == ran::timedout) {
                converterbox(msg(171, 31, "The DWG converter did not finish in time and was stopped"));
                core.statusflag = 1;
            } else {
                convertererror();
            }
        } else {
            path = output.string();
        }
    }
    core.answerflag = 0;
    core.cancelflag = 0;
}

void importdrawing() {
    core.statusflag = 0;
    const std::string source = exch.dwgpathreg.empty() ? core.filenamereg : exch.dwgpathreg;
    const std::string resolved = resolvefilename(source);
    if (!fileexists(resolved) || uppertext(fs::path(resolved).extension().string()) != ".DWG") {
        core.statusflag = 1;
        return;
    }
    if (exch.dwgconverter.empty()) {
        std::string name = resolved;
        dwgtodxf(name);  // reports the missing converter
        return;
    }
    fs::path folder;
    if (!makeprivatefolder(folder)) {
        convertererror();
        return;
    }
    std::error_code ec;
    const fs::path copy = folder / (fs::path(resolved).stem().string() + ".DWG");
    bool failed = false;
    if (!fs::copy_file(resolved, copy, ec)) {
        convertererror();
        failed = true;
    } else {
        exch.dwgpathreg = copy.string();
        dwgtodxf(exch.dwgpathreg);
        failed = core.statusflag != 0;
        if (!failed) {
            core.filenamereg = exch.dwgpathreg;
            readdxf();
            failed = core.statusflag != 0;
        }
    }
    // The folder and everything in it were made for this call.
    fs::remove_all(folder, ec);
    core.filenamereg = source;
    exch.dwgpathreg = source;
    core.statusflag = failed ? 1 : 0;
}

}  // namespace cnc
