#pragma once
// File-name layer. Data files and settings carry Windows-style names ("C:\PARTS\FLANGE.CAM",
// upper-cased by SETUP.DAT); on disk the names are whatever case the user gave them. Every
// file the system opens goes through `resolvefilename`.

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace cnc {

// "\" and "/" both separate; a leading drive letter ("C:") is dropped; each component that
// does not exist as written is matched case-insensitively in its folder. A name that does not
// exist comes back with its separators normalised and any components found so far resolved,
// so it can be created.
std::string resolvefilename(std::string_view name);
// Whether `c` separates the folders of a name: "\" or "/".
inline bool isfolderseparator(char c) { return c == '\\' || c == '/'; }

// True when the resolved name is an existing regular file / folder.
bool fileexists(std::string_view name);
bool folderexists(std::string_view name);

// Opens through the layer. The C form returns nullptr on failure.
std::FILE* openfile(std::string_view name, const char* mode);
bool openinput(std::ifstream& in, std::string_view name, std::ios::openmode mode = std::ios::in);

// Reads a whole file (binary). False when it cannot be read.
bool readwholefile(std::string_view name, std::string& content);

// Reads the next line, tolerating LF, CRLF and lone CR endings. False at end of input.
bool readtextline(std::istream& in, std::string& line);

// Gives `workdir` its closing "\" when it has text and lacks one; an empty folder stays empty
// (it means the program folder, not the root).
void fixworkdir();

// Writes `content` to a temporary file in the target's folder, syncs it and renames it into
// place, so a failure never leaves a half-written file and the previous file survives. False
// on any failure, with errno saying why.
bool writefileatomic(std::string_view name, std::string_view content);

// ": " and the system's words for `error` (an errno value), to follow a failed write's message;
// empty for 0.
std::string writefailure(int error);

// An atomic writer for files built up piece by piece: `write` any number of times, then
// `commit()`. Writes are buffered; the commit flushes and syncs the temporary file, renames it
// over the target and syncs the folder. Without a successful commit the target is left
// untouched and the temporary file removed. Temporaries of earlier writes of the same file that
// no one will finish (their writer gone, or a day old) are removed first. After a failure `error()` (and errno, as
// `commit` returns) says why.
class AtomicFile {
public:
    explicit AtomicFile(std::string_view name);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    bool isopen() const { return file_ != nullptr; }
    bool write(std::string_view text);
    bool commit();
    void abandon();
    const std::string& target() const { return target_; }
    int error() const { return error_; }

private:
    void fail();
    std::string target_;
    std::string folder_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
    bool direct_ = false;  // the target is a device or pipe: written through, never replaced
};

}  // namespace cnc
