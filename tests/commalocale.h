#pragma once
// A locale whose decimal separator is a comma, made the process locale for a scope the way a
// desktop toolkit sets the user's locale at start-up. Tests use it to show that no number
// text of a file follows the locale.
//
// An installed German, French or Dutch locale is taken when there is one; otherwise one is
// generated from the system's locale sources into a temporary folder. Generating takes a second
// or more and the desktop tests start a process a test, so the first one made is kept for the
// user's later processes (see sharedfolder()). Where neither works (no `locales` package),
// `available()` is false and `why()` says so.

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale>
#include <string>
#include <system_error>


#if defined(__SANITIZE_ADDRESS__)
// glibc's newlocale keeps the search list it builds from LOCPATH: a few bytes per load of the
// generated locale, not a fault of the code under test.
extern "C" inline __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
#endif

namespace commalocale {

inline bool hascomma(const char* name) {
    locale_t l = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (!l) return false;
    bool comma = std::strcmp(::nl_langinfo_l(RADIXCHAR, l), ",") == 0;
    ::freelocale(l);
    return comma;
}

// Where a generated locale is kept for the later processes of the same user: taken only while
// it is the user's own folder, closed to others, and the locale in it loads with a comma.
inline std::filesystem::path sharedfolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    return temp / ("commalocale-" + std::to_string(::getuid()));
}

inline bool ownfolder(const std::filesystem::path& dir) {
    struct stat st;
    return !dir.empty() && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 022) == 0;
}

inline bool loadsfrom(const std::filesystem::path& dir) {
    ::setenv("LOCPATH", dir.c_str(), 1);
    return hascomma("de_DE.UTF-8");
}

// A locale generated for this process alone lives here until the process ends.
struct generatedfolder {
    std::filesystem::path dir;
    ~generatedfolder() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
};

inline bool generate(const std::filesystem::path& dir) {
    const std::string out = (dir / "de_DE.UTF-8").string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char* const*>(argv), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // localedef exits 1 for mere warnings and still writes the locale.
    return std::filesystem::exists(dir / "de_DE.UTF-8" / "LC_NUMERIC");
}

// The name of a comma locale, or empty; `reason` tells why it is empty.
inline const std::string& name(std::string* reason = nullptr) {
    static std::string why;
    static const std::string found = [] {
        for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"})
            if (hascomma(n)) return std::string(n);
        const std::filesystem::path shared = sharedfolder();
        if (ownfolder(shared) && loadsfrom(shared)) return std::string("de_DE.UTF-8");
        static generatedfolder folder;
        std::string pattern = (std::filesystem::temp_directory_path() / "commalocale_XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder.dir = pattern;
        if (folder.dir.empty() || !generate(folder.dir)) {
            why = "no comma-decimal locale installed and localedef could not build de_DE.UTF-8 "
                  "(install the Debian package locales or locales-all)";
            return std::string();
        }
        // Whole or not at all: the folder is renamed into place. Where another process put one
        // there first, or a folder there is not usable, this process keeps its own.
        std::filesystem::path dir = folder.dir;
        std::error_code ec;
        if (!shared.empty() && !std::filesystem::exists(shared, ec)) {
            std::filesystem::rename(folder.dir, shared, ec);
            if (!ec) {
                dir = shared;
                folder.dir.clear();
            }
        }
        if (loadsfrom(dir)) return std::string("de_DE.UTF-8");
        why = "the generated de_DE.UTF-8 locale does not load";
        return std::string();
    }();
    if (reason) *reason = why;
    return found;
}

// Makes the comma locale the C and C++ global locale until destroyed.
class scope {
public:
    scope() {
        const std::string& n = name(&why_);
        if (n.empty()) return;
        previous_ = std::locale::global(std::locale(n));
        active_ = true;
    }
    ~scope() {
        if (active_) std::locale::global(previous_);
    }
    scope(const scope&) = delete;
    scope& operator=(const scope&) = delete;
    bool available() const { return active_; }
    const std::string& why() const { return why_; }

private:
    std::locale previous_;
    bool active_ = false;
    std::string why_;
};

}  // namespace commalocale
