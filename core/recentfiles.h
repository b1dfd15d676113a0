#pragma once
// Recent-files list of the CAD program: the last four drawings loaded or saved, shown at the
// end of its File menu and kept in a small text file between runs. The file name passes in
// `strreg`.

#include <array>
#include <cstdint>
#include <string>

namespace cnc {

inline std::array<std::string, 5> recentfiles{};  // 1..4, oldest first
inline int16_t recentcount = 0;
inline int16_t recentcapacity = 4;
inline int16_t recentmenucount = 0;  // recent-file entries now in the File menu
inline std::string recentlistname;   // the list file's name
inline int16_t recentready = 0;      // initrecentfiles has run
inline int16_t skiprecentonce = 0;   // the next addrecentfile adds nothing

void initrecentfiles();
void loadrecentfiles();
void saverecentfiles();
void addrecentfile();
void addrecentmenuitem();
void removerecentmenuitems();
// Shortens the path in `strreg` to its first folder, ".." and its name.
void shortenpath();
// Path of the list file: the machine's folder with a machine list, else the program folder.
std::string recentlistpath();

void resetrecentregisters();

}  // namespace cnc
