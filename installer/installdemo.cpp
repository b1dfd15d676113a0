#include "installer/installdemo.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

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

// Compared a block at a time: the demo's files run to a hundred megabytes and more, and a file
// that cannot be read counts as empty, as the copy beside it would see it.
bool samebytes(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    constexpr std::streamsize block = 1 << 20;
    std::vector<char> bx(block), by(block);
    for (;;) {
        x.read(bx.data(), block);
        y.read(by.data(), block);
        const std::streamsize nx = x.gcount(), ny = y.gcount();
        if (nx != ny || std::memcmp(bx.data(), by.data(), static_cast<size_t>(nx)) != 0) return false;
        if (nx < block) return true;
    }
}

// An installed file the user has changed since: a link that points elsewhere or a file whose
// bytes differ from the shipped one.
bool useredited(const fs::path& shipped, const fs::path& installed) {
    std::error_code ec;
    const fs::file_status there = fs::symlink_status(installed, ec);
    if (ec || !fs::exists(there)) return false;
    if (fs::is_symlink(fs::symlink_status(shipped, ec)) || fs::is_symlink(there))
        return !fs::is_symlink(there) || fs::read_symlink(installed, ec) != fs::read_symlink(shipped, ec);
    if (!fs::is_regular_file(there)) return false;
    if (fs::file_size(shipped, ec) != fs::file_size(installed, ec)) return true;
    return !samebytes(shipped, installed);
}

// One file (or link) copied to a temporary name beside `to`, then renamed over it. A file the
// user changed is kept beside it as <name>.bak first, so putting the shipped one back loses
// nothing.
bool copyone(const fs::path& from, const fs::path& to, std::vector<std::string>& kept, std::string& why) {
    std::error_code ec;
    const fs::path temporary = to.parent_path() / (to.filename().string() + ".installing");
    fs::remove(temporary, ec);
    const fs::file_status status = fs::symlink_status(from, ec);
    if (fs::is_symlink(status)) {
        fs::copy_symlink(from, temporary, ec);
    } else {
        fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    }
    bool edited = false;
    if (!ec && useredited(from, to)) {
        fs::rename(to, to.parent_path() / (to.filename().string() + ".bak"), ec);
        edited = !ec;
    }
    if (!ec) fs::rename(temporary, to, ec);
    if (ec) {
        why = to.string() + ": " + ec.message();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    if (edited) kept.push_back(to.string());
    return true;
}

}  // namespace

std::string installtarget(const std::string& productword) {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative data folder is no data folder: it would name a place under wherever the
    // installer happened to be started.
    if (data != nullptr && *data != '\0' && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr ? home : "") / ".local" / "share";
    }
    return (base / productword).string();
}

bool copyfolder(const std::string& source, const std::string& target, std::vector<std::string>& kept, std::string& why) {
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
        if (!copyone(from, to, kept, why)) return false;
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
    std::vector<std::string> kept;
    const bool done = copyfolder(source.string(), target, kept, why);
    // Said even when a later file failed: these were put back, the user's copies beside them.
    for (const std::string& file : kept) std::cout << "install: replaced " << file << ", the changed one kept as " << file << ".bak\n";
    if (!done) {
        std::cerr << "install: " << why << "\n";
        return 1;
    }
    std::cout << "install: installed in " << target << "\n";
    return 0;
}

}  // namespace cnc
