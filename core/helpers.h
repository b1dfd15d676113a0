#pragma once
// Program helpers: data-file look-up and the backups a service request sends.

#include <string>

namespace cnc {

// A bare `filenamereg` (no "/" and no ":") gets the data folder in front: the current
// machine's folder when a machine list is in use, else the program folder. Then `answerflag`
// tells whether the file exists.
void checkdatafile();
// Writes the drawing as BACKUP.CAM and its path settings as BACKUP.PTH in the working folder.
void savebackup();
// Writes the nest's cut list, layout and path settings as a dated backup; each path is empty
// for a file that was not written.
void backupnest(std::string& cutlist, std::string& nestfile, std::string& pathsettings);

}  // namespace cnc
