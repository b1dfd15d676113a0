#pragma once
// File and path helpers: a bare name is taken in the working folder, a name with a drive or a
// folder is a path. All names pass through the file-name layer.

#include <cstdint>
#include <string>

namespace cnc {

// Whether `name` matches the wildcard `pattern` ("*" any run, "?" any one character),
// letters compared without case.
bool wildmatch(const char* pattern, const char* name);

// `filenamereg` exists: `answerflag`, `statusflag`; `strreg` = the bare name found.
void checkfile();
// checkfile on a name (`filenamereg` is left as checkfile leaves it).
bool checkfileexists(const std::string& name);
void trimfullpath();
// `fullpathreg` and `filenamereg` = full path of `filenamereg`, offering to create its folder.
void makefullpath();
// Creates every missing level of the folder in `strreg2`; `statusflag` 1 when any fails.
void makedirs();
int16_t dirmissing(const std::string& folder);
// Creates one folder; 0 when it was made.
int16_t makedir(const std::string& folder);
// `statusflag` 1 when the user refuses to overwrite `name`.
void backupfile(const std::string& name);
void confirmoverwrite();
// The folder of the running executable, with its closing slash ("./" when nothing tells).
std::string programfolder(const char* argv0);
// Lets the user choose a file or folder: `fullpathreg` = `strreg` = `qntext` = the path.
void getfilename();
void choosedir();
// `strreg` split into the path parts; the extension goes to `strreg2`.
void splitfilename();

}  // namespace cnc
