#include "core/filenames.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/registers.h"
#include "core/lettercase.h"
#include "core/corestate.h"

namespace cnc {

namespace {

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name matches `name` ignoring case; empty when none.
std::string findnocase(const std::string& folder, const std::string& name) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return std::string();
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (samenocase(e->d_name, name)) {
            found = e->d_name;
            // An exact match cannot exist here (the caller tried it), so the first one wins;
            // keep scanning order stable by taking the first.
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

std::string resolvefilename(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    // A drive letter means nothing here: "C:/X" is "/X", "C:X" is "X".
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) s.erase(0, 2);
    if (s.empty() || exists(s)) return s;

    // Resolve component by component, matching case-insensitively where the exact name is missing.
    bool absolute = s[0] == '/';
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t slash = s.find('/', start);
        if (slash == std::string::npos) slash = s.size();
        if (slash > start) parts.push_back(s.substr(start, slash - start));
        start = slash + 1;
    }
    std::string result = absolute ? "/" : "";
    bool resolving = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string candidate = result + part;
        if (resolving && part != "." && part != ".." && !exists(candidate)) {
            std::string match = findnocase(result.empty() ? "." : result, part);
            if (!match.empty()) candidate = result + match;
            else resolving = false;
        }
        result = candidate;
        if (i + 1 < parts.size()) result += '/';
    }
    if (s.back() == '/' && !result.empty() && result.back() != '/') result += '/';
    return result;
}

bool fileexists(std::string_view name) {
    struct stat st;
    std::string p = resolvefilename(name);
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderexists(std::string_view name) {
    struct stat st;
    std::string p = resolvefilename(name);
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::FILE* openfile(std::string_view name, const char* mode) {
    std::string p = resolvefilename(name);
    if (p.empty()) return nullptr;
    return std::fopen(p.c_str(), mode);
}

bool openinput(std::ifstream& in, std::string_view name, std::ios::openmode mode) {
    std::string p = resolvefilename(name);
    if (p.empty()) return false;
    in.open(p, mode | std::ios::in);
    return in.is_open();
}

bool readwholefile(std::string_view name, std::string& content) {
    content.clear();
    std::FILE* f = openfile(name, "rb");
    if (!f) return false;
    // A plain file is read in one piece into text of its size; whatever follows (a file that
    // grew meanwhile, or a pipe) is read on in blocks.
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        content.resize(static_cast<std::size_t>(st.st_size));
        content.resize(std::fread(content.data(), 1, content.size(), f));
    }
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, got);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool readtextline(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* sb = in.rdbuf();
    if (!sb) return false;
    bool any = false;
    for (;;) {
        int c = sb->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!any) in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (sb->sgetc() == '\n') sb->sbumpc();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

namespace {

// A temporary of an earlier write of `base` in `folder` that no one will finish: the writer
// named in it is gone, or it was left over a day ago. A name without a writer (as made before
// writers were named) goes by its age alone.
bool staletemporary(const std::string& folder, const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    struct stat st;
    const std::string path = folder + name;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return false;
    if (std::time(nullptr) - st.st_mtime > 24 * 60 * 60) return true;
    // prefix, the writer's process number, '-' and the six characters mkstemp chose
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 9 || rest.size() != dash + 7) return false;
    if (rest.find_first_not_of("0123456789") != dash) return false;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporaries of writes of `base`, so that runs killed or stopped halfway do
// not leave them to pile up beside the file.
void removestaletemporaries(const std::string& folder, const std::string& base) {
    const std::string prefix = "." + base + ".tmp";
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d))
        if (staletemporary(folder, e->d_name, prefix)) stale.push_back(folder + e->d_name);
    ::closedir(d);
    const int saved = errno;
    for (const std::string& p : stale) ::unlink(p.c_str());
    errno = saved;
}

}  // namespace

std::string writefailure(int error) { return error != 0 ? std::string(": ") + std::strerror(error) : std::string(); }

AtomicFile::AtomicFile(std::string_view name) {
    target_ = resolvefilename(name);
    if (target_.empty()) return;
    // A device or a pipe named as the output (/dev/null, a terminal, a FIFO a peer reads) is
    // written straight to: a temporary renamed over it would put a plain file in its place.
    struct stat there;
    if (::stat(target_.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISDIR(there.st_mode)) {
        direct_ = true;
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) error_ = errno;
        return;
    }
    const std::size_t slash = target_.rfind('/');
    folder_ = slash == std::string::npos ? std::string(".") : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    removestaletemporaries(slash == std::string::npos ? std::string("./") : folder_, base);
    // The writer's process number in the name tells a later run whether anyone may still finish it.
    std::string pattern = (slash == std::string::npos ? std::string() : folder_) + "." + base + ".tmp" + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd < 0) {
        error_ = errno;
        return;
    }
    temp_ = buf.data();
    // Keep the target's permissions where it exists, the usual ones otherwise.
    struct stat st;
    mode_t mode = 0644;
    if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
    ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        error_ = errno;
        ::close(fd);
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::fail() {
    if (!failed_) error_ = errno != 0 ? errno : EIO;
    failed_ = true;
}

bool AtomicFile::write(std::string_view text) {
    if (!file_) return false;
    if (failed_ || text.empty()) return !failed_;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) fail();
    return !failed_;
}

bool AtomicFile::commit() {
    if (!file_) return false;
    if (direct_) {
        if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_))) fail();
        if (std::fclose(file_) != 0) fail();
        file_ = nullptr;
        if (failed_) errno = error_;
        return !failed_;
    }
    if (!failed_ && (std::fflush(file_) != 0 || std::ferror(file_) || ::fsync(::fileno(file_)) != 0)) fail();
    if (std::fclose(file_) != 0) fail();
    file_ = nullptr;
    if (!failed_ && ::rename(temp_.c_str(), target_.c_str()) != 0) fail();
    if (failed_) {
        ::unlink(temp_.c_str());
        temp_.clear();
        errno = error_;
        return false;
    }
    temp_.clear();
    // The new name lasts only once the folder holding it is on the disk too; a folder that
    // cannot be synced (some file systems refuse) leaves the file in place all the same.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::abandon() {
    const int saved = errno;
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    errno = saved;
}

namespace {

// Whether the file at `path` already holds exactly `content`, in a folder the write could have
// replaced it in: writing it again would change nothing but cost two syncs to the disk.
bool holdsalready(const std::string& path, std::string_view content) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != content.size()) return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string held(content.size(), '\0');
    std::size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    char extra = 0;
    const bool ended = got == held.size() && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    return ended && held == content;
}

}  // namespace

bool writefileatomic(std::string_view name, std::string_view content) {
    if (holdsalready(resolvefilename(name), content)) return true;
    AtomicFile f(name);
    if (!f.isopen()) return false;
    f.write(content);
    return f.commit();
}

void fixworkdir() {
    if (!core.workdir.empty() && core.workdir.back() != '\\' && core.workdir.back() != '/') core.workdir += '\\';
}

}  // namespace cnc
