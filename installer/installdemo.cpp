#include "installer/installdemo.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace cnc {

namespace fs = std::filesystem;

namespace {

// The folder the running program lies in.
fs::path ownfolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::current_path(ec);
}

// One file (or link) copied to a temporary name beside `to`, then renamed over it.
bool copyone(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    const fs::path temporary = to.parent_path() / (to.filename().string() + ".installing");
    fs::remove(temporary, ec);
    const fs::file_status status = fs::symlink_status(from, ec);
    if (fs::is_symlink(status)) {
        fs::copy_symlink(from, temporary, ec);
    } else {
        fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec) fs::rename(temporary, to, ec);
    if (ec) {
        why = to.string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

std::string installtarget(const std::string& productword) {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data != nullptr && *data != '\0') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr ? home : "") / ".local" / "share";
    }
    return (base / productword).string();
}

bool copyfolder(const std::string& source, const std::string& target, std::string& why) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) {
        why = target + ": " + (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    fs::recursive_directory_iterator walk(source, ec);
    if (ec) {
        why = source + ": " + ec.message();
        return false;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(ec)) {
        if (ec) break;
        const fs::path from = walk->path();
        // Lexically: a link names itself, not the file it points at.
        const fs::path to = fs::path(target) / from.lexically_relative(source);
        if (walk->is_directory(ec) && !walk->is_symlink(ec)) {
            fs::create_directories(to, ec);
            if (ec) break;
            continue;
        }
        if (!copyone(from, to, why)) return false;
    }
    if (ec) {
        why = source + ": " + ec.message();
        return false;
    }
    return true;
}

int installdemo(const std::string& productword) {
    const fs::path source = ownfolder() / "App";
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        std::cerr << "install: nothing to install, no folder " << source.string() << "\n";
        return 1;
    }
    const std::string target = installtarget(productword);
    std::string why;
    if (!copyfolder(source.string(), target, why)) {
        std::cerr << "install: " << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cnc
