// DWG import through the outside converter. The converter runs on a copy of the drawing in a
// private folder made for the call, so no file of the user's is ever replaced or removed.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/filenames.h"
#include "core/registers.h"
#include "exchange/dwg.h"
#include "exchange/dxf.h"
#include "platform/ui.h"
#include "ui/analyse.h"
#include "ui/msgtable.h"

extern char** environ;

namespace cnc {

namespace {

namespace fs = std::filesystem;

void convertererror() {
    ui().messagebox(msg(156, 2, "Error.  Cannot access dxf to dwg converted"), MB_OK);
    statusflag = 1;
}

// Runs the converter with its argument vector and waits for it. True when it exited with 0.
bool runconverter(const std::string& input, const std::string& output) {
    std::vector<std::string> args = {dwgconverter, input, output};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, dwgconverter.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, 0) == pid) break;
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

void dwgtodxf(std::string& path) {
    statusflag = 0;
    const std::string source = resolvefilename(path);
    if (cancelflag || !fileexists(source)) {
        statusflag = 1;
    } else if (uppertext(fs::path(source).extension().string()) != ".DWG") {
        statusflag = 1;
    } else if (dwgconverter.empty()) {
        ui().messagebox(msg(156, 2, "Error.  Cannot access dxf to dwg converted") + " " +
                            msg(171, 30, "No DWG converter is set up"),
                        MB_OK);
        statusflag = 1;
    } else {
        const fs::path output = fs::path(source).replace_extension(".DXF");
        std::error_code ec;
        if (fs::exists(fs::symlink_status(output, ec))) {
            // Never written over: the name belongs to a file this call did not make.
            convertererror();
        } else if (!runconverter(source, output.string()) || !fs::is_regular_file(output, ec)) {
            // A partial output is the converter's, made by this call.
            if (fs::exists(fs::symlink_status(output, ec))) fs::remove(output, ec);
            convertererror();
        } else {
            path = output.string();
        }
    }
    answerflag = 0;
    cancelflag = 0;
}

void importdrawing() {
    statusflag = 0;
    const std::string source = dwgpathreg.empty() ? filenamereg : dwgpathreg;
    const std::string resolved = resolvefilename(source);
    if (!fileexists(resolved) || uppertext(fs::path(resolved).extension().string()) != ".DWG") {
        statusflag = 1;
        return;
    }
    if (dwgconverter.empty()) {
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
        dwgpathreg = copy.string();
        dwgtodxf(dwgpathreg);
        failed = statusflag != 0;
        if (!failed) {
            filenamereg = dwgpathreg;
            readdxf();
            failed = statusflag != 0;
        }
    }
    // The folder and everything in it were made for this call.
    fs::remove_all(folder, ec);
    filenamereg = source;
    dwgpathreg = source;
    statusflag = failed ? 1 : 0;
}

void resetdwgregisters() {
    dwgconverter.clear();
    dwgpathreg.clear();
}

}  // namespace cnc
