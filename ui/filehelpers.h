#pragma once
// File and path helpers: a bare name is taken in the working folder, a name with a drive or a
// folder is a path. All names pass through the file-name layer.

#include <cstdint>
#include <string>

namespace cnc {

// Parts of the last split path; `dirpart` is also the second text operand of `qn`.
inline std::string drivepart;  // drive with its colon, "C:"
inline std::string dirpart;    // up to and including the last "\"
inline std::string namepart;   // name with its extension
inline std::string basepart;   // name without its extension

// File chooser registers.
inline int16_t choosermode = 0;  // 0 one file, 1 several files into FILELIST.$$$, 2 a folder
inline std::string filemask;     // pattern of the chooser, "*.CAM"
inline std::string lastmask;     // last pattern used that is no NST, LST or DXF pattern
inline std::string excludelist;  // extensions the chooser hides, blank-separated; emptied after each choice
inline std::string chosendir;    // folder chosen
inline int16_t chosencount = 0;  // 1 when a single-file choice returned a path
inline std::string camext = ".CAM";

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
// Lets the user choose a file or folder: `fullpathreg` = `strreg` = `qntext` = the path.
void getfilename();
void choosedir();
// `strreg` split into the path parts; the extension goes to `strreg2`.
void splitfilename();

}  // namespace cnc
