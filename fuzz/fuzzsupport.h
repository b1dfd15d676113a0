#pragma once
// What every libFuzzer target of the suite shares: a scratch program folder that lasts for
// the run, a one-time start of the program state, and the input written as a named file.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "platform/headless/headless.h"
#include "core/corestate.h"
#include "config/programstate.h"

namespace fuzzsupport {

class scratchfolder {
public:
    scratchfolder() {
        // A memory-backed folder where there is one: the readers' own saves flush to disk.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
        std::string pattern = (base / "cncfuzzXXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern + "/";
    }
    ~scratchfolder() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

// The program folder of the run (with a trailing separator); empty when none could be made.
inline const std::string& folder() {
    static scratchfolder f;
    return f.path();
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Starts the program state once (a full reset is slow: it builds the message tables), then
// clears what a reader leaves behind between inputs. False when no folder is there.
inline bool begin() {
    using namespace cnc;
    if (folder().empty()) return false;
    static bool started = false;
    if (!started) {
        installheadless();
        resetprogramstate();
        started = true;
    }
    headlessui().reset();
    core.homedir = folder();
    core.workdir = folder();
    core.statusflag = 0;
    core.cancelflag = 0;
    core.answerflag = 0;
    return true;
}

// Writes the input as `name` in the program folder; the full path, or empty on failure.
inline std::string put(const std::string& name, std::string_view content) {
    std::string path = folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::string();
    // An empty input may have no data pointer at all.
    bool ok = content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? path : std::string();
}

inline void drop(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(folder() + name, ec);
}

}  // namespace fuzzsupport

namespace fuzzsupport {

// The round-trip checks: a value read back from what the writer wrote must be the value first
// read. A difference stops the run, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const std::string& what) {
    // What the program said last, for the triage of the input kept.
    const auto& log = cnc::headlessui().log();
    for (std::size_t k = log.size() > 20 ? log.size() - 20 : 0; k < log.size(); ++k) std::fprintf(stderr, "  %s\n", log[k].c_str());
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}
[[noreturn]] inline void differs(const char* what) { fail(std::string("round trip: ") + what + " read back differs"); }
template <typename T>
void same(const char* what, const T& first, const T& again) {
    if (!(first == again)) differs(what);
}
// A number written with 7 significant digits reads back within a few units of the 7th.
inline void near(const char* what, float first, float again) {
    if (first == again) return;
    const float scale = std::max(std::fabs(first), std::fabs(again));
    if (!(std::fabs(first - again) <= 1e-6f * scale + 1e-37f)) differs(what);
}

// The files of an input that carries several: the pieces between lines that hold "=====".
inline std::vector<std::string> pieces(std::string_view input, std::size_t most) {
    std::vector<std::string> out(1);
    std::size_t at = 0;
    while (at <= input.size()) {
        std::size_t end = input.find("\n=====\n", at);
        if (end == std::string_view::npos || out.size() >= most) {
            out.back() = std::string(input.substr(at));
            break;
        }
        out.back() = std::string(input.substr(at, end - at + 1));
        out.emplace_back();
        at = end + 7;
    }
    return out;
}

}  // namespace fuzzsupport
