#pragma once
// Recent-files list of the CAD program: the last four drawings loaded or saved, shown at the
// end of its File menu and kept in a small text file between runs. The file name passes in
// `strreg`.

#include <array>
#include <cstdint>
#include <string>

namespace cnc {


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


}  // namespace cnc
